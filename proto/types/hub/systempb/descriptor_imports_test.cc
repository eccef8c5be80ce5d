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

constexpr const char* kCommon = "types/hub/commonpb/common.proto";
constexpr const char* kHubOptions = "types/hub/optionspb/options.proto";
constexpr const char* kOpenApi = "protoc-gen-openapiv2/options/annotations.proto";
constexpr const char* kFieldBehavior = "google/api/field_behavior.proto";
constexpr const char* kStruct = "google/protobuf/struct.proto";
constexpr const char* kPelvo = "types/hub/infrapb/cluster_pelvo_spec.proto";
constexpr const char* kHubTime = "types/hub/commonpb/timestamppb/timestamp.proto";
constexpr const char* kPaasCommon = "types/hub/paaspb/common.proto";
constexpr const char* kPaasOutput = "types/hub/paaspb/output.proto";
constexpr const char* kPaasOverrides = "types/hub/paaspb/entityoverrides.proto";
constexpr const char* kQuantity = "apimachinery/pkg/api/resource/generated.proto";
constexpr const char* kResources = "types/hub/commonpb/resources.proto";
constexpr const char* kArtifacts = "types/hub/commonpb/artifacts.proto";

struct ResourceOption {
  const char* message;
  const char* api_version;
  const char* kind;
  // The kind's options besides the resource option: the OpenAPI v2 record schema (1042) where
  // the schema annotates the kind.
  bool openapi_schema = false;
};

struct DeclaredFile {
  const record::FileTable* file;
  const char* path;
  std::vector<std::string> imports;
  std::optional<ResourceOption> resource;
};

const std::vector<DeclaredFile>& Files() {
  static const std::vector<DeclaredFile> files = {
      {&::tkctl::types::hub::paaspb::kFile_inventory,
       "types/hub/paaspb/inventory.proto",
       {kStruct, kCommon, kHubOptions, kOpenApi, kPelvo},
       ResourceOption{"Inventory", "paas.zenthal/v1", "Inventory"}},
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
       ResourceOption{"ComputeProfile", "paas.zenthal/v1", "ComputeProfile"}},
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
       ResourceOption{"ServiceProfile", "paas.zenthal/v1", "ServiceProfile"}},
      {&::tkctl::types::hub::paaspb::kFile_utility,
       "types/hub/paaspb/utility.proto",
       {kCommon, kHubOptions, kPaasCommon, kOpenApi},
       ResourceOption{"PaasUtility", "paas.zenthal/v1", "PaasUtility"}},
      {&::tkctl::types::hub::paaspb::kFile_warmpool,
       "types/hub/paaspb/warmpool.proto",
       {kCommon, kHubOptions, kOpenApi},
       ResourceOption{"Warmpool", "paas.zenthal/v1", "Warmpool"}},
      {&::tkctl::types::hub::paaspb::kFile_workspace,
       "types/hub/paaspb/workspace.proto",
       {kCommon, kHubOptions, kOpenApi},
       ResourceOption{"Workspace", "paas.zenthal/v1", "Workspace"}},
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
       ResourceOption{"GlobalSettings", "system.plexora/v3", "GlobalSettings"}},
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
  return files;
}

pb::FileDescriptorProto Embedded(const record::FileTable& file) { return tu::EmbeddedDescriptor(file); }

// The option numbers set in one options record (known or not to this program).
template <typename Options>
std::vector<uint32_t> OptionNumbers(const Options& options) {
  std::vector<uint32_t> out;
  std::string bytes = options.SerializeAsString();
  for (const auto& f : tu::SplitTopFields(bytes)) out.push_back(f.number);
  return out;
}

// Every options record of the descriptor that holds one of the build's own settings (79501,
// 79502), named by where it stands.
void BuildRulesIn(const pb::DescriptorProto& d, const std::string& where, std::vector<std::string>* out);

template <typename Options>
void Check(const Options& options, const std::string& where, std::vector<std::string>* out) {
  for (uint32_t n : OptionNumbers(options))
    if (n == 79501 || n == 79502) out->push_back(where + " #" + std::to_string(n));
}

void BuildRulesIn(const pb::EnumDescriptorProto& e, const std::string& where, std::vector<std::string>* out) {
  Check(e.options(), where + e.name(), out);
}

void BuildRulesIn(const pb::DescriptorProto& d, const std::string& where, std::vector<std::string>* out) {
  std::string name = where + d.name();
  Check(d.options(), name, out);
  for (const auto& f : d.field()) Check(f.options(), name + "." + f.name(), out);
  for (const auto& n : d.nested_type()) BuildRulesIn(n, name + ".", out);
  for (const auto& e : d.enum_type()) BuildRulesIn(e, name + ".", out);
}

std::vector<std::string> BuildRulesIn(const pb::FileDescriptorProto& file) {
  std::vector<std::string> out;
  Check(file.options(), "file", &out);
  for (const auto& d : file.message_type()) BuildRulesIn(d, "", &out);
  for (const auto& e : file.enum_type()) BuildRulesIn(e, "", &out);
  return out;
}

TEST(HubDescriptors, CarryTheDeclaredImportsAndOptionsOnly) {
  for (const auto& f : Files()) {
    SCOPED_TRACE(f.path);
    pb::FileDescriptorProto proto = Embedded(*f.file);
    EXPECT_EQ(proto.name(), f.path);
    EXPECT_EQ(std::vector<std::string>(proto.dependency().begin(), proto.dependency().end()), f.imports);
    EXPECT_EQ(BuildRulesIn(proto), std::vector<std::string>{});
    // The file options hold only what the schema sets (nothing, in these files).
    EXPECT_FALSE(proto.has_options());
    if (!f.resource) continue;
    const pb::DescriptorProto* kind = nullptr;
    for (const auto& d : proto.message_type()) {
      if (d.name() == f.resource->message) kind = &d;
    }
    ASSERT_NE(kind, nullptr) << f.resource->message;
    std::vector<uint32_t> kind_options = {2000};
    if (f.resource->openapi_schema) kind_options.push_back(1042);
    EXPECT_EQ(OptionNumbers(kind->options()), kind_options);
    std::string options = kind->options().SerializeAsString(), option;
    for (const auto& o : tu::SplitTopFields(options))
      if (o.number == 2000) option = std::string(o.value);
    ::tkctl::types::hub::optionspb::ResourceOptions resource;
    auto read = resource.Unmarshal(option);
    ASSERT_TRUE(read.has_value()) << read.error().Text() << " " << tu::Hex(option);
    EXPECT_EQ(resource.api_version, f.resource->api_version);
    EXPECT_EQ(resource.kind, f.resource->kind);
  }
}

// A field's API notes ride in the published carrier, the OpenAPI v2 field schema (option 1042,
// read-only mark 8), where the options schema's settings are left out; a field without notes
// keeps no options at all.
TEST(HubDescriptors, ApiNotesRideInTheOpenApiFieldSchema) {
  pb::FileDescriptorProto proto = Embedded(::tkctl::types::hub::paaspb::kFile_inventory);
  ASSERT_GT(proto.message_type_size(), 0);
  const pb::DescriptorProto& inventory = proto.message_type(0);
  ASSERT_EQ(inventory.name(), "Inventory");
  for (const auto& field : inventory.field()) {
    SCOPED_TRACE(field.name());
    if (field.name() == "apiVersion" || field.name() == "kind") {
      std::string options = field.options().SerializeAsString();
      // 1042 as a length-delimited key, then the schema: read_only (8) true.
      EXPECT_EQ(tu::Hex(options), tu::Hex(std::string("\x92\x41\x02\x40\x01", 5)));
    } else {
      EXPECT_FALSE(field.has_options());
    }
  }
}

// The values of one field number in a serialized message, in order.
std::vector<std::string> ValuesOf(std::string_view message, uint32_t number) {
  std::vector<std::string> out;
  for (const auto& f : tu::SplitTopFields(message))
    if (f.number == number) out.emplace_back(f.value);
  return out;
}

// Every OpenAPI v2 annotation (option 1042) of a record and its fields as text lines: a record
// schema's title, required members and read-only mark (JSON schema 1: title 5, required 26,
// read-only 8); a
// field schema's title (5), description (6), default (7), read-only mark (8), example (9) and
// types (35, by number).
void OpenApiNotesOf(const pb::DescriptorProto& d, const std::string& where, std::vector<std::string>* out) {
  std::string name = where + d.name();
  for (const auto& schema : ValuesOf(d.options().SerializeAsString(), 1042)) {
    for (const auto& json_schema : ValuesOf(schema, 1)) {
      for (const auto& title : ValuesOf(json_schema, 5)) out->push_back(name + " title=" + title);
      std::string required;
      for (const auto& member : ValuesOf(json_schema, 26)) required += (required.empty() ? "" : ",") + member;
      if (!required.empty()) out->push_back(name + " required=" + required);
      if (!ValuesOf(json_schema, 8).empty()) out->push_back(name + " read_only");
    }
  }
  static const std::pair<uint32_t, const char*> kMembers[] = {
      {5, "title"}, {6, "description"}, {7, "default"}, {9, "example"}};
  for (const auto& f : d.field()) {
    for (const auto& schema : ValuesOf(f.options().SerializeAsString(), 1042)) {
      for (const auto& [number, member] : kMembers)
        for (const auto& value : ValuesOf(schema, number))
          out->push_back(name + "." + f.name() + " " + member + "=" + value);
      if (!ValuesOf(schema, 8).empty()) out->push_back(name + "." + f.name() + " read_only");
      for (const auto& types : ValuesOf(schema, 35))
        for (char type : types) out->push_back(name + "." + f.name() + " type=" + std::to_string(type));
    }
  }
  for (const auto& n : d.nested_type()) OpenApiNotesOf(n, name + ".", out);
}

// The OpenAPI annotations of the hub schemas stand in their descriptors in the published
// carriers, and nothing else of that kind does.
TEST(HubDescriptors, CarryTheOpenApiAnnotationsOfTheSchemas) {
  struct Case {
    const record::FileTable* file;
    std::vector<std::string> notes;
  };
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
      {&::tkctl::types::hub::commonpb::kFile_resources, {}},
  };
  for (const auto& c : cases) {
    pb::FileDescriptorProto proto = Embedded(*c.file);
    SCOPED_TRACE(proto.name());
    std::vector<std::string> notes;
    for (const auto& d : proto.message_type()) OpenApiNotesOf(d, "", &notes);
    EXPECT_EQ(notes, c.notes);
  }
}

}  // namespace descriptor_imports_test
}  // namespace tkctl::types::hub::systempb
