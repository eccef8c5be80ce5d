// The cloud cluster flows through the built binary with stand-in gcloud and kubectl
// (tests/tools) and sleeps that return at once: `create cluster gke` from flags and
// `create cluster -f` with GKE and EKS files, checked by the tools' recorded arguments, the
// platform's journal, the pauses asked for, and the private files handed to the tools, made
// in the configuration directory and gone when the run ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "utils/json/nlohmann.h"

#include "tests/e2e/harness.h"
#include "tests/e2e/platform_config.h"
#include "tests/fakeplatform/cluster_create_road.h"
#include "tests/fakeplatform/edge_road.h"
#include "tests/fakeplatform/eks_road.h"
#include "tests/fakeplatform/fake_platform.h"
#include "tests/fakeplatform/provider_road.h"
#include "tests/tools/standin_log.h"

namespace tkctl::tests::e2e {
namespace {

using nlohmann::json;
using testing::HasSubstr;

struct CloudToolsTest : testing::Test {
  fakeplatform::FakePlatform server{fakeplatform::FakePlatform::Options{}};
  Env env;
  std::string tmp, tools_log, sleeps_log;

  void SetUp() override {
    ASSERT_TRUE(server.Start());
    server.AddProject("p1", "alpha");
    fakeplatform::InstallEdgeRoad(server);
    fakeplatform::InstallProviderRoad(server);
    fakeplatform::PutProvider(server, "p1", {{"ID", "cred-7"}, {"name", "aws-creds"}, {"provider", 1}});
    fakeplatform::InstallClusterCreateRoad(server);
    fakeplatform::InstallEksRoad(server);  // after the creation road: its provisioning start marks the record
    fakeplatform::AddLocation(server, "loc1");
    fakeplatform::AddBlueprint(server, "p1", "default", true, true);
    for (const char* name : {"g1", "g2"}) fakeplatform::SetBootstrap(server, name, "kind: Namespace\n");
    WritePlatformConfig(env, server, "p1", "alpha");
    tmp = env.Home() + "/tmp";
    std::filesystem::create_directories(tmp);
    tools_log = env.Home() + "/tools.log";
    sleeps_log = env.Home() + "/sleeps.log";
    env.Set("TMPDIR", tmp);
    env.Set("TKCTL_TOOLS_PATH", TKCTL_STANDIN_TOOLS);
    env.Set("TKCTL_STANDIN_LOG", tools_log);
    env.Set("LD_PRELOAD", TK_FASTSLEEP_LIB);
    env.Set("TK_FASTSLEEP_LOG", sleeps_log);
  }

  // Each recorded tool call as one line, its words joined by blanks.
  std::vector<std::string> Calls() const {
    Args out;
    for (const auto& call : ::tkctl::standins::ReadCalls(tools_log)) {
      std::string line;
      for (const auto& word : call) line += (line.empty() ? "" : " ") + word;
      out.push_back(line);
    }
    return out;
  }
  std::string ConfigDir() const { return std::filesystem::path(env.ConfigPath()).parent_path().string(); }
  // The kubeconfig and manifest files of the GKE flows left in the configuration directory.
  std::vector<std::string> ToolFilesLeft() const {
    Args out;
    if (!std::filesystem::exists(ConfigDir())) return out;
    for (const auto& e : std::filesystem::directory_iterator(ConfigDir())) {
      const std::string name = e.path().filename().string();
      if (name.starts_with("gke.") || name.starts_with("bootstrap.gke.")) out.push_back(name);
    }
    return out;
  }
};

TEST_F(CloudToolsTest, GkeFromFlags) {
  auto r = env.Run({"create", "cluster", "gke", "g1", "--gkeproject", "gp", "--zone", "z1", "--location", "loc1",
                    "--num-nodes", "1", "--enable-ip-alias"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  auto calls = Calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0], "gcloud container clusters create g1 --project gp --disk-size 100GB --disk-type pd-standard "
                      "--machine-type e2-medium --num-nodes 1 --zone z1 --enable-ip-alias");
  EXPECT_EQ(calls[1], "gcloud container clusters get-credentials g1 --project gp --zone z1 KUBECONFIG mode 600");
  EXPECT_THAT(calls[2], HasSubstr("manifest mode 600 first line kind: Namespace"));
  EXPECT_EQ(ReadFile(sleeps_log), "5\n10\n30\n");
  // The kubeconfig gcloud fills and kubectl reads, and the manifest kubectl applies, lie in
  // the configuration directory under the flow's names, not in TMPDIR; none outlives the run.
  const auto kubeconfigs = ::tkctl::standins::KubeconfigPaths(tools_log);
  ASSERT_EQ(kubeconfigs.size(), 1u);
  EXPECT_TRUE(kubeconfigs[0].starts_with(ConfigDir() + "/gke.gp.g1.kubeconfig.")) << kubeconfigs[0];
  EXPECT_THAT(calls[2], HasSubstr("kubectl --kubeconfig " + kubeconfigs[0] + " apply -f " + ConfigDir() +
                                  "/bootstrap.gke.gp.g1."));
  EXPECT_THAT(calls[2], HasSubstr(".yaml manifest mode 600"));
  EXPECT_TRUE(ToolFilesLeft().empty());
  EXPECT_TRUE(std::filesystem::is_empty(tmp));
  EXPECT_THAT(r.out, HasSubstr("bootstrapGKEImportedCluster: " + ConfigDir() + "/bootstrap.gke.gp.g1."));
}

TEST_F(CloudToolsTest, CreateClusterFileHandsGkeAndEksFilesToTheirFlows) {
  auto gke = env.WriteFile("gke.yaml", "kind: Cluster\nmetadata:\n  name: g2\nspec:\n  type: gke\n  location: loc1\n"
                                       "  gkeproject: gp\n  gkezone: z2\n  gkeconfigfile: dm.yaml\n");
  auto r = env.Run({"create", "cluster", "-f", gke});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  auto calls = Calls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls[0], "gcloud deployment-manager deployments create g2 --project gp --config dm.yaml");
  EXPECT_TRUE(fakeplatform::GetEdgeCluster(server, "p1", "g2"));

  auto eks = env.WriteFile("eks.yaml", "kind: Cluster\nmetadata:\n  name: e2\nspec:\n  type: eks\n"
                                       "  cloudprovider: aws-creds\n---\nkind: ClusterConfig\nmetadata:\n  name: e2\n"
                                       "  region: us-west-2\n");
  auto e = env.Run({"create", "cluster", "-f", eks});
  ASSERT_EQ(e.exit_code, 0) << e.err;
  auto stored = fakeplatform::GetEdgeCluster(server, "p1", "e2");
  ASSERT_TRUE(stored);
  EXPECT_EQ((*stored)["provisioned"], true);
  EXPECT_EQ((*stored)["edge_provider_params"]["params_type"], 2);
}

// A failed manifest download after the registration: the GKE cluster (or the deployment) is
// deleted on both roads; the platform's record is kept on the command-line road and deleted
// on the file road. Nothing is applied, and the download's error ends the command.
TEST_F(CloudToolsTest, AFailedManifestDownloadDeletesTheRecordOnTheFileRoadOnly) {
  auto gke = env.WriteFile("gke.yaml", "kind: Cluster\nmetadata:\n  name: g2\nspec:\n  type: gke\n  location: loc1\n"
                                       "  gkeproject: gp\n  gkezone: z2\n  gkeconfigfile: dm.yaml\n");
  struct Case {
    std::string name;
    Args args;
    std::string cluster;
    std::string deletion;  // the tool call that removes what was made in Google Cloud
    bool record_kept;
  };
  const Case cases[] = {
      {"command-line road",
       {"create", "cluster", "gke", "g1", "--gkeproject", "gp", "--zone", "z1", "--location", "loc1"},
       "g1",
       "gcloud container clusters delete g1 --project gp --zone z1 --async --quiet",
       true},
      {"file road", {"create", "cluster", "-f", gke}, "g2",
       "gcloud deployment-manager deployments delete g2 --project gp --async --quiet", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(tools_log);
    server.Script("GET", "/v2/scheduler/project/p1/cluster/" + c.cluster + "/download",
                  fakeplatform::Response::Json(500, {{"error", "manifest unavailable"}}));
    auto r = env.Run(c.args);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_THAT(r.err, HasSubstr("Error: could not complete operation get on resource " + c.cluster +
                                 " of type cluster bootstrap\n"));
    auto calls = Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), c.deletion);
    for (const auto& call : calls) EXPECT_THAT(call, testing::Not(HasSubstr("kubectl")));
    EXPECT_EQ(fakeplatform::GetEdgeCluster(server, "p1", c.cluster).has_value(), c.record_kept);
    // The kubeconfig was made in the configuration directory and is removed with the rest.
    const auto kubeconfigs = ::tkctl::standins::KubeconfigPaths(tools_log);
    ASSERT_EQ(kubeconfigs.size(), 1u);
    EXPECT_TRUE(kubeconfigs[0].starts_with(ConfigDir() + "/gke.gp." + c.cluster + ".kubeconfig.")) << kubeconfigs[0];
    EXPECT_TRUE(ToolFilesLeft().empty());
    EXPECT_TRUE(std::filesystem::is_empty(tmp));
  }
}

}  // namespace
}  // namespace tkctl::tests::e2e
