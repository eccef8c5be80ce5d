// Override (apps): round trip, inputs unchanged, the workload type table with its two error
// texts, selectors, the repository rule, the log line of the apps logger and what stays written
// on each failure.
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/storage/apps/convertors.h"
#include "pkg/hub/conversion/types/storage/fixture_testing.h"

namespace tkctl::hub::storage::apps {
namespace override_test {

using Rec = appspb::Override;
using OT = config::ClusterOverrideType;

// Each fixture keeps its own log lines, so a test can check both that a line was written and that
// none was. The sink captures this, so a copied or moved fixture would still write to the first
// object's lines.
struct Fixture : storage::ConvertorFixture<StorageOverride, Rec> {
  std::vector<std::string> lines;
  // The members are built in declaration order, so lines exists before the logger that writes to
  // it and outlives it. The clock is fixed at 0, which keeps the log text the same on each run.
  common::liblog::Logger logger{common::liblog::Config{}, [this](std::string_view l) { lines.emplace_back(l); },
                                [] { return record::Time::Unix(0); }};
  // Without the logger in place, the checks on lines would see an empty list whatever the
  // convertor does.
  Fixture() { EXPECT_TRUE(UseLogger(*conv, logger)); }
};

// A hub override that fills the parts the round trip compares. The valuesPath data is base64 in
// JSON; the round trip test expects it stored as plain text.
Rec GoodHub() {
  Rec h;
  EXPECT_TRUE(h.UnmarshalJSON(R"({
    "metadata": {"name": "web", "description": "d", "labels": {"tier": "front"}, "annotations": {"a": "b"}},
    "spec": {"type": "Helm", "placement": {"labels": [{"key": "env", "value": "prod"}]},
             "resource": {"type": "Workload", "selector": {"name": "w1", "selector": "app=a"}},
             "valuesPath": {"name": "file://web/web.yaml", "data": "cmVwbGljYXM6IDIK"},
             "repo": {"repository": "git1", "revision": "main", "path": {"name": "values.yaml"}},
             "sharing": {"enabled": true, "projects": [{"id": ""}]}}
  })"));
  // The project ids are set after parsing because they come from ProjectIDText. The JSON entry
  // with the empty id is the slot that projects[0] fills.
  h.metadata.get()->projectID = ProjectIDText(10);
  h.spec.get()->sharing.get()->projects[0].id = ProjectIDText(11);
  return h;
}

TEST(AppsOverride, HubToStoredToHub) {
  Fixture fx;
  const Rec in = GoodHub();
  // The lambda runs between the two conversions, so it sees the stored object as the hub object
  // left it and can change it before the way back.
  Rec got = storage::RoundTrip(fx, in, [&] {
    config::ClusterOverride& s = fx.object;
    EXPECT_EQ(s.spec.type, OT::ClusterOverrideTypeWorkload);
    // The selector's two parts share one stored string: the name w1 becomes the entry
    // corvane/name=w1, and app=a follows after a comma.
    EXPECT_EQ(s.spec.resourceSelector, "corvane/name=w1,app=a");
    EXPECT_EQ(s.spec.overrideValues, "replicas: 2\n");
    EXPECT_EQ(s.spec.repositoryRef, "git1");
    EXPECT_EQ(s.spec.repoArtifactMeta->git->repoArtifactFiles[0].fileType, config::FileType::K8sYAMLFile);
    EXPECT_EQ(s.spec.artifactType, config::ArtifactType::ArtifactTypeNotSet);  // Helm leaves it
    EXPECT_EQ(s.spec.shareMode, config::ShareMode::CUSTOM);
    EXPECT_EQ(s.status.projects.size(), 2u);
    // The way back takes the project id from the stored record, so it is set here to the 10 that
    // GoodHub uses; otherwise the final comparison would fail.
    s.metadata.requestMeta.projectID = 10;
  });
  got.metadata.get()->modifiedAt.reset();  // not carried
  EXPECT_EQ(got, in) << got.String() << "\n" << in.String();
  // One info line through the apps logger.
  ASSERT_EQ(fx.lines.size(), 1u);
  EXPECT_NE(fx.lines[0].find("repository ref is present.. will process the repo values file.."), std::string::npos);
  EXPECT_NE(fx.lines[0].find("\"repository\":\"git1\""), std::string::npos) << fx.lines[0];
}

// Stored to hub runs as a table; hub to stored follows with one failing type, since the two
// directions report an unknown type with different texts.
TEST(AppsOverride, TypesBothWays) {
  struct Case {
    const char* name;
    OT type;
    // A null label leaves corvane/overrideType unset. For a workload the label alone decides the
    // hub type: manifestsFile gives Yaml, no label gives Helm.
    const char* label;
    bool ok;
    const char* spec_type;
    const char* resource_type;
  } cases[] = {
      {"yaml workload", OT::ClusterOverrideTypeWorkload, "manifestsFile", true, "Yaml", "Workload"},
      {"helm workload", OT::ClusterOverrideTypeWorkload, nullptr, true, "Helm", "Workload"},
      {"setting", OT::ClusterOverrideTypeWorkloadSetting, "manifestsFile", true, "", "WorkloadSetting"},
      {"addon", OT::ClusterOverrideTypeAddon, nullptr, false, "Helm", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fixture per case, so that neither the label nor the log lines of an earlier case are
    // seen by the next.
    Fixture fx;
    fx.object.metadata.name = "web";
    fx.object.spec.type = c.type;
    fx.object.spec.shareMode = config::ShareMode::ALL;
    fx.object.spec.resourceSelector = "app=a";
    if (c.label) fx.object.metadata.labels["corvane/overrideType"] = c.label;
    auto r = fx.conv->ConvertTo(*fx.hub);
    // This has to stop the test on a mismatch, because r.error() below may be read only when the
    // conversion failed.
    ASSERT_EQ(r.has_value(), c.ok);
    EXPECT_EQ(fx.rec().spec->type, c.spec_type);
    EXPECT_EQ(fx.rec().spec->resource->type, c.resource_type);
    if (c.ok) {
      // The stored selector app=a has no corvane/name entry, so the hub name stays empty and the
      // whole string is the selector.
      EXPECT_EQ(fx.rec().spec->resource->selector->name, "");
      EXPECT_EQ(fx.rec().spec->resource->selector->selector, "app=a");
      continue;
    }
    EXPECT_EQ(r.error().Text(), "invalid Override Type");
    // Already set: metadata, the empty resource and the sharing; nothing logged.
    EXPECT_EQ(fx.rec().metadata->name, "web");
    // The sharing is filled before the type is looked up, while the resource's selector comes
    // after it; this fixes how much a caller finds in the hub object after the error.
    EXPECT_TRUE(fx.rec().spec->sharing);
    EXPECT_FALSE(fx.rec().spec->resource->selector);
    EXPECT_TRUE(fx.lines.empty());
  }

  // Hub to stored: the resource type is compared exactly, with the other capital.
  Fixture fx;
  Rec h = GoodHub();
  h.spec.get()->type = "Yaml";
  // Only the first letter differs from the accepted Workload, and that is enough for the lookup to
  // fail.
  h.spec.get()->resource.get()->type = "workload";
  static_cast<Rec&>(fx.rec()) = h;
  auto r = fx.conv->ConvertFrom(*fx.hub);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "Invalid Override Type");
  EXPECT_EQ(fx.object.metadata.name, "web");
  // The artifact type and the cluster placement are written before the resource type is checked;
  // the selector and the override values come after it and stay empty.
  EXPECT_EQ(fx.object.spec.artifactType, config::ArtifactType::NativeYAML);
  EXPECT_TRUE(fx.object.spec.clusterPlacement);
  EXPECT_EQ(fx.object.spec.resourceSelector, "");
  EXPECT_EQ(fx.object.spec.overrideValues, "");
  EXPECT_EQ(fx.object.metadata.labels.count("corvane/overrideType"), 0u);  // YAML sets no label
}

TEST(AppsOverride, SelectorsAndRepository) {
  Fixture fx;
  fx.object.spec.type = OT::ClusterOverrideTypeWorkload;
  // The name entry is taken out and the rest is kept as it is: w1 becomes the name, and
  // app=a,,tier=b keeps its empty element between the commas.
  fx.object.spec.resourceSelector = "corvane/name=w1,app=a,,tier=b";
  fx.object.spec.repositoryRef = "git1";
  auto& git = fx.object.spec.repoArtifactMeta.emplace().git.emplace();
  git.revision = "main";
  // The hub repo has room for one path, so two files give no repo at all, even with a repository
  // reference set.
  git.repoArtifactFiles = {{"", "a.yaml", config::FileType::K8sYAMLFile}, {"", "b.yaml", config::FileType::K8sYAMLFile}};
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(fx.rec().spec->resource->selector->name, "w1");
  EXPECT_EQ(fx.rec().spec->resource->selector->selector, "app=a,,tier=b");
  EXPECT_FALSE(fx.rec().spec->repo);  // two files

  // The counterpart with one file but no repositoryRef: the repo is present, yet the revision main
  // is not copied into it.
  Fixture one;
  one.object.spec.type = OT::ClusterOverrideTypeWorkload;
  auto& g1 = one.object.spec.repoArtifactMeta.emplace().git.emplace();
  g1.revision = "main";
  g1.repoArtifactFiles = {{"", "a.yaml", config::FileType::K8sYAMLFile}};
  ASSERT_TRUE(one.conv->ConvertTo(*one.hub));
  ASSERT_TRUE(one.rec().spec->repo);  // one file, no repository reference: an empty repo
  EXPECT_EQ(one.rec().spec->repo->revision, "");
  EXPECT_FALSE(one.rec().spec->repo->path);

  // A hub resource without a selector stores an empty selector; no annotations, no description.
  Fixture back;
  Rec h = GoodHub();
  h.spec.get()->resource.get()->selector.reset();
  h.metadata.get()->annotations.clear();
  static_cast<Rec&>(back.rec()) = h;
  // An old value is put in first, so the check shows that a missing hub selector overwrites the
  // stored one instead of leaving it.
  back.object.spec.resourceSelector = "old";
  ASSERT_TRUE(back.conv->ConvertFrom(*back.hub));
  EXPECT_EQ(back.object.spec.resourceSelector, "");
  EXPECT_TRUE(back.object.metadata.annotations.empty());
}

}  // namespace override_test
}  // namespace tkctl::hub::storage::apps
