// The seeds' filled records: a record of the choice form names the member it holds, and a
// spec of each cluster type writes and reads back with the configuration its type selects.
#include "proto/types/textfuzz/testing/seeding.h"

#include <gtest/gtest.h>

#include "proto/types/hub/infrapb/cluster_gke_spec.rec.h"
#include "proto/types/hub/infrapb/cluster_ops.h"

namespace tkctl::types::textfuzz::testing {
namespace {

using namespace ::tkctl::record;
using namespace ::tkctl::record::testutil;
namespace infrapb = hub::infrapb;

// A filled record of the choice form holds one member and names it: FilledRecord the first,
// HoldMember the k-th (and every oneof below), NameHeldMembers whichever is held already.
TEST(FilledChoices, NameTheMemberTheyHoldAtEveryDepth) {
  infrapb::GkeLocation first = FilledRecord<infrapb::GkeLocation>();
  EXPECT_TRUE(first.zonal);
  EXPECT_FALSE(first.regional);
  EXPECT_EQ(first.type, "zonal");
  EXPECT_EQ(WidestOneof(infrapb::GkeLocation::kTable), 2u);
  infrapb::GkeLocation second = FilledRecord<infrapb::GkeLocation>(3, 1);
  EXPECT_FALSE(second.zonal);
  EXPECT_TRUE(second.regional);
  EXPECT_EQ(second.type, "regional");
  for (const auto* held : {&first, &second}) {
    auto json = held->MarshalJSON();
    ASSERT_TRUE(json) << json.error().Text();
    infrapb::GkeLocation back;
    ASSERT_TRUE(back.UnmarshalJSON(*json));
    EXPECT_EQ(back.type, held->type);
    EXPECT_EQ(static_cast<bool>(back.zonal), static_cast<bool>(held->zonal));
  }
  // Filled without naming, the text names no member and the record does not write; named, it
  // names the member held, or the first when none is.
  infrapb::GkeLocation unnamed;
  Fill(infrapb::GkeLocation::kTable, &unnamed, 3, true);
  EXPECT_FALSE(unnamed.MarshalJSON()) << "a filled record's text names no member";
  infrapb::GkeLocation regional;
  regional.regional.emplace();
  NameHeldMembers(infrapb::GkeLocation::kTable, &regional);
  EXPECT_EQ(regional.type, "regional");
  infrapb::GkeLocation none;
  NameHeldMembers(infrapb::GkeLocation::kTable, &none);
  EXPECT_EQ(none.type, "zonal");

  // Below other records: the GKE configuration's location, three levels down in a cluster.
  infrapb::Cluster cluster = FilledRecord<infrapb::Cluster>(5);
  cluster.spec = SpecsOfEveryClusterType(4)[2];
  ASSERT_EQ(cluster.spec->type, "gke");
  EXPECT_TRUE(cluster.MarshalJSON()) << cluster.MarshalJSON().error().Text();
}

TEST(SpecsOfEveryClusterType, EachHoldsTheConfigurationItsTypeSelects) {
  const auto types = infrapb::ClusterTypes();
  const auto specs = SpecsOfEveryClusterType();
  ASSERT_EQ(specs.size(), types.size());
  for (size_t i = 0; i < specs.size(); ++i) {
    SCOPED_TRACE(std::string(types[i].first));
    EXPECT_EQ(specs[i].type, types[i].first);
    const FieldInfo* member = FindField(infrapb::ClusterSpec::kTable, static_cast<int32_t>(types[i].second));
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(infrapb::GetConfig(&specs[i]), FieldName(infrapb::ClusterSpec::kTable, *member));
    auto json = specs[i].MarshalJSON();
    ASSERT_TRUE(json) << json.error().Text();
    infrapb::ClusterSpec back;
    auto read = back.UnmarshalJSON(*json);
    ASSERT_TRUE(read) << read.error().Text();
    EXPECT_EQ(infrapb::GetConfig(&back), infrapb::GetConfig(&specs[i]));
    EXPECT_EQ(back.type, specs[i].type);
  }
}

}  // namespace
}  // namespace tkctl::types::textfuzz::testing
