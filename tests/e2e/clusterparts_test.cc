// The node-group, node-pool and EKS add-on commands run as a user would against the fake
// platform: the confirmation question, each command's request, and the checks that refuse
// arguments and flags before anything is sent.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "utils/json/nlohmann.h"

#include "tests/e2e/edge_fixture.h"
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

// Shared ground for the cluster-part tests: one fake server and one command environment, with an
// EKS cluster "eks1" already known to project p1. A test runs a command line through env.Run, then
// reads the server's journal to see what was sent. Writes() gives the changing requests in order
// and LastBody() the JSON of the newest request. The journal grows over a test until ClearJournal
// is called, so expectations on Writes() count earlier commands too.
struct ClusterPartCommands : EdgeFixture {
  void SetUp() override {
    EdgeFixture::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so without this check
    // the lines below would go on with a half-prepared server.
    if (HasFatalFailure()) return;
    fakeplatform::InstallNodeGroupRoad(server);
    // Name and id differ on purpose: commands are given "eks1", while the expected paths carry
    // "e1". The node group goes the other way, since its paths carry the name ng1 and not the id
    // i1. The extra pair of braces around the node group makes nodegroups an array holding one
    // object.
    fakeplatform::PutEdgeCluster(server, "p1",
                                 {{"name", "eks1"},
                                  {"id", "e1"},
                                  {"cluster_type", "aws-eks"},
                                  {"nodegroups", {{{"name", "ng1"}, {"id", "i1"}}}}});
  }
  // The writing requests, as "METHOD path?query".
  std::vector<std::string> Writes() const {
    Args out;
    // GETs are left out because a command may look up the cluster before it writes. A query is
    // appended only when present, so "POST /a" with query "retry=true" becomes "POST
    // /a?retry=true".
    for (const auto& r : server.Journal())
      if (r.method != "GET") out.push_back(r.method + " " + r.path + (r.query.empty() ? "" : "?" + r.query));
    return out;
  }
  // Looks at the newest request of any method, GETs included, so it shows a write's body only if
  // no lookup follows that write. The journal must not be empty, as back() on an empty container
  // is undefined. With exceptions turned off, a body that isn't JSON yields a discarded value,
  // which equals nothing and fails the comparison instead of throwing.
  json LastBody() const { return json::parse(server.Journal().back().body, nullptr, false); }
};

TEST_F(ClusterPartCommands, DeleteAsksFirst) {
  const std::string del = "DELETE /edge/v1/projects/p1/edges/e1/deletenodegroup/ng1/";
  // A bare Enter counts as a refusal, just like "n" and "no". Declining is not an error: the exit
  // code stays 0 and the question is the whole output.
  for (const char* answer : {"n\n", "\n", "no\n"}) {
    auto r = env.Run({"delete", "node-group", "ng1", "eks1"}, answer);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, "Are you sure you want to perform this operation? (y/n): ");
  }
  // Placed after the loop, this covers the three declined runs at once, because the journal has
  // not been cleared.
  EXPECT_THAT(Writes(), IsEmpty());
  // The capital Y shows that the answer's case does not matter for a yes, and "ng" that the short
  // noun reaches the same request.
  auto yes = env.Run({"delete", "ng", "ng1", "eks1"}, "Y\n");
  EXPECT_EQ(yes.exit_code, 0) << yes.err;
  EXPECT_THAT(Writes(), ElementsAre(del));
  EXPECT_EQ(LastBody(), json({{"cluster_name", "eks1"}, {"name", "ng1"}}));
  // With -y the question is not even printed, hence the empty output. The third noun, node-pool,
  // leads to the same DELETE.
  auto flagged = env.Run({"delete", "node-pool", "ng1", "eks1", "-y"});
  EXPECT_EQ(flagged.exit_code, 0) << flagged.err;
  EXPECT_EQ(flagged.out, "");
  // The first DELETE is still in the journal, so the second run makes two equal entries.
  EXPECT_THAT(Writes(), ElementsAre(del, del));
}

// Table test: each row is run against a fresh journal, and its last write, body and printed text
// are compared.
TEST_F(ClusterPartCommands, EachCommandSendsItsRequest) {
  const std::string edge = "/edge/v1/projects/p1/edges/e1/";
  struct Case {
    Args args;
    std::string write;
    // Bodies are compared as parsed JSON, so key order and spacing in the row are free, but types
    // count: "0" and 0 differ.
    const char* body;  // "" for no body bytes
    const char* out;
  };
  // Several rows pin details that are easy to lose. The desired node count travels as the string
  // "0", yet the on-demand percentage as the number 100. Spot settings left out are still sent, as
  // "", null or "none". Giving --image-id alone also turns image_update on. With both --labels and
  // --tags, the tags request has to be the last write. The drain row passes a surplus argument,
  // which is accepted.
  const std::vector<Case> cases = {
      {{"scale", "ng", "ng1", "eks1", "--desired-nodes", "0"}, "POST " + edge + "scalenodegroup/",
       R"({"nodeGroupName":"ng1","nodeGroupDesiredCapacity":"0"})", ""},
      {{"update", "node-group", "ng1", "eks1", "--labels", "a=1", "--tags", "t=2"},
       "POST " + edge + "nodegroup/ng1/updatetags/", R"({"tags":{"t":"2"}})", ""},
      {{"update", "ng", "sc", "ng1", "eks1", "--instance-types", "m5.large,m5.xlarge",
        "--on-demand-percentage-above-base-capacity", "100"},
       "POST " + edge + "updatespotnodegroup/",
       R"({"instance_types":["m5.large","m5.xlarge"],"max_price":"","on_demand_base_capacity":null,"on_demand_percentage_above_base_capacity":100,"spot_allocation_strategy":"none","node_group_name":"ng1"})",
       ""},
      {{"upgrade", "node-group", "ng1", "eks1", "--image-id", "ami-1"}, "POST " + edge + "upgradenodegroup/ng1/",
       R"({"image_update":true,"image_id":"ami-1"})", ""},
      {{"upgrade", "node-pool", "ng1", "eks1", "--version", "1.30", "--retry"},
       "POST " + edge + "upgradenodegroup/ng1/?retry=true", R"({"version_name":"1.30"})", ""},
      {{"drain", "node-group", "ng1", "eks1", "extra"}, "POST " + edge + "drainnodegroup/ng1/", "", ""},
      {{"uncordon", "ng", "ng1", "eks1"}, "POST " + edge + "uncordonnodegroup/ng1/", "", ""},
      {{"create", "eksaddon", "eks1", "--name", "vpc-cni", "--attach-policy-arn", "arn:aws:iam::1:policy/p"},
       "POST " + edge + "addons",
       R"({"name":"vpc-cni","attachPolicyARNs":["arn:aws:iam::1:policy/p"],"force":false,"wait":false})",
       "Request submitted successfully to create EKS Managed Addons.\n"},
      {{"update", "eksaddon", "eks1", "--name", "vpc-cni", "--version", "v2", "--wait"}, "PUT " + edge + "addons",
       R"({"name":"vpc-cni","version":"v2","force":false,"wait":true})",
       "Request submitted successfully to update EKS Managed Addon.\n"},
      {{"delete", "eksaddon", "eks1", "--name", "vpc-cni"}, "DELETE " + edge + "addons",
       R"({"name":"vpc-cni","preserve":false})", "Request submitted successfully to delete EKS Managed Addon.\n"},
  };
  for (const auto& c : cases) {
    // Without this, a command that sent nothing could pass on the write left by the row before it.
    server.ClearJournal();
    auto r = env.Run(c.args);
    ASSERT_EQ(r.exit_code, 0) << ::testing::PrintToString(c.args) << r.err;
    // Must be fatal, since back() on the next line needs at least one entry.
    ASSERT_FALSE(Writes().empty()) << ::testing::PrintToString(c.args);
    EXPECT_EQ(Writes().back(), c.write) << ::testing::PrintToString(c.args);
    // An empty expected body is compared as raw text, because empty text is not valid JSON and its
    // discarded parse result would never compare equal.
    if (*c.body) {
      EXPECT_EQ(LastBody(), json::parse(c.body)) << ::testing::PrintToString(c.args);
    } else {
      EXPECT_EQ(server.Journal().back().body, "") << ::testing::PrintToString(c.args);
    }
    EXPECT_EQ(r.out, c.out) << ::testing::PrintToString(c.args);
  }
}

// Table test for bad input: each row must exit with 1 and name its problem on stderr, and the
// journal must hold no write after the whole run.
TEST_F(ClusterPartCommands, RefusalsSendNothing) {
  struct Case {
    Args args;
    std::string message;
  };
  // Limits are probed just outside the range, such as -1 nodes, 101 percent and a price or pool
  // count of 0. The strategy "none" is refused when typed, although it is the value sent when the
  // flag is left out. A node pool's upgrade messages do not mention --image-id, unlike a node
  // group's. In the first add-on row the role ARN has five colon-separated sections where six are
  // needed; a policy ARN is given too, so that row also fixes that the format check comes before
  // the "only one of" check.
  const std::vector<Case> cases = {
      {{"delete", "ng", "ng1"}, "requires at least 2 arg(s), only received 1"},
      {{"scale", "ng", "ng1", "eks1"}, "desired nodes count not provided"},
      {{"scale", "ng", "ng1", "eks1", "--desired-nodes", "-1"}, "desired nodes count cannot be less than 0"},
      {{"scale", "ng", "ng1", "eks1", "--desired-nodes", "x"}, "strconv.ParseInt: parsing \"x\": invalid syntax"},
      {{"update", "ng", "sc", "ng1", "eks1", "--instance-types", "a", "--on-demand-percentage-above-base-capacity",
        "101"},
       "On demand percentage above base capacity should be between 0 and 100"},
      {{"update", "ng", "sc", "ng1", "eks1", "--instance-types", "a", "--spot-allocation-strategy", "none"},
       "Valid spot allocation stratergies are: lowest-price capacity-optimized"},
      {{"update", "ng", "sc", "ng1", "eks1", "--instance-types", "a", "--max-price", "abc"}, "Max price should be a number"},
      {{"update", "ng", "sc", "ng1", "eks1", "--instance-types", "a", "--max-price", "0"}, "Max price should be positive"},
      {{"update", "ng", "sc", "ng1", "eks1", "--instance-types", "a", "--spot-instance-pools", "0"},
       "Spot instance pools should be positive"},
      {{"upgrade", "ng", "ng1", "eks1", "--version", "1.29", "--image-id", "ami"},
       "both --version and --image-update or --image-id cannot be specified together"},
      {{"upgrade", "ng", "ng1", "eks1"}, "at least one of --version or --image-update or --image-id should be specified"},
      {{"upgrade", "np", "ng1", "eks1"}, "at least one of --version or --image-update should be specified"},
      {{"upgrade", "np", "ng1", "eks1", "--version", "1", "--image-update"},
       "both --version and --image-update cannot be specified together"},
      {{"create", "eksaddon", "eks1", "--name", "a", "--service-account-role-arn", "arn:aws:iam:1:role",
        "--attach-policy-arn", "arn:aws:iam::1:policy/p"},
       "service account role arn 'arn:aws:iam:1:role' is not valid: arn: not enough sections"},
      {{"create", "eksaddon", "eks1", "--name", "a", "--service-account-role-arn", "role"},
       "service account role arn 'role' is not valid: arn: invalid prefix"},
      {{"create", "eksaddon", "eks1", "--name", "a", "--service-account-role-arn", "arn:aws:iam::1:role/r",
        "--attach-policy-arn", "arn:aws:iam::1:policy/p"},
       "only one of service account role arn or attach policy arns needs to be set"},
      {{"delete", "eksaddon", "eks1", "x"}, "accepts 1 arg(s), received 2"},
  };
  for (const auto& c : cases) {
    auto r = env.Run(c.args);
    EXPECT_EQ(r.exit_code, 1) << ::testing::PrintToString(c.args);
    // A substring match, so the rows need not repeat the text around the message.
    EXPECT_THAT(r.err, HasSubstr(c.message)) << ::testing::PrintToString(c.args);
  }
  // Writes() skips GETs, so a refusal that comes after a cluster lookup still satisfies this.
  EXPECT_THAT(Writes(), IsEmpty());

  // The surplus arguments show that this command answers the same way without counting them. Here
  // stderr is compared in full.
  auto placeholder = env.Run({"get", "nodegroup", "a", "b", "c"});
  EXPECT_EQ(placeholder.exit_code, 1);
  EXPECT_EQ(placeholder.err, "Error: Command not implemented yet\n");
  EXPECT_EQ(placeholder.out, "");
}

TEST_F(ClusterPartCommands, AddOnListAsTableOrJson) {
  // The single-element braces become a JSON array, so attachPolicyARNs is a list with one ARN, as
  // the JSON output below confirms.
  fakeplatform::PutEksReply(server, "addons",
                            json::array({{{"name", "vpc-cni"}, {"version", "v1"}, {"attachPolicyARNs", {"arn:p"}}}}));
  auto table = env.Run({"get", "eksaddon", "eks1"});
  ASSERT_EQ(table.exit_code, 0) << table.err;
  EXPECT_THAT(table.out, HasSubstr("SERVICE ACCOUNT ROLE ARN"));
  EXPECT_THAT(table.out, HasSubstr("vpc-cni"));
  auto as_json = env.Run({"get", "eksaddon", "eks1", "-o", "json"});
  ASSERT_EQ(as_json.exit_code, 0) << as_json.err;
  // Parsing the output first keeps the test independent of indentation and key order; stray text
  // around the JSON would make the parse throw and fail the test.
  EXPECT_EQ(json::parse(as_json.out), json::parse(R"([{"name":"vpc-cni","version":"v1","attachPolicyARNs":["arn:p"]}])"));
  // An unknown output format is not an error: the command succeeds and prints nothing, with no
  // fallback to the table.
  auto other = env.Run({"get", "eksaddon", "eks1", "-o", "j"});
  EXPECT_EQ(other.exit_code, 0) << other.err;
  EXPECT_EQ(other.out, "");
}

// Two YAML documents, with the service accounts in the second, so a reader that stops at the first
// would not find sa1. The account has no namespace, which the update test relies on.
constexpr char kIrsaClusterConfig[] =
    "kind: Cluster\n---\nkind: ClusterConfig\niam:\n  serviceAccounts:\n"
    "  - metadata: {name: sa1}\n    attachPolicyARNs: [arn:aws:iam::1:policy/old]\n"
    "    permissionsBoundary: arn:aws:iam::1:policy/b\n    tags: {team: a}\n";

// Takes service accounts and then identity mappings through create, update, list and delete on one
// cluster. LastBody() is read right after the command it belongs to, because the next run adds to
// the same journal.
TEST_F(ClusterPartCommands, IamServiceAccountsAndIdentityMappings) {
  // Puts eks1 in again under the same id, now with a stored config. The update below needs it,
  // since the boundary and tags it must send come from there and not from its flags.
  fakeplatform::PutEdgeCluster(server, "p1",
                               {{"name", "eks1"}, {"id", "e1"}, {"cluster_type", "aws-eks"}, {"config_file", kIrsaClusterConfig}});
  const std::string edge = "/edge/v1/projects/p1/edges/e1/";
  // The policy is written as YAML but must arrive as a JSON object under attachPolicy. The quoted
  // version stays a string.
  const std::string policy = env.WriteFile("policy.yaml", "Version: \"2012-10-17\"\nStatement: []\n");
  // No namespace is given, so the body must carry "default".
  auto created = env.Run({"create", "irsa", "eks1", "--name", "sa2", "--policy-document", policy, "--role-only"});
  ASSERT_EQ(created.exit_code, 0) << created.err;
  EXPECT_EQ(created.out, "Request submitted successfully to create IAM service account(s).\n");
  EXPECT_EQ(LastBody(), json::parse(R"([{"metadata":{"name":"sa2","namespace":"default"},
                                          "attachPolicy":{"Statement":[],"Version":"2012-10-17"},"roleOnly":true}])"));

  // Only the policy ARNs change; the stored boundary and tags stay.
  auto updated = env.Run({"update", "irsa", "eks1", "--name", "sa1", "--policy-arn", "arn:aws:iam::1:policy/new"});
  ASSERT_EQ(updated.exit_code, 0) << updated.err;
  // The path falls back to the namespace "default", while the body keeps the stored metadata as it
  // was, without a namespace.
  EXPECT_THAT(Writes().back(), ::testing::EndsWith(edge + "iamserviceaccounts/default/sa1"));
  EXPECT_EQ(LastBody(), json::parse(R"([{"metadata":{"name":"sa1"},"attachPolicyARNs":["arn:aws:iam::1:policy/new"],
                                          "permissionsBoundary":"arn:aws:iam::1:policy/b","tags":{"team":"a"}}])"));

  // Declining ends with exit code 0, as it does for node groups; the next run uses -y to get past
  // the question.
  auto declined = env.Run({"delete", "irsa", "eks1", "--name", "sa1"}, "n\n");
  EXPECT_EQ(declined.exit_code, 0);
  auto deleted = env.Run({"delete", "irsa", "eks1", "--name", "sa1", "-y"});
  EXPECT_EQ(deleted.exit_code, 0) << deleted.err;
  EXPECT_EQ(deleted.out, "Request submitted successfully to delete an IAM service account.\n");

  fakeplatform::PutEksReply(server, "iamserviceaccounts",
                            json::array({{{"metadata", {{"name", "sa1"}, {"namespace", "default"}}},
                                          {"status", {{"roleARN", "arn:aws:iam::1:role/r"}}}}}));
  auto listed = env.Run({"get", "iam-service-accounts", "eks1", "--status"});
  ASSERT_EQ(listed.exit_code, 0) << listed.err;
  EXPECT_THAT(listed.out, HasSubstr("ROLE ARN"));
  EXPECT_THAT(listed.out, HasSubstr("arn:aws:iam::1:role/r"));
  // The --status flag must reach the server as a query. The listing is the newest request at this
  // point, so its entry is the last one.
  EXPECT_EQ(server.Journal().back().query, "status=true");

  // The comma-separated groups are split in two: the printed map, in Go's notation, shows them as
  // [g1 g2]. That echo comes before the success message.
  auto mapped = env.Run({"create", "identity-mappings", "eks1", "--arn", "arn:aws:iam::1:role/r", "--group", "g1,g2",
                         "--username", "u"});
  ASSERT_EQ(mapped.exit_code, 0) << mapped.err;
  EXPECT_EQ(mapped.out,
            "map[arns:[map[arn:arn:aws:iam::1:role/r group:[g1 g2] username:u]]]\n"
            "Request submitted successfully to create Identity Mapping(s).\n");
  fakeplatform::PutEksReply(server, "identitymappings",
                            {{"arns", {{{"arn", "arn:aws:iam::1:role/r"}, {"username", "u"}}}}, {"accounts", {"111"}}});
  auto mappings = env.Run({"get", "identity-mappings", "eks1"});
  ASSERT_EQ(mappings.exit_code, 0) << mappings.err;
  // The account keeps its JSON quotes in the table. The five characters of "111" with quotes are
  // padded to eight, plus one space at either side.
  EXPECT_THAT(mappings.out, HasSubstr("| \"111\"    |"));
  auto unmapped = env.Run({"delete", "identity-mappings", "eks1", "--account", "111", "-y"});
  ASSERT_EQ(unmapped.exit_code, 0) << unmapped.err;
  // Only the account list is sent; the ARN mapping that the server also holds must not appear in
  // the body.
  EXPECT_EQ(LastBody(), json::parse(R"({"accounts":["111"]})"));
}

TEST_F(ClusterPartCommands, IamAndNodeActionRefusals) {
  // The content is valid JSON, so the refusal can come only from the extension, whose check is
  // case-sensitive.
  const std::string upper = env.WriteFile("policy.JSON", "{}");
  struct Case {
    Args args;
    std::string message;
  };
  // Where a row tests one bad value, its other flags are well formed, so the expected message is
  // the one that surfaces: the permissions boundary "b" is paired with a valid policy ARN. The
  // last row needs the cluster's type, so that refusal depends on the eks1 entry made in SetUp.
  const std::vector<Case> cases = {
      {{"create", "irsa", "eks1", "--name", "a"}, "at least one of 'policy-arn' or 'policy-document; should be specified"},
      {{"create", "irsa", "eks1", "--name", "a", "--policy-document", upper},
       "file must be a yaml/json file, file type is .JSON"},
      {{"create", "irsa", "eks1", "--name", "a", "--policy-arn", "arn:x"},
       "policy arn 'arn:x' is not valid: arn: not enough sections"},
      {{"update", "irsa", "eks1", "--name", "a", "--policy-arn", "arn:aws:iam::1:policy/p", "--permissions-boundary",
        "b"},
       "permissions boundary arn 'b' is not valid: arn: invalid prefix"},
      {{"create", "identity-mappings", "eks1", "--arn", "user"}, "Input arn 'user' is not valid: arn: invalid prefix"},
      {{"migrate-to-access-entry", "eks1", "--target-authentication-mode", "CONFIG_MAP"},
       "target-authentication-mode must be one of <API_AND_CONFIG_MAP, API>"},
      {{"cordon", "node", "n1"}, "required flag(s) \"cluster\" not set"},
      {{"cordon", "node", "n1", "n2", "--cluster", "eks1"}, "accepts 1 arg(s), received 2"},
      // Node actions are for bare-metal clusters only.
      {{"drain", "node", "n1", "--cluster", "eks1"}, "node action does not support for aws-eks cluster type"},
  };
  for (const auto& c : cases) {
    auto r = env.Run(c.args);
    EXPECT_EQ(r.exit_code, 1) << ::testing::PrintToString(c.args);
    EXPECT_THAT(r.err, HasSubstr(c.message)) << ::testing::PrintToString(c.args);
  }
  EXPECT_THAT(Writes(), IsEmpty());
}

TEST_F(ClusterPartCommands, NodeActionsOfABareMetalCluster) {
  fakeplatform::PutEdgeCluster(server, "p1", {{"name", "bm1"}, {"id", "b1"}, {"cluster_type", "manual"}});
  // Unlike the edge paths, this one is built from names, alpha and bm1, and not from the ids p1
  // and b1.
  const std::string actions = "/apis/infra.plexora/v3/projects/alpha/clusters/bm1/nodes/n1/actions/";
  // The scripted reply is an empty object, so the text printed after the drain has to be built
  // from the grace period given on the command line.
  server.Script("POST", actions + "drain", fakeplatform::Response::Json(200, json::object()));
  auto drained = env.Run({"drain", "node", "n1", "--cluster", "bm1", "--grace-period", "30", "--force"});
  ASSERT_EQ(drained.exit_code, 0) << drained.err;
  EXPECT_EQ(drained.out, "Request is submitted, and it will take 30 seconds to terminate gracefully.\n");
  EXPECT_EQ(LastBody(), json::parse(R"({"drain":{"gracePeriod":30,"force":true}})"));
  // Here the reply carries a message, and the command must print that text as its own output.
  server.Script("POST", actions + "cordon", fakeplatform::Response::Json(200, {{"message", "node cordoned"}}));
  auto cordoned = env.Run({"cordon", "node", "n1", "--cluster", "bm1"});
  ASSERT_EQ(cordoned.exit_code, 0) << cordoned.err;
  EXPECT_EQ(cordoned.out, "node cordoned\n");
}

TEST_F(ClusterPartCommands, AksPoolUpdate) {
  // The pool's settings are a JSON string inside the JSON object, so the update has to parse the
  // string, change it and write it back as a string. This pool starts with a count of 1 and no
  // autoscaling fields.
  fakeplatform::PutEdgeCluster(
      server, "p1",
      {{"name", "aks1"},
       {"id", "a1"},
       {"cluster_type", "azure-aks"},
       {"nodegroups",
        {{{"name", "np1"},
          {"id", "n1"},
          {"nodegroup_provider_params",
           {{"params_type", 1}, {"params", R"({"aks_nodepool_params":[{"name":"np1","count":1}]})"}}}}}}});
  auto r = env.Run({"update", "np", "aks", "np1", "aks1", "--scaling-type", "auto", "--min-count", "2", "--max-count",
                    "5", "--mode", "USER", "--maximum-surge", "33%"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out,
            "Project ID: p1\nCluster Name: aks1\nNodepool Name: np1\nAuto Scaling\n\tMin Count: 2\n\tMax Count: 5\n"
            "Mode: USER\nSurge: 33%\n");
  // Two writes in a fixed order: the changed pool is stored with PUT, then provisioned with POST.
  // Both paths use the pool's id n1, not its name.
  EXPECT_THAT(Writes(), ElementsAre("PUT /edge/v1/projects/p1/edges/a1/addnodegroup/n1/",
                                    "POST /edge/v1/projects/p1/edges/a1/addnodegroup/n1/provision/"));
  // The PUT is the second entry from the end, as the provisioning POST comes last. This holds only
  // while the command sends nothing after or between the two.
  auto params = json::parse(server.Journal().end()[-2].body)["nodegroup_provider_params"]["params"];
  // Autoscaling also moves the node count to the maximum: count goes from 1 to 5 with --max-count
  // 5. The surge stays the text "33%", and the untouched name is kept.
  EXPECT_EQ(json::parse(params.get<std::string>()),
            json::parse(R"({"aks_nodepool_params":[{"name":"np1","count":5,"min_count":2,"max_count":5,
                            "vmss_node_pool":true,"enable_auto_scaling":true,"mode":"USER","upgrade_max_surge":"33%"}]})"));

  // Drops the two writes of the successful update, so the final emptiness check speaks for the
  // refusals alone.
  server.ClearJournal();
  struct Case {
    Args extra;
    std::string message;
  };
  // A surge ending in % is read as a percentage from 1 to 100, so 0% and 101% fall just outside;
  // without the sign it is a node count and must be above 0. Manual scaling needs --count and
  // rejects a minimum, while auto scaling needs a maximum and rejects --count. A count without a
  // scaling type is refused too.
  const std::vector<Case> cases = {
      {{}, "no update operation specified"},
      {{"--mode", "spot"}, "invalid mode specified, valid values are \"System\" or \"User\""},
      {{"--maximum-surge", "0%"}, "surge percentage should be between 1 and 100"},
      {{"--maximum-surge", "101%"}, "surge percentage should be between 1 and 100"},
      {{"--maximum-surge", "0"}, "surge node count should be positive"},
      {{"--maximum-surge", "x%"}, "invalid maximum surge digit: "},
      {{"--scaling-type", "manual"}, "node count should be specified with manual scaling"},
      {{"--scaling-type", "manual", "--count", "2", "--min-count", "1"},
       "minimum node count should not be specified for manual scaling"},
      {{"--scaling-type", "auto", "--min-count", "1"}, "maximum node count should be specified for autoscaling"},
      {{"--scaling-type", "auto", "--count", "1"}, "node count should not be specified with autoscaling"},
      {{"--scaling-type", "sometimes"}, "invalid scaling type specified: sometimes"},
      {{"--count", "3"}, "node count should not be specified without scaling type"},
  };
  for (const auto& c : cases) {
    // The fixed words and positional arguments come first, and the row adds just its flags. The
    // empty first row therefore runs a complete command that asks for no change.
    std::vector<std::string> args = {"update", "node-pool", "aks", "np1", "aks1"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    auto refused = env.Run(args);
    EXPECT_EQ(refused.exit_code, 1) << ::testing::PrintToString(c.extra);
    EXPECT_THAT(refused.err, HasSubstr(c.message)) << ::testing::PrintToString(c.extra);
  }
  EXPECT_THAT(Writes(), IsEmpty());
}

// Stands apart from the edge fixture: the server is built but not started, and the test itself
// adds the project and writes the platform config.
struct FleetPlanApply : ::testing::Test {
  fakeplatform::FakePlatform server{fakeplatform::FakePlatform::Options{}};
  Env env;
};

// apply -f hands each fleet plan document to the fleet-plan client, which applies that
// document (not the file it came from).
TEST_F(FleetPlanApply, EachDocumentIsApplied) {
  // Fatal on purpose, because nothing below can work without a running server.
  ASSERT_TRUE(server.Start());
  server.AddProject("p1", "alpha");
  WritePlatformConfig(env, server, "p1", "alpha");
  // Two plans in one file that differ in name alone, so the names in the requests tell which
  // document was sent.
  const std::string file = env.WriteFile(
      "fp.yaml",
      "apiVersion: infra.plexora/v3\nkind: FleetPlan\nmetadata:\n  name: fp1\n  project: alpha\nspec:\n  fleet:\n"
      "    kind: clusters\n---\n"
      "apiVersion: infra.plexora/v3\nkind: FleetPlan\nmetadata:\n  name: fp2\n  project: alpha\nspec:\n  fleet:\n"
      "    kind: clusters\n");
  auto r = env.Run({"apply", "-f", file});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("fleetplan/fp1 applied"));
  EXPECT_THAT(r.out, HasSubstr("fleetplan/fp2 applied"));
  std::vector<std::string> names;
  // Other requests in the journal are skipped. Since the match is on the whole list, a plan sent
  // twice, left out or sent in the wrong order fails: posting the first document for both would
  // give fp1, fp1.
  for (const auto& req : server.Journal())
    if (req.method == "POST" && req.path == "/apis/infra.plexora/v3/projects/alpha/fleetplans")
      names.push_back(json::parse(req.body)["metadata"]["name"]);
  EXPECT_THAT(names, ElementsAre("fp1", "fp2"));
}

}  // namespace
}  // namespace tkctl::tests::e2e
