// Placement both ways, with the round trips of each stored placement type.
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/storage/placementutil/placement.h"

namespace tkctl::hub::storage::placementutil {
namespace {

namespace config = ::tkctl::types::config;
namespace commonpb = ::tkctl::types::hub::commonpb;

// Builds a stored placement with only the requested parts filled. Drift action and node grouping
// keys are set every time, so that the round trip can show they do not come through.
config::PlacementSpec Stored(config::PlacementType t, std::string selector, bool labels, bool env, bool fleets) {
  config::PlacementSpec s;
  s.placementType = t;
  s.clusterSelector = std::move(selector);
  if (labels) s.clusterLabels = {{"k1", "v1"}, {"k2", "v2"}};
  if (env) s.environment.emplace().name = "prod";
  if (fleets) s.fleets = {"f1"};
  s.driftAction = static_cast<config::DriftReconcillationAction>(1);
  s.nodeGroupingKeys = {"zone"};
  return s;
}

TEST(Placement, RoundTripsByType) {
  using T = config::PlacementType;
  // The hub_ columns are what ToPlacementSpec should give, the back_ columns what
  // FromPlacementSpec then makes of that. In the "locations" row, for example, selector "x" is
  // dropped, two labels reach the hub, and the type comes back as ClusterLabels.
  struct Case {
    const char* name;
    config::PlacementSpec in;
    bool hub_none;
    const char* hub_selector;
    size_t hub_labels;
    bool hub_env;
    T back_type;
    const char* back_selector;
    size_t back_labels;
  } cases[] = {
      {"selector", Stored(T::ClusterSelector, "a=b", false, false, false), false, "a=b", 0, false, T::ClusterSelector, "a=b", 0},
      {"empty", Stored(T::ClusterSelector, "", false, false, false), true, "", 0, false, T::ClusterSelector, "", 0},
      {"type 0 with labels", Stored(T::ClusterSelector, "", true, false, false), false, "", 0, false, T::ClusterSelector, "", 0},
      {"locations", Stored(T::ClusterLocations, "x", true, false, false), false, "", 2, false, T::ClusterLabels, "", 2},
      {"labels", Stored(T::ClusterLabels, "", true, false, false), false, "", 2, false, T::ClusterLabels, "", 2},
      {"specific", Stored(T::ClusterSpecific, "", true, false, false), false, "", 2, false, T::ClusterLabels, "", 2},
      {"labels type, selector only", Stored(T::ClusterLabels, "s", false, false, false), false, "", 0, false, T::ClusterSelector, "", 0},
      {"fleet", Stored(T::ClusterFleet, "", false, false, true), false, "", 0, false, T::ClusterSelector, "", 0},
      {"environment", Stored(T::EnvironmentSpecific, "s", true, true, false), false, "s", 2, true, T::EnvironmentSpecific, "s", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // This copy serves twice: to show the conversion leaves its input alone, and as the source of
    // the labels expected back.
    const config::PlacementSpec before = c.in;
    auto h = ToPlacementSpec(c.in);
    EXPECT_EQ(c.in, before);
    ASSERT_EQ(!h, c.hub_none);
    if (h) {
      EXPECT_EQ(h->selector, c.hub_selector);
      EXPECT_EQ(h->labels.size(), c.hub_labels);
      EXPECT_EQ(bool(h->environment), c.hub_env);
    }
    // A none result is passed on as null, so the "empty" row also covers the null branch of
    // FromPlacementSpec.
    auto back = FromPlacementSpec(h ? &*h : nullptr);
    EXPECT_EQ(back.placementType, c.back_type);
    EXPECT_EQ(back.clusterSelector, c.back_selector);
    EXPECT_EQ(back.clusterLabels.size(), c.back_labels);
    // Label contents are compared only where labels should survive; "type 0 with labels" starts
    // with two and rightly ends with none.
    if (c.back_labels) {
      EXPECT_EQ(back.clusterLabels, before.clusterLabels);
    }
    if (c.hub_env) {
      EXPECT_EQ(back.environment->name, "prod");
    }
    // Never carried here.
    EXPECT_EQ(int(back.driftAction), 0);
    EXPECT_TRUE(back.nodeGroupingKeys.empty());
    EXPECT_TRUE(back.fleets.empty());
  }
}

TEST(Placement, FromHub) {
  commonpb::PlacementSpec h;
  h.environment.emplace().name = "e";
  // Labels sit beside the environment to show that the environment decides the type while the
  // labels are still kept.
  h.labels = {{"k", "v"}};
  auto s = FromPlacementSpec(&h);
  EXPECT_EQ(s.placementType, config::PlacementType::EnvironmentSpecific);
  EXPECT_EQ(s.clusterSelector, "");
  ASSERT_EQ(s.clusterLabels.size(), 1u);
  // With the environment gone, the same labels now decide the type, and the selector set next is
  // dropped because the ClusterLabels branch does not copy it.
  h.environment.reset();
  h.selector = "lost";
  s = FromPlacementSpec(&h);
  EXPECT_EQ(s.placementType, config::PlacementType::ClusterLabels);
  EXPECT_EQ(s.clusterSelector, "");
  EXPECT_EQ(FromPlacementSpec(nullptr), config::PlacementSpec());
  // A type-5 placement without its environment: selector and labels, no environment.
  config::PlacementSpec odd;
  odd.placementType = config::PlacementType::EnvironmentSpecific;
  // The selector is needed for a result at all: with no environment, labels or fleets either,
  // ToPlacementSpec would return none.
  odd.clusterSelector = "s";
  auto oh = ToPlacementSpec(odd);
  ASSERT_TRUE(oh);
  EXPECT_FALSE(oh->environment);
  EXPECT_EQ(oh->selector, "s");
}

}  // namespace
}  // namespace tkctl::hub::storage::placementutil
