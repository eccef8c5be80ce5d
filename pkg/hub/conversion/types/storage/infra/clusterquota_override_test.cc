// ClusterQuotaOverride: round trip, inputs unchanged, selectors, and what stays written on each
// failure.
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/hub/infra/infra.h"
#include "pkg/hub/conversion/types/schemes.h"
#include "pkg/hub/conversion/types/storage/infra/fixture_testing.h"
#include "pkg/hub/conversion/types/storage/infra/override_testing.h"

namespace tkctl::hub::storage::infra {
namespace quota_override_test {

using Rec = infrapb::ClusterQuotaOverride;

using Fixture = ConvertorFixture<StorageClusterQuotaOverride, Rec>;

// A stored override that converts.
config::ClusterOverride GoodStored() {
  config::ClusterOverride s;
  // The corvane/overrideType label must read exactly manifestsFile, because ConvertTo tests it
  // first and refuses the record otherwise. The corvane/name label and the corvane/description
  // annotation belong to the stored form only: on the hub the label is dropped and the annotation
  // becomes the description. Project 10 is the owner that the sharing cases below are measured
  // against.
  s.metadata =
      StoredMetadata("q1", "abc", {{"corvane/overrideType", "manifestsFile"}, {"corvane/name", "q1"}, {"team", "a"}},
                     {{"corvane/description", "quota"}, {"note", "n"}}, 10, record::Time::Unix(1000, 1));
  s.spec.type = config::ClusterOverrideType::ClusterOverrideTypeClusterQuota;
  s.spec.overrideValues = "kind: ResourceQuota\n";
  s.spec.clusterPlacement.emplace().clusterSelector = "env=prod";
  // One text holds both hub fields: the corvane/name entry becomes the selector's name, rq, and
  // the rest, team=a, becomes its selector.
  s.spec.resourceSelector = "corvane/name=rq,team=a";
  return s;
}

Rec GoodHub() {
  Rec h;
  // The override type label has to be given here as well. ConvertFrom takes labels from the hub
  // metadata and does not derive this one from spec.type, so without it the record would store but
  // fail to read back.
  h.metadata = HubMetadata("q1", "quota", {{"corvane/overrideType", "manifestsFile"}, {"team", "a"}}, {{"note", "n"}});
  auto& spec = h.spec.emplace();
  FillOverrideSpec(spec, "Yaml", "ClusterQuota", "rq", "team=a", "q1", "kind: ResourceQuota\n", "main", "quota/q.yaml");
  spec.placement.emplace().selector = "env=prod";
  return h;
}

TEST(ClusterQuotaOverride, HubToStoredToHub) {
  Fixture fx;
  Rec in = GoodHub();
  // A fatal assertion inside a helper only leaves that helper. The wrapper ends the test too, so
  // the lines below never look into a half converted object.
  ASSERT_NO_FATAL_FAILURE(FromHub(fx, in));
  EXPECT_EQ(fx.object.spec.artifactType, config::ArtifactType::NativeYAML);
  EXPECT_EQ(fx.object.spec.resourceSelector, "corvane/name=rq,team=a");
  EXPECT_EQ(fx.object.metadata.annotations.at("corvane/description"), "quota");
  // The single hub path, quota/q.yaml, gives one file entry. The size is asserted fatally because
  // the next line indexes the entry.
  ASSERT_EQ(fx.object.spec.repoArtifactMeta->git->repoArtifactFiles.size(), 1u);
  EXPECT_EQ(fx.object.spec.repoArtifactMeta->git->repoArtifactFiles[0].fileType, config::FileType::K8sYAMLFile);

  Rec got;
  ASSERT_NO_FATAL_FAILURE(ReadBack(fx, got));
  // Not carried: the id, project and times come from the stored record.
  EXPECT_EQ(got.metadata->modifiedAt->seconds, -62135596800);
  // The stored record had no modification time or project of its own, so both read back as
  // defaults that the input lacks. They are checked, then cleared, so that one comparison can
  // cover the rest of the record.
  got.metadata.get()->modifiedAt.reset();
  EXPECT_EQ(got.metadata->projectID, ProjectIDText(0));
  got.metadata.get()->projectID.clear();
  ExpectEqualKinded(got, in);
}

TEST(ClusterQuotaOverride, StoredToHub) {
  Fixture fx;
  ASSERT_NO_FATAL_FAILURE(ToHub(fx, GoodStored()));
  const Rec& h = fx.rec();
  EXPECT_EQ(h.metadata->name, "q1");
  EXPECT_EQ(h.metadata->id, "abc");
  EXPECT_EQ(h.metadata->description, "quota");
  EXPECT_EQ(h.metadata->annotations, (std::map<std::string, std::string>{{"note", "n"}}));
  // corvane/name is gone while corvane/overrideType stays. Keeping the latter is what lets this
  // hub record be stored and read again.
  EXPECT_EQ(h.metadata->labels, (std::map<std::string, std::string>{{"corvane/overrideType", "manifestsFile"}, {"team", "a"}}));
  EXPECT_EQ(h.metadata->projectID, ProjectIDText(10));
  EXPECT_EQ(h.metadata->modifiedAt->seconds, 1000);
  EXPECT_EQ(h.metadata->modifiedAt->nanos, 1);
  EXPECT_FALSE(h.metadata->createdAt);
  EXPECT_EQ(h.spec->type, "Yaml");
  EXPECT_EQ(h.spec->placement->selector, "env=prod");
  EXPECT_EQ(h.spec->resource->type, "ClusterQuota");
  EXPECT_EQ(h.spec->resource->selector->name, "rq");
  EXPECT_EQ(h.spec->resource->selector->selector, "team=a");
  // The name is built from the override's own name, q1, and not from a stored path.
  EXPECT_EQ(h.spec->valuesPath->name, "file://q1/q1.yaml");
  // GoodStored has no repository record, so ConvertTo resets repo. It has no part that fills
  // sharing, which stays absent even on success.
  EXPECT_FALSE(h.spec->repo);
  EXPECT_FALSE(h.spec->sharing);

  // Converting again into the same hub object must replace the earlier time of 1000, not keep it.
  fx.object.metadata.modifiedAt = record::Time::Unix(2000, 0);
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(fx.rec().metadata->modifiedAt->seconds, 2000);
}

TEST(ClusterQuotaOverride, SelectorTexts) {
  struct Case {
    const char* stored;
    const char* name;
    const char* selector;
  } cases[] = {{"corvane/name=q1,team=a,,env=b", "q1", "team=a,,env=b"},
               {"team=a", "", "team=a"},
               {" corvane/name=q1", " corvane/name=q1", ""},
               {"corvane/name=a,corvane/name=b", "b", ""}};
  // The text is split at commas and name entries are taken out, while the others keep their order
  // and even an empty entry survives. With two names the last wins and neither stays in the
  // selector. A leading blank defeats the removal of the key, so the whole text, blank included,
  // ends up as the name.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    Fixture fx;
    fx.object = GoodStored();
    fx.object.spec.resourceSelector = c.stored;
    ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
    EXPECT_EQ(fx.rec().spec->resource->selector->name, c.name);
    EXPECT_EQ(fx.rec().spec->resource->selector->selector, c.selector);
    // The stored text is never parsed into labels; what is not a name stays text in selector.
    EXPECT_TRUE(fx.rec().spec->resource->selector->labels.empty());
  }
  struct Back {
    const char* name;
    const char* selector;
    bool has_selector;
    const char* want;
  } back[] = {{"q1", "team=a", true, "corvane/name=q1,team=a"},
              {"", "team=a", true, "team=a"},
              {"q1", "", true, "corvane/name=q1"},
              {"", "", false, ""}};
  // The name entry goes first and an empty part adds no comma: q1 with an empty selector gives
  // corvane/name=q1 alone. Hub labels have no stored counterpart and are dropped in each row that
  // sets them.
  for (const auto& b : back) {
    SCOPED_TRACE(b.want);
    Fixture fx;
    static_cast<Rec&>(fx.rec()) = GoodHub();
    auto& res = *fx.rec().spec.get()->resource.get();
    res.selector.reset();
    if (b.has_selector) {
      res.selector.emplace().name = b.name;
      res.selector.get()->selector = b.selector;
      res.selector.get()->labels = {{"dropped", "x"}};
    }
    // A value left from before shows that a resource without a selector clears the stored text.
    // Only a missing resource leaves it alone.
    fx.object.spec.resourceSelector = "old";
    ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
    EXPECT_EQ(fx.object.spec.resourceSelector, b.want);
  }
}

TEST(ClusterQuotaOverride, ToHubFailuresAndWhatStaysWritten) {
  // The last three fields record how far ConvertTo got. A label failure returns before spec.type
  // is set. Sharing and type failures come after the new resource is put in place but before its
  // type is written, hence Yaml with a resource whose type is empty.
  struct Case {
    const char* name;
    std::function<void(config::ClusterOverride&)> edit;
    const char* error;
    const char* spec_type;       // hub spec.type after the failure
    bool resource;               // hub spec.resource present
    const char* resource_type;
  } cases[] = {
      {"no label", [](auto& s) { s.metadata.labels.erase("corvane/overrideType"); },
       "clusterquota override type should have yaml filetype", "", false, ""},
      {"label case", [](auto& s) { s.metadata.labels["corvane/overrideType"] = "ManifestsFile"; },
       "clusterquota override type should have yaml filetype", "", false, ""},
      {"label blank", [](auto& s) { s.metadata.labels["corvane/overrideType"] = "manifestsFile "; },
       "clusterquota override type should have yaml filetype", "", false, ""},
      {"no labels", [](auto& s) { s.metadata.labels.clear(); },
       "clusterquota override type should have yaml filetype", "", false, ""},
      {"shared with all", [](auto& s) { s.spec.shareMode = config::ShareMode::ALL; },
       "clusterquota override type cannot be shared", "Yaml", true, ""},
      {"shared with another", [](auto& s) {
         s.spec.shareMode = config::ShareMode::CUSTOM;
         // Project 10 owns the override, so it is the second entry, 11, that makes this shared.
         s.status.projects = {{"o1", ProjectIDText(10)}, {"o2", ProjectIDText(11)}};
       }, "clusterquota override type cannot be shared", "Yaml", true, ""},
      {"wrong type", [](auto& s) { s.spec.type = config::ClusterOverrideType::ClusterOverrideTypeAddon; },
       "invalid Override Type", "Yaml", true, ""},
      {"type unset", [](auto& s) { s.spec.type = {}; }, "invalid Override Type", "Yaml", true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture fx;
    fx.object = GoodStored();
    c.edit(fx.object);
    auto r = fx.conv->ConvertTo(*fx.hub);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().Text(), c.error);
    // The metadata is filled before any check.
    EXPECT_EQ(fx.rec().metadata->name, "q1");
    EXPECT_EQ(fx.rec().metadata->description, "quota");
    EXPECT_EQ(fx.rec().spec->type, c.spec_type);
    // Fatal on a mismatch, since the type check below dereferences the resource.
    ASSERT_EQ(bool(fx.rec().spec->resource), c.resource);
    if (c.resource) {
      EXPECT_EQ(fx.rec().spec->resource->type, c.resource_type);
    }
    // The values file is converted after the last check, so no failure leaves one behind.
    EXPECT_FALSE(fx.rec().spec->valuesPath);
  }
  // Shared only with the owner converts.
  Fixture fx;
  fx.object = GoodStored();
  fx.object.spec.shareMode = config::ShareMode::CUSTOM;
  // CUSTOM mode by itself is not sharing: a project list naming only the owner, 10, passes the
  // check that failed with 11 added.
  fx.object.status.projects = {{"o1", ProjectIDText(10)}};
  EXPECT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_FALSE(fx.rec().spec->sharing);
}

TEST(ClusterQuotaOverride, ToHubRepository) {
  Fixture fx;
  fx.object = GoodStored();
  auto& git = fx.object.spec.repoArtifactMeta.emplace().git.emplace();
  git.revision = "main";
  // Two files cannot be expressed by the hub's single path, so no repository is produced even
  // though revision and reference are both set.
  git.repoArtifactFiles = {{"", "a.yaml", config::FileType::K8sYAMLFile}, {"", "b.yaml", config::FileType::K8sYAMLFile}};
  fx.object.spec.repositoryRef = "r";
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_FALSE(fx.rec().spec->repo);
  // With one file left but no reference, the repository appears with an empty name and without its
  // path. The path needs the reference too, as the next conversion shows.
  fx.object.spec.repoArtifactMeta.get()->git.get()->repoArtifactFiles.resize(1);
  fx.object.spec.repositoryRef.clear();
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  ASSERT_TRUE(fx.rec().spec->repo);
  EXPECT_EQ(fx.rec().spec->repo->repository, "");
  EXPECT_FALSE(fx.rec().spec->repo->path);
  fx.object.spec.repositoryRef = "r";
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(fx.rec().spec->repo->revision, "main");
  EXPECT_EQ(fx.rec().spec->repo->path->name, "a.yaml");
  // A git record without a revision: no repository.
  fx.object.spec.repoArtifactMeta.get()->git.get()->revision.clear();
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  // The repository from the previous conversion must also disappear: ConvertTo resets repo when
  // there is nothing to convert, so a reused hub object keeps no stale one.
  EXPECT_FALSE(fx.rec().spec->repo);
}

TEST(ClusterQuotaOverride, FromHubFailuresAndWhatStaysWritten) {
  {
    Fixture fx;
    static_cast<Rec&>(fx.rec()) = GoodHub();
    // The type is compared with its case, so yaml is not Yaml.
    fx.rec().spec.get()->type = "yaml";
    auto r = fx.conv->ConvertFrom(*fx.hub);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().Text(), "clusterquota override type should have yaml filetype");
    EXPECT_EQ(fx.object.metadata.name, "q1");
    EXPECT_EQ(fx.object.metadata.annotations.at("corvane/description"), "quota");
    // The placement is converted into a local before the type check and stored only after it, so a
    // wrong type leaves both spec fields untouched while the metadata is already written.
    EXPECT_EQ(fx.object.spec.artifactType, config::ArtifactType::ArtifactTypeNotSet);
    EXPECT_FALSE(fx.object.spec.clusterPlacement);
  }
  {
    Fixture fx;
    static_cast<Rec&>(fx.rec()) = GoodHub();
    // The resource type is checked between two groups of writes: artifact type and placement are
    // stored by then, values and repository are not.
    fx.rec().spec.get()->resource.get()->type = "Quota";
    auto r = fx.conv->ConvertFrom(*fx.hub);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().Text(), "invalid Override Type");
    EXPECT_EQ(fx.object.spec.artifactType, config::ArtifactType::NativeYAML);
    EXPECT_TRUE(fx.object.spec.clusterPlacement);
    EXPECT_EQ(fx.object.spec.overrideValues, "");
  }
  {
    // Sharing is checked last: everything else is written.
    Fixture fx;
    static_cast<Rec&>(fx.rec()) = GoodHub();
    fx.rec().spec.get()->sharing.emplace().enabled = true;
    auto r = fx.conv->ConvertFrom(*fx.hub);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().Text(), "clusterquota override type cannot be shared");
    EXPECT_EQ(fx.object.spec.overrideValues, "kind: ResourceQuota\n");
    EXPECT_EQ(fx.object.spec.repositoryRef, "r");
    // A sharing record that is present but disabled is accepted; only enabled counts.
    fx.rec().spec.get()->sharing.get()->enabled = false;
    EXPECT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  }
  {
    // No annotations: an empty stored map, the description not kept. No resource: the stored
    // type and selector stay as they were, so a new record fails a later ConvertTo.
    Fixture fx;
    static_cast<Rec&>(fx.rec()) = GoodHub();
    fx.rec().metadata.get()->annotations.clear();
    fx.rec().metadata.get()->labels.clear();
    fx.rec().spec.get()->resource.reset();
    fx.object.metadata.annotations = {{"old", "x"}};
    ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
    EXPECT_TRUE(fx.object.metadata.annotations.empty());
    EXPECT_EQ(fx.object.spec.type, config::ClusterOverrideType::ClusterOverrideTypeNotSet);
    // The cleared hub labels replaced the stored ones, so the label check fails first and hides
    // the unset type. Restoring the label below lets the conversion reach the type check.
    EXPECT_EQ(fx.conv->ConvertTo(*fx.FreshHub()).error().Text(), "clusterquota override type should have yaml filetype");
    fx.object.metadata.labels = {{"corvane/overrideType", "manifestsFile"}};
    EXPECT_EQ(fx.conv->ConvertTo(*fx.FreshHub()).error().Text(), "invalid Override Type");
  }
}

TEST(ClusterQuotaOverride, AbsentMetadataOrSpecIsAnErrorNotACrash) {
  Fixture fx;
  fx.object = GoodStored();
  // ConvertTo and ConvertFrom dereference metadata and spec without testing them, so absence has
  // to be reported before either body runs.
  fx.rec().spec.reset();
  auto r = fx.conv->ConvertTo(*fx.hub);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "spec is not set");
  EXPECT_EQ(fx.conv->ConvertFrom(*fx.hub).error().Text(), "spec is not set");
  fx.rec().metadata.reset();
  // With both parts absent, metadata is the one reported.
  EXPECT_EQ(fx.conv->ConvertTo(*fx.hub).error().Text(), "metadata is not set");
  // None of the three refused calls wrote to the stored object, not even its metadata, unlike the
  // failures in the tests above.
  EXPECT_EQ(fx.object, GoodStored());
}

TEST(ClusterQuotaOverride, OverrideArtifactName) {
  // The results are those of joining the name with the name plus .yaml and then cleaning the path.
  // An empty name leaves just .yaml, ./a loses its dot segments, and /x keeps its leading slash,
  // which gives three slashes after file:. A slash inside the name is not escaped, so a/b repeats
  // as nested folders.
  EXPECT_EQ(ToOverrideArtifactName("web"), "file://web/web.yaml");
  EXPECT_EQ(ToOverrideArtifactName(""), "file://.yaml");
  EXPECT_EQ(ToOverrideArtifactName("a/b"), "file://a/b/a/b.yaml");
  EXPECT_EQ(ToOverrideArtifactName(".."), "file://../...yaml");
  EXPECT_EQ(ToOverrideArtifactName("./a"), "file://a/a.yaml");
  EXPECT_EQ(ToOverrideArtifactName("/x"), "file:///x/x.yaml");
}

}  // namespace quota_override_test
}  // namespace tkctl::hub::storage::infra
