#include "pkg/services/models/enums.h"

#include <set>
#include <string_view>

#include <gtest/gtest.h>

namespace tkctl::models {
namespace {

template <class E>
void ExpectDistinct(const char* name) {
  std::set<std::string_view> seen(E::kValues.begin(), E::kValues.end());
  EXPECT_EQ(seen.size(), E::kValues.size()) << name;
  for (std::string_view v : E::kValues) EXPECT_FALSE(v.empty()) << name;
}

TEST(EnumsTest, ValueListsAreDistinct) {
  ExpectDistinct<ArtifactType>("ArtifactType");
  ExpectDistinct<TovikConditionStatus>("TovikConditionStatus");
  ExpectDistinct<UpgradeState>("UpgradeState");
  ExpectDistinct<UpgradeStateStatus>("UpgradeStateStatus");
  ExpectDistinct<PipelineStageType>("PipelineStageType");
  ExpectDistinct<WebhookTriggerConfigType>("WebhookTriggerConfigType");
}

TEST(EnumsTest, ValuesAreTheirNames) {
  EXPECT_EQ(TovikConditionStatus::Success, "Success");
  EXPECT_EQ(TovikConditionStatus::kValues.size(), 19u);
  EXPECT_EQ(TovikConditionStatus::kValues.front(), "NotSet");
  EXPECT_EQ(TovikConditionStatus::kValues.back(), "NoChange");
  EXPECT_EQ(PlacementType::kValues.front(), "ClusterSelector");
  EXPECT_EQ(UpgradeStateStatus::kValues.size(), 49u);
  EXPECT_EQ(UpgradeState::kValues.size(), 17u);
  EXPECT_EQ(ApprovalStatusType::Pending, "Pending");
  EXPECT_EQ(ValueType::SecureText, "SecureText");
}

}  // namespace
}  // namespace tkctl::models
