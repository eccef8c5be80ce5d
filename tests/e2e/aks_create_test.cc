// `create cluster aks` through the built binary against the fake platform: the record and
// AKS parameters sent, the checks of the flag road on stderr with exit code 1, and the
// cluster-file road of `create cluster -f`. The command reads the `blueprint` and
// `config-file` flags of `create cluster`; the tests wait for that command to carry them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/e2e/edge_fixture.h"
#include "tests/e2e/harness.h"
#include "tests/e2e/platform_config.h"
#include "tests/fakeplatform/aks_road.h"
#include "tests/fakeplatform/collection_road.h"
#include "tests/fakeplatform/edge_road.h"
#include "tests/fakeplatform/provider_road.h"

namespace tkctl::tests::e2e {
namespace {

using nlohmann::json;
using testing::HasSubstr;

struct AksCreate : EdgeFixture {
  void SetUp() override {
    EdgeFixture::SetUp();
    if (HasFatalFailure()) return;
    InstallAksCreation();
  }
};

TEST_F(AksCreate, FlagRoadSendsTheParameters) {
  auto r = env.Run({"create", "cluster", "aks", "c1", "--cloud-creds", "azure-creds", "--resource-group", "rg",
                    "--version", "1.29", "--enable-rbac=false", "--max-count", "4"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "");
  auto c = fakeplatform::GetEdgeCluster(server, "p1", "c1");
  ASSERT_TRUE(c);
  EXPECT_EQ((*c)["cluster_type"], "azure-aks");
  EXPECT_EQ((*c)["provision_started"], true);
  EXPECT_EQ(json::parse((*c)["edge_provider_params"]["params"].get<std::string>()),
            (json{{"resource_group_name", "rg"},
                  {"aks_cluster_params",
                   {{"resource_name", "c1"}, {"location", "eastus"}, {"kubernetes_version", "1.29"},
                    {"enable_RBAC", false}, {"network_plugin", "kubenet"}}},
                  {"aks_nodepool_params",
                   {{{"name", "agentpool"}, {"vm_size", "Standard_DS2_v2"}, {"mode", "System"}, {"count", 1},
                     {"max_count", 4}}}}}));

  auto missing = env.Run({"create", "cluster", "aks", "c2", "--cloud-creds", "azure-creds", "--version", "1.29"});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_THAT(missing.err, HasSubstr("Error: resource group is required"));
}

TEST_F(AksCreate, ClusterFileRoad) {
  auto file = env.WriteFile("aks.yaml", "kind: Cluster\nmetadata:\n  name: filed\nspec:\n  type: aks\n"
                                        "  cloudprovider: azure-creds\n");
  for (const std::vector<std::string>& argv :
       {std::vector<std::string>{"create", "cluster", "aks", "-f", file},
        std::vector<std::string>{"create", "cluster", "-f", file}}) {
    server.Erase("edge/p1/filed");
    auto r = env.Run(argv);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    auto c = fakeplatform::GetEdgeCluster(server, "p1", "filed");
    ASSERT_TRUE(c);
    EXPECT_EQ((*c)["edge_provider_params"]["params_type"], 2);
  }
}

}  // namespace
}  // namespace tkctl::tests::e2e
