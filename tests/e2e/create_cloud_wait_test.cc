// `create cluster eks` and `create cluster aks` with --wait through the built binary against
// the fake platform, whose provisioning ends badly: the record stays on the platform, and the
// command fails with the wait's error followed by what is left and how to remove it, on both
// the flag and the file roads and through the file road of `create cluster -f`.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "utils/json/nlohmann.h"

#include "tests/e2e/edge_fixture.h"
#include "tests/e2e/harness.h"
#include "tests/fakeplatform/aks_road.h"
#include "tests/fakeplatform/collection_road.h"
#include "tests/fakeplatform/edge_road.h"
#include "tests/fakeplatform/eks_road.h"
#include "tests/fakeplatform/provider_road.h"

namespace tkctl::tests::e2e {
namespace {

using nlohmann::json;
using testing::HasSubstr;

struct CreateCloudWait : EdgeFixture {
  void SetUp() override {
    EdgeFixture::SetUp();
    if (HasFatalFailure()) return;
    InstallAksCreation();
    fakeplatform::InstallEksRoad(server);
    fakeplatform::PutProvider(server, "p1", {{"ID", "cred-7"}, {"name", "aws-creds"}, {"provider", 1}});
    // Every provisioning the platform starts fails at once.
    server.Route("PUT", "/edge/v1/projects/([^/]+)/edges/([^/]+)/provision/",
                 [](fakeplatform::FakePlatform& s, const fakeplatform::Request&, const std::smatch& m) {
                   for (const auto& key : s.Keys("edge/" + m[1].str() + "/")) {
                     auto c = s.Get(key);
                     if (!c || c->value("id", "") != m[2].str()) continue;
                     (*c)["status"] = "FAILED";
                     (*c)["provision"] = {{"status", "CLUSTER_PROVISION_FAILED"}};
                     s.Put(key, *c);
                     return fakeplatform::Response::Json(200, json::object());
                   }
                   return fakeplatform::Response::Json(404, {{"status_code", 404}, {"details", json::array()}});
                 });
  }
};

TEST_F(CreateCloudWait, AFailedWaitSaysTheRecordIsLeftAndHowToRemoveIt) {
  auto eks_file = env.WriteFile("eks.yaml", "kind: Cluster\nmetadata:\n  name: e2\nspec:\n  type: eks\n"
                                            "  cloudprovider: aws-creds\n---\nkind: ClusterConfig\nmetadata:\n"
                                            "  name: e2\n  region: us-west-2\n");
  auto aks_file = env.WriteFile("aks.yaml", "kind: Cluster\nmetadata:\n  name: a2\nspec:\n  type: aks\n"
                                            "  cloudprovider: azure-creds\n");
  struct Case {
    std::string name;
    Args args;
  } cases[] = {
      {"e1", {"create", "cluster", "eks", "e1", "aws-creds", "--node-ami-family", "Bottlerocket", "--wait"}},
      {"e2", {"create", "cluster", "eks", "-f", eks_file, "--wait"}},
      {"e2", {"create", "cluster", "-f", eks_file, "--wait"}},
      {"a1",
       {"create", "cluster", "aks", "a1", "--cloud-creds", "azure-creds", "--resource-group", "rg", "--version",
        "1.29", "--wait"}},
      {"a2", {"create", "cluster", "aks", "-f", aks_file, "--wait"}},
      {"a2", {"create", "cluster", "-f", aks_file, "--wait"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    server.Erase("edge/p1/" + c.name);
    auto r = env.Run(c.args);
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_THAT(r.err, HasSubstr("Error: cluster provision failed\nthe cluster " + c.name +
                                 " was created on the platform and is left as it is; remove it with "
                                 "\"tkctl delete cluster " + c.name + "\" if it is not wanted"));
    auto left = fakeplatform::GetEdgeCluster(server, "p1", c.name);
    ASSERT_TRUE(left);
    EXPECT_EQ((*left)["provision"]["status"], "CLUSTER_PROVISION_FAILED");
  }
}

}  // namespace
}  // namespace tkctl::tests::e2e
