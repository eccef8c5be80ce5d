// The embedded descriptors of the hub schema files hold what the schemas declare and nothing of
// this build's own annotations: each lists its declared imports in order (also those that no
// field uses, such as the cluster file that the inventories import), none lists the options
// schema tkctl/options.proto or carries one of its settings, and the hub's own resource option
// (2000) stays on the kinds that declare it.
#include <google/protobuf/descriptor.pb.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/table.h"
#include "pkg/runtime/record/testing/descriptor_proto.h"
#include "pkg/runtime/record/testing/schema_file_checks.h"
#include "proto/types/hub/commonpb/resources.rec.h"
#include "proto/types/hub/dashboardpb/activeusersummary.rec.h"
#include "proto/types/hub/dashboardpb/aggregate.rec.h"
#include "proto/types/hub/dashboardpb/environmentresourcesummary.rec.h"
#include "proto/types/hub/dashboardpb/environmentsummary.rec.h"
#include "proto/types/hub/dashboardpb/envtemplate.rec.h"
#include "proto/types/hub/dashboardpb/stat.rec.h"
#include "proto/types/hub/dashboardpb/summary.rec.h"
#include "proto/types/hub/infrapb/namespace.rec.h"
#include "proto/types/hub/optionspb/options.rec.h"
#include "proto/types/hub/paaspb/common.rec.h"
#include "proto/types/hub/paaspb/compute_instance.rec.h"
#include "proto/types/hub/paaspb/computeprofile.rec.h"
#include "proto/types/hub/paaspb/entityoverrides.rec.h"
#include "proto/types/hub/paaspb/inventory.rec.h"
#include "proto/types/hub/paaspb/output.rec.h"
#include "proto/types/hub/paaspb/service.rec.h"
#include "proto/types/hub/paaspb/serviceprofile.rec.h"
#include "proto/types/hub/paaspb/utility.rec.h"
#include "proto/types/hub/paaspb/warmpool.rec.h"
#include "proto/types/hub/paaspb/workspace.rec.h"
#include "proto/types/hub/paaspb/workspace_collaborator.rec.h"
#include "proto/types/hub/paaspb/workspace_compute_instance.rec.h"
#include "proto/types/hub/paaspb/workspace_service.rec.h"
#include "proto/types/hub/servicemeshpb/meshprofile.rec.h"
#include "proto/types/hub/settingspb/alertconfig.rec.h"
#include "proto/types/hub/systempb/aiconversation.rec.h"
#include "proto/types/hub/systempb/globalsettings.rec.h"
#include "proto/types/hub/systempb/organization.rec.h"
#include "proto/types/hub/systempb/organizationalertconfig.rec.h"
#include "proto/types/hub/systempb/paasinventory.rec.h"
#include "proto/types/hub/systempb/partner.rec.h"
#include "proto/types/hub/systempb/project.rec.h"

namespace tkctl::types::hub::systempb {
namespace descriptor_imports_test {

namespace pb = ::google::protobuf;
namespace tu = ::tkctl::record::testutil;

// Turns the descriptors embedded in the hub record files into FileDescriptorProto values and
// compares them with expectations written out by hand. Custom options are inspected as serialized
// bytes, since an option that is not linked into the program is still kept there as an unknown
// field. OptionNumbers and ValuesOf split those bytes, while BuildRulesIn and OpenApiNotesOf walk
// the messages and turn findings into text lines that say where they stand. The tests share no
// changing state, so they can run in any order.
constexpr const char* kCommon = "types/hub/commonpb/common.proto";
// Each table entry with a resource option lists this import. The dashboard entries list it too
// although they expect no resource option, so the import alone does not mean that a file declares
// a kind.
constexpr const char* kHubOptions = "types/hub/optionspb/options.proto";
// Listed by each entry whose kind expects an OpenAPI record schema. The reverse does not hold:
// paasinventory.proto imports it while its kind carries the resource option alone.
constexpr const char* kOpenApi = "protoc-gen-openapiv2/options/annotations.proto";
// The import is expected wherever the schema declares it, whether or not a field uses it.
// project.proto lists it, for example, yet its expected notes further down contain no output_only
// line, while the mask fields of paaspb/common.proto do have one.
constexpr const char* kFieldBehavior = "google/api/field_behavior.proto";
constexpr const char* kStruct = "google/protobuf/struct.proto";
// Both inventory schemas, the one in paaspb and the one in systempb, list this path last. Its
// place in the list matters because imports are compared in order.
constexpr const char* kPelvo = "types/hub/infrapb/cluster_pelvo_spec.proto";
// The hub's own timestamp schema, not the protobuf one. conversation.proto imports both, so its
// entry spells out google/protobuf/timestamp.proto beside this constant, and the two must not be
// swapped.
constexpr const char* kHubTime = "types/hub/commonpb/timestamppb/timestamp.proto";
// Used where other paaspb files import the common schema. The entry for that schema itself spells
// its path out as a literal, so a renamed path has to be changed in both places.
constexpr const char* kPaasCommon = "types/hub/paaspb/common.proto";
constexpr const char* kPaasOutput = "types/hub/paaspb/output.proto";
constexpr const char* kPaasOverrides = "types/hub/paaspb/entityoverrides.proto";
constexpr const char* kQuantity = "apimachinery/pkg/api/resource/generated.proto";
// Serves two roles: an import of namespace.proto and the expected path of the commonpb resources
// entry. Changing it changes both expectations at once.
constexpr const char* kResources = "types/hub/commonpb/resources.proto";
constexpr const char* kArtifacts = "types/hub/commonpb/artifacts.proto";

// What is expected of the one message in a file that declares a hub resource. The first member
// finds the message in the descriptor, the next two are compared with the decoded option 2000, and
// the last decides whether option 1042 must stand beside it.
struct ResourceOption {
  // Name of a top-level message, without package. The lookup does not descend into nested types,
  // so a nested name would not be found and the test would stop.
  const char* message;
  // Compared with the decoded option as text, group and version together, as in "paas.zenthal/v1".
  const char* api_version;
  // Reads the same as the message name in each entry of the table, but it is checked against
  // another source: this text comes from inside the option, the message name from the descriptor.
  const char* kind;
  // The kind's options besides the resource option: the OpenAPI v2 record schema (1042) where
  // the schema annotates the kind.
  bool openapi_schema = false;
};

// One row of the import test: which embedded table to read and what its descriptor must say.
// Adding a schema to that test means adding a row, with the imports copied in the order of the
// schema's import statements.
struct DeclaredFile {
  // Points at a generated table and does not own it. The rows take the address of namespace-scope
  // objects, so the pointer stays valid for the whole run.
  const record::FileTable* file;
  // The full path as the descriptor records it. It is spelled out rather than derived from the
  // table's name because the two can differ: kFile_aiconversation holds
  // types/hub/systempb/conversation.proto.
  const char* path;
  // Compared as a whole list, so order, count and duplicates all matter. {kCommon, kHubOptions}
  // and {kHubOptions, kCommon} are different expectations.
  std::vector<std::string> imports;
  // Without a value, the checks for this file end after its name, imports, build settings and file
  // options; no kind is looked up.
  std::optional<ResourceOption> resource;
};

// Gives the expectations for the import test as a reference to one table that lives until the
// program ends, so a caller may keep references to rows while it loops.
const std::vector<DeclaredFile>& Files() {
  // Built on the first call and then reused. Rows are aggregates, and a ResourceOption with three
  // values leaves openapi_schema at its default of false. The PaasInventory row relies on this: it
  // expects option 2000 alone, while a row ending in true expects 2000 and 1042.
  static const std::vector<DeclaredFile> files = {
      {&::tkctl::types::hub::paaspb::kFile_inventory,
       "types/hub/paaspb/inventory.proto",
       {kStruct, kCommon, kHubOptions, kOpenApi, kPelvo},
       ResourceOption{"Inventory", "paas.zenthal/v1", "Inventory", true}},
      {&::tkctl::types::hub::paaspb::kFile_common,
       "types/hub/paaspb/common.proto",
       {kStruct, kOpenApi, kFieldBehavior},
       std::nullopt},
      {&::tkctl::types::hub::paaspb::kFile_compute_instance,
       "types/hub/paaspb/compute_instance.proto",
       {kStruct, kCommon, kPaasCommon, kOpenApi},
       std::nullopt},
      {&::tkctl::types::hub::paaspb::kFile_computeprofile,
       "types/hub/paaspb/computeprofile.proto",
       {kStruct, kCommon, kHubOptions, kPaasCommon, kPaasOutput, kPaasOverrides, kOpenApi},
       ResourceOption{"ComputeProfile", "paas.zenthal/v1", "ComputeProfile", true}},
      {&::tkctl::types::hub::paaspb::kFile_entityoverrides,
       "types/hub/paaspb/entityoverrides.proto",
       {kStruct, kCommon, kPaasCommon, kOpenApi},
       std::nullopt},
      {&::tkctl::types::hub::paaspb::kFile_output, "types/hub/paaspb/output.proto", {kStruct, kOpenApi}, std::nullopt},
      {&::tkctl::types::hub::paaspb::kFile_service,
       "types/hub/paaspb/service.proto",
       {kStruct, kCommon, kPaasCommon, kOpenApi},
       std::nullopt},
      {&::tkctl::types::hub::paaspb::kFile_serviceprofile,
       "types/hub/paaspb/serviceprofile.proto",
       {kStruct, kCommon, kHubOptions, kPaasCommon, kPaasOutput, kPaasOverrides, kOpenApi},
       ResourceOption{"ServiceProfile", "paas.zenthal/v1", "ServiceProfile", true}},
      {&::tkctl::types::hub::paaspb::kFile_utility,
       "types/hub/paaspb/utility.proto",
       {kCommon, kHubOptions, kPaasCommon, kOpenApi},
       ResourceOption{"PaasUtility", "paas.zenthal/v1", "PaasUtility", true}},
      {&::tkctl::types::hub::paaspb::kFile_warmpool,
       "types/hub/paaspb/warmpool.proto",
       {kCommon, kHubOptions, kOpenApi},
       ResourceOption{"Warmpool", "paas.zenthal/v1", "Warmpool", true}},
      {&::tkctl::types::hub::paaspb::kFile_workspace,
       "types/hub/paaspb/workspace.proto",
       {kCommon, kHubOptions, kOpenApi},
       ResourceOption{"Workspace", "paas.zenthal/v1", "Workspace", true}},
      {&::tkctl::types::hub::paaspb::kFile_workspace_collaborator,
       "types/hub/paaspb/workspace_collaborator.proto",
       {kCommon, kHubOptions, kOpenApi},
       ResourceOption{"WorkspaceCollaborator", "paas.zenthal/v1", "WorkspaceCollaborator", true}},
      {&::tkctl::types::hub::paaspb::kFile_workspace_compute_instance,
       "types/hub/paaspb/workspace_compute_instance.proto",
       {kStruct, kCommon, kPaasCommon},
       std::nullopt},
      {&::tkctl::types::hub::paaspb::kFile_workspace_service,
       "types/hub/paaspb/workspace_service.proto",
       {kStruct, kCommon, kPaasCommon},
       std::nullopt},
      {&kFile_paasinventory,
       "types/hub/systempb/paasinventory.proto",
       {kStruct, kCommon, kHubOptions, kOpenApi, kPelvo},
       ResourceOption{"PaasInventory", "system.plexora/v3", "PaasInventory"}},
      {&kFile_project,
       "types/hub/systempb/project.proto",
       {kCommon, kOpenApi, kFieldBehavior, kHubOptions, kQuantity},
       ResourceOption{"Project", "system.plexora/v3", "Project", true}},
      {&kFile_organization, "types/hub/systempb/organization.proto", {kCommon}, std::nullopt},
      {&kFile_partner, "types/hub/systempb/partner.proto", {kStruct, kCommon}, std::nullopt},
      {&kFile_organizationalertconfig,
       "types/hub/systempb/organizationalertconfig.proto",
       {kCommon, kOpenApi, kFieldBehavior, kHubOptions},
       ResourceOption{"OrganizationAlertConfiguration", "system.plexora/v3", "OrganizationAlertConfiguration", true}},
      {&kFile_globalsettings,
       "types/hub/systempb/globalsettings.proto",
       {kCommon, kArtifacts, "types/hub/eaaspb/common.proto", kOpenApi, kFieldBehavior,
        kHubOptions},
       ResourceOption{"GlobalSettings", "system.plexora/v3", "GlobalSettings", true}},
      {&::tkctl::types::hub::dashboardpb::kFile_activeusersummary,
       "types/hub/dashboardpb/activeusersummary.proto",
       {kCommon, kHubTime, kHubOptions, kOpenApi},
       std::nullopt},
      {&::tkctl::types::hub::dashboardpb::kFile_aggregate,
       "types/hub/dashboardpb/aggregate.proto",
       {kCommon, kHubTime, kHubOptions, kOpenApi},
       std::nullopt},
      {&::tkctl::types::hub::dashboardpb::kFile_environmentresourcesummary,
       "types/hub/dashboardpb/environmentresourcesummary.proto",
       {kCommon, kHubTime, kHubOptions, kOpenApi},
       std::nullopt},
      {&::tkctl::types::hub::dashboardpb::kFile_environmentsummary,
       "types/hub/dashboardpb/environmentsummary.proto",
       {kCommon, kHubTime, kHubOptions, kOpenApi},
       std::nullopt},
      {&::tkctl::types::hub::dashboardpb::kFile_envtemplate,
       "types/hub/dashboardpb/envtemplate.proto",
       {kCommon, kHubTime, kHubOptions, kOpenApi},
       std::nullopt},
      {&::tkctl::types::hub::dashboardpb::kFile_stat,
       "types/hub/dashboardpb/stat.proto",
       {kCommon, kHubTime, kHubOptions, kOpenApi},
       std::nullopt},
      {&::tkctl::types::hub::dashboardpb::kFile_summary,
       "types/hub/dashboardpb/summary.proto",
       {kCommon, kHubTime, kHubOptions, kOpenApi},
       std::nullopt},
      {&::tkctl::types::hub::settingspb::kFile_alertconfig,
       "types/hub/settingspb/alertconfig.proto",
       {kCommon, kOpenApi, kFieldBehavior, kHubOptions},
       ResourceOption{"AlertConfiguration", "settings.plexora/v3", "AlertConfiguration", true}},
      {&::tkctl::types::hub::commonpb::kFile_resources, kResources, {kCommon, kHubTime, kQuantity}, std::nullopt},
      {&::tkctl::types::hub::servicemeshpb::kFile_meshprofile,
       "types/hub/servicemeshpb/meshprofile.proto",
       {kCommon, kOpenApi, kHubOptions, kQuantity},
       ResourceOption{"MeshProfile", "servicemesh.plexora/v3", "MeshProfile", true}},
      {&::tkctl::types::hub::infrapb::kFile_namespace,
       "types/hub/infrapb/namespace.proto",
       {kCommon, kResources, kArtifacts, kOpenApi, kFieldBehavior, kHubOptions, kQuantity},
       ResourceOption{"Namespace", "infra.plexora/v3", "Namespace", true}},
      {&kFile_aiconversation,
       "types/hub/systempb/conversation.proto",
       {kCommon, kOpenApi, "google/protobuf/timestamp.proto", kHubOptions, kHubTime},
       ResourceOption{"AIConversation", "system.plexora/v3", "AIConversation", true}},
  };
  // Hands out the static table itself, not a copy. It is const, so one test cannot change what
  // another call sees.
  return files;
}

// Shortens the call to the shared test helper. The descriptor comes back by value, and callers
// keep it in a named local because they go on to hold references and pointers to messages and
// fields inside it.
pb::FileDescriptorProto Embedded(const record::FileTable& file) { return tu::EmbeddedDescriptor(file); }

// The option numbers set in one options record (known or not to this program).
template <typename Options>
std::vector<uint32_t> OptionNumbers(const Options& options) {
  // Holds one number per entry in the bytes, not per distinct option. An option written twice
  // therefore shows up twice, and a comparison with an expected list catches the repetition.
  std::vector<uint32_t> out;
  // Serializing brings linked options and unknown ones into one form, so neither kind is
  // overlooked. The bytes sit in a named string so that they outlive the loop over their parts; a
  // temporary made inside the loop header could be gone before the first pass.
  std::string bytes = options.SerializeAsString();
  // Keeps the numbers in the order of the bytes and does not sort them. Bytes holding option 2000
  // followed by 1042 give {2000, 1042}, which differs from {1042, 2000} when compared.
  for (const auto& f : tu::SplitTopFields(bytes)) out.push_back(f.number);
  return out;
}

// Every options record of the descriptor that holds one of the build's own settings (79501,
// 79502), named by where it stands.
void BuildRulesIn(const pb::DescriptorProto& d, const std::string& where, std::vector<std::string>* out);

// The shared step of the BuildRulesIn overloads. It is a template because file, message, field and
// enum options are separate protobuf types that have no more in common here than being
// serializable. Nothing is appended when neither setting is present, so an untouched list means a
// match with the schema.
template <typename Options>
void Check(const Options& options, const std::string& where, std::vector<std::string>* out) {
  // Adds a line for each occurrence, with the place first. Setting 79501 on the spec field of
  // Inventory would give "Inventory.spec #79501". A record holding both settings gives two lines.
  for (uint32_t n : OptionNumbers(options))
    if (n == 79501 || n == 79502) out->push_back(where + " #" + std::to_string(n));
}

// Covers the enum's own options record. The place is the enclosing prefix plus the enum's name: ""
// for a top-level enum, "Outer." for one declared inside a message Outer.
void BuildRulesIn(const pb::EnumDescriptorProto& e, const std::string& where, std::vector<std::string>* out) {
  // The prefix already ends in a dot when there is one, so the name is simply appended here.
  Check(e.options(), where + e.name(), out);
}

// Walks one message depth first: its own options, its fields, its nested messages, then its nested
// enums. The result goes into the caller's list rather than a return value, so the recursion
// gathers everything in one vector in visiting order.
void BuildRulesIn(const pb::DescriptorProto& d, const std::string& where, std::vector<std::string>* out) {
  // The full dotted name down to this message. With a prefix of "Outer." and a message called
  // Inner it becomes "Outer.Inner", and it is the base for the names of fields and nested types
  // below.
  std::string name = where + d.name();
  // A setting on the message itself is reported under the bare message name, without a field part,
  // which tells it apart from a setting on one of its fields.
  Check(d.options(), name, out);
  // Fields get a dot and their own name, so a setting on field port of Outer.Inner reads
  // "Outer.Inner.port #79502".
  for (const auto& f : d.field()) Check(f.options(), name + "." + f.name(), out);
  // The trailing dot is added here because the callee joins prefix and name without a separator.
  // The recursion ends at messages without nested types. Entry messages that protoc generates for
  // map fields are nested types too and are visited like the others.
  for (const auto& n : d.nested_type()) BuildRulesIn(n, name + ".", out);
  // The argument type selects the enum overload, so this call does not recurse.
  for (const auto& e : d.enum_type()) BuildRulesIn(e, name + ".", out);
}

// Entry point for a whole descriptor, and the one overload that returns its list. An empty result
// means that no visited options record holds either setting.
std::vector<std::string> BuildRulesIn(const pb::FileDescriptorProto& file) {
  std::vector<std::string> out;
  // File options have no message name to stand under, so the fixed word "file" marks them, as in
  // "file #79501".
  Check(file.options(), "file", &out);
  // Top-level messages start with an empty prefix, so their reported names carry no leading dot
  // and no package.
  for (const auto& d : file.message_type()) BuildRulesIn(d, "", &out);
  // Enums declared beside the messages are not reached through any message and need this separate
  // pass.
  for (const auto& e : file.enum_type()) BuildRulesIn(e, "", &out);
  // Findings come out as file options first, then messages in declaration order, then top-level
  // enums.
  return out;
}

// Runs the same checks over each row of Files(). Checks that later steps do not depend on use
// EXPECT and let the loop go on; those guarding a pointer or a decoded value use ASSERT, which
// leaves the whole test and so skips the remaining files as well.
TEST(HubDescriptors, CarryTheDeclaredImportsAndOptionsOnly) {
  for (const auto& f : Files()) {
    // Adds the schema path to each failure message raised in this pass; without it a failing
    // comparison would not tell which of the many files it belongs to.
    SCOPED_TRACE(f.path);
    // Lives until the end of this pass of the loop, which is as long as the pointer to the kind
    // taken below is used.
    pb::FileDescriptorProto proto = Embedded(*f.file);
    // One side is a std::string, so this compares the text and not the addresses. It also catches
    // a row that pairs a table with another file's path.
    EXPECT_EQ(proto.name(), f.path);
    // Copies the repeated field into a vector so that both sides have one type, and a failure
    // prints the two full lists next to each other.
    EXPECT_EQ(std::vector<std::string>(proto.dependency().begin(), proto.dependency().end()), f.imports);
    // Compared with an empty list instead of testing for emptiness, because a failure then prints
    // each offending place and number.
    EXPECT_EQ(BuildRulesIn(proto), std::vector<std::string>{});
    // The file options hold only what the schema sets (nothing, in these files).
    EXPECT_FALSE(proto.has_options());
    // Rows without a resource are done here. Everything below reads f.resource and needs it to
    // hold a value.
    if (!f.resource) continue;
    // Stays null when no message matches, which the assertion after the search turns into a
    // failure naming the wanted message.
    const pb::DescriptorProto* kind = nullptr;
    // Looks at top-level messages by simple name. Those names are unique within a file, so going
    // on after a match does not change the result.
    for (const auto& d : proto.message_type()) {
      if (d.name() == f.resource->message) kind = &d;
    }
    // Has to be fatal, since the lines below dereference the pointer.
    ASSERT_NE(kind, nullptr) << f.resource->message;
    // The hub's resource option is expected first although its number is the larger one. The
    // comparison follows byte order, so writing this list in ascending order would make it fail.
    std::vector<uint32_t> kind_options = {2000};
    // For Inventory the list becomes {2000, 1042}; for PaasInventory, whose flag is false, it
    // stays {2000}.
    if (f.resource->openapi_schema) kind_options.push_back(1042);
    // The whole list has to match, so a third option, a repeated one or a missing one each fails
    // here, whatever its contents.
    EXPECT_EQ(OptionNumbers(kind->options()), kind_options);
    // The first string keeps the serialized options alive during the split. The second starts
    // empty and stays so when there is no entry 2000, a case the comparison of option numbers has
    // by then reported without stopping the test.
    std::string options = kind->options().SerializeAsString(), option;
    // Takes the contents of the entry, without its key and length, since that is the form in which
    // a message is decoded on its own. If 2000 occurred more than once the last entry would be
    // kept, but the number list would already have failed.
    for (const auto& o : tu::SplitTopFields(options))
      if (o.number == 2000) option = std::string(o.value);
    ::tkctl::types::hub::optionspb::ResourceOptions resource;
    // Decodes the bytes with the hub's own record type rather than with libprotobuf. The result
    // reports success or carries an error, and the decoded values land in resource.
    auto read = resource.Unmarshal(option);
    // Fatal, because the members are not worth comparing after a failed decode. The streamed text
    // is evaluated on failure alone, so error() is not called on a successful result; the hex dump
    // shows the bytes that could not be read.
    ASSERT_TRUE(read.has_value()) << read.error().Text() << " " << tu::Hex(option);
    // Both members are checked without stopping, so a kind that is wrong in version and in name
    // reports both differences in one run.
    EXPECT_EQ(resource.api_version, f.resource->api_version);
    EXPECT_EQ(resource.kind, f.resource->kind);
  }
}

// A field's API notes ride in the published carrier, the OpenAPI v2 field schema (option 1042,
// read-only mark 8), where the options schema's settings are left out; joined with the field's
// own schema they make one option entry, members in number order; a field without notes or a
// schema keeps no options at all.
TEST(HubDescriptors, ApiNotesRideInTheOpenApiFieldSchema) {
  // One length-delimited member: its key (number, wire type 2), length and bytes.
  auto member = [](int number, const std::string& bytes) {
    // Collects the key bytes first, then the length, then the contents, which is the order of the
    // protobuf wire format.
    std::string out;
    // The key is the number shifted left by three with wire type 2 in the low bits, written as a
    // varint, lowest seven bits first. For 1042 it is 8338: the low seven bits are 0x12, written
    // as 0x92 with the continuation bit, and the rest is 65, written as 0x41. For 5 it is 42, a
    // single byte 0x2a.
    for (uint32_t v = static_cast<uint32_t>(number) << 3 | 2;; v >>= 7) {
      // The last group: a value below 0x80 fits in seven bits and goes out without the
      // continuation bit. The loop header has no condition, so this is the way out, and it is
      // reached because each pass shifts v right.
      if (v < 0x80) {
        out.push_back(static_cast<char>(v));
        break;
      }
      // The set high bit tells a reader that more bytes of the key follow. Numbers up to 15 never
      // get here, as their keys stay below 0x80.
      out.push_back(static_cast<char>((v & 0x7f) | 0x80));
    }
    // Writes the length as one byte, which is a valid varint for contents shorter than 128 bytes.
    // The longest schema built here, that of apiVersion, has 71: 13 for the title, 39 for the
    // description, 17 for the default and 2 for the mark. Longer texts would need the varint loop
    // used for the key.
    out.push_back(static_cast<char>(bytes.size()));
    // Contents are appended as they are, so members can be nested: the result of one call may be
    // part of the contents of another.
    return out + bytes;
  };
  // Key and value of the read-only mark: 8 shifted left by three with wire type 0 gives 0x40, and
  // 0x01 is true. It is built apart from the lambda above, which writes length-delimited members
  // and no varint ones.
  const std::string read_only("\x40\x01", 2);
  // The field schema: title 5, description 6, default 7, then the read-only mark when given.
  auto schema = [&](const std::string& title, const std::string& description, const std::string& defaulted,
                    bool ro) {
    // The members are joined in ascending order, and the comparison below is made on bytes, so the
    // order is part of the expectation. An empty default is left out entirely; writing it as a
    // member of length zero would add two bytes and no longer match.
    return member(1042, member(5, title) + member(6, description) + (defaulted.empty() ? "" : member(7, defaulted)) +
                            (ro ? read_only : ""));
  };
  // Inventory serves as the example because its fields cover both forms: apiVersion and kind have
  // a default and the read-only mark, while metadata, spec and status have a title and a
  // description alone.
  pb::FileDescriptorProto proto = Embedded(::tkctl::types::hub::paaspb::kFile_inventory);
  // Index 0 is read next, which is not allowed on a descriptor without messages, so this has to
  // stop the test.
  ASSERT_GT(proto.message_type_size(), 0);
  // Relies on Inventory being the first message declared in its schema. The reference points into
  // proto and is valid as long as that local is.
  const pb::DescriptorProto& inventory = proto.message_type(0);
  // Guards the choice by position: if another message were declared first, the test would stop
  // here instead of reporting a mismatch for each field.
  ASSERT_EQ(inventory.name(), "Inventory");
  // Field names with their complete expected options record, in declaration order, because the
  // loop below pairs them by index. An empty third argument means no default, and the last one
  // turns the read-only mark on.
  const std::vector<std::pair<std::string, std::string>> fields = {
      {"apiVersion", schema("API Version", "API Version of the inventory resource", "paas.zenthal/v1", true)},
      {"kind", schema("Kind", "Kind of the Inventory resource", "Inventory", true)},
      {"metadata", schema("Metadata", "Metadata of the inventory resource", "", false)},
      {"spec", schema("Spec", "Specification of the inventory resource", "", false)},
      {"status", schema("Status", "Status of the inventory resource", "", false)},
  };
  // Fatal, since the loop indexes fields with positions taken from the descriptor and would run
  // past the end if the message had gained a field. The cast avoids comparing a signed with an
  // unsigned count.
  ASSERT_EQ(inventory.field_size(), static_cast<int>(fields.size()));
  for (int i = 0; i < inventory.field_size(); ++i) {
    const auto& field = inventory.field(i);
    SCOPED_TRACE(field.name());
    // Checked next to the bytes, so that a reordered schema shows as a change of names and not as
    // puzzling differences in the options.
    EXPECT_EQ(field.name(), fields[i].first);
    // Compares the entire options record of the field, not just its entry 1042. A second entry, a
    // split schema or an additional option would therefore show. Hex keeps the key and length
    // bytes readable in the failure output.
    EXPECT_EQ(tu::Hex(field.options().SerializeAsString()), tu::Hex(fields[i].second));
  }
  // The checks below run inside a search by name. Without this flag a renamed or removed
  // HostClusterSpec would leave the loop with nothing to check and the test would pass.
  bool seen = false;
  for (const auto& m : proto.message_type()) {
    // Skips other messages, so the rule that fields carry no options is applied to HostClusterSpec
    // alone. Other messages of this file, such as NodeSpec, do have annotated fields.
    if (m.name() != "HostClusterSpec") continue;
    seen = true;
    // The check in this loop asks whether an options record is present at all. An empty one would
    // fail too, although it would serialize to no bytes.
    for (const auto& field : m.field()) {
      SCOPED_TRACE(field.name());
      // The kubeconfig keeps the hub's own sensitivity option (its only one).
      if (field.name() != "kubeConfig") EXPECT_FALSE(field.has_options());
    }
  }
  // Not fatal, as nothing follows that depends on it.
  EXPECT_TRUE(seen);
}

// The values of one field number in a serialized message, in order.
std::vector<std::string> ValuesOf(std::string_view message, uint32_t number) {
  // Holds owned copies, so the result does not depend on the message bytes. Callers make use of
  // that by passing a temporary, as in ValuesOf(d.options().SerializeAsString(), 1042), and
  // looping over what comes back.
  std::vector<std::string> out;
  // For a nested message or a string the value is the contents without key and length, so the
  // result can be passed to ValuesOf again to go one level deeper.
  for (const auto& f : tu::SplitTopFields(message))
    if (f.number == number) out.emplace_back(f.value);
  // A number that does not occur gives an empty list and no error, which is why callers can loop
  // over the result directly or use empty() as a test for presence.
  return out;
}

// Every OpenAPI v2 annotation (option 1042) of a record and its fields as text lines: a record
// schema's title, description, required members and read-only mark (JSON schema 1: title 5,
// description 6, required 26, read-only 8) and its example document (6); a field schema's title
// (5), description (6), default (7), example (9), read-only mark (8), types (35, by number) and
// allowed texts (46); and a field's other annotations, the field behaviour OUTPUT_ONLY (1052,
// value 3) and the deprecated mark (3).
void OpenApiNotesOf(const pb::DescriptorProto& d, const std::string& where, std::vector<std::string>* out) {
  // Dotted name used at the start of each line for this message. Lines come out in a fixed order:
  // the record's own notes, then its fields in declaration order, then nested messages. The
  // expected lists are compared in that same order.
  std::string name = where + d.name();
  // A record's annotation has one level more than a field's. Entry 1042 of a message holds an
  // outer schema whose member 1 is the JSON schema, whereas entry 1042 of a field is the JSON
  // schema itself.
  for (const auto& schema : ValuesOf(d.options().SerializeAsString(), 1042)) {
    // Repeats for each member 1 found. A message without an annotation, or with one that holds
    // just an example, adds no lines in this loop.
    for (const auto& json_schema : ValuesOf(schema, 1)) {
      // The text is taken over unchanged, including leading spaces, so "ComputeInstance title=
      // Compute Instance" is what a title starting with a space produces.
      for (const auto& title : ValuesOf(json_schema, 5)) out->push_back(name + " title=" + title);
      for (const auto& description : ValuesOf(json_schema, 6)) out->push_back(name + " description=" + description);
      // Required members are gathered into one line, unlike allowed texts, which get a line each.
      // A record thus has a single line such as "NamespaceSpec required=psp,placement,drift".
      std::string required;
      // Puts a comma before each name but the first. For name, id and spec the string grows from
      // "name" to "name,id" to "name,id,spec", in the order in which the schema lists them.
      for (const auto& member : ValuesOf(json_schema, 26)) required += (required.empty() ? "" : ",") + member;
      // A schema without required members adds no line, rather than one with nothing after the
      // equals sign.
      if (!required.empty()) out->push_back(name + " required=" + required);
      // Presence is taken as true, without looking at the value, because proto3 writers leave a
      // false bool out of the bytes.
      if (!ValuesOf(json_schema, 8).empty()) out->push_back(name + " read_only");
    }
    // This 6 belongs to the outer schema and is the example document; inside the JSON schema the
    // same number is the description. Reading it at the wrong level would mix the two. As it
    // follows the inner loop, the example line comes after required and read_only.
    for (const auto& example : ValuesOf(schema, 6)) out->push_back(name + " example=" + example);
  }
  // Text members of a field schema, with the words used in the lines. The order of this table sets
  // the order of the lines for a field, whatever the order of the bytes, so changing it would call
  // for reordering the expected lists.
  static const std::pair<uint32_t, const char*> kMembers[] = {
      {5, "title"}, {6, "description"}, {7, "default"}, {9, "example"}};
  for (const auto& f : d.field()) {
    // Serialized once per field and read twice, for the schema in 1042 and for the behaviour in
    // 1052, which stand side by side in the options and not inside each other.
    std::string options = f.options().SerializeAsString();
    // The bytes of the entry are searched directly for the title and the other members, without
    // the step through member 1 that a record's annotation needs.
    for (const auto& schema : ValuesOf(options, 1042)) {
      // One line per value found, such as "NamespaceResourceQuotas.configMaps example=5". A member
      // that is absent adds nothing, so a field with a title alone gives one line.
      for (const auto& [number, member] : kMembers)
        for (const auto& value : ValuesOf(schema, number))
          out->push_back(name + "." + f.name() + " " + member + "=" + value);
      // Comes after the default and the example, so GlobalSettings.kind gives its default line
      // first and its read_only line second.
      if (!ValuesOf(schema, 8).empty()) out->push_back(name + "." + f.name() + " read_only");
      // Walks the bytes of each value, which handles a packed list and single entries alike as
      // long as each type number is below 128 and takes one byte. A char passed to to_string is
      // widened to int, so byte 0x07 becomes "type=7" and not a control character.
      for (const auto& types : ValuesOf(schema, 35))
        for (char type : types) out->push_back(name + "." + f.name() + " type=" + std::to_string(type));
      // Allowed texts get a line each, in schema order: PaasVariable.valueType yields hcl, json,
      // expression and text as four lines.
      for (const auto& value : ValuesOf(schema, 46)) out->push_back(name + "." + f.name() + " enum=" + value);
    }
    // Counts an entry just when its value is the single byte 0x03; another behaviour leaves no
    // line. The mark is independent of the schema's read-only member, so a field can have either
    // one, as the mask fields do with output_only.
    for (const auto& behaviour : ValuesOf(options, 1052))
      if (behaviour == std::string("\x03", 1)) out->push_back(name + "." + f.name() + " output_only");
    // A standard protobuf option that the library knows, so the getter can be used instead of
    // splitting bytes. It returns false when the option is not set. PaasEnvData.sensitive is the
    // field in the expected lists that has it.
    if (f.options().deprecated()) out->push_back(name + "." + f.name() + " deprecated");
  }
  // Nested messages follow the fields of their parent, under its name and a dot. Calling this
  // before the field loop would change the order of the lines and with it the comparison.
  for (const auto& n : d.nested_type()) OpenApiNotesOf(n, name + ".", out);
}

// The OpenAPI annotations of the hub schemas stand in their descriptors in the published
// carriers, and nothing else of that kind does.
TEST(HubDescriptors, CarryTheOpenApiAnnotationsOfTheSchemas) {
  // Pairs a table with the complete list of lines that OpenApiNotesOf must produce for it. There
  // is no path member, as the descriptor's own name serves to identify the case in failures.
  struct Case {
    const record::FileTable* file;
    // Exhaustive and ordered. An annotation added to a schema needs its line here at the right
    // place, and an empty list states that the file has no such annotation.
    std::vector<std::string> notes;
  };
  // Each text must match the schema character by character. Long notes are split into adjacent
  // literals that the compiler joins, so the comma is what ends a note: leaving one out between
  // two notes would silently fuse them into one. The last case, the commonpb resources, expects no
  // notes.
  const Case cases[] = {
      {&kFile_aiconversation,
       {"AIConversation required=apiVersion,kind,metadata,spec", "AIConversation.apiVersion default=system.plexora/v3",
        "AIConversation.kind default=AIConversation"}},
      {&::tkctl::types::hub::servicemeshpb::kFile_meshprofile,
       {"InstallationParams.enableNamespacesByDefault title=Enable Sidecar Injection Globally",
        "MeshProfile required=apiVersion,kind,metadata,spec", "MeshProfile.apiVersion default=servicemesh.plexora/v3",
        "MeshProfile.kind default=MeshProfile", "MeshProfileList.apiVersion read_only", "MeshProfileList.kind read_only",
        "MeshProfileList.metadata read_only", "MeshProfileList.items read_only"}},
      {&::tkctl::types::hub::infrapb::kFile_namespace,
       {"NamespacePSP required=name", "NamespaceResourceQuotas.configMaps example=5",
        "NamespaceResourceQuotas.persistentVolumeClaims example=10", "NamespaceSpec required=psp,placement,drift",
        "Namespace required=apiVersion,kind,metadata,spec", "Namespace.apiVersion default=infra.plexora/v3",
        "Namespace.kind default=Namespace", "Namespace.status read_only", "NamespaceList.apiVersion read_only",
        "NamespaceList.kind read_only", "NamespaceList.metadata read_only", "NamespaceList.items read_only"}},
      {&kFile_project,
       {"ProfileQuota.maxInstances example=10", "ProfileQuota.maxInstances type=5",
        "Project required=apiVersion,kind,metadata,spec", "Project.apiVersion default=system.plexora/v3",
        "Project.kind default=Project", "Project.status read_only", "ProjectList read_only",
        "ProjectList.apiVersion read_only", "ProjectList.kind read_only", "ProjectList.metadata read_only",
        "ProjectList.items read_only",
        "ProjectResourceQuota.cpuRequests example=\"1000m\"",
        "ProjectResourceQuota.cpuRequests type=7",
        "ProjectResourceQuota.memoryRequests example=\"1024Mi\"",
        "ProjectResourceQuota.memoryRequests type=7",
        "ProjectResourceQuota.cpuLimits example=\"2000m\"",
        "ProjectResourceQuota.cpuLimits type=7",
        "ProjectResourceQuota.memoryLimits example=\"1024Mi\"",
        "ProjectResourceQuota.memoryLimits type=7",
        "ProjectResourceQuota.configMaps example=5",
        "ProjectResourceQuota.configMaps type=5",
        "ProjectResourceQuota.persistentVolumeClaims example=10",
        "ProjectResourceQuota.persistentVolumeClaims type=5",
        "ProjectResourceQuota.secrets example=10",
        "ProjectResourceQuota.secrets type=5",
        "ProjectResourceQuota.services example=10",
        "ProjectResourceQuota.services type=5",
        "ProjectResourceQuota.servicesLoadBalancers example=10",
        "ProjectResourceQuota.servicesLoadBalancers type=5",
        "ProjectResourceQuota.servicesNodePorts example=10",
        "ProjectResourceQuota.servicesNodePorts type=5",
        "ProjectResourceQuota.storageRequests example=10",
        "ProjectResourceQuota.storageRequests type=5",
        "ProjectResourceQuota.pods example=10",
        "ProjectResourceQuota.pods type=5",
        "ProjectResourceQuota.replicationControllers example=10",
        "ProjectResourceQuota.replicationControllers type=5",
        "ProjectResourceQuota.gpuRequests example=10",
        "ProjectResourceQuota.gpuRequests type=5",
        "ProjectResourceQuota.gpuLimits example=10",
        "ProjectResourceQuota.gpuLimits type=5",
        "ProjectResourceQuota.ephemeralStorageRequests example=\"1024Mi\"",
        "ProjectResourceQuota.ephemeralStorageRequests type=7",
        "ProjectResourceQuota.ephemeralStorageLimits example=\"1024Mi\"",
        "ProjectResourceQuota.ephemeralStorageLimits type=7",
       }},
      {&kFile_organizationalertconfig,
       {"OrganizationAlertConfiguration required=apiVersion,kind,spec",
        "OrganizationAlertConfiguration.apiVersion default=system.plexora/v3",
        "OrganizationAlertConfiguration.kind default=OrganizationAlertConfiguration",
        "OrganizationAlertConfiguration.status read_only", "OrganizationAlertConfigurationList read_only",
        "OrganizationAlertConfigurationList.apiVersion default=system.plexora/v3",
        "OrganizationAlertConfigurationList.kind read_only", "OrganizationAlertConfigurationList.metadata read_only",
        "OrganizationAlertConfigurationList.items read_only"}},
      {&::tkctl::types::hub::settingspb::kFile_alertconfig,
       {"AlertConfigSpec title=Alert configuration Specification", "AlertConfiguration title=AlertConfig",
        "AlertConfiguration required=apiVersion,kind,metadata,spec",
        "AlertConfiguration.apiVersion default=settings.plexora/v3", "AlertConfiguration.kind default=AlertConfiguration",
        "AlertConfiguration.status read_only", "AlertConfigurationList read_only",
        "AlertConfigurationList.apiVersion default=settings.plexora/v3", "AlertConfigurationList.kind read_only",
        "AlertConfigurationList.metadata read_only", "AlertConfigurationList.items read_only"}},
      {&kFile_globalsettings,
       {"GlobalSettings required=apiVersion,kind,metadata,spec", "GlobalSettings.apiVersion default=system.plexora/v3",
        "GlobalSettings.apiVersion read_only", "GlobalSettings.kind default=GlobalSettings",
        "GlobalSettings.kind read_only", "GlobalSettings.status read_only", "GlobalSettingsList read_only",
        "GlobalSettingsList.apiVersion read_only", "GlobalSettingsList.kind read_only",
        "GlobalSettingsList.metadata read_only", "GlobalSettingsList.items read_only"}},
      {&::tkctl::types::hub::paaspb::kFile_common,
       {"PaasFileOverrideOptions.type title=Override Type",
        "PaasFileOverrideOptions.type description=Specify the type of override this file supports",
        "PaasFileOverrideOptions.type enum=allowed",
        "PaasFileOverrideOptions.type enum=notallowed",
        "PaasFileOptions.description title=Description",
        "PaasFileOptions.description description=Description of the file",
        "PaasFileOptions.sensitive title=Sensitive",
        "PaasFileOptions.sensitive description=data is encrypted  if sensitive is set to true",
        "PaasFileOptions.override title=Override",
        "PaasFileOptions.override description=Override options for file",
        "PaasFileOptions.required title=Required",
        "PaasFileOptions.required description=Determines whether the file is required / mandatory",
        "PaasFileOptions.displayMetadata title=Display Metadata",
        "PaasFileOptions.displayMetadata description=Display metadata to render paas file on UI",
        "PaasFileOptions.mask title=Mask",
        "PaasFileOptions.mask description=Determines whether the value should be masked or not",
        "PaasFileOptions.mask output_only",
        "PaasFileData title=File",
        "PaasFileData description=file represents an file (or a directory) on the File System by relative path",
        "PaasFileData required=name",
        "PaasFileData.name title=Name",
        "PaasFileData.name description=Name or relative path of a artifact",
        "PaasFileData.content title=Data",
        "PaasFileData.content description=data is the base64 encoded contents of the file",
        "PaasFileData.mountPath title=Mount Path",
        "PaasFileData.mountPath description=specify mount path of the file",
        "PaasFileData.options title=File Options",
        "PaasFileData.options description=specify options for the file",
        "PaasEnvVarOverrideOptions.type title=Override Type",
        "PaasEnvVarOverrideOptions.type description=Specify the type of ovverride this variable supports",
        "PaasEnvVarOverrideOptions.type enum=allowed",
        "PaasEnvVarOverrideOptions.type enum=notallowed",
        "PaasEnvVarOverrideOptions.type enum=restricted",
        "PaasEnvVarOverrideOptions.restrictedValues title=Restricted Values",
        "PaasEnvVarOverrideOptions.restrictedValues description=If the override type is restricted, "
        "values it is restricted to",
        "PaasEnvVarOptions.required title=Required",
        "PaasEnvVarOptions.required description=Determines whether the variable is required / mandatory",
        "PaasEnvVarOptions.displayMetadata title=Display Metadata",
        "PaasEnvVarOptions.displayMetadata description=Display metadata to render environment variable on UI",
        "PaasEnvVarOptions.mask title=Mask",
        "PaasEnvVarOptions.mask description=Determines whether the value should be masked or not",
        "PaasEnvVarOptions.mask output_only",
        "PaasEnvData.key title=Key",
        "PaasEnvData.key description=Key of the environment variable to be set",
        "PaasEnvData.value title=Value",
        "PaasEnvData.value description=Value of the environment variable to be set",
        "PaasEnvData.sensitive title=Sensitive",
        "PaasEnvData.sensitive description=Deprecated: use options.sensitive. Determines whether the "
        "value is sensitive or not, accordingly applies encryption on it",
        "PaasEnvData.sensitive deprecated",
        "PaasEnvData.options title=Options",
        "PaasEnvData.options description=Provide the environment variable options",
        "PaasVariableOverrideOptions.type title=Override Type",
        "PaasVariableOverrideOptions.type description=Specify the type of ovverride this variable supports",
        "PaasVariableOverrideOptions.type enum=allowed",
        "PaasVariableOverrideOptions.type enum=notallowed",
        "PaasVariableOverrideOptions.type enum=restricted",
        "PaasVariableOverrideOptions.restrictedValues title=Restricted Values",
        "PaasVariableOverrideOptions.restrictedValues description=If the override type is "
        "restricted, values it is restricted to",
        "PaasVariableOptions.description title=Description",
        "PaasVariableOptions.description description=Description of the variable",
        "PaasVariableOptions.sensitive title=Sensitive",
        "PaasVariableOptions.sensitive description=Determines whether the value is sensitive or not, "
        "accordingly applies encryption on it",
        "PaasVariableOptions.required title=Required",
        "PaasVariableOptions.required description=Specify whether this variable is required or "
        "optional, by default it is optional",
        "PaasVariableOptions.override title=override",
        "PaasVariableOptions.override description=Determines whether the variable can be overridden",
        "PaasVariableOptions.displayMetadata title=Display Metadata",
        "PaasVariableOptions.displayMetadata description=Display metadata to render variable on UI",
        "PaasVariableOptions.mask title=Mask",
        "PaasVariableOptions.mask description=Determines whether the value should be masked or not",
        "PaasVariableOptions.mask output_only",
        "PaasVariable.name title=Name",
        "PaasVariable.name description=Name of the variable",
        "PaasVariable.valueType title=ValueType",
        "PaasVariable.valueType description=Specify the variable value type",
        "PaasVariable.valueType enum=hcl",
        "PaasVariable.valueType enum=json",
        "PaasVariable.valueType enum=expression",
        "PaasVariable.valueType enum=text",
        "PaasVariable.value title=Value",
        "PaasVariable.value description=Value of the variable in the specified format",
        "PaasVariable.options title=Options",
        "PaasVariable.options description=Provide the variable options",
        "ResourceNameAndWorkspaceRef title=ResourceNameAndWorkspaceRef",
        "ResourceNameAndWorkspaceRef description=Reference to resource",
        "ResourceNameAndWorkspaceRef required=name",
        "ResourceNameAndWorkspaceRef example={\"name\": \"example_name\",\"version\": \"version_name\"}",
        "ResourceNameAndWorkspaceRef.name title=Name",
        "ResourceNameAndWorkspaceRef.name description=name of the resource",
        "ResourceNameAndWorkspaceRef.version title=Version",
        "ResourceNameAndWorkspaceRef.version description=version of the resource",
        "ResourceNameAndWorkspaceRef.workspaceId title=Workspace ID",
        "ResourceNameAndWorkspaceRef.workspaceId description=ID of the workspace",
        "ResourceNameAndWorkspaceRef.workspace title=Workspace",
        "ResourceNameAndWorkspaceRef.workspace description=Name of the workspace",
        "PaasAction.name title=Action Name",
        "PaasAction.name description=Name of the action, recommended to use unique names so that "
        "they don't collide with any other actions",
        "PaasAction.description title=Description",
        "PaasAction.description description=description of action",
        "PaasAction.type title=Action Type",
        "PaasAction.type description=Specify the type of action should perform",
        "PaasAction.type enum=unspecified",
        "PaasAction.type enum=deploy",
        "PaasAction.type enum=workflows",
        "PaasAction.context title=Action configuration context data",
        "PaasAction.context description=Action input data configuration that are needed as part of this action",
        "PaasConfigContextCompoundRef title=ConfigContextCompoundRef",
        "PaasConfigContextCompoundRef description=Reference to a config context",
        "PaasConfigContextCompoundRef.name title=Name",
        "PaasConfigContextCompoundRef.name description=Name of the config context",
        "PaasConfigContextCompoundRef.data title=Data",
        "PaasConfigContextCompoundRef.data description=Context data of the config context",
        "PaasConfigContextInline title=ConfigContextInline",
        "PaasConfigContextInline description=Inline config context",
        "PaasConfigContextInline.envs title=Envs",
        "PaasConfigContextInline.envs description=Environment variables data",
        "PaasConfigContextInline.files title=Files",
        "PaasConfigContextInline.files description=File path information",
        "PaasConfigContextInline.variables title=Variables",
        "PaasConfigContextInline.variables description=Variables data for config context"}},
      {&::tkctl::types::hub::paaspb::kFile_compute_instance,
       {"ComputeInstance title= Compute Instance",
        "ComputeInstance description= Compute Instance",
        "ComputeInstance required=apiVersion,kind,metadata,spec",
        "ComputeInstance.apiVersion title=API Version",
        "ComputeInstance.apiVersion description=API Version",
        "ComputeInstance.kind title=Kind",
        "ComputeInstance.kind description=Kind",
        "ComputeInstance.metadata title=Metadata",
        "ComputeInstance.metadata description=Metadata",
        "ComputeInstance.spec title=Spec",
        "ComputeInstance.spec description=Spec",
        "ComputeInstance.status title=Status",
        "ComputeInstance.status description=Status",
        "ComputeInstanceSpec.computeProfile title=Compute Profile",
        "ComputeInstanceSpec.computeProfile description=Compute Profile",
        "ComputeInstanceSpec.variables title=Variables",
        "ComputeInstanceSpec.variables description=Variables of the compute instance spec",
        "ComputeInstanceSpec.iconURL title=Icon URL",
        "ComputeInstanceSpec.readme title=Readme",
        "ComputeInstanceSpec.extraConfig title=Extra Config",
        "ComputeInstanceSpec.extraConfig description=Additional configuration details",
        "ComputeInstanceSpec.envVars title=Paas Environment Variables",
        "ComputeInstanceSpec.envVars description=Paas Environment variables to be set for the environment",
        "ComputeInstanceSpec.files title=Files",
        "ComputeInstanceSpec.files description=Files to be set for the environment",
        "ComputeInstanceStatus title=ComputeInstance Status",
        "ComputeInstanceStatus description=Represents the status of a ComputeInstance",
        "ComputeInstanceStatus required=status",
        "ComputeInstanceStatus.status description=Current status of the ComputeInstance",
        "ComputeInstanceStatus.reason description=Reason for the current status, especially for "
        "failure or cancellation",
        "ComputeInstanceStatus.output description=Additional output information, structured as a JSON object",
        "ComputeInstanceStatus.commonStatus title=Common Status",
        "ComputeInstanceStatus.commonStatus description=Common Status",
        "ComputeInstanceStatus.clusterInfo description=Additional Cluster Nodes information, "
        "structured as a JSON object",
        "ComputeInstanceStatus.action description=Action to be performed on the ComputeInstance",
        "ComputeInstanceStatus.actions title=Paas Actions",
        "ComputeInstanceStatus.actions description=Paas Actions to be performed on the ComputeInstance",
        "ComputeInstanceStatus.services title=Services List",
        "ComputeInstanceStatus.services description=Services List",
        "ComputeInstanceList title= Compute Instance List",
        "ComputeInstanceList description= Compute Instance List",
        "ComputeInstanceList read_only",
        "ComputeInstanceList.apiVersion title=API Version",
        "ComputeInstanceList.apiVersion description=API Version",
        "ComputeInstanceList.apiVersion default=paas.zenthal/v1",
        "ComputeInstanceList.apiVersion read_only",
        "ComputeInstanceList.kind title=Kind",
        "ComputeInstanceList.kind description=Kind",
        "ComputeInstanceList.kind default=ComputeInstanceList",
        "ComputeInstanceList.kind read_only",
        "ComputeInstanceList.metadata title=Metadata",
        "ComputeInstanceList.metadata description=Metadata",
        "ComputeInstanceList.items title=Items",
        "ComputeInstanceList.items description=Items"}},
      {&::tkctl::types::hub::paaspb::kFile_computeprofile,
       {"AutoscalingConfig title=AutoscalingConfig",
        "AutoscalingConfig description=AutoscalingConfig resource",
        "AutoscalingConfig required=autoscalingMode",
        "AutoscalingConfig.autoscalingMode title=Autoscaling Mode",
        "AutoscalingConfig.autoscalingMode description=Autoscaling mode of the autoscaling config",
        "AutoscalingConfig.minNodeCount title=Min Node Count",
        "AutoscalingConfig.minNodeCount description=Minimum node count of the autoscaling config",
        "AutoscalingConfig.maxNodeCount title=Max Node Count",
        "AutoscalingConfig.maxNodeCount description=Maximum node count of the autoscaling config",
        "AutoscalingConfig.nodeCount title=Node Count",
        "AutoscalingConfig.nodeCount description=Node count of the autoscaling config",
        "ComputeProfileSharingSpec title=ComputeProfileSharingSpec",
        "ComputeProfileSharingSpec description=ComputeProfileSharingSpec resource",
        "ComputeProfileSharingSpec required=shareMode",
        "ComputeProfileSharingSpec.shareMode title=Share Mode",
        "ComputeProfileSharingSpec.shareMode description=Share mode of the compute profile sharing spec",
        "ComputeProfileSharingSpec.projectNames title=Project Names",
        "ComputeProfileSharingSpec.projectNames description=Project Names of the compute profile sharing spec",
        "ComputeProfile title=ComputeProfile",
        "ComputeProfile description=ComputeProfile resource",
        "ComputeProfile required=apiVersion,kind,metadata,spec",
        "ComputeProfile.apiVersion title=API Version",
        "ComputeProfile.apiVersion description=API Version of the compute profile resource",
        "ComputeProfile.apiVersion default=paas.zenthal/v1",
        "ComputeProfile.apiVersion read_only",
        "ComputeProfile.kind title=Kind",
        "ComputeProfile.kind description=Kind of the ComputeProfile resource",
        "ComputeProfile.kind default=ComputeProfile",
        "ComputeProfile.kind read_only",
        "ComputeProfile.metadata title=Metadata",
        "ComputeProfile.metadata description=Metadata of the compute profile resource",
        "ComputeProfile.spec title=Spec",
        "ComputeProfile.spec description=Specification of the compute profile resource",
        "ComputeProfile.status title=Status",
        "ComputeProfile.status description=Status of the compute profile resource",
        "ComputeProfileSpec title=ComputeProfileSpec",
        "ComputeProfileSpec description=ComputeProfileSpec resource",
        "ComputeProfileSpec required=allocationType,scalabilityType,type",
        "ComputeProfileSpec.type title=Type",
        "ComputeProfileSpec.type description=Type of the compute profile spec",
        "ComputeProfileSpec.allocationType title=Allocation Type",
        "ComputeProfileSpec.allocationType description=Allocation type of the compute profile spec",
        "ComputeProfileSpec.scalabilityType title=Scalability Type",
        "ComputeProfileSpec.scalabilityType description=Scalability type of the compute profile spec",
        "ComputeProfileSpec.environmentTemplate title=Environment Template",
        "ComputeProfileSpec.environmentTemplate description=Environment template of the compute profile spec",
        "ComputeProfileSpec.variables title=Variables",
        "ComputeProfileSpec.variables description=Variables of the compute profile spec",
        "ComputeProfileSpec.sharing title=Sharing Spec",
        "ComputeProfileSpec.sharing description=Share spec of the compute profile spec",
        "ComputeProfileSpec.inventory title=Inventory",
        "ComputeProfileSpec.inventory description=Inventory of the compute profile spec",
        "ComputeProfileSpec.output title=Output Variables",
        "ComputeProfileSpec.output description=Output variables displayed in the compute instance",
        "ComputeProfileSpec.iconURL title=Icon URL",
        "ComputeProfileSpec.iconURL description=Icon URL of the compute profile spec",
        "ComputeProfileSpec.readme title=Readme",
        "ComputeProfileSpec.readme description=Readme of the compute profile spec",
        "ComputeProfileSpec.extraConfig title=Extra Config",
        "ComputeProfileSpec.extraConfig description=Additional configuration details",
        "ComputeProfileSpec.systemCatalog title=System Catalog",
        "ComputeProfileSpec.systemCatalog description=Indicates if a compute profile is from system catalog",
        "ComputeProfileSpec.envVars title=Paas Environment Variables",
        "ComputeProfileSpec.envVars description=Paas Environment variables to be set for the environment",
        "ComputeProfileSpec.files title=Files",
        "ComputeProfileSpec.files description=Files to be set for the environment",
        "ComputeProfileStatus.commonStatus title=Common Status",
        "ComputeProfileStatus.commonStatus description=Common Status",
        "ComputeProfileStatus.entityOverrides title=Environment Template Overrides",
        "ComputeProfileStatus.entityOverrides description=environment template overrides",
        "ComputeProfileStatus.globalSettings title=Global Settings",
        "ComputeProfileStatus.globalSettings description=Global settings",
        "ComputeProfileList title=ComputeProfileList",
        "ComputeProfileList description=ComputeProfileList resource",
        "ComputeProfileList required=metadata,items",
        "ComputeProfileList.apiVersion title=API Version",
        "ComputeProfileList.apiVersion description=API Version of the Compute profile resource",
        "ComputeProfileList.apiVersion read_only",
        "ComputeProfileList.kind title=Kind",
        "ComputeProfileList.kind description=Kind of the Compute profile resource",
        "ComputeProfileList.kind read_only",
        "ComputeProfileList.metadata title=Metadata",
        "ComputeProfileList.metadata description=Metadata of the compute profile list",
        "ComputeProfileList.items title=Items",
        "ComputeProfileList.items description=Items of the compute profile list"}},
      {&::tkctl::types::hub::paaspb::kFile_entityoverrides,
       {"PaasEntityOverrides title=Entity Overrides",
        "PaasEntityOverrides description=Entity Overrides",
        "PaasEntityOverrides.metadata title=Metadata",
        "PaasEntityOverrides.metadata description=Metadata of the entity",
        "PaasEntityOverrides.variables title=Variables",
        "PaasEntityOverrides.variables description=Variables data for entity to be overriden",
        "PaasEntityOverrides.envVars title=Paas Environment Variables",
        "PaasEntityOverrides.envVars description=Paas Environment variables to be set for the environment",
        "PaasEntityOverrides.files title=Files",
        "PaasEntityOverrides.files description=Files to be set for the environment",
        "PaasEntityOverridesList title=EntityOverridesList",
        "PaasEntityOverridesList description=List of Entity Overrides",
        "PaasEntityOverridesList read_only",
        "PaasEntityOverridesList.metadata title=Metadata",
        "PaasEntityOverridesList.metadata description=List Metadata",
        "PaasEntityOverridesList.metadata read_only",
        "PaasEntityOverridesList.items title=EntityOverrides",
        "PaasEntityOverridesList.items description=EntityOverrides List",
        "PaasEntityOverridesList.items read_only"}},
      {&::tkctl::types::hub::paaspb::kFile_inventory,
       {"Inventory title=Inventory",
        "Inventory description=Inventory resource",
        "Inventory required=apiVersion,kind,metadata",
        "Inventory.apiVersion title=API Version",
        "Inventory.apiVersion description=API Version of the inventory resource",
        "Inventory.apiVersion default=paas.zenthal/v1",
        "Inventory.apiVersion read_only",
        "Inventory.kind title=Kind",
        "Inventory.kind description=Kind of the Inventory resource",
        "Inventory.kind default=Inventory",
        "Inventory.kind read_only",
        "Inventory.metadata title=Metadata",
        "Inventory.metadata description=Metadata of the inventory resource",
        "Inventory.spec title=Spec",
        "Inventory.spec description=Specification of the inventory resource",
        "Inventory.status title=Status",
        "Inventory.status description=Status of the inventory resource",
        "InventorySpec.configType title=Config Type",
        "InventorySpec.configType description=Type of the configuration",
        "InventorySpec.sshConfig title=SSH Config",
        "InventorySpec.sshConfig description=SSH Configuration for the inventory",
        "InventorySpec.providerInfo title=Provider Info",
        "InventorySpec.providerInfo description=Provider-specific configuration details",
        "InventorySpec.proxyConfig title=Proxy Config",
        "InventorySpec.proxyConfig description=Proxy Configuration for the inventory",
        "InventorySpec.config title=Config",
        "InventorySpec.config description=Configuration details for the inventory",
        "InventorySpec.extraConfig title=Extra Config",
        "InventorySpec.extraConfig description=Additional configuration details",
        "InventorySpec.type title=Type",
        "InventorySpec.type description=Type of the inventory",
        "SSHConfig.sshKey title=SSH Key",
        "SSHConfig.sshKey description=SSH Key for the node",
        "SSHConfig.sshUser title=SSH User",
        "SSHConfig.sshUser description=SSH User for the node",
        "SSHConfig.port title=Port",
        "SSHConfig.port description=SSH Port for the node",
        "SSHConfig.passphrase title=Passphrase",
        "SSHConfig.passphrase description=Passphrase for the SSH Key",
        "InventoryConfig.fileType title=File Type",
        "InventoryConfig.fileType description=Type of the configuration file (e.g., CSV, YAML, JSON)",
        "InventoryConfig.fileName title=File Name",
        "InventoryConfig.fileName description=Name of the configuration file",
        "InventoryConfig.data title=File Data",
        "InventoryConfig.data description=Base 64 encoded data of the configuration file",
        "InventoryStatus.commonStatus title=Common Status",
        "InventoryStatus.commonStatus description=Status of the inventory resource",
        "InventoryStatus.nodes title=Nodes",
        "InventoryStatus.nodes description=Nodes associated with the inventory",
        "InventoryStatus.hostClusters title=Host Clusters",
        "InventoryStatus.hostClusters description=Host clusters associated with the inventory",
        "InventoryList.metadata title=Metadata",
        "InventoryList.metadata description=List metadata",
        "InventoryList.items title=Items",
        "InventoryList.items description=List of inventory items",
        "Node.apiVersion title=API Version",
        "Node.apiVersion description=API Version of the node resource",
        "Node.kind title=Kind",
        "Node.kind description=Kind of the node resource",
        "Node.metadata title=Metadata",
        "Node.metadata description=Metadata of the node resource",
        "Node.spec title=Spec",
        "Node.spec description=Specification of the node resource",
        "Node.status title=Status",
        "Node.status description=Status of the node resource",
        "NodeSpec.hostname title=Hostname",
        "NodeSpec.hostname description=Hostname of the node",
        "NodeSpec.operatingSystem title=Operating System",
        "NodeSpec.operatingSystem description=Operating system of the node",
        "NodeSpec.architecture title=Architecture",
        "NodeSpec.architecture description=CPU architecture of the node",
        "NodeSpec.ipAddress title=IP Address",
        "NodeSpec.ipAddress description=IP address of the node",
        "NodeSpec.gpuType title=GPU Type",
        "NodeSpec.gpuType description=Type of GPU on the node",
        "NodeSpec.gpuCount title=GPU Count",
        "NodeSpec.gpuCount description=Number of GPUs on the node",
        "NodeSpec.cpu title=CPU",
        "NodeSpec.cpu description=CPU details of the node",
        "NodeSpec.memory title=Memory",
        "NodeSpec.memory description=Memory details of the node",
        "NodeSpec.storage title=Storage",
        "NodeSpec.storage description=Storage details of the node",
        "NodeSpec.sshKey title=SSH Key",
        "NodeSpec.sshKey description=SSH Key for the node",
        "NodeSpec.sshUser title=SSH User",
        "NodeSpec.sshUser description=SSH User for the node",
        "NodeSpec.extraConfig title=Extra Config",
        "NodeSpec.extraConfig description=Extra configuration details for the node",
        "NodeStatus.status title=Status",
        "NodeStatus.status description=Status of the node",
        "NodeStatus.health title=Health",
        "NodeStatus.health description=Health status of the node"}},
      {&::tkctl::types::hub::paaspb::kFile_service,
       {"ServiceSpec title=Service Specification",
        "ServiceSpec description=Service Specification",
        "ServiceSpec.computeInstance title=Compute Instance Name",
        "ServiceSpec.computeInstance description=Compute Instance Name",
        "ServiceSpec.serviceProfile title=Service Profile",
        "ServiceSpec.serviceProfile description=Service Profile",
        "ServiceSpec.variables title=Variables",
        "ServiceSpec.variables description=Variables",
        "ServiceSpec.sharing title=Sharing",
        "ServiceSpec.sharing description=Sharing",
        "ServiceSpec.iconURL title=Icon URL",
        "ServiceSpec.iconURL description=Icon URL of the service profile spec",
        "ServiceSpec.readme title=Readme",
        "ServiceSpec.readme description=Readme of the service profile spec",
        "ServiceSpec.extraConfig title=Extra Config",
        "ServiceSpec.extraConfig description=Additional configuration details",
        "ServiceSpec.serviceType title=Service Type",
        "ServiceSpec.serviceType description=Service type of the service profile spec",
        "ServiceSpec.envVars title=Paas Environment Variables",
        "ServiceSpec.envVars description=Paas Environment variables to be set for the environment",
        "ServiceSpec.files title=Files",
        "ServiceSpec.files description=Files to be set for the environment",
        "ServiceSharingSpec title=Workspace Service Sharing Specification",
        "ServiceSharingSpec description=Workspace Service Sharing Specification",
        "ServiceSharingSpec required=shareMode",
        "ServiceSharingSpec.shareMode title=Share Mode",
        "ServiceSharingSpec.shareMode description=Share Mode",
        "ServiceSharingSpec.workspaces title=Workspaces",
        "ServiceSharingSpec.workspaces description=Workspaces",
        "ServiceSharingSpec.projects title=Projects",
        "ServiceSharingSpec.projects description=Projects",
        "ServiceProjectSharingSpec title=Service Project Sharing Specification",
        "ServiceProjectSharingSpec description=Service Project Sharing Specification",
        "ServiceProjectSharingSpec required=name,workspaces",
        "ServiceProjectSharingSpec.name title=Project Name",
        "ServiceProjectSharingSpec.name description=Project Name",
        "ServiceProjectSharingSpec.workspaces title=Workspaces",
        "ServiceProjectSharingSpec.workspaces description=Workspaces",
        "Service title=Service",
        "Service description=Service resources inside the project",
        "Service required=apiVersion,kind,metadata",
        "Service.apiVersion title=API Version",
        "Service.apiVersion description=API Version of the Service resource",
        "Service.apiVersion default=paas.zenthal/v1",
        "Service.apiVersion read_only",
        "Service.kind title=Kind",
        "Service.kind description=Kind of the Service resource inside the project",
        "Service.kind default=Service",
        "Service.kind read_only",
        "Service.metadata title=Metadata",
        "Service.metadata description=Metadata of the Service resource",
        "Service.spec title=Specification",
        "Service.spec description=Specification of the Service resource",
        "Service.status title=Status",
        "Service.status description=Status of the Service resources",
        "Service.status read_only",
        "ServiceStatus title=Service Status",
        "ServiceStatus description=Represents the status of a project service",
        "ServiceStatus required=status",
        "ServiceStatus.status description=Current status of the service",
        "ServiceStatus.reason description=Reason for the current status, especially for failure or cancellation",
        "ServiceStatus.output description=Additional output information, structured as a JSON object",
        "ServiceStatus.environmentId description=ID of the environment associated with the service",
        "ServiceStatus.environmentName description=Name of the environment associated with the service",
        "ServiceStatus.triggerId description=ID of the trigger that initiated the service action",
        "ServiceStatus.commonStatus title=Common Status",
        "ServiceStatus.commonStatus description=Common Status",
        "ServiceList title=Service List",
        "ServiceList description=List of Services",
        "ServiceList read_only",
        "ServiceList.apiVersion title=API Version",
        "ServiceList.apiVersion description=API Version of the Service list resource",
        "ServiceList.apiVersion read_only",
        "ServiceList.kind title=Kind",
        "ServiceList.kind description=Kind of the Service list resource",
        "ServiceList.kind read_only",
        "ServiceList.metadata title=Metadata",
        "ServiceList.metadata description=Service List Metadata",
        "ServiceList.metadata read_only",
        "ServiceList.items title=Service",
        "ServiceList.items description=Service List",
        "ServiceList.items read_only"}},
      {&::tkctl::types::hub::paaspb::kFile_serviceprofile,
       {"ServiceProfile title=ServiceProfile",
        "ServiceProfile description=ServiceProfile resource",
        "ServiceProfile required=apiVersion,kind,metadata,spec",
        "ServiceProfile.apiVersion title=API Version",
        "ServiceProfile.apiVersion default=paas.zenthal/v1",
        "ServiceProfile.apiVersion read_only",
        "ServiceProfile.kind title=Kind",
        "ServiceProfile.kind description=Kind of the ServiceProfile resource",
        "ServiceProfile.kind default=ServiceProfile",
        "ServiceProfile.kind read_only",
        "ServiceProfile.metadata title=Metadata",
        "ServiceProfile.spec title=Spec",
        "ServiceProfile.status title=Status",
        "ServiceProfileSharingSpec title=ServiceProfileSharingSpec",
        "ServiceProfileSharingSpec description=ServiceProfileSharingSpec resource",
        "ServiceProfileSharingSpec required=shareMode",
        "ServiceProfileSharingSpec.shareMode title=Share Mode",
        "ServiceProfileSharingSpec.shareMode description=Share mode of the service profile sharing spec",
        "ServiceProfileSharingSpec.projectNames title=Project Names",
        "ServiceProfileSharingSpec.projectNames description=Project Names of the service profile sharing spec",
        "ServiceProfileSpec title=ServiceProfileSpec",
        "ServiceProfileSpec description=ServiceProfileSpec resource",
        "ServiceProfileSpec.isComputeRequired title=Is Compute Required",
        "ServiceProfileSpec.isComputeRequired description=Is compute required of the service profile spec",
        "ServiceProfileSpec.environmentTemplate title=Environment Template",
        "ServiceProfileSpec.variables title=Variables",
        "ServiceProfileSpec.sharing title=Sharing Spec",
        "ServiceProfileSpec.output description=Output variables displayed in the service instance",
        "ServiceProfileSpec.iconURL title=Icon URL",
        "ServiceProfileSpec.iconURL description=Icon URL of the service profile spec",
        "ServiceProfileSpec.readme title=Readme",
        "ServiceProfileSpec.readme description=Readme of the service profile spec",
        "ServiceProfileSpec.extraConfig title=Extra Config",
        "ServiceProfileSpec.extraConfig description=Additional configuration details",
        "ServiceProfileSpec.serviceType title=Service Type",
        "ServiceProfileSpec.serviceType description=Service type of the service profile spec",
        "ServiceProfileSpec.envVars title=Paas Environment Variables",
        "ServiceProfileSpec.envVars description=Paas Environment variables to be set for the environment",
        "ServiceProfileSpec.files title=Files",
        "ServiceProfileSpec.files description=Files to be set for the environment",
        "ServiceProfileSpec.systemCatalog title=System Catalog",
        "ServiceProfileStatus.commonStatus title=Common Status",
        "ServiceProfileStatus.commonStatus description=Common Status",
        "ServiceProfileStatus.entityOverrides title=Environment Template Overrides",
        "ServiceProfileStatus.entityOverrides description=environment template overrides",
        "ServiceProfileStatus.globalSettings title=Global Settings",
        "ServiceProfileStatus.globalSettings description=Global settings",
        "ServiceProfileCompoundRef title=ServiceProfileCompoundRef",
        "ServiceProfileCompoundRef description=ServiceProfileCompoundRef resource",
        "ServiceProfileCompoundRef required=name,id,spec",
        "ServiceProfileCompoundRef.name title=Name",
        "ServiceProfileCompoundRef.id title=ID",
        "ServiceProfileCompoundRef.spec title=Spec",
        "ServiceProfileList title=ServiceProfileList",
        "ServiceProfileList description=ServiceProfileList resource",
        "ServiceProfileList required=metadata,items",
        "ServiceProfileList.apiVersion title=API Version",
        "ServiceProfileList.apiVersion description=API Version of the Service profile resource",
        "ServiceProfileList.apiVersion read_only",
        "ServiceProfileList.kind title=Kind",
        "ServiceProfileList.kind description=Kind of the Service profile resource",
        "ServiceProfileList.kind read_only",
        "ServiceProfileList.metadata title=Metadata",
        "ServiceProfileList.items title=Items"}},
      {&::tkctl::types::hub::paaspb::kFile_output,
       {"OutputVariableOptions.description title=Description",
        "OutputVariableOptions.description description=Description of the output variable",
        "OutputVariableOptions.resourceName title=Resource Template Name",
        "OutputVariableOptions.resourceName description=Resource Template Name related the output variable",
        "OutputVariableOptions.displayMetadata title=Display Metadata",
        "OutputVariableOptions.displayMetadata description=Display metadata to render output variable on UI",
        "OutputVariable.name title=Name",
        "OutputVariable.name description=Name of the output variable",
        "OutputVariable.options title=Options",
        "OutputVariable.options description=Provide the output variable options"}},
      {&::tkctl::types::hub::paaspb::kFile_utility,
       {"PaasUtility title=PaasUtility",
        "PaasUtility description=Paas utility",
        "PaasUtility required=apiVersion,kind,metadata",
        "PaasUtility example={\"apiVersion\": \"paas.zenthal/v1\",\"kind\": "
        "\"PaasUtility\",\"metadata\": {\"name\": \"some-name\",\"project\": \"defaultproject\"}}",
        "PaasUtility.apiVersion title=API Version",
        "PaasUtility.apiVersion description=API Version of the paas resource",
        "PaasUtility.apiVersion default=paas.zenthal/v1",
        "PaasUtility.kind title=Kind",
        "PaasUtility.kind description=Kind of the paas resource",
        "PaasUtility.kind default=PaasUtility",
        "PaasUtility.metadata title=Metadata",
        "PaasUtility.metadata description=Metadata of the paas utility resource",
        "PaasUtilityList title=PaasUtilityList",
        "PaasUtilityList description=List of PaasUtility",
        "PaasUtilityList read_only",
        "PaasUtilityList.apiVersion title=API Version",
        "PaasUtilityList.apiVersion description=API Version of the PaasUtility list resource",
        "PaasUtilityList.apiVersion read_only",
        "PaasUtilityList.kind title=Kind",
        "PaasUtilityList.kind description=Kind of the PaasUtility list resource",
        "PaasUtilityList.kind read_only",
        "PaasUtilityList.metadata title=Metadata",
        "PaasUtilityList.metadata description=PaasUtitility List Metadata",
        "PaasUtilityList.metadata read_only",
        "PaasUtilityList.items title=PaasUtitlity",
        "PaasUtilityList.items description=PaasUtitlity List",
        "PaasUtilityList.items read_only"}},
      {&::tkctl::types::hub::paaspb::kFile_warmpool,
       {"Warmpool title=Warmpool",
        "Warmpool description=Warmpool resource",
        "Warmpool required=apiVersion,kind,metadata",
        "Warmpool.apiVersion title=API Version",
        "Warmpool.apiVersion description=API Version of the warmpool resource",
        "Warmpool.apiVersion default=paas.zenthal/v1",
        "Warmpool.apiVersion read_only",
        "Warmpool.kind title=Kind",
        "Warmpool.kind description=Kind of the Warmpool resource",
        "Warmpool.kind default=Warmpool",
        "Warmpool.kind read_only",
        "Warmpool.metadata title=Metadata",
        "Warmpool.metadata description=Metadata of the warmpool resource",
        "Warmpool.spec title=Spec",
        "Warmpool.spec description=Specification of the warmpool resource",
        "Warmpool.status title=Status",
        "Warmpool.status description=Status of the warmpool resource",
        "WarmpoolSpec.computeProfile title=Compute Profile",
        "WarmpoolSpec.computeProfile description=Compute Profile",
        "WarmpoolSpec.optimisationMode title=Optimisation Mode",
        "WarmpoolSpec.optimisationMode description=Optimisation Mode",
        "WarmpoolSpec.warmpoolType title=Warmpool Type",
        "WarmpoolSpec.warmpoolType description=Warmpool Type",
        "WarmpoolSpec.instanceCount title=Instance Count",
        "WarmpoolSpec.instanceCount description=Instance",
        "WarmpoolCompoundRef.id title=ID",
        "WarmpoolCompoundRef.id description=ID",
        "WarmpoolCompoundRef.name title=Name",
        "WarmpoolCompoundRef.name description=Name",
        "WarmpoolCompoundRef.spec title=Spec",
        "WarmpoolCompoundRef.spec description=Spec",
        "WarmpoolStatus.condition title=Condition",
        "WarmpoolStatus.condition description=Condition",
        "WarmpoolStatus.computeInstances title=Compute Instances",
        "WarmpoolStatus.computeInstances description=Compute Instances",
        "WarmpoolStatus.warmpoolComputeRequestsLists title=Warmpool Compute Requests Lists",
        "WarmpoolStatus.warmpoolComputeRequestsLists description=Warmpool Compute Requests Lists",
        "WarmpoolStatus.deleting title=Deleting",
        "WarmpoolStatus.deleting description=Deleting",
        "WarmpoolComputeRequestsLists.activeCreationRequestsIDs title=Active Creation Requests IDs",
        "WarmpoolComputeRequestsLists.activeCreationRequestsIDs description=Active Creation Requests IDs",
        "WarmpoolComputeRequestsLists.activeDeletionRequestsIDs title=Active Deletion Requests IDs",
        "WarmpoolComputeRequestsLists.activeDeletionRequestsIDs description=Active Deletion Requests IDs",
        "WarmpoolComputeRequestsLists.activeCancelCreationRequestsIDs title=Active Cancel Creation Requests IDs",
        "WarmpoolComputeRequestsLists.activeCancelCreationRequestsIDs description=Active Cancel Creation Requests IDs",
        "WarmpoolList.metadata title=Metadata",
        "WarmpoolList.metadata description=Metadata",
        "WarmpoolList.items title=Items",
        "WarmpoolList.items description=Items",
        "WarmpoolMemberships.warmpoolID title=Warmpool ID",
        "WarmpoolMemberships.warmpoolID description=Warmpool ID",
        "WarmpoolMemberships.computeInstanceID title=Compute Instance ID",
        "WarmpoolMemberships.computeInstanceID description=Compute Instance ID"}},
      {&::tkctl::types::hub::paaspb::kFile_workspace,
       {"Workspace title=Workspace",
        "Workspace description=Workspace resource",
        "Workspace required=apiVersion,kind,metadata",
        "Workspace.apiVersion default=paas.zenthal/v1",
        "Workspace.apiVersion read_only",
        "Workspace.kind default=Wokspace",
        "Workspace.kind read_only",
        "Workspace.status read_only",
        "WorkspaceSpec title=Workspace Specification",
        "WorkspaceSpec description=Workspace Specification",
        "WorkspaceStatus title=Workspace Status",
        "WorkspaceStatus description=Workspace Status",
        "WorkspaceList title=WorkspaceList",
        "WorkspaceList description=List of Workspaces",
        "WorkspaceList read_only",
        "WorkspaceList.apiVersion read_only",
        "WorkspaceList.kind read_only",
        "WorkspaceList.metadata read_only",
        "WorkspaceList.items read_only"}},
      {&::tkctl::types::hub::paaspb::kFile_workspace_collaborator,
       {"WorkspaceCollaborator title=Workspace Collaborator",
        "WorkspaceCollaborator required=apiVersion,kind,metadata,spec",
        "WorkspaceCollaborator.apiVersion default=paas.zenthal/v1",
        "WorkspaceCollaborator.apiVersion read_only",
        "WorkspaceCollaborator.kind default=WorkspaceCollaborator",
        "WorkspaceCollaborator.kind read_only",
        "WorkspaceAddCollaborators title=Workspace Add Collaborators from existing Tovik users",
        "WorkspaceAddCollaborators description=Workspace Add Collaborators resource",
        "WorkspaceAddCollaborators required=apiVersion,kind,metadata,spec",
        "WorkspaceAddCollaborators.apiVersion default=paas.zenthal/v1",
        "WorkspaceAddCollaborators.apiVersion read_only",
        "WorkspaceAddCollaborators.kind default=WorkspaceAddCollaborators",
        "WorkspaceAddCollaborators.kind read_only",
        "WorkspaceDeleteCollaborators title=Workspace Delete existing Collaborators",
        "WorkspaceDeleteCollaborators description=Workspace Delete Collaborators resource",
        "WorkspaceDeleteCollaborators required=apiVersion,kind,metadata,spec",
        "WorkspaceDeleteCollaborators.apiVersion default=paas.zenthal/v1",
        "WorkspaceDeleteCollaborators.apiVersion read_only",
        "WorkspaceDeleteCollaborators.kind default=WorkspaceDeleteCollaborators",
        "WorkspaceDeleteCollaborators.kind read_only",
        "WorkspaceAddCollaboratorsSpec.role description=Role - Workspace Admin, Workspace "
        "Collaborator, Workspace Collaborator Read",
        "WorkspaceCollaboratorSpec.userType description=User type (Console/API only)",
        "WorkspaceCollaboratorSpec.role description=Role - Workspace Admin, Workspace Collaborator, "
        "Workspace Collaborator Read",
        "WorkspaceCollaboratorList title=Workspace Collaborator List",
        "WorkspaceCollaboratorList description=Workspace Collaborator List",
        "WorkspaceCollaboratorList read_only",
        "WorkspaceCollaboratorList.apiVersion default=paas.zenthal/v1",
        "WorkspaceCollaboratorList.apiVersion read_only",
        "WorkspaceCollaboratorList.kind default=WorkspaceCollaboratorList",
        "WorkspaceCollaboratorList.kind read_only",
        "WorkspaceAddCollaboratorsList title=Workspace Collaborator List",
        "WorkspaceAddCollaboratorsList description=Workspace Collaborator List",
        "WorkspaceAddCollaboratorsList read_only",
        "WorkspaceAddCollaboratorsList.apiVersion default=paas.zenthal/v1",
        "WorkspaceAddCollaboratorsList.apiVersion read_only",
        "WorkspaceAddCollaboratorsList.kind default=WorkspaceAddCollaboratorsList",
        "WorkspaceAddCollaboratorsList.kind read_only",
        "WorkspaceDeleteCollaboratorsList title=Workspace Collaborator List",
        "WorkspaceDeleteCollaboratorsList description=Workspace Collaborator List",
        "WorkspaceDeleteCollaboratorsList read_only",
        "WorkspaceDeleteCollaboratorsList.apiVersion default=paas.zenthal/v1",
        "WorkspaceDeleteCollaboratorsList.apiVersion read_only",
        "WorkspaceDeleteCollaboratorsList.kind default=WorkspaceDeleteCollaboratorsList",
        "WorkspaceDeleteCollaboratorsList.kind read_only"}},
      {&::tkctl::types::hub::commonpb::kFile_resources, {}},
  };
  // The cases are independent, and the checks inside do not stop the test, so one run reports each
  // file that differs.
  for (const auto& c : cases) {
    pb::FileDescriptorProto proto = Embedded(*c.file);
    // Set after the descriptor has been read, because the trace takes the file name from it.
    SCOPED_TRACE(proto.name());
    // Fresh for each file. Notes gathered for one case would otherwise be counted in the next.
    std::vector<std::string> notes;
    // Starts at the top-level messages with an empty prefix and lets the helper reach the nested
    // ones. All messages append to the same list, so their order in the schema is checked too.
    for (const auto& d : proto.message_type()) OpenApiNotesOf(d, "", &notes);
    // Equality of the whole lists works in both directions: an annotation that is lost fails, and
    // so does one that the expected list does not mention.
    EXPECT_EQ(notes, c.notes);
  }
}

// A field whose schema gives its OpenAPI default and whose API notes mark it read-only keeps one
// OpenAPI v2 field schema, byte for byte what protoc writes of one option that sets both.
TEST(HubDescriptors, ApiNotesJoinTheFieldsOwnOpenApiSchema) {
  // Names a field by message and field name, with the schema it must carry. The expected bytes are
  // not written out by hand but come from protoc, which makes the test independent of the encoder
  // built in the test for Inventory.
  struct Case {
    // A top-level message by simple name; the search below does not look into nested types.
    const char* message;
    const char* field;
    const char* schema;  // the schema as protoc's text form
  };
  // Both fields combine a default from the schema with a read-only mark from the API notes, which
  // is the combination that could end up as two separate entries.
  const Case cases[] = {
      {"GlobalSettings", "apiVersion", "default: \"system.plexora/v3\" read_only: true"},
      {"GlobalSettings", "kind", "default: \"GlobalSettings\" read_only: true"},
  };
  // Read once for both cases. The field pointers taken in the loop point into this descriptor, so
  // it has to outlive the loop.
  pb::FileDescriptorProto proto = Embedded(kFile_globalsettings);
  for (const auto& c : cases) {
    // The first operand is made a std::string because two plain character pointers cannot be
    // joined with a plus sign.
    SCOPED_TRACE(std::string(c.message) + "." + c.field);
    std::string err;
    // Encodes the text form as a JSONSchema message, the type that entry 1042 of a field holds.
    // For the kind field the result is 18 bytes: 0x3a, the length 0x0e, the 14 letters of
    // GlobalSettings, then 0x40 0x01 for the mark.
    std::string expected = tu::ProtocEncode("protoc-gen-openapiv2/options/openapiv2.proto",
                                            "grpc.gateway.protoc_gen_openapiv2.options.JSONSchema", c.schema, &err);
    // Neither schema is empty, so empty bytes are taken as a failed encoding and the reason in err
    // is printed. Stopping here avoids comparing the field with nothing.
    ASSERT_FALSE(expected.empty()) << err;
    // Remains null if either the message or the field name is not found.
    const pb::FieldDescriptorProto* field = nullptr;
    for (const auto& d : proto.message_type())
      if (d.name() == c.message)
        for (const auto& f : d.field())
          if (f.name() == c.field) field = &f;
    // Fatal because the options are read through this pointer. The trace supplies the name of the
    // field that was not found.
    ASSERT_NE(field, nullptr);
    // Kept as one string, since the two counts, the comparison and the failure texts all refer to
    // the same bytes.
    std::string options = field->options().SerializeAsString();
    // Counts entries in the bytes. Protobuf readers merge repeated entries of a single message
    // option, so a schema split in two would look right once parsed; counting before any parsing
    // shows the split.
    EXPECT_EQ(ValuesOf(options, 1042).size(), 1u) << tu::Hex(options);
    // Counts entries of any number. Together with the count for 1042 it means that this entry is
    // the whole options record and nothing else is left beside it.
    EXPECT_EQ(tu::SplitTopFields(options).size(), 1u) << tu::Hex(options);
    // The contents are compared without the outer key and length, as protoc encoded the schema
    // alone and not the option around it. The loop makes no comparison when the entry is absent, a
    // case that the first count reports.
    for (const auto& schema : ValuesOf(options, 1042)) EXPECT_EQ(tu::Hex(schema), tu::Hex(expected));
  }
}

// The dashboard schemas annotate no record as a whole and mark no field required, read-only or
// output-only (their fields' titles and descriptions aside).
TEST(HubDescriptors, DashboardSchemasCarryNoRecordSchemaNorMarks) {
  // The same seven dashboard tables as in Files(), listed again because this test needs neither
  // paths nor imports. A new dashboard schema has to be added to both lists to be covered by both
  // tests.
  const record::FileTable* files[] = {
      &::tkctl::types::hub::dashboardpb::kFile_activeusersummary,
      &::tkctl::types::hub::dashboardpb::kFile_aggregate,
      &::tkctl::types::hub::dashboardpb::kFile_environmentresourcesummary,
      &::tkctl::types::hub::dashboardpb::kFile_environmentsummary,
      &::tkctl::types::hub::dashboardpb::kFile_envtemplate,
      &::tkctl::types::hub::dashboardpb::kFile_stat,
      &::tkctl::types::hub::dashboardpb::kFile_summary,
  };
  // Each file gets its own list of marks and its own comparison, so a mark in one does not hide
  // the state of the others.
  for (const auto* file : files) {
    pb::FileDescriptorProto proto = Embedded(*file);
    SCOPED_TRACE(proto.name());
    // The test expects to find nothing, so a descriptor without messages would pass without having
    // been examined. This makes that case fail instead.
    ASSERT_GT(proto.message_type_size(), 0);
    // Collects the findings as text before comparing, so one failure shows all the marks of the
    // file and not just the first.
    std::vector<std::string> marks;
    for (const auto& d : proto.message_type()) {
      // An entry 1042 on the message itself is enough, whatever it contains, and is reported as
      // the message name followed by "schema". The same entry on a field is allowed and is looked
      // into separately below.
      if (!ValuesOf(d.options().SerializeAsString(), 1042).empty()) marks.push_back(d.name() + " schema");
      // Goes through the fields of top-level messages directly instead of using OpenApiNotesOf,
      // whose title and description lines are of no interest here and would have to be filtered
      // out.
      for (const auto& f : d.field()) {
        std::string options = f.options().SerializeAsString();
        // A field may have a schema with titles and descriptions; it becomes a finding just when
        // that schema contains the read-only member 8.
        for (const auto& schema : ValuesOf(options, 1042))
          if (!ValuesOf(schema, 8).empty()) marks.push_back(d.name() + "." + f.name() + " read_only");
        // Any field behaviour counts here, whatever its value, so a required mark is caught as
        // well as an output-only one. OpenApiNotesOf is narrower and gives a line for value 3
        // alone.
        if (!ValuesOf(options, 1052).empty()) marks.push_back(d.name() + "." + f.name() + " behaviour");
      }
    }
    // The expected list is empty, and comparing with it prints the places found, for example a
    // message and field name followed by "read_only".
    EXPECT_EQ(marks, std::vector<std::string>{});
  }
}

}  // namespace descriptor_imports_test
}  // namespace tkctl::types::hub::systempb
