// The resource-template file of the environment engine: its records against protoc and in
// both JSON forms, the bytes and JSON texts its records fix, the unrecognised fields it keeps,
// the text forms of its enumerations and the accessors on absent records.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/enum_text_checks.h"
#include "pkg/runtime/record/testing/oracle.h"
#include "pkg/runtime/record/testing/schema_file_checks.h"
#include "proto/eaas/types/v1/forms_testing.h"
#include "proto/eaas/types/v1/resourcetemplate.rec.h"
#include "proto/eaas/types/v1/schedules.rec.h"

namespace tkctl::eaas::types::v1 {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace resourcetemplate_test {

namespace tu = record::testutil;
using record::MessageTable;
// The same path under which the registry finds kFile_resourcetemplate, so the protoc checks below
// and the registered descriptor speak of one file. A change here without the matching registration
// would compare different schemas.
constexpr const char* kPath = "eaas/types/v1/resourcetemplate.proto";

// Ties the built tables to the schema by position first, then by content: names, descriptor paths
// and enumeration tables are compared in declaration order before protoc is asked about the
// records and the descriptor.
TEST(EaasResourceTemplate, SchemaFileAgreesWithProtoc) {
  auto records = tu::FileRecords(kFile_resourcetemplate);
  // Order matters: entry i must be the schema's message number i, since the loop compares by
  // index. A message added in the middle of the schema needs its name at the same place here, and
  // the count of 30 below raised.
  const char* const names[] = {
      "ResourceTemplateSpec",     "ResourceTemplate",         "ResourceTemplateList",
      "ResourceTemplateProviderOptions", "ResourceTemplateRepositoryOptions", "ResourceHooks",
      "TerraformProviderOptions", "OpenTofuProviderOptions",  "HCPTerraformProviderOptions",
      "ProviderVolumeOptions",    "SystemProviderOptions",    "TerragruntProviderOptions",
      "PulumiProviderOptions",    "ResourceTemplateProviderHooks", "SystemProviderHooks",
      "TerraformProviderHooks",   "OpenTofuProviderHooks",    "HCPTerraformProviderHooks",
      "PulumiProviderHooks",      "PulumiDeployHooks",        "PulumiDestroyHooks",
      "TerraformDeployHooks",     "TerraformDestroyHooks",    "OpenTofuDeployHooks",
      "OpenTofuDestroyHooks",     "HCPTerraformDeployHooks",  "HCPTerraformDestroyHooks",
      "SystemDeployHooks",        "SystemDestroyHooks",       "ResourceTemplateStatus",
  };
  // Stops the test on a mismatch, because the loop indexes names with the size of records and
  // would run past its end if records were longer.
  ASSERT_EQ(records.size(), std::size(names));
  EXPECT_EQ(kFile_resourcetemplate.message_count, 30);
  for (size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(std::string(records[i]->full_name()), std::string("eaas.types.v1.") + names[i]);
    // A path of one element means a top-level message; nested ones, such as map entries, would
    // have longer paths. This is an ASSERT because the next line reads the first element, which is
    // the message's index in the file.
    ASSERT_EQ(records[i]->path_len, 1);
    EXPECT_EQ(records[i]->path()[0], static_cast<int32_t>(i)) << names[i];
  }
  const record::EnumTable* const enums[] = {&ResourceProviderType_table, &SystemProviderKindType_table,
                                            &TerraformBackendType_table, &OpenTofuBackendType_table};
  ASSERT_EQ(kFile_resourcetemplate.enum_count, std::size(enums));
  // Compares addresses, not contents: each slot must hold the very table that the generated header
  // exposes, in declaration order.
  for (size_t i = 0; i < std::size(enums); ++i) EXPECT_EQ(kFile_resourcetemplate.enums[i], enums[i]);
  // protoc warns about the two deprecated Terraform fields when it reads them.
  tu::ExpectEveryRecordAgreesWithProtoc(records, kPath, 3, tu::ProtocNoise::kWarnings);
  tu::ExpectRegisteredDescriptorIsProtocs(kFile_resourcetemplate, kPath, kPath);
}

// A filled sample of every record goes through both JSON forms and back unchanged.
TEST(EaasResourceTemplate, BothJsonFormsOfEveryRecord) { tu::ExpectBothJsonFormsOfEveryRecord(kFile_resourcetemplate); }

// Builds small records that each set one or two things, then pins their binary form, plain JSON
// and protocol-buffers JSON as literal text. The literals come from the wire format and not from
// the code under test, so a writer and a reader that are wrong in the same way still fail here.
TEST(EaasResourceTemplate, BytesAndJsonTheRecordsFix) {
  ResourceTemplateSpec spec;
  spec.version = "0.0.1";
  spec.provider = ResourceProviderType::RESOURCE_PROVIDER_TYPE_TERRAFORM;
  ResourceTemplate tmpl, with_status;
  // mutable_get() makes the nested record present and returns it for filling. The spec is field 4,
  // so the template becomes 22 02 10 01: a tag, a length of 2, then the spec's own field 2 with
  // value 1.
  tmpl.spec.mutable_get()->provider = ResourceProviderType::RESOURCE_PROVIDER_TYPE_TERRAFORM;
  // Copied after the spec is filled and before the status is added: the first case expects no
  // status in tmpl, the second expects both. Presence alone puts the empty status on the wire, as
  // 2a 00.
  with_status = tmpl;
  with_status.status.mutable_get();
  ResourceTemplateSpec active;
  active.versionState = common::types::v1::VersionState::VERSION_STATE_ACTIVE;
  ResourceTemplateList two;
  // Two default items. Elements of a repeated field are written even when empty, so this gives 22
  // 00 twice, while an empty list gives no bytes at all.
  two.items.resize(2);
  ResourceTemplateProviderOptions both, hcp, terragrunt, pulumi;
  // Both providers are set on one record to show that they do not exclude each other as members of
  // a oneof would: setting openTofu must leave terraform in place, giving 0a 00 32 00.
  both.terraform.mutable_get();
  both.openTofu.mutable_get();
  hcp.hcpTerraform.mutable_get();
  terragrunt.terragrunt.mutable_get();
  pulumi.pulumi.mutable_get();
  TerraformProviderOptions refresh_off, refresh_on, timeouts, var_files, cloud;
  // Refresh has three states because it is a wrapper record: absent writes nothing, present with
  // false writes 32 00, and present with true writes 32 02 08 01. A plain bool field would lose
  // the difference between the first two.
  refresh_off.refresh = common::types::v1::BoolValue{};
  refresh_on.refresh = common::types::v1::BoolValue{true};
  // As 64-bit varints, -1 and the largest unsigned value are the same ten bytes, nine ff and a
  // final 01, so the hex cannot tell them apart. The JSON texts do, and they also show that the
  // plain form writes bare numbers where the protocol-buffers form quotes 64-bit integers.
  timeouts.timeoutSeconds = -1;
  timeouts.lockTimeoutSeconds = std::numeric_limits<uint64_t>::max();
  var_files.varFiles = {"a", "b"};
  cloud.backendType = TerraformBackendType::TERRAFORM_BACKEND_TYPE_TERRAFORM_CLOUD;
  OpenTofuProviderOptions tofu_refresh_off, tofu_system;
  // The same JSON as for Terraform but another field number: 22 00 is field 4, where the Terraform
  // options use field 6 (32 00).
  tofu_refresh_off.refresh = common::types::v1::BoolValue{};
  tofu_system.backendType = OpenTofuBackendType::OPEN_TOFU_BACKEND_TYPE_SYSTEM;
  SystemProviderOptions cluster;
  cluster.kind = SystemProviderKindType::SYSTEM_PROVIDER_KIND_TYPE_CLUSTER;
  ProviderVolumeOptions volume, backed_up;
  // The two JSON forms differ in their keys for this record: the plain one keeps mount_path and
  // pvc_size_gb, the other writes mountPath and pvcSizeGb. The size is a string, so "10" stays
  // quoted in both.
  volume.mount_path = "/m";
  volume.pvc_size_gb = "10";
  backed_up.enable_backup_and_restore = true;
  ResourceTemplateProviderHooks hcp_hooks;
  hcp_hooks.HCPTerraform.mutable_get();

  // Columns: label, the record's forms, binary form in hex, plain JSON, protocol-buffers JSON. The
  // last is nullptr in rows that give no separate text for it, such as those whose output has no
  // enumeration, wrapper or renamed key.
  const testing::FormsCase cases[] = {
      {"spec version and provider", testing::FormsOf(spec), "0a 05 30 2e 30 2e 31 10 01",
       R"({"version":"0.0.1","provider":"terraform"})",
       R"({"version":"0.0.1","provider":"RESOURCE_PROVIDER_TYPE_TERRAFORM"})"},
      {"template with a spec", testing::FormsOf(tmpl), "22 02 10 01", R"({"spec":{"provider":"terraform"}})",
       R"({"spec":{"provider":"RESOURCE_PROVIDER_TYPE_TERRAFORM"}})"},
      {"and an empty status", testing::FormsOf(with_status), "22 02 10 01 2a 00",
       R"({"spec":{"provider":"terraform"},"status":{}})",
       R"({"spec":{"provider":"RESOURCE_PROVIDER_TYPE_TERRAFORM"},"status":{}})"},
      {"empty spec", testing::FormsOf(ResourceTemplateSpec{}), "", "{}", nullptr},
      {"active version", testing::FormsOf(active), "50 02", R"({"versionState":"active"})",
       R"({"versionState":"VERSION_STATE_ACTIVE"})"},
      {"two empty items", testing::FormsOf(two), "22 00 22 00", R"({"items":[{},{}]})", nullptr},
      {"no items", testing::FormsOf(ResourceTemplateList{}), "", "{}", nullptr},
      {"terraform and opentofu at once", testing::FormsOf(both), "0a 00 32 00", R"({"terraform":{},"openTofu":{}})", nullptr},
      {"empty hcp terraform options", testing::FormsOf(hcp), "42 00", R"({"hcpTerraform":{}})", nullptr},
      {"terragrunt present", testing::FormsOf(terragrunt), "1a 00", R"({"terragrunt":{}})", nullptr},
      {"pulumi present", testing::FormsOf(pulumi), "22 00", R"({"pulumi":{}})", nullptr},
      {"refresh absent", testing::FormsOf(TerraformProviderOptions{}), "", "{}", nullptr},
      {"refresh present and false", testing::FormsOf(refresh_off), "32 00", R"({"refresh":false})", R"({"refresh":{}})"},
      {"refresh true", testing::FormsOf(refresh_on), "32 02 08 01", R"({"refresh":true})", R"({"refresh":{"value":true}})"},
      {"opentofu refresh false", testing::FormsOf(tofu_refresh_off), "22 00", R"({"refresh":false})", R"({"refresh":{}})"},
      {"timeouts", testing::FormsOf(timeouts), "40 ff ff ff ff ff ff ff ff ff 01 58 ff ff ff ff ff ff ff ff ff 01",
       R"({"lockTimeoutSeconds":18446744073709551615,"timeoutSeconds":-1})",
       R"({"lockTimeoutSeconds":"18446744073709551615","timeoutSeconds":"-1"})"},
      {"var files in order", testing::FormsOf(var_files), "1a 01 61 1a 01 62", R"({"varFiles":["a","b"]})", nullptr},
      {"terraform cloud backend", testing::FormsOf(cloud), "70 02", R"({"backendType":"terraform_cloud"})",
       R"({"backendType":"TERRAFORM_BACKEND_TYPE_TERRAFORM_CLOUD"})"},
      {"opentofu system backend", testing::FormsOf(tofu_system), "58 01", R"({"backendType":"system"})",
       R"({"backendType":"OPEN_TOFU_BACKEND_TYPE_SYSTEM"})"},
      {"system kind", testing::FormsOf(cluster), "08 01", R"({"kind":"cluster"})",
       R"({"kind":"SYSTEM_PROVIDER_KIND_TYPE_CLUSTER"})"},
      {"volume keys", testing::FormsOf(volume), "12 02 2f 6d 1a 02 31 30", R"({"mount_path":"/m","pvc_size_gb":"10"})",
       R"({"mountPath":"/m","pvcSizeGb":"10"})"},
      {"volume backed up", testing::FormsOf(backed_up), "28 01", R"({"enable_backup_and_restore":true})",
       R"({"enableBackupAndRestore":true})"},
      {"volume not backed up", testing::FormsOf(ProviderVolumeOptions{}), "", "{}", nullptr},
      {"empty hcp terraform hooks", testing::FormsOf(hcp_hooks), "22 00", R"({"HCPTerraform":{}})", nullptr},
  };
  testing::ExpectForms(cases);
}

// Reading the plain form: provider words in any letter case, nulls, unknown keys, and the
// errors of undeclared words and of booleans that are no literal.
TEST(EaasResourceTemplate, ReadingThePlainForm) {
  // An empty error marks a row that must be read; its hex is then compared. Rows that must fail
  // carry nullptr there, so the hex may be used in the success branch alone. For example "PULUMI"
  // reads as 10 04, field 2 with value 4, while the full constant name is refused by this form.
  struct Case {
    const char* doc;
    const char* error;  // "": read
    const char* hex;    // what was read, in the binary form
  } cases[] = {
      {R"({"provider":"PULUMI"})", "", "10 04"},
      {R"({"provider":"HcpTerraform","versionState":"Draft"})", "", "10 07 50 01"},
      {R"({"provider":null,"providerOptions":null,"contexts":null,"bogus":[1]})", "", ""},
      {"{}", "", ""},
      {R"({"provider":"tofu"})", "invalid enum string - tofu", nullptr},
      {R"({"provider":"resource_provider_type_pulumi"})",
       "invalid enum string - resource_provider_type_pulumi", nullptr},
      {R"({"providerOptions":{"terraform":{"refresh":"yes"}}})", R"(strconv.ParseBool: parsing "\"yes\"": invalid syntax)",
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.doc);
    ResourceTemplateSpec spec;
    auto r = spec.UnmarshalPlainJSON(c.doc);
    // Tests the first character of the text, which is the terminator for an empty string.
    if (!*c.error) {
      ASSERT_TRUE(r) << r.error().Text();
      // The expected hex goes through Unhex and Hex so that both sides have the same spacing and
      // letter case.
      EXPECT_EQ(tu::MarshalHex(spec), tu::Hex(tu::Unhex(c.hex)));
    } else {
      ASSERT_FALSE(r);
      // Looks for a part of the message, which leaves room for context that the reader may put
      // around it.
      EXPECT_NE(r.error().Text().find(c.error), std::string::npos) << r.error().Text();
    }
  }
  const record::EnumTable* const text_forms[] = {&ResourceProviderType_table, &SystemProviderKindType_table,
                                                 &TerraformBackendType_table, &OpenTofuBackendType_table};
  for (const auto* t : text_forms) tu::ExpectTextForm(*t);
  EXPECT_EQ(ToString(ResourceProviderType::RESOURCE_PROVIDER_TYPE_HCPTERRAFORM), "hcpterraform");
  EXPECT_EQ(ToString(OpenTofuBackendType::OPEN_TOFU_BACKEND_TYPE_UNSPECIFIED), "unspecified");
  // 8 is not a declared provider. String falls back to the decimal number, whereas writing the
  // plain JSON form of the same value below is an error, so text meant for display can exist for a
  // record that cannot be written.
  EXPECT_EQ(String(static_cast<ResourceProviderType>(8)), "8");
  ResourceTemplateSpec undeclared;
  undeclared.provider = static_cast<ResourceProviderType>(8);
  auto bad = undeclared.MarshalPlainJSON();
  ASSERT_FALSE(bad);
  EXPECT_NE(bad.error().Text().find("invalid enum - 8"), std::string::npos) << bad.error().Text();
}

// Fields no reader knows are kept by the resource-template and schedule records, written back
// after the known ones (at any depth), merged by appending, left out of both JSON forms, and
// dropped by Reset.
TEST(EaasResourceTemplate, UnrecognisedFieldsAreKept) {
  // Columns: the record's table, the bytes read, the bytes expected back. In the first row 28 07
  // is field 5 with value 7, standing between fields 1 and 14; known fields are written first, so
  // it moves behind 70 02. In the third row 4d is a four-byte field 9 and 30 96 01 is field 6 with
  // value 150; both come back byte for byte in their input order.
  struct Case {
    const MessageTable* table;
    const char* in;
    const char* out;
  } cases[] = {
      // A field 5 of the Terraform options, between known fields, goes after field 14.
      {&TerraformProviderOptions::kTable, "0a 01 31 28 07 70 02", "0a 01 31 70 02 28 07"},
      // A field 6 of the hooks after field 5; several unknown ones keep their order and form.
      {&ResourceHooks::kTable, "32 01 78 2a 00", "2a 00 32 01 78"},
      {&ResourceHooks::kTable, "4d 01 02 03 04 2a 00 30 96 01", "2a 00 4d 01 02 03 04 30 96 01"},
      // Inside a nested record: the spec's field 15 stays inside the spec.
      {&ResourceTemplate::kTable, "22 04 78 05 10 01", "22 04 10 01 78 05"},
      // A record without fields keeps whatever it is given.
      {&TerragruntProviderOptions::kTable, "08 01", "08 01"},
      // The schedules keep theirs too: a field 8 after the schedule type.
      {&Schedules::kTable, "40 01 18 02", "18 02 40 01"},
  };
  for (const auto& c : cases) {
    const MessageTable& t = *c.table;
    SCOPED_TRACE(std::string(t.full_name()) + " " + c.in);
    // Works through the table and an untyped pointer so that one loop serves different record
    // types. What create() returns belongs to this loop and is handed to destroy() of the same
    // table at the end.
    void* rec = t.ops()->create();
    ASSERT_TRUE(record::Unmarshal(t, rec, tu::Unhex(c.in)));
    auto bytes = record::Marshal(t, rec);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(tu::Hex(*bytes), tu::Hex(tu::Unhex(c.out)));
    // The size must count the kept bytes as well, or a buffer sized from it would not match what
    // Marshal writes.
    EXPECT_EQ(record::Size(t, rec), bytes->size());
    // Read again into the same record: one copy, not two.
    ASSERT_TRUE(record::Unmarshal(t, rec, *bytes));
    // Unmarshal replaces what the record held, unlike Merge further down. Had it appended, the
    // kept bytes would show up twice here.
    EXPECT_EQ(tu::Hex(*record::Marshal(t, rec)), tu::Hex(*bytes));
    record::Reset(t, rec);
    EXPECT_EQ(record::Size(t, rec), 0u);
    EXPECT_EQ(*record::Marshal(t, rec), "");
    t.ops()->destroy(rec);
  }
  // The same unknown field 5 in both, with value 7 in one and 8 in the other; b also has a known
  // field 1, so the merge can be checked for both kinds.
  TerraformProviderOptions a, b;
  ASSERT_TRUE(a.Unmarshal(tu::Unhex("28 07")));
  ASSERT_TRUE(b.Unmarshal(tu::Unhex("0a 01 32 28 08")));
  EXPECT_NE(a, b);
  EXPECT_EQ(*a.MarshalPlainJSON(), "{}");
  EXPECT_EQ(*a.MarshalJSON(), "{}");
  a.Merge(b);
  // The known field taken from b comes first, then a's unknown bytes, then b's. Field 5 appears
  // twice because its type is unknown: neither value may replace the other.
  EXPECT_EQ(tu::MarshalHex(a), "0a 01 32 28 07 28 08");
  TerraformProviderOptions copy = a;
  // Copying carries the unknown bytes along, and equality holds with them in place.
  EXPECT_EQ(copy, a);
  // A malformed unknown field fails the whole record.
  TerraformProviderOptions broken;
  // 2a announces field 5 as length-delimited and 05 promises five bytes, but one follows. Being
  // unknown does not excuse a field from the length check.
  EXPECT_FALSE(broken.Unmarshal(tu::Unhex("2a 05 01")));
}

// Accessors from absent records down to any field give the zero value.
TEST(EaasResourceTemplate, AccessorsOnAbsentRecords) {
  ResourceTemplate none;
  // The spec is absent, and so is everything below it, yet each accessor returns something the
  // next can be called on. Callers can therefore read a deep field without testing each step.
  EXPECT_EQ(none.GetSpec()->GetProviderOptions()->GetTerraform()->GetVersion(), "");
  // The chain can be followed, but its end still tests false, so absence remains visible to
  // callers who need it.
  EXPECT_FALSE(none.GetSpec()->GetProviderOptions()->GetTerraform());
  EXPECT_TRUE(none.GetSpec()->GetContexts().empty());
  EXPECT_EQ(none.GetSpec()->GetProvider(), ResourceProviderType::RESOURCE_PROVIDER_TYPE_UNSPECIFIED);
  EXPECT_EQ(none.GetSpec()->GetVersionState(), common::types::v1::VersionState::VERSION_STATE_UNSPECIFIED);
  TerraformProviderHooks hooks;
  EXPECT_TRUE(hooks.GetDeploy()->GetInit()->GetBefore().empty());
  // The repeated GetDestroy is meant: the first returns the group of destroy hooks, which has a
  // member of the same name. This is the longest chain checked, and it ends in an empty list.
  EXPECT_TRUE(none.GetSpec()->GetHooks()->GetProvider()->GetHCPTerraform()->GetDestroy()->GetDestroy()->GetAfter().empty());
  EXPECT_EQ(none.GetSpec()->GetProviderOptions()->GetOpenTofu()->GetBackendType(),
            OpenTofuBackendType::OPEN_TOFU_BACKEND_TYPE_UNSPECIFIED);
  EXPECT_FALSE(none.GetSpec()->GetProviderOptions()->GetTerraform()->GetUseSystemStateStore());
}

}  // namespace resourcetemplate_test
}  // namespace tkctl::eaas::types::v1
