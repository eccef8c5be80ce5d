// Each wait against the fake platform on a virtual clock: success after some polls, the
// operation's failure texts, a failed poll in between, the time-out text at the limit, and
// the one pending tick after a slow poll. One server serves the whole suite; every test
// has a project of its own.
#include "pkg/infra/wait/waits.h"

#include <gtest/gtest.h>

#include <memory>
#include "utils/json/nlohmann.h"

#include "pkg/infra/wait/apply.h"
#include "pkg/infra/wait/timeline_testing.h"
#include "pkg/services/config/config.h"
#include "proto/models/tovik_id.h"
#include "tests/fakeplatform/client_config.h"
#include "tests/fakeplatform/edge_road.h"

namespace tkctl::wait {
namespace {

using nlohmann::json;
using testing::CapturedLog;
using testing::ServeClusters;
using testing::ServeStates;
using testing::Timeline;
using testing::VirtualClock;

// The server is static and outlives the single tests, while the clock, the log and the
// configuration belong to the fixture object. Each test therefore starts at time zero with an
// empty log, but several waits inside one test add up on the same clock and the same line counts.
class WaitTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = new fakeplatform::FakePlatform();
    ASSERT_TRUE(server_->Start());
    fakeplatform::InstallEdgeRoad(*server_);
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    auto& c = cfg_;
    c.Profile = "prod";
    fakeplatform::Reach(c, *server_);
    // The test's name becomes part of the request paths, which keeps the replies installed by one
    // test away from the others. It serves as both id and name because the power-state wait takes
    // the project name and the other waits take the id.
    project_ = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    c.ProjectID = project_;
    c.ProjectName = project_;
  }

  // Hands out pointers to the fixture's own clock and logger, so the options must not outlive the
  // test. Without an argument the default timing applies, which ticks every 30 seconds.
  Options options(Timing timing = {}) { return Options{&clock_, &log_.logger(), timing}; }
  // Successive polls get successive states, and the last state goes on answering once the list is
  // used up; the time-out tests rely on that with a single state. The state "error" stands for a
  // failed request. A second call within a test puts a new timeline in place of the old one.
  std::shared_ptr<Timeline> Clusters(std::vector<json> states) {
    auto t = std::make_shared<Timeline>(clock_, std::move(states));
    ServeClusters(*server_, project_, t);
    return t;
  }
  // Requests of this test's project.
  std::vector<fakeplatform::Request> Seen() {
    std::vector<fakeplatform::Request> out;
    for (auto& r : server_->Journal()) {
      // The journal covers the whole suite. The slashes on both sides keep out a project whose
      // name merely starts or ends with this one.
      if (r.path.find("/" + project_ + "/") != std::string::npos) out.push_back(r);
    }
    return out;
  }

  static fakeplatform::FakePlatform* server_;
  std::string project_;
  config::Config cfg_;
  VirtualClock clock_;
  CapturedLog log_;
};
fakeplatform::FakePlatform* WaitTest::server_ = nullptr;

// The certificate and the passphrase are planted in every record so that a test can look for them
// in the log. The update replaces whole top-level keys and does not merge nested ones: an extra
// {"id", ""} blanks the id, and an extra "cluster" brings its complete subtree.
json Cluster(const std::string& status, const std::string& provision, json extra = json::object()) {
  json c = {{"name", "c1"},
            {"id", "k5d0x2y"},
            {"status", status},
            {"provision", {{"status", provision}}},
            {"cert", "-----BEGIN CERTIFICATE-----secret"},
            {"passphrase", "hunter2"}};
  c.update(extra);
  return c;
}

// A wait that polls first looks at 0, 30, 60 and 90 and gives up at 100; one that ticks first
// looks only at 30, 60 and 90.
const Timing kShortLimit{Seconds(30), Seconds(100), Seconds(30)};  // four polls

TEST_F(WaitTest, CreateClusterSucceedsWhenReadyAndFollowsTheId) {
  // The middle state shows that a completed provision is not enough: the cluster must be READY as
  // well, so success comes only with the third look at 60 seconds.
  auto t = Clusters({Cluster("PROVISIONING", "INPROGRESS"), Cluster("NOT_READY", "PROVISION_COMPLETE"),
                     Cluster("READY", "PROVISION_COMPLETE")});
  ASSERT_TRUE(WaitForCreateCluster(cfg_, "c1", project_, options()));
  EXPECT_EQ(t->PollTimes(), (std::vector<double>{0, 30, 60}));
  auto seen = Seen();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].query, "name=c1&user_agent=");  // by name first, then by the reply's id
  EXPECT_EQ(seen[1].path, "/edge/v1/projects/" + project_ + "/edges/k5d0x2y/");
  EXPECT_EQ(log_.Count("Wait for cluster create to complete"), 1);
  // One progress line for each unfinished poll: two of the three.
  EXPECT_EQ(log_.Count("Provision in progress, will check in 30 seconds"), 2);
  EXPECT_EQ(log_.Count("Cluster provision completed"), 1);
  // The record dumps of the debug lines carry no secrets.
  EXPECT_EQ(log_.Count("Response from cluster GET request"), 3);
  // An absent text proves something only because the logger runs at debug level and the check
  // above has found the three dumps.
  EXPECT_EQ(log_.Count("hunter2"), 0);
  EXPECT_EQ(log_.Count("BEGIN CERTIFICATE"), 0);

  // Ready at the first look: no pause at all.
  double before = clock_.Elapsed();
  // The clock still shows the time of the first wait, hence the comparison with the earlier
  // reading instead of with zero.
  Clusters({Cluster("READY", "PROVISION_COMPLETE")});
  ASSERT_TRUE(WaitForCreateCluster(cfg_, "c1", project_, options()));
  EXPECT_EQ(clock_.Elapsed(), before);
}

// Either field alone is enough to fail: the first case has a failed cluster status beside a
// running provision, the second the reverse. The third has a completed provision on a cluster that
// is NOT_READY, which by itself would mean more waiting; the failed condition turns it into an
// error.
TEST_F(WaitTest, CreateClusterReportsTheOperationsFailures) {
  struct Case {
    json state;
    const char* error;
  } cases[] = {
      {Cluster("PROVISION_FAILED", "INPROGRESS"), "cluster provision failed"},
      {Cluster("PROVISIONING", "PROVISION_FAILED"), "cluster provision failed"},
      {Cluster("NOT_READY", "PROVISION_COMPLETE",
               {{"cluster",
                 {{"status",
                   {{"conditions",
                     {{{"type", "ClusterBlueprintSync"}, {"status", "Failed"}, {"reason", "bad addon"}}}}}}}}}),
       "cluster provision succeeded, but post cluster creation activity failed"},
  };
  for (const auto& c : cases) {
    Clusters({c.state});
    auto r = WaitForCreateCluster(cfg_, "c1", project_, options());
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().Text(), c.error);
  }
  // The cases share one log, and only the last of them carries a condition, so a single warning is
  // expected.
  EXPECT_EQ(log_.Count("Cluster condition ClusterBlueprintSync has failed with reason bad addon"), 1);
}

// A failed poll does not end the wait: the next tick tries again.
TEST_F(WaitTest, CreateClusterRetriesAFailedPollAndTimesOutWithTheLastError) {
  auto t = Clusters({Cluster("PROVISIONING", "INPROGRESS"), "error", Cluster("READY", "COMPLETE")});
  ASSERT_TRUE(WaitForCreateCluster(cfg_, "c1", project_, options()));
  EXPECT_EQ(t->PollTimes(), (std::vector<double>{0, 30, 60}));
  // The poll at 30 seconds already knows the id from the first reply and fails while fetching the
  // details. The wait below never gets a good reply, so its request still goes by name and fails
  // with the text of the list operation.
  EXPECT_EQ(log_.Count("error while get cluster: error fetching cluster details; will check again in 30 seconds"), 1);

  Clusters({"error"});
  // When the last poll failed, its error follows the time-out text after a colon; the next wait,
  // whose polls all succeed, ends with the bare text.
  auto failed = WaitForCreateCluster(cfg_, "c1", project_, options(kShortLimit));
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().Text(),
            "create cluster command timed out: error while get cluster: could not complete operation list on "
            "resource  of type cluster");

  Clusters({Cluster("PROVISIONING", "INPROGRESS")});
  auto slow = WaitForCreateCluster(cfg_, "c1", project_, options(kShortLimit));
  ASSERT_FALSE(slow);
  EXPECT_EQ(slow.error().Text(), "create cluster command timed out");
  EXPECT_EQ(clock_.Elapsed(), 60 + 100 + 100);  // each time-out at its own limit
}

// A poll slower than the tick is followed at once by the next one.
TEST_F(WaitTest, ASlowPollIsFollowedAtOnce) {
  auto t = Clusters({Cluster("PROVISIONING", ""), Cluster("PROVISIONING", ""), Cluster("PROVISIONING", ""),
                     Cluster("READY", "COMPLETE")});
  // Index 1 is the second poll: it starts at 30 and its reply comes at 125. The ticks of 60, 90
  // and 120 fall into that time, but only one is kept, which gives one poll at 125. The following
  // poll at 150 is back on the 30-second grid, not 30 seconds after the late one.
  t->Slow(1, Seconds(95));
  ASSERT_TRUE(WaitForCreateCluster(cfg_, "c1", project_, options()));
  EXPECT_EQ(t->PollTimes(), (std::vector<double>{0, 30, 125, 150}));
}

// The cluster itself is READY and complete, so only the groups can hold a wait back.
json WithGroups(json groups) { return Cluster("READY", "COMPLETE", {{"nodegroups", groups}}); }
json Group(const std::string& name, const std::string& status) {
  return {{"name", name}, {"provision", {{"status", status}}}};
}

// A requested node group that the cluster does not list yet is still to be created: the
// wait goes on until it is listed and done.
TEST_F(WaitTest, CreateNodeGroupWaitsForGroupsNotListedYet) {
  // No group at first, then a pending one, then a finished one whose padded name still matches the
  // requested "ng1". The pending "other" was not asked for and must not delay the end.
  auto t = Clusters({WithGroups(json::array()), WithGroups({Group("ng1", "PENDING")}),
                     WithGroups({Group(" ng1 ", "NODEGROUP_COMPLETE"), Group("other", "PENDING")})});
  ASSERT_TRUE(WaitForCreateNodeGroup(cfg_, "c1", project_, {"ng1"}, options()));
  EXPECT_EQ(t->PollTimes(), (std::vector<double>{0, 30, 60}));
  EXPECT_EQ(log_.Count("Nodegroup ng1 is not listed yet"), 1);
  EXPECT_EQ(log_.Count("Nodegroup provision completed"), 1);

  // A misspelt or missing group is not an error of its own: the polls succeed, so the wait runs to
  // its limit and reports the bare time-out text.
  Clusters({WithGroups(json::array())});
  auto never = WaitForCreateNodeGroup(cfg_, "c1", project_, {"ng9"}, options(kShortLimit));
  ASSERT_FALSE(never);
  EXPECT_EQ(never.error().Text(), "create nodegroup command timed out");
}

TEST_F(WaitTest, CreateNodeGroupFailsOnceTheOthersHaveFinished) {
  json no_provision = {{"name", "ng3"}};  // no provision record: still running
  // The failure of ng1 is visible from the first poll on. The first reply is held back by ng2,
  // which is pending, the second by ng3, which has no status; only the third has all groups
  // finished and lets the failure out.
  auto t = Clusters({WithGroups({Group("ng1", "FAILED"), Group("ng2", "PENDING"), no_provision}),
                     WithGroups({Group("ng1", "FAILED"), Group("ng2", "COMPLETE"), no_provision}),
                     WithGroups({Group("ng1", "FAILED"), Group("ng2", "COMPLETE"), Group("ng3", "COMPLETE")})});
  auto r = WaitForCreateNodeGroup(cfg_, "c1", project_, {"ng1", "ng2", "ng3"}, options());
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "one of more node group creation has failed");
  // Fewer than three polls would mean that the failed group had ended the wait before the others
  // were done.
  EXPECT_EQ(t->PollTimes().size(), 3u);
}

TEST_F(WaitTest, DeleteClusterWaitsUntilNoneIsListed) {
  json other = {{"name", "keep"}, {"id", "x"}};
  // Here each state is the whole cluster listing. First c1 is there; then the listing fails, which
  // proves nothing about deletion; then c1 is gone but " c2" still matches after trimming; only
  // the last listing holds neither name.
  auto t = Clusters({json::array({Cluster("READY", "COMPLETE"), other}), "error",
                     json::array({Cluster("READY", "COMPLETE", {{"name", " c2"}}), other}), json::array({other})});
  ASSERT_TRUE(WaitForDeleteCluster(cfg_, {"c1", "c2"}, project_, options()));
  EXPECT_EQ(t->PollTimes().size(), 4u);
  // Three of the four polls leave the wait unfinished, and the failed listing is one of them.
  EXPECT_EQ(log_.Count("Cluster deletion in progress, will check in 30 seconds"), 3);
  EXPECT_EQ(log_.Count("Cluster(s) are deleted"), 1);

  Clusters({json::array({other})});
  // "keep " matches the listed "keep" after trimming, so the cluster counts as still there up to
  // the limit.
  ASSERT_TRUE(WaitForDeleteCluster(cfg_, {"keep "}, project_, options(kShortLimit)).error().Text() ==
              "delete cluster command timed out");
}

TEST_F(WaitTest, DeleteNodegroupComparesNamesExactly) {
  // The second reply lists "ng1 " with a trailing space, which is a different name to this wait,
  // so it ends there. The creation wait would have matched the two.
  auto t = Clusters({WithGroups({Group("ng1", "")}), WithGroups({Group("ng1 ", "")})});
  ASSERT_TRUE(WaitForDeleteNodegroup(cfg_, "ng1", "c1", project_, options()));
  EXPECT_EQ(t->PollTimes().size(), 2u);
  EXPECT_EQ(log_.Count("NodeGroup deletion in progress, will check in 30 seconds"), 1);
  EXPECT_EQ(log_.Count("Nodegroup deletion completed"), 1);

  Clusters({WithGroups({Group("ng1", "")})});
  EXPECT_EQ(WaitForDeleteNodegroup(cfg_, "ng1", "c1", project_, options(kShortLimit)).error().Text(),
            "delete nodegroup command timed out");
}

TEST_F(WaitTest, UpgradeLooksOnlyAfterTheFirstTick) {
  // The very first reply would already mean success, so a single poll at 30 rather than at 0 shows
  // the delayed start.
  auto t = Clusters({Cluster("READY", "COMPLETE", {{"upgradeStatus", "UPGRADED"}})});
  ASSERT_TRUE(WaitForUpgrade(cfg_, "c1", project_, options()));
  EXPECT_EQ(t->PollTimes(), (std::vector<double>{30}));
  EXPECT_EQ(log_.Count("Upgrade in progress, will check in 30 seconds"), 1);
  EXPECT_EQ(log_.Count("Cluster upgrade completed"), 1);

  // The cluster status stays READY throughout; the FAILED suffix of the upgrade status alone ends
  // the wait.
  Clusters({Cluster("READY", "COMPLETE", {{"upgradeStatus", "UPGRADING"}}),
            Cluster("READY", "COMPLETE", {{"upgradeStatus", "UPGRADE_FAILED"}})});
  EXPECT_EQ(WaitForUpgrade(cfg_, "c1", project_, options()).error().Text(), "cluster upgrade failed");
  Clusters({Cluster("READY", "COMPLETE", {{"upgradeStatus", "UPGRADING"}})});
  EXPECT_EQ(WaitForUpgrade(cfg_, "c1", project_, options(kShortLimit)).error().Text(),
            "upgrade cluster command timed out");
}

// The failure count decides what "False" means: with 0 the step has not started and the wait goes
// on, with 2 the wait fails and returns the reason as its error text.
json Condition(const std::string& type, const std::string& status, int failures = 0, const std::string& reason = "") {
  return {{"type", type}, {"status", status}, {"failure_count", failures}, {"failure_reason", reason}};
}
json Conditions(std::vector<json> list) { return {{"count", list.size()}, {"results", list}}; }

TEST_F(WaitTest, TakeoverNeedsTheThreeConditionsTrueInOneReply) {
  // The takeover wait needs this record for the cluster's id, which forms part of the path of the
  // conditions below.
  Clusters({Cluster("READY", "COMPLETE")});
  // The first reply lacks one of the three, as ClusterManaged is Unknown; its ClusterRunning,
  // False with 3 failures, is not among them and does no harm. The failed request is retried. In
  // the last reply the three are True, and the pending ClusterStopped is ignored in the same way.
  auto t = std::make_shared<Timeline>(
      clock_, std::vector<json>{
                  Conditions({Condition("CloudInfoSynced", "True"), Condition("ClusterConfigGenerated", "True"),
                              Condition("ClusterManaged", "Unknown"), Condition("ClusterRunning", "False", 3)}),
                  "error",
                  Conditions({Condition("ClusterStopped", "Pending"), Condition("CloudInfoSynced", "True"),
                              Condition("ClusterConfigGenerated", "True"), Condition("ClusterManaged", "True")})});
  ServeStates(*server_, "/edge/v1/projects/" + project_ + "/edges/k5d0x2y/conditions/", t);
  ASSERT_TRUE(WaitForTakeover(cfg_, "c1", project_, options()));
  EXPECT_EQ(t->PollTimes(), (std::vector<double>{30, 60, 90}));
  EXPECT_EQ(log_.Count("Cluster condition is in progress"), 1);
  EXPECT_EQ(log_.Count("All Convert to Managed conditions have completed"), 1);

  struct Case {
    json reply;
    const char* error;
  } cases[] = {
      {Conditions({Condition("ClusterManaged", "False", 2, "quota exceeded in us-east-1")}),
       "quota exceeded in us-east-1"},
      {Conditions({Condition("CloudInfoSynced", "Pending")}), "invalid type for reconciler condition status Pending"},
      {Conditions({Condition("CloudInfoSynced", "False")}), "Timed out waiting for operation to complete"},
  };
  // The first two cases end with an error of their own. The third, False without failures, is no
  // failure, so it lasts until the limit and gets this wait's own time-out text.
  for (const auto& c : cases) {
    ServeStates(*server_, "/edge/v1/projects/" + project_ + "/edges/k5d0x2y/conditions/",
                std::make_shared<Timeline>(clock_, std::vector<json>{c.reply}));
    auto r = WaitForTakeover(cfg_, "c1", project_, options(kShortLimit));
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().Text(), c.error);
  }
  // All three lines come from the last case, with its looks at 30, 60 and 90 inside the limit of
  // 100.
  EXPECT_EQ(log_.Count("Cluster condition has not started yet"), 3);

  // With a blank id there are no conditions to ask for, so the wait ends with an error instead of
  // polling on.
  Clusters({Cluster("READY", "COMPLETE", {{"id", ""}})});
  EXPECT_EQ(WaitForTakeover(cfg_, "c1", project_, options()).error().Text(),
            "EdgeID is empty in GetCluster response");
}

TEST_F(WaitTest, StopAndStartFollowThePowerState) {
  // Installs the replies under the path of cluster c1; calling it again replaces them for the next
  // case.
  auto power = [&](std::vector<json> states) {
    auto t = std::make_shared<Timeline>(clock_, std::move(states));
    ServeStates(*server_, "/apis/infra.plexora/v3/projects/" + project_ + "/clusters/c1/powermanagement", t);
    return t;
  };
  // A completed start is no success for a "stop", so the first reply keeps the wait going, and the
  // failed request after it is retried.
  auto t = power({{{"status", "CLUSTER_START_COMPLETE"}}, "error", {{"status", "CLUSTER_STOP_COMPLETE"}}});
  ASSERT_TRUE(WaitForClusterStopStart(cfg_, false, "c1", project_, "stop", options()));
  // The first look comes after the 30-second pause, on the tick that fell during it.
  EXPECT_EQ(t->PollTimes(), (std::vector<double>{30, 60, 90}));
  EXPECT_EQ(log_.Count("create stop command in progress, will check in 30 seconds"), 1);
  EXPECT_EQ(log_.Count("Cluster stop completed"), 1);

  struct Case {
    const char* op;
    const char* status;
    const char* error;
  } cases[] = {
      {"stop", "CLUSTER_STOP_FAILED", "Cluster stop failed"},
      {"stop", "CLUSTER_STOP_TIMED_OUT", "Cluster stop timed out"},
      {"start", "CLUSTER_START_FAILED", "Cluster start failed"},
      {"start", "CLUSTER_START_TIMED_OUT", "Cluster start timed out"},
      {"start", "CLUSTER_STOP_COMPLETE", "create start command timed out"},
  };
  // The operation's name goes into the error texts. The last case pairs "start" with a completed
  // stop, which is neither success nor failure for it, so the wait runs into its limit.
  for (const auto& c : cases) {
    power({{{"status", c.status}}});
    auto r = WaitForClusterStopStart(cfg_, false, "c1", project_, c.op, options(kShortLimit));
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().Text(), c.error);
  }
}

// Builds the reply text that WaitForApply takes as input. The id goes through IDText, as in the
// paths that the tests serve, so that both sides name the same task set.
std::string TaskSetReply(int64_t id, const std::string& status, json operations = json::array()) {
  models::TovikID tid;
  tid.ID = id;
  return json{{"taskset_id", models::IDText(tid)}, {"operations", operations}, {"status", status}}.dump();
}

TEST_F(WaitTest, ApplyFollowsTheTaskSetThenTheClusterItCreated) {
  models::TovikID tid;
  tid.ID = 42;
  std::string id = models::IDText(tid);
  // The cluster to follow comes second, after a node operation, so the wait has to pick it by its
  // operation and cannot take the first entry.
  json created = {{{"operation", "NodeAddition"}, {"resource_name", "n1"}},
                  {{"operation", "ClusterCreation"}, {"resource_name", "c1"}}};
  auto sets =
      std::make_shared<Timeline>(clock_, std::vector<json>{json{{"status", "INPROGRESS"}}, "error",
                                                           json::parse(TaskSetReply(42, "TASKSET_COMPLETE", created))});
  ServeStates(*server_, "/edge/v1/projects/" + project_ + "/clusterctl/taskset/" + id + "/", sets);
  // A bare-metal cluster: ready, then its blueprint conditions settle.
  json bp_pending = {
      {"cluster_type", "manual"},
      {"cluster", {{"status", {{"conditions", {{{"type", "ClusterReady"}, {"status", "InProgress"}}}}}}}}};
  json synced = {{"cluster_type", "manual"}, {"cluster", {{"status", {{"conditions", json::array()}}}}}};
  // Five condition types, all at Success, make up the settled blueprint. The pending record above
  // has only ClusterReady, still InProgress, so a cluster that is READY there does not end the
  // wait.
  for (const char* type :
       {"ClusterRegister", "ClusterCheckIn", "ClusterNamespaceSync", "ClusterBlueprintSync", "ClusterReady"}) {
    synced["cluster"]["status"]["conditions"].push_back({{"type", type}, {"status", "Success"}});
  }
  // Polled at 60, 90 and 120: still provisioning, then ready with an unsettled blueprint, then
  // ready and synced.
  auto clusters = Clusters({Cluster("PROVISIONING", "INPROGRESS"), Cluster("READY", "COMPLETE", bp_pending),
                            Cluster("READY", "COMPLETE", synced)});
  auto out = WaitForApply(cfg_, TaskSetReply(42, "PENDING"), options());
  ASSERT_TRUE(out.status) << out.status.error().Text();
  EXPECT_EQ(sets->PollTimes(), (std::vector<double>{0, 30, 60}));
  EXPECT_EQ(clusters->PollTimes(), (std::vector<double>{60, 90, 120}));  // at once after the task set
  // The text returned is the task set's last reply, not the PENDING one that was passed in.
  EXPECT_EQ(json::parse(out.text)["status"], "TASKSET_COMPLETE");
  for (const char* line : {"Wait for Apply to complete", "clustertctl apply in progress, will check in 30 seconds",
                           "ClusterCTL Apply command completed", "Checking if provisioned cluster is READY",
                           "Create Cluster Apply in progress, will check in 30 seconds", "Blueprint sync completed"}) {
    // At least once, since the progress lines may repeat with every unfinished poll.
    EXPECT_GE(log_.Count(line), 1) << line;
  }
  EXPECT_EQ(log_.Count("Cluster provision completed"), 2);  // at every ready poll until the blueprint settles
}

TEST_F(WaitTest, ApplyEndsAtOnceWithoutATaskSetAndReportsFailures) {
  // There is no task set id to follow here, so the reply comes back unchanged and the virtual
  // clock does not move.
  std::string unchanged = R"({"operations":[],"status":"NO_CHANGE"})";
  auto none = WaitForApply(cfg_, unchanged, options());
  EXPECT_TRUE(none.status);
  EXPECT_EQ(none.text, unchanged);
  EXPECT_EQ(clock_.Elapsed(), 0);
  EXPECT_EQ(log_.Count("Exiting apply because of no change in apply config file"), 1);

  // Text that cannot be parsed gives a failed status, yet is still handed back to the caller.
  auto bad = WaitForApply(cfg_, "not json", options());
  EXPECT_FALSE(bad.status);
  EXPECT_EQ(bad.text, "not json");

  models::TovikID tid;
  tid.ID = 7;
  std::string path = "/edge/v1/projects/" + project_ + "/clusterctl/taskset/" + models::IDText(tid) + "/";
  ServeStates(*server_, path,
              std::make_shared<Timeline>(
                  clock_, std::vector<json>{json{{"status", "TASKSET_FAILED"}, {"comments", "node n1 unreachable"}}}));
  auto failed = WaitForApply(cfg_, TaskSetReply(7, "PENDING"), options());
  ASSERT_FALSE(failed.status);
  EXPECT_EQ(failed.status.error().Text(), "clusterctl apply command failed: node n1 unreachable");

  // Complete without a created cluster.
  ServeStates(*server_, path,
              std::make_shared<Timeline>(
                  clock_, std::vector<json>{
                              json{{"status", "TASKSET_COMPLETE"},
                                   {"operations", {{{"operation", "ClusterCreation"}, {"resource_name", ""}}}}}}));
  // The creation entry has an empty resource name, so no cluster can be followed, and the
  // completed task set alone ends the wait with success.
  EXPECT_TRUE(WaitForApply(cfg_, TaskSetReply(7, "PENDING"), options()).status);
  EXPECT_EQ(log_.Count("Apply operation completed"), 1);

  ServeStates(*server_, path, std::make_shared<Timeline>(clock_, std::vector<json>{"error"}));
  auto down = WaitForApply(cfg_, TaskSetReply(7, "PENDING"), options(kShortLimit));
  ASSERT_FALSE(down.status);
  EXPECT_EQ(down.status.error().Text(),
            "clusterctl apply command timed out: error while getting taskset status: server error [return code: 500]: "
            "platform unavailable");
  // Not one poll brought a reply, so there is no text to return, not even the PENDING one passed
  // in.
  EXPECT_EQ(down.text, "");
}

TEST(BlueprintStatusTest, NamesEachFailedStepInOrder) {
  models::ClusterDetails c;
  auto add = [&](const char* type, const char* status, const char* reason) {
    models::ClusterCondition cond;
    cond.Type = type;
    cond.Status = status;
    cond.Reason = reason;
    c.Cluster.ClusterStatus.Conditions.push_back(cond);
  };
  // Added with ClusterReady before ClusterBlueprintSync, while the expected text names them the
  // other way round: the order comes from the steps, not from the list. The successful
  // ClusterRegister is left out of the text.
  add("ClusterReady", "Failed", "y");
  add("ClusterBlueprintSync", "Failed", "x");
  add("ClusterRegister", "Success", "");
  auto [state, err] = getEdgeBlueprintStatus(c);
  EXPECT_EQ(state, "SYNC_FAILED");
  ASSERT_FALSE(err);
  EXPECT_EQ(err.error().Text(),
            "Blueprint Sync failed. BlueprintSync step failed with reason: x.ClusterReady step failed with reason: y.");
  // No conditions at all means that the sync is still in progress, neither done nor failed.
  models::ClusterDetails partial;
  EXPECT_EQ(getEdgeBlueprintStatus(partial).first, "SYNC_INPROGRESS");
}

}  // namespace
}  // namespace tkctl::wait
