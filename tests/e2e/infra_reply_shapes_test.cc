// Replies of the wrong shape to the cluster commands, through the built binary against the fake
// platform: each reply a command reads as a record is read by that record's reader, so a text
// given a number, a list given a text or an object given a list fails the step with the
// reader's error and nothing after that step is sent, while a null reads as the field left
// alone; a record that names no id is refused before a request is built from it; and the
// well-formed replies still pass.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/edge_fixture.h"
#include "tests/fakeplatform/dataprotection_road.h"
#include "tests/fakeplatform/fleetplan_road.h"
#include "tests/fakeplatform/ops_road.h"
#include "tests/fakeplatform/typed_road.h"

namespace tkctl::tests::e2e {
namespace infra_reply_shapes_test {

using fakeplatform::FakePlatform;
using fakeplatform::Response;
using nlohmann::json;

const std::string kEdges = "/edge/v1/projects/p1/edges/";
const std::string kV2 = "/v2/infra/project/p1/cluster/";
const std::string kPlan = "/apis/infra.plexora/v3/projects/alpha/fleetplans/fp1";

struct Case {
  const char* what;
  // Records put and replies scripted before the run.
  std::function<void(FakePlatform&)> given;
  Args args;
  int exit_code;
  std::string out;  // the whole standard output
  // Parts of standard error, in order (none: it must hold no error). A failure of the reader
  // is given as the parts around a number's digits, which the platform's own texts leave out.
  std::vector<std::string> err;
  // The last request sent ("METHOD path"): the step that failed, or the command's last one.
  std::string last;
};

struct InfraReplyShapes : EdgeFixture {
  void SetUp() override {
    EdgeFixture::SetUp();
    if (HasFatalFailure()) return;
    fakeplatform::InstallTypedRoad(server, "test-api-key");
    fakeplatform::InstallOpsRoad(server);
    fakeplatform::InstallFleetPlanRoad(server);
    fakeplatform::InstallProviderRoad(server);
    fakeplatform::InstallDataProtectionRoad(server);
    fakeplatform::PutEdgeCluster(server, "p1", {{"name", "c1"}, {"id", "k1"}, {"cluster_type", "aws-eks"}});
  }

  void Check(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      server.ClearJournal();
      if (c.given) c.given(server);
      auto r = env.Run(c.args);
      EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
      EXPECT_EQ(r.out, c.out);
      if (c.err.empty()) EXPECT_EQ(r.err.find("Error"), std::string::npos) << r.err;
      size_t at = 0;
      for (const auto& part : c.err) {
        at = r.err.find(part, at);
        EXPECT_NE(at, std::string::npos) << part << "\n" << r.err;
        if (at == std::string::npos) break;
      }
      EXPECT_EQ(r.err.find("json.exception"), std::string::npos) << r.err;
      const auto journal = server.Journal();
      EXPECT_EQ(journal.empty() ? "" : journal.back().method + " " + journal.back().path, c.last);
    }
  }
};

// A reply scripted once for the request of that method and path.
std::function<void(FakePlatform&)> Reply(std::string method, std::string path, std::string body) {
  return [=](FakePlatform& s) { s.Script(method, path, Response::Text(200, body)); };
}

TEST_F(InfraReplyShapes, DebugCommandRepliesAreDebugCommandResponses) {
  const std::string debug = kV2 + "c1/debug";
  const Args run{"debug", "cluster", "c1", "--command", "ls", "--context", "kind"};
  Check({
      {"an output that is a number", Reply("POST", debug, R"({"command":"ls","output":5})"), run, 1, "",
       {"json: cannot unmarshal number", " into Go struct field DebugCommandResponse.output of type string"},
       "POST " + debug},
      {"an output that is a list", Reply("POST", debug, R"({"output":["a"]})"), run, 1, "",
       {"json: cannot unmarshal array into Go struct field DebugCommandResponse.output of type string"}, "POST " + debug},
      {"a reply that is a list", Reply("POST", debug, R"([{"output":"a"}])"), run, 1, "",
       {"json: cannot unmarshal array into Go value of type ", "DebugCommandResponse"}, "POST " + debug},
      {"an output that is null", Reply("POST", debug, R"({"command":"ls","output":null})"), run, 0, "\n", {},
       "POST " + debug},
      {"unknown keys", Reply("POST", debug, R"({"extra":{"a":1},"output":"total 0"})"), run, 0, "total 0\n", {},
       "POST " + debug},
      {"a well-formed reply", nullptr, run, 0, "ran ls\n", {}, "POST " + debug},
      // The infrastructure API's own reply record; the command names its failure alone.
      {"get debug, an output that is a number", Reply("POST", debug, R"({"output":5})"),
       {"get", "debug", "c1", "--command", "ls", "--context", "docker"}, 1, "", {"error executing the debug command"},
       "POST " + debug},
  });
}

TEST_F(InfraReplyShapes, ConditionStatusRepliesAreClusterConditionResponses) {
  const std::string status = kV2 + "c1/conditionstatus";
  const Args run{"get", "clusterconditionstatus", "c1", "--clustercondition", "ClusterReady"};
  Check({
      {"debug actions that are a text", Reply("GET", status, R"({"status":"Failed","ConditionDebugActions":"none"})"),
       run, 1, "", {"json: cannot unmarshal string into Go struct field ClusterConditionResponse.ConditionDebugActions"},
       "GET " + status},
      {"a status that is a number", Reply("GET", status, R"({"status":3,"clusterCondition":"ClusterReady"})"), run, 1,
       "", {"json: cannot unmarshal number", " into Go struct field ClusterConditionResponse.status of type string"},
       "GET " + status},
      {"a debug action that is a list", Reply("GET", status, R"({"ConditionDebugActions":[["check"]]})"), run, 1, "",
       {"json: cannot unmarshal array into Go ", "ConditionDebugAction"}, "GET " + status},
      {"a reply that is a list", Reply("GET", status, "[]"), run, 1, "",
       {"json: cannot unmarshal array into Go value of type ", "ClusterConditionResponse"}, "GET " + status},
      {"nulls", Reply("GET", status, R"({"status":"Success","message":null,"ConditionDebugActions":null})"), run, 0,
       "{\n \"status\": \"Success\"\n}\n", {}, "GET " + status},
      {"a well-formed reply", nullptr, run, 0,
       "{\n \"status\": \"Success\",\n \"clusterCondition\": \"ClusterReady\",\n \"message\": \"condition of c1\",\n"
       " \"ConditionDebugActions\": [\n  {\n   \"action\": \"check\",\n   \"output\": \"ok\",\n   \"status\": \"done\"\n"
       "  }\n ]\n}\n",
       {}, "GET " + status},
  });
}

// The v2 record of a GKE cluster, its labels and its configuration file are read by their
// records: a field of the wrong type fails `get cluster` before the next request.
TEST_F(InfraReplyShapes, ClusterLookUpsReadTheirRecords) {
  auto gke = [](FakePlatform& s) {
    fakeplatform::PutEdgeCluster(s, "p1", {{"name", "g1"}, {"id", "g-1"}, {"cluster_type", "Gke"}});
  };
  auto and_then = [](std::function<void(FakePlatform&)> a, std::function<void(FakePlatform&)> b) {
    return [=](FakePlatform& s) { a(s), b(s); };
  };
  const std::string v2 = kV2 + "g1";
  const std::string labels = "/v2/scheduler/project/p1/cluster/c1";
  Check({
      {"v2 conditions that are a text", and_then(gke, Reply("GET", v2, R"({"status":{"conditions":"none"}})")),
       {"get", "cluster", "g1"}, 1, "", {"json: cannot unmarshal string into Go struct field ClusterStatus.conditions"},
       "GET " + v2},
      {"a v2 reason that is a number",
       and_then(gke, Reply("GET", v2, R"({"status":{"conditions":[{"type":"ClusterActive","reason":1}]}})")),
       {"get", "cluster", "g1", "-o", "json"}, 1, "",
       {"json: cannot unmarshal number", " into Go struct field ClusterCondition.reason of type string"},
       "GET " + v2},
      {"a v2 record with its conditions",
       and_then(gke, Reply("GET", v2,
                           R"({"metadata":{"name":"g1"},"status":{"conditions":[{"type":"ClusterActive",)"
                           R"("status":"Success","lastUpdated":"2024-01-02T03:04:05Z","reason":"up"}]}})")),
       {"get", "cluster", "g1", "-o", "json"}, 0,
       "{\n \"metadata\": {\n  \"name\": \"g1\",\n  \"createdAt\": \"0001-01-01T00:00:00Z\",\n  \"namespaces\": null,\n"
       "  \"id\": \"\"\n },\n \"spec\": {},\n \"status\": {\n  \"conditions\": [\n   {\n    \"type\": \"ClusterActive\",\n"
       "    \"status\": \"Success\",\n    \"lastUpdated\": \"2024-01-02T03:04:05Z\",\n    \"reason\": \"up\",\n"
       "    \"duration\": \"\"\n   }\n  ],\n  \"health\": {\n   \"health_status_modified_at\": \"0001-01-01T00:00:00Z\"\n  },\n"
       "  \"controlPlaneK8sVersionLastSyncTime\": \"0001-01-01T00:00:00Z\"\n }\n}\n",
       {}, "GET " + v2},
      {"labels that are not texts", Reply("GET", labels, R"({"metadata":{"labels":{"corvane/envRun":true}}})"),
       {"get", "cluster", "c1"}, 1, "",
       {"json: cannot unmarshal bool into Go struct field SchedulerClusterMeta."}, "GET " + labels},
      {"a configuration that is a number", Reply("GET", kEdges + "k1/configfile/", R"({"cluster_yaml":7})"),
       {"get", "cluster", "config", "c1"}, 1, "",
       {"json: cannot unmarshal number", " into Go struct field ResponseGetConfigFile.cluster_yaml of type string"},
       "GET " + kEdges + "k1/configfile/"},
      {"a configuration that is null", Reply("GET", kEdges + "k1/configfile/", R"({"cluster_yaml":null})"),
       {"get", "cluster", "config", "c1"}, 0, "", {}, "GET " + kEdges + "k1/configfile/"},
  });
}

TEST_F(InfraReplyShapes, GatewaysAreGatewayListItems) {
  const std::string gateways = "/v2/infra/project/p1/gateway";
  fakeplatform::PutGateway(server, "p1",
                           {{"metadata", {{"name", "gw1"}, {"id", "id-gw1"}, {"createdAt", "2024-01-02T03:04:05Z"}}},
                            {"spec", {{"gatewayType", "vmware"}}}});
  const std::vector<std::string> list_failed = {"could not complete operation list on resource  of type infragateway"};
  Check({
      {"a name that is a number", Reply("GET", gateways, R"({"items":[{"metadata":{"name":5}}]})"), {"get", "gateway"},
       1, "", list_failed, "GET " + gateways},
      {"items that are an object", Reply("GET", gateways, R"({"items":{"metadata":{"name":"gw1"}}})"),
       {"get", "gateway", "gw1"}, 1, "", list_failed, "GET " + gateways},
      {"a well-formed list", nullptr, {"get", "gateway"}, 0,
       "+-----------+------+--------------+------------------------------+\n"
       "| GATEWAYID | NAME | GATEWAY TYPE | CREATED AT                   |\n"
       "+-----------+------+--------------+------------------------------+\n"
       "| id-gw1    | gw1  | vmware       | Tue Jan  2 03:04:05 UTC 2024 |\n"
       "+-----------+------+--------------+------------------------------+\n",
       {}, "GET " + gateways},
  });
  // A vSphere credential's gateway id is the found record's own.
  auto made = env.Run({"create", "credential", "vsphere", "v1", "--gateway", "gw1", "--username", "u", "--password",
                       "p", "--vsphere-server", "vc"});
  ASSERT_EQ(made.exit_code, 0) << made.err;
  const auto sent = server.Journal().back();
  EXPECT_NE(sent.body.find("id-gw1"), std::string::npos) << sent.body;
}

TEST_F(InfraReplyShapes, FleetPlanTablesReadTheirRecords) {
  const std::string headers =
      "+----------+-------+--------+\n"
      "| JOB NAME | STATE | REASON |\n"
      "+----------+-------+--------+\n";
  const Args jobs{"getjobs", "fleetplan", "fp1"};
  Check({
      // A reply that does not read prints the headers alone, and the command still succeeds.
      {"a state that is a number", Reply("GET", kPlan + "/jobs", R"({"items":[{"metadata":{"name":"j1"},"state":2}]})"),
       jobs, 0, headers, {}, "GET " + kPlan + "/jobs"},
      {"items that are a text", Reply("GET", kPlan + "/jobs", R"({"items":"j1"})"), jobs, 0, headers, {},
       "GET " + kPlan + "/jobs"},
      {"a well-formed list", Reply("GET", kPlan + "/jobs", R"({"items":[{"metadata":{"name":"j1"},"state":"done"}]})"),
       jobs, 0,
       "+----------+-------+--------+\n"
       "| JOB NAME | STATE | REASON |\n"
       "+----------+-------+--------+\n"
       "| j1       | done  |        |\n"
       "+----------+-------+--------+\n",
       {}, "GET " + kPlan + "/jobs"},
  });
}

TEST_F(InfraReplyShapes, BareMetalAndDataProtectionRepliesReadTheirRecords) {
  fakeplatform::PutEdgeCluster(server, "p1", {{"name", "bm1"}, {"id", "b1"}, {"cluster_type", "manual"}});
  const std::string uncordon = "/apis/infra.plexora/v3/projects/alpha/clusters/bm1/nodes/n1/actions/uncordon";
  const std::string jobs = "/edge/v1/projects/p1/activityjobs/";
  auto dp_jobs = [](std::string body) {
    return [=](FakePlatform& s) { fakeplatform::PutDataProtectionJobs(s, "p1", body); };
  };
  const Args uncordon_n1{"uncordon", "node", "n1", "--cluster", "bm1"};
  Check({
      {"a message that is a number", Reply("POST", uncordon, R"({"message":5})"), uncordon_n1, 1,
       "Error unmarshalling JSON: json: cannot unmarshal number 5 into Go struct field NodeActionReply.message of type "
       "string\n",
       {"Error: json: cannot unmarshal number"}, "POST " + uncordon},
      {"a search whose count is a text", Reply("GET", kEdges, R"({"count":"1","results":[{"name":"bm1"}]})"),
       uncordon_n1, 1, "", {"could not complete operation list on resource  of type EdgeData"}, "GET " + kEdges},
      {"a well-formed message", Reply("POST", uncordon, R"({"message":"n1 uncordoned"})"), uncordon_n1, 0,
       "n1 uncordoned\n", {}, "POST " + uncordon},
      {"jobs whose count is a text", dp_jobs(R"({"count":"1","results":[]})"), {"get", "dp-job"}, 1, "",
       {"could not complete operation list on resource  of type dataprotectionjob"}, "GET " + jobs},
      {"jobs that are an object", dp_jobs(R"({"count":1,"results":{"name":"j1"}})"), {"get", "dp-job"}, 1, "",
       {"could not complete operation list on resource  of type dataprotectionjob"}, "GET " + jobs},
  });
}

// Replies read as generic JSON of one shape (a list of values, a list of objects, an object)
// fail on another shape as the platform's reader does, and print as they came otherwise.
TEST_F(InfraReplyShapes, GenericRepliesOfTheWrongShapeFail) {
  const std::string below = kEdges + "k1/";
  Check({
      {"add-ons that are an object", Reply("GET", below + "addons", R"({"name":"vpc-cni"})"), {"get", "eksaddon", "c1"},
       1, "", {"json: cannot unmarshal object into Go value of type []interface {}"}, "GET " + below + "addons"},
      {"a service account that is a text", Reply("GET", below + "iamserviceaccounts", R"([{"name":"a"},"b"])"),
       {"get", "iam-service-account", "c1"}, 1, "",
       {"json: cannot unmarshal string into Go value of type map[string]interface {}"},
       "GET " + below + "iamserviceaccounts"},
      {"identity mappings that are a list", Reply("GET", below + "identitymappings", R"([{"arn":"a"}])"),
       {"get", "identity-mappings", "c1"}, 1, "",
       {"json: cannot unmarshal array into Go value of type map[string]interface {}"},
       "GET " + below + "identitymappings"},
      {"service accounts as they came", Reply("GET", below + "iamserviceaccounts", R"(null)"),
       {"get", "iam-service-account", "c1", "-o", "json"}, 0, "null\n", {}, "GET " + below + "iamserviceaccounts"},
  });
}

// The body of a refused reply gives its first detail only when it reads whole as the error
// record with details; any other body (a status code that is no number, a detail that is no
// text, details that are no list) gives the status and the whole body. Nothing is sent after
// the refused request.
TEST_F(InfraReplyShapes, RefusedRepliesReadTheirBodyAsTheErrorRecord) {
  const std::string debug = kV2 + "c1/debug";
  const Args run{"debug", "cluster", "c1", "--command", "ls", "--context", "kind"};
  auto refused = [&](std::string body) {
    return [=](FakePlatform& s) { s.Script("POST", debug, Response::Text(500, body)); };
  };
  const std::string text_status = R"({"status_code":"500","details":[{"detail":"boom"}]})";
  const std::string number_detail = R"({"details":[{"detail":5}]})";
  const std::string text_details = R"({"status_code":500,"details":"boom"})";
  Check({
      {"a status code that is a text", refused(text_status), run, 1, "",
       {"server error [return code: 500]: " + text_status}, "POST " + debug},
      {"a detail that is a number", refused(number_detail), run, 1, "",
       {"server error [return code: 500]: " + number_detail}, "POST " + debug},
      {"details that are a text", refused(text_details), run, 1, "",
       {"server error [return code: 500]: " + text_details}, "POST " + debug},
      {"a well-formed error body", refused(R"({"status_code":500,"details":[{"error_code":"e1","detail":"boom"}]})"),
       run, 1, "", {"server error: boom"}, "POST " + debug},
  });
}

// Paths are built from the ids of the platform's records: a record whose id is empty is none
// to address, and the request that would have been built from it is never sent.
TEST_F(InfraReplyShapes, NoRequestIsBuiltFromAnEmptyId) {
  auto no_id = [](FakePlatform& s) {
    fakeplatform::PutEdgeCluster(s, "p1", {{"name", "c1"}, {"id", ""}, {"cluster_type", "aws-eks"}});
  };
  const std::string providers = "/edge/v1/projects/p1/providers/";
  auto provider_without_id = [=](FakePlatform& s) {
    s.Script("GET", providers, Response::Json(200, {{"count", 1}, {"results", {{{"ID", ""}, {"name", "aws1"}}}}}));
  };
  const std::string templates = "/clusterconfig/v1/projects/p1/templates";
  Check({
      {"delete cluster", no_id, {"delete", "cluster", "c1", "--yes"}, 1, "", {"resource c1 of type cluster not found"},
       "GET " + kEdges},
      {"a node group of the cluster", no_id, {"delete", "ng", "ng1", "c1", "--yes"}, 1, "",
       {"resource c1 of type cluster not found"}, "GET " + kEdges},
      {"delete credential", provider_without_id, {"delete", "credential", "aws1", "--yes"}, 1, "",
       {"cloud provider aws1 does not exist"}, "GET " + providers},
      {"delete clustertemplate", Reply("GET", templates, R"({"count":1,"results":[{"name":"t1","id":""}]})"),
       {"delete", "clustertemplate", "t1"}, 1, "", {"no templates found t1"}, "GET " + templates},
      {"a cluster record without a name",
       Reply("GET", kEdges, R"({"name":"","id":"k1","cluster_type":"aws-eks"})"),
       {"get", "clusterconditionstatus", "c1"}, 1, "", {"error fetching cluster condition status"}, "GET " + kEdges},
  });
}

}  // namespace infra_reply_shapes_test
}  // namespace tkctl::tests::e2e
