// The waits behind the cluster lifecycle commands, run in-process under the fake clock of the test
// factory against the fake platform: the command's options object is bound to a small
// command tree carrying the global flags it reads.
#include <chrono>
#include <memory>

#include <gtest/gtest.h>

#include "pkg/runtime/cli/command.h"
#include "pkg/commands/registry.h"
#include "pkg/commands/testing/test_factory.h"
#include "pkg/services/config/config.h"
#include "tests/fakeplatform/edge_road.h"
#include "tests/fakeplatform/eks_road.h"
#include "tests/fakeplatform/fake_platform.h"
#include "tests/fakeplatform/ops_road.h"
#include "tests/fakeplatform/typed_road.h"

namespace tkctl::cmd {
namespace {

namespace fp = fakeplatform;

// Gives each test its own fake platform, factory and clock, since the test framework builds a new
// fixture object for each test. Scripted replies, the request journal and elapsed time therefore
// start afresh, and tests may run in any order. A test first puts the platform into a state, then
// calls Run, then checks the result, the stored state or the clock.
class LifecycleWait : public ::testing::Test {
 protected:
  void SetUp() override {
    // The server must be running before its endpoint is read into the configuration below. A fatal
    // failure here also keeps the test body from running.
    ASSERT_TRUE(server.Start());
    fp::InstallEdgeRoad(server);
    fp::InstallTypedRoad(server, "test-api-key");
    fp::InstallOpsRoad(server);
    fp::InstallEksRoad(server);
    // The same project has an id, p1, and a name, alpha. Both are needed: the power management
    // path of the tests names the project alpha, while the edge paths name it p1.
    server.AddProject("p1", "alpha");
    {
      // Fills the factory's configuration directly, so no settings file is read by the fixture.
      // The API key is the one given to the typed road above, and the project id and name repeat
      // those of AddProject; changing one side alone would break the match.
      auto* c = &factory.tracker.config;
      c->Profile = "prod";
      c->RESTEndpoint = server.Endpoint();
      c->APIKey = "test-api-key";
      c->APISecret = "test-api-secret";
      c->SkipServerCertValid = "true";
      c->ProjectID = "p1";
      c->ProjectName = "alpha";
    }
  }

  // tkctl <verb> cluster <args...> with the options type bound to the leaf.
  utils::Result<void> Run(const std::string& verb, const std::string& type, const cli::Args& args) {
    // Builds a tree of just three commands, root, verb and leaf, in place of the program's full
    // tree.
    auto root = std::make_unique<cli::Command>("tkctl");
    // The global flags sit on the root as persistent flags, so that they can be given after the
    // leaf's name, as in `start cluster c1 --wait`. They write into fixture members, which outlive
    // this call.
    auto& flags = root->PersistentFlags();
    flags.BoolVar(&wait_, "wait", "", false, "Wait for the operation to complete");
    flags.StringVar(&output_, "output", "o", "table", "output");
    flags.BoolVar(&v3_, "v3", "", false, "v3");
    flags.StringVar(&project_, "project", "p", "", "project");
    auto verb_cmd = std::make_unique<cli::Command>(verb);
    auto leaf = std::make_unique<cli::Command>("cluster");
    // The options object is chosen by its type name and made with the test factory, which ties the
    // command to the fake clock and the fake platform's endpoint.
    commands::BindOptions(*leaf, commands::Registry().Make(type, factory));
    verb_cmd->AddCommand(std::move(leaf));
    root->AddCommand(std::move(verb_cmd));
    // The root expects the words that follow the program name. For verb "start" and args {"c1",
    // "--wait"} this gives {"start", "cluster", "c1", "--wait"}.
    cli::Args all = {verb, "cluster"};
    all.insert(all.end(), args.begin(), args.end());
    factory.HandStreams(*root);  // the call's output: the factory's stream
    // The tree moves into the fixture before it runs, so it stays alive after Run returns. The
    // local pointer is null from here on, hence the call through root_. A second Run in one test
    // would replace the first tree.
    root_ = std::move(root);
    return root_->Execute(all);
  }
  // Seconds of fake time since the clock's zero point, where a new test clock stands. The tests
  // compare whole multiples of 30 s, which a double holds exactly, so plain equality works.
  double Elapsed() { return std::chrono::duration<double>(factory.clock.Now() - utils::Clock::TimePoint{}).count(); }

  fp::FakePlatform server;
  commands::test::TestFactory factory;
  std::unique_ptr<cli::Command> root_;
  bool wait_ = false, v3_ = false;
  std::string output_, project_;
};

// The power status address of cluster c1 in project alpha. A test that scripts it must use that
// same cluster name in its arguments.
const char kPower[] = "/apis/infra.plexora/v3/projects/alpha/clusters/c1/powermanagement";

TEST_F(LifecycleWait, StartWaitsUntilThePlatformReportsTheStartComplete) {
  // The three scripted replies are used up first; after them the status stored on the next line
  // answers. The polls fall at 30, 60 and 90 s in progress and at 120 s complete.
  server.Script("GET", kPower, fp::Response::Json(200, {{"status", "CLUSTER_START_INPROGRESS"}}), 3);
  fp::PutPowerStatus(server, "alpha", "c1", "CLUSTER_START_COMPLETE");
  auto r = Run("start", "StartClusterOptions", {"c1", "--wait"});
  ASSERT_TRUE(r) << r.error().Text();
  // Checks what the platform received, not just that the wait ended: a start is sent as the action
  // "Running". The presence check comes first because the record is dereferenced next.
  auto action = server.Get("power-action/alpha/c1");
  ASSERT_TRUE(action);
  EXPECT_EQ((*action)["action"], "Running");
  // The settling pause, three polls in progress and the fourth complete, 30 s apart.
  EXPECT_EQ(Elapsed(), 30.0 + 3 * 30.0);
}

// The failed status is there from the first poll, so the wait must end with an error rather than
// go on polling. The stop request itself still has to have reached the platform, which the last
// check shows.
TEST_F(LifecycleWait, StopEndsWithThePlatformsFailure) {
  fp::PutPowerStatus(server, "alpha", "c1", "CLUSTER_STOP_FAILED");
  auto r = Run("stop", "StopClusterOptions", {"c1", "--wait"});
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "Cluster stop failed");
  EXPECT_EQ((*server.Get("power-action/alpha/c1"))["action"], "Stopped");
}

// Without `--wait` the command must neither poll nor pause. The clock stays at zero, and the
// journal holds no GET at all, so even a look-up before the request would fail this test. The path
// is printed to show which request broke the rule.
TEST_F(LifecycleWait, StartWithoutWaitSendsOnlyTheRequest) {
  auto r = Run("start", "StartClusterOptions", {"c1"});
  ASSERT_TRUE(r) << r.error().Text();
  EXPECT_EQ(Elapsed(), 0.0);
  for (const auto& req : server.Journal()) EXPECT_NE(req.method, "GET") << req.path;
}

// One command deletes two clusters and waits for both. Looking up each by name afterwards catches
// a run that handles just the first argument.
TEST_F(LifecycleWait, DeleteWaitsUntilTheClustersAreGone) {
  fp::PutEdgeCluster(server, "p1", {{"name", "c1"}, {"id", "id1"}, {"cluster_type", "aws-eks"}, {"project_id", "p1"}});
  fp::PutEdgeCluster(server, "p1", {{"name", "c2"}, {"id", "id2"}, {"cluster_type", "aws-eks"}, {"project_id", "p1"}});
  auto r = Run("delete", "DeleteClusterOptions", {"c1", "c2", "--wait", "-y"});
  ASSERT_TRUE(r) << r.error().Text();
  EXPECT_FALSE(fp::GetEdgeCluster(server, "p1", "c1"));
  EXPECT_FALSE(fp::GetEdgeCluster(server, "p1", "c2"));
}

TEST_F(LifecycleWait, UpgradeWaitsUntilTheClusterIsUpgradedAndReady) {
  // The shared base of both replies. They differ only in `upgradeStatus` and `status`, so the
  // change of those two fields is what ends the wait.
  const nlohmann::json cluster = {{"name", "e1"}, {"id", "eid"}, {"cluster_type", "aws-eks"}, {"project_id", "p1"},
                                  {"nodegroups", {{{"name", "ng1"}}}}};
  auto upgrading = cluster;
  upgrading["upgradeStatus"] = "UPGRADING";
  upgrading["status"] = "UPGRADING";
  auto done = cluster;
  done["upgradeStatus"] = "UPGRADED";
  done["status"] = "READY";
  // The finished state is stored before the command runs, yet is not seen until the scripted
  // replies are used up. Three replies cover one look-up and two polls, so the third poll, at 90
  // s, is the first to read it.
  fp::PutEdgeCluster(server, "p1", done);
  // The look-up before the request and the first two polls still see the upgrade running.
  server.Script("GET", "/edge/v1/projects/p1/edges/", fp::Response::Json(200, upgrading), 3);
  auto r = Run("upgrade", "UpgradeClusterEKSOptions", {"e1", "--version", "1.29", "--wait"});
  ASSERT_TRUE(r) << r.error().Text();
  // Each match adds one, since a true comparison counts as 1. The path holds the cluster's id,
  // eid, though the command was given its name, e1. A total of exactly one shows that polling does
  // not send the upgrade again.
  size_t upgrades = 0;
  for (const auto& req : server.Journal()) upgrades += req.path == "/edge/v1/projects/p1/edges/eid/kubeupgrade/";
  EXPECT_EQ(upgrades, 1u);
  // 30 seconds before each poll: two polls upgrading, the third done.
  EXPECT_EQ(Elapsed(), 3 * 30.0);
}

// The cluster's `status` is READY throughout while `upgradeStatus` reports the failure. A wait
// that looked at readiness alone would end in success here, so this pins down that the upgrade's
// own status is heeded.
TEST_F(LifecycleWait, UpgradeFailureEndsTheWait) {
  fp::PutEdgeCluster(server, "p1", {{"name", "e1"}, {"id", "eid"}, {"cluster_type", "aws-eks"}, {"project_id", "p1"},
                                    {"upgradeStatus", "UPGRADE_FAILED"}, {"status", "READY"}});
  auto r = Run("upgrade", "UpgradeClusterEKSOptions", {"e1", "--version", "1.29", "--wait"});
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "cluster upgrade failed");
}

}  // namespace
}  // namespace tkctl::cmd
