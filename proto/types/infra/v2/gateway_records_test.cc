// The gateway records against protoc and the bytes and JSON the family fixes, and the text forms
// (JSON and column) of the package's enumerations on small tables of cases.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/schema_file_checks.h"
#include "proto/types/infra/v2/cluster.rec.h"
#include "proto/types/infra/v2/gateway.rec.h"

namespace tkctl::types::infra::v2 {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace gateway_records_test {

namespace tu = record::testutil;
using tu::Hex;
using tu::Unhex;

// The leading 0b is the length of the eleven bytes after it, so a field tag in front makes 13
// bytes in total. The outer lengths in the cases below count on that: 0d for a condition holding
// just this time, and 0f where two more bytes (42 00) follow.
constexpr const char* kZeroTime = "0b 08 80 92 b8 c3 98 fe ff ff ff 01";

// The order is the order of declaration in the schema file: RegistrationIndexesAndNames compares
// each position with the table's path. That test also loops to a fixed 6, so a new record needs
// the bound raised as well.
const record::MessageTable* const kRecords[] = {
    &ProjectGateway::kTable, &GatewaySpec::kTable, &GatewayCondition::kTable,
    &GatewayStatus::kTable,  &Gateway::kTable,     &GatewayList::kTable,
};
// Ordered by schema index like kRecords, with a fixed bound of 3 in the test that checks it.
const record::EnumTable* const kEnums[] = {
    &GatewayConditionType_table, &GatewayHealth_table, &GatewayShareMode_table};

template <class R>
std::string Json(const R& r) {
  // A failed write is recorded without ending the test, and the empty text returned then fails the
  // caller's comparison too. The streamed error text is evaluated only on failure, so error() is
  // not asked of a good result.
  auto j = r.MarshalJSON();
  EXPECT_TRUE(j.has_value()) << j.error().Text();
  return j ? *j : "";
}

// Maps column name to text. Callers index the result with [], so a misspelt or missing column
// gives an empty optional, which differs from a column holding empty text and still fails a
// comparison with "".
std::map<std::string, std::optional<std::string>> Row(const record::MessageTable& t, const void* r) {
  std::map<std::string, std::optional<std::string>> row;
  auto cols = record::Columns(t, r);
  EXPECT_TRUE(cols.has_value());
  if (cols)
    for (auto& c : *cols) row[c.name] = c.value;
  return row;
}

TEST(GatewayRecords, EveryRecordAgreesWithProtoc) {
  tu::ExpectEveryRecordAgreesWithProtoc(kRecords, "types/infra/v2/gateway.proto", 4);
}

TEST(GatewayRecords, RegisteredDescriptorIsProtocs) {
  tu::ExpectRegisteredDescriptorIsProtocs(*Gateway::kTable.file(), "types/infra/v2/gateway.proto", "gateway.proto");
}

TEST(GatewayRecords, RegistrationIndexesAndNames) {
  // Both ways of registering have to lead to the very same table objects: the comparison is by
  // pointer, not by content.
  for (auto reg : {record::Registry::kNameTable, record::Registry::kDescriptor}) {
    for (const auto* t : kRecords) EXPECT_EQ(record::FindMessage(t->full_name(), reg), t) << t->full_name();
    for (const auto* e : kEnums) EXPECT_EQ(record::FindEnum(e->full_name, reg), e) << e->full_name;
    ASSERT_NE(record::FindFile("gateway.proto", reg), nullptr);
  }
  // The first path element is the index of the record in its schema file, so a reordered schema or
  // a reordered list above fails here.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(kRecords[i]->path()[0], i) << kRecords[i]->full_name();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(kEnums[i]->path[0], i) << kEnums[i]->full_name;
  EXPECT_EQ(String(GatewayShareMode{1}), "GatewayShareAll");
  EXPECT_EQ(String(GatewayShareMode{7}), "7");
  EXPECT_EQ(Gateway::XXX_MessageName(), "corvane.infra.types.v2.Gateway");
  // The default gateway conditions walk these names upward from 0: ten without a gap.
  EXPECT_EQ(GatewayConditionType_table.value_count, 10);
  // A count of ten, a name for 0 to 9 and none for 10 together rule out both a gap and a value
  // outside the range.
  for (int32_t n = 0; n < 10; ++n) EXPECT_NE(record::EnumName(GatewayConditionType_table, n), nullptr) << n;
  EXPECT_EQ(record::EnumName(GatewayConditionType_table, 10), nullptr);
}

TEST(GatewayBinary, BytesErrorsAndMerges) {
  GatewayCondition ready;
  ready.type = GatewayConditionType::GatewayReady;
  ready.status = common::TovikConditionStatus::Success;
  // The epoch has zero seconds and zero nanos, so it is written as an empty message, 1a 00, while
  // an unset time takes the long form of kZeroTime.
  ready.lastUpdated = record::Time::Unix(0);
  ready.reason = "ok";
  GatewaySpec vmware;
  vmware.gatewayType = "vmware";
  // Copied before the share mode is set, so the expected bytes are those of the vmware spec
  // followed by 18 02.
  GatewaySpec custom = vmware;
  custom.shareMode = GatewayShareMode::GatewayShareCustom;
  GatewayStatus one;
  one.conditions.emplace_back();
  struct Case {
    const char* what;
    std::string ours;
    std::string want;
  } cases[] = {
      {"empty project gateway", tu::MarshalHex(ProjectGateway{}), ""},
      {"empty spec", tu::MarshalHex(GatewaySpec{}), ""},
      {"empty status", tu::MarshalHex(GatewayStatus{}), ""},
      {"empty condition", tu::MarshalHex(GatewayCondition{}), std::string("1a ") + kZeroTime},
      {"ready condition", tu::MarshalHex(ready), "08 06 10 03 1a 00 22 02 6f 6b"},
      {"empty list", tu::MarshalHex(GatewayList{}), "0a 00 12 00"},
      {"empty gateway", tu::MarshalHex(Gateway{}), std::string("0a 00 12 0f 1a ") + kZeroTime + " 42 00 1a 00 22 00"},
      {"vmware spec", tu::MarshalHex(vmware), "0a 06 76 6d 77 61 72 65"},
      {"custom share", tu::MarshalHex(custom), "0a 06 76 6d 77 61 72 65 18 02"},
      {"one empty condition", tu::MarshalHex(one), std::string("0a 0d 1a ") + kZeroTime},
  };
  // The wanted text goes through Unhex and Hex, so that both sides are compared in the form Hex
  // writes.
  for (const auto& c : cases) EXPECT_EQ(c.ours, Hex(Unhex(c.want))) << c.what;

  // A tag byte is the field number times eight plus the wire type. 0c is field 1 with type 4, an
  // end group; 08, 10, 18 and 20 are fields 1 to 4 with type 0, a varint where these fields want
  // another type. The last input carries nanos of 1000000000, one past the highest value allowed.
  struct ErrCase {
    std::string got;
    const char* want;
  } errors[] = {
      {tu::UnmarshalError<Gateway>("0c"), "proto: Gateway: wiretype end group for non-group"},
      {tu::UnmarshalError<GatewayList>("00"), "proto: GatewayList: illegal tag 0 (wire type 0)"},
      {tu::UnmarshalError<Gateway>("08 00"), "proto: wrong wireType = 0 for field TovikTypeMeta"},
      {tu::UnmarshalError<Gateway>("20 00"), "proto: wrong wireType = 0 for field GatewayStatus"},
      {tu::UnmarshalError<GatewayList>("18 00"), "proto: wrong wireType = 0 for field Items"},
      {tu::UnmarshalError<GatewayList>("10 00"), "proto: wrong wireType = 0 for field Metadata"},
      {tu::UnmarshalError<ProjectGateway>("10 00"), "proto: wrong wireType = 0 for field GatewayID"},
      {tu::UnmarshalError<GatewayCondition>("1a 06 10 80 94 eb dc 03"),
       "timestamp: &Timestamp{Seconds:0, Nanos:1000000000}: nanos not in range [0, 1e9)"},
  };
  for (const auto& c : errors) EXPECT_EQ(c.got, c.want);

  // Decoding zero bytes leaves the zero time, written again as the 13 bytes.
  GatewayCondition fresh;
  ASSERT_TRUE(fresh.Unmarshal(""));
  EXPECT_EQ(tu::MarshalHex(fresh), Hex(Unhex(std::string("1a ") + kZeroTime)));
  // Two spec occurrences merge; an unknown field 3 of a project link is dropped.
  Gateway g;
  // The first occurrence holds field 1 ("v"), the second field 2 ("a"). Had the second replaced
  // the first, gatewayType would be empty.
  ASSERT_TRUE(g.Unmarshal(Unhex("1a 03 0a 01 76 1a 03 12 01 61")));
  EXPECT_EQ(g.spec.gatewayType, "v");
  EXPECT_EQ(g.spec.agentName, "a");
  ProjectGateway pg;
  ASSERT_TRUE(pg.Unmarshal(Unhex("0a 01 70 1a 01 78")));
  EXPECT_EQ(tu::MarshalHex(pg), "0a 01 70");
}

TEST(GatewayJson, WritingAndReading) {
  Gateway created;
  created.metadata.name = "gw";
  created.spec.gatewayType = "vmware";
  ProjectGateway only_gateway;
  // The gateway ID stays out of the JSON form in both directions: it is not written here, and the
  // read further down leaves the earlier value "kept" in place.
  only_gateway.gatewayID = "g";
  struct Case {
    const char* what;
    std::string ours;
    const char* want;
  } cases[] = {
      {"fresh condition", Json(GatewayCondition{}),
       R"({"type":"GatewayIgnored","status":"NotSet","lastUpdated":"0001-01-01T00:00:00Z","reason":""})"},
      {"empty list", Json(GatewayList{}), R"({"metadata":{"count":0,"offset":0,"limit":0}})"},
      {"empty spec", Json(GatewaySpec{}), "{}"},
      {"project link with only the gateway", Json(only_gateway), "{}"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.ours, c.want) << c.what;
  std::string gw = Json(created);
  // The closing brace in the searched text pins spec and status as the last members, and shows
  // that an empty status is still written.
  EXPECT_NE(gw.find(R"("spec":{"gatewayType":"vmware"},"status":{}})"), std::string::npos) << gw;
  EXPECT_NE(gw.find(R"("name":"gw")"), std::string::npos) << gw;

  Gateway read;
  // The outer apiVersion and kind land in typeMeta. The second kind, inside metadata, must not
  // overwrite the outer one.
  ASSERT_TRUE(read.UnmarshalJSON(R"({"apiVersion":"v2","kind":"Gateway","metadata":{"name":"a","kind":"x"}})"));
  EXPECT_EQ(read.typeMeta.apiVersion, "v2");
  EXPECT_EQ(read.typeMeta.kind, "Gateway");
  ProjectGateway link;
  link.gatewayID = "kept";
  ASSERT_TRUE(link.UnmarshalJSON(R"({"projectID":"p","gatewayID":"other"})"));
  EXPECT_EQ(link.gatewayID, "kept");
  // A condition decoded from the binary form holds UTC.
  GatewayCondition wire;
  // A time field that is present but empty means the epoch, so the year is 1970 and not the year 1
  // of a fresh condition.
  ASSERT_TRUE(wire.Unmarshal(Unhex("1a 00")));
  EXPECT_NE(Json(wire).find(R"("lastUpdated":"1970-01-01T00:00:00Z")"), std::string::npos) << Json(wire);
}

// The package's enumerations leave memory by name: JSON (an unnamed number as its quoted
// decimal), columns (an unnamed number as empty text); anything that is no exact name reads 0.
TEST(InfraV2TextForms, JsonAndColumnForms) {
  ClusterSpec eksa;
  eksa.clusterType = ClusterType::Eksa_bm;
  ClusterSpec nine;
  nine.clusterType = ClusterType{9};
  ClusterSpec minus;
  minus.shareMode = ClusterShareMode{-1};
  GatewaySpec custom;
  custom.shareMode = GatewayShareMode::GatewayShareCustom;
  EXPECT_EQ(Json(eksa), R"({"clusterType":"Eksa_bm"})");
  EXPECT_EQ(Json(nine), R"({"clusterType":"9"})");
  EXPECT_EQ(Json(minus), R"({"shareMode":"-1"})");
  EXPECT_EQ(Row(ClusterSpec::kTable, &eksa)["cluster_type"], "Eksa_bm");
  EXPECT_EQ(Row(ClusterSpec::kTable, &nine)["cluster_type"], "");
  // The zero value has its name in the column form, although the JSON form above leaves the member
  // out.
  EXPECT_EQ(Row(ClusterSpec::kTable, &eksa)["share_mode"], "ClusterShareModeNotSet");
  EXPECT_EQ(Row(GatewaySpec::kTable, &custom)["share_mode"], "GatewayShareCustom");

  // Names are compared as written in the JSON: the last row spells Gke once its escape is
  // resolved, yet reads 0. The quoted "9" also reads 0, so an unnamed number written by Json does
  // not survive a read.
  struct Case {
    const char* json;
    int want;
  } reads[] = {
      {R"({"clusterType":"Eksa_bm"})", 5}, {R"({"clusterType":"Gke"})", 4}, {R"({"clusterType":"gke"})", 0},
      {R"({"clusterType":""})", 0},        {R"({"clusterType":null})", 0}, {R"({"clusterType":42})", 0},
      {R"({"clusterType":"9"})", 0},       {R"({"clusterType":"Gk\u0065"})", 0},
  };
  for (const auto& c : reads) {
    ClusterSpec s;
    // Starting from a type already set, a row that wants 0 shows that null or an unknown name
    // replaces the old value instead of leaving it.
    s.clusterType = ClusterType::Aws_eks;
    ASSERT_TRUE(s.UnmarshalJSON(c.json)) << c.json;
    EXPECT_EQ(static_cast<int>(s.clusterType), c.want) << c.json;
  }
  GatewaySpec g;
  ASSERT_TRUE(g.UnmarshalJSON(R"({"shareMode":"GatewayShareCustom"})"));
  EXPECT_EQ(g.shareMode, GatewayShareMode::GatewayShareCustom);
}

}  // namespace gateway_records_test
}  // namespace tkctl::types::infra::v2
