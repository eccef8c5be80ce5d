// The older AKS commands through the built binary, with stand-in az and kubectl on the
// tools path: the deprecation notice, the confirmation prompt of the delete command, a
// failed Azure deletion and what it leaves, the tool failure that ends a creation before
// anything exists, and the stderr/exit-code split.
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/e2e/harness.h"
#include "tests/e2e/platform_config.h"
#include "tests/fakeplatform/aks_road.h"
#include "tests/fakeplatform/cluster_create_road.h"
#include "tests/fakeplatform/edge_road.h"

namespace tkctl::tests::e2e {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct AksLegacy : testing::Test {
  fakeplatform::FakePlatform server{fakeplatform::FakePlatform::Options{}};
  Env env;
  std::string log;

  void SetUp() override {
    // A fatal failure here makes googletest skip the test body, so no command runs against a
    // server that is not up.
    ASSERT_TRUE(server.Start());
    server.AddProject("p1", "alpha");
    fakeplatform::InstallEdgeRoad(server);
    fakeplatform::InstallAksRoad(server);
    fakeplatform::PutLocation(server, "azure/eastus");
    WritePlatformConfig(env, server, "p1", "alpha");
    log = env.Home() + "/standin.log";
    env.Set("TKCTL_TOOLS_PATH", TKCTL_STANDIN_TOOLS);
    env.Set("TKCTL_STANDIN_LOG", log);
  }
  // Gives one string per log line, in the order written. A log that does not exist yet cannot be
  // opened, so the loop ends at once and the result is empty; the tests read that as "no tool was
  // called".
  std::vector<std::string> Calls() const {
    Args out;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) {
      // Tabs become spaces so expectations read like a command line. The boundary between
      // arguments is lost: one argument with a space looks like two.
      for (auto& c : line)
        if (c == '\t') c = ' ';
      out.push_back(line);
    }
    return out;
  }
};

TEST_F(AksLegacy, DeleteAsksFirstAndDeletesEverywhere) {
  fakeplatform::PutEdgeCluster(server, "p1", {{"name", "c1"}, {"id", "id-c1"}, {"cluster_type", "imported"}});
  auto no = env.Run({"deprecated", "delete", "cluster", "c1", "-t", "aks", "-g", "rg"}, "n\n");
  EXPECT_EQ(no.exit_code, 0) << no.err;
  // The whole of standard output is compared, so the deprecation notice must stay on standard
  // error.
  EXPECT_EQ(no.out, "Are you sure you want to perform this operation? (y/n): ");
  EXPECT_THAT(no.err, HasSubstr("Command \"cluster\" is deprecated, and will be removed shortly."));
  EXPECT_TRUE(Calls().empty());

  // c2 has no platform record in this test, yet the run exits 0 and its Azure cluster is still
  // deleted.
  auto yes = env.Run({"deprecated", "delete", "cluster", "c1", "c2", "-t", "aks", "-g", "rg"}, "y\n");
  EXPECT_EQ(yes.exit_code, 0) << yes.err;
  // The log is not cleared between runs; the list is exact because the declined run added nothing
  // to it.
  EXPECT_THAT(Calls(), ElementsAre("az aks delete -n c1 -g rg -y", "az aks delete -n c2 -g rg -y"));
  EXPECT_FALSE(fakeplatform::GetEdgeCluster(server, "p1", "c1"));

  auto wrong = env.Run({"deprecated", "delete", "cluster", "c1", "-t", "gke", "-g", "rg"});
  EXPECT_EQ(wrong.exit_code, 1);
  EXPECT_THAT(wrong.err, HasSubstr("Error: cluster type has to be set to 'aks'"));
}

TEST_F(AksLegacy, AFailingAzureDeletionExitsOneAndNamesWhatIsLeft) {
  fakeplatform::PutEdgeCluster(server, "p1", {{"name", "c1"}, {"id", "id-c1"}, {"cluster_type", "imported"}});
  env.Set("TKCTL_STANDIN_FAIL", "aks delete");
  auto r = env.Run({"deprecated", "delete", "cluster", "c1", "-t", "aks", "-g", "rg", "-y"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_THAT(r.err, HasSubstr("Error: Failed to delete AKS cluster c1: exit status 1 ERROR: (Conflict) the "
                               "operation aks delete failed\nthe cluster c1 was deleted from the platform; AKS "
                               "cluster c1 in resource group rg is left in Azure: delete it with "
                               "'az aks delete -n c1 -g rg'\n"));
  // The failed call is logged too, and only once, so the deletion is not retried.
  EXPECT_THAT(Calls(), ElementsAre("az aks delete -n c1 -g rg -y"));
  // The platform record is gone although Azure refused, which is why the message must give the
  // command for the remaining cluster.
  EXPECT_FALSE(fakeplatform::GetEdgeCluster(server, "p1", "c1"));
}

TEST_F(AksLegacy, AFailingCreateEndsWithTheToolsErrorAndLeavesNothing) {
  env.Set("TKCTL_STANDIN_FAIL", "aks create");
  // The secret's private file is made in the run's TMPDIR.
  const std::string tmp = env.Home() + "/tmp";
  // The directory has to exist up front: is_empty below throws on a missing path.
  std::filesystem::create_directories(tmp);
  env.Set("TMPDIR", tmp);
  auto r = env.Run({"deprecated", "create", "cluster", "aks", "c1", "-g", "rg", "-l", "azure/eastus",
                    "--windows-admin-password", "pw-secret-1", "--debug"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.err, HasSubstr("Error: exit status 1 ERROR: (Conflict) the operation aks create failed"));
  // The password must stay out of standard error even with --debug; the debug line checked next
  // ends its flag with an empty value.
  EXPECT_THAT(r.err, testing::Not(HasSubstr("pw-secret-1")));
  EXPECT_THAT(r.err, HasSubstr("create aks cluster 'az aks create -n c1 -g rg --node-count 3 "
                               "--windows-admin-password '"));
  auto calls = Calls();
  // Fatal, because the lines below index calls[0] to calls[2].
  ASSERT_EQ(calls.size(), 3u);  // show, create, and the file line of the password
  EXPECT_EQ(calls[0], "az aks show -n c1 -g rg");
  // az receives "@" and a file path instead of the password, so the secret is not in the command's
  // arguments.
  EXPECT_THAT(calls[1], HasSubstr("az aks create -n c1 -g rg --node-count 3 --windows-admin-password @" + tmp +
                                  "/tkctl-az-secret-"));
  EXPECT_THAT(calls[2], testing::StartsWith("file " + tmp + "/tkctl-az-secret-"));
  EXPECT_THAT(calls[2], HasSubstr(" 600 pw-secret-1"));
  // The secret's file must be removed on the failure path as well.
  EXPECT_TRUE(std::filesystem::is_empty(tmp));
  // Nothing was registered; the configuration directory holds only the configuration.
  EXPECT_FALSE(fakeplatform::GetEdgeCluster(server, "p1", "c1"));
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(env.ConfigPath()).parent_path()))
    files.push_back(e.path().filename().string());
  EXPECT_THAT(files, ElementsAre("config.json"));
}

// A failed manifest download after the registration: the AKS cluster's deletion is started
// on both roads; the platform's record is kept on the command-line road and deleted on the
// file road. Nothing is applied, and the download's error ends the command.
TEST_F(AksLegacy, AFailedManifestDownloadDeletesTheRecordOnTheFileRoadOnly) {
  fakeplatform::InstallClusterCreateRoad(server);  // the blueprint check of the file road
  fakeplatform::AddLocation(server, "azure/eastus");
  fakeplatform::AddBlueprint(server, "p1", "default", true, true);
  env.Set("LD_PRELOAD", TK_FASTSLEEP_LIB);
  // The test never writes t.json or p.json; the run still gets as far as the manifest download.
  auto file = env.WriteFile("aks.yaml", "kind: Cluster\nmetadata:\n  name: c2\nspec:\n  type: aks\n"
                                        "  location: azure/eastus\n  resourcegroup: rg\n  templatefile: t.json\n"
                                        "  parameters: p.json\n");
  struct Case {
    std::string name;
    Args args;
    std::string cluster;
    bool record_kept;
  };
  // The roads use different names, c1 and c2, because both share one server and the first leaves
  // its record there.
  const Case cases[] = {
      {"command-line road", {"deprecated", "create", "cluster", "aks", "c1", "-g", "rg", "-l", "azure/eastus"}, "c1",
       true},
      {"file road", {"deprecated", "create", "cluster", "aks", "-f", file}, "c2", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with an empty log, so back() below belongs to its own run. Removing a file
    // that is not there is no error, which covers the first case.
    std::filesystem::remove(log);
    server.Script("GET", "/v2/scheduler/project/p1/cluster/" + c.cluster + "/download",
                  fakeplatform::Response::Json(500, {{"error", "manifest unavailable"}}));
    auto r = env.Run(c.args);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_THAT(r.err, HasSubstr("Error: could not complete operation get on resource " + c.cluster +
                                 " of type cluster bootstrap\n"));
    auto calls = Calls();
    // Fatal, since back() on an empty vector is undefined.
    ASSERT_FALSE(calls.empty());
    // The clean-up is the last tool call and carries --no-wait, unlike the delete command's call:
    // it starts the deletion without waiting for it to finish.
    EXPECT_EQ(calls.back(), "az aks delete -n " + c.cluster + " -g rg --no-wait -y");
    for (const auto& call : calls) EXPECT_THAT(call, testing::Not(HasSubstr("kubectl")));
    EXPECT_EQ(fakeplatform::GetEdgeCluster(server, "p1", c.cluster).has_value(), c.record_kept);
  }
}

TEST_F(AksLegacy, AddNodePoolPrintsTheToolsAnswer) {
  env.Set("TKCTL_STANDIN_EXISTING", "c1");
  auto r = env.Run({"deprecated", "update", "cluster", "aks", "addnodepool", "--cluster-name", "c1", "-g", "rg",
                    "--name", "np2"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "{\"name\": \"np2\", \"provisioningState\": \"Succeeded\"}\n\n");
  // The same -g value is passed as -g to the look-up but as --resource-group to the nodepool call.
  EXPECT_THAT(Calls(), ElementsAre("az aks show -n c1 -g rg",
                                   "az aks nodepool add --cluster-name c1 --resource-group rg --name np2"));
}

}  // namespace
}  // namespace tkctl::tests::e2e
