// The seeds' filled records: a record of the choice form names the member it holds, and a
// spec of each cluster type writes and reads back with the configuration its type selects.
#include "pkg/runtime/record/textfuzz/testing/seeding.h"

#include <gtest/gtest.h>

#include "proto/types/hub/infrapb/cluster_gke_spec.rec.h"
#include "proto/types/hub/infrapb/cluster_ops.h"

namespace tkctl::record::testutil {
namespace {

namespace infrapb = types::hub::infrapb;

TEST(MakeChoicesWritable, NamesTheHeldMemberAtEveryDepth) {
  infrapb::GkeLocation filled = FilledRecord<infrapb::GkeLocation>();
  ASSERT_TRUE(filled.zonal);  // the first member of the choice
  EXPECT_FALSE(filled.MarshalJSON()) << "a filled record's text names no member";
  MakeChoicesWritable(infrapb::GkeLocation::kTable, &filled);
  EXPECT_EQ(filled.type, "zonal");
  auto json = filled.MarshalJSON();
  ASSERT_TRUE(json) << json.error().Text();
  infrapb::GkeLocation back;
  ASSERT_TRUE(back.UnmarshalJSON(*json));
  EXPECT_TRUE(back.zonal);
  EXPECT_FALSE(back.regional);

  // The other member held, and no member held: the first member's text.
  infrapb::GkeLocation regional;
  regional.regional.emplace();
  MakeChoicesWritable(infrapb::GkeLocation::kTable, &regional);
  EXPECT_EQ(regional.type, "regional");
  infrapb::GkeLocation none;
  MakeChoicesWritable(infrapb::GkeLocation::kTable, &none);
  EXPECT_EQ(none.type, "zonal");

  // Below other records: the GKE configuration's location, three levels down in a cluster.
  infrapb::Cluster cluster = WritableRecord<infrapb::Cluster>(5);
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
}  // namespace tkctl::record::testutil
