// The AKS parameter JSON and the creation of an AKS cluster record against the fake
// platform: the two requests and their bodies, and every check that stops the creation
// before anything is sent.
#include <gtest/gtest.h>

#include "pkg/infra/cluster/aks/create.h"
#include "pkg/infra/cluster/aks/params.h"
#include "pkg/infra/cluster/cluster_testing.h"
#include "pkg/runtime/log/log.h"
#include "tests/fakeplatform/aks_road.h"
#include "tests/fakeplatform/blueprint_road.h"
#include "tests/fakeplatform/collection_road.h"
#include "tests/fakeplatform/provider_road.h"

namespace tkctl::cluster::aks {
namespace {

using nlohmann::json;

// An untouched record still writes resource_group_name as an empty string and the two unset
// members as null, while subscription_id is left out. Once set, the cluster part always writes its
// name and location, and a pool always writes its name.
TEST(AksParamsJSON, AlwaysWrittenKeysAndNullPools) {
  AksParams p;
  EXPECT_EQ(*MarshalAksParams(p), R"({"resource_group_name":"","aks_cluster_params":null,"aks_nodepool_params":null})");
  p.aks_cluster_params.emplace();
  // The first emplace creates the list and emplace_back adds one default pool, so the output
  // changes from null to an array with one element.
  p.aks_nodepool_params.emplace().emplace_back();
  EXPECT_EQ(*MarshalAksParams(p),
            R"({"resource_group_name":"","aks_cluster_params":{"resource_name":"","location":""},)"
            R"("aks_nodepool_params":[{"name":""}]})");
}

// Leaving a key out depends on whether the value was set, not on what it is: enable_RBAC false and
// min_count 0 must appear, while optional members that were not touched stay out.
TEST(AksParamsJSON, SetOptionalValuesAreWrittenEvenWhenFalseOrZero) {
  AksParams p;
  p.subscription_id = "sub";
  p.resource_group_name = "rg";
  auto& c = p.aks_cluster_params.emplace();
  c.resource_name = "c1";
  c.location = "eastus";
  c.enable_RBAC = false;
  c.enable_AAD = true;
  c.tags = {{"z", "1"}, {"a", "<b>&"}};
  c.no_proxy = {"10.0.0.0/8", "localhost"};
  auto& pool = p.aks_nodepool_params.emplace().emplace_back();
  pool.name = "agentpool";
  pool.count = 1;
  pool.min_count = 0;
  pool.spot_max_price = 0.5;
  pool.enable_encryption_at_host = false;
  pool.node_labels = {{"k", "v"}};
  // Comparing text and not parsed JSON also pins the key order. For example, node_labels is set
  // last above yet is written before spot_max_price.
  EXPECT_EQ(*MarshalAksParams(p),
            R"({"subscription_id":"sub","resource_group_name":"rg","aks_cluster_params":{"resource_name":"c1",)"
            R"("location":"eastus","enable_RBAC":false,"enable_AAD":true,"tags":{"a":"\u003cb\u003e\u0026","z":"1"},)"
            R"("no_proxy":["10.0.0.0/8","localhost"]},"aks_nodepool_params":[{"name":"agentpool","count":1,)"
            R"("min_count":0,"node_labels":{"k":"v"},"spot_max_price":0.5,"enable_encryption_at_host":false}]})");
}

// Prepares one credential and three blueprints in project p1, so that each test only varies the
// arguments of NewAKSCluster and the scripted answers.
class AksCreate : public testing::EdgeTest {
 protected:
  void SetUp() override {
    // The base class goes first because the routes below are installed on the server it holds.
    EdgeTest::SetUp();
    fakeplatform::InstallProviderRoad(server);
    fakeplatform::InstallCollectionRoutes(server, "blueprint");
    fakeplatform::InstallBlueprintRoutes(server);
    fakeplatform::InstallAksRoad(server);
    // The caller passes the name azure-creds; the created record must instead carry the ID cred-9
    // and the provider number 3 found here.
    fakeplatform::PutProvider(server, "p1", {{"ID", "cred-9"}, {"name", "azure-creds"}, {"provider", 3}});
    // Of the three blueprints only web carries the published label. The one named default passes
    // because the listing of default blueprints names it, and draft has neither, so it is refused.
    server.Put("rest:blueprint/p1/default", {{"metadata", {{"name", "default"}}}});
    server.Put("rest:blueprint/p1/web", {{"metadata", {{"name", "web"}, {"labels", {{"corvane/published", "true"}}}}}});
    server.Put("rest:blueprint/p1/draft", {{"metadata", {{"name", "draft"}}}});
  }
  // The project's default blueprints are "default" only.
  void ScriptGlobals() {
    server.Script("GET", "/v2/config/project/p1/blueprint",
                  fakeplatform::Response::Json(200, {{"items", {{{"metadata", {{"name", "default"}}}}}}}));
  }
  // Keeps only the cluster requests, as "METHOD path" in the order sent. Blueprint and credential
  // look-ups also land in the journal and would otherwise blur the comparison.
  std::vector<std::string> EdgeCalls() const {
    std::vector<std::string> out;
    for (const auto& r : server.Journal())
      if (r.path.find("/edges/") != std::string::npos) out.push_back(r.method + " " + r.path);
    return out;
  }
};

TEST_F(AksCreate, WithParamsPostsTheRecordAndStartsProvisioning) {
  ScriptGlobals();
  AksParams p;
  p.resource_group_name = "rg";
  p.aks_cluster_params.emplace().resource_name = "c1";
  // The empty string after the blueprint is its version, and the last one is the config text.
  // Exactly one of the parameters and that text may be given.
  ASSERT_TRUE(NewAKSCluster(log::GetLogger(), Cfg(), "c1", "default", "", "azure-creds", &p, "p1", ""));
  // The order matters: the second path contains id-c1, the id of the record that the first request
  // creates.
  EXPECT_EQ(EdgeCalls(), (std::vector<std::string>{"POST /edge/v1/projects/p1/edges/",
                                                   "PUT /edge/v1/projects/p1/edges/id-c1/provision/"}));
  json body;
  for (const auto& r : server.Journal())
    if (r.method == "POST") body = json::parse(r.body);
  EXPECT_EQ(body["name"], "c1");
  EXPECT_EQ(body["cluster_type"], "azure-aks");
  EXPECT_EQ(body["cluster_blueprint"], "default");
  EXPECT_EQ(body["project_id"], "p1");
  EXPECT_EQ(body["provider_id"], "cred-9");
  EXPECT_EQ(body["provider_type"], 3);
  EXPECT_EQ(body["auto_create"], true);
  EXPECT_EQ(body["provision_params"],
            (json{{"environmentProvider", "AZURE"}, {"kubernetesProvider", "AKS"}, {"provisionEnvironment", "CLOUD"},
                  {"provisionPackageType", ""}, {"provisionType", "CREATE"}, {"state", "PROVISION"}}));
  // Type 1 marks parameters sent under "params", and type 2, in the next test, a file's text sent
  // under "data". The unused key must be absent, not empty.
  EXPECT_EQ(body["edge_provider_params"]["params_type"], 1);
  // The parameters travel as a string holding JSON, not as a nested object, hence the comparison
  // with raw text.
  EXPECT_EQ(body["edge_provider_params"]["params"],
            R"({"resource_group_name":"rg","aks_cluster_params":{"resource_name":"c1","location":""},)"
            R"("aks_nodepool_params":null})");
  EXPECT_FALSE(body["edge_provider_params"].contains("data"));
  // Reads the stored record to show that the PUT took effect on the cluster just created.
  EXPECT_EQ((*fakeplatform::GetEdgeCluster(server, "p1", "c1"))["provision_started"], true);
}

TEST_F(AksCreate, WithAFileTextSendsItAsData) {
  ScriptGlobals();
  const std::string text = "kind: Cluster\nmetadata:\n  name: c2\nspec:\n  type: aks\n";
  // Null parameters select the config text. The blueprint web is accepted with an empty version
  // because it is published.
  ASSERT_TRUE(NewAKSCluster(log::GetLogger(), Cfg(), "c2", "web", "", "azure-creds", nullptr, "p1", text));
  auto c = fakeplatform::GetEdgeCluster(server, "p1", "c2");
  ASSERT_TRUE(c);
  EXPECT_EQ((*c)["edge_provider_params"]["params_type"], 2);
  // The text must arrive byte for byte, line ends included, without being converted to JSON.
  EXPECT_EQ((*c)["edge_provider_params"]["data"], text);
  EXPECT_FALSE((*c)["edge_provider_params"].contains("params"));
}

TEST_F(AksCreate, ChecksFailBeforeAnyClusterRequest) {
  // Left empty on purpose: a non-null pointer is enough to count as parameters given, so the
  // "both" case fails even though nothing in it is set.
  AksParams p;
  // The rows follow the order of the checks: params against config, then the blueprint and its
  // version, then the credential. Each row has valid values for the checks ahead of the one it is
  // meant to fail.
  struct Case {
    const char* what;
    int globals;  // the default-blueprint listing: 0 not reached, 1 answered, 2 failing
    std::string blueprint, version, creds;
    const AksParams* params;
    std::string config;
    std::string error;
  } cases[] = {
      {"neither", 0, "default", "", "azure-creds", nullptr, "", "aks params and config cannot be unset together"},
      {"both", 0, "default", "", "azure-creds", &p, "x: 1", "aks params and config cannot be set together"},
      {"version of default", 1, "default", "v1", "azure-creds", &p, "",
       "blueprint version cannot be specified for default blueprint"},
      {"unpublished", 1, "draft", "", "azure-creds", &p, "", "blueprint draft is not published"},
      {"unknown blueprint", 1, "nope", "", "azure-creds", &p, "", "blueprint nope does not exist"},
      {"unknown version", 1, "web", "v9", "azure-creds", &p, "", "blueprint web version v9 is not published"},
      {"disabled version", 1, "web", "v1", "azure-creds", &p, "", "blueprint web version v1 is disabled"},
      {"unknown credential", 1, "web", "", "other", &p, "", "cloud provider other does not exist"},
      // When the default blueprints cannot be listed, "default" must be published too.
      {"global look-up fails", 2, "default", "", "azure-creds", &p, "", "blueprint default is not published"},
  };
  // The only version of web is v1, and it is disabled. That gives two different errors: v1 is
  // found but disabled, while v9 is not found and reported as not published.
  fakeplatform::PutBlueprintData(server, "snapshots/p1/web",
                                 json::array({{{"metadata", {{"name", "s1"}, {"displayName", "v1"}}},
                                               {"spec", {{"enabled", false}}}}}));
  for (const auto& c : cases) {
    // The server is shared by all rows, so the journal is emptied to let EdgeCalls speak for this
    // row alone.
    server.ClearJournal();
    if (c.globals == 1) {
      ScriptGlobals();
    } else if (c.globals == 2) {
      // A failed listing does not end the creation with its own error; the blueprint is then
      // judged by its label, which "default" lacks.
      server.Script("GET", "/v2/config/project/p1/blueprint", fakeplatform::Response::Json(500, {{"detail", "down"}}));
    }
    auto r = NewAKSCluster(log::GetLogger(), Cfg(), "c3", c.blueprint, c.version, c.creds, c.params, "p1", c.config);
    ASSERT_FALSE(r) << c.what;
    EXPECT_EQ(r.error().Text(), c.error) << c.what;
    // A refused creation must leave no cluster record behind, so neither the POST nor the PUT may
    // have been sent.
    EXPECT_TRUE(EdgeCalls().empty()) << c.what;
  }
}

TEST_F(AksCreate, AFailedProvisioningStartIsReturnedAndTheRecordStays) {
  ScriptGlobals();
  // The id is the name with "id-" in front, so the failing answer can be set up before the record
  // exists. Only the PUT is affected; the POST still succeeds.
  server.Script("PUT", "/edge/v1/projects/p1/edges/id-c4/provision/",
                fakeplatform::Response::Json(500, {{"status_code", 500}, {"details", json::array()}}));
  AksParams p;
  auto r = NewAKSCluster(log::GetLogger(), Cfg(), "c4", "default", "", "azure-creds", &p, "p1", "");
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().Text().find("500"), std::string::npos) << r.error().Text();
  // The creation is not rolled back when provisioning fails to start, so a caller that gets this
  // error still has a record named c4 on the platform.
  EXPECT_TRUE(fakeplatform::GetEdgeCluster(server, "p1", "c4"));
}

}  // namespace
}  // namespace tkctl::cluster::aks
