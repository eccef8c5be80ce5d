// HOVURule and HOVUPolicy: the object shown with one version, the later of the two times, the
// first artifact file only, the version list as status, a new snapshot on every ConvertFrom.
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/storage/system/fixture_testing.h"

namespace tkctl::hub::storage::system {
namespace hovu_test {

using RuleFixture = WrapperFixture<StorageHOVURule, systempb::HOVURule>;
using PolicyFixture = WrapperFixture<StorageHOVUPolicy, systempb::HOVUPolicy>;

// Builds a hub artifact whose files are known by path only, with no data, so a round trip has no
// payload to restore.
commonpb::ArtifactSpec GitYaml(std::vector<std::string> paths) {
  commonpb::ArtifactSpec a;
  a.type = "Yaml";
  auto& g = a.yamlInGitRepo.emplace();
  g.repository = "repo";
  g.revision = "main";
  g.project = "proj";
  for (auto& p : paths) g.paths.push_back(commonpb::File{.name = p});
  return a;
}

config::File Stored(const char* name, const char* payload) {
  config::File f;
  f.name = name;
  f.payload = payload;
  return f;
}

// Follows one fully filled rule from the hub to the store and back, and lists by hand what may
// differ at the end. Anything else that changes on the way fails the final comparison.
TEST(HOVURule, HubToStoredToHub) {
  RuleFixture fx;
  // Only the creation time is set, so the modification time read back later has to fall back to
  // it.
  fx.object.metadata.createdAt = record::Time::Unix(100);
  auto& in = fx.rec();
  auto& md = *in.metadata.get();
  md.name = "r1";
  md.id = "rid";
  md.labels = {{"team", "a"}};
  md.annotations = {{"k", "v"}};
  md.description = "desc";
  auto& spec = *in.spec.get();
  spec.version = "v2";
  spec.published = true;
  spec.artifact = GitYaml({"rules/a.yaml"});
  spec.clusterSelector = systempb::HOVUClusters{.matchLabels = {{"env", "prod"}}, .matchNames = {"c1", "c2"}, .selectAll = false};
  spec.projectSelector = systempb::HOVUProjects{.matchNames = {"p1"}, .selectAll = true};
  const systempb::HOVURule before = in;
  // Kept in a local pointer so the test can check afterwards that the earlier record was neither
  // reused nor written to.
  auto old = std::make_shared<ostrel::HOVURuleVersion>();
  fx.wrapper.Snapshot = old;
  ASSERT_NO_FATAL_FAILURE(FromHubAsIs(fx));
  ASSERT_NE(fx.wrapper.Snapshot, old);  // a new version record, the old one as it was
  EXPECT_EQ(*old, ostrel::HOVURuleVersion{});
  const auto& v = *fx.wrapper.Snapshot;
  EXPECT_EQ(v.metadata.name, "v2");
  // The hub annotations belong to the object; the version's metadata receives just its name.
  EXPECT_TRUE(v.metadata.annotations.empty());
  EXPECT_EQ(v.spec->ruleName, "r1");
  EXPECT_EQ(v.spec->repositoryProjectName, "proj");
  EXPECT_EQ(v.spec->repositoryRef, "repo");
  // The hub type is plain "Yaml"; it is the git source that turns it into the git variant in the
  // store.
  EXPECT_EQ(v.spec->artifactType, config::ArtifactType::GitRepoWithNativeYAML);
  EXPECT_EQ(v.spec->clusterFilter->clusterName, (std::vector<std::string>{"c1", "c2"}));
  EXPECT_EQ(v.spec->projectSelector->project, (std::vector<std::string>{"p1"}));
  EXPECT_TRUE(v.spec->projectSelector->selectAll);
  EXPECT_TRUE(v.status->published);
  EXPECT_EQ(fx.object.metadata.name, "r1");
  EXPECT_EQ(fx.object.metadata.ID, "rid");
  EXPECT_EQ(fx.object.metadata.annotations.at("corvane/description"), "desc");

  const StorageHOVURule stored_before{{fx.wrapper.Object, fx.wrapper.Snapshot}};
  // Copies by value, so that a change ConvertTo made to the stored side would show in the
  // comparisons below.
  const auto object = fx.object;
  const auto version = *fx.wrapper.Snapshot;
  auto out = fx.FreshHub();
  ASSERT_TRUE(fx.conv->ConvertTo(*out));
  EXPECT_EQ(fx.object, object);
  EXPECT_EQ(*fx.wrapper.Snapshot, version);
  auto got = dynamic_cast<systempb::HOVURule&>(*out);
  // Not carried from the hub: the times (stored ones) and the status (the object's versions).
  EXPECT_EQ(got.metadata->modifiedAt->seconds, 100);
  got.metadata.get()->modifiedAt.reset();
  // The object has no stored status, so the hub gets a present but empty one, without a version
  // list.
  EXPECT_EQ(got.status, systempb::HOVURuleStatus{});
  got.status.reset();
  systempb::HOVURule want = before;
  want.apiVersion = got.apiVersion;
  want.kind = got.kind;
  // The description comes back twice: in its own field and still under its key among the
  // annotations.
  want.metadata.get()->annotations["corvane/description"] = "desc";
  EXPECT_EQ(got, want) << got.String();
}

TEST(HOVURule, WithoutSnapshotOnlyTheMetadata) {
  RuleFixture fx;
  fx.object.metadata.name = "r";
  fx.object.metadata.createdAt = record::Time::Unix(50);
  fx.object.metadata.annotations = {{"corvane/description", "D"}};
  // A status is set on purpose, to show that it does not reach the hub while no version is bound.
  fx.object.status = ostrel::HOVURuleStatus{};
  fx.rec().spec.get()->version = "kept";
  fx.rec().metadata.get()->description = "kept";
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(fx.rec().metadata->name, "r");
  // With no modification time stored, the creation time of 50 stands in for it.
  EXPECT_EQ(fx.rec().metadata->modifiedAt->seconds, 50);
  EXPECT_EQ(fx.rec().metadata->description, "kept");  // no labels: no description
  EXPECT_EQ(fx.rec().spec->version, "kept");
  EXPECT_FALSE(fx.rec().status);
}

TEST(HOVURule, TheLaterOfObjectAndSnapshotTimes) {
  const int64_t k9 = 9 * 3600, k10 = 10 * 3600, k11 = 11 * 3600;
  struct Case {
    // An empty snap_created means that no snapshot is bound at all, not a snapshot without a time.
    std::optional<int64_t> snap_created, snap_modified;
    int64_t want;
  } cases[] = {
      {std::nullopt, std::nullopt, k10},  // no snapshot
      {k11, std::nullopt, k11},
      {k9, std::nullopt, k10},
      {k10, std::nullopt, k10},
      {k9, k11, k11},  // the snapshot's modification counts
  };
  for (const auto& c : cases) {
    RuleFixture fx;
    fx.object.metadata.createdAt = record::Time::Unix(k9);
    // The object's last change is at 10h, so a version wins only with a time after that: 11h does,
    // 9h does not, and 10h makes no difference.
    fx.object.metadata.modifiedAt = record::Time::Unix(k10);
    if (c.snap_created) {
      auto v = std::make_shared<ostrel::HOVURuleVersion>();
      v->metadata.createdAt = record::Time::Unix(*c.snap_created);
      if (c.snap_modified) v->metadata.modifiedAt = record::Time::Unix(*c.snap_modified);
      // Both the spec and the status must exist, or ConvertTo stops with an error and the case
      // could not succeed.
      v->spec.emplace();
      v->status.emplace();
      fx.wrapper.Snapshot = v;
    }
    ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
    EXPECT_EQ(fx.rec().metadata->modifiedAt->seconds, c.want) << c.snap_created.value_or(0);
  }
}

// Separates the two places files are stored: artifactFiles holds payloads, while the git paths
// come from the repository record. The uploaded case has two files and expects one, as only the
// first is read.
TEST(HOVURule, StoredArtifactFiles) {
  struct Case {
    config::ArtifactType type;
    std::vector<config::File> files;
    std::vector<std::string> git_paths;
    std::string want_data;  // of the single git path
    size_t want_uploaded;
  } cases[] = {
      {config::ArtifactType::NativeYAML, {Stored("a.yaml", "A"), Stored("b.yaml", "B")}, {}, "", 1},
      {config::ArtifactType::GitRepoWithNativeYAML, {Stored("x", "PAYLOAD")}, {"one.yaml"}, "PAYLOAD", 0},
      {config::ArtifactType::GitRepoWithNativeYAML, {Stored("x", "PAYLOAD")}, {"one.yaml", "two.yaml"}, "", 0},
      {config::ArtifactType::GitRepoWithNativeYAML, {}, {"one.yaml"}, "", 0},
  };
  for (const auto& c : cases) {
    RuleFixture fx;
    fx.object.metadata.name = "rule";
    auto v = std::make_shared<ostrel::HOVURuleVersion>();
    auto& s = v->spec.emplace();
    s.artifactType = c.type;
    s.artifactFiles = c.files;
    s.repositoryRef = "repo";
    s.repositoryProjectName = "proj";
    // The repository record is added only for the git cases; an empty path list also selects the
    // uploaded branch of the checks below.
    if (!c.git_paths.empty()) {
      auto& git = s.extra.repo.emplace().git.emplace();
      for (const auto& p : c.git_paths) {
        config::RepoFile f;
        f.relPath = p;
        git.repoArtifactFiles.push_back(f);
      }
    }
    v->status.emplace();
    fx.wrapper.Snapshot = v;
    ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
    const auto& a = fx.rec().spec->artifact;
    ASSERT_TRUE(a);
    if (c.git_paths.empty()) {
      ASSERT_TRUE(a->uploadedYAML);
      EXPECT_EQ(a->uploadedYAML->paths.size(), c.want_uploaded);
      // The uploaded case has no git artifact, so the checks after this point do not apply to it.
      continue;
    }
    ASSERT_TRUE(a->yamlInGitRepo);
    EXPECT_EQ(a->yamlInGitRepo->project, "proj");
    ASSERT_EQ(a->yamlInGitRepo->paths.size(), c.git_paths.size());
    // Only the first path is checked. With two paths its data stays empty although a payload is
    // stored, and with one path and no stored file there is nothing to attach.
    EXPECT_EQ(a->yamlInGitRepo->paths[0].data, c.want_data);
  }
}

// Covers the early exits of both directions, and what each has already written by the time it
// returns.
TEST(HOVURule, FromHubFailuresAndWhatStays) {
  RuleFixture fx;
  auto& spec = *fx.rec().spec.get();
  fx.rec().metadata.get()->name = "r";
  spec.version = "v1";
  spec.published = true;
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));  // no artifact: not published, no artifact fields
  EXPECT_FALSE(fx.wrapper.Snapshot->status->published);
  EXPECT_EQ(fx.wrapper.Snapshot->spec->artifactType, config::ArtifactType{});
  EXPECT_FALSE(fx.wrapper.Snapshot->spec->projectSelector);

  // Holding the pointer keeps the first version alive, so the later inequality cannot be upset by
  // a new record reusing its address.
  auto first = fx.wrapper.Snapshot;
  // This kind of artifact has no form in the stored spec fields, so the conversion fails after the
  // metadata and the new snapshot are in place.
  commonpb::ArtifactSpec managed;
  managed.type = "AlertManager";
  managed.managedAlertManger.emplace();
  spec.artifact = managed;
  fx.rec().metadata.get()->name = "renamed";
  auto r = fx.conv->ConvertFrom(*fx.hub);
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().Text().starts_with("unable to convert to artifact spec: ")) << r.error().Text();
  // The new name is in the store despite the error, so a caller must not take a failed ConvertFrom
  // to mean an unchanged object.
  EXPECT_EQ(fx.object.metadata.name, "renamed");
  ASSERT_NE(fx.wrapper.Snapshot, first);  // replaced, without artifact fields
  EXPECT_EQ(fx.wrapper.Snapshot->metadata.name, "v1");
  // The hub asks for published, but the flag is copied only after the artifact has converted.
  EXPECT_FALSE(fx.wrapper.Snapshot->status->published);
  EXPECT_TRUE(fx.wrapper.Snapshot->spec->artifactFiles.empty());

  // A bound snapshot without its spec or status: an error naming it, nothing past the metadata.
  fx.wrapper.Snapshot = std::make_shared<ostrel::HOVURuleVersion>();
  fx.wrapper.Snapshot->metadata.name = "v9";
  auto out = fx.FreshHub();
  r = fx.conv->ConvertTo(*out);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "snapshot spec is not set");
  // The version name v9 was available, yet it is not copied, because the spec is checked before
  // any hub spec field is written.
  EXPECT_EQ(dynamic_cast<systempb::HOVURule&>(*out).spec->version, "");
}

// Tells apart three inputs: no status gives no list, a status without versions gives a list
// without metadata, and a filled one gives items and a count.
TEST(HOVUStatus, VersionList) {
  EXPECT_EQ(toHOVURuleHubStatus({}), systempb::HOVURuleStatus{});
  auto empty = toHOVURuleHubStatus(ostrel::HOVURuleStatus{});
  ASSERT_TRUE(empty.versions);
  EXPECT_FALSE(empty.versions->metadata);
  EXPECT_TRUE(empty.versions->items.empty());
  ostrel::HOVUPolicyStatus s;
  for (int i = 1; i <= 3; ++i) {
    ostrel::HOVUPolicyVersion v;
    v.metadata.name = "v" + std::to_string(i);
    // Seconds and nanoseconds are both set so that each part is checked: the third version has 30
    // seconds and 5 nanoseconds.
    v.metadata.createdAt = record::Time::Unix(i * 10, 5);
    s.versions.push_back(v);
  }
  auto got = toHOVUPolicyHubStatus(s);
  ASSERT_EQ(got.versions->items.size(), 3u);
  EXPECT_EQ(got.versions->metadata->count, 3);
  EXPECT_EQ(got.versions->metadata->offset, 0);
  EXPECT_EQ(got.versions->items[2].name, "v3");
  EXPECT_EQ(got.versions->items[2].created_at->seconds, 30);
  EXPECT_EQ(got.versions->items[2].created_at->nanos, 5);
  EXPECT_FALSE(got.commonStatus);
}

TEST(HOVUPolicy, RoundTripAndRuleList) {
  PolicyFixture fx;
  auto& in = fx.rec();
  in.metadata.get()->name = "pol";
  in.metadata.get()->id = "pid";
  in.spec.get()->version = "v3";
  in.spec.get()->hovuRuleList = {{"r1", "v1"}, {"r2", "v7"}};
  const systempb::HOVUPolicy before = in;
  ASSERT_NO_FATAL_FAILURE(FromHubAsIs(fx));
  // This reference points into the bound snapshot and is good only until the next ConvertFrom
  // replaces it; the status below takes its own copy.
  const auto& v = *fx.wrapper.Snapshot;
  EXPECT_EQ(v.metadata.name, "v3");
  EXPECT_EQ(v.spec->policyName, "pol");
  // A policy version gets no status, unlike a rule version, which is given one on every
  // conversion.
  EXPECT_FALSE(v.status);
  ASSERT_EQ(v.spec->hovuPolicyRuleAssociationList.size(), 2u);
  EXPECT_EQ(v.spec->hovuPolicyRuleAssociationList[1].ruleName, "r2");
  EXPECT_EQ(v.spec->hovuPolicyRuleAssociationList[1].ruleVersion, "v7");
  // The hub reference has only a name and a version, so the stored rule id is left empty.
  EXPECT_EQ(v.spec->hovuPolicyRuleAssociationList[1].ruleId, "");
  EXPECT_TRUE(fx.object.metadata.labels.empty());
  EXPECT_TRUE(fx.object.metadata.annotations.empty());  // no hub annotations: no description key

  fx.object.status = ostrel::HOVUPolicyStatus{.versions = {v}};
  auto out = fx.FreshHub();
  ASSERT_TRUE(fx.conv->ConvertTo(*out));
  auto got = dynamic_cast<systempb::HOVUPolicy&>(*out);
  EXPECT_EQ(got.status->versions->metadata->count, 1);
  // The status comes from the object's versions and the time from the store, so both are removed
  // before comparing with the hub input.
  got.status.reset();
  got.metadata.get()->modifiedAt.reset();
  systempb::HOVUPolicy want = before;
  want.apiVersion = got.apiVersion;
  want.kind = got.kind;
  EXPECT_EQ(got, want) << got.String();

  // No rules on the hub: no associations; a version without spec: an absent list.
  in.spec.get()->hovuRuleList.clear();
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  EXPECT_TRUE(fx.wrapper.Snapshot->spec->hovuPolicyRuleAssociationList.empty());
  fx.wrapper.Snapshot->spec.reset();
  // A stale entry is planted so that an empty result proves the list was overwritten, not merely
  // left alone.
  dynamic_cast<systempb::HOVUPolicy&>(*out).spec.get()->hovuRuleList = {{"stale", "x"}};
  ASSERT_TRUE(fx.conv->ConvertTo(*out));
  EXPECT_TRUE(dynamic_cast<systempb::HOVUPolicy&>(*out).spec->hovuRuleList.empty());
}

}  // namespace hovu_test
}  // namespace tkctl::hub::storage::system
