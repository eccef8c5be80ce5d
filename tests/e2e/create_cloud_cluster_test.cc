// `create cluster eks` through the built binary against the fake platform: a table of flag
// combinations with the provider parameters each sends or the message each is refused
// with, and what a failure after the record was made tells the user; and the checks of
// `create cluster gke` that end it before any tool runs.
#include <gtest/gtest.h>

#include <filesystem>

#include "utils/json/nlohmann.h"

#include "tests/e2e/edge_fixture.h"
#include "tests/e2e/harness.h"
#include "tests/e2e/platform_config.h"
#include "tests/fakeplatform/edge_road.h"
#include "tests/fakeplatform/eks_road.h"
#include "tests/fakeplatform/fake_platform.h"
#include "tests/fakeplatform/provider_road.h"

namespace tkctl::tests::e2e {
namespace {

using nlohmann::json;
using testing::HasSubstr;

// The parameters of `eks e1 aws-creds --node-ami-family AmazonLinux2`, keys in byte order.
const char kDefaultParams[] =
    R"({"cluster_endpoint_access_type":"private","enable_access_for_alb_ingress_controller":false,)"
    R"("enable_access_to_appmesh":false,"enable_asg_access":true,"enable_external_dns_access":false,)"
    R"("enable_full_access_to_ecr":true,"instance_type":"m5.xlarge","node_ami_family":"AmazonLinux2",)"
    R"("node_labels":{},"node_private_networking":false,"node_security_groups":null,"node_volume_size":0,)"
    R"("node_volume_type":"gp2","node_zones":null,"nodes":2,"nodes_max":2,"nodes_min":2,"private_access":"true",)"
    R"("public_access":"false","region":"aws/us-west-2","ssh_public_key":"","tags":{},"version":"1.18",)"
    R"("vpc_cidr":"192.168.0.0/16","vpc_nat_mode":"Single","vpc_private_subnets":[],"vpc_public_subnets":[]})";

// Sets up the platform side that the cloud cluster commands talk to, on top of what the edge
// fixture starts, and gives the tests three helpers. Eks runs the built command, while Params and
// Wrote read back from the server's journal what that run sent. The journal keeps growing until a
// test clears it, so a test that runs several commands has to clear it between them for the
// helpers to speak of the latest run.
struct CreateCloudClusterTest : EdgeFixture {
  void SetUp() override {
    EdgeFixture::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so it has to be looked
    // for here; otherwise the routes would go onto a server that may not be usable.
    if (HasFatalFailure()) return;
    fakeplatform::InstallEksRoad(server);
    fakeplatform::InstallProviderRoad(server);
    // The flag tables name this credential as their second argument. No test in this file stores
    // other-creds, which is why the row naming it is refused.
    fakeplatform::PutProvider(server, "p1", {{"ID", "cred-7"}, {"name", "aws-creds"}, {"provider", 1}});
  }

  // Takes the arguments by value because the sub-command words are put in front of them: {"e1",
  // "aws-creds"} runs as create cluster eks e1 aws-creds.
  RunResult Eks(std::vector<std::string> args) {
    args.insert(args.begin(), {"create", "cluster", "eks"});
    return env.Run(args);
  }

  // The provider parameters the record update carried, or null when none was sent.
  json Params(const std::string& name) const {
    // The path is compared whole, so the later PUT to id-<name>/provision/ does not match. The
    // value of params is JSON text inside the JSON body, which is why the body is parsed first and
    // then the string found in it. The first matching request wins.
    for (const auto& r : server.Journal())
      if (r.method == "PUT" && r.path == "/edge/v1/projects/p1/edges/id-" + name + "/")
        return json::parse(json::parse(r.body)["edge_provider_params"]["params"].get<std::string>());
    // A null result makes the comparisons with non-null values fail in the caller instead of
    // ending the test with a parse error.
    return nullptr;
  }
  // A refused command may still look things up, so GET requests don't count; one request with
  // another method is enough for true.
  bool Wrote() const {
    for (const auto& r : server.Journal())
      if (r.method != "GET") return true;
    return false;
  }
};

// Follows one plain run from the requests it sends to the record it leaves, with the AMI family as
// the only option given.
TEST_F(CreateCloudClusterTest, DefaultsWithAnAmiFamilySendTheWholeParameterSet) {
  auto r = Eks({"e1", "aws-creds", "--node-ami-family", "AmazonLinux2"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "");
  std::vector<std::string> calls;
  std::string params_text;
  // Look-ups are skipped so that the list holds just the requests that change something, in the
  // order they came.
  for (const auto& q : server.Journal()) {
    if (q.method == "GET") continue;
    calls.push_back(q.method + " " + q.path);
    // The ending tells the record update from the provision call, whose path also contains id-e1
    // but ends in /provision/.
    if (q.method == "PUT" && q.path.ends_with("/id-e1/"))
      params_text = json::parse(q.body)["edge_provider_params"]["params"].get<std::string>();
  }
  // The order is part of the check: the record must exist before its parameters can be put on it,
  // and provisioning starts from the completed record.
  EXPECT_EQ(calls, (std::vector<std::string>{"POST /edge/v1/projects/p1/edges/", "PUT /edge/v1/projects/p1/edges/id-e1/",
                                             "PUT /edge/v1/projects/p1/edges/id-e1/provision/"}));
  // Compared as text and not as parsed JSON, so the key order, the spacing and the value types are
  // fixed as well, for instance "true" as a string for private_access but a bare false for
  // enable_access_to_appmesh.
  EXPECT_EQ(params_text, kDefaultParams);
  // Read from the platform's store after the run, which shows what the requests led to and not
  // just what they said.
  auto stored = fakeplatform::GetEdgeCluster(server, "p1", "e1");
  ASSERT_TRUE(stored);
  EXPECT_EQ((*stored)["cluster_blueprint"], "default");
  EXPECT_EQ((*stored)["Metro"]["name"], "aws/us-west-2");
  EXPECT_EQ((*stored)["provisioned"], true);
}

// Runs the table on one server. The accepted rows use the names c1 to c4, so none meets another's
// record; the refused rows can share c5 because they create nothing.
TEST_F(CreateCloudClusterTest, FlagCombinations) {
  struct Case {
    Args args;
    // Keys the parameters must hold (compared one by one); ignored when `error` is set.
    json expect;
    // Keys that must not be sent. In row c2 the argument ng1 is given without a node group type,
    // and neither nodegroup_name nor managed may appear.
    Args absent;
    // An empty text marks a row that must succeed; otherwise it is a part of the expected error
    // output.
    const char* error;
  };
  // Written as one word with an equals sign, so it never counts as a positional argument: {"c5",
  // ami} is refused with "only received 1".
  const std::string ami = "--node-ami-family=AmazonLinux2";
  const Case cases[] = {
      {{"c1", "aws-creds", "ng1", "--node-group-type", "managed", "--instance-type", "p2.xlarge"},
       {{"managed", true}, {"nodegroup_name", "ng1"}, {"instance_type", "p2.xlarge"}, {"node_ami", ""},
        {"node_security_groups", json::array()}, {"enable_full_access_to_ecr", true}},
       {},
       ""},
      {{"c2", "aws-creds", "ng1", "--custom-node-ami", "ami-123", "--security-group", "sg-1,sg-2"},
       {{"node_ami", "ami-123"}, {"node_security_groups", {"sg-1", "sg-2"}}},
       {"node_ami_family", "managed", "nodegroup_name"},
       ""},
      {{"c3", "aws-creds", ami, "--private-subnets", "s1", "--cluster-endpoint", "both", "--tags", "a=1,b=2",
        "--node-zone", "us-west-2a", "--node-labels", "k=v", "--max-pods-per-node", "30", "--private-ips"},
       {{"vpc_private_subnets", {"s1"}}, {"vpc_public_subnets", nullptr}, {"vpc_cidr", ""}, {"zones", json::array()},
        {"cluster_endpoint_access_type", "private_and_public"}, {"tags", {{"a", "1"}, {"b", "2"}}},
        {"node_zones", {"us-west-2a"}}, {"node_labels", {{"k", "v"}}}, {"max_pods_per_node", 30},
        {"node_private_networking", true}},
       {},
       ""},
      {{"c4", "aws-creds", "ng9", ami, "--node-group-type", "spot", "--spot-instance-types", "p2.xlarge,m5.2xlarge",
        "--spot-on-alloc-strat", "lowest-price", "--spot-instance-pools", "0", "--spot-on-demand-percentage-above-base-cap",
        "100", "--cluster-avail-zone", "us-west-2a,us-west-2b"},
       {{"managed", false}, {"nodegroup_name", "ng9"}, {"instance_type", "mixed"},
        {"instance_types", {"p2.xlarge", "m5.2xlarge"}}, {"spot_allocation_strategy", "lowest-price"},
        {"spot_instance_pools", 0}, {"max_price", "0.650000"}, {"on_demand_percentage_above_base_capacity", 100},
        {"zones", {"us-west-2a", "us-west-2b"}}},
       {},
       ""},
      {{"c5", "aws-creds"}, {}, {}, "you must provide one of --node-ami-family or --custom-node-ami"},
      {{"c5", "aws-creds", ami, "--node-group-type", "Managed"}, {}, {},
       "--node-group-type must be one of [managed|spot|none]"},
      {{"c5", "aws-creds", "--node-group-type", "managed", "--node-volume-type", "gp2"}, {}, {},
       "while creating a managed node group, cannot specify flags --max-pods-per-node, --node-volume-type, "
       "--node-ami-family, and --custom-node-ami"},
      {{"c5", "aws-creds", ami, "--custom-node-ami", "x"}, {}, {},
       "cannot use --node-ami-family and --custom-node-ami together"},
      {{"c5", "aws-creds", ami, "--node-group-type", "spot", "--spot-on-alloc-strat", "lowest-cost"}, {}, {},
       "--spot-on-alloc-strat must be one of [none|lowest-price|capacity-optimized]"},
      {{"c5", "aws-creds", ami, "--vpc-nat-mode", "single"}, {}, {},
       "--vpc-nat-mode must be one of [Single|Disable|HighlyAvailable]"},
      {{"c5", "aws-creds", "ng", "x", ami}, {}, {}, "accepts at most 3 arg(s), received 4"},
      {{"c5", ami}, {}, {}, "requires at least 2 arg(s), only received 1"},
      {{"c5", "aws-creds", ami, "--node-group-type", "spot"}, {}, {},
       "you must provide at least one instance type for flag --spot-instance-types"},
      {{"c5", "aws-creds", ami, "--node-group-type", "spot", "--spot-instance-types", "p2.xlarge,m5.large"}, {}, {},
       "instance type m5.large is not valid"},
      {{"c5", "aws-creds", ami, "--node-group-type", "spot", "--spot-instance-types", "p2.xlarge",
        "--spot-on-demand-percentage-above-base-cap", "0"},
       {}, {}, "flag --spot-on-demand-percentage-above-base-cap range is from 1 to 100 (inclusive)"},
      {{"c5", "aws-creds", ami, "--node-group-type", "spot", "--spot-instance-types", "p2.xlarge",
        "--spot-on-alloc-strat", "capacity-optimized"},
       {}, {}, "Spot allocation strategy and spot instance pools both cannot be specified"},
      {{"c5", "aws-creds", ami, "--region", "aws/us-west-2"}, {}, {}, "region aws/aws/us-west-2 does not exist"},
      {{"c5", "aws-creds", ami, "--version", "1.19"}, {}, {}, "eks version 1.19 does not exist"},
      {{"c5", "aws-creds", ami, "--vpc-cidr", "10.0.0.0/40"}, {}, {}, "invalid CIDR address: 10.0.0.0/40"},
      {{"c5", "aws-creds", ami, "--instance-type", "m6i.large"}, {}, {},
       "instance type m6i.large is not a valid instance type"},
      {{"c5", "aws-creds", ami, "--min-nodes", "3", "--max-nodes", "2"}, {}, {},
       "min node count cannot be more than max node count"},
      {{"c5", "aws-creds", ami, "--desired-nodes", "5"}, {}, {},
       "desired number of nodes cannot be more than max number of nodes"},
      {{"c5", "aws-creds", ami, "--node-volume-size", "-1"}, {}, {}, "node volume size cannot be less than zero"},
      {{"c5", "aws-creds", ami, "--max-pods-per-node", "-1"}, {}, {}, "max pods per node cannot be less than zero"},
      {{"c5", "other-creds", ami}, {}, {}, "cloud provider other-creds does not exist"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    // Wrote looks at the whole journal, so without this the POST of row c1 would make the later
    // refusals look as if they had created something.
    server.ClearJournal();
    auto r = Eks(c.args);
    // Tests the first character: a terminator there means the error text is empty and the row
    // expects success.
    if (*c.error) {
      EXPECT_EQ(r.exit_code, 1);
      EXPECT_THAT(r.err, HasSubstr(c.error));
      EXPECT_FALSE(Wrote()) << "nothing is created on a refusal";
      continue;
    }
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // The first argument is the cluster name, from which Params builds the record's path, so c1 is
    // looked for under id-c1.
    json params = Params(c.args[0]);
    // Indexing the non-const params adds a null for a missing key, which then differs from a
    // non-null expected value. The keys in absent are other ones, so the check after this loop is
    // not disturbed.
    for (const auto& [key, want] : c.expect.items()) EXPECT_EQ(params[key], want) << key;
    for (const auto& key : c.absent) EXPECT_FALSE(params.contains(key)) << key;
  }
}

TEST_F(CreateCloudClusterTest, AFailureAfterTheRecordWasMadeSaysWhatIsLeft) {
  // Only the provision call is answered with an error; the create and the update before it go
  // through, so the run fails at a point where the record already exists.
  server.Script("PUT", "/edge/v1/projects/p1/edges/id-e7/provision/",
                fakeplatform::Response::Json(500, {{"status_code", 500}, {"details", json::array()}}));
  auto r = Eks({"e7", "aws-creds", "--node-ami-family", "Ubuntu2004", "--description", "d"});
  EXPECT_EQ(r.exit_code, 1);
  // The user needs both facts, that the record stays and the command that removes it, and both
  // carry the cluster's name.
  EXPECT_THAT(r.err, HasSubstr("the cluster e7 was created on the platform and is left as it is; remove it with "
                               "\"tkctl delete cluster e7\" if it is not wanted"));
  auto stored = fakeplatform::GetEdgeCluster(server, "p1", "e7");
  ASSERT_TRUE(stored);
  // The description from the flags is still on the record, so the failure neither removed nor
  // reset it.
  EXPECT_EQ((*stored)["description"], "d");
}

TEST_F(CreateCloudClusterTest, GkeRefusalsComeBeforeAnyToolRuns) {
  // A gcloud on the search path that would leave a trace if it ran.
  std::string marker = env.Home() + "/gcloud-ran";
  // The script's one effect is to create the marker file, so the file's existence after the runs
  // tells whether it was started.
  env.WriteFile("bin/gcloud", "#!/bin/sh\ntouch '" + marker + "'\n");
  // The script needs the execute bit to be startable; without it the missing marker would prove
  // nothing.
  std::filesystem::permissions(env.Home() + "/bin/gcloud", std::filesystem::perms::owner_all);
  env.Set("TKCTL_TOOLS_PATH", env.Home() + "/bin");
  // The platform knows the single location loc1. The rows that use it get past the location check,
  // and "nowhere" is the one that fails there.
  server.Route("GET", "/edge/v1/metros/", [](fakeplatform::FakePlatform&, const fakeplatform::Request&,
                                              const std::smatch&) {
    return fakeplatform::Response::Json(200, {{"count", 1}, {"results", {{{"name", "loc1"}}}}});
  });
  struct Case {
    Args args;
    const char* error;
  };
  // Leaving --zone out and giving it empty are two different refusals: the first fails the
  // required-flag check, while the second satisfies that check and is stopped by the rule that a
  // region or zone must have a value.
  const Case cases[] = {
      {{}, "accepts 1 arg(s), received 0"},
      {{"g1", "g2"}, "accepts 1 arg(s), received 2"},
      {{"g1", "--gkeproject", "gp", "--location", "loc1", "--region", "r1"}, "required flag(s) \"zone\" not set"},
      {{"g1", "--gkeproject", "gp", "--location", "loc1", "--zone", ""}, "must specify GKE region or zone"},
      {{"g1", "--gkeproject", "gp", "--location", "nowhere", "--zone", "z"},
       "resource nowhere of type location not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    std::vector<std::string> args{"create", "cluster", "gke"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto r = env.Run(args);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_THAT(r.err, HasSubstr(c.error));
  }
  // Checked once after the loop, because nothing removes the marker: a start in one of the runs
  // would still show here.
  EXPECT_FALSE(std::filesystem::exists(marker));
  auto help = env.Run({"create", "cluster", "gke", "--help"});
  EXPECT_THAT(help.out, HasSubstr("It is passed to gcloud on its command line, where other local users may see it "
                                  "while gcloud runs."));
}

}  // namespace
}  // namespace tkctl::tests::e2e
