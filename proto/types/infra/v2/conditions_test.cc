// The condition helpers over real records: tests, readers and builders of every family on small
// tables of condition lists, the named helpers against their factories, and the default gateway
// conditions.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "pkg/runtime/record/local_time.h"
#include "proto/types/infra/v2/conditions.h"

namespace tkctl::types::infra::v2 {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace conditions_test {

using CT = ClusterConditionType;
using St = ConditionStatus;

// Leaves duration at its default, since the tests that look at it go through the New... builders
// instead. The default time of 0 seconds matters only to the rows that read a time back.
ClusterCondition Cond(CT type, St status, int64_t at = 0, std::string reason = {}) {
  ClusterCondition c;
  c.type = type;
  c.status = status;
  c.lastUpdated = record::Time::Unix(at);
  c.reason = std::move(reason);
  return c;
}

// The cluster helpers read status.conditions, so a bare list has to be wrapped in a Cluster. The
// list's order is kept, and several expectations below depend on it because the readers take the
// first match.
Cluster With(std::vector<ClusterCondition> conds) {
  Cluster c;
  c.status.conditions = std::move(conds);
  return c;
}

TEST(ClusterConditionHelpers, TestsReadersAndReasons) {
  const Cluster empty;
  // Two entries of one type with different statuses and times. The status tests must look past the
  // first entry to find Success, while the time reader must stop at the first one and give 100,
  // not 200.
  const Cluster updated = With({Cond(CT::ClusterUpdated, St::Failed, 100), Cond(CT::ClusterUpdated, St::Success, 200)});
  const Cluster unset_updated = With({Cond(CT::ClusterUpdated, St::NotSet)});
  // The InProgress entry comes first, so a reader that matched on type alone would answer "first".
  // Of the two Pending entries the earlier one must win, which gives "second".
  const Cluster scaled = With({Cond(CT::ClusterNodesScaled, St::InProgress, 1, "first"),
                               Cond(CT::ClusterNodesScaled, St::Pending, 2, "second"),
                               Cond(CT::ClusterNodesScaled, St::Pending, 3, "third")});
  const Cluster ready = With({Cond(CT::ClusterControlPlaneReady, St::Success)});
  // List initialisation from a plain integer works only for an enumeration with a fixed underlying
  // type, and there 99 and 42 are valid values without a named enumerator. The helpers must
  // compare them as ordinary numbers.
  const Cluster odd = With({Cond(CT{99}, St{42})});
  // Each got is computed while the table is being built, so all the helper calls have run before
  // the loop compares anything. The what text is then the only thing that tells one failing row
  // from another.
  struct Case {
    const char* what;
    bool got, want;
  } cases[] = {
      {"empty: failed", IsClusterUpdatedFailed(empty), false},
      {"empty: success test", IsClusterControlPlaneReadyConditionSuccess(empty), false},
      {"empty: not set", IsClusterUpdatedNotSet(empty), false},
      {"failed then success: failed", IsClusterUpdatedFailed(updated), true},
      {"failed then success: success", IsClusterUpdatedSuccess(updated), true},
      {"failed then success: pending", IsClusterUpdatedPending(updated), false},
      {"other type", IsClusterDeletedSuccess(updated), false},
      {"not set present", IsClusterUpdatedNotSet(unset_updated), true},
      {"not set absent", IsClusterUpdatedNotSet(updated), false},
      {"ready: success test", IsClusterControlPlaneReadyConditionSuccess(ready), true},
      {"ready: success", IsClusterControlPlaneReadySuccess(ready), true},
      {"ready: in progress", IsClusterControlPlaneReadyInProgress(ready), false},
      {"workers: success test", IsClusterWorkerNodeGroupsReadyConditionSuccess(ready), false},
      {"numbers outside the enumerations", isClusterCondition({CT{99}}, St{42})(odd), true},
      {"no captured type", isClusterCondition({}, St::Success)(ready), false},
      {"any of two types", isClusterCondition({CT::ClusterDeleted, CT::ClusterControlPlaneReady}, St::Success)(ready),
       true},
      {"factories take the types without named helpers", isClusterCondition({CT::ClusterProvisioned}, St::Success)(
                                                              With({Cond(CT::ClusterProvisioned, St::Success)})),
       true},
  };
  // EXPECT rather than ASSERT, so one wrong row does not hide the rows after it.
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;

  EXPECT_EQ(GetClusterNodesScaledPendingReason(scaled), "second");
  EXPECT_EQ(GetClusterNodesScaledPendingReason(empty), "");
  // A matching condition with no reason gives the same empty string as no match at all, so a
  // caller cannot tell the two apart from the result.
  EXPECT_EQ(GetClusterNodesScaledPendingReason(With({Cond(CT::ClusterNodesScaled, St::Pending)})), "");
  // The captured types rank the matches before the list's order does.
  const Cluster ab = With({Cond(CT::ClusterDeleted, St::Pending, 0, "b"), Cond(CT::ClusterUpdated, St::Pending, 0, "a")});
  // The list holds the ClusterDeleted entry "b" first, yet ClusterUpdated is named first in the
  // captured types, so the answer is "a".
  EXPECT_EQ(getClusterConditionReason({CT::ClusterUpdated, CT::ClusterDeleted}, St::Pending)(ab), "a");
  // An empty set of types matches nothing; it does not mean any type.
  EXPECT_EQ(getClusterConditionReason({}, St::Pending)(ab), "");

  // The first condition of the type gives its time whatever its status; none gives the zero time.
  EXPECT_EQ(GetClusterUpdatedLastUpdatedTime(updated), record::Time::Unix(100));
  EXPECT_EQ(GetClusterUpdatedLastUpdatedTime(unset_updated), record::Time::Unix(0));
  EXPECT_TRUE(GetClusterDeletedLastUpdatedTime(updated).IsZero());
  // A null cluster is accepted here and reads like one with no conditions.
  EXPECT_TRUE(GetClusterUpdatedLastUpdatedTime(nullptr).IsZero());
  EXPECT_TRUE(getClusterConditionLastUpdatedTime(CT::ClusterFailed)(empty).IsZero());
}

// Each named helper answers as its factory applied to its one type and status, on clusters
// holding every type in every status the helpers know, one at a time.
TEST(ClusterConditionHelpers, NamedHelpersAreTheirFactories) {
  // The helpers are objects with type and status as readable members, so one table can hold them
  // all and the test can check what each is bound to as well as what it answers.
  struct Named {
    ClusterConditionIs helper;
    CT type;
    St status;
  } named[] = {
      {IsClusterSpecAppliedTerminated, CT::ClusterSpecApplied, St::Terminated},
      {IsClusterBootstrapNodeDeletedPaused, CT::ClusterBootstrapNodeDeleted, St::Paused},
      {IsClusterPivotedResumeSubmitted, CT::ClusterPivoted, St::ResumeSubmitted},
      {IsClusterActiveSuccess, CT::ClusterActive, St::Success},
      {IsClusterMHCUpdatedNotSet, CT::ClusterMHCUpdated, St::NotSet},
      {IsClusterFirewallUpdatedSubmitted, CT::ClusterFirewallUpdated, St::Submitted},
      {IsClusterNodesScaledTerminated, CT::ClusterNodesScaled, St::Terminated},
      {IsClusterControlPlaneReadyConditionSuccess, CT::ClusterControlPlaneReady, St::Success},
  };
  for (const auto& n : named) {
    EXPECT_EQ(n.helper.type, n.type);
    EXPECT_EQ(n.helper.status, n.status);
    // The factory takes a list of types, so the comparison is with a list of exactly one.
    auto factory = isClusterCondition({n.type}, n.status);
    // Types 0 to 33 and statuses 0 to 18 make 34 x 19 = 646 clusters for each helper. The bounds
    // are written out by hand, so an enumerator numbered beyond them is not covered until they are
    // raised.
    for (int32_t t = 0; t < 34; ++t)
      for (int32_t s = 0; s <= 18; ++s) {
        const Cluster c = With({Cond(CT{t}, St{s})});
        // ASSERT ends the test at the first mismatch, where EXPECT could repeat it for hundreds of
        // pairs. The printed type and status numbers identify the pair.
        ASSERT_EQ(n.helper(c), factory(c)) << t << " " << s;
      }
  }
  // Builders and time readers carry their type as a member too, so a helper bound to the wrong
  // type shows up without calling it.
  EXPECT_EQ(NewClusterUpdatedCondition.type, CT::ClusterUpdated);
  EXPECT_EQ(GetClusterFirewallUpdatedLastUpdatedTime.type, CT::ClusterFirewallUpdated);
}

TEST(ClusterConditionHelpers, BuildersStampTheLocalClock) {
  // The time of the clock handed in, in the local zone, read at each call.
  const auto start = utils::Clock::TimePoint{std::chrono::seconds(1700000000) + std::chrono::nanoseconds(750)};
  utils::FakeClock clock(start);
  ClusterCondition a = NewClusterUpdatedCondition(clock, St::Pending, "why", "5m");
  // Moving the clock between two otherwise equal calls separates a builder that reads the clock on
  // each call from one that keeps an earlier reading.
  clock.Sleep(std::chrono::seconds(3));
  ClusterCondition b = NewClusterUpdatedCondition(clock, St::Pending, "why", "5m");
  for (const auto* c : {&a, &b}) {
    EXPECT_EQ(c->type, CT::ClusterUpdated);
    EXPECT_EQ(c->status, St::Pending);
    EXPECT_EQ(c->reason, "why");
    EXPECT_EQ(c->duration, "5m");
  }
  // The first condition keeps the time at which it was built, although the clock has since moved
  // on by three seconds.
  EXPECT_EQ(a.lastUpdated, record::LocalTime(start));
  EXPECT_EQ(b.lastUpdated, record::LocalTime(start + std::chrono::seconds(3)));
  EXPECT_EQ(a.lastUpdated.nanos, 750);
  // Nothing is checked.
  ClusterCondition odd = newClusterCondition(CT{77})(clock, St{99}, "", "");
  // Compared as plain integers, since 77 and 99 are used here as raw numbers and not through
  // enumerator names.
  EXPECT_EQ(static_cast<int>(odd.type), 77);
  EXPECT_EQ(static_cast<int>(odd.status), 99);
}

// These three families work on the bare condition list, whereas the cluster and gateway helpers
// take the whole record.
TEST(ListConditionHelpers, NodePoolHealthCheckAndFirewallLists) {
  auto np = [](NodePoolConditionType t, St s, int64_t at) {
    NodePoolCondition c;
    c.type = t;
    c.status = s;
    c.lastUpdated = record::Time::Unix(at);
    return c;
  };
  const NodePoolConditionList none;
  const NodePoolConditionList upgrading = {np(NodePoolConditionType::NodePoolUpgraded, St::InProgress, 1)};
  // The entry that matches is second, behind a Success of another type. The test must therefore
  // scan the whole list and find type and status together on one entry.
  const NodePoolConditionList upgraded = {np(NodePoolConditionType::NodePoolAdded, St::Success, 1),
                                          np(NodePoolConditionType::NodePoolUpgraded, St::Success, 2)};
  // The earlier entry is NotSet at 5 and the later one Success at 9, so a reader that preferred
  // the newest time or a successful status would give 9 instead of the expected 5.
  const NodePoolConditionList scaled = {np(NodePoolConditionType::NodePoolScaled, St::NotSet, 5),
                                        np(NodePoolConditionType::NodePoolScaled, St::Success, 9)};
  // Only the type is filled in below. The status keeps its default, which has to count as NotSet.
  FirewallConditionList fw(1);
  fw[0].type = FirewallConditionType::FirewallCreate;
  MachineHealthCheckConditionList mhc(1);
  mhc[0].type = MachineHealthCheckConditionType::MachineHealthCheckDeleted;
  mhc[0].status = St::Retry;
  struct Case {
    const char* what;
    bool got, want;
  } cases[] = {
      {"node pool: empty", IsNodePoolUpgradedSuccess(none), false},
      {"node pool: in progress", IsNodePoolUpgradedSuccess(upgrading), false},
      {"node pool: success anywhere", IsNodePoolUpgradedSuccess(upgraded), true},
      {"node pool: factory", isNodePoolCondition({NodePoolConditionType::NodePoolUpgraded}, St::InProgress)(upgrading),
       true},
      {"firewall: never set", IsFirewallCreateNotSet(fw), true},
      {"firewall: other type", IsFirewallDeleteNotSet(fw), false},
      {"health check: retry", IsMachineHealthCheckDeletedRetry(mhc), true},
      {"health check: pending", IsMachineHealthCheckDeletedPending(mhc), false},
      {"health check: factory without types", isMachineHealthCheckCondition({}, St::Retry)(mhc), false},
      {"firewall: factory", isFirewallCondition({FirewallConditionType::FirewallCreate}, St::NotSet)(fw), true},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
  // The first entry of the type decides, so the answer is 5 although a later entry says 9.
  EXPECT_EQ(GetNodePoolScaledLastUpdatedTime(scaled), record::Time::Unix(5));
  EXPECT_TRUE(GetNodePoolAddedLastUpdatedTime(scaled).IsZero());
  EXPECT_TRUE(GetNodePoolAddedLastUpdatedTime(nullptr).IsZero());
  // The list does hold a FirewallCreate entry, but its time was never set. The zero time here
  // comes from a match, not from a missing condition.
  EXPECT_TRUE(GetFirewallCreateLastUpdatedTime(fw).IsZero());
  EXPECT_EQ(getFirwallConditionLastUpdatedTime(FirewallConditionType::FirewallCreate)(fw), fw[0].lastUpdated);
  // Here the zero time does mean no match, because the only entry is of the Deleted type.
  EXPECT_TRUE(GetMachineHealthCheckUpdatedLastUpdatedTime(mhc).IsZero());
  EXPECT_EQ(getMachineHealthCheckConditionLastUpdatedTime(MachineHealthCheckConditionType::MachineHealthCheckDeleted)(mhc),
            mhc[0].lastUpdated);
  utils::FakeClock clock(utils::Clock::TimePoint{std::chrono::seconds(1700000000)});
  // The builders of these families take the clock, status, reason and duration in the same order,
  // and each returns its own family's condition type.
  NodePoolCondition built = NewNodePoolScaledCondition(clock, St::Retry, "r", "d");
  EXPECT_EQ(built.type, NodePoolConditionType::NodePoolScaled);
  EXPECT_EQ(built.duration, "d");
  EXPECT_EQ(NewFirewallDeleteCondition(clock, St::Success, "", "").type, FirewallConditionType::FirewallDelete);
  EXPECT_EQ(NewMachineHealthCheckAddedCondition(clock, St::Success, "", "").type,
            MachineHealthCheckConditionType::MachineHealthCheckAdded);
}

TEST(GatewayConditionHelpers, TestsBuildersAndDefaults) {
  // Makes a gateway with exactly one condition, so each row depends on a single type and status
  // pair.
  auto gw = [](GatewayConditionType t, St s) {
    Gateway g;
    g.status.conditions.emplace_back();
    g.status.conditions.back().type = t;
    g.status.conditions.back().status = s;
    return g;
  };
  struct Case {
    const char* what;
    bool got, want;
  } cases[] = {
      {"no conditions: ready", IsGatewayReadyConditionSuccess(Gateway{}), false},
      {"no conditions: deleted", IsGatewayDeletedSuccess(Gateway{}), false},
      {"ready success", IsGatewayReadyConditionSuccess(gw(GatewayConditionType::GatewayReady, St::Success)), true},
      {"ready pending", IsGatewayReadyConditionSuccess(gw(GatewayConditionType::GatewayReady, St::Pending)), false},
      {"deleted success", IsGatewayDeletedSuccess(gw(GatewayConditionType::GatewayDeleted, St::Success)), true},
      {"ready is not deleted", IsGatewayDeletedSuccess(gw(GatewayConditionType::GatewayReady, St::Success)), false},
      {"factory", isGatewayCondition({GatewayConditionType::GatewayActive}, St::Failed)(
                      gw(GatewayConditionType::GatewayActive, St::Failed)),
       true},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;

  const auto start = utils::Clock::TimePoint{std::chrono::seconds(1700000000)};
  utils::FakeClock clock(start);
  // The gateway builder takes no duration, unlike the builders of the other families.
  GatewayCondition built = NewGatewayCredentialsDeletedCondition(clock, St::Success, "gone");
  EXPECT_EQ(built.type, GatewayConditionType::GatewayCredentialsDeleted);
  EXPECT_EQ(built.reason, "gone");
  EXPECT_EQ(built.lastUpdated, record::LocalTime(start));

  // Bound by reference on purpose: with a copy, the address comparison at the end of the test
  // could not hold.
  const auto& defaults = DefaultGatewayConditions(clock);
  // ASSERT, because the loop below indexes ten entries and would read past the end of a shorter
  // list.
  ASSERT_EQ(defaults.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    // Entry i must have type number i, so the defaults cover types 0 to 9 once each and in numeric
    // order.
    EXPECT_EQ(static_cast<int>(defaults[i].type), i);
    EXPECT_EQ(defaults[i].status, St::NotSet);
    EXPECT_EQ(defaults[i].reason, "pending");
    EXPECT_EQ(defaults[i].lastUpdated, record::LocalTime(start));
  }
  clock.Sleep(std::chrono::seconds(1));
  // A call made after the clock has moved by a second must still return the same object, not a
  // newly built list.
  EXPECT_EQ(&DefaultGatewayConditions(clock), &defaults);
}

}  // namespace conditions_test
}  // namespace tkctl::types::infra::v2
