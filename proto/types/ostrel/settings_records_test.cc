// The organisation-settings records (certificates, credentials, config contexts, kubeconfig and
// kubectl settings, registries, system workloads, shared system resources) against protoc and
// the bytes, texts and JSON their schema files fix: each file's filled samples agree with
// protoc and its registered descriptor is protoc's, every record is registered by its full name
// at its index (in the name table only), and the files' rules (optional times, two-byte keys,
// hashed against plain ids, undeclared field numbers, structured values, always-written keys,
// maps, error texts, columns, secrets) hold on small tables.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "pkg/runtime/log/log.h"
#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/schema_file_checks.h"
#include "pkg/runtime/record/wkt.h"
#include "pkg/services/common/ids.h"
#include "proto/types/ostrel/certificate.rec.h"
#include "proto/types/ostrel/credential.rec.h"
#include "proto/types/ostrel/global_settings.rec.h"
#include "proto/types/ostrel/kubeconfig_setting.rec.h"
#include "proto/types/ostrel/kubectl_cluster_setting.rec.h"
#include "proto/types/ostrel/ostrel_testing.h"
#include "proto/types/ostrel/registry.rec.h"
#include "proto/types/ostrel/system_resource_membership.rec.h"
#include "proto/types/ostrel/system_workload.rec.h"

namespace tkctl::types::ostrel {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace settings_records_test {

namespace tu = record::testutil;
using tu::Hex;
using tu::Unhex;

using testing::Json;
using testing::SchemaFile;

std::string HashId(int64_t n) { return ::tkctl::common::bareid::ToString(n).value_or("?"); }

// The zero time 0001-01-01T00:00:00Z as a Timestamp body: seconds -62135596800.
constexpr const char* kZeroTime = "0b 08 80 92 b8 c3 98 fe ff ff ff 01";

std::string Cat(std::string_view a, std::string_view b) { return std::string(a) + " " + std::string(b); }

// These records answer no XXX_MessageName.
template <class R>
constexpr bool kHasMessageName = requires { R::XXX_MessageName(); };
static_assert(!kHasMessageName<Certificate> && !kHasMessageName<Credential> && !kHasMessageName<ConfigContext> &&
              !kHasMessageName<KubeconfigSetting> && !kHasMessageName<KubectlClusterSettings> &&
              !kHasMessageName<Registry> && !kHasMessageName<SystemWorkload> &&
              !kHasMessageName<SystemResourceMembership>);

const std::vector<SchemaFile>& Files() {
  static const std::vector<SchemaFile> files = {
      {"types/ostrel/certificate.proto", "certificate.proto", {&Certificate::kTable}},
      {"types/ostrel/credential.proto", "credential.proto", {&Credential::kTable}},
      // The timestamp file is imported though no record of the file holds a time of its own.
      {"types/ostrel/global_settings.proto", "global_settings.proto",
       {&ConfigContextSpec::kTable, &ConfigContext::kTable, &ContextData::kTable, &EnvVarOptions::kTable,
        &EnvData::kTable, &VariableOptions::kTable, &Variable::kTable, &FileOptions::kTable, &File::kTable,
        &Schema::kTable},
       tu::ProtocNoise::kWarnings},
      {"types/ostrel/kubeconfig_setting.proto", "kubeconfig_setting.proto",
       {&KubeconfigRevocation::kTable, &KubeconfigSetting::kTable}},
      {"types/ostrel/kubectl_cluster_setting.proto", "kubectl_cluster_setting.proto",
       {&KubectlClusterSettings::kTable}},
      {"types/ostrel/registry.proto", "registry.proto", {&Registry::kTable, &RegistryWorkload::kTable}},
      {"types/ostrel/system_workload.proto", "system_workload.proto",
       {&SystemWorkload::kTable, &ProjectSystemWorkload::kTable}},
      // The common file is imported though no field holds one of its records.
      {"types/ostrel/system_resource_membership.proto", "system_resource_membership.proto",
       {&SystemResourceMeta::kTable, &SystemResourceSharingMeta::kTable, &SystemResource::kTable,
        &SystemResourceMembership::kTable},
       tu::ProtocNoise::kWarnings},
  };
  return files;
}

TEST(SettingsRecords, EveryFileAgreesWithProtocAndIsRegistered) {
  for (const auto& f : Files()) testing::ExpectSchemaFile(f);
}

TEST(SettingsRecords, RegistrationNamesAndGetters) {
  EXPECT_STREQ(Certificate::kTable.full_name(), "corvane.ostrel.types.v2.Certificate");
  EXPECT_STREQ(KubectlClusterSettings::kTable.full_name(), "corvane.ostrel.types.v2.KubectlClusterSettings");
  EXPECT_STREQ(Schema::kTable.full_name(), "corvane.ostrel.types.v2.Schema");
  // The nested enumeration registers under its flat name, with its file, at path 0, 0.
  const auto& rt = SystemResourceMeta_ResourceType_table;
  EXPECT_STREQ(rt.full_name, "corvane.ostrel.types.v2.SystemResourceMeta_ResourceType");
  EXPECT_EQ(record::FindEnum(rt.full_name, record::Registry::kNameTable), &rt);
  EXPECT_EQ(record::FindEnum(rt.full_name, record::Registry::kDescriptor), nullptr);
  ASSERT_EQ(rt.path_len, 2);
  EXPECT_EQ(rt.path[0], 0);
  EXPECT_EQ(rt.path[1], 0);
  EXPECT_EQ(String(SystemResourceMeta_ResourceType::PAAS_SERVICE_PROFILE), "PAAS_SERVICE_PROFILE");
  EXPECT_EQ(String(static_cast<SystemResourceMeta_ResourceType>(7)), "7");
  for (const char* entry : {"corvane.ostrel.types.v2.SystemResourceMeta.LabelsEntry",
                            "corvane.ostrel.types.v2.SystemResourceMeta.AnnotationsEntry"})
    EXPECT_NE(record::FindMessage(entry, record::Registry::kNameTable), nullptr) << entry;
  // Index paths: each file counts its own records.
  EXPECT_EQ(KubeconfigSetting{}.Descriptor().path[0], 1);
  EXPECT_EQ(KubectlClusterSettings{}.Descriptor().path[0], 0);
  EXPECT_EQ(Schema{}.Descriptor().path[0], 9);
  EXPECT_EQ(SystemResourceMembership{}.Descriptor().path[0], 3);
  // Getters of an absent record give the zero value.
  record::Ptr<Certificate> none;
  EXPECT_EQ(none->GetId(), 0);
  EXPECT_EQ(none->GetCaCert(), "");
  EXPECT_FALSE(none->GetValidUntil());
  record::Ptr<SystemResourceMembership> no_row;
  EXPECT_TRUE(no_row->GetCreatedAt().IsZero());
  EXPECT_EQ(no_row->GetSystemResourceType(), SystemResourceMeta_ResourceType::NONE);
  record::Ptr<File> no_file;
  EXPECT_FALSE(no_file->GetOptions());
  EXPECT_EQ(no_file->GetOptions()->GetSchema()->GetJsonschema()->fields.size(), 0u);
  record::Ptr<SystemWorkload> no_workload;
  EXPECT_EQ(no_workload->GetNamespace(), "");
  EXPECT_EQ(no_workload->GetV2Payload(), "");
}

// Bytes the records fix: zero fields left out, optional times written whenever held, two-byte
// keys from field 16 on, zig-zag ids and numbers, present empty records as their key and 00,
// the membership's time always written, map entries with both their texts.
TEST(SettingsBinary, BytesTheRecordsFix) {
  Certificate zero_created, ca, san, no_san, valid_epoch, minus_org;
  zero_created.createdAt = record::Time{};
  ca.ca_cert = "x";
  san.san = "\x01\x02";
  no_san.san = "";
  valid_epoch.validUntil = record::Time::Unix(0);
  minus_org.organizationID = -1;
  Credential purpose;
  purpose.purpose = "p";
  purpose.isActive = true;
  KubeconfigSetting svc, minus, only_switch;
  svc.svcAccValiditySeconds = 1;
  minus.organizationID = -1;
  only_switch.disablePodExecCheck = true;
  KubeconfigRevocation revoked;
  revoked.accountID = 2;
  revoked.revokedAt = record::Time::Unix(1);
  KubectlClusterSettings both_times;
  both_times.createdAt = record::Time::Unix(2);
  both_times.modifiedAt = record::Time::Unix(1);
  Registry active, minus_one, id_300, created_1s, created_epoch, created_zero;
  active.id = 1;
  active.isActive = true;
  minus_one.id = -1;
  id_300.id = 300;
  created_1s.createdAt = record::Time::Unix(1);
  created_epoch.createdAt = record::Time::Unix(0);
  created_zero.createdAt = record::Time{};
  ProjectSystemWorkload link;
  link.id = 1;
  link.systemWorkloadId = 2;
  link.projectID = 3;
  SystemWorkload payload, ns;
  payload.v2_payload = "xyz";
  ns.namespace_ = "n";
  EnvVarOptions sensitive, env_schema;
  sensitive.sensitive = true;
  env_schema.schema.emplace();
  VariableOptions var_schema;
  var_schema.schema.emplace();
  FileOptions file_schema;
  file_schema.schema.emplace();
  EnvData env_options;
  env_options.options.emplace();
  Variable var_options;
  var_options.options.emplace();
  File file_options;
  file_options.options.emplace();
  Schema empty_struct;
  empty_struct.jsonschema.emplace();
  SystemResourceMembership minus_id, one_id, org_300, type_7, type_none;
  minus_id.ID = -1;
  one_id.ID = 1;
  org_300.organization_id = 300;
  type_7.system_resource_type = static_cast<SystemResourceMeta_ResourceType>(7);
  type_none.system_resource_type = SystemResourceMeta_ResourceType::NONE;
  SystemResourceMeta label_a;
  label_a.labels["a"] = "";
  SystemResource empty_meta;
  empty_meta.metadata.emplace();
  struct Case {
    const char* what;
    std::string ours;
    std::string want;
  } cases[] = {
      {"empty certificate", tu::MarshalHex(Certificate{}), ""},
      {"empty credential", tu::MarshalHex(Credential{}), ""},
      {"certificate created at the zero time", tu::MarshalHex(zero_created), Cat("22", kZeroTime)},
      {"ca_cert, field 16", tu::MarshalHex(ca), "82 01 01 78"},
      {"san, field 17", tu::MarshalHex(san), "8a 01 02 01 02"},
      {"san empty", tu::MarshalHex(no_san), ""},
      {"valid until the epoch, field 19", tu::MarshalHex(valid_epoch), "9a 01 00"},
      {"organisation -1 zig-zag", tu::MarshalHex(minus_org), "38 01"},
      {"credential active and purpose", tu::MarshalHex(purpose), "68 01 72 01 70"},
      {"empty kubeconfig setting", tu::MarshalHex(KubeconfigSetting{}), ""},
      {"empty revocation", tu::MarshalHex(KubeconfigRevocation{}), ""},
      {"empty kubectl settings", tu::MarshalHex(KubectlClusterSettings{}), ""},
      {"service-account validity, field 16", tu::MarshalHex(svc), "80 01 02"},
      {"setting organisation -1", tu::MarshalHex(minus), "10 01"},
      {"pod-exec check, field 18", tu::MarshalHex(only_switch), "90 01 01"},
      {"revoked account and time", tu::MarshalHex(revoked), "20 04 32 02 08 01"},
      {"kubectl: modifiedAt (6) before createdAt (7)", tu::MarshalHex(both_times), "32 02 08 01 3a 02 08 02"},
      {"empty registry", tu::MarshalHex(Registry{}), ""},
      {"empty registry workload", tu::MarshalHex(RegistryWorkload{}), ""},
      {"empty system workload", tu::MarshalHex(SystemWorkload{}), ""},
      {"empty project system workload", tu::MarshalHex(ProjectSystemWorkload{}), ""},
      {"registry id 1, active", tu::MarshalHex(active), "08 02 68 01"},
      {"registry id -1", tu::MarshalHex(minus_one), "08 01"},
      {"registry id 300", tu::MarshalHex(id_300), "08 d8 04"},
      {"created 1s after the epoch", tu::MarshalHex(created_1s), "22 02 08 01"},
      {"created at the epoch", tu::MarshalHex(created_epoch), "22 00"},
      {"created at the zero time", tu::MarshalHex(created_zero), Cat("22", kZeroTime)},
      {"project link", tu::MarshalHex(link), "08 02 10 04 18 06"},
      {"v2 payload, field 20", tu::MarshalHex(payload), "a2 01 03 78 79 7a"},
      {"namespace, field 19", tu::MarshalHex(ns), "9a 01 01 6e"},
      {"empty config context", tu::MarshalHex(ConfigContext{}), ""},
      {"empty context data", tu::MarshalHex(ContextData{}), ""},
      {"sensitive only", tu::MarshalHex(sensitive), "10 01"},
      {"env options, empty schema", tu::MarshalHex(env_schema), "22 00"},
      {"variable options, empty schema", tu::MarshalHex(var_schema), "22 00"},
      {"file options, empty schema at 5", tu::MarshalHex(file_schema), "2a 00"},
      {"env, empty options", tu::MarshalHex(env_options), "1a 00"},
      {"variable, empty options", tu::MarshalHex(var_options), "22 00"},
      {"file, empty options", tu::MarshalHex(file_options), "22 00"},
      {"schema, empty struct", tu::MarshalHex(empty_struct), "0a 00"},
      {"empty membership: the zero time only", tu::MarshalHex(SystemResourceMembership{}), Cat("3a", kZeroTime)},
      {"membership id -1", tu::MarshalHex(minus_id), Cat("08 01 3a", kZeroTime)},
      {"membership id 1", tu::MarshalHex(one_id), Cat("08 02 3a", kZeroTime)},
      {"membership organisation 300", tu::MarshalHex(org_300), Cat("18 d8 04 3a", kZeroTime)},
      {"membership type 7", tu::MarshalHex(type_7), Cat("28 07 3a", kZeroTime)},
      {"membership type NONE", tu::MarshalHex(type_none), Cat("3a", kZeroTime)},
      {"empty resource meta", tu::MarshalHex(SystemResourceMeta{}), ""},
      {"label a with an empty value", tu::MarshalHex(label_a), "1a 05 0a 01 61 12 00"},
      {"empty sharing meta", tu::MarshalHex(SystemResourceSharingMeta{}), ""},
      {"empty resource", tu::MarshalHex(SystemResource{}), ""},
      {"resource with empty metadata", tu::MarshalHex(empty_meta), "0a 00"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.ours, Hex(Unhex(c.want))) << c.what;
  EXPECT_EQ(Certificate{}.Size(), 0u);
  EXPECT_EQ(svc.Size(), 3u);

  // A time outside the Timestamp range cannot be written; nothing is produced.
  Certificate late;
  late.issuedAt = record::Time::Unix(253402300800);
  auto bytes = late.Marshal();
  ASSERT_FALSE(bytes);
  EXPECT_EQ(bytes.error().Text(), "timestamp: &Timestamp{Seconds:253402300800, Nanos:0} after 10000-01-01");
  SystemResourceMembership early;
  early.createdAt = record::Time::Unix(-62135596801);
  EXPECT_FALSE(early.Marshal());
}

TEST(SettingsBinary, DecodingErrors) {
  const std::string overflow = "ff ff ff ff ff ff ff ff ff ff 01";
  struct Case {
    std::string got;
    const char* want;
  } cases[] = {
      // The wire type is tested before the field number.
      {tu::UnmarshalError<Certificate>("04"), "proto: Certificate: wiretype end group for non-group"},
      {tu::UnmarshalError<Certificate>("00"), "proto: Certificate: illegal tag 0 (wire type 0)"},
      {tu::UnmarshalError<Certificate>("80 01 00"), "proto: wrong wireType = 0 for field CaCert"},
      {tu::UnmarshalError<Certificate>("8a 01 00 18 00"), "proto: wrong wireType = 0 for field Description"},
      {tu::UnmarshalError<Certificate>("22 00 90 01 00"), "proto: wrong wireType = 0 for field IssuedAt"},
      {tu::UnmarshalError<Certificate>("32 00"), "proto: wrong wireType = 2 for field Trash"},
      {tu::UnmarshalError<Certificate>(overflow), "proto: integer overflow"},
      {tu::UnmarshalError<Certificate>("12 ff ff ff ff ff ff ff ff ff 01"),
       "proto: negative length found during unmarshaling"},
      {tu::UnmarshalError<Certificate>("12 05 61 62"), "unexpected EOF"},
      {tu::UnmarshalError<Certificate>("22 06 10 80 94 eb dc 03"),
       "timestamp: &Timestamp{Seconds:0, Nanos:1000000000}: nanos not in range [0, 1e9)"},
      {tu::UnmarshalError<Credential>("0c"), "proto: Credential: wiretype end group for non-group"},
      {tu::UnmarshalError<Credential>("5c"), "proto: Credential: wiretype end group for non-group"},
      {tu::UnmarshalError<Credential>("60 00"), "proto: wrong wireType = 0 for field CredentialJson"},
      {tu::UnmarshalError<Credential>("6a 00"), "proto: wrong wireType = 2 for field IsActive"},
      {tu::UnmarshalError<Credential>("9f 06"), "proto: illegal wireType 7"},
      {tu::UnmarshalError<Credential>("99 06 01 02"), "unexpected EOF"},
      {tu::UnmarshalError<KubeconfigRevocation>("30 00"), "proto: wrong wireType = 0 for field RevokedAt"},
      {tu::UnmarshalError<KubeconfigRevocation>("2a 00"), "proto: wrong wireType = 2 for field IsSSOUser"},
      {tu::UnmarshalError<KubeconfigRevocation>("0c"), "proto: KubeconfigRevocation: wiretype end group for non-group"},
      {tu::UnmarshalError<KubeconfigRevocation>("02"), "proto: KubeconfigRevocation: illegal tag 0 (wire type 2)"},
      {tu::UnmarshalError<KubeconfigSetting>("0c"), "proto: KubeconfigSetting: wiretype end group for non-group"},
      {tu::UnmarshalError<KubeconfigSetting>("7a 00"), "proto: wrong wireType = 2 for field DisableCLIKubectl"},
      {tu::UnmarshalError<KubeconfigSetting>("82 01 00"), "proto: wrong wireType = 2 for field SvcAccValiditySeconds"},
      {tu::UnmarshalError<KubectlClusterSettings>("0c"),
       "proto: KubectlClusterSettings: wiretype end group for non-group"},
      {tu::UnmarshalError<KubectlClusterSettings>("08 00"), "proto: wrong wireType = 0 for field Name"},
      {tu::UnmarshalError<Registry>("0a 00"), "proto: wrong wireType = 2 for field Id"},
      {tu::UnmarshalError<Registry>("02"), "proto: Registry: illegal tag 0 (wire type 2)"},
      {tu::UnmarshalError<Registry>("0c"), "proto: Registry: wiretype end group for non-group"},
      {tu::UnmarshalError<Registry>("62 05 61 62"), "unexpected EOF"},
      {tu::UnmarshalError<Registry>("60 00"), "proto: wrong wireType = 0 for field Credential"},
      {tu::UnmarshalError<RegistryWorkload>("52 00"), "proto: wrong wireType = 2 for field WorkloadId"},
      {tu::UnmarshalError<RegistryWorkload>("0c"), "proto: RegistryWorkload: wiretype end group for non-group"},
      {tu::UnmarshalError<SystemWorkload>("72 00"), "proto: wrong wireType = 2 for field IsDirty"},
      {tu::UnmarshalError<SystemWorkload>("b8 01 00"), "proto: wrong wireType = 0 for field UploadedValuesFileNames"},
      {tu::UnmarshalError<SystemWorkload>("02"), "proto: SystemWorkload: illegal tag 0 (wire type 2)"},
      {tu::UnmarshalError<ProjectSystemWorkload>("12 00"), "proto: wrong wireType = 2 for field SystemWorkloadId"},
      {tu::UnmarshalError<ProjectSystemWorkload>("0c"),
       "proto: ProjectSystemWorkload: wiretype end group for non-group"},
      {tu::UnmarshalError<ConfigContext>("08 00"), "proto: wrong wireType = 0 for field Metadata"},
      {tu::UnmarshalError<ConfigContextSpec>("18 00"), "proto: wrong wireType = 0 for field Variables"},
      {tu::UnmarshalError<ContextData>("10 00"), "proto: wrong wireType = 0 for field Files"},
      {tu::UnmarshalError<EnvData>("02"), "proto: EnvData: illegal tag 0 (wire type 2)"},
      {tu::UnmarshalError<EnvVarOptions>("12 00"), "proto: wrong wireType = 2 for field Sensitive"},
      {tu::UnmarshalError<VariableOptions>("20 00"), "proto: wrong wireType = 0 for field Schema"},
      {tu::UnmarshalError<Variable>("10 00"), "proto: wrong wireType = 0 for field ValueType"},
      {tu::UnmarshalError<FileOptions>("28 00"), "proto: wrong wireType = 0 for field Schema"},
      {tu::UnmarshalError<File>("18 00"), "proto: wrong wireType = 0 for field MountPath"},
      {tu::UnmarshalError<Schema>("10 00"), "proto: wrong wireType = 0 for field Uischema"},
      {tu::UnmarshalError<ConfigContext>("12 02 0a 05"), "unexpected EOF"},
      {tu::UnmarshalError<ConfigContext>("0a 02 00 00"), "proto: TovikMetaV2: illegal tag 0 (wire type 0)"},
      {tu::UnmarshalError<SystemResourceMembership>("2a 01 41"),
       "proto: wrong wireType = 2 for field SystemResourceType"},
      {tu::UnmarshalError<SystemResourceMembership>("02"),
       "proto: SystemResourceMembership: illegal tag 0 (wire type 2)"},
      {tu::UnmarshalError<SystemResourceMembership>("38 00"), "proto: wrong wireType = 0 for field CreatedAt"},
      {tu::UnmarshalError<SystemResourceMembership>("0a 00"), "proto: wrong wireType = 2 for field ID"},
      {tu::UnmarshalError<SystemResourceMeta>("38 00"), "proto: wrong wireType = 0 for field PartnerId"},
      {tu::UnmarshalError<SystemResourceMeta>("0c"), "proto: SystemResourceMeta: wiretype end group for non-group"},
      {tu::UnmarshalError<SystemResourceSharingMeta>("10 00"), "proto: wrong wireType = 0 for field Organizations"},
      {tu::UnmarshalError<SystemResource>("10 00"), "proto: wrong wireType = 0 for field SharingMetadata"},
      {tu::UnmarshalError<SystemResource>("02"), "proto: SystemResource: illegal tag 0 (wire type 2)"},
      // An organisation's own errors come back unchanged.
      {tu::UnmarshalError<SystemResourceSharingMeta>("12 02 08 00"), "proto: wrong wireType = 0 for field TovikMetaV1"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
  // Every record of the config context file reports the end-group key under its own name.
  const record::MessageTable* global[] = {&ConfigContextSpec::kTable, &ConfigContext::kTable, &ContextData::kTable,
                                          &EnvVarOptions::kTable,     &EnvData::kTable,       &VariableOptions::kTable,
                                          &Variable::kTable,          &FileOptions::kTable,   &File::kTable,
                                          &Schema::kTable};
  for (const auto* t : global) {
    void* r = t->ops()->create();
    auto got = record::Unmarshal(*t, r, Unhex("04"));
    ASSERT_FALSE(got) << t->full_name();
    EXPECT_EQ(got.error().Text(), fmt::format("proto: {}: wiretype end group for non-group", t->error_name()));
    EXPECT_EQ(std::string(t->full_name()), "corvane.ostrel.types.v2." + std::string(t->error_name()));
    t->ops()->destroy(r);
  }
}

TEST(SettingsBinary, DecodingRules) {
  // A time that fails keeps the time held before, or holds the zero time when none was.
  Certificate bad;
  EXPECT_FALSE(bad.Unmarshal(Unhex("22 06 10 80 94 eb dc 03")));
  ASSERT_TRUE(bad.createdAt);
  EXPECT_TRUE(bad.createdAt->IsZero());
  Certificate held;
  held.modifiedAt = record::Time::Unix(5);
  EXPECT_FALSE(held.Unmarshal(Unhex("2a 0b 08 80 80 80 80 80 80 80 80 80 01")));
  EXPECT_EQ(held.modifiedAt, record::Time::Unix(5));
  // A later time replaces the earlier one whole; an empty body is the epoch, not "no time".
  Certificate twice;
  ASSERT_TRUE(twice.Unmarshal(Unhex("92 01 04 08 64 10 05 92 01 03 08 c8 01")));
  EXPECT_EQ(twice.issuedAt, record::Time::Unix(200));
  Registry epoch;
  ASSERT_TRUE(epoch.Unmarshal(Unhex("22 00")));
  EXPECT_EQ(epoch.createdAt, record::Time::Unix(0));
  EXPECT_FALSE(epoch.modifiedAt);
  // A later text replaces the earlier one; any non-zero varint is true.
  Registry flags;
  ASSERT_TRUE(flags.Unmarshal(Unhex("68 02 72 01 61 72 01 62")));
  EXPECT_TRUE(flags.isActive);
  EXPECT_EQ(flags.scheme, "b");
  // Field 15 is undeclared in a registry and a text of a system workload.
  Registry reg;
  ASSERT_TRUE(reg.Unmarshal(Unhex("7a 01 41")));
  EXPECT_EQ(reg, Registry{});
  SystemWorkload sw;
  ASSERT_TRUE(sw.Unmarshal(Unhex("7a 01 41")));
  EXPECT_EQ(sw.upload_values_url_uuid, "A");
  SystemWorkload empty_payload;
  ASSERT_TRUE(empty_payload.Unmarshal(Unhex("a2 01 00")));
  EXPECT_EQ(empty_payload.v2_payload, "");
  EXPECT_EQ(tu::MarshalHex(empty_payload), "");
  // Field 11 of a credential, and any number past the last, is dropped whatever its wire type.
  for (const char* unknown : {"58 05", "59 01 02 03 04 05 06 07 08", "5a 01 ff", "5d 01 02 03 04",
                              "5b 08 01 5c", "f8 07 01"}) {
    Credential c;
    ASSERT_TRUE(c.Unmarshal(Unhex(std::string(unknown) + " 72 01 70"))) << unknown;
    EXPECT_EQ(tu::MarshalHex(c), Hex(Unhex("72 01 70"))) << unknown;
  }
  // A field of the setting reaching the revocation's decoder is dropped, not an error.
  KubeconfigRevocation rev;
  ASSERT_TRUE(rev.Unmarshal(Unhex("50 01 80 01 02")));
  EXPECT_EQ(tu::MarshalHex(rev), "");
  KubeconfigSetting big;
  ASSERT_TRUE(big.Unmarshal(Unhex("80 01 fe ff ff ff ff ff ff ff ff 01 10 01")));
  EXPECT_EQ(big.svcAccValiditySeconds, std::numeric_limits<int64_t>::max());
  EXPECT_EQ(big.organizationID, -1);

  // Config contexts: FileOptions' undeclared field 4 of any wire type is dropped.
  for (const char* unknown : {"20 05", "21 01 02 03 04 05 06 07 08", "22 01 ff", "25 01 02 03 04"}) {
    FileOptions o;
    ASSERT_TRUE(o.Unmarshal(Unhex(std::string(unknown) + " 10 01"))) << unknown;
    EXPECT_FALSE(o.schema) << unknown;
    EXPECT_EQ(tu::MarshalHex(o), "10 01") << unknown;
  }
  EnvVarOptions two;
  ASSERT_TRUE(two.Unmarshal(Unhex("10 02")));
  EXPECT_TRUE(two.sensitive);
  // A present empty data field is present and empty, and written as nothing.
  File f;
  ASSERT_TRUE(f.Unmarshal(Unhex("12 00")));
  EXPECT_EQ(f.data, "");
  EXPECT_EQ(tu::MarshalHex(f), "");
  // The spec given twice merges: both entries, in input order.
  ConfigContext ctx;
  ASSERT_TRUE(ctx.Unmarshal(Unhex("12 05 0a 03 0a 01 61 12 05 0a 03 0a 01 62")));
  ASSERT_TRUE(ctx.spec);
  ASSERT_EQ(ctx.spec->envs.size(), 2u);
  EXPECT_EQ(ctx.spec->envs[0].key, "a");
  EXPECT_EQ(ctx.spec->envs[1].key, "b");
  EXPECT_FALSE(ctx.metadata);
  ConfigContext none;
  ASSERT_TRUE(none.Unmarshal(""));
  EXPECT_FALSE(none.metadata);
  EXPECT_FALSE(none.spec);
  // Three entries keep their order both ways, options as they were.
  ConfigContextSpec three;
  for (const char* k : {"z", "a", "m"}) three.envs.emplace_back().key = k;
  three.envs[1].options.emplace().sensitive = true;
  ConfigContextSpec three_back;
  ASSERT_TRUE(three_back.Unmarshal(*three.Marshal()));
  EXPECT_EQ(three_back, three);
  // A structured value: a repeated key replaces the earlier entry; the entry's Value survives.
  Schema s;
  ASSERT_TRUE(s.Unmarshal(Unhex("0a 16 0a 09 0a 01 74 12 04 1a 02 61 62 0a 09 0a 01 74 12 04 1a 02 63 64")));
  ASSERT_TRUE(s.jsonschema);
  ASSERT_EQ(s.jsonschema->fields.size(), 1u);
  EXPECT_EQ(s.jsonschema->fields.at("t")->string_value, "cd");

  // Shared resources: the enumeration keeps the low 32 bits, any number is accepted.
  SystemResourceMembership m;
  ASSERT_TRUE(m.Unmarshal(Unhex("28 81 80 80 80 10")));
  EXPECT_EQ(m.system_resource_type, SystemResourceMeta_ResourceType::PAAS_COMPUTE_PROFILE);
  SystemResourceMembership skipped;
  ASSERT_TRUE(skipped.Unmarshal(Unhex("50 01")));
  EXPECT_EQ(tu::MarshalHex(skipped), Hex(Unhex(Cat("3a", kZeroTime))));
  SystemResourceMembership epoch_row;
  ASSERT_TRUE(epoch_row.Unmarshal(Unhex("3a 00")));
  EXPECT_EQ(epoch_row.createdAt, record::Time::Unix(0));
  // An empty entry stores the empty key; a repeated key replaces its value.
  SystemResourceMeta meta;
  ASSERT_TRUE(meta.Unmarshal(Unhex("1a 00")));
  ASSERT_EQ(meta.labels.size(), 1u);
  EXPECT_EQ(meta.labels.at(""), "");
  SystemResourceMeta again;
  ASSERT_TRUE(again.Unmarshal(Unhex("22 06 0a 01 61 12 01 78 22 06 0a 01 61 12 01 79")));
  EXPECT_EQ(again.annotations, (std::map<std::string, std::string>{{"a", "y"}}));
  SystemResourceSharingMeta one_org;
  ASSERT_TRUE(one_org.Unmarshal(Unhex("12 00")));
  ASSERT_EQ(one_org.organizations.size(), 1u);
  EXPECT_EQ(one_org.organizations[0], Organization{});
  // The metadata given twice merges into one.
  SystemResource res;
  ASSERT_TRUE(res.Unmarshal(Unhex("0a 03 0a 01 61 0a 03 12 01 62")));
  ASSERT_TRUE(res.metadata);
  EXPECT_EQ(res.metadata->name, "a");
  EXPECT_EQ(res.metadata->description, "b");
  EXPECT_FALSE(res.sharing_metadata);
}

TEST(SettingsJson, KeysAndOmitRules) {
  Certificate ca, zero_created, ids, san, no_san;
  ca.ca_cert = "x";
  zero_created.createdAt = record::Time{};
  ids.id = 5;
  ids.projectID = 7;
  san.san = "\x01\x02";
  no_san.san = "";
  Credential cred;
  cred.credentialJson = R"({"a":1})";
  cred.isActive = false;
  KubeconfigSetting setting, nanos;
  setting.organizationID = -1;
  setting.accountID = 3;
  setting.validitySeconds = 60;
  setting.enableSessionCheck = true;
  nanos.deletedAt = record::Time::Unix(1, 500000000);
  KubeconfigRevocation revocation;
  revocation.accountID = 4;
  KubectlClusterSettings both;
  both.createdAt = record::Time::Unix(2);
  both.modifiedAt = record::Time::Unix(1);
  SystemWorkload payload;
  payload.v2_payload = "xyz";
  payload.is_dirty = true;
  RegistryWorkload rw;
  rw.registryId = 1;
  SystemResourceMembership type_7, named;
  type_7.system_resource_type = static_cast<SystemResourceMeta_ResourceType>(7);
  named.ID = -3;
  named.system_resource_type = SystemResourceMeta_ResourceType::PAAS_SERVICE_PROFILE;
  named.partner_id = 2;
  SystemResourceMeta labels;
  labels.labels["b"] = "2";
  labels.labels["a"] = "1";
  SystemResourceSharingMeta one_org;
  one_org.organizations.emplace_back();
  struct Case {
    const char* what;
    std::string ours;
    std::string want;
  } cases[] = {
      {"empty certificate", Json(Certificate{}), "{}"},
      {"empty credential", Json(Credential{}), "{}"},
      {"ca_cert under its declared name", Json(ca), R"({"ca_cert":"x"})"},
      {"created at the zero time", Json(zero_created), R"({"createdAt":"0001-01-01T00:00:00Z"})"},
      {"hashed ids", Json(ids), fmt::format(R"({{"id":"{}","projectID":"{}"}})", HashId(5), HashId(7))},
      {"san in base64", Json(san), R"({"san":"AQI="})"},
      {"san empty", Json(no_san), "{}"},
      {"credential JSON as a string", Json(cred), R"({"credentialJson":"{\"a\":1}"})"},
      {"empty setting", Json(KubeconfigSetting{}), "{}"},
      {"plain numbers", Json(setting),
       R"({"organizationID":-1,"accountID":3,"validitySeconds":60,"enableSessionCheck":true})"},
      {"fraction of a second", Json(nanos), R"({"deletedAt":"1970-01-01T00:00:01.5Z"})"},
      {"revoked account hashed", Json(revocation), fmt::format(R"({{"accountID":"{}"}})", HashId(4))},
      {"kubectl modifiedAt first", Json(both),
       R"({"modifiedAt":"1970-01-01T00:00:01Z","createdAt":"1970-01-01T00:00:02Z"})"},
      {"empty registry", Json(Registry{}), "{}"},
      {"empty project link", Json(ProjectSystemWorkload{}), "{}"},
      {"payload under its declared name", Json(payload), R"({"is_dirty":true,"v2_payload":"eHl6"})"},
      {"registry id", Json(rw), fmt::format(R"({{"registryId":"{}"}})", HashId(1))},
      {"empty membership", Json(SystemResourceMembership{}), R"({"id":0,"createdAt":"0001-01-01T00:00:00Z"})"},
      {"membership type 7 as a number", Json(type_7),
       R"({"id":0,"system_resource_type":7,"createdAt":"0001-01-01T00:00:00Z"})"},
      {"membership numbers", Json(named),
       R"({"id":-3,"partner_id":2,"system_resource_type":2,"createdAt":"0001-01-01T00:00:00Z"})"},
      {"empty resource meta", Json(SystemResourceMeta{}),
       R"({"name":"","description":"","labels":null,"annotations":null,"system_resource_type":"",)"
       R"("system_resource_id":"","partner_id":"","organization_id":"","project_id":""})"},
      {"labels sorted", Json(labels).substr(0, 54), R"({"name":"","description":"","labels":{"a":"1","b":"2"})"},
      {"empty sharing meta", Json(SystemResourceSharingMeta{}), R"({"share_type":"","organizations":null})"},
      {"empty resource", Json(SystemResource{}), R"({"metadata":null,"sharing_metadata":null})"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.ours, c.want) << c.what;
  // An organisation in the list is its own JSON form, with both its parts.
  std::string orgs = Json(one_org);
  EXPECT_EQ(orgs.rfind(R"({"share_type":"","organizations":[{"metadata":{)", 0), 0u) << orgs;
  EXPECT_NE(orgs.find(R"("spec":{)"), std::string::npos) << orgs;

  // A negative hashed id fails the record's JSON; a plain number does not.
  Certificate minus;
  minus.organizationID = -1;
  auto failed = minus.MarshalJSON();
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().Text(), "negative number not supported");
  KubeconfigSetting minus_id;
  minus_id.id = -1;
  EXPECT_FALSE(minus_id.MarshalJSON());
  EXPECT_TRUE(minus_id.Marshal());

  // Reading: the protocol's JSON name is not a key; ids by their hash text.
  Certificate read;
  ASSERT_TRUE(read.UnmarshalJSON(R"({"caCert":"x","cn":"c"})"));
  EXPECT_EQ(read.ca_cert, "");
  EXPECT_EQ(read.cn, "c");
  SystemWorkload sw;
  ASSERT_TRUE(sw.UnmarshalJSON(R"({"uploadUrlUuid":"x","upload_url_uuid":"y"})"));
  EXPECT_EQ(sw.upload_url_uuid, "y");
  Registry r;
  ASSERT_TRUE(r.UnmarshalJSON(fmt::format(R"({{"id":"{}","createdAt":"2024-01-02T03:04:05.5+01:00"}})", HashId(42))));
  EXPECT_EQ(r.id, 42);
  ASSERT_TRUE(r.createdAt);
  EXPECT_EQ(r.createdAt->seconds, 1704161045);
  EXPECT_EQ(tu::MarshalHex(r).substr(0, 5), "08 54");
  struct Bad {
    const char* json;
    const char* want;
  } bad[] = {
      {R"({"id":""})", "empty TovikID"},
      {R"({"id":12})", "empty TovikID"},
  };
  for (const auto& b : bad) {
    Registry x;
    auto got = x.UnmarshalJSON(b.json);
    ASSERT_FALSE(got) << b.json;
    EXPECT_EQ(got.error().Text(), b.want) << b.json;
  }
  Certificate not_hash;
  EXPECT_FALSE(not_hash.UnmarshalJSON(R"({"partnerID":"!!!"})"));
  // Filled records read back from their JSON unchanged.
  Certificate c;
  c.id = 9;
  c.cn = "example";
  c.key = "k";
  c.san = std::string("\0\xff", 2);
  c.validUntil = record::Time::Unix(1700000000, 123);
  Certificate c_back;
  ASSERT_TRUE(c_back.UnmarshalJSON(Json(c)));
  EXPECT_EQ(c_back, c);
  KubectlClusterSettings k;
  k.name = "c1";
  k.partnerID = -7;
  k.disableCLIKubectl = true;
  k.deletedAt = record::Time{};
  KubectlClusterSettings k_back;
  ASSERT_TRUE(k_back.UnmarshalJSON(Json(k)));
  EXPECT_EQ(k_back, k);
  SystemResourceMembership mrow;
  ASSERT_TRUE(mrow.UnmarshalJSON(R"({"id":5,"system_resource_type":2,"createdAt":"2020-01-01T00:00:00Z"})"));
  EXPECT_EQ(mrow.ID, 5);
  EXPECT_EQ(mrow.system_resource_type, SystemResourceMeta_ResourceType::PAAS_SERVICE_PROFILE);
}

TEST(SettingsJson, ConfigContextsAndStructuredValues) {
  Schema typed, zero_members, empty_struct;
  typed.jsonschema.emplace().fields["type"].emplace().string_value = "string";
  auto& zs = zero_members.uischema.emplace().fields;
  zs["f"].emplace().bool_value = false;
  zs["n"].emplace().number_value = 0.0;
  zs["s"].emplace().string_value = "";
  zs["v"].emplace();
  zs["x"].emplace().number_value = 1.5;
  empty_struct.jsonschema.emplace();
  EnvData env;
  env.key = "K";
  env.options.emplace();
  File present_empty;
  ASSERT_TRUE(present_empty.Unmarshal(Unhex("12 00 1a 01 2f")));
  ConfigContextSpec three;
  for (const char* k : {"z", "a", "m"}) three.envs.emplace_back().key = k;
  ContextData data;
  data.variables.emplace_back().fields["k"].emplace().list_value.emplace();
  struct Case {
    const char* what;
    std::string ours;
    std::string want;
  } cases[] = {
      {"empty config context", Json(ConfigContext{}), "{}"},
      {"structured value", Json(typed), R"({"jsonschema":{"fields":{"type":{"Kind":{"string_value":"string"}}}}})"},
      {"members holding their zero", Json(zero_members),
       R"({"uischema":{"fields":{"f":{"Kind":{}},"n":{"Kind":{}},"s":{"Kind":{}},"v":{"Kind":null},)"
       R"("x":{"Kind":{"number_value":1.5}}}}})"},
      {"present empty struct", Json(empty_struct), R"({"jsonschema":{}})"},
      {"present empty options", Json(env), R"({"key":"K","options":{}})"},
      {"present empty data", Json(present_empty), R"({"mountPath":"/"})"},
      {"three entries in order", Json(three), R"({"envs":[{"key":"z"},{"key":"a"},{"key":"m"}]})"},
      {"present empty list value", Json(data), R"({"variables":[{"fields":{"k":{"Kind":{"list_value":{}}}}}]})"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.ours, c.want) << c.what;
  // The metadata is the V2 object metadata's own form.
  ConfigContext with_meta;
  with_meta.metadata.emplace().name = "gs";
  std::string meta = Json(with_meta);
  EXPECT_EQ(meta.rfind(R"({"metadata":{"name":"gs","createdAt":"0001-01-01T00:00:00Z")", 0), 0u) << meta;
  // A document read twice into one record holds its lists and maps once.
  ConfigContextSpec spec;
  SystemResourceMeta meta_twice;
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(spec.UnmarshalJSON(R"({"envs":[{"key":"a"}],"files":[{"name":"f"}]})"));
    ASSERT_TRUE(meta_twice.UnmarshalJSON(R"({"labels":{"a":"1"},"annotations":{}})"));
    ASSERT_TRUE(meta_twice.Unmarshal(Unhex("1a 06 0a 01 61 12 01 32")));
  }
  EXPECT_EQ(spec.envs.size(), 1u);
  EXPECT_EQ(spec.files.size(), 1u);
  EXPECT_EQ(meta_twice.labels, (std::map<std::string, std::string>{{"a", "2"}}));
  EXPECT_EQ(Json(meta_twice).substr(0, 63), R"({"name":"","description":"","labels":{"a":"2"},"annotations":{})");
  // The JSON form of a structured value reads back as far as it keeps the value: members that
  // hold their zero have lost their kind and read back as no member.
  Schema typed_back;
  ASSERT_TRUE(typed_back.UnmarshalJSON(Json(typed)));
  EXPECT_EQ(typed_back, typed);
  Schema zero_back;
  ASSERT_TRUE(zero_back.UnmarshalJSON(Json(zero_members)));
  EXPECT_EQ(Json(zero_back), Json(zero_members));
  EXPECT_FALSE(zero_back.uischema->fields.at("f")->bool_value);
  EXPECT_EQ(zero_back.uischema->fields.at("x")->number_value, 1.5);
  // Hostile nesting of structured values fails with an error, in both forms, and does not
  // exhaust the stack.
  auto field = [](int number, const std::string& payload) {
    std::string out(1, static_cast<char>(number << 3 | 2));
    for (uint64_t n = payload.size(); ; n >>= 7) {
      out += static_cast<char>((n & 0x7f) | (n > 0x7f ? 0x80 : 0));
      if (n <= 0x7f) break;
    }
    return out + payload;
  };
  std::string value, json_value = "{}";
  for (int i = 0; i < 3000; ++i) {
    value = field(6, field(1, value));  // Value.list_value holding ListValue.values
    json_value = R"({"Kind":{"list_value":{"values":[)" + json_value + "]}}}";
  }
  Schema deep;
  auto deep_binary = deep.Unmarshal(field(1, field(1, field(1, "k") + field(2, value))));
  ASSERT_FALSE(deep_binary);
  EXPECT_EQ(deep_binary.error().Text(), "proto: exceeded maximum nesting depth");
  Schema deep_json;
  auto deep_read = deep_json.UnmarshalJSON(R"({"jsonschema":{"fields":{"k":)" + json_value + "}}}");
  ASSERT_FALSE(deep_read);
  EXPECT_NE(deep_read.error().Text().find("depth"), std::string::npos) << deep_read.error().Text();
  // The binary form keeps a structured value whole.
  Schema back;
  ASSERT_TRUE(back.Unmarshal(*zero_members.Marshal()));
  EXPECT_EQ(back, zero_members);
}

TEST(SettingsForms, Columns) {
  const auto row = testing::Row;
  // No time is NULL; a held zero time, and a zero of a zero-kept column, is a value.
  Certificate cert;
  cert.createdAt = record::Time{};
  auto crow = row(Certificate::kTable, &cert);
  EXPECT_EQ(crow.size(), 19u);
  EXPECT_TRUE(crow.at("created_at").has_value());
  EXPECT_EQ(crow.at("modified_at"), std::nullopt);
  EXPECT_EQ(crow.at("organization_id"), std::nullopt);
  EXPECT_TRUE(crow.count("ca_cert") && crow.count("san") && crow.count("valid_until"));
  Credential cred;
  cred.id = 12;
  auto drow = row(Credential::kTable, &cred);
  EXPECT_EQ(drow.size(), 13u);
  EXPECT_EQ(drow.at("id"), "12");
  EXPECT_TRUE(drow.count("credentialjson"));
  KubeconfigSetting ks;
  auto krow = row(KubeconfigSetting::kTable, &ks);
  EXPECT_EQ(krow.size(), 18u);
  EXPECT_EQ(krow.at("organization_id"), "0");
  EXPECT_EQ(krow.at("account_id"), "0");
  EXPECT_EQ(krow.at("validity_seconds"), std::nullopt);
  for (const char* name : {"enforce_rsid", "enable_privaterelay", "enforce_orgadmin_secret_access",
                           "disable_podexec_check", "svc_acc_validity_seconds", "deleted_at"})
    EXPECT_TRUE(krow.count(name)) << name;
  KubeconfigRevocation rev;
  auto rrow = row(KubeconfigRevocation::kTable, &rev);
  EXPECT_EQ(rrow.at("organization_id"), "0");
  EXPECT_EQ(rrow.at("account_id"), std::nullopt);
  // The marks of the columns whose rules differ between like fields.
  struct Mark {
    const record::MessageTable* t;
    int32_t number;
    const char* column;
    uint32_t flags;
  } marks[] = {
      {&KubeconfigSetting::kTable, 9, "deleted_at", record::kSoftDelete},
      {&KubectlClusterSettings::kTable, 8, "deleted_at", record::kUseZero},
      {&KubeconfigSetting::kTable, 10, "enforce_rsid", record::kNotNull},
      {&KubeconfigSetting::kTable, 4, "account_id", record::kUseZero},
      {&KubeconfigRevocation::kTable, 4, "account_id", 0},
      {&KubeconfigRevocation::kTable, 6, "revoked_at", record::kUseZero},
      {&Certificate::kTable, 19, "valid_until", record::kUseZero},
      {&SystemResourceMembership::kTable, 3, "organization_id", 0},
      {&SystemResourceMembership::kTable, 5, "system_resource_type", record::kNotNull},
      {&SystemResourceMembership::kTable, 7, "created_at", record::kUseZero},
  };
  constexpr uint32_t kMarks = record::kUseZero | record::kNotNull | record::kSoftDelete;
  for (const auto& m : marks) {
    const auto* f = record::FindField(*m.t, m.number);
    ASSERT_NE(f, nullptr) << m.column;
    EXPECT_STREQ(record::FieldColumn(*m.t, *f), m.column);
    EXPECT_EQ(f->flags & kMarks, m.flags) << m.t->full_name() << " " << m.column;
  }
  // Read-only in the API description: the kubeconfig and kubectl times but the revocation time.
  EXPECT_TRUE(record::FindField(KubeconfigRevocation::kTable, 7)->flags & record::kApiReadOnly);
  EXPECT_FALSE(record::FindField(KubeconfigRevocation::kTable, 6)->flags & record::kApiReadOnly);
  EXPECT_TRUE(record::FindField(KubectlClusterSettings::kTable, 8)->flags & record::kApiReadOnly);
  // The membership's type is stored as its number; only the membership has columns.
  SystemResourceMembership m;
  m.system_resource_type = SystemResourceMeta_ResourceType::PAAS_SERVICE_PROFILE;
  m.ID = 4;
  auto mrow = row(SystemResourceMembership::kTable, &m);
  EXPECT_EQ(mrow.size(), 7u);
  EXPECT_EQ(mrow.at("system_resource_type"), "2");
  EXPECT_EQ(mrow.at("id"), "4");
  EXPECT_TRUE(mrow.at("created_at").has_value());
  SystemResourceMeta meta;
  EXPECT_TRUE(row(SystemResourceMeta::kTable, &meta).empty());
  SystemResource res;
  EXPECT_TRUE(row(SystemResource::kTable, &res).empty());
  ConfigContext ctx;
  ctx.metadata.emplace();
  EXPECT_TRUE(row(ConfigContext::kTable, &ctx).empty());
  SystemWorkload sw;
  EXPECT_EQ(row(SystemWorkload::kTable, &sw).size(), 23u);
}

// Private keys, credentials and sensitive values travel in the binary and JSON forms but never
// reach the text form or a log line.
TEST(SettingsForms, SecretsStayOutOfTextAndLogs) {
  Certificate cert;
  cert.key = "-----BEGIN PRIVATE KEY-----s3cret";
  cert.cn = "example.org";
  Credential cred;
  cred.credentialJson = R"({"password":"cr3d-s3cret"})";
  cred.name = "aws";
  Registry reg;
  reg.credential = "reg-s3cret";
  reg.registryHost = "registry.example";
  EnvData env;
  env.key = "TOKEN";
  env.value = "env-s3cret";
  env.options.emplace().sensitive = true;
  Variable var;
  var.name = "pw";
  var.value = "var-s3cret";
  var.options.emplace().sensitive = true;
  File file;
  file.name = "kubeconfig";
  file.data = "file-s3cret";
  file.options.emplace().sensitive = true;
  ConfigContext ctx;
  ctx.spec.emplace().envs.push_back(env);
  struct Case {
    const char* what;
    std::string binary, json, text, log;
    const char* secret;
    const char* in_json;  // the secret as the JSON form holds it
    const char* shown;
  } cases[] = {
      {"certificate key", *cert.Marshal(), Json(cert), cert.String(),
       log::detail::RecordText(Certificate::kTable, cert.MarshalJSON()), "s3cret", "s3cret", "example.org"},
      {"credential values", *cred.Marshal(), Json(cred), cred.String(),
       log::detail::RecordText(Credential::kTable, cred.MarshalJSON()), "cr3d-s3cret", "cr3d-s3cret", "aws"},
      {"registry credential", *reg.Marshal(), Json(reg), reg.String(),
       log::detail::RecordText(Registry::kTable, reg.MarshalJSON()), "reg-s3cret", "reg-s3cret", "registry.example"},
      {"sensitive env value", *env.Marshal(), Json(env), env.String(),
       log::detail::RecordText(EnvData::kTable, env.MarshalJSON()), "env-s3cret", "env-s3cret", "TOKEN"},
      {"sensitive variable value", *var.Marshal(), Json(var), var.String(),
       log::detail::RecordText(Variable::kTable, var.MarshalJSON()), "var-s3cret", "var-s3cret", "pw"},
      // base64 of file-s3cret
      {"sensitive file data", *file.Marshal(), Json(file), file.String(),
       log::detail::RecordText(File::kTable, file.MarshalJSON()), "file-s3cret", "ZmlsZS1zM2NyZXQ=", "kubeconfig"},
      {"sensitive env inside a context", *ctx.Marshal(), Json(ctx), ctx.String(),
       log::detail::RecordText(ConfigContext::kTable, ctx.MarshalJSON()), "env-s3cret", "env-s3cret", "TOKEN"},
  };
  for (const auto& c : cases) {
    EXPECT_NE(c.binary.find(c.secret), std::string::npos) << c.what;
    EXPECT_NE(c.json.find(c.in_json), std::string::npos) << c.what;
    EXPECT_EQ(c.text.find(c.secret), std::string::npos) << c.what << ": " << c.text;
    EXPECT_EQ(c.text.find(c.in_json), std::string::npos) << c.what << ": " << c.text;
    EXPECT_EQ(c.log.find(c.in_json), std::string::npos) << c.what << ": " << c.log;
    EXPECT_NE(c.text.find(c.shown), std::string::npos) << c.what << ": " << c.text;
  }
  // A value not marked sensitive is shown.
  EnvData plain;
  plain.key = "REGION";
  plain.value = "eu-west-1";
  EXPECT_NE(plain.String().find("eu-west-1"), std::string::npos) << plain.String();
}

}  // namespace settings_records_test
}  // namespace tkctl::types::ostrel
