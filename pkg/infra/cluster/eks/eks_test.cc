// The EKS provider parameters (each setter's keys and refusals, the final check) and the EKS
// calls of the older cluster road against the fake platform: the requests of a creation in
// their order with their bodies, what a failure leaves, endpoint access and upgrade bodies.
#include <gtest/gtest.h>

#include <functional>

#include "pkg/infra/cluster/cluster_testing.h"
#include "pkg/infra/cluster/eks/eks.h"
#include "pkg/infra/cluster/eks/params.h"
#include "tests/fakeplatform/eks_road.h"
#include "tests/fakeplatform/provider_road.h"

namespace tkctl::cluster::eks {
namespace {

using nlohmann::json;

// Folds a result into one text, so a table row can hold either "<ok>" or the expected message and
// be compared with a single EXPECT_EQ.
std::string Err(const utils::Result<void>& r) { return r ? std::string("<ok>") : r.error().Text(); }

// Each row runs one setter on a fresh object. Matching is exact: "single" is refused although
// "Single" is a NAT mode, and "Both" although "both" is an endpoint kind.
TEST(EksParams, SingleValueSettersCheckTheirTables) {
  struct Case {
    std::function<utils::Result<void>(json&)> set;
    const char* key;
    const char* want;  // the stored value, or the error when `error` is set
    bool error;
  };
  // The region rows pin the stored form: names carry one "aws/" in front, so the bare name and the
  // doubled prefix are both refused. The CIDR rows accept IPv4 and IPv6, but refuse an IPv4 prefix
  // length of 33 and an address with no length.
  const Case cases[] = {
      {[](json& p) { return SetVersion(p, "1.18"); }, "version", "1.18", false},
      {[](json& p) { return SetVersion(p, "1.19"); }, "version", "eks version 1.19 does not exist", true},
      {[](json& p) { return SetRegion(p, "aws/us-west-2"); }, "region", "aws/us-west-2", false},
      {[](json& p) { return SetRegion(p, "us-west-2"); }, "region", "region us-west-2 does not exist", true},
      {[](json& p) { return SetRegion(p, "aws/aws/us-west-2"); }, "region",
       "region aws/aws/us-west-2 does not exist", true},
      {[](json& p) { return SetVpcNatGatewayMode(p, "single"); }, "vpc_nat_mode",
       "nat gateway mode single does not exist", true},
      {[](json& p) { return SetNodeVolumeType(p, "io1"); }, "node_volume_type",
       "node volume type io1 is not a valid type", true},
      {[](json& p) { return SetNodeAmiFamily(p, "Ubuntu2204"); }, "node_ami_family",
       "ami family Ubuntu2204 is not a vald value", true},
      {[](json& p) { return SetNodeAmiFamily(p, "Bottlerocket"); }, "node_ami_family", "Bottlerocket", false},
      {[](json& p) { return SetVpcCidr(p, "10.0.0.0/8"); }, "vpc_cidr", "10.0.0.0/8", false},
      {[](json& p) { return SetVpcCidr(p, "fd00::/64"); }, "vpc_cidr", "fd00::/64", false},
      {[](json& p) { return SetVpcCidr(p, "10.0.0.0/33"); }, "vpc_cidr", "invalid CIDR address: 10.0.0.0/33", true},
      {[](json& p) { return SetVpcCidr(p, "10.0.0.0"); }, "vpc_cidr", "invalid CIDR address: 10.0.0.0", true},
      {[](json& p) { return SetInstanceType(p, "p2.xlarge"); }, "instance_type", "p2.xlarge", false},
      {[](json& p) { return SetInstanceType(p, "t3a.xlarge"); }, "instance_type", "t3a.xlarge", false},
      {[](json& p) { return SetInstanceType(p, "m6i.large"); }, "instance_type",
       "instance type m6i.large is not a valid instance type", true},
      {[](json& p) { return SetClusterEndpointAccess(p, "Both"); }, "cluster_endpoint_access_type",
       "cluster endpoint Both is not a valid type", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.want);
    json p = json::object();
    auto r = c.set(p);
    if (c.error) {
      EXPECT_EQ(Err(r), c.want);
      // A refusal must leave the key absent, which holds because the setters in these rows check
      // before they write.
      EXPECT_FALSE(p.contains(c.key)) << p.dump();
    } else {
      ASSERT_TRUE(r) << r.error().Text();
      EXPECT_EQ(p.at(c.key), c.want);
    }
  }
}

TEST(EksParams, EndpointAccessAndVpcKeys) {
  json p = json::object();
  // "both" is stored under another name, private_and_public, and the two access flags are the
  // texts "true" and "false", not JSON booleans.
  ASSERT_TRUE(SetClusterEndpointAccess(p, "both"));
  EXPECT_EQ(p, json::parse(R"({"cluster_endpoint_access_type":"private_and_public",
                               "private_access":"true","public_access":"true"})"));
  // The object still holds the flags of "both", so this shows that a second call overwrites them:
  // private_access goes from "true" to "false".
  ASSERT_TRUE(SetClusterEndpointAccess(p, "public"));
  EXPECT_EQ(p["private_access"], "false");
  EXPECT_EQ(p["public_access"], "true");

  json existing = json::object();
  // Private subnets are given and public ones are not, so the first become an array and the second
  // null. The whole object is compared, so an extra key would fail too.
  ASSERT_TRUE(ExistingVpc(existing, std::vector<std::string>{"subnet-1"}, std::nullopt));
  EXPECT_EQ(existing, json::parse(R"({"vpc_cidr":"","vpc_nat_mode":"Single","vpc_private_subnets":["subnet-1"],
                                      "vpc_public_subnets":null,"zones":[]})"));

  json created = json::object();
  // With nullopt for the zones no "zones" key is written, and the comparison of the whole object
  // would reveal one.
  ASSERT_TRUE(AutoCreateVpc(created, "192.168.0.0/16", "HighlyAvailable", std::nullopt));
  EXPECT_EQ(created, json::parse(R"({"vpc_cidr":"192.168.0.0/16","vpc_nat_mode":"HighlyAvailable",
                                     "vpc_private_subnets":[],"vpc_public_subnets":[]})"));
  json zoned = json::object();
  // A list that is given but empty still counts as given: zones becomes [] where nullopt wrote no
  // key.
  ASSERT_TRUE(AutoCreateVpc(zoned, "192.168.0.0/16", "Single", std::vector<std::string>{}));
  EXPECT_EQ(zoned["zones"], json::array());
  json bad = json::object();
  EXPECT_EQ(Err(AutoCreateVpc(bad, "192.168.0.0/16", "None", std::nullopt)), "nat gateway mode None does not exist");
  EXPECT_EQ(bad["vpc_cidr"], "192.168.0.0/16");  // what was written before the failure stays
}

TEST(EksParams, NodeGroups) {
  json managed = json::object();
  // An empty name leaves nodegroup_name out. The other settings are written as blanks, zero, false
  // or an empty array, with managed set to true.
  ASSERT_TRUE(SetManagedNodeGroup(managed, ""));
  EXPECT_EQ(managed, json::parse(R"({"enable_full_access_to_ecr":false,"managed":true,"max_pods_per_node":0,
                                     "node_ami":"","node_ami_family":"","node_security_groups":[],
                                     "node_volume_type":""})"));

  json spot = json::object();
  // The numbers after the strategy are pools 0, price 0.65, base capacity 0 and percentage 60. The
  // price is a float, about 0.64999998, and six decimals round it to "0.650000".
  ASSERT_TRUE(SetSpotNodeGroup(spot, "ng", std::vector<std::string>{"p2.xlarge"}, "lowest-price", 0, 0.65f, 0, 60));
  EXPECT_EQ(spot, json::parse(R"({"instance_type":"mixed","instance_types":["p2.xlarge"],"managed":false,
                                  "max_price":"0.650000","nodegroup_name":"ng","on_demand_base_capacity":0,
                                  "on_demand_percentage_above_base_capacity":60,"spot_allocation_strategy":"lowest-price",
                                  "spot_instance_pools":0})"));

  struct Case {
    TextList types;
    const char* strategy;
    long long pools;
    float price;
    long long base, percentage;
    const char* want;
  };
  const std::vector<std::string> one{"m5.2xlarge"};
  // Each failing row breaks one rule and keeps the values checked before it valid, since the
  // setter stops at its first refusal. With "none" the pools must be 1 to 20, so 0 and 21 miss on
  // either side; a named strategy refuses 2 pools. The last row shows that the type list is tested
  // for being given, not for its length.
  const Case cases[] = {
      {one, "none", 21, 1, 0, 1, "number of spot instance pools should be (>= 1 and <= 20) for a spot node group"},
      {one, "none", 0, 1, 0, 1, "number of spot instance pools should be (>= 1 and <= 20) for a spot node group"},
      {one, "lowest-price", 2, 1, 0, 1, "Spot allocation strategy and spot instance pools both cannot be specified"},
      {one, "", 2, 1, 0, 1, "you must provide a valid spot allocation strategy for a spot node group"},
      {one, "lowest-cost", 0, 1, 0, 1, "you must provide a valid spot allocation strategy for a spot node group"},
      {std::nullopt, "none", 2, 1, 0, 1, "you must provide at least one instance type for a spot node group"},
      {one, "lowest-price", 0, 0, 0, 1, "spot max price cannot be less than or equal to zero for a spot node group"},
      {one, "none", 2, 1, -1, 1, "on demand base capacity cannot be less than zero for a spot node group"},
      {one, "none", 2, 1, 0, -1,
       "on demand percentage above base capacity cannot be less than zero for a spot node group"},
      {std::vector<std::string>{}, "capacity-optimized", 0, 0.5f, 1, 1, "<ok>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.want);
    json p = json::object();
    EXPECT_EQ(Err(SetSpotNodeGroup(p, "", c.types, c.strategy, c.pools, c.price, c.base, c.percentage)), c.want);
    // This is written before the first check, so it must be there after a refusal as well as after
    // success.
    EXPECT_EQ(p["instance_type"], "mixed");
  }
  // A price refused after the list was stored leaves the list written.
  json partial = json::object();
  EXPECT_FALSE(SetSpotNodeGroup(partial, "", one, "lowest-price", 0, 0, 0, 1));
  EXPECT_EQ(partial["instance_types"], json(one));

  json typed = {{"node_group_type", "spot"}, {"instance_types", {"p2.xlarge", "m5.large"}}};
  // For a spot map the argument "m5.xlarge" is not looked at, though it is a supported type. The
  // loop accepts p2.xlarge and stops at m5.large, and instance_type already reads "mixed" by then.
  EXPECT_EQ(Err(SetInstanceType(typed, "m5.xlarge")), "instance type m5.large is not a valid instance type");
  EXPECT_EQ(typed["instance_type"], "mixed");
  // A missing list takes the same path as an empty one.
  json empty_spot = {{"node_group_type", "spot"}};
  EXPECT_EQ(Err(SetInstanceType(empty_spot, "m5.xlarge")), "Spot nodegroup type should have atleast one instance type");
}

TEST(EksParams, PostValidateChecksInOrder) {
  // This base passes as it stands, so a row's message comes from its patch. The counts matter to
  // the rows below: with nodes_max at 5, a nodes_min or nodes of 6 is one too many.
  const json base = {{"region", "aws/us-west-2"}, {"version", "1.18"}, {"vpc_nat_mode", "Single"},
                     {"nodes", 1},                {"nodes_min", 3},   {"nodes_max", 5}};
  struct Case {
    json patch;
    const char* want;
  };
  // The volume rows turn on "managed". With false, a blank type is refused, which leaves two
  // spaces in the message; with true, or with no such key, even "io2" passes unchecked. The last
  // row breaks region and version together and expects the region's message, since the region is
  // checked first.
  const Case cases[] = {
      {json::object(), "<ok>"},
      {{{"region", "us-west-2"}}, "region us-west-2 is not a valid aws region"},
      {{{"version", "1.14"}}, "eks version 1.14 does not exist"},
      {{{"managed", false}, {"node_volume_type", ""}}, "node volume type  is not a valid type"},
      {{{"managed", true}, {"node_volume_type", "io2"}}, "<ok>"},
      {{{"node_volume_type", "io2"}}, "<ok>"},
      {{{"node_ami_family", "Windows"}}, "node ami family Windows is not a valid value"},
      {{{"node_ami_family", ""}}, "<ok>"},
      {{{"vpc_nat_mode", "Double"}}, "vpc nat mode Double is not a valid value"},
      {{{"nodes_min", -1}}, "minimum number of nodes cannot be less than zero"},
      {{{"nodes_max", -1}}, "maximum number of nodes cannot be less than zero"},
      {{{"nodes", -1}}, "desired number of nodes cannot be less than zero"},
      {{{"nodes_min", 6}}, "minimum number of nodes cannot be more than max number of nodes"},
      {{{"nodes", 6}}, "desired number of nodes cannot be more than max number of nodes"},
      {{{"region", "x"}, {"version", "y"}}, "region x is not a valid aws region"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.want);
    json p = base;
    // The patch replaces top-level keys in this row's own copy of the base, so nothing carries
    // over to the next row.
    p.update(c.patch);
    EXPECT_EQ(Err(EKSPostValidate(p)), c.want);
  }
}

// Sets up a fake platform with one AWS provider in project p1. Tests make the real calls through
// Cfg() and then read the server's journal of requests through Calls and BodyOf.
class EksRestTest : public cluster::testing::EdgeTest {
 protected:
  void SetUp() override {
    // The base set-up runs first, then the roads are installed on the server and the provider is
    // stored. The name "aws-creds" is what Params asks for, and the ID "cred-7" is what the update
    // body must carry.
    EdgeTest::SetUp();
    fakeplatform::InstallEksRoad(server);
    fakeplatform::InstallProviderRoad(server);
    fakeplatform::PutProvider(server, "p1", {{"ID", "cred-7"}, {"name", "aws-creds"}, {"provider", 1}});
  }
  // Fixes the credential and the project, so a test states what varies. A creation goes ahead with
  // one of params and config filled, not both and not neither. The default region has no "aws/" in
  // front, which lets a test see the prefix added.
  static EksClusterParams Params(std::string params, std::string config, std::string region = "us-west-2") {
    return {.cloud_credential = "aws-creds",
            .project_id = "p1",
            .params = std::move(params),
            .config = std::move(config),
            .region = std::move(region)};
  }
  // Keeps the journal's order, which the creation test relies on, and leaves out GET requests, so
  // look-ups made on the way do not count as changes.
  std::vector<std::string> Calls() const {
    std::vector<std::string> out;
    for (const auto& r : server.Journal())
      if (r.method != "GET") out.push_back(r.method + " " + Target(r));
    return out;
  }
  // Returns the first match, so of two requests with the same method and suffix a test sees the
  // earlier one. The suffix is matched at the end of the path: "/id-e2/" finds the update and not
  // the labels call below it. With no match the result is JSON null, which differs from an
  // expected object.
  json BodyOf(const std::string& method, const std::string& suffix) const {
    for (const auto& r : server.Journal())
      if (r.method == method && r.path.ends_with(suffix)) return json::parse(r.body);
    return nullptr;
  }
};

TEST_F(EksRestTest, CreationSendsTheRecordThenLabelsThenProvisioning) {
  auto made =
      NewEksCluster(Cfg(), "e2", "desc", "default", "v1",
                    std::map<std::string, std::string>{{"team", "a"}}, Params(R"({"region":"aws/us-west-2"})", ""));
  ASSERT_FALSE(made.error) << made.error->Text();
  ASSERT_TRUE(made.edge);
  // The last three paths carry the record's id, id-e2, so the POST that makes the record comes
  // first. Provisioning comes last, once the update and the labels have been sent.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"POST /edge/v1/projects/p1/edges/",
                                               "PUT /edge/v1/projects/p1/edges/id-e2/",
                                               "PUT /edge/v1/projects/p1/edges/id-e2/labels/",
                                               "PUT /edge/v1/projects/p1/edges/id-e2/provision/"}));
  json created = BodyOf("POST", "/edges/");
  EXPECT_EQ(created["name"], "e2");
  EXPECT_EQ(created["description"], "desc");
  EXPECT_EQ(created["cluster_type"], "aws-eks");
  EXPECT_EQ(created["provision_params"],
            json::parse(R"({"environmentProvider":"AWS","kubernetesProvider":"EKS","provisionEnvironment":"CLOUD",
                            "provisionPackageType":"","provisionType":"CREATE","state":"CONFIG"})"));
  // The blueprint is not part of the first request; its name and version go out together with the
  // update.
  EXPECT_FALSE(created.contains("cluster_blueprint"));

  json updated = BodyOf("PUT", "/id-e2/");
  // The record is made in state CONFIG and moves to PROVISION with this update, ahead of the
  // provision call itself.
  EXPECT_EQ(updated["provision_params"]["state"], "PROVISION");
  // The region was given as "us-west-2" and goes out with the prefix added.
  EXPECT_EQ(updated["Metro"]["name"], "aws/us-west-2");
  EXPECT_EQ(updated["auto_create"], true);
  EXPECT_EQ(updated["cluster_blueprint"], "default");
  EXPECT_EQ(updated["cluster_blueprint_version"], "v1");
  EXPECT_EQ(updated["provider_type"], 1);
  EXPECT_EQ(updated["provider_id"], "cred-7");
  EXPECT_EQ(updated["edge_provider_params"]["params_type"], 1);
  // The parameters travel as one JSON text inside the body, not as a nested object, so the string
  // must match character for character. Type 1 goes with this form; configuration text gets type 2
  // and the key "data".
  EXPECT_EQ(updated["edge_provider_params"]["params"], R"({"region":"aws/us-west-2"})");
  EXPECT_EQ(BodyOf("PUT", "/labels/"), json::parse(R"({"team":"a"})"));
  EXPECT_EQ(BodyOf("PUT", "/provision/"), json::object());
}

TEST_F(EksRestTest, ConfigurationTextAndRegionAlreadyPrefixed) {
  auto made = NewEksCluster(Cfg(), "e3", "", "bp", "", std::nullopt,
                            Params("", "kind: ClusterConfig\n", "aws/eu-west-1"));
  ASSERT_FALSE(made.error) << made.error->Text();
  json updated = BodyOf("PUT", "/id-e3/");
  // A region that already has the prefix goes out unchanged; adding it again would give
  // "aws/aws/eu-west-1".
  EXPECT_EQ(updated["Metro"]["name"], "aws/eu-west-1");
  EXPECT_EQ(updated["edge_provider_params"]["params_type"], 2);
  EXPECT_EQ(updated["edge_provider_params"]["data"], "kind: ClusterConfig\n");
  EXPECT_EQ(Calls().size(), 3u);  // no labels call without labels
}

TEST_F(EksRestTest, FailuresBeforeAndAfterTheRecordExists) {
  // The four calls up to the journal check each fail on their input: both forms given, neither
  // given, no blueprint, and an unknown credential.
  auto both = NewEksCluster(Cfg(), "e4", "", "bp", "", std::nullopt, Params("{}", "x"));
  EXPECT_EQ(both.error->Text(), "Internal Error: EKS Params and Config cannot be set together");
  auto none = NewEksCluster(Cfg(), "e4", "", "bp", "", std::nullopt, Params("", ""));
  EXPECT_EQ(none.error->Text(), "Internal Error: EKS Params and Config params cannot be unset");
  auto no_blueprint = NewEksCluster(Cfg(), "e4", "", "", "", std::nullopt, Params("{}", ""));
  EXPECT_TRUE(no_blueprint.error);
  auto no_credential = NewEksCluster(Cfg(), "e4", "", "bp", "", std::nullopt,
                                     {.cloud_credential = "other", .project_id = "p1", .params = "{}"});
  EXPECT_EQ(no_credential.error->Text(), "cloud provider other does not exist");
  EXPECT_FALSE(no_credential.edge);
  // Calls leaves out GET requests, so this proves that nothing was changed on the platform, while
  // look-ups may have been made.
  EXPECT_TRUE(Calls().empty());

  // The record and its update succeed and the provision call gets a 500, so the failure comes when
  // the cluster already exists. The result then holds an error and an edge at once.
  server.Script("PUT", "/edge/v1/projects/p1/edges/id-e5/provision/",
                fakeplatform::Response::Json(500, {{"status_code", 500}, {"details", json::array()}}));
  auto half = NewEksCluster(Cfg(), "e5", "", "bp", "", std::nullopt, Params("{}", ""));
  ASSERT_TRUE(half.error);
  ASSERT_TRUE(half.edge);  // the caller can name the cluster that was made
  EXPECT_EQ(half.edge->EdgeData.Name, "e5");
}

TEST_F(EksRestTest, EndpointAccessAndUpgradeBodies) {
  // The upgrade call checks the requested groups against these two names, and sends both when none
  // are requested.
  fakeplatform::PutEdgeCluster(server, "p1",
                               {{"name", "e9"},
                                {"id", "k9"},
                                {"cluster_type", "aws-eks"},
                                {"nodegroups", {{{"name", "ng-a"}}, {{"name", "ng-b"}}}}});
  fakeplatform::PutEdgeCluster(server, "p1", {{"name", "m1"}, {"id", "k1"}, {"cluster_type", "manual"}});
  auto& logger = log::GetLogger();
  ASSERT_TRUE(UpdateEndpointCluster(Cfg(), "e9", "p1", true, false, logger));
  // Access that is false is left out of the body, not sent as false.
  EXPECT_EQ(BodyOf("POST", "/k9/updateclusterendpoints/"), json::parse(R"({"private_access":true})"));

  struct Case {
    const char* name;
    const char* scope;
    bool retry;
    std::vector<std::string> groups;
    const char* target;
    const char* body;  // "" when the call fails before sending
    const char* error;
  };
  // Control-plane-only drops the given "ng-a". With "both" and no groups, the cluster's own two
  // are sent. The unknown "ng-c" stops the call before a changing request goes out. For the manual
  // cluster "any" passes as given, although that cluster lists no groups, and no upgrade_component
  // is sent.
  const Case cases[] = {
      {"e9", "control-plane-only", false, {"ng-a"}, "/edge/v1/projects/p1/edges/k9/kubeupgrade/",
       R"({"version_name":"1.18","upgrade_component":"control plane"})", ""},
      {"e9", "both", true, {}, "/edge/v1/projects/p1/edges/k9/kubeupgrade/?retry=true",
       R"({"version_name":"1.18","upgrade_component":"control plane and nodegroups","nodegroups":["ng-a","ng-b"]})", ""},
      {"e9", "node-groups-only", false, {"ng-b"}, "/edge/v1/projects/p1/edges/k9/kubeupgrade/",
       R"({"version_name":"1.18","upgrade_component":"nodegroups","nodegroups":["ng-b"]})", ""},
      {"e9", "node-pools-only", false, {"ng-c"}, "", "", "nodegroup/nodepool ng-c not found in the cluster"},
      {"m1", "both", false, {"any"}, "/edge/v1/projects/p1/edges/k1/kubeupgrade/",
       R"({"version_name":"1.18","nodegroups":["any"]})", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scope);
    // Drops the requests of the previous row, and of the endpoint update before the loop, so that
    // exactly one POST can be expected below.
    server.ClearJournal();
    auto r = UpgradeClusterEks(Cfg(), c.name, "1.18", "p1", c.scope, c.retry, c.groups, logger);
    if (*c.error) {
      EXPECT_EQ(Err(r), c.error);
      EXPECT_TRUE(Calls().empty());
      continue;
    }
    ASSERT_TRUE(r) << r.error().Text();
    auto posts = Seen("POST");
    ASSERT_EQ(posts.size(), 1u);
    // The target includes the query, which is where retry shows up; the body has no field for it.
    EXPECT_EQ(Target(posts[0]), c.target);
    // Both sides are parsed, so key order and spacing do not matter.
    EXPECT_EQ(json::parse(posts[0].body), json::parse(c.body));
  }
}

}  // namespace
}  // namespace tkctl::cluster::eks
