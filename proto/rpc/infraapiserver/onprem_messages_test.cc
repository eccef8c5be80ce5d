// The on-premises messages of cluster.proto (bare-metal upgrade, scale and worker node groups;
// hardware, data-centre, machine and admin-node messages; template, default, version and vSphere
// messages): the metadata always written, raw JSON documents carried unread in both forms,
// plain bytes as base64, lists with their empty entries, the names in the error texts and the
// column names, on small tables of cases.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "pkg/runtime/record/testing/record_forms.h"
#include "pkg/runtime/record/testing/schema_file_checks.h"
#include "proto/rpc/infraapiserver/cluster.rec.h"
#include "proto/rpc/infraapiserver/infraapi_testing.h"

namespace tkctl::rpc::infraapiserver {
namespace onprem_messages_test {

namespace tu = record::testutil;
using testing::EmptyMetaFieldHex;
using testing::Json;
using tu::Hex;
using tu::Unhex;

// The JSON of an empty metadata record. It is a macro because the preprocessor can then set it
// between raw literals, which the compiler joins into one constant; the want column in JsonForms
// is a plain const char* and could not hold a string put together at run time.
#define EMPTY_META R"({"createdAt":"0001-01-01T00:00:00Z","namespaces":null,"id":""})"

// The expected bytes of a request: field 1 with an empty metadata record, then rest. Going through
// Unhex and Hex gives the text the spacing that MarshalHex produces, so the two can be compared as
// strings.
std::string Meta(const std::string& rest = "") { return Hex(Unhex(EmptyMetaFieldHex() + " " + rest)); }

// Spot checks of the on-premises messages: their positions in cluster.proto, two full names, and
// getters called through pointers that hold no record.
TEST(OnPremMessages, IndexesNamesAndGetters) {
  struct Case {
    const record::MessageTable* t;
    int index;
  } cases[] = {
      {&UpgradeEksaBmClusterRequest::kTable, 16}, {&ScaleEksaBmRequest::kTable, 35},
      {&DeleteWorkerNodeGroupRequest::kTable, 40}, {&DeleteWorkerNodeGroupResponse::kTable, 2},
      {&CreateHardwareConfigRequest::kTable, 41}, {&UpdateDataCenterConfigRequest::kTable, 47},
      {&DeleteMachineConfigResponse::kTable, 54}, {&GetTemplateConfigRequest::kTable, 55},
      {&GenerateTemplateConfigRequest::kTable, 62}, {&GetSupportedK8SVersionsResponse::kTable, 66},
      {&GetVmwareResourceRequest::kTable, 74}, {&ClusterHardwareSpec::kTable, 77},
      {&FetchAdminNodeHostNamesRequest::kTable, 91}, {&FetchAdminNodeHostNamesResponse::kTable, 92},
  };
  for (const auto& c : cases) {
    // The length is checked first, since an index is read from the path on the next line.
    ASSERT_EQ(c.t->path_len, 1) << c.t->full_name();
    EXPECT_EQ(c.t->path()[0], c.index) << c.t->full_name();
  }
  // The C++ type is spelled K8S, but the registered name keeps the schema's K8s. Lookups and the
  // error texts that name the message use the latter.
  EXPECT_EQ(GetSupportedK8SVersionsResponse::XXX_MessageName(), "corvane.infra.rpc.v1.GetSupportedK8sVersionsResponse");
  EXPECT_EQ(ScaleEksaBmRequest::XXX_MessageName(), "corvane.infra.rpc.v1.ScaleEksaBmRequest");
  // Getters of absent records: the zero values; the member names with a capital S.
  record::Ptr<GetSupportedK8SVersionsResponse> none;
  EXPECT_TRUE(none->GetK8SVersions().empty());
  EXPECT_EQ(none->GetDefaultK8SVersion(), "");
  record::Ptr<ScaleEksaBmRequest> no_scale;
  // The pointer was never given a record, yet the arrow and the getter work and return zero, so
  // callers can chain getters without testing for absence.
  EXPECT_EQ(no_scale->GetCount(), 0);
  EXPECT_FALSE(no_scale->GetScaleControlPlane());
  record::Ptr<GenerateTemplateConfigRequest> no_gen;
  EXPECT_EQ(no_gen->GetK8SVersion(), "");
  EXPECT_EQ(no_gen->GetTbImage2DiskImage(), "");
}

// Compares encodings with bytes written by hand, then decodes input that the encoder itself would
// not produce. A tag byte is the field number times eight plus the wire type, so 10 is field 2 as
// a varint and 1a is field 3 with a length.
TEST(OnPremMessages, BytesTheMessagesFix) {
  ScaleEksaBmRequest minus, two;
  // A negative count is widened to 64 bits before it is written, so -1 takes ten bytes, nine ff
  // and a final 01, after the tag 10.
  minus.count = -1;
  // Sets the value it already has. Neither the zero count nor the false flag is written, so the
  // row expects the metadata alone.
  two.scaleControlPlane = false;
  CreateHardwareConfigRequest doc200;
  // Two brackets and 198 spaces make 200 bytes, past the 127 that a one-byte length can hold.
  doc200.hardwareConfig = "[" + std::string(198, ' ') + "]";
  FetchAdminNodeHostNamesResponse hosts;
  hosts.hostNames = {"", "ab"};
  UpdateHardwareRequest one_spec;
  // The spec has no content but still counts as a list entry: tag 1a and length 0. The row also
  // shows that this request has no metadata in front.
  one_spec.clusterHardwareSpecs.emplace_back();
  GenerateTemplateConfigRequest alloc;
  // Field 14 with a length gives the tag 14 * 8 + 2 = 114, hex 72, followed by the length 4 and
  // the letters of "dhcp".
  alloc.ipAllocationType = "dhcp";
  GetSupportedK8SVersionsResponse versions;
  versions.k8sVersions = {"1.27", "", "1.29"};
  GetTemplateConfigRequest named;
  named.clusterName = "c";
  // A text that was set and then cleared must encode like one that was never set; the record keeps
  // no trace of the assignment.
  named.clusterName.clear();
  struct Case {
    const char* what;
    std::string ours;
    std::string want;
  } cases[] = {
      {"empty upgrade request", tu::MarshalHex(UpgradeEksaBmClusterRequest{}), Meta()},
      {"empty machine request", tu::MarshalHex(GetMachineConfigRequest{}), Meta()},
      {"empty template request", tu::MarshalHex(AddTemplateConfigRequest{}), Meta()},
      {"cleared cluster name", tu::MarshalHex(named), Meta()},
      {"count -1", tu::MarshalHex(minus), Meta("10 ff ff ff ff ff ff ff ff ff 01")},
      {"count 0, no control plane", tu::MarshalHex(two), Meta()},
      {"empty delete replies", tu::MarshalHex(DeleteWorkerNodeGroupResponse{}) + tu::MarshalHex(DeleteHardwareConfigResponse{}) +
                                   tu::MarshalHex(DeleteMachineConfigResponse{}) + tu::MarshalHex(DeleteTemplateConfigResponse{}),
       ""},
      {"empty generate request", tu::MarshalHex(GenerateTemplateConfigRequest{}), ""},
      {"allocation only", tu::MarshalHex(alloc), "72 04 64 68 63 70"},
      {"host names", tu::MarshalHex(hosts), "0a 00 0a 02 61 62"},
      {"one empty hardware spec", tu::MarshalHex(one_spec), "1a 00"},
      {"versions", tu::MarshalHex(versions), "0a 04 31 2e 32 37 0a 00 0a 04 31 2e 32 39"},
  };
  // The expected text passes through Unhex and Hex as well, so its spacing in the table is free.
  for (const auto& c : cases) EXPECT_EQ(c.ours, Hex(Unhex(c.want))) << c.what;
  // A 200-byte document has a two-byte length.
  std::string big = tu::MarshalHex(doc200);
  std::string meta = Meta();
  // Guards the substr below, which throws when its start lies past the end of the text.
  ASSERT_GT(big.size(), meta.size() + 9);
  // Skips the metadata and one space, then takes three bytes as eight characters. 200 is 1 * 128 +
  // 72; the low part 72 with the continuation bit is c8, and 01 follows.
  EXPECT_EQ(big.substr(meta.size() + 1, 8), "12 c8 01");
  // Size() must agree with the bytes really written, here just the metadata field.
  EXPECT_EQ(GetMachineConfigRequest{}.Size(), Unhex(Meta()).size());

  // Decoding: counts keep the low 32 bits, any non-zero varint is true, empty documents stay
  // empty, lists keep their empty entries in order.
  ScaleEksaBmRequest scale;
  // The varint has all 64 bits set, and its low 32 bits are -1. Then 30 is field 6 as a varint,
  // whose value 2 reads as true.
  ASSERT_TRUE(scale.Unmarshal(Unhex("10 ff ff ff ff ff ff ff ff ff 01 30 02")));
  EXPECT_EQ(scale.count, -1);
  EXPECT_TRUE(scale.scaleControlPlane);
  // The fifth byte adds 16 * 2^28 = 2^32, which lies wholly above the low 32 bits, so the count
  // becomes 0 without an error.
  ASSERT_TRUE(scale.Unmarshal(Unhex("10 80 80 80 80 10")));
  EXPECT_EQ(scale.count, 0);
  UpgradeEksaBmClusterRequest upgrade;
  ASSERT_TRUE(upgrade.Unmarshal(Unhex("1a 00")));
  EXPECT_EQ(upgrade.hardwareConfigs, "");
  // Reading and writing again is not an identity here: the empty document disappears and the
  // metadata, missing from the input, is added.
  EXPECT_EQ(tu::MarshalHex(upgrade), Meta());
  GetSupportedK8SVersionsResponse v;
  ASSERT_TRUE(v.Unmarshal(*versions.Marshal()));
  EXPECT_EQ(v.k8sVersions, versions.k8sVersions);
  UpdateHardwareRequest specs;
  // One empty spec, then field 1 with "a" and an empty field 2. Both unknown fields are skipped by
  // their length, and the list still has one entry.
  ASSERT_TRUE(specs.Unmarshal(Unhex("1a 00 0a 01 61 12 00")));  // fields 1 and 2 are not declared
  ASSERT_EQ(specs.clusterHardwareSpecs.size(), 1u);
  EXPECT_EQ(specs.clusterHardwareSpecs[0], ClusterHardwareSpec{});
  // Unknown fields are dropped; field 15 of the generate request among the others.
  AddWorkerNodeGroupRequest add;
  // Field 5 with the value 7 is unknown to this message and is skipped. In ScaleEksaBmRequest the
  // same number is HardwareConfigs, so there the tag 28 is an error, as DecodingErrors shows.
  ASSERT_TRUE(add.Unmarshal(Unhex("28 07")));
  EXPECT_EQ(tu::MarshalHex(add), Meta());
  GenerateTemplateConfigRequest gen;
  // Field 1 holds "o", field 15 (tag 7a) is empty and field 14 (tag 72) holds "s". Written again,
  // the known fields remain and the 7a pair is gone.
  ASSERT_TRUE(gen.Unmarshal(Unhex("0a 01 6f 7a 00 72 01 73")));
  EXPECT_EQ(gen.os, "o");
  EXPECT_EQ(gen.ipAllocationType, "s");
  EXPECT_EQ(tu::MarshalHex(gen), "0a 01 6f 72 01 73");
  DeleteWorkerNodeGroupResponse reply;
  ASSERT_TRUE(reply.Unmarshal(Unhex("08 01 12 01 61")));
  EXPECT_EQ(tu::MarshalHex(reply), "");
  // Repeats: the last document and text win, metadata occurrences merge.
  UpdateTemplateConfigRequest twice;
  // The document comes as [] and then {}, and the cluster name as "a" and then "b". The metadata
  // comes twice, first with the name "n" and then with the display name "d"; both stay, because
  // the second is merged into the first.
  ASSERT_TRUE(twice.Unmarshal(Unhex("1a 02 5b 5d 1a 02 7b 7d 0a 03 0a 01 6e 0a 03 12 01 64 12 01 61 12 01 62")));
  EXPECT_EQ(twice.templateConfig, "{}");
  EXPECT_EQ(twice.clusterName, "b");
  EXPECT_EQ(twice.metadata.name, "n");
  EXPECT_EQ(twice.metadata.displayName, "d");
  // Neither texts nor documents are checked.
  GetTemplateConfigResponse odd;
  // The middle byte ff cannot occur in UTF-8 and the whole is not JSON, yet the binary decoder
  // keeps the three bytes unchanged.
  ASSERT_TRUE(odd.Unmarshal(Unhex("0a 03 7b ff 7d")));
  EXPECT_EQ(odd.templateConfig, "{\xff}");
}

// Pins the exact error texts. Those on a wrong wire type name the field in its capitalised form,
// and the metadata appears there as TovikMeta; those on a bad tag name the message instead.
TEST(OnPremMessages, DecodingErrors) {
  // The rows also fix the order of the checks. A lone 08 reports the wire type, not the missing
  // value. The tag 04 has field number 0 and wire type 4 and reports the end group, so that test
  // comes before the one for an illegal field number, which 02 reaches. Ten ff bytes are an
  // overflow, not an early end.
  struct Case {
    std::string got;
    const char* want;
  } cases[] = {
      {tu::UnmarshalError<GetWorkerNodeGroupRequest>("08 01"), "proto: wrong wireType = 0 for field TovikMeta"},
      {tu::UnmarshalError<GetHardwareConfigRequest>("08"), "proto: wrong wireType = 0 for field TovikMeta"},
      {tu::UnmarshalError<ScaleEksaBmRequest>("12 00"), "proto: wrong wireType = 2 for field Count"},
      {tu::UnmarshalError<ScaleEksaBmRequest>("32 00"), "proto: wrong wireType = 2 for field ScaleControlPlane"},
      {tu::UnmarshalError<ScaleEksaBmRequest>("28 00"), "proto: wrong wireType = 0 for field HardwareConfigs"},
      {tu::UnmarshalError<ScaleEksaBmRequest>("04"), "proto: ScaleEksaBmRequest: wiretype end group for non-group"},
      {tu::UnmarshalError<GetTemplateConfigRequest>("10 00"), "proto: wrong wireType = 0 for field ClusterName"},
      {tu::UnmarshalError<UpdateDataCenterConfigRequest>("20 00"), "proto: wrong wireType = 0 for field OsImageUrl"},
      {tu::UnmarshalError<GetDataCenterConfigResponse>("08 00"), "proto: wrong wireType = 0 for field TinkerbellIp"},
      {tu::UnmarshalError<GetMachineConfigResponse>("08 00"), "proto: wrong wireType = 0 for field MachineConfig"},
      {tu::UnmarshalError<GetWorkerNodeGroupResponse>("08 00"), "proto: wrong wireType = 0 for field NodeGroup"},
      {tu::UnmarshalError<ClusterHardwareSpec>("10 00"), "proto: wrong wireType = 0 for field ConfigJson"},
      {tu::UnmarshalError<UpdateHardwareRequest>("18 00"), "proto: wrong wireType = 0 for field ClusterHardwareSpecs"},
      {tu::UnmarshalError<FetchAdminNodeHostNamesRequest>("10 00"), "proto: wrong wireType = 0 for field GatewayId"},
      {tu::UnmarshalError<FetchAdminNodeHostNamesResponse>("08 00"), "proto: wrong wireType = 0 for field HostNames"},
      {tu::UnmarshalError<GetSupportedK8SVersionsResponse>("08 00"), "proto: wrong wireType = 0 for field K8SVersions"},
      {tu::UnmarshalError<GetSupportedK8SVersionsResponse>("10 00"), "proto: wrong wireType = 0 for field DefaultK8SVersion"},
      {tu::UnmarshalError<GetSupportedK8SVersionsResponse>("02"),
       "proto: GetSupportedK8sVersionsResponse: illegal tag 0 (wire type 2)"},
      {tu::UnmarshalError<GenerateTemplateConfigRequest>("04"),
       "proto: GenerateTemplateConfigRequest: wiretype end group for non-group"},
      {tu::UnmarshalError<GenerateTemplateConfigRequest>("48 00"), "proto: wrong wireType = 0 for field K8SVersion"},
      {tu::UnmarshalError<GenerateTemplateConfigRequest>("70 00"), "proto: wrong wireType = 0 for field IpAllocationType"},
      {tu::UnmarshalError<GenerateTemplateConfigRequest>("20 00"), "proto: wrong wireType = 0 for field TbImage2DiskImage"},
      {tu::UnmarshalError<GetTinkerbellTemplateDefaultsResponse>("18 00"), "proto: wrong wireType = 0 for field K8SVersion"},
      {tu::UnmarshalError<GetVmwareResourceRequest>("08 00"), "proto: wrong wireType = 0 for field ProjectID"},
      {tu::UnmarshalError<DeleteTemplateConfigResponse>("0c"),
       "proto: DeleteTemplateConfigResponse: wiretype end group for non-group"},
      {tu::UnmarshalError<CreateHardwareConfigRequest>("02"), "proto: CreateHardwareConfigRequest: illegal tag 0 (wire type 2)"},
      {tu::UnmarshalError<GetHardwareConfigRequest>("12 05 61"), "unexpected EOF"},
      // A metadata length past the end fails before the metadata's decoder is called.
      {tu::UnmarshalError<DeleteWorkerNodeGroupRequest>("0a 05 0a 01"), "unexpected EOF"},
      {tu::UnmarshalError<GetVmwareResourceResponse>("0a ff ff ff ff ff ff ff ff ff ff 01"), "proto: integer overflow"},
      {tu::UnmarshalError<GetVmwareResourceResponse>("ff ff ff ff ff ff ff ff ff ff"), "proto: integer overflow"},
      // The metadata's own errors pass through unchanged.
      {tu::UnmarshalError<AddMachineConfigRequest>("0a 02 08 00"), "proto: wrong wireType = 0 for field Name"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

// Three kinds of member look alike in C++ but not in JSON: raw documents are set in place, bytes
// become base64, and text is quoted and escaped.
TEST(OnPremMessages, JsonForms) {
  AddWorkerNodeGroupRequest group;
  // The spaces after the colons and commas are not in the expected row, because a document is
  // compacted when the message is written.
  group.workerNodeGroup = R"({"name": "ng-1", "count": 2})";
  CreateHardwareConfigRequest hardware;
  hardware.hardwareConfig = R"([{"hostname":"h1"}])";
  ClusterHardwareSpec spec;
  spec.hostName = "h1";
  // Although the content is JSON, this member is plain bytes: its seven bytes come out as the
  // twelve characters "eyJhIjoxfQ==".
  spec.configJson = R"({"a":1})";
  spec.labels = "type=cp";
  ScaleEksaBmRequest scale;
  scale.count = 3;
  scale.scaleControlPlane = true;
  GenerateTemplateConfigResponse generated;
  // A text member, so the line break is escaped inside a quoted string and the content need not be
  // JSON.
  generated.templateConfig = "name: t\n";
  GetSupportedK8SVersionsResponse versions;
  versions.k8sVersions = {"1.28", ""};
  versions.defaultK8sVersion = "1.28";
  GetTemplateConfigRequest cleared;
  cleared.clusterName = "c";
  cleared.clusterName.clear();
  struct Case {
    const char* what;
    std::string ours;
    const char* want;
  } cases[] = {
      {"machine request", Json(GetMachineConfigRequest{}), R"({"metadata":)" EMPTY_META "}"},
      {"cleared cluster name", Json(cleared), R"({"metadata":)" EMPTY_META "}"},
      {"node group in place", Json(group), R"({"metadata":)" EMPTY_META R"(,"workerNodeGroup":{"name":"ng-1","count":2}})"},
      {"hardware array in place", Json(hardware), R"({"metadata":)" EMPTY_META R"(,"hardwareConfig":[{"hostname":"h1"}]})"},
      {"spec bytes as base64", Json(spec), R"({"hostName":"h1","configJson":"eyJhIjoxfQ==","labels":"type=cp"})"},
      {"scale", Json(scale), R"({"metadata":)" EMPTY_META R"(,"count":3,"scaleControlPlane":true})"},
      {"generated template is text", Json(generated), R"({"templateConfig":"name: t\n"})"},
      {"versions", Json(versions), R"({"k8sVersions":["1.28",""],"defaultK8sVersion":"1.28"})"},
      {"empty delete reply", Json(DeleteWorkerNodeGroupResponse{}), "{}"},
      {"empty generate request", Json(GenerateTemplateConfigRequest{}), "{}"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.ours, c.want) << c.what;

  // Reading takes a document byte for byte; the generate body of the command-line tool reads.
  UpdateMachineConfigRequest machine;
  ASSERT_TRUE(machine.UnmarshalJSON(R"({"metadata":{"name":"m","urlScope":"project/p"},"clusterName":"c","machineConfig":[ 1, 2 ]})"));
  // The inner spaces are kept, as the member takes the exact bytes of the value.
  EXPECT_EQ(machine.machineConfig, "[ 1, 2 ]");
  EXPECT_EQ(machine.metadata.name, "m");
  EXPECT_EQ(machine.clusterName, "c");
  GenerateTemplateConfigRequest body;
  ASSERT_TRUE(body.UnmarshalJSON(
      R"({"os":"bottlerocket","releaseBundle":"24","nicName":"enp1s0f0np0","k8sVersion":"1.24","platform":"equinix","templateName":"tmpl-1"})"));
  EXPECT_EQ(body.k8sVersion, "1.24");
  EXPECT_EQ(body.templateName, "tmpl-1");
  ClusterHardwareSpec read;
  ASSERT_TRUE(read.UnmarshalJSON(R"({"configJson":"eyJhIjoxfQ=="})"));
  // The inverse of the base64 row above: the decoded bytes are the original document.
  EXPECT_EQ(read.configJson, R"({"a":1})");
  // A document that is not JSON travels in the binary form but has no JSON form.
  GetHardwareConfigResponse broken;
  broken.hardwareConfig = "{not json";
  // A raw document is placed unquoted inside the message's object, so a malformed one would spoil
  // the whole text; the writer returns an error instead.
  EXPECT_FALSE(broken.MarshalJSON());
  GetHardwareConfigResponse back;
  // The binary form carries the same document behind a length and has no need to parse it, so the
  // round trip succeeds.
  ASSERT_TRUE(back.Unmarshal(*broken.Marshal()));
  EXPECT_EQ(back.hardwareConfig, "{not json");
}

// The members hardwareConfig, machineConfig, templateConfig and nodeGroup have different names but
// share the column name "config_json". Code that reads rows relies on that name, so renaming a
// member must not change it.
TEST(OnPremMessages, DocumentColumns) {
  GetHardwareConfigResponse h;
  h.hardwareConfig = "[]";
  GetMachineConfigResponse m;
  m.machineConfig = "{}";
  GetTemplateConfigResponse t;
  // The documents are not empty, so a column without a value could not pass for the right one.
  t.templateConfig = "{\"a\":1}";
  GetWorkerNodeGroupResponse n;
  n.nodeGroup = "{}";
  EXPECT_EQ(tu::ColumnRow(h)["config_json"], "[]");
  EXPECT_EQ(tu::ColumnRow(m)["config_json"], "{}");
  EXPECT_EQ(tu::ColumnRow(t)["config_json"], "{\"a\":1}");
  EXPECT_EQ(tu::ColumnRow(n)["config_json"], "{}");
}

}  // namespace onprem_messages_test
}  // namespace tkctl::rpc::infraapiserver
