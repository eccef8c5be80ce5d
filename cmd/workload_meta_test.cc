// The workload meta file and its placement policy: building, decoding and the round trip.
#include "pkg/commands/workload/meta.h"

#include <gtest/gtest.h>

namespace tkctl::commands::workload {
namespace {

// Cluster and location lists become selectors under a fixed key each, while labels bring their own
// keys. Lists are split at commas without trimming, so "c1, c2" yields the value " c2", and the
// empty item in "c1,,c2" stays as an entry with a key and no value. A label item with two equals
// signs is an error.
TEST(WorkloadMeta, PlacementPolicies) {
  struct Case {
    // Designated initializers must follow the declaration order of Workload's members, so a case
    // naming Clusters and Labels has to put Clusters first.
    Workload meta;
    const char* want;  // the policy's JSON, "none", or "error: <text>"
  } cases[] = {
      {{.Clusters = "c1,c2"},
       R"({"label_selectors":[{"key":"corvane/clusterName","value":"c1"},{"key":"corvane/clusterName","value":"c2"}]})"},
      {{.Clusters = "c1, c2"},
       R"({"label_selectors":[{"key":"corvane/clusterName","value":"c1"},{"key":"corvane/clusterName","value":" c2"}]})"},
      {{.Clusters = "c1,,c2"},
       R"({"label_selectors":[{"key":"corvane/clusterName","value":"c1"},{"key":"corvane/clusterName"},)"
       R"({"key":"corvane/clusterName","value":"c2"}]})"},
      {{.Locations = "sf"}, R"({"label_selectors":[{"key":"corvane/clusterLocation","value":"sf"}]})"},
      {{.Labels = "env=prod,tier"}, R"({"label_selectors":[{"key":"env","value":"prod"},{"key":"tier"}]})"},
      {{.Labels = "a=b=c"}, "error: invalid cluster_label_selectors a=b=c"},
      {{.Clusters = "c1", .Labels = "env=prod"},
       "error: provide only one of 'clusters' for name based placement OR 'cluster_locations' for location based "
       "placement OR 'cluster_label_selectors' for label based placement"},
      {{.Name = "w"}, "none"},
  };
  for (const auto& c : cases) {
    auto got = BuildPlacementPolicy(c.meta);
    // The result has two layers, tested from the outside in: a failure gives its text, a success
    // without a policy gives "none", and only a policy that is there is dumped.
    std::string text = !got ? "error: " + got.error().Text() : (*got ? got->value().dump() : "none");
    EXPECT_EQ(text, c.want);
  }
}

// Records of the wrong shape are not errors to the decoder: a null policy, an empty list, a string
// for the list, or a number as key with an array as value leave all three fields empty.
TEST(WorkloadMeta, DecodingAPolicyFillsOnePlacementField) {
  struct Case {
    const char* record;
    const char* clusters;
    const char* locations;
    const char* labels;
  } cases[] = {
      {R"({"placement_policy":{"label_selectors":[{"key":"corvane/clusterName","value":"c1"},)"
       R"({"key":"corvane/clusterName","value":"c2"}]}})",
       "c1,c2", "", ""},
      // The last entry's key decides, and every entry's value counts.
      {R"({"placement_policy":{"label_selectors":[{"key":"env","value":"x"},)"
       R"({"key":"corvane/clusterLocation","value":"sf"}]}})",
       "", "x,sf", ""},
      {R"({"placement_policy":{"label_selectors":[{"key":"env","value":"prod"},{"key":"tier"}]}})", "", "", "env=prod,tier"},
      {R"({"placement_policy":null})", "", "", ""},
      {R"({"placement_policy":{"label_selectors":[]}})", "", "", ""},
      {R"({"placement_policy":{"label_selectors":"odd"}})", "", "", ""},
      {R"({"placement_policy":{"label_selectors":[{"key":7,"value":["x"]}]}})", "", "", ""},
  };
  for (const auto& c : cases) {
    // Each case starts from a fresh record, so a value decoded for one case cannot pass for the
    // result of the next.
    Workload meta;
    DecodePlacementPolicyForMetaFile(Json::parse(c.record), meta);
    EXPECT_EQ(meta.Clusters, c.clusters) << c.record;
    EXPECT_EQ(meta.Locations, c.locations) << c.record;
    EXPECT_EQ(meta.Labels, c.labels) << c.record;
  }
  // Decoded labels build the same entries again.
  Workload meta;
  // Picks the env=prod,tier record by its position, so a case inserted above it changes what this
  // round trip tests.
  DecodePlacementPolicyForMetaFile(Json::parse(cases[2].record), meta);
  EXPECT_EQ(BuildPlacementPolicy(meta)->value(), Json::parse(cases[2].record)["placement_policy"]);
}

// A relative path is joined to the meta file's directory and then cleaned: "../chart.tgz" beside
// meta/sub/w.yaml gives meta/chart.tgz. An absolute path is kept, and an empty one stays empty
// instead of turning into the directory.
TEST(WorkloadMeta, FullPathResolvesAgainstTheMetaFile) {
  EXPECT_EQ(FullPath("meta/w.yaml", "chart.tgz"), "meta/chart.tgz");
  EXPECT_EQ(FullPath("w.yaml", "chart.tgz"), "chart.tgz");
  EXPECT_EQ(FullPath("", "./a//b.tgz"), "a/b.tgz");
  EXPECT_EQ(FullPath("meta/w.yaml", "/abs/chart.tgz"), "/abs/chart.tgz");
  EXPECT_EQ(FullPath("meta/w.yaml", ""), "");
  EXPECT_EQ(FullPath("meta/sub/w.yaml", "../chart.tgz"), "meta/chart.tgz");
}

TEST(WorkloadMeta, FileReadLenientlyAndWrittenInFieldOrder) {
  auto meta = DecodeMeta("name: w\nnamespace: ns\nunknown: 1\ntype: Helm\npayload: ./c.tgz\nvalues: ./v.yaml\n"
                         "clusters: c1,c2\n");
  ASSERT_TRUE(meta) << meta.error().Text();
  EXPECT_EQ(meta->Name, "w");
  EXPECT_EQ(meta->Type, "Helm");
  EXPECT_EQ(meta->Clusters, "c1,c2");
  // The input has clusters last, yet it is written before payload, and the unknown key is gone.
  EXPECT_EQ(EncodeMeta(*meta),
            "name: w\nnamespace: ns\ntype: Helm\nclusters: c1,c2\npayload: ./c.tgz\nvalues: ./v.yaml\n");
  EXPECT_FALSE(DecodeMeta("- a\n- b\n"));
  // The empty second argument and the missing policy leave no key in the body, not an empty or
  // null one.
  EXPECT_EQ(V2WorkloadBody("w", "", "ns", "p1", "NativeHelm", std::nullopt).dump(),
            R"({"name":"w","namespace":"ns","project_id":"p1","type":"NativeHelm"})");
}

}  // namespace
}  // namespace tkctl::commands::workload
