#include "pkg/services/models/aws_regions.h"

#include <gtest/gtest.h>

namespace tkctl::models {
namespace {

TEST(AWSRegionsTest, HoldsTheTwentyOneRegions) {
  const auto& regions = AWSRegions();
  EXPECT_EQ(regions.size(), 21u);
  for (const auto& [key, name] : regions) {
    EXPECT_EQ(key.rfind("aws/", 0), 0u) << key;
    EXPECT_FALSE(name.empty()) << key;
  }
  EXPECT_EQ(regions.at("aws/sa-east-1"), "South America (S\u00e3o Paulo)");
  EXPECT_EQ(regions.at("aws/ap-northeast-3"), "Asia Pacific (Osaka-Local)");
}

TEST(AWSRegionsTest, AcceptsOnlyKeysOfTheTable) {
  auto ok = AWSRegionName("aws/us-east-1");
  ASSERT_TRUE(ok.has_value());
  EXPECT_EQ(*ok, "US East (N. Virginia)");
  for (const char* key : {"aws/us-east-3", "us-east-1", "AWS/us-east-1", ""}) {
    auto r = AWSRegionName(key);
    ASSERT_FALSE(r.has_value()) << key;
    EXPECT_EQ(r.error().Text(), std::string("region ") + key + " does not exist");
  }
}

}  // namespace
}  // namespace tkctl::models
