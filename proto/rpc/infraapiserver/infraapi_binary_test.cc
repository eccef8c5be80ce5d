// The binary form of the infrastructure API's messages: the bytes the messages fix (always
// written metadata and options, present-but-empty records, ten-byte negative numbers, list
// elements that are empty texts, map entries), the decoding loop's errors and their texts,
// merging of repeated fields, and the map-entry reader.
#include <gtest/gtest.h>

#include <string>

#include "pkg/runtime/record/record.h"
#include "proto/rpc/infraapiserver/cluster.rec.h"
#include "proto/rpc/infraapiserver/gateway.rec.h"
#include "proto/rpc/infraapiserver/infraapi_testing.h"

namespace tkctl::rpc::infraapiserver {
namespace infraapi_binary_test {

namespace tu = record::testutil;
namespace v2 = types::infra::v2;
using testing::EmptyMetaFieldHex;
using tu::Hex;
using tu::Unhex;

std::string Cat(std::string a, std::string_view b) { return Hex(Unhex(a) + Unhex(b)); }

TEST(InfraApiBinary, BytesTheMessagesFix) {
  const std::string meta = EmptyMetaFieldHex();
  ClusterConditionStatusRequest cond;
  V2ApplyDryRunResponse empty_diff;
  empty_diff.diffJsonPatch.emplace();
  V2ApplyDryRunOperation one_empty_error;
  one_empty_error.errors = {""};
  JsonPatch empty_value;
  empty_value.value.emplace();
  DeleteClusterRequest forced;
  forced.force = true;
  UpdateCapiConfigRequest capi_id;
  capi_id.capiConfig.clusterID = "c";
  SelectClustersForConditionsRequest eksa, minus;
  eksa.clusterType = v2::ClusterType::Eksa_bm;
  minus.clusterType = v2::ClusterType{-1};
  UpgradeClusterRequest pools;
  pools.nodepools = {"a", ""};
  RegisterClusterRequest reg;
  ScaleClusterRequest scale_workers;
  scale_workers.scaleWorkerNode = true;
  ScaleNodePoolRequest minus_size;
  minus_size.size = -1;
  ClusterUpgradeAvailableResponse cp_entry, np_entry;
  cp_entry.controlplaneUpgradeVersions[""] = false;
  np_entry.nodepoolUpgradeVersions["ab"] = true;
  NodepoolUpgradeAvailableResponse versions;
  versions.nodepoolUpgradeVersions = {"", "1.29"};
  AddMHCRemediationSkipRequest machines;
  machines.machines = {"", "m"};
  UpdateMachineHealthCheckStatusRequest statuses;
  statuses.clusterMachineHealthCheckStatuses.resize(2);
  statuses.clusterMachineHealthCheckStatuses[1].name = "n";
  GetClustersByTypeRequest by_type_empty_opts, gke, by_type_minus, ids;
  by_type_empty_opts.options.emplace();
  gke.clusterType = v2::ClusterType::Gke;
  by_type_minus.clusterType = v2::ClusterType{-1};
  ids.projectIDs = {"", "p"};
  ProviderInUse in_use;
  in_use.providerInUse = true;
  IsBlueprintUpdateAllowedByTemplateResponse no_x, minus_allowed;
  no_x.allowed = Allowed::ALLOWED_NO;
  no_x.error = "x";
  minus_allowed.allowed = Allowed{-1};
  SharingRequest shared;
  shared.sharing.emplace();
  GetClustersUsingTemplateResp one_cnv;
  one_cnv.clusters.resize(1);
  IsBlueprintUpdateAllowedByTemplateRequest minus_project;
  minus_project.projectId = -1;
  RegisterGatewayRequest csr;
  csr.signingRequest = "\x01\x02";
  GetGatewayInProjectsRequest gw_projects;
  gw_projects.projects = {"", "p1"};
  const std::string minus_ten = "ff ff ff ff ff ff ff ff ff 01";
  struct Case {
    const char* what;
    std::string ours;
    std::string want;
  } cases[] = {
      {"fieldless", tu::MarshalHex(DeleteClusterResponse{}) + tu::MarshalHex(Empty{}) +
                        tu::MarshalHex(DeleteGatewayResponse{}), ""},
      {"condition request", tu::MarshalHex(cond), meta},
      {"present empty diff", tu::MarshalHex(empty_diff), "12 00"},
      {"null diff", tu::MarshalHex(V2ApplyDryRunResponse{}), ""},
      {"one empty error", tu::MarshalHex(one_empty_error), "22 00"},
      {"present empty value", tu::MarshalHex(empty_value), "1a 00"},
      {"null value", tu::MarshalHex(JsonPatch{}), ""},
      {"empty diff", tu::MarshalHex(Diff{}), ""},
      {"delete not forced", tu::MarshalHex(DeleteClusterRequest{}), meta},
      {"delete forced", tu::MarshalHex(forced), Cat(meta, "10 01")},
      {"capi with id", tu::MarshalHex(capi_id), Cat(meta, "12 03 0a 01 63")},
      {"capi empty", tu::MarshalHex(UpdateCapiConfigRequest{}), Cat(meta, "12 00")},
      {"kube empty", tu::MarshalHex(GetKubeConfigRequest{}), Cat(meta, "12 00")},
      {"select nothing", tu::MarshalHex(SelectClustersForConditionsRequest{}), ""},
      {"select eksa", tu::MarshalHex(eksa), "10 05"},
      {"select -1", tu::MarshalHex(minus), "10 " + minus_ten},
      {"upgrade pools", tu::MarshalHex(pools), Cat(meta, "2a 01 61 2a 00")},
      {"upgrade nothing", tu::MarshalHex(UpgradeClusterRequest{}), meta},
      {"register empty", tu::MarshalHex(reg), ""},
      {"sync control plane", tu::MarshalHex(SynchronizeControlPlaneVersionRequest{}), meta},
      {"scale nothing", tu::MarshalHex(ScaleClusterRequest{}), meta},
      {"scale workers", tu::MarshalHex(scale_workers), Cat(meta, "28 01")},
      {"size -1", tu::MarshalHex(minus_size), Cat(meta, "18 " + minus_ten)},
      {"upgrade available nothing", tu::MarshalHex(ClusterUpgradeAvailableResponse{}), ""},
      {"control-plane entry", tu::MarshalHex(cp_entry), "12 04 0a 00 10 00"},
      {"node-pool entry", tu::MarshalHex(np_entry), "1a 06 0a 02 61 62 10 01"},
      {"versions", tu::MarshalHex(versions), "12 00 12 04 31 2e 32 39"},
      {"delete mhc nothing", tu::MarshalHex(DeleteMachineHealthCheckRequest{}), meta},
      {"skip machines", tu::MarshalHex(machines), Cat(meta, "12 00 12 01 6d")},
      {"remediation response empty", tu::MarshalHex(MHCRemediationSkipResponse{}), ""},
      {"two statuses", tu::MarshalHex(statuses), "12 00 12 03 0a 01 6e"},
      {"in projects nothing", tu::MarshalHex(GetClusterInProjectsRequest{}), "0a 00"},
      {"provider id nothing", tu::MarshalHex(GetClusterWithProviderIDRequest{}), "0a 00"},
      {"by type nothing", tu::MarshalHex(GetClustersByTypeRequest{}), ""},
      {"by type empty options", tu::MarshalHex(by_type_empty_opts), "0a 00"},
      {"by type gke", tu::MarshalHex(gke), "10 04"},
      {"by type -1", tu::MarshalHex(by_type_minus), "10 " + minus_ten},
      {"project ids", tu::MarshalHex(ids), "1a 00 1a 01 70"},
      {"in use", tu::MarshalHex(in_use), "08 01"},
      {"not in use", tu::MarshalHex(ProviderInUse{}), ""},
      {"gke id empty", tu::MarshalHex(GetGkeProjectIdResponse{}), ""},
      {"allowed na", tu::MarshalHex(IsBlueprintUpdateAllowedByTemplateResponse{}), ""},
      {"allowed no x", tu::MarshalHex(no_x), "08 02 12 01 78"},
      {"allowed -1", tu::MarshalHex(minus_allowed), "08 " + minus_ten},
      {"sharing absent", tu::MarshalHex(SharingRequest{}), meta},
      {"sharing empty", tu::MarshalHex(shared), Cat(meta, "12 00")},
      {"empty name version", tu::MarshalHex(ClusterNameVersion{}), ""},
      {"one empty name version", tu::MarshalHex(one_cnv), "0a 00"},
      {"project id -1", tu::MarshalHex(minus_project), "08 " + minus_ten},
      {"gateway csr", tu::MarshalHex(csr), "12 02 01 02"},
      {"gateway projects", tu::MarshalHex(gw_projects), "0a 00 12 00 12 02 70 31"},
      {"gateway status empty", tu::MarshalHex(GatewayStatusDebugResponse{}), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.ours, Hex(Unhex(c.want))) << c.what;
  // Marshal of a message without fields is an empty, not a failed, byte list.
  auto none = Empty{}.Marshal();
  ASSERT_TRUE(none.has_value());
  EXPECT_TRUE(none->empty());
}

TEST(InfraApiBinary, DecodingErrorsAndTheirTexts) {
  struct Case {
    std::string got;
    const char* want;
  } cases[] = {
      // The key: end of input, overflow, the end-group test before the illegal-tag test.
      {tu::UnmarshalError<DebugCmdRequest>("80"), "unexpected EOF"},
      {tu::UnmarshalError<DebugCmdRequest>("ff ff ff ff ff ff ff ff ff ff"), "proto: integer overflow"},
      {tu::UnmarshalError<DebugCmdRequest>("ff ff ff ff ff ff ff ff ff ff 01"), "proto: integer overflow"},
      {tu::UnmarshalError<DebugCmdRequest>("ff ff ff ff ff ff ff ff ff 7f"),
       "proto: DebugCmdRequest: illegal tag -1 (wire type 7)"},
      {tu::UnmarshalError<DebugCmdRequest>("04"), "proto: DebugCmdRequest: wiretype end group for non-group"},
      {tu::UnmarshalError<DebugCmdRequest>("00"), "proto: DebugCmdRequest: illegal tag 0 (wire type 0)"},
      {tu::UnmarshalError<Empty>("00"), "proto: Empty: illegal tag 0 (wire type 0)"},
      {tu::UnmarshalError<Empty>("0c"), "proto: Empty: wiretype end group for non-group"},
      {tu::UnmarshalError<DeleteGatewayResponse>("00"), "proto: DeleteGatewayResponse: illegal tag 0 (wire type 0)"},
      {tu::UnmarshalError<DeleteGatewayResponse>("0c"),
       "proto: DeleteGatewayResponse: wiretype end group for non-group"},
      {tu::UnmarshalError<DeleteGatewayResponse>("0e"), "proto: illegal wireType 6"},
      // A shifted key with bit 31 set is a negative field number.
      {tu::UnmarshalError<DebugCmdResponse>("82 80 80 80 40"),
       "proto: DebugCmdResponse: illegal tag -2147483648 (wire type 2)"},
      // Wrong wire types name the member.
      {tu::UnmarshalError<DebugCmdRequest>("12 00 10 00"), "proto: wrong wireType = 0 for field ClusterName"},
      {tu::UnmarshalError<V2ApplyDryRunResponse>("10 00"), "proto: wrong wireType = 0 for field DiffJsonPatch"},
      {tu::UnmarshalError<ClusterConditionStatusRequest>("08 00"), "proto: wrong wireType = 0 for field TovikMeta"},
      {tu::UnmarshalError<DeleteClusterRequest>("12 00"), "proto: wrong wireType = 2 for field Force"},
      {tu::UnmarshalError<SelectClustersForConditionsRequest>("12 00"),
       "proto: wrong wireType = 2 for field ClusterType"},
      {tu::UnmarshalError<GetClustersByTypeRequest>("12 00"), "proto: wrong wireType = 2 for field ClusterType"},
      {tu::UnmarshalError<ScaleNodePoolRequest>("1a 00"), "proto: wrong wireType = 2 for field Size_"},
      {tu::UnmarshalError<ClusterUpgradeAvailableResponse>("10 00"),
       "proto: wrong wireType = 0 for field ControlplaneUpgradeVersions"},
      {tu::UnmarshalError<NodepoolUpgradeAvailableResponse>("10 00"),
       "proto: wrong wireType = 0 for field NodepoolUpgradeVersions"},
      {tu::UnmarshalError<GetClusterInProjectsRequest>("08 00"), "proto: wrong wireType = 0 for field QueryOptions"},
      {tu::UnmarshalError<GetGkeProjectIdResponse>("08 00"), "proto: wrong wireType = 0 for field GkeProjectId"},
      {tu::UnmarshalError<SharingRequest>("10 00"), "proto: wrong wireType = 0 for field Sharing"},
      {tu::UnmarshalError<ClusterNameVersion>("08 00"), "proto: wrong wireType = 0 for field ClusterName"},
      {tu::UnmarshalError<IsBlueprintUpdateAllowedByTemplateResponse>("0a 00"),
       "proto: wrong wireType = 2 for field Allowed"},
      {tu::UnmarshalError<GetGatewayInProjectsRequest>("10 00"), "proto: wrong wireType = 0 for field Projects"},
      {tu::UnmarshalError<UpdateMachineHealthCheckStatusRequest>("10 00"),
       "proto: wrong wireType = 0 for field ClusterMachineHealthCheckStatuses"},
      // Nested errors pass up unchanged, naming the innermost message or member.
      {tu::UnmarshalError<ClusterConditionResponse>("22 02 08 00"), "proto: wrong wireType = 0 for field Action"},
      {tu::UnmarshalError<ClusterConditionResponse>("22 01 04"),
       "proto: ConditionDebugAction: wiretype end group for non-group"},
      {tu::UnmarshalError<V2ApplyDryRunResponse>("12 03 0a 01 04"), "proto: JsonPatch: wiretype end group for non-group"},
      {tu::UnmarshalError<SharingRequest>("12 02 08 ff"), "unexpected EOF"},
      {tu::UnmarshalError<SharingRequest>("12 01 04"), "proto: SharingSpec: wiretype end group for non-group"},
      {tu::UnmarshalError<DebugCmdRequest>("0a 01 04"), "proto: TovikMeta: wiretype end group for non-group"},
      // Lengths, skipped fields and groups.
      {tu::UnmarshalError<DebugCmdResponse>("0a ff ff ff ff ff ff ff ff ff 01"),
       "proto: negative length found during unmarshaling"},
      {tu::UnmarshalError<GatewayStatusDebugResponse>("0a ff ff ff ff ff ff ff ff ff 01"),
       "proto: negative length found during unmarshaling"},
      {tu::UnmarshalError<DebugCmdResponse>("0a 05 61"), "unexpected EOF"},
      {tu::UnmarshalError<DebugCmdResponse>("19 01 02 03"), "unexpected EOF"},
      {tu::UnmarshalError<DebugCmdResponse>("1a 05 61"), "unexpected EOF"},
      {tu::UnmarshalError<DebugCmdResponse>("1b 08 01"), "unexpected EOF"},
      {tu::UnmarshalError<DebugCmdResponse>("1f"), "proto: illegal wireType 7"},
      // Map entries: a key that runs past the entry's end, even with input left after it.
      {tu::UnmarshalError<ClusterUpgradeAvailableResponse>("12 02 0a 05 61 62 63 64 65"), "unexpected EOF"},
      {tu::UnmarshalError<ClusterUpgradeAvailableResponse>("12 02 0a ff"), "unexpected EOF"},
      // The element whose decoding failed stays in its list.
      {tu::UnmarshalError<UpdateMachineHealthCheckStatusRequest>("12 00 12 02 08 00"),
       "proto: wrong wireType = 0 for field Name"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);

  UpdateMachineHealthCheckStatusRequest partly;
  EXPECT_FALSE(partly.Unmarshal(Unhex("12 03 0a 01 61 12 02 08 00")));
  ASSERT_EQ(partly.clusterMachineHealthCheckStatuses.size(), 2u);
  EXPECT_EQ(partly.clusterMachineHealthCheckStatuses[0].name, "a");
}

TEST(InfraApiBinary, MergesSkipsAndReadsBack) {
  // Unknown fields of every wire type, nested groups included, are skipped and dropped.
  DebugCmdResponse skipped;
  ASSERT_TRUE(skipped.Unmarshal(Unhex("0a 01 63 18 05 21 01 02 03 04 05 06 07 08 2a 01 78 "
                                      "33 3b 40 01 3c 34 35 01 02 03 04 12 01 6f")));
  EXPECT_EQ(skipped.command, "c");
  EXPECT_EQ(skipped.output, "o");
  EXPECT_EQ(tu::MarshalHex(skipped), "0a 01 63 12 01 6f");
  Empty empty;
  EXPECT_TRUE(empty.Unmarshal(Unhex("08 01 12 00")));
  EXPECT_TRUE(DeleteGatewayResponse{}.Unmarshal(Unhex("08 01 12 00")).has_value());
  // A key beyond 32 bits keeps its low 32 bits: field 1 of a text.
  DebugCmdResponse wide;
  ASSERT_TRUE(wide.Unmarshal(Unhex("8a 80 80 80 80 02 01 63")));
  EXPECT_EQ(wide.command, "c");

  // Texts: the last occurrence wins; records merge; lists append.
  ClusterTemplateIDRequest twice;
  ASSERT_TRUE(twice.Unmarshal(Unhex("0a 01 61 0a 01 62")));
  EXPECT_EQ(twice.templateID, "b");
  V2ApplyDryRunResponse diffs;
  ASSERT_TRUE(diffs.Unmarshal(Unhex("12 05 0a 03 0a 01 61 12 05 0a 03 0a 01 62")));
  ASSERT_TRUE(diffs.diffJsonPatch);
  ASSERT_EQ(diffs.diffJsonPatch->patch.size(), 2u);
  EXPECT_EQ(diffs.diffJsonPatch->patch[0].op, "a");
  EXPECT_EQ(diffs.diffJsonPatch->patch[1].op, "b");
  V2ApplyDryRunResponse present;
  ASSERT_TRUE(present.Unmarshal(Unhex("12 00")));
  EXPECT_TRUE(present.diffJsonPatch);
  V2ApplyDryRunOperation errs;
  ASSERT_TRUE(errs.Unmarshal(Unhex("22 00")));
  EXPECT_EQ(errs.errors, std::vector<std::string>{""});
  JsonPatch value;
  ASSERT_TRUE(value.Unmarshal(Unhex("1a 00")));
  EXPECT_TRUE(value.value);

  GetKubeConfigRequest kube;
  ASSERT_TRUE(kube.Unmarshal(Unhex("0a 03 0a 01 61 0a 03 12 01 64 12 03 1a 01 63 12 03 22 01 6b")));
  EXPECT_EQ(kube.metadata.name, "a");
  EXPECT_EQ(kube.metadata.displayName, "d");
  EXPECT_EQ(kube.kubeConfig.clusterName, "c");
  EXPECT_EQ(kube.kubeConfig.kubeConfig, "k");
  GetClusterHealthResponse healths;
  ASSERT_TRUE(healths.Unmarshal(Unhex("0a 00 0a 03 1a 01 72")));
  ASSERT_EQ(healths.clusterHealths.size(), 2u);
  EXPECT_EQ(healths.clusterHealths[1].reason, "r");

  // Varints: any non-zero bool is true; 32-bit members keep the low 32 bits; -1 comes back.
  DeleteClusterRequest force;
  ASSERT_TRUE(force.Unmarshal(Unhex("10 02")));
  EXPECT_TRUE(force.force);
  CanDoResponse can;
  ASSERT_TRUE(can.Unmarshal(Unhex("08 02")));
  EXPECT_EQ(tu::MarshalHex(can), "08 01");
  IsBlueprintUpdateAllowedByTemplateResponse low32;
  ASSERT_TRUE(low32.Unmarshal(Unhex("08 81 80 80 80 10")));
  EXPECT_EQ(low32.allowed, Allowed::ALLOWED_YES);
  ASSERT_TRUE(low32.Unmarshal(Unhex("08 ff ff ff ff ff ff ff ff ff 01")));
  EXPECT_EQ(static_cast<int32_t>(low32.allowed), -1);
  ASSERT_TRUE(low32.Unmarshal(Unhex("08 05")));
  EXPECT_EQ(String(low32.allowed), "5");
  GetClustersByTypeRequest type;
  ASSERT_TRUE(type.Unmarshal(Unhex("10 ff ff ff ff ff ff ff ff ff 01")));
  EXPECT_EQ(static_cast<int32_t>(type.clusterType), -1);
  ScaleNodePoolRequest size;
  ASSERT_TRUE(size.Unmarshal(Unhex("18 ff ff ff ff ff ff ff ff ff 01")));
  EXPECT_EQ(size.size, -1);
  EXPECT_EQ(size.GetSize_(), -1);

  // An empty options field creates a present, empty options record.
  GetClustersByTypeRequest opts;
  ASSERT_TRUE(opts.Unmarshal(Unhex("0a 00")));
  EXPECT_TRUE(opts.options);
  EXPECT_EQ(tu::MarshalHex(opts), "0a 00");
  // Bytes of length zero: present and empty, not written again.
  RegisterClusterRequest csr;
  ASSERT_TRUE(csr.Unmarshal(Unhex("12 00 0a 01 61 0a 01 62")));
  EXPECT_EQ(csr.token, "b");
  EXPECT_EQ(tu::MarshalHex(csr), "0a 01 62");
  AddNodePoolRequest pool;
  ASSERT_TRUE(pool.Unmarshal(Unhex("1a 00")));
  EXPECT_TRUE(pool.nodepool.empty());
  GetGatewayInProjectsRequest gw;
  ASSERT_TRUE(gw.Unmarshal(Unhex("0a 00 12 00 12 02 70 31")));
  EXPECT_EQ(gw.projects, (std::vector<std::string>{"", "p1"}));
}

TEST(InfraApiBinary, MapEntries) {
  struct Case {
    const char* in;
    std::map<std::string, bool> want;
  } cases[] = {
      {"12 00", {{"", false}}},
      {"12 02 10 01", {{"", true}}},
      {"12 03 0a 01 61", {{"a", false}}},
      {"12 05 0a 01 61 10 01 12 05 0a 01 61 10 00", {{"a", false}}},
      {"12 07 0a 01 61 10 01 18 05", {{"a", true}}},
      // The wire type inside an entry is not looked at: key field 1 as 0x08 is still a length.
      {"12 03 08 01 61", {{"a", false}}},
      // A later key or value within one entry replaces an earlier one.
      {"12 08 0a 01 61 0a 01 62 10 01", {{"b", true}}},
  };
  for (const auto& c : cases) {
    ClusterUpgradeAvailableResponse r;
    auto got = r.Unmarshal(Unhex(c.in));
    ASSERT_TRUE(got) << c.in << ": " << got.error().Text();
    EXPECT_EQ(r.controlplaneUpgradeVersions, c.want) << c.in;
    EXPECT_TRUE(record::IsPresent(r, 2)) << c.in;
    EXPECT_FALSE(record::IsPresent(r, 3)) << c.in;
  }
  // An entry that fails stores no pending pair, but leaves the map it created (JSON {}).
  ClusterUpgradeAvailableResponse failed;
  EXPECT_FALSE(failed.Unmarshal(Unhex("1a 03 0a 05 61")));
  EXPECT_TRUE(failed.nodepoolUpgradeVersions.empty());
  EXPECT_TRUE(record::IsPresent(failed, 3));
  EXPECT_FALSE(record::IsPresent(failed, 2));
  // A length that fails before the entry leaves no map.
  ClusterUpgradeAvailableResponse no_entry;
  EXPECT_FALSE(no_entry.Unmarshal(Unhex("1a 05 0a")));
  EXPECT_FALSE(record::IsPresent(no_entry, 3));
}

// A nested record that cannot be written fails the whole message with its own error.
TEST(InfraApiBinary, NestedEncodingFailures) {
  const char* before_year_one = "timestamp: &Timestamp{Seconds:-62135596801, Nanos:0} before 0001-01-01";
  SelectClustersForConditionsRequest select;
  select.clusterConditions.emplace_back().lastUpdated = record::Time::Unix(-62135596801);
  DebugCmdRequest debug;
  debug.metadata.createdAt = record::Time::Unix(-62135596801);
  GetClusterHealthResponse health;
  health.clusterHealths.emplace_back().health_status_modified_at = record::Time::Unix(-62135596801);
  for (auto got : {select.Marshal(), debug.Marshal(), health.Marshal()}) {
    ASSERT_FALSE(got.has_value());
    EXPECT_EQ(got.error().Text(), before_year_one);
  }
}

const utils::Error& ErrNegativeLengthCluster() { return record::FileNegativeLength(DebugCmdResponse::kTable.file()); }
const utils::Error& ErrIntegerOverflowCluster() { return record::FileIntOverflow(DebugCmdResponse::kTable.file()); }
const utils::Error& ErrNegativeLengthGateway() {
  return record::FileNegativeLength(GatewayStatusDebugResponse::kTable.file());
}
const utils::Error& ErrIntegerOverflowGateway() {
  return record::FileIntOverflow(GatewayStatusDebugResponse::kTable.file());
}

// Each file's two error values are its own: same texts, told apart by identity; a nested
// record of another file returns that file's (the shared) values.
TEST(InfraApiBinary, EachFileHasItsOwnErrorValues) {
  const std::string negative = "0a ff ff ff ff ff ff ff ff ff 01";
  const std::string overflow = "ff ff ff ff ff ff ff ff ff ff";
  auto fail = [](auto msg, std::string_view hex) {
    auto r = msg.Unmarshal(Unhex(hex));
    EXPECT_FALSE(r.has_value()) << hex;
    return r ? utils::Error() : r.error();
  };
  struct Case {
    utils::Error got;
    const utils::Error& want;
    const utils::Error& not_this;
  } cases[] = {
      {fail(DebugCmdResponse{}, negative), ErrNegativeLengthCluster(), ErrNegativeLengthGateway()},
      {fail(DebugCmdResponse{}, overflow), ErrIntegerOverflowCluster(), ErrIntegerOverflowGateway()},
      {fail(GatewayStatusDebugResponse{}, negative), ErrNegativeLengthGateway(), ErrNegativeLengthCluster()},
      {fail(GatewayStatusDebugResponse{}, overflow), ErrIntegerOverflowGateway(), ErrIntegerOverflowCluster()},
      // The skipper and the map entries of the file.
      {fail(Empty{}, "2a ff ff ff ff ff ff ff ff ff 01"), ErrNegativeLengthCluster(), record::ErrNegativeLength()},
      {fail(DeleteGatewayResponse{}, "28 " + overflow), ErrIntegerOverflowGateway(), record::ErrIntOverflow()},
      {fail(ClusterUpgradeAvailableResponse{}, "12 0b 0a ff ff ff ff ff ff ff ff ff 01"), ErrNegativeLengthCluster(),
       record::ErrNegativeLength()},
      // Inside the embedded metadata and options: their own file's (shared) values.
      {fail(DebugCmdRequest{}, "0a 0b " + negative), record::ErrNegativeLength(), ErrNegativeLengthCluster()},
      {fail(GetGatewayInProjectsRequest{}, "0a 0a " + overflow), record::ErrIntOverflow(), ErrIntegerOverflowGateway()},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(c.got.Is(c.want)) << c.got.Text();
    EXPECT_FALSE(c.got.Is(c.not_this)) << c.got.Text();
    EXPECT_EQ(c.got.Text(), c.want.Text());
  }
  EXPECT_EQ(ErrNegativeLengthCluster().Text(), "proto: negative length found during unmarshaling");
  EXPECT_EQ(ErrIntegerOverflowGateway().Text(), "proto: integer overflow");
}

}  // namespace infraapi_binary_test
}  // namespace tkctl::rpc::infraapiserver
