// The declarative cluster apply against the fake platform: where each cluster type is sent
// and with which body, the project it lands in, the bare-metal node work around it, the
// wait on its task set, the task-set status and the diagnostics calls.
#include <gtest/gtest.h>

#include "utils/json/nlohmann.h"
#include <sstream>

#include "pkg/infra/cluster/cluster_testing.h"
#include "pkg/infra/clusterctl/apply.h"
#include "pkg/infra/clusterctl/distribute.h"
#include "pkg/infra/clusterctl/diagnostics.h"
#include "pkg/infra/clusterctl/readers.h"
#include "pkg/runtime/record/json.h"
#include "pkg/infra/wait/wait_testing.h"
#include "proto/models/tovik_id.h"

namespace tkctl::clusterctl {
namespace {

using nlohmann::json;

// An EKS cluster of the older form joined with its provider configuration.
const char* kEksFile = R"(apiVersion: infra.corvane/v1
kind: Cluster
metadata:
  name: eks-a
  project: alpha
spec:
  type: aws-eks
  blueprint: default
  cloudprovider: aws-creds
---
apiVersion: eksctl.io/v1alpha5
kind: ClusterConfig
metadata:
  name: eks-a
  region: us-west-2
nodeGroups:
  - name: ng-1
    desiredCapacity: 2
)";

class NodeWorkStub : public NodeWork {
 public:
  utils::Result<void> PreValidateConfig(const config::Config&, const std::string& project,
                                        const std::string&) override {
    calls.push_back("prevalidate " + project);
    if (!prevalidate_error.empty()) return utils::Fail(prevalidate_error);
    return {};
  }
  Copied CopyFilesToNodes(const config::Config&, const std::string& reply, const std::string&, const std::string&,
                          bool force, bool pre_check, bool apply_failed, const std::optional<utils::Error>&) override {
    calls.push_back(fmt::format("copy force={} precheck={} failed={} reply={}", force, pre_check, apply_failed, reply));
    return {"nodes done", all_ok, std::nullopt, detail};
  }
  std::vector<std::string> calls;
  std::string prevalidate_error;
  bool all_ok = true;
  std::optional<utils::Error> detail;
};

ApplyFlags Flags(bool dry_run, bool force, bool pre_checks, bool wait, std::string user_agent = "",
                 std::string external = "") {
  ApplyFlags f;
  f.dry_run = dry_run;
  f.force = force;
  f.pre_checks = pre_checks;
  f.wait = wait;
  f.user_agent = std::move(user_agent);
  f.external_sharing = std::move(external);
  return f;
}

class ApplyTest : public cluster::testing::EdgeTest {
 protected:
  wait::Outcome Run(const std::string& doc, ApplyFlags flags = {}) {
    ApplyEnv env{&nodes, wait::Options{&clock, &log.logger(), {}}};
    return Apply(log.logger(), Cfg(), "c", doc, flags, out, env);
  }
  std::vector<fakeplatform::Request> Posts() const { return Seen("POST"); }

  std::ostringstream out;
  NodeWorkStub nodes;
  wait::testing::VirtualClock clock;
  wait::testing::CapturedLog log;
};

TEST_F(ApplyTest, OlderFormClusterGoesAsYamlToTheEdgeInItsProject) {
  server.AddProject("p7", "alpha-seven");
  std::string doc = kEksFile;
  doc.replace(doc.find("project: alpha"), 14, "project: alpha-seven");
  auto r = Run(doc);
  ASSERT_TRUE(r.status) << r.status.error().Text();
  auto posts = Posts();
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].path, "/edge/v1/projects/p7/clusterctl/");
  EXPECT_EQ(posts[0].query, "user_agent=");  // always present, empty here; no dry_run
  EXPECT_EQ(posts[0].Header("Content-Type"), "application/yaml");
  EXPECT_EQ(posts[0].body, doc);  // both documents, unchanged
  EXPECT_TRUE(posts[0].signature_ok);
  EXPECT_EQ(out.str(), "{\n  \"operations\": [],\n  \"status\": \"NO_CHANGE\"\n}\n");
  EXPECT_EQ(r.text, R"({"operations":[],"status":"NO_CHANGE"})");
  EXPECT_EQ(log.Count("Project ID"), 1);
  EXPECT_EQ(log.Count("p7"), 1);
  EXPECT_EQ(log.Count("ClusterCTL request"), 1);
  EXPECT_EQ(log.Count("nodeGroups"), 0);  // the document itself never reaches the log

  // A project that cannot be resolved, or none: the configured project.
  server.ClearJournal();
  doc.replace(doc.find("project: alpha-seven"), 20, "project: nowhere");
  ASSERT_TRUE(Run(doc, Flags(true, false, false, false, "ua", "yes")).status);
  auto again = Posts();
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].path, "/edge/v1/projects/p1/clusterctl/");
  EXPECT_EQ(again[0].query, "cluster_sharing_external=yes&dry_run=true&user_agent=ua");
}

TEST_F(ApplyTest, DocumentErrorsEndTheApplyBeforeAnyRequest) {
  struct Case {
    const char* doc;
    const char* error;
  } cases[] = {
      {"kind: Cluster\nmetadata: {name: a}\n", "invalid resource: No spec found"},
      {"kind: Cluster\nspec: [\n", nullptr},  // parse error
      {"kind: Cluster\nspec: {type: Eksa_bm}\n", "invalid resource: No gateway name or ID specified in spec"},
  };
  for (const auto& c : cases) {
    server.ClearJournal();
    auto r = Run(c.doc);
    ASSERT_FALSE(r.status) << c.doc;
    if (c.error != nullptr) {
      EXPECT_EQ(r.status.error().Text(), c.error);
    } else {
      EXPECT_EQ(r.status.error().Text().rfind("invalid resource: Error parsing config file: yaml: ", 0), 0u)
          << r.status.error().Text();
    }
    EXPECT_TRUE(Posts().empty());
  }
  // A spec without a type is sent like any other type.
  ASSERT_TRUE(Run("kind: Cluster\nspec: {blueprint: x}\n").status);
  EXPECT_EQ(Posts().back().path, "/edge/v1/projects/p1/clusterctl/");
}

TEST_F(ApplyTest, V2TypesGoEncodedToTheInfrastructureService) {
  struct Case {
    std::string doc;
    json spec_extra;  // beside clusterType and config
  } cases[] = {
      {"kind: Cluster\nspec:\n  type: Eksa_bm\n  gatewayName: gw\n  gatewayID: g-1\n", {{"gatewayName", "gw"}}},
      {"kind: Cluster\nspec:\n  type: Eksa_bm\n  gatewayID: g-1\n", {{"gatewayID", "g-1"}}},
      {"kind: Cluster\nspec:\n  type: Gke\n  clusterTemplateRef: {name: t, version: v2}\n", json::object()},
      {"kind: Cluster\nspec:\n  type: Gke\n  clusterTemplateRef: {name: t}\n", json::object()},
      {"kind: Cluster\nspec:\n  type: Vmware_vsphere\n", json::object()},
  };
  cases[2].spec_extra = {
      {"clusterTemplateRef", {{"name", "t"}, {"version", "v2"}}}, {"inputType", 2}, {"shortConfig", cases[2].doc}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.doc);
    server.ClearJournal();
    auto r = Run(c.doc, Flags(true, false, false, true));  // neither applies on this road
    ASSERT_TRUE(r.status) << r.status.error().Text();
    auto posts = Posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].path, "/v2/infra/project/p1/clusterctl");
    json body = json::parse(posts[0].body);
    std::string type = body["spec"]["clusterType"];
    json want = {{"spec", {{"clusterType", type}, {"config", record::json::Base64(c.doc)}}}};
    want["spec"].update(c.spec_extra);
    EXPECT_EQ(body, want);
  }
  EXPECT_EQ(clock.Elapsed(), 0);
  // Letter case counts: "gke" is not a v2 type.
  server.ClearJournal();
  ASSERT_TRUE(Run("kind: Cluster\nspec: {type: gke}\n").status);
  EXPECT_EQ(Posts().back().path, "/edge/v1/projects/p1/clusterctl/");
}

TEST_F(ApplyTest, WaitFollowsTheTaskSetOfTheReply) {
  models::TovikID id;
  id.ID = 9;
  std::string hash = models::IDText(id);
  fakeplatform::SetClusterCtlReply(
      server, "p1", {{"taskset_id", hash}, {"operations", {{{"operation", "NodeAddition"}}}}, {"status", "PENDING"}});
  fakeplatform::PutTaskSet(server, "p1", hash,
                           {{"taskset_id", hash}, {"operations", json::array()}, {"status", "TASKSET_COMPLETE"}});
  auto r = Run(kEksFile, Flags(false, false, false, true));
  ASSERT_TRUE(r.status) << r.status.error().Text();
  EXPECT_EQ(Seen("GET").back().path, "/edge/v1/projects/p1/clusterctl/taskset/" + hash + "/");
  EXPECT_EQ(json::parse(r.text)["status"], "TASKSET_COMPLETE");
  EXPECT_EQ(log.Count("ClusterCTL Apply command completed"), 1);

  // Failed task set: the wait's error.
  fakeplatform::PutTaskSet(server, "p1", hash, {{"status", "TASKSET_FAILED"}, {"comments", "bad config"}});
  EXPECT_EQ(Run(kEksFile, Flags(false, false, false, true)).status.error().Text(),
            "clusterctl apply command failed: bad config");
}

TEST_F(ApplyTest, EdgeErrorsComeBackPrettyPrinted) {
  server.Script("POST", "/edge/v1/projects/p1/clusterctl/",
                fakeplatform::Response::Json(400, {{"code", 4}, {"message", "invalid spec"}}));
  auto r = Run(kEksFile);
  ASSERT_FALSE(r.status);
  EXPECT_EQ(r.status.error().Text(),
            "server error [return code: 400]:  \n {\n  \"code\": 4,\n  \"message\": \"invalid spec\"\n}");
  EXPECT_EQ(r.text, "");
  EXPECT_EQ(out.str(), "");
}

TEST_F(ApplyTest, BareMetalClustersGetTheirNodeWork) {
  const std::string pelvo = "kind: Cluster\nmetadata: {name: bm}\nspec: {type: pelvo}\n";
  // Pre-checks only: nothing is posted.
  auto pre = Run(pelvo, Flags(false, true, true, false));
  ASSERT_TRUE(pre.status);
  EXPECT_EQ(nodes.calls,
            (std::vector<std::string>{"prevalidate p1", "copy force=true precheck=true failed=false reply="}));
  EXPECT_TRUE(Posts().empty());
  // Pre-checks with another type: nothing at all.
  EXPECT_TRUE(Run("kind: Cluster\nspec: {type: Gke}\n", Flags(false, false, true, false)).status);
  EXPECT_TRUE(Posts().empty());

  // A dry run validates the nodes, posts with dry_run and installs nothing.
  nodes.calls.clear();
  ASSERT_TRUE(Run(pelvo, Flags(true, false, false, false)).status);
  EXPECT_EQ(nodes.calls, (std::vector<std::string>{"prevalidate p1"}));
  EXPECT_EQ(Posts().back().query, "dry_run=true&user_agent=");

  // A real run: the installer runs after the apply; a node that fails fails the apply.
  nodes.calls.clear();
  nodes.all_ok = false;
  auto failed = Run(pelvo);
  ASSERT_FALSE(failed.status);
  EXPECT_EQ(failed.status.error().Text(), "Installer failed to run on nodes");
  EXPECT_EQ(failed.text, "nodes done");
  ASSERT_EQ(nodes.calls.size(), 2u);
  EXPECT_EQ(nodes.calls[1].rfind("copy force=false precheck=false failed=false reply={", 0), 0u) << nodes.calls[1];
  // Node work that could not start (no node certificate) is a failed installation too; the
  // reason is kept behind it.
  nodes.detail = utils::Error("the cluster record has no node certificate yet");
  auto no_cert = Run(pelvo);
  ASSERT_FALSE(no_cert.status);
  EXPECT_EQ(no_cert.status.error().Message(), "Installer failed to run on nodes");
  EXPECT_EQ(no_cert.status.error().Text(), "Installer failed to run on nodes: the cluster record has no node certificate yet");
  nodes.detail.reset();

  // The platform's "in progress" refusals leave the decision to the node work.
  nodes.calls.clear();
  nodes.all_ok = true;
  server.Script("POST", "/edge/v1/projects/p1/clusterctl/",
                fakeplatform::Response::Text(409, "cluster is partially provisioned"));
  auto partial = Run(pelvo);
  ASSERT_TRUE(partial.status) << partial.status.error().Text();
  EXPECT_EQ(partial.text, "nodes done");
  EXPECT_EQ(nodes.calls.back(), "copy force=false precheck=false failed=true reply=");
  // On a dry run nothing is installed and the refusal is the outcome.
  server.Script("POST", "/edge/v1/projects/p1/clusterctl/",
                fakeplatform::Response::Text(409, "Active Provisioning is in progress"));
  auto dry = Run(pelvo, Flags(true, false, false, false));
  ASSERT_FALSE(dry.status);
  EXPECT_EQ(dry.status.error().Text(), "server error [return code: 409]: Active Provisioning is in progress");

  nodes.prevalidate_error = "node 10.0.0.5 unreachable";
  EXPECT_EQ(Run(pelvo).status.error().Text(), "node 10.0.0.5 unreachable");
  // The build's own node work goes over SSH: a document without nodes has nothing to check,
  // and a node without SSH data fails the validation.
  SshNodeWork over_ssh(NodeEnv{.out = &out, .clock = &clock});
  EXPECT_TRUE(over_ssh.PreValidateConfig(Cfg(), "p1", pelvo));
  EXPECT_EQ(over_ssh
                .PreValidateConfig(Cfg(), "p1",
                                   "kind: Cluster\nmetadata: {name: bm}\nspec:\n  type: pelvo\n  config:\n"
                                   "    nodes: [{hostname: n1}]\n")
                .error()
                .Text(),
            "Node validation failed");
}

TEST_F(ApplyTest, StatusPrintsTheTaskSet) {
  fakeplatform::PutTaskSet(server, "p1", "ts-1", {{"status", "TASKSET_INPROGRESS"}, {"comments", "a\\nb"}});
  auto r = Status(log.logger(), Cfg(), "ts-1", out);
  ASSERT_TRUE(r.status) << r.status.error().Text();
  EXPECT_EQ(Last().path, "/edge/v1/projects/p1/clusterctl/taskset/ts-1/");
  // (the fake keeps members sorted; doubled escapes of line breaks are shown once)
  EXPECT_EQ(out.str(), "{\n  \"comments\": \"a\\nb\",\n  \"status\": \"TASKSET_INPROGRESS\"\n}\n");
  EXPECT_EQ(log.Count("ClusterCTL Status request"), 1);
  auto missing = Status(log.logger(), Cfg(), "ts-404", out);
  ASSERT_FALSE(missing.status);
  EXPECT_EQ(missing.status.error().Text(), "resource does not exist");
}

TEST(ReadersTest, ReadTheirKeysFromTheFirstDocument) {
  EXPECT_EQ(*findClusterTypeFromConfigFileBytes("spec: {type: aws-eks}\n---\nspec: {type: other}\n"), "aws-eks");
  EXPECT_EQ(findClusterTypeFromConfigFileBytes("spec: {blueprint: b}\n").error().Text(),
            "invalid resource: No type specified in spec");
  EXPECT_EQ(findClusterTypeFromConfigFileBytes("kind: x\n").error().Text(), "invalid resource: No spec found");
  auto ref = findClusterTemplateFromConfigFileBytes("spec: {clusterTemplateRef: {name: n}}\n");
  ASSERT_TRUE(ref);
  EXPECT_EQ(*ref, std::make_pair(std::string("n"), std::string("")));
  EXPECT_EQ(*getGatewayName("spec: {gatewayName: gw}\n"), "gw");
  EXPECT_EQ(*getGatewayID("spec: {gatewayID: 010}\n"), "010");  // as written, not as a number
  EXPECT_EQ(*getGatewayID("spec: {type: x}\n"), "");
  config::Config cfg;
  EXPECT_EQ(findProjectIDFromConfigFileBytes(cfg, "spec: {}\n").error().Text(), "invalid resource: No metadata found");
  EXPECT_EQ(findProjectIDFromConfigFileBytes(cfg, "metadata: {name: a}\n").error().Text(),
            "invalid resource: No project specified in metadata");
}

using DiagnosticsTest = cluster::testing::EdgeTest;

TEST_F(DiagnosticsTest, ConditionStatusAndDebugCommandDecodeTheirReplies) {
  auto cond = GetClusterConditionStatus(Cfg(), "c 1", "p1", "Ready&Sync");
  ASSERT_TRUE(cond) << cond.error().Text();
  EXPECT_EQ(Last().path, "/v2/infra/project/p1/cluster/c%201/conditionstatus");
  EXPECT_EQ(Last().query, "clusterCondition=Ready%26Sync");
  EXPECT_EQ(cond->clusterCondition, "Ready&Sync");
  ASSERT_EQ(cond->ConditionDebugActions.size(), 1u);
  EXPECT_EQ(cond->ConditionDebugActions[0].output, "ok");

  auto output = ExecuteDebugCommand(Cfg(), "c1", "p1", "kubectl get pods", "");
  ASSERT_TRUE(output) << output.error().Text();
  EXPECT_EQ(*output, "ran kubectl get pods");
  EXPECT_EQ(Last().body, R"({"command":"kubectl get pods","context":""})");

  server.Script("GET", "/v2/infra/project/p1/cluster/c1/conditionstatus", fakeplatform::Response::Text(500, "x"));
  EXPECT_EQ(GetClusterConditionStatus(Cfg(), "c1", "p1", "Ready").error().Text(),
            "error fetching cluster condition status");
  server.Script("POST", "/v2/infra/project/p1/cluster/c1/debug", fakeplatform::Response::Text(500, "x"));
  EXPECT_EQ(ExecuteDebugCommand(Cfg(), "c1", "p1", "ls", "").error().Text(),
            "error executing the debug command");
}

}  // namespace
}  // namespace tkctl::clusterctl
