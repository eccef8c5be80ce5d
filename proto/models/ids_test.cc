// Record ids: quoted Hashids text in JSON, the plain number in a column, and replies whose
// ids arrive as null or as bare numbers.
#include <gtest/gtest.h>

#include "proto/models/testutil.h"
#include "proto/models/blueprint.rec.h"
#include "proto/models/cluster.rec.h"
#include "proto/models/common.rec.h"
#include "proto/models/edge.rec.h"
#include "proto/models/pipeline.rec.h"
#include "proto/models/tovik_id.h"
#include "proto/models/workload.rec.h"

namespace tkctl::models {
namespace {

class IDsTest : public ::testing::Test {
 protected:
  testing::TestIDs ids_;
};

TEST_F(IDsTest, JSONFormIsTheQuotedHashidsText) {
  struct Case {
    int64_t id;
    const char* text;
  } cases[] = {{0, "nrk460o"}, {1, "mylg4l7"}, {42, "o0xxw04"}, {123456789, "645j17x"}};
  for (const auto& c : cases) {
    TovikID id{c.id};
    EXPECT_EQ(IDText(id), c.text);
    auto json = id.MarshalJSON();
    ASSERT_TRUE(json.has_value()) << json.error().Text();
    EXPECT_EQ(*json, std::string("\"") + c.text + "\"");
    TovikID back;
    ASSERT_TRUE(back.UnmarshalJSON(*json).has_value());
    EXPECT_EQ(back.ID, c.id);
  }
}

TEST_F(IDsTest, ZeroIdIsSevenCharactersAndReadsBackAsZero) {
  std::string text = IDText(TovikID{0});
  EXPECT_EQ(text.size(), 7u);
  auto n = IDFromString(text);
  ASSERT_TRUE(n.has_value());
  EXPECT_EQ(*n, 0);
  // Written like any other id where the field is always written ...
  ClusterMeta meta;
  EXPECT_EQ(*meta.MarshalJSON(), R"({"clusterID":"nrk460o","clusterName":"","reason":""})");
  // ... and left out where it is left out when empty.
  BlueprintClusterStatus status;
  EXPECT_EQ(*status.MarshalJSON(), "{}");
}

TEST_F(IDsTest, ColumnFormIsTheNumber) {
  TovikID id{31337};
  EXPECT_EQ(Value(id), 31337);
  ASSERT_TRUE(Scan(id, ColumnBytes{"2024"}).has_value());
  EXPECT_EQ(id.ID, 2024);
  ASSERT_TRUE(Scan(id, ColumnValue{}).has_value());  // NULL leaves the id as it is
  EXPECT_EQ(id.ID, 2024);
  ASSERT_TRUE(Scan(id, ColumnBytes{"-7"}).has_value());
  EXPECT_EQ(id.ID, -7);

  auto bad = Scan(id, ColumnBytes{"12ab"});
  ASSERT_FALSE(bad.has_value());
  EXPECT_EQ(bad.error().Text(), "strconv.ParseInt: parsing \"12ab\": invalid syntax");
  auto big = Scan(id, ColumnBytes{"9223372036854775808"});
  ASSERT_FALSE(big.has_value());
  EXPECT_EQ(big.error().Text(), "strconv.ParseInt: parsing \"9223372036854775808\": value out of range");
  for (const ColumnValue& v : {ColumnValue{std::string("42")}, ColumnValue{int64_t{42}}, ColumnValue{true}}) {
    auto r = Scan(id, v);
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error().Text(), "unsupported column value for TovikID");
  }
  EXPECT_EQ(id.ID, -7);
}

TEST_F(IDsTest, TextsThatAreNoIdsFail) {
  // One character short of the canonical text of 42.
  EXPECT_FALSE(IDFromString("o0xxw0").has_value());
  // Characters outside the alphabet.
  EXPECT_FALSE(IDFromString("O0XXW04").has_value());
  auto none = IDFromString("");
  ASSERT_FALSE(none.has_value());
  EXPECT_EQ(none.error().Text(), "No IDs could be constructed from string ");
}

TEST_F(IDsTest, EmptyOrUndecodableTextFailsTheReply) {
  ClusterMeta meta;
  auto empty = meta.UnmarshalJSON(R"({"clusterID":"","clusterName":"a"})");
  ASSERT_FALSE(empty.has_value());
  EXPECT_EQ(empty.error().Text(), "empty ID");
  EXPECT_FALSE(meta.UnmarshalJSON(R"({"clusterID":"o0xxw0"})").has_value());
}

// A reply whose id is null or a bare number still decodes: null leaves the id at zero,
// a number is taken as the id, and the rest of the reply is read.
TEST_F(IDsTest, NullOrBareNumberIdsDoNotFailTheReply) {
  WorkloadSnapshotStatus status;
  auto r = status.UnmarshalJSON(
      R"({"revision":3,"workloadID":null,"assignedClusters":[{"clusterID":42,"clusterName":"a"},)"
      R"({"clusterID":null,"clusterName":"b"},{"clusterID":"mylg4l7","clusterName":"c"}]})");
  ASSERT_TRUE(r.has_value()) << r.error().Text();
  EXPECT_EQ(status.Revision, 3);
  EXPECT_EQ(status.WorkloadID.ID, 0);
  ASSERT_EQ(status.AssignedClusters.size(), 3u);
  EXPECT_EQ(status.AssignedClusters[0].ClusterID.ID, 42);
  EXPECT_EQ(status.AssignedClusters[0].ClusterName, "a");
  EXPECT_EQ(status.AssignedClusters[1].ClusterID.ID, 0);
  EXPECT_EQ(status.AssignedClusters[1].ClusterName, "b");
  EXPECT_EQ(status.AssignedClusters[2].ClusterID.ID, 1);
  // Written back in the platform's form.
  auto out = status.MarshalJSON();
  ASSERT_TRUE(out.has_value());
  EXPECT_NE(out->find(R"({"clusterID":"o0xxw04","clusterName":"a","reason":""})"), std::string::npos) << *out;
}

TEST_F(IDsTest, NegativeIdCannotBeWritten) {
  PipelineStatus status;
  status.PipelineID.ID = -1;
  EXPECT_FALSE(status.MarshalJSON().has_value());
  EXPECT_EQ(IDText(TovikID{-1}), "");
}

TEST_F(IDsTest, OptionalIdsMayBeNull) {
  EdgeProvision p;
  ASSERT_TRUE(p.UnmarshalJSON(R"({"ID":null,"status":"SUCCESS"})").has_value());
  EXPECT_FALSE(p.ID);
  EXPECT_EQ(p.EdgeProvisionData.Status, "SUCCESS");
  EXPECT_EQ(*p.MarshalJSON(), R"({"ID":null,"status":"SUCCESS"})");
  ASSERT_TRUE(p.UnmarshalJSON(R"({"ID":"mkj21l1"})").has_value());
  ASSERT_TRUE(p.ID);
  EXPECT_EQ(p.ID->ID, 512);
  EXPECT_EQ(*p.MarshalJSON(), R"({"ID":"mkj21l1","status":"SUCCESS"})");
}

TEST_F(IDsTest, ProjectClusterNeverCarriesTheClusterId) {
  ProjectCluster pc;
  pc.ProjectID.ID = 42;
  pc.ClusterID.ID = 7;
  EXPECT_EQ(*pc.MarshalJSON(), R"({"projectID":"o0xxw04"})");
  ProjectCluster in;
  ASSERT_TRUE(in.UnmarshalJSON(R"({"projectID":"mylg4l7","ClusterID":"e202glv","clusterID":"e202glv"})").has_value());
  EXPECT_EQ(in.ProjectID.ID, 1);
  EXPECT_EQ(in.ClusterID.ID, 0);
}

}  // namespace
}  // namespace tkctl::models
