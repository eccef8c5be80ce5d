// Older-form cluster files through the built binary: `apply -f` of a Cluster with its
// ClusterConfig (what reaches the platform, in which project, on a dry run and with
// --wait), `status apply` of the task set the apply started, and a cluster the platform
// refuses among other documents.
#include <gtest/gtest.h>

#include "proto/models/tovik_id.h"
#include "tests/e2e/apply_fixture.h"
#include "tests/fakeplatform/edge_road.h"

namespace tkctl::tests::e2e {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// Both documents are written as the resource-file split writes documents again (sorted
// keys, four-blank indents), so the text the platform receives can be compared as it is.
const std::string kEksCluster =
    "apiVersion: infra.corvane/v1\nkind: Cluster\nmetadata:\n    name: eks1\n    project: beta\n"
    "spec:\n    blueprint: default\n    cloudprovider: aws-creds\n    type: aws-eks\n";
const std::string kEksConfig =
    "apiVersion: ulmaren/v1alpha5\nkind: ClusterConfig\nmetadata:\n    name: eks1\n    region: us-west-2\n";
const std::string kGkeCluster =
    "apiVersion: infra.corvane/v1\nkind: Cluster\nmetadata:\n    name: gke1\n    project: alpha\n"
    "spec:\n    clusterTemplateRef:\n        name: small\n        version: v2\n    type: Gke\n";

std::string Base64Decode(const std::string& in) {
  static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  int bits = 0, acc = 0;
  for (char c : in) {
    if (c == '=') break;
    auto pos = alphabet.find(c);
    if (pos == std::string::npos) return "<not base64>";
    acc = (acc << 6) | static_cast<int>(pos);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((acc >> bits) & 0xff);
    }
  }
  return out;
}

struct ClusterFileTest : ApplyFixture {
  std::vector<fakeplatform::Request> Requests(const std::string& method, const std::string& path) const {
    std::vector<fakeplatform::Request> out;
    for (const auto& req : server.Journal())
      if (req.method == method && req.path == path) out.push_back(req);
    return out;
  }
  std::string File() const { return env.WriteFile("clusters.yaml", Join({kEksCluster, kEksConfig, kGkeCluster})); }
};

TEST_F(ClusterFileTest, EachClusterIsSentJoinedWithItsConfigInItsOwnProject) {
  auto r = env.Run({"apply", "-f", File()});
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;

  // The EKS cluster names project beta (p2): its text goes to the edge endpoint as YAML,
  // the Cluster document first, with an empty user agent and no dry run.
  auto edge = Requests("POST", "/edge/v1/projects/p2/clusterctl/");
  ASSERT_EQ(edge.size(), 1u);
  EXPECT_EQ(edge[0].body, kEksCluster + "---\n" + kEksConfig);
  EXPECT_EQ(edge[0].Header("Content-Type"), "application/yaml");
  EXPECT_EQ(edge[0].query, "user_agent=");
  EXPECT_TRUE(edge[0].signature_ok) << edge[0].verify_error;

  // The GKE cluster goes to the v2 endpoint of its project, encoded, with its template.
  auto v2 = Requests("POST", "/v2/infra/project/p1/clusterctl");
  ASSERT_EQ(v2.size(), 1u);
  auto body = nlohmann::ordered_json::parse(v2[0].body);
  auto spec = body.at("spec");
  EXPECT_EQ(body.size(), 1u);
  EXPECT_EQ(spec.at("clusterType"), "Gke");
  EXPECT_EQ(Base64Decode(spec.at("config")), kGkeCluster);
  EXPECT_EQ(spec.at("clusterTemplateRef"), (nlohmann::ordered_json{{"name", "small"}, {"version", "v2"}}));
  EXPECT_EQ(spec.at("inputType"), 2);
  EXPECT_EQ(spec.at("shortConfig"), kGkeCluster);
  EXPECT_EQ(spec.size(), 5u);

  // Both replies are shown.
  EXPECT_THAT(r.out, HasSubstr("\"status\": \"NO_CHANGE\""));
  EXPECT_THAT(r.out, HasSubstr("\"clusterType\": \"Gke\""));
}

TEST_F(ClusterFileTest, DryRunSendsNothingThatWouldApply) {
  auto r = env.Run({"apply", "-f", File(), "--dry-run"});
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  // The edge endpoint is asked for a dry run; the v2 endpoint has none, so the GKE
  // cluster is named and not sent.
  auto edge = Requests("POST", "/edge/v1/projects/p2/clusterctl/");
  ASSERT_EQ(edge.size(), 1u);
  EXPECT_EQ(edge[0].query, "dry_run=true&user_agent=");
  EXPECT_TRUE(Requests("POST", "/v2/infra/project/p1/clusterctl").empty());
  EXPECT_THAT(r.err, HasSubstr("Dry run unsupported for resource type \"Gke\". Skipping apply operation.\n"));
  for (const auto& req : server.Journal()) EXPECT_TRUE(req.method == "GET" || req.params.count("dry_run")) << req.path;

  // Pre-checks only look at bare-metal nodes: for these clusters nothing is sent at all.
  server.ClearJournal();
  r = env.Run({"apply", "-f", File(), "--pelvo-pre-checks"});
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  for (const auto& req : server.Journal()) EXPECT_EQ(req.method, "GET") << req.path;
}

TEST_F(ClusterFileTest, WaitFollowsTheTaskSetThatStatusApplyThenShows) {
  models::TovikID id;
  id.ID = 42;
  const std::string task_set = models::IDText(id);
  const nlohmann::json creation = {{{"operation", "ClusterCreation"}, {"resource_name", "eks1"}}};
  fakeplatform::SetClusterCtlReply(server, "p2",
                                   {{"taskset_id", task_set}, {"operations", creation}, {"status", "PENDING"}});
  // Everything is done at the first look, so the wait never waits for a tick.
  fakeplatform::PutTaskSet(server, "p2", task_set,
                           {{"taskset_id", task_set}, {"operations", creation}, {"status", "TASKSET_COMPLETE"}});
  fakeplatform::PutEdgeCluster(server, "p2",
                               {{"name", "eks1"},
                                {"id", "k5d0x2y"},
                                {"cluster_type", "aws-eks"},
                                {"status", "READY"},
                                {"provision", {{"status", "INFRA_CREATION_COMPLETE"}}}});
  env.timeout = std::chrono::seconds(20);
  auto file = env.WriteFile("eks.yaml", Join({kEksCluster, kEksConfig}));
  auto r = env.Run({"apply", "-f", file, "--wait", "--debug"});
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  std::vector<std::string> calls;
  for (const auto& req : server.Journal())
    if (req.path.starts_with("/edge/")) calls.push_back(req.method + " " + req.path + "?" + req.query);
  EXPECT_THAT(calls, ElementsAre("POST /edge/v1/projects/p2/clusterctl/?user_agent=",
                                 "GET /edge/v1/projects/p2/clusterctl/taskset/" + task_set + "/?",
                                 "GET /edge/v1/projects/p2/edges/?name=eks1&user_agent="));
  EXPECT_THAT(r.err, HasSubstr("Cluster provision completed"));
  EXPECT_THAT(r.err, Not(HasSubstr("will check in")));

  // The status of that task set, in the cluster's project.
  server.ClearJournal();
  r = env.Run({"status", "apply", task_set, "-p", "beta"});
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_EQ(server.Journal().back().path, "/edge/v1/projects/p2/clusterctl/taskset/" + task_set + "/");
  EXPECT_THAT(r.out, HasSubstr("\"taskset_id\": \"" + task_set + "\""));
  EXPECT_THAT(r.out, HasSubstr("\"status\": \"TASKSET_COMPLETE\""));

  // A task set that failed fails the apply with the platform's comment.
  fakeplatform::PutTaskSet(server, "p2", task_set, {{"status", "TASKSET_FAILED"}, {"comments", "bad config"}});
  r = env.Run({"apply", "-f", file, "--wait"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.err, HasSubstr("Error: Error performing apply on cluster \"eks1\": clusterctl apply command failed: "
                               "bad config\n1 of 2 documents failed\n"));
}

TEST_F(ClusterFileTest, ARefusedClusterEndsTheRunAfterTheOtherClusters) {
  // eks2 is refused; eks1 is applied all the same. The add-on comes earlier in the walk and
  // is applied; the OPA policy comes after the clusters and is not reached.
  server.Route("POST", "/edge/v1/projects/p1/clusterctl/",
               [](fakeplatform::FakePlatform&, const fakeplatform::Request& req, const std::smatch&) {
                 if (req.body.find("name: eks2") != std::string::npos)
                   return fakeplatform::Response::Json(400, {{"code", 3}, {"message", "invalid spec"}});
                 return fakeplatform::Response::Json(200, {{"status", "NO_CHANGE"}});
               });
  auto cluster = [](const std::string& name) {
    return "apiVersion: infra.corvane/v1\nkind: Cluster\nmetadata:\n  name: " + name + "\nspec:\n  type: aws-eks\n";
  };
  auto file = env.WriteFile(
      "mixed.yaml", Join({"apiVersion: opa.plexora/v3\nkind: OPAPolicy\nmetadata:\n  name: pol\n", cluster("eks2"),
                          AddonDoc("a1"), cluster("eks1")}));
  auto r = env.Run({"apply", "-f", file});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(Requests("POST", "/edge/v1/projects/p1/clusterctl/").size(), 2u);
  EXPECT_TRUE(server.Get("apis/infra.plexora/v3/p1/addons/a1"));
  EXPECT_THAT(r.err, HasSubstr("Error: Error performing apply on cluster \"eks2\": "));
  EXPECT_THAT(r.err, HasSubstr("\"message\": \"invalid spec\""));
  EXPECT_THAT(r.err, HasSubstr("\n1 of 3 documents failed\n"));
  EXPECT_THAT(r.err, Not(HasSubstr("pol")));
}

}  // namespace
}  // namespace tkctl::tests::e2e
