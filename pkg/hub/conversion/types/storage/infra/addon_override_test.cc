// AddonOverride: round trip, inputs unchanged, the type table, sharing both ways, the log line
// and what stays written on each failure.
#include <gtest/gtest.h>

#include <functional>

#include "pkg/hub/conversion/types/hub/infra/infra.h"
#include "pkg/hub/conversion/types/schemes.h"
#include "pkg/hub/conversion/types/storage/infra/fixture_testing.h"
#include "pkg/hub/conversion/types/storage/infra/override_testing.h"

namespace tkctl::hub::storage::infra {
namespace addon_override_test {

using Rec = infrapb::AddonOverride;

// Gives the convertor a logger that keeps its lines in memory, so that a test can count them and
// look into their text.
struct Fixture : ConvertorFixture<StorageAddonOverride, Rec> {
  // Declared before the logger, whose callback appends to it: members are destroyed in reverse
  // order, so the vector outlives the logger that holds the callback.
  std::vector<std::string> lines;
  // The callback captures this, so the fixture has to stay where it was built. The clock is a
  // constant, which keeps the lines independent of the run time.
  common::liblog::Logger logger{common::liblog::Config{}, [this](std::string_view l) { lines.emplace_back(l); },
                                [] { return record::Time::Unix(0); }};
  Fixture() { EXPECT_TRUE(UseLogger(*conv, logger)); }
};

config::ClusterOverride GoodStored() {
  config::ClusterOverride s;
  s.metadata = StoredMetadata("web", "id9",
                              {{"corvane/overrideType", "manifestsFile"}, {"corvane/name", "web"}, {"tier", "front"}},
                              {{"corvane/description", "d"}}, 10, {}, record::Time::Unix(50, 0));
  s.spec.type = config::ClusterOverrideType::ClusterOverrideTypeAddon;
  // The reading splits this text. The part with corvane/name gives the selector name "web", and
  // the remaining "tier=front" becomes the hub selector.
  s.spec.resourceSelector = "corvane/name=web,tier=front";
  s.spec.overrideValues = "replicas: 2\n";
  auto& p = s.spec.clusterPlacement.emplace();
  p.placementType = config::PlacementType::ClusterLabels;
  p.clusterLabels = {{"env", "prod"}};
  return s;
}

// The hub side of the same override. It lists project 11 alone under sharing; the owner, project
// 10, stands only in the metadata, and the conversion to the stored form adds its row.
Rec GoodHub() {
  Rec h;
  h.metadata = HubMetadata("web", "d", {{"tier", "front"}}, {{"a", "b"}}, ProjectIDText(10));
  auto& spec = h.spec.emplace();
  FillOverrideSpec(spec, "Yaml", "Addon", "web", "tier=front", "web", "replicas: 2\n", "v1", "values.yaml");
  spec.placement.emplace().labels = {{"env", "prod"}};
  auto& sh = spec.sharing.emplace();
  sh.enabled = true;
  sh.projects.push_back({});
  sh.projects.back().id = ProjectIDText(11);
  return h;
}

TEST(AddonOverride, HubToStoredToHub) {
  Fixture fx;
  Rec in = GoodHub();
  ASSERT_NO_FATAL_FAILURE(FromHub(fx, in));
  EXPECT_EQ(fx.object.spec.shareMode, config::ShareMode::CUSTOM);
  // One hub project becomes two stored rows: the shared project 11 first, then the owner 10
  // appended at the end.
  ASSERT_EQ(fx.object.status.projects.size(), 2u);
  EXPECT_EQ(fx.object.status.projects[0].projectID, ProjectIDText(11));
  EXPECT_EQ(fx.object.status.projects[1].projectID, ProjectIDText(10));
  EXPECT_EQ(fx.object.spec.type, config::ClusterOverrideType::ClusterOverrideTypeAddon);
  EXPECT_EQ(fx.object.spec.artifactType, config::ArtifactType::NativeYAML);
  EXPECT_EQ(fx.object.metadata.labels.count("corvane/overrideType"), 0u);  // not written

  // The label ConvertTo reads for the type: set as the platform does.
  fx.object.metadata.labels["corvane/overrideType"] = "manifestsFile";
  // The reading back needs the owner as a number, set here by hand, to give the hub its project
  // again and to leave the owner's row out of the sharing list.
  fx.object.metadata.requestMeta.projectID = 10;
  Rec got;
  ASSERT_NO_FATAL_FAILURE(ReadBack(fx, got));
  got.metadata.get()->modifiedAt.reset();  // not carried
  // The label was added above for the reading and is not in the input, so it has to go before the
  // two records are compared.
  got.metadata.get()->labels.erase("corvane/overrideType");
  ExpectEqualKinded(got, in);
}

TEST(AddonOverride, StoredToHub) {
  Fixture fx;
  ASSERT_NO_FATAL_FAILURE(ToHub(fx, GoodStored()));
  const Rec& h = fx.rec();
  EXPECT_EQ(h.metadata->description, "d");
  EXPECT_TRUE(h.metadata->annotations.empty());
  EXPECT_EQ(h.metadata->labels.count("corvane/name"), 0u);
  EXPECT_EQ(h.metadata->modifiedAt->seconds, 50);
  EXPECT_EQ(h.spec->type, "Yaml");
  EXPECT_EQ(h.spec->resource->type, "Addon");
  EXPECT_EQ(h.spec->resource->selector->name, "web");
  EXPECT_EQ(h.spec->resource->selector->selector, "tier=front");
  ASSERT_EQ(h.spec->placement->labels.size(), 1u);
  // The stored values are plain text without a file name, so the hub path is made up from "web" as
  // both folder and file.
  EXPECT_EQ(h.spec->valuesPath->name, "file://web/web.yaml");
  EXPECT_FALSE(h.spec->sharing);  // share mode not set
  EXPECT_FALSE(h.spec->repo);
  // One info line on every conversion that reaches the repository step.
  ASSERT_EQ(fx.lines.size(), 1u);
  // The line is written although this record has no repository and the hub repo stays unset, so
  // its text is no sign that one was found.
  EXPECT_NE(fx.lines[0].find("\"msg\":\"repository ref is present.. will process the repo values file..\""), std::string::npos)
      << fx.lines[0];
  EXPECT_NE(fx.lines[0].find("\"level\":\"info\""), std::string::npos);
  EXPECT_NE(fx.lines[0].find("artifact meta"), std::string::npos);
}

TEST(AddonOverride, TypesAndLabels) {
  // Each row gives a stored type and label with the expected hub texts. The label is matched by
  // exact case: "manifestsFile" gives "Yaml", while "ManifestsFile" or no label gives "Helm". An
  // add-on setting has an empty type even with the label. In the two refused rows the type is
  // already "Yaml" when the error comes, but the resource type is still empty.
  struct Case {
    const char* name;
    config::ClusterOverrideType type;
    const char* label;
    bool ok;
    const char* spec_type;
    const char* resource_type;
  } cases[] = {
      {"addon yaml", config::ClusterOverrideType::ClusterOverrideTypeAddon, "manifestsFile", true, "Yaml", "Addon"},
      {"addon helm", config::ClusterOverrideType::ClusterOverrideTypeAddon, "ManifestsFile", true, "Helm", "Addon"},
      {"no label", config::ClusterOverrideType::ClusterOverrideTypeAddon, nullptr, true, "Helm", "Addon"},
      {"setting", config::ClusterOverrideType::ClusterOverrideTypeAddonSetting, "manifestsFile", true, "", "AddonSetting"},
      {"workload", config::ClusterOverrideType::ClusterOverrideTypeWorkload, "manifestsFile", false, "Yaml", ""},
      {"quota", config::ClusterOverrideType::ClusterOverrideTypeClusterQuota, "manifestsFile", false, "Yaml", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture fx;
    fx.object = GoodStored();
    fx.object.spec.type = c.type;
    // Sharing with all projects makes a sharing record appear, which lets the refused rows show
    // that it is written before the type is checked.
    fx.object.spec.shareMode = config::ShareMode::ALL;
    if (c.label) fx.object.metadata.labels["corvane/overrideType"] = c.label;
    else fx.object.metadata.labels.erase("corvane/overrideType");
    auto r = fx.conv->ConvertTo(*fx.hub);
    ASSERT_EQ(r.has_value(), c.ok);
    if (!c.ok) {
      EXPECT_EQ(r.error().Text(), "Invalid Override Type");
      // Already filled: metadata, type, placement, the empty resource and the sharing.
      EXPECT_EQ(fx.rec().metadata->name, "web");
      EXPECT_TRUE(fx.rec().spec->placement);
      EXPECT_TRUE(fx.rec().spec->sharing);
      EXPECT_FALSE(fx.rec().spec->resource->selector);
      EXPECT_FALSE(fx.rec().spec->valuesPath);
      // The type check comes before the repository step, so a refused type leaves no log line.
      EXPECT_TRUE(fx.lines.empty());
    }
    // Refused rows reach these two checks as well, which is why the table holds expected texts for
    // them too.
    EXPECT_EQ(fx.rec().spec->type, c.spec_type);
    EXPECT_EQ(fx.rec().spec->resource->type, c.resource_type);
  }
}

TEST(AddonOverride, SelectorAndRepositoryTexts) {
  Fixture fx;
  fx.object = GoodStored();
  // The key text stands here as a value, not as a key. The part is still taken as the name, and
  // with no "corvane/name=" in it to cut off it is kept whole.
  fx.object.spec.resourceSelector = "app=corvane/name,tier=front";
  // Without override text there is nothing to put in a file, so no values path is expected.
  fx.object.spec.overrideValues.clear();
  auto& git = fx.object.spec.repoArtifactMeta.emplace().git.emplace();
  git.revision = "v1";
  // The git record names no repository. The hub still gets a repo record, with an empty repository
  // text.
  git.repoArtifactFiles = {{"", "a.yaml", config::FileType::K8sYAMLFile}};
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(fx.rec().spec->resource->selector->name, "app=corvane/name");
  EXPECT_EQ(fx.rec().spec->resource->selector->selector, "tier=front");
  EXPECT_FALSE(fx.rec().spec->valuesPath);
  ASSERT_TRUE(fx.rec().spec->repo);
  EXPECT_EQ(fx.rec().spec->repo->repository, "");

  Fixture back;
  static_cast<Rec&>(back.rec()) = GoodHub();
  // With an empty selector the stored text must be the name part alone, without a trailing comma.
  back.rec().spec.get()->resource.get()->selector.get()->selector.clear();
  ASSERT_TRUE(back.conv->ConvertFrom(*back.hub));
  EXPECT_EQ(back.object.spec.resourceSelector, "corvane/name=web");
  EXPECT_EQ(back.object.spec.repoArtifactMeta->git->repoArtifactFiles[0].relPath, "values.yaml");
}

TEST(AddonOverride, SharingWriteRule) {
  // The last member of each row is the list of stored project ids after the conversion, beginning
  // with the row that was there before. Absent sharing changes nothing, disabled sharing adds the
  // owner alone, and custom sharing adds the listed projects and then the owner.
  const std::vector<SharingCase<Rec, config::ShareMode>> cases = {
      {"absent", [](Rec& h) { h.spec.get()->sharing.reset(); }, config::ShareMode::ShareModeNotSet, {"kept"}},
      {"disabled", [](Rec& h) { h.spec.get()->sharing.get()->enabled = false; }, config::ShareMode::CUSTOM,
       {"kept", ProjectIDText(10)}},
      {"all", [](Rec& h) {
         // The list becomes "a", project 11 and "*". With the star in last place, the case shows
         // that it is found behind ordinary projects, and that none of them is then stored.
         auto& p = h.spec.get()->sharing.get()->projects;
         p.insert(p.begin(), {});
         p.front().name = "a";
         p.push_back({});
         p.back().name = "*";
       }, config::ShareMode::ALL, {"kept"}},
      {"custom", [](Rec&) {}, config::ShareMode::CUSTOM, {"kept", ProjectIDText(11), ProjectIDText(10)}},
  };
  // Starting with a "kept" row shows that the conversion appends to the stored projects and does
  // not replace them.
  ASSERT_NO_FATAL_FAILURE(ExpectSharingStored<Fixture>(
      cases, GoodHub, [](Fixture& fx) { fx.object.status.projects = {{"o", "kept"}}; },
      [](const Fixture& fx) { return ProjectIDs(fx.object.status.projects); }));
  // Read back: CUSTOM listing only the owner gives no sharing record.
  Fixture fx;
  fx.object = GoodStored();
  fx.object.spec.shareMode = config::ShareMode::CUSTOM;
  fx.object.status.projects = {{"", ProjectIDText(10)}};
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  // This differs from Addon, which turns a missing sharing result into an empty, disabled record.
  EXPECT_FALSE(fx.rec().spec->sharing);
}

TEST(AddonOverride, FromHubFailureAndDescriptionLoss) {
  Fixture fx;
  Rec h = GoodHub();
  // An empty resource type matches neither pair. The checks below fix the order of the writing:
  // name, placement and artifact type come before the type check, while selector, values and share
  // mode come after it.
  h.spec.get()->resource.get()->type = "";
  static_cast<Rec&>(fx.rec()) = h;
  auto r = fx.conv->ConvertFrom(*fx.hub);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "Invalid Override Type");
  EXPECT_EQ(fx.object.metadata.name, "web");
  EXPECT_TRUE(fx.object.spec.clusterPlacement);
  EXPECT_EQ(fx.object.spec.artifactType, config::ArtifactType::NativeYAML);
  EXPECT_EQ(fx.object.spec.resourceSelector, "");
  EXPECT_EQ(fx.object.spec.overrideValues, "");
  EXPECT_EQ(fx.object.spec.shareMode, config::ShareMode::ShareModeNotSet);

  Fixture lost;
  Rec l = GoodHub();
  // The description travels as an annotation and is stored only when the hub has annotations, so
  // clearing them loses "d" as well.
  l.metadata.get()->annotations.clear();
  l.spec.get()->type = "Helm";
  static_cast<Rec&>(lost.rec()) = l;
  lost.object.spec.artifactType = config::ArtifactType::HelmChart;
  ASSERT_TRUE(lost.conv->ConvertFrom(*lost.hub));
  EXPECT_TRUE(lost.object.metadata.annotations.empty());
  EXPECT_EQ(lost.object.spec.artifactType, config::ArtifactType::HelmChart);  // left as it was
}

}  // namespace addon_override_test
}  // namespace tkctl::hub::storage::infra
