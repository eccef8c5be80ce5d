// `create node-group eks` and `create node-pool aks` through the built binary against the
// fake platform: the checks that refuse flags and arguments before any request (stderr,
// exit code 1), and the node-group record each road sends to the add request before the
// provision request.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "utils/json/nlohmann.h"

#include "tests/e2e/harness.h"
#include "tests/e2e/platform_config.h"
#include "tests/fakeplatform/edge_road.h"
#include "tests/fakeplatform/fake_platform.h"
#include "tests/fakeplatform/nodegroup_road.h"

namespace tkctl::tests::e2e {
namespace {

using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Fixture shared by the tests of both node-group families. Each test gets its own fake platform
// and its own home, with one EKS and one AKS cluster in project p1 and a config that points at
// that platform. A test runs the binary through env and then reads back from the server's journal
// what was sent. Writes() gives the order of the changing requests, AddBody() the record sent, and
// ExpectRefusals() runs cases that must fail before either exists.
struct NodeGroupCreate : ::testing::Test {
  // Declared before env, so it is destroyed after it: members go in reverse order of declaration.
  fakeplatform::FakePlatform server{fakeplatform::FakePlatform::Options{}};
  Env env;

  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so no test runs against a platform that
    // did not start.
    ASSERT_TRUE(server.Start());
    server.AddProject("p1", "alpha");
    fakeplatform::InstallEdgeRoad(server);
    fakeplatform::InstallNodeGroupRoad(server);
    // Names and ids differ on purpose in these records (eks1 is e1, aks1 is a1): the paths the
    // tests expect hold the id, which shows that the name on the command line was looked up.
    fakeplatform::PutEdgeCluster(server, "p1", {{"name", "eks1"}, {"id", "e1"}, {"cluster_type", "aws-eks"}});
    fakeplatform::PutEdgeCluster(server, "p1", {{"name", "aks1"}, {"id", "a1"}, {"cluster_type", "azure-aks"}});
    WritePlatformConfig(env, server, "p1", "alpha");
  }
  // Lists the requests that could change something, as method and path in the order they arrived.
  // GET lookups are left out, so a test does not depend on how a cluster is found.
  std::vector<std::string> Writes() const {
    Args out;
    for (const auto& r : server.Journal())
      if (r.method != "GET") out.push_back(r.method + " " + r.path);
    return out;
  }
  // The body of the add request (the last one sent).
  json AddBody() const {
    // A local copy, so that rbegin and rend below belong to one and the same container.
    const auto journal = server.Journal();
    // Walks from the newest request back. The provision request that follows an add ends in
    // /provision/ and so does not match the suffix.
    for (auto it = journal.rbegin(); it != journal.rend(); ++it)
      if (it->path.ends_with("/addnodegroup/")) return json::parse(it->body, nullptr, false);
    // Without an add request the result is JSON null, which equals none of the expected bodies.
    return nullptr;
  }
  // Runs the cases one after another on the same platform. Each must exit with 1, print nothing on
  // standard output and have its message directly after "Error: " on standard error. The journal
  // is not cleared here, so a test that has already created something must clear it before
  // calling.
  void ExpectRefusals(const std::vector<std::pair<std::vector<std::string>, std::string>>& cases) {
    for (const auto& [args, message] : cases) {
      auto r = env.Run(args);
      EXPECT_EQ(r.exit_code, 1) << ::testing::PrintToString(args);
      EXPECT_EQ(r.out, "") << ::testing::PrintToString(args);
      // A substring match: a case may give just the start of a long message.
      EXPECT_THAT(r.err, HasSubstr("Error: " + message)) << ::testing::PrintToString(args);
    }
    // Checked once, after the loop, for all cases together. Lookups by GET would not fail it.
    EXPECT_THAT(Writes(), IsEmpty());
  }
};

// Puts the two required names, group ng2 and cluster eks1, before the given words, so a case
// spells out just what it varies. An extra positional word lands after the cluster name.
std::vector<std::string> Eks(std::vector<std::string> more) {
  std::vector<std::string> args = {"create", "node-group", "eks", "ng2", "eks1"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}
// The spot checks apply to this group type, so each spot case starts from it and adds its own
// flags.
std::vector<std::string> Spot(std::vector<std::string> more) {
  std::vector<std::string> args = Eks({"--node-group-type", "spot"});
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST_F(NodeGroupCreate, EksChecksRefuseBeforeAnyRequest) {
  // Used by the case where ng2 stands in the place of the family name and is therefore read as a
  // command.
  const std::string file = env.WriteFile("ng.yaml", "metadata: {name: eks1, region: us-west-2}\n");
  // Several cases rest on defaults visible in the body of the next test. --min-nodes 3 and
  // --desired-nodes 3 are refused because the maximum defaults to 2. capacity-optimized alone is
  // refused because the instance pools default to 2; the next test passes 0 pools and gets
  // through. A price of 20.5 is refused here while 20 is accepted there, so these two cases fix
  // the upper bound.
  ExpectRefusals({
      {{"create", "node-group", "eks", "ng2"}, "requires at least 2 arg(s), only received 1"},
      {{"create", "ng", "ng2", "eks1", "-f", file}, "unknown command \"ng2\""},
      {Eks({"--node-group-type", "on-demand"}), "--node-group-type must be one of [managed|spot|none]"},
      {Eks({"--node-volume-type", "io1"}), "--node-volume-type must be one of [gp2|sc1|st1]"},
      {Eks({"--node-ami-family", "Ubuntu2204"}),
       "--node-ami-family must be one of [AmazonLinux2|Ubuntu1804|Ubuntu2004|Bottlerocket]"},
      {Eks({"--spot-on-alloc-strat", "lowest-cost"}),
       "--spot-on-alloc-strat must be one of [none|lowest-price|capacity-optimized]"},
      {Eks({"--node-ami-family", "Ubuntu2004", "--custom-node-ami", "ami-1"}),
       "cannot use --node-ami-family and --custom-node-ami together"},
      {Eks({"--node-group-type", "managed", "--max-pods-per-node", "30"}),
       "while creating a managed node group, cannot specify flags --max-pods-per-node, --node-volume-type, "
       "--node-ami-family, and --custom-node-ami"},
      {Spot({}), "you must provide at least one instance type for flag --spot-instance-types"},
      {Spot({"--spot-instance-types", "m5.xlarge,m5.large"}), "instance type m5.large is not valid"},
      {Spot({"--spot-instance-types", "m5.xlarge", "--spot-max-price", "0"}),
       "spot max instance price must be greater than zero and less than 20"},
      {Spot({"--spot-instance-types", "m5.xlarge", "--spot-max-price", "20.5"}),
       "spot max instance price must be greater than zero and less than 20"},
      {Spot({"--spot-instance-types", "m5.xlarge", "--spot-on-demand-percentage-above-base-cap", "0"}),
       "flag --spot-on-demand-percentage-above-base-cap range is from 1 to 100 (inclusive)"},
      {Spot({"--spot-instance-types", "m5.xlarge", "--spot-on-demand-base-cap", "-1"}),
       "flag --spot-on-demand-base-cap value must be greater than or equal to zero"},
      {Spot({"--spot-instance-types", "m5.xlarge", "--spot-instance-pools", "21"}),
       "number of spot instance pools should be (>= 1 and <= 20) for a spot node group"},
      {Spot({"--spot-instance-types", "m5.xlarge", "--spot-on-alloc-strat", "capacity-optimized"}),
       "Spot allocation strategy and spot instance pools both cannot be specified"},
      {Eks({"--instance-type", "m5.large"}), "instance type m5.large is not a valid instance type"},
      {Eks({"--node-volume-size", "-1"}), "node volume size cannot be less than zero"},
      {Eks({"--min-nodes", "3"}), "minimum number of nodes cannot be more than max number of nodes"},
      {Eks({"--min-nodes", "-1"}), "minimum number of nodes cannot be less than zero"},
      {Eks({"--max-nodes", "-1"}), "maximum number of nodes cannot be less than zero"},
      {Eks({"--desired-nodes", "-1"}), "desired number of nodes cannot be less than zero"},
      {Eks({"--desired-nodes", "3"}), "desired number of nodes cannot be more than max number of nodes"},
  });
}

TEST_F(NodeGroupCreate, EksFlagRoadSendsTheNodeGroup) {
  // The EKS road asks for at least two arguments, so a third is accepted and leaves no trace in
  // the body.
  auto r = env.Run(Eks({"extra-argument-ignored"}));
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "");
  // ElementsAre fixes both the number and the order: one add, then one provision under the id
  // ng-ng2.
  EXPECT_THAT(Writes(), ElementsAre("POST /edge/v1/projects/p1/edges/e1/addnodegroup/",
                                    "POST /edge/v1/projects/p1/edges/e1/addnodegroup/ng-ng2/provision/"));
  // Compared as a whole, so a key that is added or lost fails the test. Key order does not matter
  // to JSON equality. The price travels as a string with six decimals, and the spot settings are
  // sent even though this is not a spot group.
  EXPECT_EQ(AddBody(), json::parse(R"({"name":"ng2","nodegroup_name":"ng2","instance_type":"m5.xlarge",
      "node_type":"m5.xlarge","nodes":2,"nodes_min":2,"nodes_max":2,"node_volume_type":"gp2","max_price":"0.650000",
      "on_demand_percentage_above_base_capacity":60,"spot_instance_pools":2,"spot_allocation_strategy":"none",
      "enable_asg_access":true,"enable_full_access_to_ecr":true})"));

  // Cases that pass the checks, and what each sends.
  struct Case {
    Args args;
    json expected;  // keys of the add request's body
  };
  // Each case lists just the keys it is about; the rest of the body is not compared. A desired
  // count of 1 passes although the default minimum is 2, because the count is held against zero
  // and the maximum.
  const std::vector<Case> cases = {
      {Eks({"--desired-nodes", "1", "--description", "not sent"}), {{"nodes", 1}}},
      {Spot({"--spot-instance-types", "m5.xlarge", "--spot-max-price", "20"}),
       {{"instance_type", "mixed"}, {"node_type", "mixed"}, {"instance_types", {"m5.xlarge"}}, {"max_price", "20.000000"}}},
      {Spot({"--spot-instance-types", "m5.xlarge", "--spot-on-alloc-strat", "capacity-optimized",
             "--spot-instance-pools", "0"}),
       {{"spot_allocation_strategy", "capacity-optimized"}}},
      // The strategy names of the flag check are the ones the platform takes for spot groups.
      {Spot({"--spot-instance-types", "m5.xlarge", "--spot-on-alloc-strat", "lowest-price", "--spot-instance-pools",
             "0"}),
       {{"spot_allocation_strategy", "lowest-price"}}},
      {Eks({"--node-group-type", "managed", "--node-labels", "a=1", "--tags", "t=2", "--node-zone", "z1,z2",
            "--security-group", "sg1", "--node-instance-role-arn", "arn:aws:iam::1:role/n", "--private-ips",
            "--ecr-access=false"}),
       {{"managed", true}, {"node_labels", {{"a", "1"}}}, {"tags", {{"t", "2"}}}, {"node_zones", {"z1", "z2"}},
        {"node_security_groups", {"sg1"}}, {"node_instance_role_arn", "arn:aws:iam::1:role/n"},
        {"node_private_networking", true}, {"enable_full_access_to_ecr", nullptr}}},
      // The settings of groups that are not managed.
      {Eks({"--node-ami-family", "Bottlerocket", "--ec2-ssh-key", "k1", "--max-pods-per-node", "17"}),
       {{"node_ami_family", "Bottlerocket"}, {"ssh_public_key", "k1"}, {"max_pods_per_node", 17}}},
  };
  for (const auto& c : cases) {
    // Without this, a run that sent no add request would be judged by the body of the case before
    // it.
    server.ClearJournal();
    auto run = env.Run(c.args);
    ASSERT_EQ(run.exit_code, 0) << ::testing::PrintToString(c.args) << run.err;
    // Not const, because operator[] on a mutable object yields null for a missing key. That is how
    // the expected null for enable_full_access_to_ecr means that the key is absent or null.
    json body = AddBody();
    for (const auto& [key, value] : c.expected.items())
      EXPECT_EQ(body[key], value) << key << " " << ::testing::PrintToString(c.args);
  }
}

TEST_F(NodeGroupCreate, EksFileRoadSendsTheFileOnly) {
  // The cluster is named in the file alone: eks1 under metadata must lead to edge e1.
  const std::string text = "apiVersion: x/v1\nkind: ClusterConfig\nmetadata:\n  name: eks1\n  region: us-west-2\n";
  const std::string file = env.WriteFile("ng.yaml", text);
  // Flags other than the file play no part, and none of the flag checks apply.
  auto r = env.Run({"create", "node-group", "-f", file, "--min-nodes", "9"});
  // --min-nodes 9 would be refused on the flag road, where the maximum defaults to 2, so success
  // shows that the flag checks were skipped.
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // The text goes out byte for byte as the single key of the body, not as parsed YAML.
  EXPECT_EQ(AddBody(), json({{"config_file_content", text}}));
  EXPECT_THAT(Writes().front(), "POST /edge/v1/projects/p1/edges/e1/addnodegroup/");

  // The create above left writes in the journal, and ExpectRefusals demands that there are none.
  server.ClearJournal();
  const std::string no_region = env.WriteFile("bad.yaml", "metadata: {name: eks1}\n");
  // The same valid text under another extension, so the extension is the one thing left to refuse.
  const std::string not_yaml = env.WriteFile("ng.txt", text);
  ExpectRefusals({
      {{"create", "ng", "eks", "-f", no_region}, "Error in EKS configuration YAML: Region cannot be empty"},
      {{"create", "ng", "eks", "-f", not_yaml}, "file must a yaml file, file type is .txt"},
  });
}

// The AKS counterpart of Eks(): pool np1 on cluster aks1, then the given words.
std::vector<std::string> Aks(std::vector<std::string> more) {
  std::vector<std::string> args = {"create", "node-pool", "aks", "np1", "aks1"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST_F(NodeGroupCreate, AksChecksRefuseBeforeAnyRequest) {
  // Each of these three files lacks exactly one thing, so each reaches a different check: an empty
  // pool list, no cluster name, a pool without a name.
  const std::string no_pools = env.WriteFile("np.yaml", "metadata: {name: aks1}\nspec: {nodePools: []}\n");
  const std::string no_cluster = env.WriteFile("np2.yaml", "spec: {nodePools: [{name: a}]}\n");
  const std::string no_name = env.WriteFile("np3.yaml", "metadata: {name: aks1}\nspec: {nodePools: [{vmSize: x}]}\n");
  // Unlike EKS, the AKS flag road takes exactly two arguments, so a third is refused. With -f no
  // name is expected, and np1 is read as an unknown command.
  ExpectRefusals({
      {Aks({}), "k8s version is required. Set with --orchestrator-version <version>"},
      {{"create", "np", "aks", "np1"}, "accepts 2 arg(s), received 1"},
      {Aks({"extra", "--orchestrator-version", "1.29"}), "accepts 2 arg(s), received 3"},
      {{"create", "np", "aks", "np1", "-f", no_pools}, "unknown command \"np1\""},
      {{"create", "np", "aks", "-f", no_pools}, "at least one node pool is required"},
      {{"create", "np", "aks", "-f", no_cluster}, "cluster name is required"},
      {{"create", "np", "aks", "-f", no_name}, "node pool name is required"},
  });
}

TEST_F(NodeGroupCreate, AksFlagRoadSendsTheParameters) {
  // The zero disk size and the false auto-scaling flag are given explicitly. Both must reach the
  // platform, which shows that a flag counts by being given and not by having a non-zero value.
  auto r = env.Run(Aks({"--orchestrator-version", "1.29", "--disk-size", "0", "--node-labels", "a=1",
                        "--enable-auto-scaling=false", "--min-count", "1", "--max-count", "3", "--node-taints",
                        "k=v:NoSchedule", "--spot-max-price", "0.5", "--maximum-surge", "33%"}));
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_THAT(Writes(), ElementsAre("POST /edge/v1/projects/p1/edges/a1/addnodegroup/",
                                    "POST /edge/v1/projects/p1/edges/a1/addnodegroup/ng-np1/provision/"));
  json body = AddBody();
  EXPECT_EQ(body["name"], "np1");
  // params is a JSON document held in a string, so it is parsed a second time. Comparing the
  // parsed values keeps key order and spacing out of the test. The pool's name is empty inside it;
  // np1 stands in the outer body.
  EXPECT_EQ(json::parse(body["nodegroup_provider_params"]["params"].get<std::string>()),
            json::parse(R"({"resource_group_name":"","aks_cluster_params":null,"aks_nodepool_params":[{"name":"",
                "vm_size":"Standard_DS2_v2","os_disk_size_GB":0,"mode":"System","enable_auto_scaling":false,
                "count":1,"min_count":1,"max_count":3,"node_labels":{"a":"1"},"node_taints":["k=v:NoSchedule"],
                "upgrade_max_surge":"33%","spot_max_price":0.5,"orchestrator_version":"1.29"}]})"));

  // Without the flags that count only when given, their keys stay out; the count is always sent.
  server.ClearJournal();
  // Compared with the run above, os_disk_size_GB and enable_auto_scaling must now be absent, not
  // zero or false.
  auto plain = env.Run(Aks({"--orchestrator-version", "1.30", "--mode", "User"}));
  ASSERT_EQ(plain.exit_code, 0) << plain.err;
  EXPECT_EQ(json::parse(AddBody()["nodegroup_provider_params"]["params"].get<std::string>())["aks_nodepool_params"],
            json::parse(R"([{"name":"","vm_size":"Standard_DS2_v2","mode":"User","count":1,
                             "orchestrator_version":"1.30"}])"));
}

TEST_F(NodeGroupCreate, AksFileRoadSendsTheFileForTheFirstPool) {
  // Two pools, to show which one names the request: pool-a, the first.
  const std::string text =
      "apiVersion: infra.k8smgmt.io/v3\nkind: Cluster\nmetadata:\n  name: aks1\n"
      "spec:\n  nodePools:\n  - name: pool-a\n  - name: pool-b\n";
  const std::string file = env.WriteFile("np.yaml", text);
  // No version is needed, and flags play no part.
  auto r = env.Run({"create", "nodepool", "aks", "-f", file, "--count", "7"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  json body = AddBody();
  EXPECT_EQ(body["name"], "pool-a");
  // The whole file is sent, pool-b included, although the request carries the first pool's name.
  EXPECT_EQ(body["nodegroup_provider_params"]["data"], text);
  EXPECT_FALSE(body["nodegroup_provider_params"].contains("params"));
  // One add and one provision for a file with two pools.
  EXPECT_THAT(Writes(), ElementsAre("POST /edge/v1/projects/p1/edges/a1/addnodegroup/",
                                    "POST /edge/v1/projects/p1/edges/a1/addnodegroup/ng-pool-a/provision/"));
}

}  // namespace
}  // namespace tkctl::tests::e2e
