// The tenancy records' binary form against protoc and the bytes the family fixes: a filled
// sample of every record agrees with protoc, the registered descriptor is protoc's, every record
// and enumeration is registered by its full name at its index (in the name table only), and the
// family's binary rules (always-written parts and times, float and zigzag numbers, map entries,
// merge-decoding, error texts) hold on small tables of cases.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/schema_file_checks.h"
#include "proto/types/ostrel/ostrel.rec.h"

namespace tkctl::types::ostrel {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace ostrel_binary_test {

namespace tu = record::testutil;
using tu::Hex;
using tu::Unhex;

constexpr const char* kSchema = "types/ostrel/ostrel.proto";

// The 50 records in index order.
const record::MessageTable* const kRecords[] = {
    &AccountSpec::kTable, &AccountStatus::kTable, &Account::kTable, &AccountList::kTable,
    &PartnerSpec::kTable, &PartnerStatus::kTable, &Partner::kTable, &PartnerList::kTable,
    &PartnerCertificateSpec::kTable, &PartnerCertificateStatus::kTable, &PartnerCertificate::kTable,
    &PartnerCertificateList::kTable,
    &OrganizationSpec::kTable, &Settings::kTable, &AddonSettings::kTable, &WorkloadSettings::kTable,
    &ClusterSettings::kTable, &EksClusterSettings::kTable, &Organization::kTable, &OrganizationList::kTable,
    &ProfileQuota::kTable, &ProjectSpec::kTable, &ProjectResourceQuota::kTable, &ProjectStatus::kTable,
    &Project::kTable, &ProjectList::kTable, &TovikIdList::kTable,
    &BootstrapInfraSpec::kTable, &BootstrapInfraStatus::kTable, &BootstrapInfra::kTable,
    &BootstrapInfraList::kTable, &BootstrapTemplateHost::kTable, &BootstrapAgentTemplateSpec::kTable,
    &BootstrapAgentTemplateStatus::kTable, &BootstrapAgentTemplate::kTable, &BootstrapAgentTemplateList::kTable,
    &BootstrapAgentSpec::kTable, &BootStrapAgentStatus::kTable, &BootstrapAgent::kTable,
    &BootstrapAgentList::kTable,
    &RelayNetworkSpec::kTable, &RelayNetworkStatus::kTable, &RelayNetwork::kTable, &RelayNetworkList::kTable,
    &APIKeysValidityInfo::kTable, &ProjectRef::kTable, &ReadOnlyProjectList::kTable,
    &RegionalRelayProxy::kTable, &RegionalRelayProxyList::kTable, &RelayProxyConfiguration::kTable,
};

// The six enumerations in index order.
const record::EnumTable* const kEnums[] = {
    &BootstrapInfraType_table,         &BootstrapAgentType_table,         &BootstrapAgentMode_table,
    &BootstrapAgentState_table,        &BootstrapAgentTemplateType_table, &BootstrapTemplateHostType_table,
};

// The zero time as a Timestamp body: seconds -62135596800.
constexpr const char* kZeroTime = "0b 08 80 92 b8 c3 98 fe ff ff ff 01";

std::string With(const char* a, const char* b = "", const char* c = "") {
  return std::string(a) + " " + b + " " + c;
}

TEST(OstrelRecords, EveryRecordAgreesWithProtoc) { tu::ExpectEveryRecordAgreesWithProtoc(kRecords, kSchema, 4); }

TEST(OstrelRecords, RegisteredDescriptorIsProtocs) {
  tu::ExpectRegisteredDescriptorIsProtocs(*AccountSpec::kTable.file(), kSchema, "ostrel.proto");
}

TEST(OstrelRecords, RegistrationIndexesAndNames) {
  ASSERT_EQ(std::size(kRecords), 50u);
  for (const auto* t : kRecords) {
    EXPECT_EQ(record::FindMessage(t->full_name(), record::Registry::kNameTable), t) << t->full_name();
    // The name table only: the descriptor registry does not hold the family.
    EXPECT_EQ(record::FindMessage(t->full_name(), record::Registry::kDescriptor), nullptr) << t->full_name();
  }
  for (const auto* e : kEnums) EXPECT_EQ(record::FindEnum(e->full_name, record::Registry::kNameTable), e);
  const auto* file = record::FindFile("ostrel.proto", record::Registry::kNameTable);
  ASSERT_NE(file, nullptr);
  EXPECT_STREQ(file->package, "corvane.ostrel.types.v2");
  for (int i = 0; i < 50; ++i) {
    ASSERT_EQ(kRecords[i]->path_len, 1);
    EXPECT_EQ(kRecords[i]->path()[0], i) << kRecords[i]->full_name();
  }
  for (int i = 0; i < 6; ++i) {
    ASSERT_EQ(kEnums[i]->path_len, 1);
    EXPECT_EQ(kEnums[i]->path[0], i) << kEnums[i]->full_name;
  }
  EXPECT_STREQ(AccountSpec::kTable.full_name(), "corvane.ostrel.types.v2.AccountSpec");
  EXPECT_STREQ(BootStrapAgentStatus::kTable.full_name(), "corvane.ostrel.types.v2.BootStrapAgentStatus");
  EXPECT_STREQ(kEnums[3]->full_name, "corvane.ostrel.types.v2.BootstrapAgentState");
  // The map entries, each under its owner's name.
  for (const char* entry : {"corvane.ostrel.types.v2.OrganizationSpec.ProtectedResourcesEntry",
                            "corvane.ostrel.types.v2.ProjectSpec.ProfileQuotaEntry",
                            "corvane.ostrel.types.v2.ProjectStatus.UtilizationEntry"})
    EXPECT_NE(record::FindMessage(entry, record::Registry::kNameTable), nullptr) << entry;
  EXPECT_EQ(APIKeysValidityInfo{}.Descriptor().path[0], 44);
  // Getters of an absent record give the zero value.
  record::Ptr<BootStrapAgentStatus> none;
  EXPECT_TRUE(none->GetLastCheckedIn().IsZero());
  EXPECT_EQ(none->GetTokenState(), BootstrapAgentState::NotSet);
  record::Ptr<RelayNetworkSpec> no_spec;
  EXPECT_EQ(no_spec->GetPlacement(), config::PlacementSpec{});
}

// Bytes that the family fixes: parts always written, zero scalars left out, zigzag integers,
// floats by value, the zero time's eleven bytes, map entries with their key and value.
TEST(OstrelBinary, BytesTheFamilyFixes) {
  AccountStatus attempts;
  attempts.emailVerificationAttempts = -1;
  APIKeysValidityInfo validity;
  validity.validity = -1;
  PartnerSpec totp;
  totp.isTOTPEnabled = true;
  OrganizationSpec only_a, empty_key, empty_settings;
  only_a.protectedResources["a"] = false;
  empty_key.protectedResources[""] = true;
  empty_settings.settings.emplace();
  Settings zero_addon;
  zero_addon.addonSettings.emplace();
  ClusterSettings empty_eks;
  empty_eks.eksClusterSettings.emplace();
  ProjectResourceQuota cpu, eph, minus_zero, nan;
  cpu.cpuRequests = 500;
  eph.ephemeralStorageLimits = 1.5;
  minus_zero.pods = -0.0f;
  nan.cpuRequests = std::numeric_limits<float>::quiet_NaN();
  ProfileQuota minus_one;
  minus_one.maxInstances = -1;
  ProjectSpec absent_value, zero_value, empty_key_two, flags, excluded, zero_quota;
  absent_value.profileQuota["gpu"];
  zero_value.profileQuota["gpu"].emplace();
  empty_key_two.profileQuota[""].emplace().maxInstances = 2;
  flags.default_ = true;
  flags.enableDriftWebhook = true;
  excluded.syncExcludedNamespaces = {"", "kube-system"};
  zero_quota.clusterResourceQuota.emplace();
  ProjectStatus util;
  util.utilization["a"];
  TovikIdList ids;
  ids.items = {"", "x"};
  ProjectRef ref;
  ref.name = "p";
  BootstrapAgentTemplateSpec approve;
  approve.autoApprove = true;
  BootstrapTemplateHost external;
  external.type = BootstrapTemplateHostType::HostTypeExternal;
  BootstrapAgentSpec out_of_cluster;
  out_of_cluster.agentMode = BootstrapAgentMode::OutOfCluster;
  BootStrapAgentStatus approved;
  approved.tokenState = BootstrapAgentState::Approved;
  RelayNetworkSpec self_signed, user_host;
  self_signed.clusterselfsigned = true;
  user_host.userhost = "ab";
  RelayProxyConfiguration port;
  port.userHostPort = "ab";
  struct Case {
    const char* what;
    std::string ours;
    std::string want;
  } cases[] = {
      {"empty account", tu::MarshalHex(Account{}), With("0a 00 12 0f 1a", kZeroTime, "42 00 1a 00 22 00")},
      {"empty account list", tu::MarshalHex(AccountList{}), "0a 00 12 00"},
      {"attempts -1", tu::MarshalHex(attempts), "18 01"},
      {"empty validity", tu::MarshalHex(APIKeysValidityInfo{}), ""},
      {"validity -1", tu::MarshalHex(validity), "10 01"},
      {"empty partner", tu::MarshalHex(Partner{}), With("0a 0d 22", kZeroTime, "12 00 1a 00")},
      {"partner status", tu::MarshalHex(PartnerStatus{}), ""},
      {"empty partner certificate", tu::MarshalHex(PartnerCertificate{}).substr(0, 11), "0a 00 12 0f"},
      {"TOTP enabled", tu::MarshalHex(totp), "58 01"},
      {"map a -> false", tu::MarshalHex(only_a), "9a 01 05 0a 01 61 10 00"},
      {"map empty key -> true", tu::MarshalHex(empty_key), "9a 01 04 0a 00 10 01"},
      {"empty organization spec", tu::MarshalHex(OrganizationSpec{}), ""},
      {"present empty settings", tu::MarshalHex(empty_settings), "8a 01 00"},
      {"addon settings of 0", tu::MarshalHex(zero_addon), "1a 00"},
      {"empty EKS settings", tu::MarshalHex(empty_eks), "0a 00"},
      {"empty organization", tu::MarshalHex(Organization{}), With("0a 0d 22", kZeroTime, "1a 00")},
      {"empty organization list", tu::MarshalHex(OrganizationList{}), "0a 00 12 00"},
      {"cpu 500", tu::MarshalHex(cpu), "0d 00 00 fa 43"},
      {"ephemeral limit 1.5", tu::MarshalHex(eph), "8d 01 00 00 c0 3f"},
      {"minus zero", tu::MarshalHex(minus_zero), ""},
      {"NaN", tu::MarshalHex(nan), "0d 00 00 c0 7f"},
      {"max instances -1", tu::MarshalHex(minus_one), "08 ff ff ff ff ff ff ff ff ff 01"},
      {"quota with absent value", tu::MarshalHex(absent_value), "42 05 0a 03 67 70 75"},
      {"quota with zero value", tu::MarshalHex(zero_value), "42 07 0a 03 67 70 75 12 00"},
      {"quota under the empty key", tu::MarshalHex(empty_key_two), "42 06 0a 00 12 02 08 02"},
      {"utilization with absent value", tu::MarshalHex(util), "0a 03 0a 01 61"},
      {"default and drift webhook", tu::MarshalHex(flags), "18 01 30 01"},
      {"excluded namespaces", tu::MarshalHex(excluded), "3a 00 3a 0b 6b 75 62 65 2d 73 79 73 74 65 6d"},
      {"present zero quota", tu::MarshalHex(zero_quota), "22 00"},
      {"id list", tu::MarshalHex(ids), "0a 00 0a 01 78"},
      {"project ref", tu::MarshalHex(ref), "12 01 70"},
      {"empty infra list", tu::MarshalHex(BootstrapInfraList{}), "0a 00 12 00"},
      {"empty template list", tu::MarshalHex(BootstrapAgentTemplateList{}), "0a 00 12 00"},
      {"empty infra spec", tu::MarshalHex(BootstrapInfraSpec{}), ""},
      {"empty template spec", tu::MarshalHex(BootstrapAgentTemplateSpec{}), ""},
      {"auto approve", tu::MarshalHex(approve), "20 01"},
      {"external host", tu::MarshalHex(external), "10 02"},
      {"empty agent spec", tu::MarshalHex(BootstrapAgentSpec{}), ""},
      {"out of cluster", tu::MarshalHex(out_of_cluster), "18 01"},
      {"empty agent status", tu::MarshalHex(BootStrapAgentStatus{}), With("1a", kZeroTime)},
      {"approved token", tu::MarshalHex(approved).substr(0, 5), "08 03"},
      {"empty agent list", tu::MarshalHex(BootstrapAgentList{}), "0a 00 12 00"},
      {"empty relay spec", tu::MarshalHex(RelayNetworkSpec{}), "0a 00"},
      {"self-signed cluster side", tu::MarshalHex(self_signed), "0a 00 18 01"},
      {"user host", tu::MarshalHex(user_host), "0a 00 3a 02 61 62"},
      {"relay status", tu::MarshalHex(RelayNetworkStatus{}), ""},
      {"empty relay list", tu::MarshalHex(RelayNetworkList{}), "0a 00 12 00"},
      {"empty proxy configuration", tu::MarshalHex(RelayProxyConfiguration{}), ""},
      {"user host port", tu::MarshalHex(port), "3a 02 61 62"},
      {"empty regional proxy list", tu::MarshalHex(RegionalRelayProxyList{}), "0a 00 12 00"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.ours, Hex(Unhex(c.want))) << c.what;

  // Kinds end with their spec and status: an empty template's status is 22 00, an agent's
  // always carries its check-in time, a relay network's spec its placement.
  std::string infra = tu::MarshalHex(BootstrapInfra{});
  EXPECT_EQ(infra.substr(infra.size() - 11), "1a 00 22 00");
  std::string agent = tu::MarshalHex(BootstrapAgent{});
  EXPECT_EQ(agent.substr(agent.size() - 50), Hex(Unhex(With("1a 00 22 0d 1a", kZeroTime))));
  std::string relay = tu::MarshalHex(RelayNetwork{});
  EXPECT_EQ(relay.substr(relay.size() - 17), "1a 02 0a 00 22 00");
  RegionalRelayProxy proxy;
  EXPECT_EQ(tu::MarshalHex(proxy).substr(0, 11), "0a 00 12 0f");
  EXPECT_EQ(tu::MarshalHex(proxy).size(), Hex(Unhex(With("0a 00 12 0f 1a", kZeroTime, "42 00"))).size());

  // Every quota number set: fifteen five-byte fields and two six-byte ones.
  ProjectResourceQuota full;
  record::testutil::Fill(ProjectResourceQuota::kTable, &full);
  EXPECT_EQ(full.Size(), 87u);
}

TEST(OstrelBinary, DecodingErrors) {
  struct Case {
    std::string got;
    const char* want;
  } cases[] = {
      {tu::UnmarshalError<AccountSpec>("0c"), "proto: AccountSpec: wiretype end group for non-group"},
      // The second number is the whole key as read, not its wire type.
      {tu::UnmarshalError<AccountSpec>("80 80 80 80 40"),
       "proto: AccountSpec: illegal tag -2147483648 (wire type 17179869184)"},
      {tu::UnmarshalError<AccountSpec>("02"), "proto: AccountSpec: illegal tag 0 (wire type 2)"},
      {tu::UnmarshalError<AccountSpec>("78 00"), "proto: wrong wireType = 0 for field Usertype"},
      {tu::UnmarshalError<AccountSpec>("0a"), "unexpected EOF"},
      {tu::UnmarshalError<AccountSpec>("0b"), "proto: wrong wireType = 3 for field FirstName"},
      {tu::UnmarshalError<Account>("18 00"), "proto: wrong wireType = 0 for field AccountSpec"},
      {tu::UnmarshalError<AccountList>("10 00"), "proto: wrong wireType = 0 for field Metadata"},
      {tu::UnmarshalError<PartnerStatus>("0c"), "proto: PartnerStatus: wiretype end group for non-group"},
      {tu::UnmarshalError<Partner>("08 00"), "proto: wrong wireType = 0 for field TovikMetaV1"},
      {tu::UnmarshalError<Partner>("20 00"), "no error"},
      {tu::UnmarshalError<PartnerCertificate>("20 00"), "proto: wrong wireType = 0 for field PartnerCertificateStatus"},
      {tu::UnmarshalError<Organization>("08 00"), "proto: wrong wireType = 0 for field TovikMetaV1"},
      {tu::UnmarshalError<Organization>("18 00"), "proto: wrong wireType = 0 for field OrganizationSpec"},
      {tu::UnmarshalError<OrganizationList>("08 00"), "proto: wrong wireType = 0 for field TovikTypeMeta"},
      {tu::UnmarshalError<OrganizationSpec>("80 01 00"), "proto: wrong wireType = 0 for field PartnerID"},
      {tu::UnmarshalError<Settings>("10 00"), "proto: wrong wireType = 0 for field RegistryFQDN"},
      {tu::UnmarshalError<AddonSettings>("0a 00"), "proto: wrong wireType = 2 for field MaxRetries"},
      {tu::UnmarshalError<ProjectSpec>("38 00"), "proto: wrong wireType = 0 for field SyncExcludedNamespaces"},
      {tu::UnmarshalError<ProjectSpec>("40 00"), "proto: wrong wireType = 0 for field ProfileQuota"},
      {tu::UnmarshalError<ProjectResourceQuota>("08 00"), "proto: wrong wireType = 0 for field CpuRequests"},
      {tu::UnmarshalError<ProjectResourceQuota>("0d 00 00"), "unexpected EOF"},
      {tu::UnmarshalError<ProjectStatus>("08 00"), "proto: wrong wireType = 0 for field Utilization"},
      {tu::UnmarshalError<Project>("18 00"), "proto: wrong wireType = 0 for field ProjectStatus"},
      {tu::UnmarshalError<TovikIdList>("0c"), "proto: TovikIdList: wiretype end group for non-group"},
      {tu::UnmarshalError<ProjectRef>("08 00"), "proto: wrong wireType = 0 for field Id"},
      {tu::UnmarshalError<BootstrapInfra>("18 00"), "proto: wrong wireType = 0 for field BootstrapInfraSpec"},
      {tu::UnmarshalError<BootstrapAgentTemplateSpec>("28 00 3a 00 48 00"),
       "proto: wrong wireType = 0 for field OutOfClusterTemplate"},
      {tu::UnmarshalError<BootstrapAgent>("20 00"), "proto: wrong wireType = 0 for field BootStrapAgentStatus"},
      {tu::UnmarshalError<BootstrapAgentList>("18 00"), "proto: wrong wireType = 0 for field Items"},
      {tu::UnmarshalError<RelayNetwork>("18 00"), "proto: wrong wireType = 0 for field RelayNetworkSpec"},
      {tu::UnmarshalError<RelayNetworkSpec>("10 00"), "proto: wrong wireType = 0 for field Clusterhost"},
      {tu::UnmarshalError<RelayNetworkStatus>("0c"), "proto: RelayNetworkStatus: wiretype end group for non-group"},
      {tu::UnmarshalError<RelayNetworkStatus>("00"), "proto: RelayNetworkStatus: illegal tag 0 (wire type 0)"},
      {tu::UnmarshalError<RegionalRelayProxy>("10 00"), "proto: wrong wireType = 0 for field TovikMeta"},
      {tu::UnmarshalError<RelayProxyConfiguration>("08 00"), "proto: wrong wireType = 0 for field OstrelAddr"},
      {tu::UnmarshalError<APIKeysValidityInfo>("12 00"), "proto: wrong wireType = 2 for field Validity"},
      // Varints, lengths and skipped fields.
      {tu::UnmarshalError<AccountSpec>("ff ff ff ff ff ff ff ff ff ff 01"), "proto: integer overflow"},
      {tu::UnmarshalError<AccountStatus>("08 ff ff ff ff ff ff ff ff ff ff 01"), "proto: integer overflow"},
      {tu::UnmarshalError<AccountSpec>("0a 80 80 80 80 80 80 80 80 80 01"),
       "proto: negative length found during unmarshaling"},
      {tu::UnmarshalError<AccountSpec>("0a 05 61"), "unexpected EOF"},
      {tu::UnmarshalError<AccountSpec>("4e"), "proto: illegal wireType 6"},
      {tu::UnmarshalError<AccountSpec>("4f"), "proto: illegal wireType 7"},
      // A nested decoder's error passes through unchanged.
      {tu::UnmarshalError<Account>("1a 02 78 00"), "proto: wrong wireType = 0 for field Usertype"},
      {tu::UnmarshalError<RelayNetworkSpec>("0a 02 0a 00"), "proto: wrong wireType = 2 for field PlacementType"},
      // Times out of the Timestamp range.
      {tu::UnmarshalError<BootStrapAgentStatus>("1a 06 10 80 94 eb dc 03"),
       "timestamp: &Timestamp{Seconds:0, Nanos:1000000000}: nanos not in range [0, 1e9)"},
      {tu::UnmarshalError<BootStrapAgentStatus>("1a 07 08 80 83 d1 ff af 07"),
       "timestamp: &Timestamp{Seconds:253402300800, Nanos:0} after 10000-01-01"},
      {tu::UnmarshalError<AccountStatus>(With("22", "0b 08 ff 91 b8 c3 98 fe ff ff ff 01")),
       "timestamp: &Timestamp{Seconds:-62135596801, Nanos:0} before 0001-01-01"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);

  // Hostile nesting: groups inside an undeclared field are walked without recursion, however
  // deep they go, and a closed one is dropped whole.
  std::string open(200000, '\x4b');
  AccountSpec deep;
  auto unclosed = deep.Unmarshal(open);
  ASSERT_FALSE(unclosed);
  EXPECT_EQ(unclosed.error().Text(), "unexpected EOF");
  ASSERT_TRUE(deep.Unmarshal(open + std::string(200000, '\x4c') + "\x0a\x01\x66"));
  EXPECT_EQ(deep.firstName, "f");
}

TEST(OstrelBinary, UnknownFieldsRepeatsAndMerges) {
  // Field 9 of an account spec is not declared: every wire type is skipped and dropped, a group
  // with what it holds.
  for (const char* unknown : {"48 05", "49 01 02 03 04 05 06 07 08", "4a 01 ff", "4d 01 02 03 04", "4b 08 01 4c"}) {
    AccountSpec s;
    ASSERT_TRUE(s.Unmarshal(Unhex(std::string("0a 01 66 ") + unknown + " 7a 01 75"))) << unknown;
    EXPECT_EQ(tu::MarshalHex(s), "0a 01 66 7a 01 75") << unknown;
  }
  // Map entries: a missing key is "", a missing value false, a later pair replaces an earlier
  // one, an undeclared field of an entry is skipped.
  struct MapCase {
    const char* hex;
    std::map<std::string, bool> want;
  } maps[] = {
      {"9a 01 02 10 01", {{"", true}}},
      {"9a 01 03 0a 01 61", {{"a", false}}},
      {"9a 01 00", {{"", false}}},
      {"9a 01 05 0a 01 61 10 01 9a 01 05 0a 01 61 10 00", {{"a", false}}},
      {"9a 01 07 0a 01 61 10 01 18 05", {{"a", true}}},
      {"9a 01 05 0a 01 62 10 02 9a 01 05 0a 01 61 10 00", {{"a", false}, {"b", true}}},
  };
  for (const auto& m : maps) {
    OrganizationSpec s;
    ASSERT_TRUE(s.Unmarshal(Unhex(m.hex))) << m.hex;
    EXPECT_EQ(s.protectedResources, m.want) << m.hex;
  }
  // Reading the same map twice leaves one entry per key.
  ProjectSpec twice;
  ASSERT_TRUE(twice.Unmarshal(Unhex("42 06 0a 00 12 02 08 02")));
  ASSERT_TRUE(twice.Unmarshal(Unhex("42 06 0a 00 12 02 08 03")));
  ASSERT_EQ(twice.profileQuota.size(), 1u);
  EXPECT_EQ(twice.profileQuota[""]->maxInstances, 3);
  ProjectSpec absent;
  ASSERT_TRUE(absent.Unmarshal(Unhex("42 05 0a 03 67 70 75")));
  ASSERT_EQ(absent.profileQuota.count("gpu"), 1u);
  EXPECT_FALSE(absent.profileQuota["gpu"]);
  // Two occurrences of an embedded spec merge field by field.
  Account a;
  ASSERT_TRUE(a.Unmarshal(Unhex("1a 03 0a 01 66 1a 03 12 01 6c")));
  EXPECT_EQ(a.spec.firstName, "f");
  EXPECT_EQ(a.spec.lastName, "l");
  // Decoding on top of a record keeps what the input does not mention.
  Organization o;
  o.metadata.name = "kept";
  ASSERT_TRUE(o.Unmarshal(Unhex("1a 02 10 01")));
  EXPECT_EQ(o.metadata.name, "kept");
  EXPECT_TRUE(o.spec.active);
  // A present empty settings record and a present zero quota come back present.
  OrganizationSpec spec;
  ASSERT_TRUE(spec.Unmarshal(Unhex("8a 01 00")));
  EXPECT_TRUE(spec.settings);
  ProjectSpec quota;
  ASSERT_TRUE(quota.Unmarshal(Unhex("22 00")));
  ASSERT_TRUE(quota.clusterResourceQuota);
  // Booleans: any non-zero varint is true, the last occurrence wins, and true is written as 1.
  BootstrapAgentTemplateSpec b;
  ASSERT_TRUE(b.Unmarshal(Unhex("20 01 20 00")));
  EXPECT_FALSE(b.autoApprove);
  ASSERT_TRUE(b.Unmarshal(Unhex("20 02")));
  EXPECT_EQ(tu::MarshalHex(b), "20 01");
  // A host entry with both fields zero comes back present; lists append in input order.
  ASSERT_TRUE(b.Unmarshal(Unhex("3a 00 3a 02 10 01")));
  ASSERT_EQ(b.hosts.size(), 2u);
  EXPECT_EQ(b.hosts[1].type, BootstrapTemplateHostType::HostTypeInternal);
  RelayNetworkList relays;
  ASSERT_TRUE(relays.Unmarshal(Unhex("1a 00 1a 0a 1a 08 0a 00 3a 04 61 62 63 64")));
  ASSERT_EQ(relays.items.size(), 2u);
  EXPECT_EQ(relays.items[1].spec.userhost, "abcd");
  // Status records read fields and keep none.
  PartnerStatus st;
  ASSERT_TRUE(st.Unmarshal(Unhex("08 01 12 01 61")));
  EXPECT_EQ(tu::MarshalHex(st), "");
  // maxInstances keeps the low 32 bits of the varint.
  ProfileQuota q;
  ASSERT_TRUE(q.Unmarshal(Unhex("08 ff ff ff ff ff ff ff ff ff 01")));
  EXPECT_EQ(q.maxInstances, -1);
  // NaN and -0 come back with their bits.
  ProjectResourceQuota f;
  ASSERT_TRUE(f.Unmarshal(Unhex("0d 00 00 c0 7f 8d 01 00 00 c0 3f")));
  EXPECT_TRUE(std::isnan(f.cpuRequests));
  EXPECT_EQ(f.ephemeralStorageLimits, 1.5f);
}

TEST(OstrelBinary, Times) {
  struct Case {
    const char* what;
    const char* hex;
    record::Time want;
  } cases[] = {
      {"the zero time", "1a 0b 08 80 92 b8 c3 98 fe ff ff ff 01", record::Time{}},
      {"an empty body is the epoch", "1a 00", record::Time::Unix(0)},
      // A second occurrence replaces the first whole: its missing nanos are 0.
      {"second occurrence replaces", "1a 04 08 0a 10 05 1a 02 08 14", record::Time::Unix(20)},
  };
  for (const auto& c : cases) {
    BootStrapAgentStatus s;
    s.lastCheckedIn = record::Time::Unix(99, 9);
    ASSERT_TRUE(s.Unmarshal(Unhex(c.hex))) << c.what;
    EXPECT_EQ(s.lastCheckedIn.seconds, c.want.seconds) << c.what;
    EXPECT_EQ(s.lastCheckedIn.nanos, c.want.nanos) << c.what;
  }
  // A failed time keeps the earlier value; the fields before it stay set.
  BootStrapAgentStatus kept;
  kept.lastCheckedIn = record::Time::Unix(7);
  ASSERT_FALSE(kept.Unmarshal(Unhex("12 01 61 1a 06 10 80 94 eb dc 03")));
  EXPECT_EQ(kept.ipAddress, "a");
  EXPECT_EQ(kept.lastCheckedIn.seconds, 7);
  // A time given in another zone is written as the same instant and decodes in UTC.
  BootStrapAgentStatus zoned, utc;
  zoned.lastCheckedIn = record::Time{1700000000, 0, 3600};
  utc.lastCheckedIn = record::Time::Unix(1700000000);
  EXPECT_EQ(tu::MarshalHex(zoned), tu::MarshalHex(utc));
  // A time in the year 10000 has no Timestamp form: encoding fails with no bytes.
  BootstrapAgent late;
  late.status.lastCheckedIn = record::Time::Unix(253402300800);
  auto bytes = late.Marshal();
  ASSERT_FALSE(bytes);
  EXPECT_EQ(bytes.error().Text(), "timestamp: &Timestamp{Seconds:253402300800, Nanos:0} after 10000-01-01");
  // An optional time absent is not written, present it is.
  AccountStatus login;
  EXPECT_EQ(tu::MarshalHex(login), "");
  login.lastLogin = record::Time::Unix(1);
  EXPECT_EQ(tu::MarshalHex(login), "22 02 08 01");
}

}  // namespace ostrel_binary_test
}  // namespace tkctl::types::ostrel
