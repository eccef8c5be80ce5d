// The v2 cluster records against protoc and the bytes, texts and JSON the family fixes: a filled
// sample of every record agrees with protoc, the registered descriptor is protoc's, every record
// and enumeration is registered by its full name at its index, and the family's rules (always
// written parts and times, merge-decoding, error texts, JSON omission, enumeration names, the
// YAML printout, the kubeconfig kept out of the text form) hold on small tables of cases.
#include <gtest/gtest.h>

#include <string>

#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/schema_file_checks.h"
#include "proto/types/infra/v2/cluster.rec.h"

namespace tkctl::types::infra::v2 {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace cluster_records_test {

namespace tu = record::testutil;
using tu::Hex;
using tu::Unhex;

constexpr const char* kSchema = "types/infra/v2/cluster.proto";

// The 22 records in index order.
const record::MessageTable* const kRecords[] = {
    &ProjectCluster::kTable,     &CapiConfig::kTable,           &KubeConfig::kTable,
    &ClusterTemplateRef::kTable, &ProjectMeta::kTable,          &SharingSpec::kTable,
    &ClusterSpec::kTable,        &ClusterCondition::kTable,     &NodePoolConditions::kTable,
    &NodePoolCondition::kTable,  &FirewallConditions::kTable,   &FirewallCondition::kTable,
    &ClusterUpdateCondition::kTable, &MachineHealthCheckStatus::kTable,
    &MachineHealthCheckCondition::kTable, &ClusterStatus::kTable, &Cluster::kTable,
    &ClusterList::kTable,        &ClusterHealthEvent::kTable,   &ClusterHealthStatusView::kTable,
    &ClusterHealth::kTable,      &V2InfraCluster::kTable,
};

// The 11 enumerations in index order.
const record::EnumTable* const kEnums[] = {
    &NodePoolConditionType_table, &FirewallConditionType_table, &MachineHealthCheckConditionType_table,
    &ClusterConditionStatus_table, &TemplateType_table, &PlatformType_table, &IpAllocationType_table,
    &ClusterConditionType_table, &ClusterType_table, &ClusterHealthStatus_table, &ClusterShareMode_table,
};

// The zero time as a Timestamp body: seconds -62135596800.
constexpr const char* kZeroTime = "0b 08 80 92 b8 c3 98 fe ff ff ff 01";

template <class R>
std::string Json(const R& r) {
  auto j = r.MarshalJSON();
  EXPECT_TRUE(j.has_value()) << j.error().Text();
  return j ? *j : "";
}

TEST(ClusterV2Records, EveryRecordAgreesWithProtoc) { tu::ExpectEveryRecordAgreesWithProtoc(kRecords, kSchema, 4); }

TEST(ClusterV2Records, RegisteredDescriptorIsProtocs) {
  tu::ExpectRegisteredDescriptorIsProtocs(*Cluster::kTable.file(), kSchema, "cluster.proto");
}

TEST(ClusterV2Records, RegistrationIndexesAndNames) {
  for (auto reg : {record::Registry::kNameTable, record::Registry::kDescriptor}) {
    for (const auto* t : kRecords) EXPECT_EQ(record::FindMessage(t->full_name(), reg), t) << t->full_name();
    for (const auto* e : kEnums) EXPECT_EQ(record::FindEnum(e->full_name, reg), e) << e->full_name;
    const auto* file = record::FindFile("cluster.proto", reg);
    ASSERT_NE(file, nullptr);
    EXPECT_STREQ(file->package, "corvane.infra.types.v2");
  }
  ASSERT_EQ(std::size(kRecords), 22u);
  for (int i = 0; i < 22; ++i) {
    ASSERT_EQ(kRecords[i]->path_len, 1);
    EXPECT_EQ(kRecords[i]->path()[0], i) << kRecords[i]->full_name();
  }
  for (int i = 0; i < 11; ++i) {
    ASSERT_EQ(kEnums[i]->path_len, 1);
    EXPECT_EQ(kEnums[i]->path[0], i) << kEnums[i]->full_name;
  }
  EXPECT_STREQ(ClusterType_table.full_name, "corvane.infra.types.v2.ClusterType");
  EXPECT_EQ(Cluster::XXX_MessageName(), "corvane.infra.types.v2.Cluster");
  EXPECT_EQ(ClusterStatus{}.Descriptor().path[0], 15);
  // Getters of an absent record give the zero value, a by-value part all zero.
  record::Ptr<ClusterStatus> none;
  EXPECT_EQ(none->GetHealth(), ClusterHealth{});
  EXPECT_TRUE(none->GetHealth().GetHealthStatusModifiedAt().IsZero());
  record::Ptr<ClusterSpec> no_spec;
  EXPECT_EQ(no_spec->GetClusterType(), ClusterType::Cluster_type_ignore);
  EXPECT_FALSE(no_spec->GetSharing());
}

// Names by number (an unnamed number as its signed decimal text) and numbers by exact name.
TEST(ClusterV2Records, EnumerationNamesAndNumbers) {
  struct Case {
    std::string got;
    const char* want;
  } names[] = {
      {String(ClusterConditionType{33}), "ClusterFirewallUpdated"},
      {String(ClusterConditionType{34}), "34"},
      {String(ClusterConditionType{-1}), "-1"},
      {String(ClusterType{0}), "Cluster_type_ignore"},
      {String(ClusterType{1}), "Vmware_vsphere"},
      {String(ClusterShareMode{1}), "ALL"},
      {String(ClusterHealthStatus{0}), "Ignore"},
      {String(NodePoolConditionType{4}), "NodePoolUpdated"},
      {String(MachineHealthCheckConditionType{2}), "MachineHealthCheckUpdated"},
      {String(FirewallConditionType{2}), "FirewallDelete"},
  };
  for (const auto& c : names) EXPECT_EQ(c.got, c.want);
  EXPECT_EQ(record::EnumNumber(ClusterConditionType_table, "ClusterProvisioned"), 14);
  EXPECT_EQ(record::EnumNumber(ClusterConditionType_table, "clusterprovisioned"), std::nullopt);
  EXPECT_EQ(record::EnumNumber(ClusterType_table, "Gke"), 4);
  // The condition types are numbered 0 to 33 without a gap.
  EXPECT_EQ(ClusterConditionType_table.value_count, 34);
  for (int32_t n = 0; n < 34; ++n) EXPECT_NE(record::EnumName(ClusterConditionType_table, n), nullptr) << n;
}

// Bytes that the family fixes: times and parts held by value always written, optional records
// written when present, zero scalars left out, map entries with both fields.
TEST(ClusterV2Binary, BytesTheFamilyFixes) {
  ClusterSpec with_sharing;
  with_sharing.sharing.emplace();
  NodePoolConditions two_versions;
  two_versions.name = "a";
  two_versions.eligibleUpgradeVersions = {"", ""};
  ClusterCondition minus_one;
  minus_one.type = ClusterConditionType{-1};
  V2InfraCluster labelled;
  labelled.provisioned = true;
  labelled.labels.emplace("", "");
  struct Case {
    const char* what;
    std::string ours;
    std::string want;
  } cases[] = {
      {"empty condition", tu::MarshalHex(ClusterCondition{}), std::string("1a ") + kZeroTime},
      {"empty status", tu::MarshalHex(ClusterStatus{}),
       std::string("22 0d 22 ") + kZeroTime + " 4a " + kZeroTime},
      {"empty spec", tu::MarshalHex(ClusterSpec{}), ""},
      {"spec with empty sharing", tu::MarshalHex(with_sharing), "7a 00"},
      {"two empty upgrade versions", tu::MarshalHex(two_versions), std::string("0a 01 61 22 00 22 00 2a ") + kZeroTime},
      {"condition type -1", tu::MarshalHex(minus_one),
       std::string("08 ff ff ff ff ff ff ff ff ff 01 1a ") + kZeroTime},
      {"empty label pair", tu::MarshalHex(labelled), std::string("32 ") + kZeroTime + " 50 01 62 04 0a 00 12 00"},
      {"update condition", tu::MarshalHex(ClusterUpdateCondition{}), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.ours, Hex(Unhex(c.want))) << c.what;

  // An empty cluster: the empty type header, the metadata, the empty spec, the 28-byte status.
  std::string cluster = tu::MarshalHex(Cluster{});
  EXPECT_EQ(cluster.substr(0, 8), "0a 00 12");
  const std::string tail = Hex(Unhex(std::string("1a 00 22 1c 22 0d 22 ") + kZeroTime + " 4a " + kZeroTime));
  ASSERT_GT(cluster.size(), tail.size());
  EXPECT_EQ(cluster.substr(cluster.size() - tail.size()), tail);

  ClusterSpec back;
  ASSERT_TRUE(back.Unmarshal(Unhex("7a 00")));
  EXPECT_TRUE(back.sharing);
  ClusterCondition neg;
  ASSERT_TRUE(neg.Unmarshal(Unhex("08 ff ff ff ff ff ff ff ff ff 01")));
  EXPECT_EQ(static_cast<int>(neg.type), -1);
  V2InfraCluster empty_entry;
  ASSERT_TRUE(empty_entry.Unmarshal(Unhex("62 00")));
  ASSERT_EQ(empty_entry.labels.size(), 1u);
  EXPECT_EQ(empty_entry.labels.begin()->first, "");
  // The deterministic form writes map entries in key order.
  V2InfraCluster ba;
  ba.labels.emplace("b", "2");
  ba.labels.emplace("a", "1");
  EXPECT_EQ(tu::MarshalHex(ba), Hex(Unhex(std::string("32 ") + kZeroTime + " 62 06 0a 01 61 12 01 31 62 06 0a 01 62 12 01 32")));
}

TEST(ClusterV2Binary, DecodingErrors) {
  struct Case {
    std::string got;
    const char* want;
  } cases[] = {
      {tu::UnmarshalError<ClusterCondition>("00"), "proto: ClusterCondition: illegal tag 0 (wire type 0)"},
      {tu::UnmarshalError<V2InfraCluster>("00"), "proto: V2InfraCluster: illegal tag 0 (wire type 0)"},
      {tu::UnmarshalError<ClusterUpdateCondition>("0c"), "proto: ClusterUpdateCondition: wiretype end group for non-group"},
      {tu::UnmarshalError<ClusterStatus>("04"), "proto: ClusterStatus: wiretype end group for non-group"},
      {tu::UnmarshalError<ClusterCondition>("0a 00"), "proto: wrong wireType = 2 for field Type"},
      {tu::UnmarshalError<ClusterCondition>("1a 05 08 01"), "unexpected EOF"},
      {tu::UnmarshalError<Cluster>("08 00"), "proto: wrong wireType = 0 for field TovikTypeMeta"},
      {tu::UnmarshalError<Cluster>("10 00"), "proto: wrong wireType = 0 for field TovikMeta"},
      {tu::UnmarshalError<Cluster>("18 00"), "proto: wrong wireType = 0 for field ClusterSpec"},
      {tu::UnmarshalError<Cluster>("20 00"), "proto: wrong wireType = 0 for field ClusterStatus"},
      {tu::UnmarshalError<ClusterList>("10 00"), "proto: wrong wireType = 0 for field Metadata"},
      {tu::UnmarshalError<ClusterStatus>("28 00"), "proto: wrong wireType = 0 for field ClusterFQDN"},
      {tu::UnmarshalError<ClusterStatus>("30 00"), "proto: wrong wireType = 0 for field ControlPlaneK8SVersion"},
      {tu::UnmarshalError<ClusterStatus>("10 00"), "proto: wrong wireType = 0 for field NodepoolConditions"},
      {tu::UnmarshalError<NodePoolConditions>("12 00 10 00"), "proto: wrong wireType = 0 for field K8SVersion"},
      {tu::UnmarshalError<ClusterHealth>("22 00 08 00"), "proto: wrong wireType = 0 for field ClusterID"},
      {tu::UnmarshalError<ClusterHealth>("20 00"), "proto: wrong wireType = 0 for field HealthStatusModifiedAt"},
      {tu::UnmarshalError<ClusterHealthEvent>("08 00"), "proto: wrong wireType = 0 for field ClusterId"},
      {tu::UnmarshalError<V2InfraCluster>("3a 00"), "proto: wrong wireType = 2 for field PartnerId"},
      {tu::UnmarshalError<ClusterSpec>("6a 00"), "proto: wrong wireType = 2 for field InputType"},
      {tu::UnmarshalError<ClusterSpec>("ff ff ff ff ff ff ff ff ff ff 01"), "proto: integer overflow"},
      {tu::UnmarshalError<ClusterCondition>("1a ff ff ff ff ff ff ff ff ff 01"),
       "proto: negative length found during unmarshaling"},
      {tu::UnmarshalError<ClusterSpec>("9f 06"), "proto: illegal wireType 7"},
      {tu::UnmarshalError<ClusterSpec>("99 06 01 02"), "unexpected EOF"},
      // A nested decoder's error passes through unchanged.
      {tu::UnmarshalError<Cluster>("1a 02 0a 00"), "proto: wrong wireType = 2 for field ClusterType"},
      // Times out of the Timestamp range.
      {tu::UnmarshalError<ClusterCondition>("1a 06 10 80 94 eb dc 03"),
       "timestamp: &Timestamp{Seconds:0, Nanos:1000000000}: nanos not in range [0, 1e9)"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(ClusterV2Binary, UnknownFieldsRepeatsAndMerges) {
  // Field 99 of every skippable wire type, a group closed by its end key included, is dropped.
  for (const char* unknown : {"98 06 05", "99 06 01 02 03 04 05 06 07 08", "9a 06 01 ff", "9d 06 01 02 03 04",
                              "9b 06 08 01 9c 06"}) {
    ClusterSpec s;
    ASSERT_TRUE(s.Unmarshal(Unhex(std::string("1a 01 70 ") + unknown + " 3a 01 72"))) << unknown;
    EXPECT_EQ(tu::MarshalHex(s), "1a 01 70 3a 01 72") << unknown;
  }
  // Field 15 twice merges, field 3 twice keeps the second text.
  ClusterSpec spec;
  ASSERT_TRUE(spec.Unmarshal(Unhex("7a 02 08 01 1a 01 61 7a 02 12 00 1a 01 62")));
  ASSERT_TRUE(spec.sharing);
  EXPECT_TRUE(spec.sharing->enabled);
  EXPECT_EQ(spec.sharing->projects.size(), 1u);
  EXPECT_EQ(spec.blueprint, "b");
  // Status field 1 twice gives two conditions.
  ClusterStatus st;
  ASSERT_TRUE(st.Unmarshal(Unhex("0a 00 0a 00")));
  EXPECT_EQ(st.conditions.size(), 2u);
  // Only `reason` decoded into a filled condition keeps the rest.
  ClusterCondition c;
  c.type = ClusterConditionType::ClusterActive;
  c.status = common::TovikConditionStatus::Success;
  c.lastUpdated = record::Time::Unix(1700000000);
  ASSERT_TRUE(c.Unmarshal(Unhex("22 01 72")));
  EXPECT_EQ(c.type, ClusterConditionType::ClusterActive);
  EXPECT_EQ(c.status, common::TovikConditionStatus::Success);
  EXPECT_EQ(c.lastUpdated, record::Time::Unix(1700000000));
  EXPECT_EQ(c.reason, "r");
  // An empty Timestamp body is the Unix epoch; an out-of-range one leaves the time as it was.
  ClusterCondition epoch;
  ASSERT_TRUE(epoch.Unmarshal(Unhex("1a 00")));
  EXPECT_EQ(epoch.lastUpdated, record::Time::Unix(0));
  ASSERT_FALSE(epoch.Unmarshal(Unhex("1a 06 10 80 94 eb dc 03")));
  EXPECT_EQ(epoch.lastUpdated, record::Time::Unix(0));
  // A time in the year 10000 has no Timestamp form: encoding fails with no bytes.
  ClusterCondition late;
  late.lastUpdated = record::Time::Unix(253402300800);
  auto bytes = late.Marshal();
  ASSERT_FALSE(bytes);
  EXPECT_EQ(bytes.error().Text(), "timestamp: &Timestamp{Seconds:253402300800, Nanos:0} after 10000-01-01");
  // The field-less record reads any well-formed input and keeps nothing.
  ClusterUpdateCondition marker;
  ASSERT_TRUE(marker.Unmarshal(Unhex("08 01 12 01 61")));
  EXPECT_EQ(tu::MarshalHex(marker), "");
}

TEST(ClusterV2Json, WritingRules) {
  ClusterStatus conditions_only;
  conditions_only.conditions.emplace_back();
  KubeConfig kc;
  kc.clusterID = "c";
  kc.projectID = "p";
  kc.clusterName = "n";
  kc.kubeConfig = "k";
  KubeConfig kc_empty = kc;
  kc_empty.kubeConfig.clear();
  CapiConfig capi;
  capi.capiConfig = "ab";
  ProjectCluster pc;
  pc.projectID = "p1";
  pc.clusterID = "c1";
  ClusterSpec vsphere;
  vsphere.clusterType = ClusterType::Vmware_vsphere;
  vsphere.configJson = R"({"a":[1,2]})";
  ClusterHealthEvent down;
  down.status = ClusterHealthStatus::Disconnected;
  V2InfraCluster flat;
  flat.labels = {{"b", "2"}, {"a", "1"}};
  struct Case {
    const char* what;
    std::string ours;
    const char* want;
  } cases[] = {
      {"empty status", Json(ClusterStatus{}),
       R"({"health":{"health_status_modified_at":"0001-01-01T00:00:00Z"},"controlPlaneK8sVersionLastSyncTime":"0001-01-01T00:00:00Z"})"},
      {"status with one condition", Json(conditions_only),
       R"({"conditions":[{"type":"ClusterInitialized","status":"NotSet","lastUpdated":"0001-01-01T00:00:00Z","reason":"","duration":""}],"health":{"health_status_modified_at":"0001-01-01T00:00:00Z"},"controlPlaneK8sVersionLastSyncTime":"0001-01-01T00:00:00Z"})"},
      {"empty spec", Json(ClusterSpec{}), "{}"},
      {"vsphere spec", Json(vsphere), R"({"clusterType":"Vmware_vsphere","configJson":{"a":[1,2]}})"},
      {"kubeconfig", Json(kc), R"({"kubeConfig":"aw=="})"},
      {"empty kubeconfig", Json(kc_empty), "{}"},
      {"capi config", Json(capi), R"({"capiConfig":"YWI="})"},
      {"project cluster", Json(pc), R"({"projectID":"p1"})"},
      {"disconnected event", Json(down), R"({"status":"Disconnected","created_at":"0001-01-01T00:00:00Z"})"},
      {"flat cluster", Json(flat), R"({"health_status_modified_at":"0001-01-01T00:00:00Z","labels":{"a":"1","b":"2"}})"},
      {"empty node pool conditions", Json(NodePoolConditions{}),
       R"({"conditions":null,"eligibleUpgradeVersions":null,"k8sVersionLastSyncTime":"0001-01-01T00:00:00Z"})"},
      {"update condition", Json(ClusterUpdateCondition{}), "{}"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.ours, c.want) << c.what;
}

TEST(ClusterV2Json, ReadingRules) {
  ClusterSpec spec;
  ASSERT_TRUE(spec.UnmarshalJSON(R"({"clusterType":"Gke","shareMode":"NoSuchMode","config":"YWI="})"));
  EXPECT_EQ(spec.clusterType, ClusterType::Gke);
  EXPECT_EQ(spec.shareMode, ClusterShareMode::ClusterShareModeNotSet);
  EXPECT_EQ(spec.config, "ab");
  ASSERT_TRUE(spec.UnmarshalJSON(R"({"clusterType":null})"));
  EXPECT_EQ(spec.clusterType, ClusterType::Cluster_type_ignore);

  ClusterStatus st;
  ASSERT_TRUE(st.UnmarshalJSON(R"({"cluster_fqdn":"a.example","ClusterFQDN":"b"})"));
  EXPECT_EQ(st.ClusterFQDN, "a.example");

  ProjectCluster pc;
  ASSERT_TRUE(pc.UnmarshalJSON(R"({"projectID":"p","clusterID":"c"})"));
  EXPECT_EQ(pc.projectID, "p");
  EXPECT_EQ(pc.clusterID, "");
  KubeConfig kc;
  ASSERT_TRUE(kc.UnmarshalJSON(R"({"clusterID":"c","projectID":"p","clusterName":"n","kubeConfig":"aw=="})"));
  EXPECT_EQ(kc, [] {
    KubeConfig want;
    want.kubeConfig = "k";
    return want;
  }());
  ClusterHealthStatusView view;
  ASSERT_TRUE(view.UnmarshalJSON(R"({"clusterId":"x","status":"Healthy"})"));
  EXPECT_EQ(view.cluster_id, "");
  EXPECT_EQ(view.status, ClusterHealthStatus::Healthy);

  // An empty array read from JSON is present and written back as one.
  NodePoolConditions np;
  ASSERT_TRUE(np.UnmarshalJSON(R"({"conditions":[]})"));
  EXPECT_EQ(Json(np), R"({"conditions":[],"eligibleUpgradeVersions":null,"k8sVersionLastSyncTime":"0001-01-01T00:00:00Z"})");
}

// Raw JSON fields are written compacted and read as the value stands, a null included; the
// binary form keeps the text as it was read.
TEST(ClusterV2Json, RawJsonCompactAndKeptAsRead) {
  ClusterSpec spread;
  spread.clusterType = ClusterType::Eksa_bm;
  spread.configJson = "{\n  \"kind\" : \"Cluster\",\n  \"spec\": { \"n\" : [1, 2] }\n}";
  spread.clusterParameters = "[ 1 ,\t2 ]";
  MachineHealthCheckStatus mhc;
  mhc.name = "m";
  mhc.status = "{ \"ok\" : true }";
  struct Case {
    const char* what;
    std::string ours;
    const char* want;
  } cases[] = {
      {"spec", Json(spread),
       R"({"clusterType":"Eksa_bm","configJson":{"kind":"Cluster","spec":{"n":[1,2]}},"clusterParameters":[1,2]})"},
      {"machine health check", Json(mhc), R"({"name":"m","conditions":null,"status":{"ok":true}})"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.ours, c.want) << c.what;

  ClusterSpec read;
  ASSERT_TRUE(read.UnmarshalJSON(R"({"configJson": { "a" : 1 },"clusterParameters":null})"));
  EXPECT_EQ(read.configJson, R"({ "a" : 1 })");
  EXPECT_EQ(read.clusterParameters, "null");
  EXPECT_EQ(Json(read), R"({"configJson":{"a":1},"clusterParameters":null})");
  ClusterSpec decoded;
  ASSERT_TRUE(decoded.Unmarshal(*read.Marshal()));
  EXPECT_EQ(decoded.configJson, R"({ "a" : 1 })");
}

TEST(ClusterV2Forms, YamlAndTextForms) {
  Cluster c;
  c.spec.clusterType = ClusterType::Vmware_vsphere;
  std::string yaml = record::PrintYAML(c);
  EXPECT_NE(yaml.find("clusterspec:\n"), std::string::npos) << yaml;
  EXPECT_NE(yaml.find("clustertype: 1\n"), std::string::npos) << yaml;
  EXPECT_NE(yaml.find("toviktypemeta:"), std::string::npos) << yaml;
  CapiConfig capi;
  capi.clusterID = "cid";
  EXPECT_NE(record::PrintYAML(capi).find("clusterid: cid\n"), std::string::npos) << record::PrintYAML(capi);

  // The kubeconfig stays in the binary and JSON forms but never shows in the text form.
  KubeConfig kc;
  kc.clusterName = "prod";
  kc.kubeConfig = "secret-token";
  EXPECT_EQ(kc.String().find("secret-token"), std::string::npos) << kc.String();
  EXPECT_NE(kc.String().find("prod"), std::string::npos) << kc.String();
  KubeConfig back;
  ASSERT_TRUE(back.Unmarshal(*kc.Marshal()));
  EXPECT_EQ(back.kubeConfig, "secret-token");
}

}  // namespace cluster_records_test
}  // namespace tkctl::types::infra::v2
