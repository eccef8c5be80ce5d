// `create cluster aks`: the parameter JSON that flag combinations send, the checks of the
// flag road in their order, and the file road with its project and blueprint rules.
#include "pkg/commands/aks/create_cluster_aks.h"

#include <fstream>

#include "pkg/commands/aks/aks_testing.h"
#include "pkg/commands/testing/provision_states.h"

namespace tkctl::commands::aks {
namespace {

using nlohmann::json;

// Runs the command in a hand-built tree against the fake platform and reads back what was sent.
class CreateClusterAKS : public testing::CommandTest {
 protected:
  utils::Result<void> Run(std::vector<std::string> args) {
    // Fresh options and a fresh tree for each call, so flag values of one run cannot leak into the
    // next within the same test.
    options = NewCreateClusterAKSOptions(factory);
    tree = MakeTree({"create", "cluster", "aks"}, options, true);
    std::vector<std::string> argv = {"create", "cluster", "aks"};
    argv.insert(argv.end(), args.begin(), args.end());
    // The commands write to the call's output, and the framework its errors, on the factory's
    // streams.
    factory.HandStreams(*tree.root);
    return tree.root->Execute(argv);
  }
  // The params text of the last cluster created, as JSON.
  json SentParams() {
    auto posts = SeenAt("POST", "/edges/");
    // With no creation request the result is JSON null, which makes the comparison fail cleanly;
    // back() on an empty list would be undefined.
    if (posts.empty()) return nullptr;
    auto body = json::parse(posts.back().body);
    // The parameters travel as a JSON text inside the JSON body, hence the second parse.
    return json::parse(body["edge_provider_params"]["params"].get<std::string>());
  }
  std::shared_ptr<CmdOptions> options;
  Tree tree;
};

// The flags that the flag road insists on, apart from the blueprint, which the tree's parent flag
// defaults to "default".
const std::vector<std::string> kRequired = {"--cloud-creds", "azure-creds", "--resource-group", "rg", "--version",
                                            "1.29"};

// Puts the required flags in front of the given ones; the callers then insert the cluster name
// before both.
std::vector<std::string> With(std::vector<std::string> args) {
  args.insert(args.begin(), kRequired.begin(), kRequired.end());
  return args;
}

// Each case lists only its differences from the defaults. The expected JSON is compared whole, so
// a setting sent without its flag fails the case just as a missing one does.
TEST_F(CreateClusterAKS, FlagCombinationsAndTheParametersTheySend) {
  // The parameters as JSON texts, parsed when compared: as document literals they compiled to
  // a long run of constructor calls.
  const json defaults_cluster = json::parse(
      R"({"kubernetes_version":"1.29","location":"eastus","network_plugin":"kubenet","resource_name":"c1"})");
  const json defaults_pool =
      json::parse(R"({"count":1,"mode":"System","name":"agentpool","vm_size":"Standard_DS2_v2"})");
  struct Case {
    const char* what;
    std::vector<std::string> flags;
    // Members laid over the cluster, pool and top-level objects; "{}" means no difference.
    const char *cluster_extra, *pool_extra;
    const char* top_extra = "{}";
  } cases[] = {
      {"defaults only", {}, "{}", "{}"},
      {"switches given false are sent false",
       {"--enable-rbac=false", "--enable-azure-ad", "--enable-encryption-at-host=false"},
       R"({"enable_AAD":true,"enable_RBAC":false})",
       R"({"enable_encryption_at_host":false})"},
      {"numbers given 0 are sent, count is always sent",
       {"--min-count", "0", "--max-count", "5", "--max-pods-per-node", "30", "--disk-size", "0", "--count", "3"},
       "{}",
       R"({"count":3,"max_count":5,"max_pods":30,"min_count":0,"os_disk_size_GB":0})"},
      {"name flag loses to the argument, lists, maps and texts",
       {"--name", "other", "--subscription-id", "sub-1", "--location", "westeurope", "--tags", "b=2,a=1",
        "--authorized-ip-ranges", "1.2.3.4/32", "--authorized-ip-ranges", "5.6.7.8/32", "--node-labels", "k=v",
        "--node-taints", "t=1:NoSchedule", "--availability-zones", "1,2", "--spot-max-price", "0.25",
        "--scale-set-priority", "Spot", "--enable-vm-scale-set", "--enable-node-public-ip", "--enable-auto-scaling",
        "--windows-admin-creds", "pw", "--enable-csi-proxy", "--enable-private-cluster",
        "--enable-http-app-routing", "--enable-azure-policy"},
       R"({"authorized_ip_ranges":["1.2.3.4/32","5.6.7.8/32"],"enable_azure_policy":true,)"
       R"("enable_http_application_routing":true,"enable_private_cluster":true,"location":"westeurope",)"
       R"("tags":{"a":"1","b":"2"},"windows_admin_credentials":"pw","windows_enable_csi_proxy":true})",
       R"({"availability_zones":["1","2"],"enable_auto_scaling":true,"enable_node_public_ip":true,)"
       R"("node_labels":{"k":"v"},"node_taints":["t=1:NoSchedule"],"scale_set_priority":"Spot",)"
       R"("spot_max_price":0.25,"vmss_node_pool":true})",
       R"({"subscription_id":"sub-1"})"},
  };
  for (const auto& c : cases) {
    // Without this the count of PUT requests below would include those of earlier cases.
    server.ClearJournal();
    // Scripts only the next blueprint listing, so it is repeated before each run.
    ScriptGlobals();
    auto args = With(c.flags);
    args.insert(args.begin(), "c1");
    auto r = Run(args);
    ASSERT_TRUE(r) << c.what << ": " << r.error().Text();
    json want_cluster = defaults_cluster, want_pool = defaults_pool;
    // update replaces whole members: in the third case the pool's count 1 becomes 3, while mode,
    // name and vm_size keep their defaults. In the last case resource_name is not overridden, so
    // c1 must win over --name other.
    want_cluster.update(json::parse(c.cluster_extra));
    want_pool.update(json::parse(c.pool_extra));
    json want = {{"resource_group_name", "rg"}, {"aks_cluster_params", want_cluster},
                 {"aks_nodepool_params", json::array({want_pool})}};
    want.update(json::parse(c.top_extra));
    EXPECT_EQ(SentParams(), want) << c.what;
    auto puts = SeenAt("PUT", "/provision/");
    // One creation starts provisioning exactly once, at the path of the new cluster's id.
    ASSERT_EQ(puts.size(), 1u) << c.what;
    EXPECT_EQ(puts[0].path, "/edge/v1/projects/p1/edges/id-c1/provision/");
    EXPECT_TRUE(factory.out.str().empty());
    // Each case creates c1 again, so the record is removed first.
    server.Erase("edge/p1/c1");
  }
}

// Several cases lack more than one value on purpose, which pins the order. With only --cloud-creds
// both the resource group and the version are missing, and the resource group is reported. The
// empty blueprint wins over the missing resource group, and a wrong number of arguments wins over
// everything else.
TEST_F(CreateClusterAKS, FlagRoadChecksComeInOrderBeforeAnyRequest) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"c1"}, "cloud credentials is required"},
      {{"c1", "--cloud-creds", "x"}, "resource group is required"},
      {{"c1", "--cloud-creds", "x", "--resource-group", "rg"}, "k8s version is required"},
      {{"c1", "-b", "", "--cloud-creds", "x"}, "blueprint name is required"},
      {{"c1", "c2", "--cloud-creds", "x"}, "accepts 1 arg(s), received 2"},
      {{"--cloud-creds", "x"}, "accepts 1 arg(s), received 0"},
  };
  for (const auto& c : cases) {
    server.ClearJournal();
    auto r = Run(c.args);
    ASSERT_FALSE(r) << c.error;
    EXPECT_EQ(r.error().Text(), c.error);
    // An empty journal shows that the command failed before it contacted the platform.
    EXPECT_TRUE(server.Journal().empty()) << c.error;
  }
}

TEST_F(CreateClusterAKS, PlatformRefusalsEndTheCommand) {
  // The only snapshot stored for "web" is called v2, so asking for v1 below must be refused.
  fakeplatform::PutBlueprintData(server, "snapshots/p1/web",
                                 json::array({{{"metadata", {{"name", "s2"}, {"displayName", "v2"}}},
                                               {"spec", {{"enabled", true}}}}}));
  ScriptGlobals();
  auto args = With({"-b", "web", "--blueprint-version", "v1"});
  args.insert(args.begin(), "c1");
  auto r = Run(args);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "blueprint web version v1 is not published");
  // The blueprint check comes before the creation, so no half-made cluster is left behind.
  EXPECT_TRUE(SeenAt("POST", "/edges/").empty());

  ScriptGlobals();
  // The default blueprint is used here, so that the unknown credential is what ends the command.
  auto creds = Run({"c1", "--cloud-creds", "nope", "--resource-group", "rg", "--version", "1.29"});
  ASSERT_FALSE(creds);
  EXPECT_EQ(creds.error().Text(), "cloud provider nope does not exist");
}

TEST_F(CreateClusterAKS, WaitFollowsTheCreation) {
  ScriptGlobals();
  auto args = With({"--wait"});
  args.insert(args.begin(), "c1");
  ASSERT_TRUE(Run(args));
  // The wait read the cluster back by name after the provisioning started.
  auto gets = SeenAt("GET", "/edges/");
  // Guards the back() below, which needs at least one request.
  ASSERT_FALSE(gets.empty());
  EXPECT_EQ(gets.back().params.find("name")->second, "c1");
}

// Both endings of the wait must return an error and still leave the created record on the
// platform.
TEST_F(CreateClusterAKS, AWaitThatFailsOrTimesOutSaysTheRecordIsLeft) {
  // The routes are installed once; each case then sets these two strings to choose the state that
  // the platform reports, so they have to live as long as the routes are used.
  std::string status, provision;
  test::RouteProvisionStates(server, status, provision);
  struct Case {
    const char* status;
    const char* provision;
    const char* error;
  } cases[] = {
      {"FAILED", "CLUSTER_PROVISION_FAILED", "cluster provision failed"},
      // Still building when the wait's two hours (on the test clock) run out.
      {"PROVISIONING", "CLUSTER_PROVISION_INPROGRESS", "create cluster command timed out"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    status = c.status;
    provision = c.provision;
    // The previous case leaves its c1 in place, as the test demands, so it has to be removed
    // before the name is used again.
    server.Erase("edge/p1/c1");
    ScriptGlobals();
    auto args = With({"--wait"});
    args.insert(args.begin(), "c1");
    auto r = Run(args);
    ASSERT_FALSE(r);
    // The wait's own error comes first, and the hint about the remaining cluster follows on a new
    // line.
    EXPECT_EQ(r.error().Text(), std::string(c.error) +
                                    "\nthe cluster c1 was created on the platform and is left as it is; remove it "
                                    "with \"tkctl delete cluster c1\" if it is not wanted");
    EXPECT_TRUE(fakeplatform::GetEdgeCluster(server, "p1", "c1"));
  }
}

// Walks through the file road in stages that share one path: a full document, a document with its
// own project, refused documents, and finally arguments that fail before the document matters.
TEST_F(CreateClusterAKS, FileRoad) {
  const std::string doc =
      "apiVersion: infra.plexora/v3\nkind: Whatever\nmetadata:\n  name: filed\nspec:\n  type: aks\n"
      "  cloudprovider: azure-creds\n  blueprint: web\n";
  auto path = (factory.HomePath() / "aks.yaml").string();
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // command reads it. Later writes to the same path replace the content.
  std::ofstream(path) << doc;
  ScriptGlobals();
  // The flag road's flags are not required, the parent's blueprint flag is not read.
  ASSERT_TRUE(Run({"-f", path, "-b", "ignored"}));
  auto c = fakeplatform::GetEdgeCluster(server, "p1", "filed");
  ASSERT_TRUE(c);
  EXPECT_EQ((*c)["cluster_blueprint"], "web");
  EXPECT_EQ((*c)["edge_provider_params"]["params_type"], 2);
  // The file must arrive byte for byte, including `kind: Whatever`, which this road does not
  // check.
  EXPECT_EQ((*c)["edge_provider_params"]["data"], doc);

  // The document's project wins; the blueprint defaults to "default".
  std::ofstream(path) << "metadata:\n  name: other\n  project: beta\nspec:\n  type: aks\n  cloudprovider: azure-creds\n";
  // "beta" is project p2, so the listing has to be scripted for that project instead of p1.
  ScriptGlobals("p2");
  ASSERT_TRUE(Run({"-f", path}));
  auto o = fakeplatform::GetEdgeCluster(server, "p2", "other");
  ASSERT_TRUE(o);
  EXPECT_EQ((*o)["cluster_blueprint"], "default");
  // Both projects hold a credential named azure-creds, cred-9 in p1 and cred-7 in p2, so this id
  // shows that the lookup used the document's project.
  EXPECT_EQ((*o)["provider_id"], "cred-7");

  // The first document has a wrong type and also no cloud provider, and the type is reported, so
  // that check comes first. The others lack a name, lack a provider, or name an unknown project.
  struct Case {
    std::string text;
    std::string error;
  } cases[] = {
      {"metadata:\n  name: x\nspec:\n  type: gke\n", "cluster types is not aks, type is gke"},
      {"spec:\n  type: aks\n  cloudprovider: c\n", "cluster name is required"},
      {"metadata:\n  name: x\nspec:\n  type: aks\n", "cloud Provider cannot be empty"},
      {"metadata:\n  name: x\n  project: gamma\nspec:\n  type: aks\n  cloudprovider: c\n",
       "failed to find project with name (gamma)"},
  };
  for (const auto& c : cases) {
    std::ofstream(path) << c.text;
    auto r = Run({"-f", path});
    ASSERT_FALSE(r) << c.error;
    EXPECT_EQ(r.error().Text(), c.error);
  }
  // The file still holds the last case's unknown project, yet the extra word is reported: the
  // arguments are checked before the document is used.
  EXPECT_EQ(Run({"-f", path, "c9"}).error().Text(), "unknown command \"c9\" for \"tkctl create cluster aks\"");
  // The extension alone decides here; the file exists.
  std::ofstream(factory.HomePath() / "aks.json") << "{}";
  EXPECT_EQ(Run({"-f", (factory.HomePath() / "aks.json").string()}).error().Text(),
            "file must a yaml file, file type is .json");

  // An unknown project flag fails before the file is read, even when the document names one.
  server.ClearJournal();
  // missing.yaml is never written, so opening it first would give a different error.
  auto r = Run({"-f", (factory.HomePath() / "missing.yaml").string(), "-p", "gamma"});
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "failed to find project with name (gamma)");
}

}  // namespace
}  // namespace tkctl::commands::aks
