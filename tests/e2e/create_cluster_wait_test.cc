// `create cluster -f --wait` through the built binary against the fake platform: after the
// AKS flow (which waits once by itself) the command waits for the new cluster under the
// file's name in the resolved project, polls until it is provisioned, and ends with the
// wait's message when provisioning fails; without --wait nothing is polled.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/e2e/edge_fixture.h"
#include "tests/e2e/harness.h"
#include "tests/fakeplatform/aks_road.h"
#include "tests/fakeplatform/collection_road.h"
#include "tests/fakeplatform/provider_road.h"

namespace tkctl::tests::e2e {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

struct CreateClusterWait : EdgeFixture {
  void SetUp() override {
    EdgeFixture::SetUp();
    if (HasFatalFailure()) return;
    InstallAksCreation();
    env.Set("LD_PRELOAD", TK_FASTSLEEP_LIB);
    env.Set("TK_FASTSLEEP_LOG", env.Home() + "/sleeps.log");
    file = env.WriteFile("aks.yaml", "kind: Cluster\nmetadata:\n  name: filed\nspec:\n  type: aks\n"
                                     "  cloudprovider: azure-creds\n");
  }

  // Provisioning leaves the record in this state instead of ready at once.
  void ProvisionLeaves(const std::string& status, const std::string& provision) {
    server.Route("PUT", "/edge/v1/projects/([^/]+)/edges/([^/]+)/provision/",
                 [status, provision](fakeplatform::FakePlatform& s, const fakeplatform::Request&, const std::smatch&) {
                   auto c = s.Get("edge/p1/filed");
                   (*c)["status"] = status;
                   (*c)["provision"] = {{"status", provision}};
                   s.Put("edge/p1/filed", *c);
                   return fakeplatform::Response::Json(200, json::object());
                 });
  }

  // The requests after the one that started provisioning, as "METHOD path?query".
  std::vector<std::string> AfterProvisioning() const {
    Args out;
    bool started = false;
    for (const auto& r : server.Journal()) {
      if (started) out.push_back(r.method + " " + r.path + (r.query.empty() ? "" : "?" + r.query));
      started = started || (r.method == "PUT" && r.path == "/edge/v1/projects/p1/edges/id-filed/provision/");
    }
    return out;
  }

  std::string file;
};

TEST_F(CreateClusterWait, WithoutWaitNothingIsPolled) {
  auto r = env.Run({"create", "cluster", "-f", file});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(fakeplatform::GetEdgeCluster(server, "p1", "filed"));
  EXPECT_THAT(AfterProvisioning(), ::testing::IsEmpty());
  EXPECT_EQ(ReadFile(env.Home() + "/sleeps.log"), "");
}

TEST_F(CreateClusterWait, TheNewClusterIsPolledUntilProvisioned) {
  ProvisionLeaves("PROVISIONING", "INPROGRESS");
  // The second look finds the cluster built.
  server.Route("GET", "/edge/v1/projects/p1/edges/id-filed/",
               [](fakeplatform::FakePlatform& s, const fakeplatform::Request&, const std::smatch&) {
                 auto c = s.Get("edge/p1/filed");
                 (*c)["status"] = "READY";
                 (*c)["provision"] = {{"status", "CLUSTER_PROVISION_COMPLETE"}};
                 s.Put("edge/p1/filed", *c);
                 return fakeplatform::Response::Json(200, *c);
               });
  auto r = env.Run({"create", "cluster", "-f", file, "--wait"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // The AKS flow's own wait looks by the file's name in the project, then by the record's
  // id one tick later; the wait after the dispatch then finds the cluster ready at once.
  const std::string edges = "/edge/v1/projects/p1/edges/";
  EXPECT_THAT(AfterProvisioning(), ::testing::ElementsAre("GET " + edges + "?name=filed&user_agent=",
                                                          "GET " + edges + "id-filed/?user_agent=",
                                                          "GET " + edges + "?name=filed&user_agent="));
  // One pause of (what is left of) the 30-second tick.
  const std::string sleeps = ReadFile(env.Home() + "/sleeps.log");
  EXPECT_THAT(sleeps, ::testing::MatchesRegex("(29|30)\n"));
}

TEST_F(CreateClusterWait, AFailedProvisioningIsTheCommandsError) {
  ProvisionLeaves("PROVISION_FAILED", "FAILED");
  auto r = env.Run({"create", "cluster", "-f", file, "--wait"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.err, HasSubstr("Error: cluster provision failed\n"));
  EXPECT_EQ(AfterProvisioning().size(), 1u);
  // The cluster the flow created stays.
  EXPECT_TRUE(fakeplatform::GetEdgeCluster(server, "p1", "filed"));
}

}  // namespace
}  // namespace tkctl::tests::e2e
