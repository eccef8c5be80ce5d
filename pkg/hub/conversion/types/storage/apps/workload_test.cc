// Workload: the convertor made and bound directly (its registration row belongs to the apps
// package): round trip, inputs unchanged, the published path with the archive, times, labels,
// drift, placement, the status digest and what stays written after each failure.
#include <gtest/gtest.h>

#include "pkg/archive/zip_testing.h"
#include "pkg/hub/conversion/types/hub/apps/apps.h"
#include "pkg/hub/conversion/types/storage/apps/workload.h"
#include "pkg/hub/conversion/types/storage/convert_testing.h"
#include "pkg/hub/conversion/types/storage/snapshot_condition_testing.h"

namespace tkctl::hub::storage::apps {
namespace {

using Map = std::map<std::string, std::string>;
using HubWorkload = ::tkctl::hub::apps::Workload;
// The record of a hub object, for comparisons.
const appspb::Workload& R(const HubWorkload& h) { return h; }
using CT = config::WorkloadSnapshotConditionType;
using CS = ::tkctl::types::common::TovikConditionStatus;
using HS = commonpb::ConditionStatus;
using Drift = config::DriftReconcillationAction;

// Both directions dereference metadata and spec without a check, so each hub object needs them.
// The status is left out so that a test can tell whether the convertor wrote one.
HubWorkload FreshHub() {
  HubWorkload h;
  h.metadata.emplace();
  h.spec.emplace();
  return h;
}

// The wrapper points at object, and conv is bound to the wrapper's address, so a fixture must stay
// where it was built. It starts unpublished, with a null Snapshot.
struct Fixture {
  config::Workload object;
  config::WorkloadSnapshot snapshot;
  StorageWorkload wrapper{&object, nullptr};
  workloadConvertor conv;
  HubWorkload hub = FreshHub();
  Fixture() { EXPECT_TRUE(conv.Init(StorageWorkload::StaticType(), &wrapper)); }
  // Setting the pointer is enough: conv reads the wrapper it is bound to at each conversion, so no
  // second Init is needed.
  void Publish() { wrapper.Snapshot = &snapshot; }
};

// A hub workload with what ConvertFrom stores and ConvertTo gives back. It has no id, version,
// modification time or status, since those do not come from the hub.
HubWorkload GoodHub() {
  HubWorkload h = FreshHub();
  auto& md = *h.metadata.get();
  md.name = "web";
  md.description = "front end";
  md.labels = {{"app", "web"}};
  md.annotations = {{"a", "b"}};
  auto& spec = *h.spec.get();
  spec.namespace_ = "shop";
  auto& art = spec.artifact.emplace();
  art.type = "Yaml";
  // The path holds the workload's name. ConvertTo builds it again from metadata.name, so a file
  // name under another folder than web would need its original path stored to come back the same.
  art.uploadedYAML.emplace().paths.emplace_back().name = "file://artifacts/web/deploy.yaml";
  art.uploadedYAML.get()->paths[0].data = "kind: Deployment\n";
  art.yamlOptions.emplace().force = true;
  auto& placement = spec.placement.emplace();
  placement.labels.emplace_back().key = "env";
  placement.labels[0].value = "prod";
  // The first value enables drift handling and the second names the action; both are needed for a
  // stored action other than NotSet.
  spec.drift = commonpb::DriftSpec{true, "Deny"};
  return h;
}

using snapshot_testing::Cond;

// Init has to refuse a wrong type and a wrapper without an object, because To and From dereference
// Object without a check of their own.
TEST(Workload, InitChecksTheWrapper) {
  workloadConvertor conv;
  auto r = conv.Init(NilType(), nullptr);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "invalid Type: expected *apps.StorageWorkload got <nil>");
  EXPECT_TRUE(r.error().Is(ErrInvalidType()));
  // The type is right here but Object is null, so the text differs from the one above while the
  // error still matches ErrInvalidType.
  StorageWorkload empty;
  r = conv.Init(StorageWorkload::StaticType(), &empty);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "invalid Type: storage object is nil");
  EXPECT_TRUE(r.error().Is(ErrInvalidType()));
  HubWorkload h = FreshHub();
  EXPECT_FALSE(conv.ConvertTo(h));  // unbound: an error, not a crash
  // A snapshot does not stand in for the workload: the published path still takes the name and the
  // modification time from Object.
  config::WorkloadSnapshot only_snapshot;
  StorageWorkload snapshot_only{nullptr, &only_snapshot};
  EXPECT_FALSE(conv.Init(StorageWorkload::StaticType(), &snapshot_only));
}

// The stored record is given values the hub does not have, to tell apart what ConvertFrom
// replaces, what it leaves alone and what ConvertTo adds from the record.
TEST(Workload, HubToStoredToHub) {
  Fixture fx;
  fx.object.metadata.createdAt = record::Time::Unix(500);
  fx.object.metadata.requestMeta.projectID = 7;
  fx.object.spec.placement.fleets = {"f1"};  // cleared: the placement is replaced whole
  fx.object.spec.shareMode = config::ShareMode::ALL;  // not the convertor's
  fx.hub = GoodHub();
  // A copy taken before the conversion, to show that ConvertFrom leaves its input unchanged.
  const HubWorkload before = fx.hub;
  ASSERT_TRUE(fx.conv.ConvertFrom(fx.hub));
  EXPECT_EQ(R(fx.hub), R(before));
  const auto& s = fx.object;
  // The stored record keeps the description as an annotation, so the map has one entry more than
  // the hub's.
  EXPECT_EQ(s.metadata.annotations, (Map{{"a", "b"}, {"corvane/description", "front end"}}));
  EXPECT_EQ(s.spec.artifactType, config::ArtifactType::NativeYAML);
  EXPECT_TRUE(s.spec.placement.fleets.empty());
  // The placement type is not sent by the hub; it follows from the placement having labels.
  EXPECT_EQ(s.spec.placement.placementType, config::PlacementType::ClusterLabels);
  EXPECT_EQ(s.spec.placement.driftAction, Drift::DriftReconcillationActionDeny);
  EXPECT_EQ(s.spec.shareMode, config::ShareMode::ALL);

  const config::Workload stored = fx.object;
  // A new hub object is used so that nothing from the input can make the comparison pass.
  HubWorkload got = FreshHub();
  ASSERT_TRUE(fx.conv.ConvertTo(got));
  EXPECT_EQ(fx.object, stored);
  // Not carried: id, project id and time come from the stored record; no status unpublished.
  EXPECT_EQ(got.metadata->projectID, ProjectIDText(7));
  // The record has no modification time, so the creation time of 500 is shown instead.
  EXPECT_EQ(got.metadata->modifiedAt->seconds, 500);
  EXPECT_FALSE(got.status);
  // GoodHub has neither of these two, so they are cleared after being checked, and the rest must
  // match in full.
  got.metadata.get()->projectID.clear();
  got.metadata.get()->modifiedAt.reset();
  EXPECT_EQ(R(got), R(GoodHub())) << got.String();
}

// The unpublished path in detail, then the drift values on the way back. The same stored object is
// used throughout, so each later step starts from what the one before it left.
TEST(Workload, UnpublishedMetadataTimesAndDrift) {
  Fixture fx;
  auto& s = fx.object;
  s.metadata = StoredMetadata("web", "w1", {{"corvane/name", "web"}, {"corvane/description", "x"}, {"app", "web"}},
                              {{"corvane/description", "d"}, {"k", "v"}}, 0, record::Time::Unix(100));
  s.spec.namespace_ = "ns";
  s.spec.placement.driftAction = Drift::DriftReconcillationActionNotify;
  // The placement type is left unset on purpose: the selector alone is enough to give the hub a
  // placement.
  s.spec.placement.clusterSelector = "env=prod";
  s.spec.artifactType = config::ArtifactType::HelmChart;
  config::File chart;
  chart.name = "c.tgz";
  chart.fileType = config::FileType::HelmChartFile;
  s.spec.artifactFiles = {chart};
  auto& h = fx.hub;
  // The version and the status are filled first because ConvertTo must leave both untouched while
  // there is no snapshot.
  h.spec.get()->version = "kept";
  h.status.emplace().reason = "kept";
  const config::Workload before = s;
  ASSERT_TRUE(fx.conv.ConvertTo(h));
  EXPECT_EQ(s, before);
  EXPECT_EQ(h.metadata->id, "w1");
  // Labels starting with corvane/ are dropped, including the corvane/description label; the
  // description d comes from the annotation with that key.
  EXPECT_EQ(h.metadata->labels, (Map{{"app", "web"}}));
  EXPECT_EQ(h.metadata->annotations, (Map{{"k", "v"}}));
  EXPECT_EQ(h.metadata->description, "d");
  EXPECT_EQ(h.metadata->modifiedAt->seconds, 100);  // no modifiedAt: the creation time
  EXPECT_EQ(h.spec->version, "kept");
  EXPECT_EQ(h.status->reason, "kept");
  EXPECT_EQ(h.spec->namespace_, "ns");
  EXPECT_EQ(*h.spec->drift, (commonpb::DriftSpec{true, "Notify"}));
  EXPECT_EQ(h.spec->placement->selector, "env=prod");
  // The path is made of the workload's name web and the stored file name c.tgz.
  EXPECT_EQ(h.spec->artifact->uploadedHelm->chartPath->name, "file://artifacts/web/c.tgz");
  // The unpublished status digest, when asked for.
  auto st = fx.conv.toStatus();
  // ConvertTo does not set this status for an unpublished workload, so toStatus is called
  // directly. With no conditions to read, its time comes from the workload's metadata.
  ExpectDigest(st, "WorkloadPublish", HS::StatusNotSet, "workload not published");
  EXPECT_EQ(st.lastUpdated->seconds, 100);

  // Drift action 0 clears the hub drift; an empty placement gives none.
  s.spec.placement = config::PlacementSpec();
  // The hub object still has the drift and placement of the first conversion, so this also shows
  // that old values are cleared and not just left unset.
  ASSERT_TRUE(fx.conv.ConvertTo(h));
  EXPECT_FALSE(h.spec->drift);
  EXPECT_FALSE(h.spec->placement);

  // Back: disabled "Deny" and an enabled "deny" store 0; no drift stores 0.
  for (auto drift : {commonpb::DriftSpec{false, "Deny"}, commonpb::DriftSpec{true, "deny"}}) {
    // The action counts only when enabled and spelled exactly: a disabled Deny and an enabled deny
    // both end as NotSet.
    HubWorkload in = GoodHub();
    in.spec.get()->drift = drift;
    ASSERT_TRUE(fx.conv.ConvertFrom(in));
    EXPECT_EQ(s.spec.placement.driftAction, Drift::DriftReconcillationActionNotSet);
  }
  HubWorkload notify = GoodHub();
  notify.spec.get()->drift = commonpb::DriftSpec{true, "Notify"};
  ASSERT_TRUE(fx.conv.ConvertFrom(notify));
  EXPECT_EQ(s.spec.placement.driftAction, Drift::DriftReconcillationActionNotify);
  // The record holds Notify from the step before, so a missing drift must reset the action rather
  // than keep it.
  notify.spec.get()->drift.reset();
  ASSERT_TRUE(fx.conv.ConvertFrom(notify));
  EXPECT_EQ(s.spec.placement.driftAction, Drift::DriftReconcillationActionNotSet);

  // A hub without annotations stores no description.
  HubWorkload bare = GoodHub();
  // The hub still has its description here, but it is stored only along with annotations, so the
  // stored map ends up empty.
  bare.metadata.get()->annotations.clear();
  ASSERT_TRUE(fx.conv.ConvertFrom(bare));
  EXPECT_TRUE(s.metadata.annotations.empty());
}

// The workload and its snapshot are given different values, so each check shows which of the two a
// hub field was read from.
TEST(Workload, PublishedPath) {
  Fixture fx;
  auto& s = fx.object;
  s.metadata.name = "web";
  s.metadata.createdAt = record::Time::Unix(1000);
  s.metadata.modifiedAt = record::Time::Unix(9 * 3600);
  // The draft namespace and selector must not appear in the hub object once a snapshot is set.
  s.spec.namespace_ = "draft";
  s.spec.placement.clusterSelector = "draft";
  auto& snap = fx.snapshot;
  snap.metadata.displayName = "v3";
  snap.metadata.createdAt = record::Time::Unix(10 * 3600);
  snap.spec.namespace_ = "shop";
  snap.spec.placement.placementType = config::PlacementType::ClusterLabels;
  snap.spec.placement.clusterLabels = {{"env", "prod"}};
  snap.spec.placement.driftAction = Drift::DriftReconcillationActionDeny;
  snap.spec.artifactType = config::ArtifactType::NativeYAML;
  // The entries are zipped as b, then a, but metadata.json numbers a.yaml 1 and b.yaml 2, and the
  // hub lists them by that number. Only b.yaml has an originalPath, so it comes out under m and
  // a.yaml under artifacts/web.
  snap.spec.snapshot = archive::testing::Zip(
      {{"b.yaml", "kind: B\n"}, {"a.yaml", "kind: A\n", 0},
       {"metadata.json", R"({"files":[{"name":"a.yaml","orginal":1},{"name":"b.yaml","orginal":2,"originalPath":"m"}]})"}});
  // Unschedule has to be present and NotSet for the later conditions to count; with each later
  // stage at Success, the digest reaches the ready state.
  snap.status.conditions = {Cond(CT::WorkloadSnapshotUnschedule, CS::NotSet, 1),
                            Cond(CT::WorkloadSnapshotUpdateRepoArtifact, CS::Success, 2),
                            Cond(CT::WorkloadSnapshotSchedule, CS::Success, 3),
                            Cond(CT::WorkloadSnapshotClusterDeployed, CS::Success, 4),
                            Cond(CT::WorkloadSnapshotClusterReady, CS::Success, 5)};
  fx.Publish();
  const config::WorkloadSnapshot before = snap;
  ASSERT_TRUE(fx.conv.ConvertTo(fx.hub));
  EXPECT_EQ(snap, before);
  const auto& h = fx.hub;
  // The snapshot's 36000 is later than the workload's 32400, so the publication time is shown.
  EXPECT_EQ(h.metadata->modifiedAt->seconds, 10 * 3600);  // published at 10:00, changed at 09:00
  EXPECT_EQ(h.spec->version, "v3");
  EXPECT_EQ(h.spec->namespace_, "shop");
  EXPECT_EQ(*h.spec->drift, (commonpb::DriftSpec{true, "Deny"}));
  ASSERT_EQ(h.spec->placement->labels.size(), 1u);
  const auto& paths = h.spec->artifact->uploadedYAML->paths;
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_EQ(paths[0].name, "file://artifacts/web/a.yaml");  // in the archive's ordinal order
  EXPECT_EQ(paths[1].name, "file://m/b.yaml");
  ASSERT_TRUE(h.status);
  ExpectDigest(*h.status, "WorkloadReady", HS::StatusOK, "workload is ready");
  // The time is that of the ready condition, the one the digest reports, and not of the stages
  // before it.
  EXPECT_EQ(h.status->lastUpdated->seconds, 5);

  // Now the workload changed at 39600, after the publication at 36000, so its own time is shown
  // instead.
  s.metadata.modifiedAt = record::Time::Unix(11 * 3600);
  ASSERT_TRUE(fx.conv.ConvertTo(fx.hub));
  EXPECT_EQ(fx.hub.metadata->modifiedAt->seconds, 11 * 3600);

  // ConvertFrom writes the workload only.
  ASSERT_TRUE(fx.conv.ConvertFrom(GoodHub()));
  EXPECT_EQ(snap, before);

  // An archive that does not read: the metadata is written, the spec left as it was.
  snap.spec.snapshot = "no zip";
  // A new hub object with one value set, since the earlier one already holds the published fields
  // and could not show what the failed call left alone.
  HubWorkload bad = FreshHub();
  bad.spec.get()->namespace_ = "kept";
  auto r = fx.conv.ConvertTo(bad);
  ASSERT_FALSE(r);
  // The convertor puts its own text in front of the archive's error, so both parts are visible to
  // the caller.
  EXPECT_EQ(r.error().Text(), "unable to extract snapshot archive: zip: not a valid zip file");
  EXPECT_EQ(bad.metadata->name, "web");
  // The namespace survives because the first merge leaves out spec.namespace, spec.placement and
  // status, and the lines that set them come after the archive is read.
  EXPECT_EQ(bad.spec->namespace_, "kept");
  EXPECT_FALSE(bad.spec->artifact);
  EXPECT_FALSE(bad.status);
}

// toStatus reads only the snapshot's conditions, so the cases need no archive and no conversion.
TEST(Workload, StatusDigest) {
  struct Case {
    const char* what;
    std::vector<config::WorkloadSnapshotCondition> conds;
    const char* type;
    HS status;
    const char* reason;
    // An empty value means that no time is expected: the stage being reported has no condition of
    // its own to take one from.
    std::optional<int64_t> at;
  };
  // Inside this test R is a condition type and hides the function R used for comparisons above.
  const auto U = CT::WorkloadSnapshotUnschedule, R = CT::WorkloadSnapshotUpdateRepoArtifact,
             S = CT::WorkloadSnapshotSchedule, D = CT::WorkloadSnapshotClusterDeployed,
             Y = CT::WorkloadSnapshotClusterReady;
  // The cases follow the order of the stages: unschedule, fetch, schedule, deploy, ready. A fetch
  // condition of NotSet or Success lets the next stage be looked at. Where a type occurs twice,
  // the time is that of the first: the ready case has InProgress at 5 and Success at 7, and
  // expects an OK status with time 5.
  const std::vector<Case> cases = {
      {"no conditions", {}, "WorkloadPublish", HS::StatusNotSet, "workload is being unpublished", std::nullopt},
      {"unscheduling", {Cond(U, CS::Success, 8)}, "WorkloadPublish", HS::StatusNotSet, "workload is being unpublished", 8},
      {"unschedule failed: no failure check", {Cond(U, CS::Failed, 8, "r")}, "WorkloadPublish", HS::StatusNotSet,
       "workload is being unpublished", 8},
      {"fetching", {Cond(U, CS::NotSet, 1), Cond(R, CS::InProgress, 2)}, "WorkloadPublish", HS::StatusSubmitted,
       "workload artifact is being fetched from repo", 2},
      {"fetch failed", {Cond(U, CS::NotSet, 1), Cond(R, CS::Failed, 2, "no repo")}, "WorkloadPublish",
       HS::StatusFailed, "no repo", 2},
      {"schedule failed", {Cond(U, CS::NotSet, 1), Cond(R, CS::NotSet, 2), Cond(S, CS::Failed, 3, "r")},
       "WorkloadPublish", HS::StatusFailed, "r", 3},
      {"scheduling, no schedule condition", {Cond(U, CS::NotSet, 1), Cond(R, CS::Success, 2)}, "WorkloadPublish",
       HS::StatusSubmitted, "workload is being scheduled", std::nullopt},
      {"deploying, first condition of the type",
       {Cond(U, CS::NotSet, 1), Cond(R, CS::Success, 2), Cond(S, CS::Success, 3), Cond(D, CS::InProgress, 4),
        Cond(D, CS::Failed, 5, "late")},
       "WorkloadDeploy", HS::StatusSubmitted, "workload is being deployed", 4},
      {"checking ready",
       {Cond(U, CS::NotSet, 1), Cond(R, CS::NotSet, 2), Cond(S, CS::Success, 3), Cond(D, CS::Success, 4),
        Cond(Y, CS::Failed, 6, "crash")},
       "WorkloadReady", HS::StatusFailed, "crash", 6},
      {"ready", {Cond(U, CS::NotSet, 1), Cond(R, CS::Success, 2), Cond(S, CS::Success, 3), Cond(D, CS::Success, 4),
                 Cond(Y, CS::InProgress, 5), Cond(Y, CS::Success, 7)},
       "WorkloadReady", HS::StatusOK, "workload is ready", 5},
      {"deployed, not ready", {Cond(U, CS::NotSet, 1), Cond(R, CS::Success, 2), Cond(S, CS::Success, 3),
                               Cond(D, CS::Success, 4)},
       "WorkloadReady", HS::StatusSubmitted, "workload is deployed, checking ready", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new fixture for each case, so the conditions of one case cannot reach the next.
    Fixture fx;
    fx.snapshot.status.conditions = c.conds;
    fx.Publish();
    auto st = fx.conv.toStatus();
    ExpectDigest(st, c.type, c.status, c.reason);
    if (c.at) {
      // lastUpdated is dereferenced on the next line, so the test has to stop here if it is
      // missing.
      ASSERT_TRUE(st.lastUpdated);
      EXPECT_EQ(st.lastUpdated->seconds, *c.at);
    } else {
      EXPECT_FALSE(st.lastUpdated);
    }
  }
}

// ConvertFrom stores the metadata before it reads the artifact, and the namespace and placement
// after it. A failure in between therefore leaves the record partly updated, and this test fixes
// which part.
TEST(Workload, FromWithoutArtifactKeepsTheMetadataWritten) {
  Fixture fx;
  // Old values that differ from GoodHub's, so that a merge or a placement written before the
  // failure would show.
  fx.object.spec.namespace_ = "kept";
  fx.object.spec.placement.clusterSelector = "kept";
  HubWorkload h = GoodHub();
  h.spec.get()->artifact.reset();
  auto r = fx.conv.ConvertFrom(h);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "unable to convert from workload artifact spec: artifact details not provided in spec");
  EXPECT_EQ(fx.object.metadata.name, "web");
  EXPECT_EQ(fx.object.metadata.labels, (Map{{"app", "web"}}));
  // The description is already stored among the annotations, as it belongs to the metadata step.
  EXPECT_EQ(fx.object.metadata.annotations.at("corvane/description"), "front end");
  EXPECT_EQ(fx.object.spec.namespace_, "kept");
  EXPECT_EQ(fx.object.spec.placement.clusterSelector, "kept");
}

}  // namespace
}  // namespace tkctl::hub::storage::apps
