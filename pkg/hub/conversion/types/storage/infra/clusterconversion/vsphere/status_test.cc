// vSphere status: the digest table of the last cluster operation, the conditions (types of the
// operation only, reasons lower-cased, times), node pools (defaults, last match wins, deleted
// pools left out) and health checks.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "pkg/hub/conversion/types/storage/convert_testing.h"
#include "pkg/hub/conversion/types/storage/infra/clusterconversion/vsphere/vsphere.h"

namespace tkctl::hub::storage::infra::clusterconversion::vsphere {
namespace status_test {

using CS = ::tkctl::types::common::TovikConditionStatus;
using CT = v2::ClusterConditionType;
using HS = ::tkctl::types::hub::commonpb::ConditionStatus;

// Leaves duration and lastUpdated at their defaults, so a condition built here carries the zero
// time. The test below relies on that when it expects the year 1 value for ClusterUpgraded.
v2::ClusterCondition Cond(CT t, CS s, std::string reason = "") {
  v2::ClusterCondition c;
  c.type = t;
  c.status = s;
  c.reason = std::move(reason);
  return c;
}
// The type is passed as a plain number and cast. By the expectations below, 3 comes out as
// "Scaled" and 1 as "Deleted". An `at` of 0 means no time, so the Unix epoch itself cannot be
// asked for.
v2::NodePoolCondition PoolCond(int t, CS s, std::string reason = "", int64_t at = 0) {
  v2::NodePoolCondition c;
  c.type = static_cast<v2::NodePoolConditionType>(t);
  c.status = s;
  c.reason = std::move(reason);
  if (at) c.lastUpdated = record::Time::Unix(at, 0);
  return c;
}

// Each case pins one step of the precedence: a running condition beats a failed one, a failed one
// beats applied, and with no operation condition set the digest stays at pending. Every case
// converts a fresh cluster, so no state carries over.
TEST(VsphereStatus, DigestTable) {
  struct Case {
    const char* name;
    std::vector<v2::ClusterCondition> conds;
    std::vector<v2::NodePoolCondition> pool;
    const char* type;
    HS status;
    const char* reason;
  };
  // Digest reasons keep their case ("Bad A", "Held By Op"), unlike the per-condition reasons,
  // which are lower-cased. In the case "running wins over failed", ClusterHealthy has failed with
  // "x", yet the later Retry decides, giving "Operation inprogress or retrying - again". Paused
  // counts as running on a cluster condition but not on a pool condition.
  const std::vector<Case> cases = {
      {"no conditions", {}, {}, "ClusterOperationNotSet", HS::StatusNotSet, "Operation pending"},
      {"only not set", {Cond(CT::ClusterSpecApplied, CS::NotSet)}, {}, "ClusterOperationNotSet", HS::StatusNotSet,
       "Operation pending"},
      {"only types past the operation", {Cond(CT::ClusterProvisioned, CS::Failed), Cond(CT::ClusterMHCAdded, CS::Success)},
       {}, "ClusterOperationNotSet", HS::StatusNotSet, "Operation pending"},
      {"paused cluster condition runs", {Cond(CT::ClusterHealthy, CS::Success), Cond(CT::ClusterSpecApplied, CS::Paused, "Held By Op")},
       {}, "ClusterOperationSubmitted", HS::StatusSubmitted, "Operation inprogress or retrying - Held By Op"},
      {"paused pool condition does not run", {Cond(CT::ClusterSpecApplied, CS::Success)}, {PoolCond(0, CS::Paused)},
       "ClusterOperationApplied", HS::StatusOK, "Successfully applied"},
      {"pool in progress", {Cond(CT::ClusterSpecApplied, CS::Success)}, {PoolCond(3, CS::InProgress, "scaling")},
       "ClusterOperationSubmitted", HS::StatusSubmitted, "Operation inprogress or retrying - scaling"},
      {"running wins over failed", {Cond(CT::ClusterHealthy, CS::Failed, "x"), Cond(CT::ClusterActive, CS::Retry, "again")},
       {}, "ClusterOperationSubmitted", HS::StatusSubmitted, "Operation inprogress or retrying - again"},
      {"failed cluster condition, first one", {Cond(CT::ClusterHealthy, CS::Failed, "Bad A"), Cond(CT::ClusterActive, CS::Failed, "b")},
       {PoolCond(0, CS::Failed, "pool")}, "ClusterOperationFailed", HS::StatusFailed, "Operation failed - Bad A"},
      {"failed pool condition", {Cond(CT::ClusterSpecApplied, CS::Success)}, {PoolCond(2, CS::Failed, "Upgrade Broke")},
       "ClusterOperationFailed", HS::StatusFailed, "Operation failed - Upgrade Broke"},
      {"all applied", {Cond(CT::ClusterInitialized, CS::Success), Cond(CT::ClusterNodesScaled, CS::Success)}, {},
       "ClusterOperationApplied", HS::StatusOK, "Successfully applied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    v2::Cluster s;
    s.status.conditions = c.conds;
    // A pool entry is added only for cases with pool conditions; the others convert with an empty
    // pool list.
    if (!c.pool.empty()) s.status.nodepool_conditions.emplace_back().conditions = c.pool;
    hubpb::ClusterStatus h;
    utils::FakeClock clock;
    // A fatal assertion leaves the whole test, so the cases after a failing one do not run; the
    // trace above names the case that stopped it.
    ASSERT_TRUE(ConvertToHubStatus(&h, &s, clock));
    ExpectDigest(*h.commonStatus, c.type, c.status, c.reason);
    EXPECT_FALSE(h.commonStatus->lastUpdated);
  }
}

TEST(VsphereStatus, ConditionsPoolsAndHealthChecks) {
  v2::Cluster s;
  s.metadata.displayName = "Edge One";
  s.status.health.clusterID = "c9";
  s.status.controlPlaneK8sVersion = "v1.28.3";
  auto c0 = Cond(CT::ClusterSpecApplied, CS::Success, "Applied OK");
  c0.duration = "3s";
  c0.lastUpdated = record::Time::Unix(100, 5);
  // ClusterFailed is not an operation type and is dropped. Four stored conditions therefore give
  // three on the hub, and index 2 there is the pending ClusterInitialized.
  s.status.conditions = {c0, Cond(CT::ClusterUpgraded, CS::Stopped), Cond(CT::ClusterFailed, CS::Failed),
                         Cond(CT::ClusterInitialized, CS::Pending)};
  // p1 refers to an element inside the list, so it has to be filled completely before the next
  // emplace_back, which may move the elements.
  auto& p1 = s.status.nodepool_conditions.emplace_back();
  p1.name = "p1";
  p1.k8sVersion = "v1.28";
  p1.k8sVersionLastSyncTime = record::Time::Unix(200, 0);
  p1.eligibleUpgradeVersions = {"v1.29"};
  // Two entries share type 3 with different status, reason and time, so the checks below can tell
  // which one was used: the later one, with "second" and 20.
  p1.conditions = {PoolCond(3, CS::Failed, "first", 10), PoolCond(3, CS::Success, "Second", 20),
                   PoolCond(1, CS::Failed, "delete failed", 30)};
  auto& gone = s.status.nodepool_conditions.emplace_back();
  gone.name = "gone";
  gone.conditions = {PoolCond(1, CS::Success)};
  s.status.nodepool_conditions.emplace_back().name = "quiet";
  auto& mhc = s.status.machinehealthchecksStatus.emplace_back();
  mhc.name = "workers";
  v2::MachineHealthCheckCondition mc;
  mc.type = v2::MachineHealthCheckConditionType::MachineHealthCheckUpdated;
  mc.status = CS::Submitted;
  mc.reason = "UPD";
  mhc.conditions = {mc};
  mhc.status = R"({"currentHealthy":2})";
  // Snapshot for checking that the conversion leaves its source alone, for example that reasons
  // are lower-cased only in the hub copy.
  const v2::Cluster before = s;

  // The odd 250 nanoseconds show that default conditions take both parts of the clock's time, not
  // just whole seconds.
  utils::FakeClock clock(utils::Clock::TimePoint{std::chrono::seconds(1700000000) + std::chrono::nanoseconds(250)});
  hubpb::ClusterStatus h;
  // Set beforehand to prove that the conversion does not write the name of the status.
  h.name = "kept";
  ASSERT_TRUE(ConvertToHubStatus(&h, &s, clock));
  EXPECT_EQ(s, before);
  EXPECT_EQ(h.name, "kept");
  EXPECT_EQ(h.id, "c9");
  EXPECT_EQ(h.displayName, "Edge One");
  EXPECT_EQ(h.controPlane->kubeVersion, "v1.28.3");

  const auto& v = *h.vsphere;
  // Operation types only; status texts by the table; reasons lower-cased; zero times kept.
  ASSERT_EQ(v.conditions.size(), 3u);
  EXPECT_EQ(v.conditions[0].type, "ClusterSpecApplied");
  EXPECT_EQ(v.conditions[0].status, "True");
  EXPECT_EQ(v.conditions[0].reason, "applied ok");
  EXPECT_EQ(v.conditions[0].duration, "3s");
  EXPECT_EQ(v.conditions[0].lastUpdated->seconds, 100);
  EXPECT_EQ(v.conditions[0].lastUpdated->nanos, 5);
  EXPECT_EQ(v.conditions[1].type, "ClusterUpgraded");
  EXPECT_EQ(v.conditions[1].status, "Unknown");
  // Seconds of 0001-01-01T00:00:00Z relative to the Unix epoch, which is the zero time. A cluster
  // condition passes it on, while a pool's zero version sync time is left unset, as checked for
  // "quiet" below.
  EXPECT_EQ(v.conditions[1].lastUpdated->seconds, -62135596800);
  EXPECT_EQ(v.conditions[2].status, "False");
  // No unfinished condition here has a reason, so the text ends right after the dash and space.
  EXPECT_EQ(h.commonStatus->reason, "Operation inprogress or retrying - ");

  // The deleted pool is left out; a failed delete keeps its pool.
  ASSERT_EQ(v.nodepoolStatus.size(), 2u);
  const auto& pool = v.nodepoolStatus[0];
  EXPECT_EQ(pool.name, "p1");
  EXPECT_EQ(pool.kubernetesVersion, "v1.28");
  EXPECT_EQ(pool.k8sVersionLastSyncTime->seconds, 200);
  // Returns a copy, and both returns must have the same type, so it only works on lists of
  // VsphereClusterCondition. A miss is recorded as a non-fatal failure, because a fatal assertion
  // cannot be used in a function that returns a value.
  auto find = [](const auto& conds, const char* type) {
    for (const auto& c : conds)
      if (c.type == type) return c;
    ADD_FAILURE() << "no condition " << type;
    return hubpb::VsphereClusterCondition();
  };
  // The three stored conditions cover two types; the other three entries are filled in as
  // defaults.
  ASSERT_EQ(pool.conditions.size(), 5u);
  auto scaled = find(pool.conditions, "Scaled");
  EXPECT_EQ(scaled.status, "True");  // the last match wins
  EXPECT_EQ(scaled.reason, "second");
  EXPECT_EQ(scaled.lastUpdated->seconds, 20);
  EXPECT_EQ(find(pool.conditions, "Deleted").status, "False");
  // Conditions without a stored match: Unknown at the time of the clock handed in.
  auto added = find(pool.conditions, "Added");
  EXPECT_EQ(added.status, "Unknown");
  EXPECT_EQ(added.lastUpdated->seconds, 1700000000);
  EXPECT_EQ(added.lastUpdated->nanos, 250);
  EXPECT_TRUE(added.reason.empty() && added.duration.empty());
  const auto& quiet = v.nodepoolStatus[1];
  EXPECT_EQ(quiet.name, "quiet");
  EXPECT_FALSE(quiet.k8sVersionLastSyncTime);  // zero stored time
  for (const auto& c : quiet.conditions) EXPECT_EQ(c.status, "Unknown");

  ASSERT_EQ(v.machineHealthCheckStatus.size(), 1u);
  const auto& m = v.machineHealthCheckStatus[0];
  EXPECT_EQ(m.name, "workers");
  // One stored condition still gives three entries: "Updated" from the store and two defaults.
  ASSERT_EQ(m.conditions.size(), 3u);
  EXPECT_EQ(find(m.conditions, "Updated").status, "False");
  EXPECT_EQ(find(m.conditions, "Updated").reason, "upd");
  EXPECT_EQ(find(m.conditions, "Deleted").status, "Unknown");

  EXPECT_EQ(ConvertToHubVsphereClusterConditionType(CT::ClusterProvisioned), "");
  EXPECT_EQ(ConvertToHubVsphereClusterConditionType(CT::ClusterNodesScaled), "ClusterNodesScaled");
  // Either pointer being null gives the same error text, returned as a failed result.
  EXPECT_EQ(ConvertToHubStatus(nullptr, &s, clock).error().Text(), "convertor invoked with nil pointers");
  EXPECT_EQ(ConvertToHubStatus(&h, nullptr, clock).error().Text(), "convertor invoked with nil pointers");
}

}  // namespace status_test
}  // namespace tkctl::hub::storage::infra::clusterconversion::vsphere
