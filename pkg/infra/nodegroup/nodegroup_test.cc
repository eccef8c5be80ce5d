// The node-group and node-pool clients against the fake platform: each operation's request
// (method, path with query, body), the two-step creation, the AKS pool update with its two
// editors, and the refusals that send nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "pkg/infra/cluster/cluster_testing.h"
#include "pkg/runtime/log/log.h"
#include "pkg/infra/nodegroup/nodegroup.h"
#include "pkg/infra/nodepool/nodepool.h"
#include "tests/fakeplatform/nodegroup_road.h"

namespace tkctl::nodegroup {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

// Each test starts with one EKS and one AKS cluster stored on the fake server under project p1,
// whose names differ from their ids, so a path built from the name would not match.
class NodeGroupTest : public cluster::testing::EdgeTest {
 protected:
  void SetUp() override {
    EdgeTest::SetUp();
    fakeplatform::InstallNodeGroupRoad(server);
    // Lets debug lines reach `lines` as well as info lines.
    logger.SetLevel(log::Level::kDebug);
    // Two groups for the two sides of the image id check: ng-ami has an AMI family and must refuse
    // an image id, ng-custom has none and accepts it.
    fakeplatform::PutEdgeCluster(
        server, "p1",
        {{"name", "eks1"},
         {"id", "e1"},
         {"cluster_type", "aws-eks"},
         {"nodegroups", {{{"name", "ng-ami"}, {"id", "i1"}, {"node_ami_family", "AmazonLinux2"}},
                         {{"name", "ng-custom"}, {"id", "i2"}}}}});
    // One pool for each stored form the update meets: np-params holds JSON parameters (type 1),
    // np-file a YAML cluster file (type 2), np-zero parameters under type 0, and np-bare nothing
    // to edit. The internal section in np-file is there to be dropped by the editor.
    fakeplatform::PutEdgeCluster(
        server, "p1",
        {{"name", "aks1"},
         {"id", "a1"},
         {"cluster_type", "azure-aks"},
         {"nodegroups",
          {{{"name", "np-params"},
            {"id", "n1"},
            {"nodegroup_provider_params",
             {{"params_type", 1},
              {"params", R"({"aks_nodepool_params":[{"name":"np-params","count":1,"min_count":1,"max_count":3}]})"}}}},
           {{"name", "np-file"},
            {"id", "n2"},
            {"nodegroup_provider_params",
             {{"params_type", 2},
              {"data", "apiVersion: v1\nspec:\n  internal:\n    secret: x\n  nodePools:\n  - name: np-file\n"
                       "    properties:\n      count: 2\n      mode: User\n"}}}},
           {{"name", "np-zero"},
            {"id", "n3"},
            {"nodegroup_provider_params", {{"params_type", 0}, {"params", R"({"aks_nodepool_params":[{}]})"}}}},
           {{"name", "np-bare"}, {"id", "n4"}}}}});
  }
  // An empty body gives a null value, because json::parse throws on empty text.
  json LastBody() const { return Last().body.empty() ? json() : json::parse(Last().body); }
  // Reads the group from the fake's own state and not from a request, so it shows what the
  // operation left behind. The cluster must be one that is stored; an unknown group gives a null
  // value.
  json StoredGroup(const std::string& cluster, const std::string& name) {
    auto c = fakeplatform::GetEdgeCluster(server, "p1", cluster);
    for (const auto& ng : (*c)["nodegroups"])
      if (ng["name"] == name) return ng;
    return nullptr;
  }


  // Takes the pool update's summary in tests that do not look at it.
  std::ostringstream null_out;
  std::vector<std::string> lines;
  // The callback writes into `lines`, which is declared above the logger so that it is built
  // before it and destroyed after it.
  log::Logger logger{[this](std::string_view l) { lines.emplace_back(l); }, [] { return std::int64_t{0}; }};
};

// Runs every operation from one table and compares the complete request, so a change of method,
// path, query or body shows up under the name of its case.
TEST_F(NodeGroupTest, EksOperationsSendTheirRequests) {
  // The cases call with the name eks1, and the e1 here proves that it was resolved to the id.
  const std::string edge = "/edge/v1/projects/p1/edges/e1/";
  struct Case {
    const char* name;
    std::function<utils::Result<void>()> call;
    // Method and path with query in one string, the form in which Writes() lists requests.
    std::string target;
    const char* body;  // "" for no body bytes
    // Text that must occur in some captured line, or null where no line is checked, as for the
    // upgrades.
    const char* info;
  };
  // The lambdas capture by reference and run later in the loop, inside this same test, so what
  // they refer to is still alive. The rows favour edge values: a capacity of "07" that must stay
  // text, unset spot figures, labels given out of order and an empty tag map.
  const std::vector<Case> cases = {
      {"drain", [&] { return DrainEksNodegroup("ng1", "eks1", "p1", logger, Cfg()); }, "POST " + edge + "drainnodegroup/ng1/",
       "", "Draining nodegroup ."},
      {"uncordon", [&] { return UnCordonEksNodegroup("ng1", "eks1", "p1", logger, Cfg()); },
       "POST " + edge + "uncordonnodegroup/ng1/", "", "uncordon nodegroup ."},
      {"delete", [&] { return DeleteEksNodegroup("ng1", "eks1", "p1", logger, Cfg()); },
       "DELETE " + edge + "deletenodegroup/ng1/", R"({"cluster_name":"eks1","name":"ng1"})", "Deleting nodegroup ."},
      {"scale", [&] { return ScaleEksNodegroup("ng1", "eks1", "07", "p1", logger, Cfg()); }, "POST " + edge + "scalenodegroup/",
       R"({"nodeGroupName":"ng1","nodeGroupDesiredCapacity":"07"})", "Scaling nodegroup ."},
      {"spot without optional values",
       [&] { return UpdateNodegroupSpotConfiguration("ng1", "eks1", "p1", {"0.5", {}, "lowest-price", {}, {}, {}}, logger, Cfg()); },
       "POST " + edge + "updatespotnodegroup/",
       R"({"instance_types":[],"max_price":"0.5","on_demand_base_capacity":null,"on_demand_percentage_above_base_capacity":null,"spot_allocation_strategy":"lowest-price","node_group_name":"ng1"})",
       "Finished updating spot configuration for nodegroup."},
      {"spot with every value",
       [&] {
         // Filled by position: price "1", base capacity 2, an empty strategy that must still be
         // sent, the instance types, 50 percent above base and 3 pools.
         return UpdateNodegroupSpotConfiguration("ng1", "eks1", "p1", {"1", 2, "", {"m5.large"}, 50, 3}, logger, Cfg());
       },
       "POST " + edge + "updatespotnodegroup/",
       R"({"instance_types":["m5.large"],"max_price":"1","on_demand_base_capacity":2,"on_demand_percentage_above_base_capacity":50,"spot_instance_pools":3,"spot_allocation_strategy":"","node_group_name":"ng1"})",
       "Started nodegroup spot update."},
      {"labels", [&] { return UpdateNodegroupLabels("ng1", "eks1", {{"b", "2"}, {"a", "1"}}, "p1", logger, Cfg()); },
       "POST " + edge + "nodegroup/ng1/updatelabels/", R"({"labels":{"a":"1","b":"2"}})", "Updating nodegroup labels."},
      {"no tags", [&] { return UpdateNodegroupTags("ng1", "eks1", {}, "p1", logger, Cfg()); },
       "POST " + edge + "nodegroup/ng1/updatetags/", "{}", "Updating nodegroup tags ."},
      {"upgrade with retry",
       [&] { return UpgradeNodegroup("p1", "eks1", "ng-custom", "1.29", true, "ami-1", true, true, logger, Cfg()); },
       "POST " + edge + "upgradenodegroup/ng-custom/?retry=true",
       R"({"version_name":"1.29","image_update":true,"image_id":"ami-1","check_override":true})", nullptr},
      {"upgrade image only", [&] { return UpgradeNodegroup("p1", "eks1", "ng-ami", "", true, "", false, false, logger, Cfg()); },
       "POST " + edge + "upgradenodegroup/ng-ami/", R"({"image_update":true})", nullptr},
      {"pool upgrade", [&] { return nodepool::UpgradeNodepool("p1", "aks1", "np-file", "1.30", false, false, logger, Cfg()); },
       "POST /edge/v1/projects/p1/edges/a1/upgradenodegroup/np-file/", R"({"version_name":"1.30"})", nullptr},
  };
  for (const auto& c : cases) {
    // Journal and lines are emptied for each case, so neither a request nor a log line of an
    // earlier case can satisfy this one.
    server.ClearJournal();
    lines.clear();
    auto r = c.call();
    ASSERT_TRUE(r) << c.name << ": " << r.error().Text();
    // Exactly one entry: the cluster lookup made beforehand does not count as a write.
    EXPECT_THAT(Writes(), ::testing::ElementsAre(c.target)) << c.name;
    if (*c.body) {
      // Parsing and dumping the expected text as ordered_json evens out spacing but keeps the key
      // order, so the order of the members in the body is checked too.
      EXPECT_EQ(Last().body, nlohmann::ordered_json::parse(c.body).dump()) << c.name;
    } else {
      EXPECT_EQ(Last().body, "") << c.name;
    }
    if (c.info) {
      EXPECT_THAT(lines, ::testing::Contains(HasSubstr(c.info))) << c.name;
    }
  }
}

// Covers refusals at different depths: some come before the cluster lookup, others need its
// result. In both cases the message must match in full and no change may reach the server.
TEST_F(NodeGroupTest, RefusalsSendNothing) {
  struct Case {
    std::function<utils::Result<void>()> call;
    std::string message;
  };
  const std::vector<Case> cases = {
      {[&] { return NewAKSNodePool("p1", "aks1", "np", "", std::nullopt, logger, Cfg()); },
       "both config file and params cannot be empty"},
      {[&] { return NewAKSNodePool("p1", "aks1", "np", "kind: x", std::string("{}"), logger, Cfg()); },
       "both config file and params cannot be specified together"},
      {[&] { return UpgradeNodegroup("p1", "eks1", "ng-ami", "", false, "ami-1", false, false, logger, Cfg()); },
       "cannot specify an image id within the launch template, since your nodegroup: ng-ami, is configured to use an "
       "EKS optimized AMI, use --image-update"},
      {[&] { return UpgradeNodegroup("p1", "eks1", "ng-x", "1.29", false, "", false, false, logger, Cfg()); },
       "error finding nodegroup ng-x in cluster eks1"},
      {[&] { return DrainEksNodegroup("ng1", "nope", "p1", logger, Cfg()); }, "resource nope of type cluster not found"},
      {[&] { return UpdateAKSNodePool("p1", "aks1", "np-x", {.Mode = "System"}, logger, Cfg(), null_out); },
       "node pool with name \"np-x\" not found in cluster \"aks1\""},
      {[&] { return UpdateAKSNodePool("p1", "aks1", "np-bare", {.Mode = "System"}, logger, Cfg(), null_out); },
       "no params present for node pool: np-bare"},
  };
  for (const auto& c : cases) {
    // Without this, a write from an earlier case would be counted against the current one.
    server.ClearJournal();
    auto r = c.call();
    ASSERT_FALSE(r) << c.message;
    EXPECT_EQ(r.error().Text(), c.message);
    // Only writes are ruled out; the lookup itself may well have been sent.
    EXPECT_THAT(Writes(), ::testing::IsEmpty()) << c.message;
  }
}

// Takes both AKS forms and the EKS form through creation, then breaks the add reply to show that
// the second step depends on it.
TEST_F(NodeGroupTest, CreationAddsThenProvisions) {
  ASSERT_TRUE(NewAKSNodePool("p1", "aks1", "np9", "kind: ClusterConfig\n", std::nullopt, logger, Cfg()));
  // The fake answers the add of np9 with the id ng-np9, so the second path proves that the id
  // comes from the reply and not from the name.
  EXPECT_THAT(Writes(), ::testing::ElementsAre("POST /edge/v1/projects/p1/edges/a1/addnodegroup/",
                                              "POST /edge/v1/projects/p1/edges/a1/addnodegroup/ng-np9/provision/"));
  // The last request is the provision, which carries an empty object and not an empty body.
  EXPECT_EQ(LastBody(), json::object());
  json stored = StoredGroup("aks1", "np9");
  EXPECT_EQ(stored["nodegroup_provider_params"]["params_type"], 2);
  EXPECT_EQ(stored["nodegroup_provider_params"]["data"], "kind: ClusterConfig\n");
  // The form that was not chosen must be absent, not stored as empty text.
  EXPECT_FALSE(stored["nodegroup_provider_params"].contains("params"));

  ASSERT_TRUE(NewAKSNodePool("p1", "aks1", "np8", "", std::string(R"({"resource_group_name":"rg"})"), logger, Cfg()));
  stored = StoredGroup("aks1", "np8");
  EXPECT_EQ(stored["nodegroup_provider_params"]["params_type"], 1);
  // The parameters are kept as one JSON string, exactly as given, and not as a nested object.
  EXPECT_EQ(stored["nodegroup_provider_params"]["params"], R"({"resource_group_name":"rg"})");
  EXPECT_FALSE(stored["nodegroup_provider_params"].contains("data"));

  models::NodegroupData eks;
  eks.Name = "ng9";
  eks.ConfigFileContent = "kind: ClusterConfig\n";
  auto created = NewEksNodegroup(eks, "eks1", "p1", logger, Cfg());
  ASSERT_TRUE(created) << created.error().Text();
  // The caller gets the id the service assigned, which the input did not have.
  EXPECT_EQ(created->NodegroupData.Id.value_or(""), "ng-ng9");

  // A reply without the group's id: the stored group stays, nothing is provisioned.
  server.ClearJournal();
  // The scripted reply succeeds but has only a name, so creation passes the decoding and stops at
  // the identifier check.
  server.Script("POST", "/edge/v1/projects/p1/edges/e1/addnodegroup/", fakeplatform::Response::Json(200, {{"name", "x"}}));
  auto no_id = NewEksNodegroup(eks, "eks1", "p1", logger, Cfg());
  ASSERT_FALSE(no_id);
  EXPECT_EQ(no_id.error().Text(), "response did not contain nodegroup identifier");
  // The one write is the add; a second would mean that a provision was sent without an id.
  EXPECT_EQ(Writes().size(), 1u);
}

// Follows three stored forms through edit, PUT and provision, then checks the refusal for a
// cluster of another type.
TEST_F(NodeGroupTest, PoolUpdateEditsTheStoredFormAndProvisions) {
  std::ostringstream out;
  ASSERT_TRUE(UpdateAKSNodePool("p1", "aks1", "np-params",
                                {.MinCount = 2, .MaxCount = 5, .ScalingType = "auto", .UpgradeMaximumSurge = "33%"},
                                logger, Cfg(), out));
  // Mode was not set, so its line is printed with nothing after the colon.
  EXPECT_EQ(out.str(),
            "Project ID: p1\nCluster Name: aks1\nNodepool Name: np-params\nAuto Scaling\n\tMin Count: 2\n\tMax Count: "
            "5\nMode: \nSurge: 33%\n");
  // The id n1 comes from the stored pool. The PUT must precede the provision, and ElementsAre
  // checks that order.
  EXPECT_THAT(Writes(), ::testing::ElementsAre("PUT /edge/v1/projects/p1/edges/a1/addnodegroup/n1/",
                                              "POST /edge/v1/projects/p1/edges/a1/addnodegroup/n1/provision/"));
  // Parsed a second time because the parameters are JSON text inside a JSON document.
  json params = json::parse(StoredGroup("aks1", "np-params")["nodegroup_provider_params"]["params"].get<std::string>());
  // The stored count 1, minimum 1 and maximum 3 become count 5, minimum 2 and maximum 5: with auto
  // scaling the count ends up at the new maximum. The comparison is by value, so key order is free
  // here.
  EXPECT_EQ(params["aks_nodepool_params"][0],
            json::parse(R"({"name":"np-params","count":5,"min_count":2,"max_count":5,"vmss_node_pool":true,
                            "enable_auto_scaling":true,"upgrade_max_surge":"33%"})"));

  // The cluster file form: only the mode changes, and the internal section is dropped.
  ASSERT_TRUE(UpdateAKSNodePool("p1", "aks1", "np-file", {.Mode = "System"}, logger, Cfg(), out));
  // Compared as exact text, so the layout and order of the remaining YAML must survive the edit,
  // with count still 2.
  EXPECT_EQ(StoredGroup("aks1", "np-file")["nodegroup_provider_params"]["data"],
            "apiVersion: v1\nspec:\n  nodePools:\n  - name: np-file\n    properties:\n      count: 2\n      mode: System\n");

  // params_type 0 is the parameters form.
  ASSERT_TRUE(UpdateAKSNodePool("p1", "aks1", "np-zero", {.Count = 3, .ScalingType = "manual"}, logger, Cfg(), out));
  // The pool starts as an empty object, so this also shows that manual scaling adds the count and
  // the flag where they were missing.
  EXPECT_EQ(json::parse(StoredGroup("aks1", "np-zero")["nodegroup_provider_params"]["params"].get<std::string>()),
            json::parse(R"({"aks_nodepool_params":[{"count":3,"enable_auto_scaling":false}]})"));

  // Not an AKS cluster: the summary is printed all the same.
  std::ostringstream eks_out;
  // eks1 has no group called ng, yet the message is about the cluster type, because that check
  // comes before the search for the pool.
  auto refused = UpdateAKSNodePool("p1", "eks1", "ng", {.Count = 1, .ScalingType = "manual"}, logger, Cfg(), eks_out);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().Text(), "operation valid only on AKS clusters");
  EXPECT_EQ(eks_out.str(), "Project ID: p1\nCluster Name: eks1\nNodepool Name: ng\nManual Scaling\n\tCount: 1\nMode: \nSurge: \n");
}

// Calls the two editors directly, without server or logger, for both stored forms.
TEST(PoolEditors, ManualScalingDropsTheBoundsAndErrorsNameTheirStep) {
  auto params = updateAKSNodepoolParams(R"({"aks_nodepool_params":[{"min_count":1,"max_count":4,"count":2}]})",
                                        {.Count = 3, .ScalingType = "manual"});
  ASSERT_TRUE(params);
  // The bounds 1 and 4 are gone, the count went from 2 to 3, and auto scaling is switched off
  // explicitly.
  EXPECT_EQ(json::parse(*params), json::parse(R"({"aks_nodepool_params":[{"count":3,"enable_auto_scaling":false}]})"));
  auto config = updateAKSNodepoolConfig("spec:\n  nodePools:\n  - properties:\n      minCount: 1\n      maxCount: 4\n",
                                        {.Count = 3, .ScalingType = "manual"});
  ASSERT_TRUE(config);
  // The same change in the YAML form, whose keys are in camel case. The count was absent before
  // and is added.
  EXPECT_EQ(*config, "spec:\n  nodePools:\n  - properties:\n      count: 3\n      enableAutoScaling: false\n");
  // A string stands where the editor expects the list of pools, so setting the mode has nowhere to
  // go and must give an error that names this step.
  auto bad = updateAKSNodepoolParams(R"({"aks_nodepool_params":"text"})", {.Mode = "User"});
  ASSERT_FALSE(bad);
  EXPECT_THAT(bad.error().Text(), ::testing::StartsWith("error setting mode in params: "));
  // Here spec is a number and cannot hold pools. Both bounds would fail, and the minimum is the
  // one reported.
  auto bad_config = updateAKSNodepoolConfig("spec: 1\n", {.MinCount = 1, .MaxCount = 2, .ScalingType = "auto"});
  ASSERT_FALSE(bad_config);
  EXPECT_THAT(bad_config.error().Text(), ::testing::StartsWith("error setting min count in config: "));
}

}  // namespace
}  // namespace tkctl::nodegroup
