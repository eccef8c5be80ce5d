// Namespace: round trip (limit ranges included), inputs unchanged, metadata keys, policies,
// drift, artifacts, the status table and what stays written on each failure.
#include <gtest/gtest.h>

#include <functional>

#include "pkg/hub/conversion/types/hub/infra/infra.h"
#include "pkg/hub/conversion/types/schemes.h"
#include "pkg/hub/conversion/types/storage/infra/fixture_testing.h"
#include "pkg/hub/conversion/types/storage/snapshot_condition_testing.h"

namespace tkctl::hub::storage::infra {
namespace namespace_test {

using Rec = infrapb::Namespace;
namespace commonpb = ::tkctl::types::hub::commonpb;
using CT = config::WorkloadSnapshotConditionType;
using CS = ::tkctl::types::common::TovikConditionStatus;
using HS = commonpb::ConditionStatus;

using Fixture = ConvertorFixture<StorageNamespace, Rec>;

commonpb::ResourceQuantity Q(const char* cpu, const char* memory) {
  commonpb::ResourceQuantity q;
  q.cpu = cpu;
  q.memory = memory;
  return q;
}

Rec GoodHub() {
  Rec h;
  h.metadata = HubMetadata("ns1", "team ns", {{"team", "a"}}, {{"x", "y"}});
  auto& spec = h.spec.emplace();
  spec.psp.emplace().name = "restricted";
  spec.placement.emplace().labels = {{"env", "prod"}};
  spec.drift = commonpb::DriftSpec{true, "Deny"};
  auto& np = spec.networkPolicyParams.emplace();
  np.networkPolicyEnabled = true;
  np.policies = {{"p1", "v1", "", false}};
  auto& q = spec.resourceQuotas.emplace();
  q.cpuRequests = "500m";
  q.memoryLimits = "2048Mi";  // quota memory texts come back in Mi (2Gi would read as 2048Mi)
  q.pods = "10";
  auto& lr = spec.limitRange.emplace();
  auto& pod = lr.pod.emplace();
  pod.min = Q("250m", "512Mi");
  pod.max = Q("2", "1Gi");
  pod.ratio.emplace().cpu = 2;
  lr.container.emplace().default_ = Q("100m", "");
  auto& mesh = spec.namespaceMeshPolicyParams.emplace();
  mesh.meshEnabled = true;
  mesh.policies = {{"m1", "v2", "", false}};
  auto& repo = spec.repo.emplace();
  repo.repository = "git1";
  repo.revision = "main";
  repo.path.emplace().name = "ns.yaml";
  return h;
}

TEST(Namespace, HubToStoredToHub) {
  Fixture fx;
  Rec in = GoodHub();
  ASSERT_NO_FATAL_FAILURE(FromHub(fx, in));
  const auto& s = fx.object;
  EXPECT_EQ(s.metadata.labels.at("corvane/psp"), "restricted");
  EXPECT_EQ(s.spec.placement->driftAction, config::DriftReconcillationAction::DriftReconcillationActionDeny);
  EXPECT_EQ(s.spec.resourceQuota->cpuRequests, 500);
  EXPECT_EQ(s.spec.resourceQuota->memoryLimits, 2048);
  // Limit ranges are stored in cores and GiB.
  EXPECT_EQ(s.spec.limitRange->podLimits->minCpu, 0.25f);
  EXPECT_EQ(s.spec.limitRange->podLimits->minMemory, 0.5f);
  EXPECT_EQ(s.spec.type, "Repo");

  Rec got;
  ASSERT_NO_FATAL_FAILURE(ReadBack(fx, got));
  // Not carried: id, project, time; the status is the stored one's.
  got.metadata.get()->modifiedAt.reset();
  got.metadata.get()->projectID.clear();
  got.status.reset();
  in.apiVersion = got.apiVersion;
  in.kind = got.kind;
  // The description also stays in the annotations.
  in.metadata.get()->annotations["corvane/description"] = "team ns";
  EXPECT_EQ(got, in) << got.String() << "\n" << in.String();
}

TEST(Namespace, MetadataKeysAndPolicies) {
  Fixture fx;
  auto& s = fx.object;
  s.metadata.name = "ns1";
  s.metadata.labels = {{"corvane/psp", "restricted"}, {"a", "b"}};
  s.metadata.annotations = {{"corvane/description", ""}, {"corvane/resource-hash", "h"}, {"k", "v"}};
  auto& np = s.spec.networkPolicyParams.emplace();
  np.networkPolicyEnabled = false;
  np.policies = {{"p1", "v1", {}}, {"", "v2", {}}, {"p3", "", {}}};
  auto& mp = s.spec.namespaceMeshPolicyParams.emplace();
  mp.meshEnabled = true;
  mp.namespaceMeshPolicyAssociation = {{"", "", "", "m1", "v1"}, {"", "", "", "m2", ""}};
  auto& p = s.spec.placement.emplace();
  p.clusterSelector = "";
  const config::Namespace before = s;
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(s, before);
  const Rec& h = fx.rec();
  EXPECT_EQ(h.metadata->labels, (std::map<std::string, std::string>{{"a", "b"}}));
  EXPECT_EQ(h.metadata->annotations, (std::map<std::string, std::string>{{"k", "v"}}));
  EXPECT_EQ(h.spec->psp->name, "restricted");
  ASSERT_TRUE(h.spec->networkPolicyParams);
  EXPECT_TRUE(h.spec->networkPolicyParams->networkPolicyEnabled);  // the list is present
  ASSERT_EQ(h.spec->networkPolicyParams->policies.size(), 1u);
  ASSERT_EQ(h.spec->namespaceMeshPolicyParams->policies.size(), 1u);
  EXPECT_EQ(h.spec->namespaceMeshPolicyParams->policies[0].name, "m1");
  EXPECT_FALSE(h.spec->placement);  // empty selector and no labels
  EXPECT_FALSE(h.spec->drift);
  EXPECT_FALSE(h.spec->repo);
  EXPECT_FALSE(h.spec->uploaded);

  // An absent list reads as disabled; a non-empty description key stays in the annotations.
  Fixture fx2;
  fx2.object.spec.networkPolicyParams.emplace().networkPolicyEnabled = true;
  fx2.object.metadata.annotations = {{"corvane/description", "d"}};
  fx2.object.spec.type = "repo";
  ASSERT_TRUE(fx2.conv->ConvertTo(*fx2.hub));
  EXPECT_FALSE(fx2.rec().spec->networkPolicyParams->networkPolicyEnabled);
  EXPECT_EQ(fx2.rec().metadata->annotations.at("corvane/description"), "d");
  EXPECT_FALSE(fx2.rec().spec->repo);
}

TEST(Namespace, FromHubPoliciesDriftAndArtifacts) {
  Fixture fx;
  Rec h = GoodHub();
  h.spec.get()->networkPolicyParams.get()->policies.clear();
  h.spec.get()->drift = commonpb::DriftSpec{true, "deny"};
  h.spec.get()->repo.reset();
  h.spec.get()->uploaded.emplace().path.emplace().data = "kind: Namespace\n";
  h.spec.get()->resourceQuotas.reset();
  h.metadata.get()->annotations.clear();
  static_cast<Rec&>(fx.rec()) = h;
  fx.object.spec.networkPolicyParams.emplace();
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  EXPECT_FALSE(fx.object.spec.networkPolicyParams);
  EXPECT_EQ(fx.object.spec.placement->driftAction, config::DriftReconcillationAction::DriftReconcillationActionNotSet);
  EXPECT_EQ(fx.object.spec.type, "Upload");
  EXPECT_EQ(fx.object.spec.namespaceFromFile, "kind: Namespace\n");
  EXPECT_EQ(*fx.object.spec.resourceQuota, config::ResourceQuota());  // all 0, never none
  EXPECT_TRUE(fx.object.metadata.annotations.empty());  // the description is lost
  EXPECT_FALSE(fx.rec().metadata->labels.contains("corvane/psp"));  // the hub keeps its labels

  // Upload back to the hub, named by the namespace.
  fx.object.metadata.name = "team-a";
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(fx.rec().spec->uploaded->path->name, "file://team-a/team-a.yaml");

  // No member: TovikWizard. A placement with only an environment leaves the stored one.
  Fixture w;
  Rec wz = GoodHub();
  wz.spec.get()->repo.reset();
  wz.spec.get()->placement = commonpb::PlacementSpec();
  wz.spec.get()->placement.get()->environment.emplace().name = "e";
  static_cast<Rec&>(w.rec()) = wz;
  w.object.spec.placement.emplace().clusterSelector = "old";
  ASSERT_TRUE(w.conv->ConvertFrom(*w.hub));
  EXPECT_EQ(w.object.spec.type, "TovikWizard");
  EXPECT_EQ(w.object.spec.placement->clusterSelector, "old");
}

TEST(Namespace, FailuresAndWhatStaysWritten) {
  Fixture fx;
  Rec h = GoodHub();
  h.spec.get()->resourceQuotas.get()->ephemeralStorageLimits = "1Gi";
  static_cast<Rec&>(fx.rec()) = h;
  auto r = fx.conv->ConvertFrom(*fx.hub);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "invalid input. ephemeral storage limits should be in Mi. Got 1Gi");
  EXPECT_EQ(*fx.object.spec.resourceQuota, config::ResourceQuota());
  EXPECT_TRUE(fx.object.spec.limitRange);
  EXPECT_TRUE(fx.object.spec.networkPolicyParams);
  EXPECT_FALSE(fx.object.metadata.labels.contains("corvane/psp"));  // written after the quota
  EXPECT_EQ(fx.object.spec.type, "");

  // A stored limit that does not print as a quantity: the hub keeps what came before it.
  Fixture to;
  to.object.metadata.name = "ns1";
  to.object.spec.resourceQuota.emplace().pods = 3;
  to.object.spec.limitRange.emplace().podLimits.emplace().maxCpu = 3e38f;
  to.object.spec.type = "Upload";
  auto e = to.conv->ConvertTo(*to.hub);
  ASSERT_FALSE(e);
  EXPECT_TRUE(e.error().Text().starts_with("unable to parse cpu quantity: ")) << e.error().Text();
  EXPECT_EQ(to.rec().metadata->name, "ns1");
  EXPECT_EQ(to.rec().spec->resourceQuotas->pods, "3");
  EXPECT_FALSE(to.rec().spec->limitRange);
  EXPECT_FALSE(to.rec().spec->uploaded);
  EXPECT_FALSE(to.rec().status);
}

using snapshot_testing::Cond;

TEST(Namespace, StatusTable) {
  struct Case {
    const char* name;
    std::vector<config::WorkloadSnapshotCondition> conds;
    bool present;  // (an empty list reads as absent)
    const char* type;
    HS status;
    const char* reason;
    int64_t at;  // 0: no time
  } cases[] = {
      {"none", {}, false, "NamespacePublish", HS::StatusNotSet, "namespace not published", 77},
      {"ready", {Cond(CT::WorkloadSnapshotSchedule, CS::Success, 1), Cond(CT::WorkloadSnapshotClusterDeployed, CS::Success, 2),
                 Cond(CT::WorkloadSnapshotClusterReady, CS::Success, 3)}, true, "NamespaceReady", HS::StatusOK, "namespace is ready", 3},
      {"ready failed", {Cond(CT::WorkloadSnapshotSchedule, CS::Success, 1), Cond(CT::WorkloadSnapshotClusterDeployed, CS::Success, 2),
                        Cond(CT::WorkloadSnapshotClusterReady, CS::Failed, 3, "crash")}, true, "NamespaceReady", HS::StatusFailed, "crash", 3},
      {"unpublished", {Cond(CT::WorkloadSnapshotUnschedule, CS::Retry, 5)}, true, "NamespacePublish", HS::StatusOK, "namespace is unpublished", 5},
      {"unpublishing", {Cond(CT::WorkloadSnapshotUnschedule, CS::InProgress, 5)}, true, "NamespacePublish", HS::StatusSubmitted, "namespace is being unpublished", 5},
      {"repo", {Cond(CT::WorkloadSnapshotUpdateRepoArtifact, CS::Failed, 6, "no repo")}, true, "NamespacePublish", HS::StatusFailed, "no repo", 6},
      {"scheduling", {Cond(CT::WorkloadSnapshotValidate, CS::Success, 1)}, true, "NamespacePublish", HS::StatusSubmitted,
       "namespace is being scheduled", 0},
      {"deploying", {Cond(CT::WorkloadSnapshotSchedule, CS::Success, 1), Cond(CT::WorkloadSnapshotClusterDeployed, CS::InProgress, 2)},
       true, "NamespaceDeploy", HS::StatusSubmitted, "namespace is being deployed", 2},
      {"checking", {Cond(CT::WorkloadSnapshotSchedule, CS::Success, 1), Cond(CT::WorkloadSnapshotClusterDeployed, CS::Success, 2)},
       true, "NamespaceReady", HS::StatusSubmitted, "namespace is deployed, checking ready", 0},
      // The last stored condition of a type decides; the first gives the time.
      {"last decides", {Cond(CT::WorkloadSnapshotSchedule, CS::Failed, 1, "x"), Cond(CT::WorkloadSnapshotSchedule, CS::Success, 9),
                        Cond(CT::WorkloadSnapshotClusterDeployed, CS::Failed, 4, "d")}, true, "NamespaceDeploy", HS::StatusFailed, "d", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture fx;
    fx.object.metadata.name = "ns1";
    fx.object.metadata.createdAt = record::Time::Unix(77);
    fx.object.status.conditions = c.conds;
    ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
    const auto& st = *fx.rec().status;
    ExpectDigest(st, c.type, c.status, c.reason);
    if (c.at) {
      ASSERT_TRUE(st.lastUpdated);
      EXPECT_EQ(st.lastUpdated->seconds, c.at);
    } else {
      EXPECT_FALSE(st.lastUpdated);
    }
  }
}

TEST(Namespace, PartialFailure) {
  auto cluster = [](const char* n) {
    config::ClusterMeta m;
    m.clusterName = n;
    return m;
  };
  Fixture fx;
  fx.object.metadata.name = "ns1";
  fx.object.status.assignedClusters = {cluster("c1"), cluster("c2"), cluster("c3")};
  fx.object.status.readyClusters = {cluster("c1"), cluster("c2")};
  fx.object.status.failedClusters = {cluster("c3")};
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(fx.rec().status->conditionStatus, HS::StatusPartiallyReady);
  EXPECT_EQ(fx.rec().status->conditionType, "NamespacePublish");
  EXPECT_EQ(fx.rec().status->reason, "namespace: ns1 publish failed on cluster(s): c3");
  fx.object.status.readyClusters.clear();
  fx.object.status.failedClusters = fx.object.status.assignedClusters;
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(fx.rec().status->conditionStatus, HS::StatusNotSet);
  // One cluster neither ready nor failed: still in progress, no partial state.
  fx.object.status.failedClusters = {cluster("c3")};
  fx.object.status.readyClusters = {cluster("c1")};
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(fx.rec().status->conditionStatus, HS::StatusNotSet);
}

}  // namespace namespace_test
}  // namespace tkctl::hub::storage::infra
