// Generated records as callers rely on them: an absent record reads as an empty one.
#include <gtest/gtest.h>

#include "proto/models/dataprotection.rec.h"

namespace tkctl::models {
namespace {

TEST(RecordsTest, AbsentRelayNetworkSpecReadsEmpty) {
  record::Ptr<RelayNetworkSpec> spec;
  EXPECT_FALSE(spec);
  EXPECT_EQ(spec->GetClusterhost(), "");
  EXPECT_FALSE(spec->GetClusterselfsigned());
  EXPECT_EQ(spec->GetUserpassword(), "");
  EXPECT_EQ(spec->GetPlacement().PlacementType, "");
  EXPECT_TRUE(spec->GetPlacement().ClusterLabels.empty());
}

}  // namespace
}  // namespace tkctl::models
