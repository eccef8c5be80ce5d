// The day-two cluster commands through the built binary against the fake platform: cluster
// inspection, deletion with its confirmation and the Google Cloud stand-in, downloads that
// land owner-only, diagnostics, events, locations, gateways, sharing, updates and the
// kubectl access settings.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <thread>

#include <sys/stat.h>

#include <gtest/gtest.h>
#include "utils/json/nlohmann.h"

#include "pkg/services/hashid/hashid.h"
#include "tests/tools/standin_log.h"
#include "tests/e2e/golden.h"
#include "tests/e2e/harness.h"
#include "tests/e2e/platform_config.h"
#include "tests/e2e/print_cases.h"
#include "tests/fakeplatform/blueprint_road.h"
#include "tests/fakeplatform/collection_road.h"
#include "tests/fakeplatform/apply_road.h"
#include "tests/fakeplatform/edge_road.h"
#include "tests/fakeplatform/eks_road.h"
#include "tests/fakeplatform/fleetplan_road.h"
#include "tests/fakeplatform/hardware_road.h"
#include "tests/fakeplatform/nodegroup_road.h"
#include "tests/fakeplatform/fake_platform.h"
#include "tests/fakeplatform/ops_road.h"
#include "tests/fakeplatform/override_road.h"
#include "tests/fakeplatform/typed_road.h"

namespace tkctl::tests::e2e {
namespace {

using nlohmann::json;
namespace fp = fakeplatform;

// A plain substring test. An empty part is found in any text, so a check needs a part that is long
// enough to appear only when the wanted output was printed.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Pads the numbers 0 to 9 with one zero, so 7 gives "07" and 49 gives "49". Names built with it
// have the same width up to 99, which makes their text order the same as their numeric order. From
// 100 on the width grows and that no longer holds.
std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Reads the permission bits of a file. A path that cannot be read gives 0, which never equals the
// expected 0600, so a download that wrote no file fails the mode check too.
unsigned Mode(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return 0;
  // st_mode also holds the file type. The mask leaves the nine permission bits, so a regular file
  // of mode 0100600 compares equal to 0600.
  return st.st_mode & 0777;
}

// GoogleTest builds a new fixture for each test, so each starts with its own platform, an empty
// journal and its own home directory. Nothing a test stores, scripts or routes on the server
// reaches another test. The tests change the server first, run the binary through env, then look
// at the exit code, both output streams and the journal.
struct ClusterOps : testing::Test {
  fp::FakePlatform server{fp::FakePlatform::Options{}};
  Env env;

  // A fatal failure here makes GoogleTest skip the test body, so no command runs against a server
  // that did not start. Tests that need more endpoints, such as fleet plans, EKS or templates,
  // install those roads themselves before their first command.
  void SetUp() override {
    ASSERT_TRUE(server.Start());
    fp::InstallEdgeRoad(server);
    // The key given here has to be the one the command is configured with. A test that writes its
    // own configuration sets api_key to this same text, and the fleet plan test expects it in the
    // X-Api-Key header.
    fp::InstallTypedRoad(server, "test-api-key");
    fp::InstallOpsRoad(server);
    fp::InstallOverrideRoutes(server);
    // alpha (p1) is the project the command is configured for. beta (p2) is the other known
    // project: it owns the inherited clusters, is the target of sharing, and is chosen with -p or
    // --project.
    server.AddProject("p1", "alpha");
    server.AddProject("p2", "beta");
    WritePlatformConfig(env, server, "p1", "alpha");
    // The working directory is the test's home, so a relative path on a command line, such as
    // out.zip, is resolved inside it and not in the directory the tests are started from.
    env.SetWorkDir(env.Home());
  }
  // Stores the record under p1 whatever its project_id says. That is how an inherited cluster is
  // made: a record with project_id p2 put here is listed in alpha but owned by beta.
  void PutCluster(const json& details) { fp::PutEdgeCluster(server, "p1", details); }
  // Requests of one method whose path contains the text.
  std::vector<fp::Request> Seen(const std::string& method, const std::string& part) const {
    // The result holds copies in the order of the journal, so it stays usable after ClearJournal.
    // Only the path is matched, not the query. The slash in a part matters: "/assignprojects/"
    // does not match a path that ends in "/unassignprojects/", because there the slash stands
    // before "un".
    std::vector<fp::Request> out;
    for (auto& r : server.Journal())
      if (r.method == method && Has(r.path, part)) out.push_back(r);
    return out;
  }
  // Requests that would change something on the platform.
  size_t Changes() const {
    // Counts by method alone: whatever is not a GET is a change. Tests compare the count with 0 to
    // show that a refused command sent nothing, so the journal must be cleared first when earlier
    // commands of the same test made changes.
    size_t n = 0;
    for (auto& r : server.Journal()) n += r.method != "GET" ? 1 : 0;
    return n;
  }
};

// ---- get cluster ----

TEST_F(ClusterOps, GetClusterListsEveryClusterWithOwnershipAndEnvironmentTypes) {
  // This record shows three computed cells at once: the type imported with provider AKS is listed
  // as azure-aks, project_id p1 equals the configured project and gives self, and the
  // corvane/envRun label gives true in the last column.
  PutCluster({{"name", "aks-env"}, {"id", "c1"}, {"cluster_type", "imported"}, {"project_id", "p1"},
              {"provision_params", {{"kubernetesProvider", "AKS"}}},
              {"cluster", {{"metadata", {{"labels", {{"corvane/envRun", "x"}}}}}}},
              {"provision", {{"status", "CLUSTER_PROVISION_COMPLETE"}}}});
  // project_id p2 differs from the configured p1, so the ownership is inherited. The record has no
  // provision part, and the listing fills in PROVISION_STATUS_NOT_UPDATED_YET.
  PutCluster({{"name", "gke-1"}, {"id", "c2"}, {"cluster_type", "Gke"}, {"project_id", "p2"}});
  PutCluster({{"name", "imp-gke"}, {"id", "c3"}, {"cluster_type", "imported"}, {"project_id", "p1"},
              {"provision_params", {{"kubernetesProvider", "GKE"}}}});
  auto r = env.Run({"get", "clusters"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(Has(r.out, "| NAME    | TYPE      | OWNERSHIP | PROVISION STATUS                 | ENVIRONMENT CREATED |"))
      << r.out;
  EXPECT_TRUE(Has(r.out, "| aks-env | azure-aks | self      | CLUSTER_PROVISION_COMPLETE       | true                |"))
      << r.out;
  EXPECT_TRUE(Has(r.out, "| gke-1   | Gke       | inherited | PROVISION_STATUS_NOT_UPDATED_YET | false               |"))
      << r.out;
  // An imported GKE cluster keeps its type but counts as GKE for the status.
  EXPECT_TRUE(Has(r.out, "| imp-gke | imported  | self      | PROVISION_STATUS_NOT_UPDATED_YET | false               |"))
      << r.out;

  auto yaml = env.Run({"get", "clusters", "-o", "yaml"});
  ASSERT_EQ(yaml.exit_code, 0) << yaml.err;
  EXPECT_TRUE(Has(yaml.out, "- ")) << yaml.out;
  EXPECT_TRUE(Has(yaml.out, "aks-env")) << yaml.out;
  auto json_list = env.Run({"get", "clusters", "-o", "json"});
  ASSERT_EQ(json_list.exit_code, 0) << json_list.err;
  // With the third argument false, text that is no JSON gives a discarded value instead of an
  // exception. is_array is then false, and the assertion fails with the command's output in its
  // message.
  auto parsed = json::parse(json_list.out, nullptr, false);
  ASSERT_TRUE(parsed.is_array()) << json_list.out;
  EXPECT_EQ(parsed.size(), 3u);
  // The type is rewritten in the JSON form too, not only in the table: the stored record says
  // imported.
  EXPECT_EQ(parsed[0]["cluster_type"], "azure-aks");

  // Other output values print nothing and succeed.
  auto other = env.Run({"get", "clusters", "-o", "table"});
  EXPECT_EQ(other.exit_code, 0);
  // The older listing accepts an unknown form silently. The same value after --v3, or for fleet
  // plans, is an error, which a later test checks.
  EXPECT_EQ(other.out, "");
}

// Every form of a listing, on both roads, against its golden printout: records with nodes,
// labels, times with fractions, numbers, raw JSON parts written unevenly (spaces, 1.50, 2e3,
// escapes), and texts that need escaping in JSON and quoting in YAML.
TEST_F(ClusterOps, ListingsPrintEveryFormUnchanged) {
  // The texts @TAGS@ and @CAPACITY@ are marks, replaced further down with raw JSON. They are
  // stored as ordinary texts here, because a json value cannot carry a number written as 1.50 or a
  // needless escape through to the reply.
  json aks = {{"name", "aks-env"}, {"id", "c1"}, {"cluster_type", "imported"}, {"project_id", "p1"},
              {"created_at", "2024-03-05T07:08:09.25Z"}, {"modified_at", "2024-03-06T01:02:03+02:00"},
              {"display_name", "Payments <prod> & \"more\" \u00e9t\u00e9"}, {"status", "READY"},
              {"base_ratio", 0.75}, {"health", 3}, {"ha_enabled", true}, {"tags", "@TAGS@"},
              {"capacity_norm", "@CAPACITY@"}, {"labels", {{"env", "prod"}, {"a10", "x"}, {"a9", "y: z"}}},
              {"provision_params", {{"kubernetesProvider", "AKS"}}},
              {"nodes", json::array({json{{"name", "n1"}, {"private_ip", "10.0.0.1"}, {"num_cores", 4},
                                          {"ips", json::array({json{{"ip", "10.0.0.1"}}})}},
                                     json{{"name", "n2"}, {"total_memory", 17179869184LL}}})},
              {"projects", json::array({json{{"project_id", "p2"}, {"id", "s1"}}})},
              {"cluster", {{"metadata", {{"labels", {{"corvane/envRun", "x"}}}}}}},
              {"settings", {{"k", "multi\nline text that is long enough to be folded when it is written as yaml "
                                  "by a writer that folds long texts at eighty columns"}}},
              {"provision", {{"status", "CLUSTER_PROVISION_COMPLETE"}, {"comments", "yes"}}}};
  json gke = {{"name", "gke-1"}, {"id", "c2"}, {"cluster_type", "Gke"}, {"project_id", "p2"},
              {"cluster_blueprint", "default"}};
  json imp = {{"name", "imp-gke"}, {"id", "c3"}, {"cluster_type", "imported"}, {"project_id", "p1"},
              {"provision_params", {{"kubernetesProvider", "GKE"}}}, {"ingress_ips", json::array({"1.2.3.4"})}};
  // The loop goes over pointers, so the three records are not copied into the list. The same
  // objects are used again for the hand-made reply below.
  for (const json* c : {&aks, &gke, &imp}) PutCluster(*c);

  // The typed road first: its table looks every cluster up by name on the REST road.
  const std::string scope = "/apis/infra.plexora/v3/projects/alpha";
  fp::PutTypedObject(server, scope, "clusters", "aks-env",
                     {{"apiVersion", "infra.plexora/v3"}, {"kind", "Cluster"},
                      {"metadata", {{"name", "aks-env"}, {"project", "alpha"}, {"labels", {{"b", "2"}, {"a", "1"}}}}},
                      {"spec", {{"type", "aks"}, {"blueprintConfig", {{"name", "default"}}}, {"config", json::object()},
                                {"sharing", {{"enabled", true}, {"projects", json::array({json{{"name", "beta"}}})}}}}},
                      {"status", {{"provisionStatus", "CLUSTER_PROVISION_COMPLETE"},
                                  {"createdAt", "2024-03-05T07:08:09.5Z"}}}});
  fp::PutTypedObject(server, scope, "clusters", "gke-1",
                     {{"apiVersion", "infra.plexora/v3"}, {"kind", "Cluster"},
                      {"metadata", {{"name", "gke-1"}, {"project", "alpha"}, {"description", "a <b> & c"}}},
                      {"spec", {{"type", "Gke"}, {"blueprint", {{"name", "gke-bp"}}}, {"config", json::object()}}},
                      {"status", {{"commonStatus", {{"conditionType", "ClusterReady"}, {"reason", "ok"}}}}}});
  // Texts that need quotes, escapes or several lines in YAML, a text long enough to fold,
  // non-ASCII, keys in natural order, and a raw configuration of numbers of every form.
  fp::PutTypedObject(
      server, scope, "clusters", "eks-2",
      {{"apiVersion", "infra.plexora/v3"}, {"kind", "Cluster"},
       {"metadata", {{"name", "eks-2"}, {"project", "alpha"}, {"displayName", "\u00e9t\u00e9 \"quoted\" & <b>"},
                     {"description", "a description long enough to be folded when it is written as yaml by a "
                                     "writer that folds long texts at eighty columns"},
                     {"labels", {{"a10", "yes"}, {"a9", "010"}, {"a1", "1e3"}, {"b", "x: y"}, {"c", "- d"}}},
                     {"annotations", {{"note", "two\nlines\n"}, {"empty", ""}, {"tab", "a\tb"}}}}},
       {"spec", {{"type", "aws-eks"}, {"blueprintConfig", {{"name", "eks-bp"}, {"version", "v1"}}},
                 {"config", {{"kind", "ClusterConfig"},
                             {"metadata", {{"name", "eks-2"}, {"region", "us-west-2"}}},
                             {"numbers", json::array({0, -7, 1.5, 2e3, 1e21, 0.000001, 18446744073709551615ULL})},
                             {"nested", json::array({json::array(), json::object(), json::array({json::array({1})})})},
                             {"flags", {{"on", true}, {"off", false}, {"none", nullptr}}}}}}},
       {"status", {{"provisionStatus", "CLUSTER_PROVISION_FAILED"}, {"createdAt", "2024-03-05T07:08:09.123Z"}}}});
  // eks-2 has a typed object, so the --v3 table needs a REST record to look it up by name. It is
  // left out of the hand-made reply below, so the goldens of the older listing cover aks-env,
  // gke-1 and imp-gke only.
  PutCluster({{"name", "eks-2"}, {"id", "c4"}, {"cluster_type", "aws-eks"}, {"project_id", "p1"}});
  ExpectGolden("get_clusters_v3.table.txt", env.Run({"get", "clusters", "--v3"}));
  ExpectGolden("get_clusters_v3.json.txt", env.Run({"get", "clusters", "--v3", "-o", "json"}));
  ExpectGolden("get_clusters_v3.yaml.txt", env.Run({"get", "clusters", "--v3", "-o", "yaml"}));

  // The listing as the platform may write its raw JSON parts: spaces, a trailing zero, an
  // exponent, a negative zero and escapes that are not needed.
  std::string reply = json{{"count", 3}, {"results", json::array({aks, gke, imp})}}.dump();
  // Replaces a mark together with its two quotes, so a JSON text becomes a raw JSON value: @TAGS@
  // has 6 characters and 8 are replaced. A mark that is not in the reply makes find return npos,
  // and replace then throws, so a renamed mark cannot pass unnoticed.
  auto splice = [&](const std::string& mark, const std::string& raw) {
    reply.replace(reply.find("\"" + mark + "\""), mark.size() + 2, raw);
  };
  // The parts are written into the finished text because dump would put them in its own form, for
  // example 1.50 as 1.5. The goldens then show what the command does with the platform's spelling.
  splice("@TAGS@", R"({"b": 1.50, "a": [1, 2e3, -0], "s": "x\u0041<y>\/", "o": {}})");
  splice("@CAPACITY@", R"([ 1.0 , 0.000001, 1e21 ])");
  // This handler ignores the query and answers each request on the path with the whole list. It
  // must come after the --v3 goldens, whose table asks the same path for one cluster by name and
  // would get a list instead of a record.
  server.Route("GET", "/edge/v1/projects/p1/edges/",
               [reply](fp::FakePlatform&, const fp::Request&, const std::smatch&) {
                 fp::Response r;
                 r.body = reply;
                 return r;
               });
  ExpectGolden("get_clusters.table.txt", env.Run({"get", "clusters"}));
  ExpectGolden("get_clusters.json.txt", env.Run({"get", "clusters", "-o", "json"}));
  ExpectGolden("get_clusters.yaml.txt", env.Run({"get", "clusters", "-o", "yaml"}));
}

// The second name, other, is not stored. The command still succeeds, which shows that only the
// first name is looked up.
TEST_F(ClusterOps, GetOneClusterShowsSharingLinesAndTheFirstNameOnly) {
  // Sharing is stored by project id, and the DETAILS line shows the name: the entry p2 is printed
  // as "shared with beta". The project must therefore be known to the platform, as SetUp makes it.
  PutCluster({{"name", "eks-1"}, {"id", "c1"}, {"cluster_type", "aws-eks"}, {"project_id", "p1"},
              {"status", "READY"}, {"cluster_blueprint", "default"}, {"shareMode", "CUSTOM"},
              {"projects", {{{"project_id", "p2"}}}}});
  auto r = env.Run({"get", "cluster", "eks-1", "other"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(Has(r.out, "OWNERSHIP:\tself\nDETAILS:\tshared with beta\n")) << r.out;
  EXPECT_TRUE(Has(r.out, "| eks-1 |")) << r.out;
  EXPECT_TRUE(Has(r.out, "| aws-eks | READY  | default   |")) << r.out;

  auto j = env.Run({"get", "cluster", "eks-1", "-o", "json"});
  ASSERT_EQ(j.exit_code, 0) << j.err;
  auto doc = json::parse(j.out, nullptr, false);
  ASSERT_TRUE(doc.is_object()) << j.out;
  EXPECT_EQ(doc["name"], "eks-1");
  EXPECT_EQ(j.out.substr(0, 3), "{\n ");  // one blank per level

  auto missing = env.Run({"get", "cluster", "nope"});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_TRUE(Has(missing.err, "nope")) << missing.err;
}

// A listing whose second cluster cannot be read fails in every form with the reader's error,
// and nothing past that cluster is printed.
TEST_F(ClusterOps, ListingWithAnUnreadableClusterFailsInEveryForm) {
  // The number 7 stands where the name must be a text. The readable clusters before and after it
  // show where reading stops.
  const std::string reply = R"({"count":3,"results":[{"name":"ok-1"},{"name":7},{"name":"ok-3"}]})";
  server.Route("GET", "/edge/v1/projects/p1/edges/", [reply](fp::FakePlatform&, const fp::Request&, const std::smatch&) {
    fp::Response r;
    r.body = reply;
    return r;
  });
  // The empty list is the table, the form used when no -o is given. The inner vectors are spelled
  // out because the braces alone would not tell the compiler the element type.
  for (std::vector<std::string> form : {std::vector<std::string>{}, std::vector<std::string>{"-o", "json"},
                                        std::vector<std::string>{"-o", "yaml"}}) {
    std::vector<std::string> args{"get", "clusters"};
    args.insert(args.end(), form.begin(), form.end());
    auto r = env.Run(args);
    // With a form the arguments are get, clusters, -o and the form, so args[3] names it. The table
    // run has only two arguments, and the size check keeps the index in range.
    SCOPED_TRACE(args.size() > 2 ? args[3] : "table");
    EXPECT_EQ(r.exit_code, 1) << r.out;
    EXPECT_TRUE(Has(r.err, "there was an error while unmarshalling: json: cannot unmarshal number 7 into Go struct "
                           "field "))
        << r.err;
    // Only the cluster after the unreadable one is required to be absent. The check says nothing
    // about ok-1, which is read before the failure.
    EXPECT_FALSE(Has(r.out, "ok-3")) << r.out;
  }
}

// The debug log of `get cluster` names the cluster but never a bare-metal cluster's node
// credentials, for one cluster or the whole list.
TEST_F(ClusterOps, DebugLogOfGetClusterMasksNodeCredentials) {
  // The secret part stands at the end of the certificate text, so a log that cut or masked only
  // the BEGIN line would still show NODECERT and fail.
  PutCluster({{"name", "bm-1"}, {"id", "c1"}, {"cluster_type", "manual"}, {"project_id", "p1"}, {"status", "READY"},
              {"cert", "-----BEGIN CERTIFICATE-----NODECERT"}, {"passphrase", "node-pass-7"}});
  // Both spellings of the debug flag and both places for it, before and after the command, must
  // lead to the same masking.
  for (std::vector<std::string> args : {std::vector<std::string>{"-d", "get", "cluster", "bm-1"},
                                        std::vector<std::string>{"get", "clusters", "--debug"}}) {
    auto r = env.Run(args);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(Has(r.err, "\"name\":\"bm-1\"")) << r.err;
    EXPECT_TRUE(Has(r.err, "\"cert\":\"[redacted]\"")) << r.err;
    EXPECT_FALSE(Has(r.err, "NODECERT")) << r.err;
    EXPECT_FALSE(Has(r.err, "node-pass-7")) << r.err;
    // The log goes to standard error and the table to standard output, so the cluster must still
    // be printed normally while the log is masked.
    EXPECT_TRUE(Has(r.out, "bm-1")) << r.out;
  }
}

TEST_F(ClusterOps, GetVsphereClusterShowsItsConditionsOrItsV2Record) {
  // The cluster has two records under one name: the edge record, which gives the type, and a v2
  // record, which alone holds the conditions. The values Success and done are in the v2 record
  // only, so finding them proves that it was read.
  PutCluster({{"name", "vs-1"}, {"id", "c1"}, {"cluster_type", "Vmware_vsphere"}, {"project_id", "p1"}});
  fp::PutV2Cluster(server, "p1",
                   {{"metadata", {{"name", "vs-1"}}},
                    {"status",
                     {{"conditions",
                       {{{"type", "ClusterInitialized"}, {"status", "Success"}, {"lastUpdated", "2024-03-05T07:08:09.5Z"},
                         {"reason", "done"}}}}}}});
  auto r = env.Run({"get", "cluster", "vs-1"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(Has(r.out, "{Type:ClusterInitialized")) << r.out;
  EXPECT_TRUE(Has(r.out, "Status:Success")) << r.out;
  EXPECT_TRUE(Has(r.out, "LastUpdated:2024-03-05")) << r.out;

  // In YAML the conditions come out as ordinary keys, "reason: done", while the table prints them
  // in one cell in the style of a Go struct, with Type:, Status: and LastUpdated:.
  auto y = env.Run({"get", "cluster", "vs-1", "-o", "yaml"});
  ASSERT_EQ(y.exit_code, 0) << y.err;
  EXPECT_TRUE(Has(y.out, "reason: done")) << y.out;
}

TEST_F(ClusterOps, GetClusterV3NeedsAProjectName) {
  // The configuration is built by hand here instead of by WritePlatformConfig, with the endpoint
  // and the key pair but with no project set by the test. The command can reach the platform, yet
  // it must stop at the empty project name.
  auto config = LoadableConfig();
  config["rest_endpoint"] = server.Endpoint();
  config["skip_server_cert_check"] = "true";
  config["api_key"] = "test-api-key";
  config["api_secret"] = "test-api-secret";
  env.WriteConfig(config);
  auto r = env.Run({"get", "cluster", "--v3"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_TRUE(Has(r.err, "projectname found empty.")) << r.err;
  // The project is needed again for the second half: without it the command would stop at the
  // empty project name and never show the complaint about two arguments.
  WritePlatformConfig(env, server, "p1", "alpha");
  auto two = env.Run({"get", "cluster", "a", "b", "--v3"});
  EXPECT_EQ(two.exit_code, 1);
  EXPECT_TRUE(Has(two.err, "invalid operation, more than 1 argument found")) << two.err;
}

TEST_F(ClusterOps, GetClusterV3ShowsEveryClusterType) {
  const std::string scope = "/apis/infra.plexora/v3/projects/alpha";
  // spec is taken by value because the lambda adds an empty config to it before storing. The
  // callers then only write the members that differ from one cluster type to the next.
  auto put = [&](const std::string& name, json spec, const json& status) {
    spec["config"] = json::object();
    fp::PutTypedObject(server, scope, "clusters", name,
                       {{"apiVersion", "infra.plexora/v3"}, {"kind", "Cluster"},
                        {"metadata", {{"name", name}, {"project", "alpha"}}}, {"spec", spec}, {"status", status}});
  };
  put("c-aks", {{"type", "aks"}, {"blueprintConfig", {{"name", "default"}}}},
      {{"provisionStatus", "CLUSTER_PROVISION_COMPLETE"}, {"createdAt", "2024-03-05T07:08:09.5Z"}});
  // This cluster has no createdAt, no provisionStatus and two task sets. It serves three checks:
  // the default creation time, the "ClusterReady : ok" cell made from commonStatus, and the full
  // status printed in place of a task set.
  put("c-gke", {{"type", "Gke"}, {"blueprint", {{"name", "gke-bp"}}}},
      {{"commonStatus", {{"conditionType", "ClusterReady"}, {"reason", "ok"}}},
       {"lastTasksets", json::array({json{{"tasksetId", "t1"}}, json{{"tasksetId", "t2"}}})}});
  put("c-env",
      {{"type", "imported"}, {"sharing", {{"enabled", true}, {"projects", json::array({json{{"name", "beta"}}})}}}},
      {{"lastTasksets", json::array({json{{"tasksetId", "t9"}, {"tasksetStatus", "done"}}})}});
  // The --v3 table looks up each listed cluster by name on the REST road, so each needs a record
  // there. Their type is x, while the table must show aks, Gke and imported: the type column comes
  // from the typed object.
  for (const char* name : {"c-aks", "c-gke", "c-env"})
    PutCluster({{"name", name}, {"id", std::string("id-") + name}, {"cluster_type", "x"}, {"project_id", "p1"}});
  PutCluster({{"name", "c-env"}, {"id", "id-env"}, {"cluster_type", "imported"}, {"project_id", "p1"},
              {"cluster", {{"metadata", {{"labels", {{"corvane/envRun", "1"}}}}}}}});

  auto r = env.Run({"get", "clusters", "--v3"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // The creation time keeps its fraction of a second.
  EXPECT_TRUE(Has(r.out, "| c-aks | 2024-03-05 07:08:09.5 +0000    | self      | aks      | default   |")) << r.out;
  EXPECT_TRUE(Has(r.out, "CLUSTER_PROVISION_COMPLETE")) << r.out;
  // A missing createdAt is shown as the Unix epoch, with UTC written at the end. The gateway table
  // differs: a missing time there is printed as the first day of year 1.
  EXPECT_TRUE(Has(r.out, "| c-gke | 1970-01-01 00:00:00 +0000 UTC")) << r.out;
  EXPECT_TRUE(Has(r.out, "ClusterReady : ok")) << r.out;
  // Imported clusters are listed too, with their type as the platform gives it.
  EXPECT_TRUE(Has(r.out, "| c-env | 1970-01-01 00:00:00 +0000 UTC  | self      | imported |")) << r.out;

  auto one = env.Run({"get", "cluster", "c-env", "--v3"});
  ASSERT_EQ(one.exit_code, 0) << one.err;
  // rfind with position 0 finds the text only at the very start, so this is a prefix test: the two
  // sharing lines must come before the table.
  EXPECT_EQ(one.out.rfind("OWNERSHIP:\tself\nDETAILS:\tshared with beta\n", 0), 0u) << one.out;
  auto j = env.Run({"get", "cluster", "c-aks", "--v3", "-o", "json"});
  ASSERT_EQ(j.exit_code, 0) << j.err;
  // The JSON pointer lookup gives the empty text when metadata or name is missing, so the
  // comparison fails with the output shown instead of raising an exception.
  EXPECT_EQ(json::parse(j.out, nullptr, false).value("/metadata/name"_json_pointer, ""), "c-aks") << j.out;

  // The config form prints the cluster's specification without the status part, though the stored
  // object has one. The check would fail if the typed object were printed as it is.
  auto cfg = env.Run({"get", "cluster", "config", "c-aks", "--v3"});
  ASSERT_EQ(cfg.exit_code, 0) << cfg.err;
  EXPECT_TRUE(Has(cfg.out, "kind: Cluster")) << cfg.out;
  EXPECT_FALSE(Has(cfg.out, "status")) << cfg.out;

  auto ts = env.Run({"get", "clustertaskset", "c-env"});
  ASSERT_EQ(ts.exit_code, 0) << ts.err;
  EXPECT_TRUE(Has(ts.out, "\"tasksetId\": \"t9\"")) << ts.out;
  auto gke = env.Run({"get", "clustertaskset", "c-gke"});
  ASSERT_EQ(gke.exit_code, 0) << gke.err;
  EXPECT_TRUE(Has(gke.out, "ClusterReady")) << gke.out;  // a GKE cluster shows its whole status
  // c-aks is stored with a status but without lastTasksets, so it reaches the error for a cluster
  // that exists and has no task set.
  auto none = env.Run({"get", "clustertaskset", "c-aks"});
  EXPECT_EQ(none.exit_code, 1);
  EXPECT_TRUE(Has(none.err, "no taskset found for cluster: c-aks")) << none.err;
}

// A cluster's task sets and a GKE cluster's status are printed from the cluster's status
// record, every member of a full status as the platform sent it.
TEST_F(ClusterOps, ClusterTasksetsPrintTheStatusRecord) {
  const std::string scope = "/apis/infra.plexora/v3/projects/alpha";
  // The status is read from the sample next to the infrapb types, relative to the end-to-end test
  // data. parse is called without its no-exception argument, so text that is no JSON throws and
  // fails the test at once.
  json status = json::parse(ReadFile(std::string(TKCTL_E2E_TESTDATA) +
                                     "/../../../proto/types/hub/infrapb/testdata/cluster_status_full.json"));
  // The latest task set first, with texts that the writers escape or keep.
  status["lastTasksets"].insert(status["lastTasksets"].begin(),
                                json{{"tasksetId", "ts-3"}, {"tasksetStatus", "FAILED"},
                                    {"tasksetOperations", json::array({json{{"operationName", "a<b>&c"},
                                                                            {"operationStatus", "é"}}})}});
  // The lambda refers to status, so it must be called after the task set ts-3 has been inserted.
  // Both clusters then carry the same status and differ only in name and type.
  auto put = [&](const std::string& name, const std::string& type) {
    fp::PutTypedObject(server, scope, "clusters", name,
                       {{"apiVersion", "infra.plexora/v3"}, {"kind", "Cluster"},
                        {"metadata", {{"name", name}, {"project", "alpha"}}},
                        {"spec", {{"type", type}, {"config", json::object()}}}, {"status", status}});
  };
  // The same status is stored under two types to show the two printings: for aks the first entry
  // of lastTasksets, for Gke the whole status record.
  put("c-full", "aks");
  put("c-full-gke", "Gke");
  ExpectGolden("clustertaskset_latest.txt", env.Run({"get", "clustertaskset", "c-full"}));
  ExpectGolden("clustertaskset_gke_status.txt", env.Run({"get", "clustertaskset", "c-full-gke"}));
}

TEST_F(ClusterOps, GetClusterV3FailsWhenAClusterCannotBeLookedUp) {
  const std::string scope = "/apis/infra.plexora/v3/projects/alpha";
  // The project in the metadata can differ from alpha, under which the object is stored. A cluster
  // can thus be listed in alpha while naming a project that the platform cannot resolve.
  auto put = [&](const std::string& name, const std::string& project) {
    fp::PutTypedObject(server, scope, "clusters", name,
                       {{"apiVersion", "infra.plexora/v3"}, {"kind", "Cluster"},
                        {"metadata", {{"name", name}, {"project", project}}},
                        {"spec", {{"type", "aks"}, {"config", json::object()}}}});
  };
  put("c-lost", "alpha");  // no record on the REST road yet
  struct Case {
    Args args;
    std::string line;
  };
  const Case lost[] = {
      {{"get", "clusters", "--v3"}, "error getting cluster c-lost: "},
      {{"get", "cluster", "c-lost", "--v3"}, "error getting cluster c-lost: "},
  };
  // The failure is printed twice: as a bare line on standard output and with "Error: " on standard
  // error. Both must be there, and the table heading must not, since a half-filled table would
  // look like a full list.
  auto check = [&](const Case& c) {
    auto r = env.Run(c.args);
    EXPECT_EQ(r.exit_code, 1) << c.line << r.out;
    EXPECT_TRUE(Has(r.out, c.line)) << r.out;  // the line stays on standard output
    EXPECT_FALSE(Has(r.out, "| NAME")) << r.out;  // and no table is printed
    EXPECT_TRUE(Has(r.err, "Error: " + c.line)) << r.err;
  };
  for (const auto& c : lost) check(c);

  // Once the REST record exists the same command succeeds, so the earlier failure came from the
  // missing record and not from the typed object.
  PutCluster({{"name", "c-lost"}, {"id", "id-lost"}, {"cluster_type", "aks"}, {"project_id", "p1"}});
  auto found = env.Run({"get", "clusters", "--v3"});
  ASSERT_EQ(found.exit_code, 0) << found.err;
  EXPECT_TRUE(Has(found.out, "| c-lost |")) << found.out;
  put("c-away", "nosuch");  // a project the platform does not know
  // c-lost can be looked up by now, so the failure comes from c-away alone, and one step earlier:
  // its project name has no id, so its record is not reached.
  check({{"get", "clusters", "--v3"}, "error getting project id for project name nosuch: "});
}

// The --v3 table looks its clusters up one after another: the project, then the cluster's
// record by name, cluster by cluster in list order. A look-up the platform answers 500 (after
// a while, as a platform does that limits a key's parallel requests) is the last request
// sent: no later cluster is looked up and the project's clusters are not listed instead. The
// long list, a short one and one cluster by name each stop at their failing look-up.
TEST_F(ClusterOps, GetClusterV3StopsLookingUpAtTheFirstFailedLookUp) {
  // Pads to three digits: 7 gives c007, 42 gives c042 and 120 gives c120. With equal widths the
  // text order is the numeric order, so the expected look-ups can be written as c001, c002 and so
  // on.
  const auto name_of = [](int i) { return "c" + std::string(i < 10 ? "00" : i < 100 ? "0" : "") + std::to_string(i); };
  for (int i = 1; i <= 120; ++i) {
    fp::PutTypedObject(server, "/apis/infra.plexora/v3/projects/alpha", "clusters", name_of(i),
                       {{"apiVersion", "infra.plexora/v3"}, {"kind", "Cluster"},
                        {"metadata", {{"name", name_of(i)}, {"project", "alpha"}}},
                        {"spec", {{"type", "aks"}, {"config", json::object()}}}});
    PutCluster({{"name", name_of(i)}, {"id", "id-" + name_of(i)}, {"cluster_type", "aks"}, {"project_id", "p1"}});
  }
  // beta gets three clusters, and the second look-up is made to fail. One cluster, b3, thus
  // remains that must never be asked for.
  for (int i = 1; i <= 3; ++i) {
    const std::string name = "b" + std::to_string(i);
    fp::PutTypedObject(server, "/apis/infra.plexora/v3/projects/beta", "clusters", name,
                       {{"apiVersion", "infra.plexora/v3"}, {"kind", "Cluster"},
                        {"metadata", {{"name", name}, {"project", "beta"}}},
                        {"spec", {{"type", "aks"}, {"config", json::object()}}}});
    fp::PutEdgeCluster(server, "p2", {{"name", name}, {"id", "id-" + name}, {"cluster_type", "aks"}, {"project_id", "p2"}});
  }
  // The look-ups by name, counted: the failing one is answered 500 after 0.6 s.
  auto looked = std::make_shared<std::atomic<int>>(0);
  // Both counters are shared with the route's handler, which copies the pointers and so keeps them
  // alive as long as the route exists. They are atomic because the handler and the test may use
  // them from different threads.
  auto fail_at = std::make_shared<std::atomic<int>>(0);
  // One route serves both projects. The group in the path gives the project id, m[1], under which
  // the record is then searched.
  server.Route("GET", "/edge/v1/projects/(p1|p2)/edges/",
               [looked, fail_at](fp::FakePlatform& s, const fp::Request& req, const std::smatch& m) {
                 auto name = req.params.find("name");
                 // A request without a name is a listing of the project. It gets a valid empty
                 // reply, so a command that fell back to listing would go on and leave that
                 // request in the journal, where the order check finds it.
                 if (name == req.params.end()) return fp::Response::Json(200, {{"count", 0}, {"results", json::array()}});
                 // The counter is raised on each look-up by name, and only the one equal to
                 // fail_at fails. With fail_at 10 the eleventh look-up would be answered normally
                 // again, so a command that did not stop would be seen going on.
                 if (++*looked == fail_at->load()) {
                   // The delay leaves time for look-ups sent in parallel or ahead to reach the
                   // journal. With an immediate 500 such a command might end before its extra
                   // requests were recorded.
                   std::this_thread::sleep_for(std::chrono::milliseconds(600));
                   return fp::Response::Json(500, {{"error", "too many requests of this key at once"}});
                 }
                 auto found = fp::GetEdgeCluster(s, m[1].str(), name->second);
                 return found ? fp::Response::Json(200, *found) : fp::Response::Json(404, json::object());
               });
  struct Case {
    Args args;
    std::string project_id;
    Args names;  // looked up, in this order, the last one failing
  };
  // Of the 120 clusters only the first ten should be asked for. The other 110 make the list long
  // enough to show a command that works ahead or in batches.
  std::vector<std::string> first_ten;
  for (int i = 1; i <= 10; ++i) first_ten.push_back(name_of(i));
  const Case cases[] = {
      {{"get", "clusters", "--v3"}, "p1", first_ten},
      {{"get", "clusters", "--v3", "-p", "beta"}, "p2", {"b1", "b2"}},
      {{"get", "cluster", "c007", "--v3"}, "p1", {"c007"}},
  };
  for (const auto& c : cases) {
    const std::string edges = "/edge/v1/projects/" + c.project_id + "/edges/";
    *looked = 0;
    *fail_at = static_cast<int>(c.names.size());
    server.ClearJournal();
    auto r = env.Run(c.args);
    // The last name of the case is the failing one, so the expected line names c010, b2 or c007.
    // It must be on standard output as a line and on standard error behind "Error: ".
    const std::string line = "error getting cluster " + c.names.back() + ": error fetching cluster details";
    EXPECT_EQ(r.exit_code, 1) << line << r.out;
    EXPECT_TRUE(Has(r.out, line + "\n")) << r.out;
    EXPECT_FALSE(Has(r.out, "| NAME")) << r.out;
    EXPECT_TRUE(Has(r.err, "Error: " + line)) << r.err;
    // The table's requests after the clusters are read on the typed road: a project, then a
    // cluster's record, one cluster at a time.
    const auto journal = server.Journal();
    // Both lists have the same shape: the word project, then the cluster's name, for each cluster.
    // The case of ten clusters expects twenty entries, and one equality covers missing, extra and
    // reordered requests.
    std::vector<std::string> sent, expected;
    // Requests before the first /apis/ path belong to the start of the command, such as resolving
    // the project, and are not compared. The flag stays set once the typed road has been read.
    bool read = false;
    for (const auto& req : journal) {
      read = read || req.path.rfind("/apis/", 0) == 0;
      if (!read) continue;
      if (req.path == "/auth/v1/projects/") sent.push_back("project");
      // A request without a name is entered with its full target. It can then never equal an
      // expected cluster name, and the failure message shows what was sent.
      if (req.path == edges) sent.push_back(req.params.count("name") > 0 ? req.params.find("name")->second : req.target);
    }
    for (const auto& name : c.names) {
      expected.push_back("project");
      expected.push_back(name);
    }
    EXPECT_EQ(sent, expected) << c.args[1];
    // back() on an empty journal is undefined, so the run must end here if nothing was recorded.
    ASSERT_FALSE(journal.empty());
    // Nothing after the failed look-up.
    EXPECT_EQ(journal.back().target, edges + "?name=" + c.names.back() + "&user_agent=") << c.args[1];
  }
}

// A --v3 list is read one item at a time, but a reply with an item that cannot be read still
// prints nothing in any form, fails with the reader's error, and looks nothing up for the table;
// the same reply without that item prints every item.
TEST_F(ClusterOps, V3ListsWithAnItemThatCannotBeReadPrintNothing) {
  // One row describes a list: the path the platform serves it on, the word used on the command
  // line, and an item without a name, which the loop adds.
  struct Kind {
    std::string path;
    std::string resource;
    json item;
  };
  const Kind kinds[] = {
      {"/apis/infra.plexora/v3/projects/alpha/clusters", "clusters",
       {{"apiVersion", "infra.plexora/v3"}, {"kind", "Cluster"}, {"metadata", {{"project", "alpha"}}},
        {"spec", {{"type", "aks"}, {"config", json::object()}}}}},
      {"/apis/gitops.plexora/v3/projects/alpha/pipelines", "pipeline",
       {{"apiVersion", "gitops.plexora/v3"}, {"kind", "Pipeline"}, {"metadata", {{"project", "alpha"}}}}},
  };
  // i-0 and i-1 need REST records for the run with the readable reply, where the table looks them
  // up. i-2 needs none, because it is the item that gets removed.
  PutCluster({{"name", "i-0"}, {"id", "c0"}, {"cluster_type", "aks"}, {"project_id", "p1"}});
  PutCluster({{"name", "i-1"}, {"id", "c1"}, {"cluster_type", "aks"}, {"project_id", "p1"}});
  for (const Kind& k : kinds) {
    json items = json::array();
    for (int i = 0; i < 3; ++i) {
      json item = k.item;
      item["metadata"]["name"] = "i-" + std::to_string(i);
      items.push_back(item);
    }
    // The broken item is the last of three, so two readable items come before it. A command that
    // printed items as it read them would already have written those two.
    items[2]["metadata"]["labels"] = {{"a", 1}};  // a label is a text
    const std::string list_kind = k.item["kind"].get<std::string>() + "List";
    std::string reply;
    // The reply is captured by reference, so one route serves both replies: each assignment to
    // reply below changes what the next command receives.
    server.Route("GET", k.path, [&reply](fp::FakePlatform&, const fp::Request&, const std::smatch&) {
      fp::Response r;
      r.body = reply;
      return r;
    });
    std::string error;
    for (const char* form : {"table", "json", "yaml"}) {
      std::vector<std::string> args{"get", k.resource, "--v3"};
      // The table has no value for -o in these lists, where "table" is refused, so that form is
      // asked for by leaving the flag out.
      if (std::string(form) != "table") args.insert(args.end(), {"-o", form});
      reply = json{{"apiVersion", k.item["apiVersion"]}, {"kind", list_kind}, {"items", items}}.dump();
      server.ClearJournal();
      auto r = env.Run(args);
      EXPECT_EQ(r.exit_code, 1) << k.resource << " " << form;
      EXPECT_EQ(r.out, "") << k.resource << " " << form;
      EXPECT_TRUE(Has(r.err, "Error: metadata: invalid value for string field labels[a]: 1")) << r.err;
      // The first form's error is kept and the others are compared with it in full. The reader's
      // error must not depend on the form of output.
      if (error.empty()) error = r.err;
      EXPECT_EQ(r.err, error) << k.resource << " " << form;
      // Neither a project nor a cluster may be asked for: the whole reply has to be read before
      // the table starts its look-ups.
      EXPECT_TRUE(Seen("GET", "/auth/v1/projects").empty()) << k.resource << " " << form;
      EXPECT_TRUE(Seen("GET", "/edges").empty()) << k.resource << " " << form;

      // Removing index 2 leaves i-0 and i-1, so the second reply differs from the first only by
      // the broken item. Its success shows that this item alone caused the failure.
      json readable = items;
      readable.erase(2);
      reply = json{{"apiVersion", k.item["apiVersion"]}, {"kind", list_kind}, {"items", readable}}.dump();
      auto ok = env.Run(args);
      EXPECT_EQ(ok.exit_code, 0) << k.resource << " " << form << ok.err;
      EXPECT_TRUE(Has(ok.out, "i-0") && Has(ok.out, "i-1")) << ok.out;
    }
  }
}

TEST_F(ClusterOps, ListsOfTheCurrentKindsRefuseOutputFormsOtherThanJsonOrYaml) {
  fp::InstallFleetPlanRoad(server);
  const std::string scope = "/apis/infra.plexora/v3/projects/alpha";
  fp::PutTypedObject(server, scope, "clusters", "c1",
                     {{"apiVersion", "infra.plexora/v3"}, {"kind", "Cluster"},
                      {"metadata", {{"name", "c1"}, {"project", "alpha"}}},
                      {"spec", {{"type", "aks"}, {"config", json::object()}}}});
  // The fleet plans' listing reads its own store.
  server.Put("apis/infra.plexora/v3/alpha/fleetplans/fp1",
             {{"apiVersion", "infra.plexora/v3"}, {"kind", "FleetPlan"},
              {"metadata", {{"name", "fp1"}, {"project", "alpha"}}},
              {"spec", {{"fleet", {{"kind", "clusters"}}}}}});
  // The short form y is refused here, though get kubesetting accepts it. The word table is refused
  // as well, because the table is what comes without -o.
  const std::vector<std::vector<std::string>> refused = {
      {"get", "clusters", "--v3", "-o", "xml"},
      {"get", "clusters", "--v3", "-o", "y"},
      {"get", "fleetplan", "-o", "table"},
  };
  for (const auto& args : refused) {
    auto r = env.Run(args);
    EXPECT_EQ(r.exit_code, 1) << args.back();
    EXPECT_EQ(r.out, "") << args.back();
    EXPECT_TRUE(Has(r.err, "Error: output value must be json or yaml\n")) << r.err;
  }
  // The same lists with json succeed, so the refusals above come from the value of -o and not from
  // the stored objects.
  for (const auto& args : std::vector<std::vector<std::string>>{{"get", "fleetplan", "-o", "json"},
                                                                 {"get", "clusters", "--v3", "-o", "json"}}) {
    auto listed = env.Run(args);
    ASSERT_EQ(listed.exit_code, 0) << listed.err;
    EXPECT_TRUE(Has(listed.out, "\"name\": \"")) << listed.out;
  }
}

// ---- delete cluster ----

TEST_F(ClusterOps, DeleteClusterAsksFirst) {
  PutCluster({{"name", "c-a"}, {"id", "ca"}, {"cluster_type", "aws-eks"}, {"project_id", "p1"}});
  // Declining is not an error: the command ends with 0 and prints only the question. The exact
  // comparison also shows that nothing follows the question.
  auto no = env.Run({"delete", "cluster", "c-a"}, "n\n");
  EXPECT_EQ(no.exit_code, 0) << no.err;
  EXPECT_EQ(no.out, "Are you sure you want to perform this operation? (y/n): ");
  EXPECT_TRUE(Seen("DELETE", "/edges/").empty());
  // An empty line counts as no, so pressing Enter deletes nothing.
  auto empty = env.Run({"delete", "cluster", "c-a"}, "\n");
  EXPECT_EQ(empty.exit_code, 0);
  EXPECT_TRUE(Seen("DELETE", "/edges/").empty());

  // The whole word with a capital is accepted as consent, not only a single y.
  auto yes = env.Run({"delete", "cluster", "c-a"}, "Yes\n");
  EXPECT_EQ(yes.exit_code, 0) << yes.err;
  auto deletes = Seen("DELETE", "/edges/");
  ASSERT_EQ(deletes.size(), 1u);
  // The request names the cluster by its id, ca, and not by the name c-a given on the command
  // line, so a look-up by name has to come first.
  EXPECT_EQ(deletes[0].path, "/edge/v1/projects/p1/edges/ca/");
  EXPECT_FALSE(fp::GetEdgeCluster(server, "p1", "c-a"));
}

TEST_F(ClusterOps, DeleteClusterChecksTheGkeFlagsBeforeAsking) {
  struct Case {
    Args args;
    std::string error;
  };
  // Each GKE case gets one step further than the one before: the type in capitals is refused, the
  // type gke then needs a project, and with a project it needs a region or zone. The last case has
  // no name at all.
  const Case cases[] = {
      {{"delete", "cluster", "x", "-t", "GKE"}, "Do not support delete cluster of type GKE"},
      {{"delete", "cluster", "x", "-t", "gke"}, "must specify gke project name"},
      {{"delete", "cluster", "x", "-t", "gke", "--gkeproject", "g"}, "must specify GKE region or zone"},
      {{"delete", "cluster"}, "requires at least 1 arg(s), only received 0"},
  };
  for (const auto& c : cases) {
    auto r = env.Run(c.args, "y\n");
    EXPECT_EQ(r.exit_code, 1) << c.error;
    EXPECT_TRUE(Has(r.err, c.error)) << r.err;
    // Consent is waiting on standard input, yet standard output stays empty: the question was
    // never asked, so the flags are checked before it.
    EXPECT_EQ(r.out, "") << c.error;
  }
  EXPECT_EQ(Changes(), 0u);
}

TEST_F(ClusterOps, DeleteGkeClusterRunsGcloudByArgvAndAFailureExitsOne) {
  PutCluster({{"name", "g-1"}, {"id", "g1"}, {"cluster_type", "aws-eks"}, {"project_id", "p1"}});
  const std::string log = env.Home() + "/standin.log";
  // The tools path points the command to the test's own gcloud, which writes its arguments to the
  // log file. Both variables must be set before the command runs, since it gets its environment at
  // the start.
  env.Set("TKCTL_TOOLS_PATH", TKCTL_STANDIN_TOOLS);
  env.Set("TKCTL_STANDIN_LOG", log);
  // The project text contains a blank, a semicolon and a slash. Passed as one argument it does
  // nothing; a shell would split it into several words and a second command. -y answers the
  // question in advance.
  auto ok = env.Run({"delete", "cluster", "g-1", "-t", "gke", "--gkeproject", "my proj;rm -rf /", "--region", "r1",
                     "--zone", "z1", "-y"});
  EXPECT_EQ(ok.exit_code, 0) << ok.err;
  // The zone wins over the region; a value with shell characters stays one argument.
  EXPECT_EQ(standins::ReadCalls(log),
            (std::vector<std::vector<std::string>>{{"gcloud", "container", "clusters", "delete", "g-1", "--project",
                                                    "my proj;rm -rf /", "--zone", "z1", "--quiet"}}));

  // The variable names the tool and the action that must fail, so the next run takes the failure
  // path of the same program.
  env.Set("TKCTL_STANDIN_FAIL", "gcloud delete");
  auto failed = env.Run({"delete", "cluster", "gone", "-t", "gke", "--gkeproject", "gp", "--region", "r1", "-y"});
  EXPECT_EQ(failed.exit_code, 1);
  // The failure and the tool's own text go to standard output. The summary with the names of the
  // clusters that were not deleted goes to standard error, and the exit code is 1.
  EXPECT_TRUE(Has(failed.out, "Failed to delete GKE cluster  gone ")) << failed.out;
  EXPECT_TRUE(Has(failed.out, "simulated failure of delete")) << failed.out;
  EXPECT_TRUE(Has(failed.err, "failed to delete GKE cluster(s): gone")) << failed.err;
}

// ---- downloads ----

TEST_F(ClusterOps, DownloadsLandOwnerOnlyInTheirDirectory) {
  // The directory has a dot in its own name, so a check of the file extension that took the first
  // dot of the whole path would read the wrong part.
  const std::string dir = env.Home() + "/out.v2";
  std::filesystem::create_directories(dir);
  // The length 10 is given because the data holds a NUL: 4 bytes before the word and 6 letters.
  // Without it the text would end at the NUL and the comparison would cover 3 bytes only.
  fp::PutSupportBundle(server, "p1", "c1", std::string("\x1f\x8b\x08\0bundle", 10));
  const std::string bundle = dir + "/bundle.tar.gz";
  auto b = env.Run({"download", "supportbundle", "c1", "--to-file", bundle});
  ASSERT_EQ(b.exit_code, 0) << b.err;
  EXPECT_EQ(b.out, "supportbundle downloaded to file - " + bundle + "\n");
  EXPECT_EQ(ReadFile(bundle), std::string("\x1f\x8b\x08\0bundle", 10));
  EXPECT_EQ(Mode(bundle), 0600u);

  server.Script("GET", "/v2/ostrel/kubeconfig/user", fp::Response::Json(200, {{"data", "YXBpVmVyc2lvbjogdjEK"}}));
  const std::string kc = dir + "/kc.yaml";
  // The target exists already with other content. The download has to replace it completely, and
  // the result must have mode 0600 whatever mode the old file had.
  env.WriteFile("out.v2/kc.yaml", "old\n");
  auto k = env.Run({"download", "kubeconfig", "--cluster", "c1", "-n", "ns1", "-f", kc});
  ASSERT_EQ(k.exit_code, 0) << k.err;
  EXPECT_EQ(k.out, "kubeconfig downloaded to file - " + kc + "\n");
  EXPECT_EQ(ReadFile(kc), "apiVersion: v1\n");
  EXPECT_EQ(Mode(kc), 0600u);
  auto req = Seen("GET", "/v2/ostrel/kubeconfig/user");
  ASSERT_EQ(req.size(), 1u);
  // The selector is sent percent-encoded: in corvane/clusterName=c1 the slash becomes %2F and the
  // equals sign %3D. An unescaped equals sign or slash would change how the query can be read.
  EXPECT_EQ(req[0].query, "namespace=ns1&opts.selector=corvane%2FclusterName%3Dc1");

  PutCluster({{"name", "eks-1"}, {"id", "e1"}, {"cluster_type", "aws-eks"}, {"project_id", "p1"},
              {"config_file", "kind: ClusterConfig\n"}});
  const std::string cc = dir + "/cc.yaml";
  auto c = env.Run({"download", "clusterconfig", "eks-1", "--to-file", cc});
  ASSERT_EQ(c.exit_code, 0) << c.err;
  // This message starts with a line break and ends without one, unlike those of the two other
  // downloads, so it is compared exactly.
  EXPECT_EQ(c.out, "\ncluster config downloaded to file - " + cc);
  EXPECT_EQ(ReadFile(cc), "kind: ClusterConfig\n");
  EXPECT_EQ(Mode(cc), 0600u);
  // No temporary file is left beside them.
  size_t files = 0;
  for (auto& e : std::filesystem::directory_iterator(dir)) files += e.is_regular_file() ? 1 : 0;
  // One file for each of the three downloads. The kubeconfig that was overwritten counts once.
  EXPECT_EQ(files, 3u);
}

// A reply that holds a NUL byte is no JSON text, wherever the NUL stands: a reply that reads
// as JSON up to it is not taken for what stands before it.
TEST_F(ClusterOps, RepliesHoldingANulAreRefused) {
  PutCluster({{"name", "c1"}, {"id", "cid"}, {"cluster_type", "aws-eks"}, {"project_id", "p1"}});
  // The length 2 keeps the NUL, which would otherwise end the text before it began. The x after it
  // makes sure that the NUL is not the last byte, so dropping a trailing NUL would not help.
  const std::string nul("\0x", 2);
  const std::string kNulError = "syntax error while parsing value - invalid character U+0000 (NUL)";
  struct Case {
    const char* name;
    std::string method, path, reply;
    int status;
    Args args;
    std::string error;
  };
  // The column in the first error follows from the reply: the JSON text before the NUL is 39
  // characters long, so the NUL stands at column 40. The three cases cover a look-up before the
  // command, the command's own reply and the body of an error reply.
  const Case cases[] = {
      {"project look-up", "GET", "/auth/v1/projects/", R"({"results":[{"name":"beta","id":"p2"}]})" + nul, 200,
       {"download", "supportbundle", "c1", "--project", "beta"},
       "json: parse error at line 1, column 40: " + kNulError},
      {"download", "GET", "/v2/ostrel/kubeconfig/user", R"({"data":"YXBpVmVyc2lvbjogdjEK"})" + nul, 200,
       {"download", "kubeconfig", "--cluster", "c1"}, "failed to get kubeconfig"},
      // The details of an error reply are read only from a JSON text: the reply is quoted whole.
      {"error details", "DELETE", "/v2/infra/project/p1/cluster/bm1/hardware/a",
       R"({"details":[{"detail":"refused"}]})" + nul, 500, {"delete", "hw", "a", "--project", "alpha", "--cluster", "bm1"},
       "error while deleting hardware: server error [return code: 500]: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.Script(c.method, c.path, fp::Response::Text(c.status, c.reply));
    auto r = env.Run(c.args);
    EXPECT_EQ(r.exit_code, 1) << r.out;
    EXPECT_TRUE(Has(r.err, c.error)) << r.err;
  }
}

// `get cluster config` refuses the global output flag and its help does not offer it, asked
// for by flag or through the help command; its parent's help still lists it.
TEST_F(ClusterOps, GetClusterConfigHelpHidesTheOutputFlag) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"get", "cluster", "config", "--help"},
                                               std::vector<std::string>{"help", "get", "cluster", "config"}}) {
    auto r = env.Run(args);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(Has(r.out, "Usage:\n  tkctl get cluster config")) << r.out;
    // The section itself must remain: only the one flag is hidden, and the other global flags are
    // still offered.
    EXPECT_TRUE(Has(r.out, "Global Flags:\n")) << r.out;
    EXPECT_FALSE(Has(r.out, "--output")) << r.out;
  }
  auto parent = env.Run({"get", "cluster", "--help"});
  ASSERT_EQ(parent.exit_code, 0) << parent.err;
  EXPECT_TRUE(Has(parent.out, "  -o, --output string")) << parent.out;
}

TEST_F(ClusterOps, DownloadArgumentAndNameChecks) {
  struct Case {
    Args args;
    std::string error;
  };
  // bundle.gz is refused although it ends in gz: the whole ending tar.gz is required. For
  // clusterconfig, no name and two names give the same text, because exactly one is expected.
  const Case cases[] = {
      {{"download", "supportbundle", "c1", "--to-file", "out.zip"}, "file extension other than tar.gz not supported"},
      {{"download", "supportbundle", "c1", "--to-file", "bundle.gz"}, "file extension other than tar.gz not supported"},
      {{"download", "kubeconfig", "x"}, "accepts 0 arg(s), received 1"},
      {{"download", "clusterconfig"}, "provide cluster name to download cluster config"},
      {{"download", "clusterconfig", "a", "b"}, "provide cluster name to download cluster config"},
      {{"get", "cluster", "config", "a", "-o", "json"}, "output flag is not supported"},
      {{"download", "credential", "a", "b", "c"}, "accepts at most 2 arg(s), received 3"},
  };
  for (const auto& c : cases) {
    auto r = env.Run(c.args);
    EXPECT_EQ(r.exit_code, 1) << c.error;
    EXPECT_TRUE(Has(r.err, c.error)) << c.error << ": " << r.err;
  }
  // The wrong file names must be refused before the bundle is fetched, so no request for a support
  // bundle may be in the journal.
  EXPECT_TRUE(server.Journal().empty() || Seen("GET", "downloadsupportbundle").empty());
  // With one argument the command succeeds and prints nothing. Only more than two arguments are an
  // error.
  auto none = env.Run({"download", "credential", "a"});
  EXPECT_EQ(none.exit_code, 0) << none.err;
  EXPECT_EQ(none.out, "");
}

TEST_F(ClusterOps, DownloadFailuresExitOneWithTheirTexts) {
  PutCluster({{"name", "imp"}, {"id", "iid"}, {"cluster_type", "imported"}, {"project_id", "p1"}});
  const std::string bundle = "/v2/infra/project/p1/cluster/c1/downloadsupportbundle";
  struct Case {
    std::string method, path;
    fp::Response reply;
    Args args;
    std::string error;
  };
  // The bundle rows separate three failures with their own texts: the server's error, data that is
  // no text, and data that is no base64. The last row scripts nothing: its cluster is stored above
  // and is refused for its type.
  const Case cases[] = {
      {"GET", "/v2/ostrel/kubeconfig/user", fp::Response::Json(200, {{"data", "%%%"}}), {"download", "kubeconfig"},
       "failed to get kubeconfig"},
      {"GET", bundle, fp::Response::Text(500, "down"), {"download", "supportbundle", "c1"}, "failed to get supportbundle"},
      {"GET", bundle, fp::Response::Json(200, {{"data", 7}}), {"download", "supportbundle", "c1"},
       "failed to get supportbundle data"},
      {"GET", bundle, fp::Response::Json(200, {{"data", "%%%"}}), {"download", "supportbundle", "c1"},
       "failed to decode supportbundle"},
      {"", "", fp::Response{}, {"download", "clusterconfig", "imp"},
       "operation valid only on EKS, AKS, PELVO, vSphere and Gke clusters"},
  };
  for (const auto& c : cases) {
    // An empty method marks a case that needs no prepared reply.
    if (!c.method.empty()) server.Script(c.method, c.path, c.reply);
    auto r = env.Run(c.args);
    EXPECT_EQ(r.exit_code, 1) << c.error;
    EXPECT_TRUE(Has(r.err, c.error)) << c.error << ": " << r.err;
    EXPECT_EQ(r.out, "") << c.error;
  }
}

TEST_F(ClusterOps, ASupportBundleReplyWithNullDataIsAnEmptyBundle) {
  // null differs from a value of the wrong type: the number 7 in the same place is an error in the
  // failure cases above, while null counts as no data.
  server.Script("GET", "/v2/infra/project/p1/cluster/c1/downloadsupportbundle", fp::Response::Json(200, {{"data", nullptr}}));
  auto r = env.Run({"download", "supportbundle", "c1"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "\n");  // the empty bundle, printed as any bundle is
}

TEST_F(ClusterOps, GetClusterConfigAndBootstrapPrintToStandardOutput) {
  // The configuration is stored and printed as plain text, while the bootstrap manifest is stored
  // in base64 and must be decoded before it is printed.
  PutCluster({{"name", "eks-1"}, {"id", "e1"}, {"cluster_type", "aws-eks"}, {"project_id", "p1"},
              {"config_file", "kind: ClusterConfig\n"}, {"bootstrap_base64", "a2luZDogTmFtZXNwYWNl"}});
  auto c = env.Run({"get", "cluster", "config", "eks-1"});
  ASSERT_EQ(c.exit_code, 0) << c.err;
  EXPECT_EQ(c.out, "kind: ClusterConfig\n");
  auto b = env.Run({"get", "clusterbootstrap", "eks-1"});
  ASSERT_EQ(b.exit_code, 0) << b.err;
  EXPECT_EQ(b.out, "kind: Namespace\n");
}

// ---- diagnostics ----

TEST_F(ClusterOps, DebugClusterConditionIsEscapedAndCommandsRun) {
  // The condition holds a blank, an ampersand and an equals sign. Sent as it is it would become
  // two parameters; escaped it is one value, a+b%26x%3D1, and the reply shows that the platform
  // got the original text back.
  auto cond = env.Run({"debug", "cluster", "c1", "--condition", "a b&x=1"});
  ASSERT_EQ(cond.exit_code, 0) << cond.err;
  auto reqs = Seen("GET", "/conditionstatus");
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(reqs[0].query, "clusterCondition=a+b%26x%3D1");
  EXPECT_TRUE(Has(cond.out, "    \"clusterCondition\": \"a b&x=1\"")) << cond.out;

  // The blanks around the command are removed before it is sent: the platform answers "ran get
  // pods" without them.
  auto run = env.Run({"debug", "cluster", "c1", "--command", "  get pods ", "--context", "kind"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, "ran get pods\n");

  auto both = env.Run({"debug", "cluster", "c1", "--condition", "x", "--context", "kind"});
  EXPECT_EQ(both.exit_code, 1);
  EXPECT_TRUE(Has(both.err, "opt for either debug condtion status or debug command execution, not both"));
  // The context is compared with its exact spelling: Docker is refused here, and docker is
  // accepted at the end of this test.
  auto ctx = env.Run({"get", "debug", "c1", "--command", "ls", "--context", "Docker"});
  EXPECT_EQ(ctx.exit_code, 1);
  EXPECT_TRUE(Has(ctx.err, "Invalid Context. Must be one of eksctl, kind, target, docker, clusterfolder")) << ctx.err;
  auto two = env.Run({"get", "clusterconditionstatus", "a", "b"});
  EXPECT_EQ(two.exit_code, 1);
  EXPECT_TRUE(Has(two.err, "accepts 1 arg(s), received 2")) << two.err;

  // The record is stored only now, so the debug cluster commands above ran without one.
  PutCluster({{"name", "c1"}, {"id", "c1"}, {"cluster_type", "aws-eks"}, {"project_id", "p1"}});
  auto st = env.Run({"get", "clusterconditionstatus", "c1", "--clustercondition", "ClusterReady"});
  ASSERT_EQ(st.exit_code, 0) << st.err;
  // This command indents its JSON by one blank for each level, while debug cluster --condition
  // uses four. Each is checked in its own form.
  EXPECT_TRUE(Has(st.out, "{\n \"status\": \"Success\",\n \"clusterCondition\": \"ClusterReady\"")) << st.out;
  auto ex = env.Run({"get", "debug", "c1", "--command", "ls", "--context", "docker"});
  ASSERT_EQ(ex.exit_code, 0) << ex.err;
  // get debug writes the output of the command to standard error, whereas debug cluster --command
  // prints it to standard output.
  EXPECT_TRUE(Has(ex.err, "ran ls")) << ex.err;
}

TEST_F(ClusterOps, TerminateClusterPrintsTheReplyIndented) {
  auto r = env.Run({"terminate", "cluster", "c9"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "{\n    \"cluster\": \"c9\",\n    \"status\": \"terminating\"\n}\n");
  auto none = env.Run({"terminate", "cluster"});
  EXPECT_EQ(none.exit_code, 1);
  // The count covers both runs: the one request belongs to c9, so the call without a name was
  // refused before anything was sent.
  EXPECT_EQ(Seen("POST", "/terminate").size(), 1u);
}

// ---- events, insights, locations ----

TEST_F(ClusterOps, CloudEventsAndInsightsAskTheNamedCluster) {
  // The node group or add-on comes first and the cluster last. The reply shows both, so arguments
  // taken in the wrong order would be seen.
  auto ng = env.Run({"cloudevents", "nodegroup", "ng1", "c1"});
  ASSERT_EQ(ng.exit_code, 0) << ng.err;
  EXPECT_EQ(ng.out, R"({"cluster":"c1","endpoint":"nodegroup/ng1/cloudevents"})" "\n");
  auto ad = env.Run({"cloudevents", "addon", "vpc cni", "c1"});
  ASSERT_EQ(ad.exit_code, 0) << ad.err;
  EXPECT_TRUE(Has(ad.out, "addons/vpc%20cni/cloudevents")) << ad.out;  // the name is one escaped segment
  auto ins = env.Run({"get", "upgrade-insights", "c1", "--id", "i-7"});
  ASSERT_EQ(ins.exit_code, 0) << ins.err;
  EXPECT_TRUE(Has(ins.out, "upgradeinsights/i-7")) << ins.out;
  auto bad = env.Run({"cloudevents", "cluster"});
  EXPECT_EQ(bad.exit_code, 1);
  EXPECT_TRUE(Has(bad.err, "accepts 1 arg(s), received 0")) << bad.err;
}

TEST_F(ClusterOps, LocationsAreSortedByName) {
  // The two names differ only in the case of one letter and are stored in the opposite order.
  // Sorting compares characters, and a capital T comes before a small t, so Tokyo has to move up.
  fp::PutLocations(server, {{{"name", "tokyo"}, {"modified_at", "2024-03-05T07:08:09Z"}},
                            {{"name", "Tokyo"}, {"modified_at", "2024-03-15T17:08:09Z"}}});
  auto r = env.Run({"get", "locations"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const auto upper = r.out.find("| Tokyo"), lower = r.out.find("| tokyo");
  ASSERT_NE(upper, std::string::npos) << r.out;
  EXPECT_LT(upper, lower);
  // The day is padded with a blank to two places, as in "Mar  5", so the dates in the column keep
  // the same width.
  EXPECT_TRUE(Has(r.out, "Tue Mar  5 07:08:09 UTC 2024")) << r.out;
  auto j = env.Run({"get", "location", "-o", "json"});
  ASSERT_EQ(j.exit_code, 0) << j.err;
  EXPECT_TRUE(json::parse(j.out, nullptr, false).is_array()) << j.out;

  // Every location is listed: a word after the command is refused before any request.
  server.ClearJournal();
  auto named = env.Run({"get", "locations", "tokyo"});
  EXPECT_EQ(named.exit_code, 1);
  EXPECT_EQ(named.out, "");
  EXPECT_TRUE(Has(named.err, "Error: unknown command \"tokyo\" for \"tkctl get location\"\n")) << named.err;
  EXPECT_TRUE(Seen("GET", "/edge/v1/metros/").empty());
}

// ---- gateways ----

TEST_F(ClusterOps, GatewaysCreateShowAndDeleteWithConfirmation) {
  // The gateway type is compared exactly: VMware is refused and vmware is accepted in the next
  // call.
  auto bad = env.Run({"create", "gateway", "gw1", "--gatewaytype", "VMware"});
  EXPECT_EQ(bad.exit_code, 1);
  EXPECT_TRUE(Has(bad.err, "invalid gateway type VMware. Must be one of vmware, eksaBareMetal")) << bad.err;
  auto made = env.Run({"create", "gateway", "gw1", "--gatewaytype", "vmware"});
  ASSERT_EQ(made.exit_code, 0) << made.err;
  EXPECT_EQ(made.out, "Request submitted successfully to create gateway agent.\n");

  auto list = env.Run({"get", "gateway"});
  ASSERT_EQ(list.exit_code, 0) << list.err;
  EXPECT_TRUE(Has(list.out, "| GATEWAYID | NAME | GATEWAY TYPE | CREATED AT")) << list.out;
  EXPECT_TRUE(Has(list.out, "| gw-gw1    | gw1  | vmware")) << list.out;
  // Even a list of one gateway is asked for by page, starting at offset 0. Fewer than 50 entries
  // means there is no second page.
  EXPECT_EQ(Seen("GET", "/gateway")[0].query, "limit=50&offset=0");
  // When -i and --health are given together, only the text for -i is printed. The next call,
  // without -i, shows the health.
  auto cfg = env.Run({"get", "gateway", "gw1", "-i", "--health"});
  ASSERT_EQ(cfg.exit_code, 0) << cfg.err;
  EXPECT_EQ(cfg.out, "a=1,\nb=2\n");
  auto health = env.Run({"get", "gateway", "gw1", "--health", "-o", "json"});
  ASSERT_EQ(health.exit_code, 0) << health.err;
  // With -o json the health text is printed as a JSON text, in quotes.
  EXPECT_EQ(health.out, "\"healthy,connected\"\n");

  auto no = env.Run({"delete", "gateway", "gw1"}, "n\n");
  EXPECT_EQ(no.exit_code, 0);
  EXPECT_TRUE(Seen("DELETE", "/gateway").empty());
  auto yes = env.Run({"delete", "gateway", "gw1"}, "y\n");
  ASSERT_EQ(yes.exit_code, 0) << yes.err;
  // The question stands on standard output before this message, so the message is searched for and
  // not compared with the whole output.
  EXPECT_TRUE(Has(yes.out, "Request submitted successfully to delete infra gateway .\n")) << yes.out;
  auto gone = env.Run({"get", "gateway", "gw1"});
  EXPECT_EQ(gone.exit_code, 1);
  EXPECT_TRUE(Has(gone.err, "gw1")) << gone.err;
}

TEST_F(ClusterOps, GetGatewayListsEveryPage) {
  // 53 gateways fill one page of 50 and leave 3 for the second, which is the smallest interesting
  // case: one full page and one short one.
  for (int i = 0; i < 53; ++i) {
    const std::string name = "gw-" + TwoDigits(i);
    fp::PutGateway(server, "p1", {{"metadata", {{"name", name}, {"id", "id-" + name}}}, {"spec", {{"gatewayType", "vmware"}}}});
  }
  auto list = env.Run({"get", "gateway"});
  ASSERT_EQ(list.exit_code, 0) << list.err;
  // The names stand at the edges of the pages: first and last of page one, 00 and 49, and first
  // and last of page two, 50 and 52. A wrong offset would lose or repeat one of them.
  for (const char* name : {"| id-gw-00 ", "| id-gw-49 ", "| id-gw-50 ", "| id-gw-52 "})
    EXPECT_TRUE(Has(list.out, name)) << name << "\n" << list.out;
  std::vector<std::string> queries;
  for (const auto& r : Seen("GET", "/gateway")) queries.push_back(r.query);
  // The second page has 3 entries, fewer than the limit, so the listing stops there without a
  // third request.
  EXPECT_EQ(queries, (std::vector<std::string>{"limit=50&offset=0", "limit=50&offset=50"}));

  auto j = env.Run({"get", "gateway", "-o", "json"});
  ASSERT_EQ(j.exit_code, 0) << j.err;
  auto items = json::parse(j.out, nullptr, false);
  ASSERT_TRUE(items.is_array()) << j.out;
  // The pages are joined into one array of 53 items, not printed as one array for each page.
  EXPECT_EQ(items.size(), 53u);
}

// ---- sharing ----

TEST_F(ClusterOps, ShareClusterPicksOneBranchAndLooksNamesUpFirst) {
  PutCluster({{"name", "c1"}, {"id", "cid"}, {"cluster_type", "aws-eks"}, {"project_id", "p1"}, {"shareMode", "ALL"}});
  auto custom = env.Run({"share", "cluster", "c1", "--projects", "beta"});
  ASSERT_EQ(custom.exit_code, 0) << custom.err;
  auto posts = Seen("POST", "/assignprojects/");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].path, "/edge/v1/projects/p1/edges/cid/assignprojects/");
  auto body = json::parse(posts[0].body);
  // The name beta is turned into its id, p2, before the request, and the mode is CUSTOM because
  // single projects were named.
  EXPECT_EQ(body, json({{"projects", {{{"project_id", "p2"}}}}, {"shareMode", "CUSTOM"}}));

  // --none takes precedence over the list of projects: the request goes to the unassign endpoint
  // although a project is named.
  auto none = env.Run({"share", "cluster", "c1", "--none", "--projects", "beta"});
  ASSERT_EQ(none.exit_code, 0) << none.err;
  EXPECT_EQ(Seen("POST", "/unassignprojects/").size(), 1u);

  server.ClearJournal();
  // beta is known and comes first, yet nothing is sent for it either: all names are resolved
  // before the first change, so a misspelled name leaves the sharing as it was.
  auto unknown = env.Run({"share", "cluster", "c1", "--projects", "beta,nosuch"});
  EXPECT_EQ(unknown.exit_code, 1);
  EXPECT_TRUE(Has(unknown.err, "project nosuch was not found")) << unknown.err;
  EXPECT_EQ(Changes(), 0u);
  // The flag given with an empty value is an error of its own and is not treated as if it were
  // left out.
  auto empty = env.Run({"share", "cluster", "c1", "--projects", ""});
  EXPECT_EQ(empty.exit_code, 1);
  EXPECT_TRUE(Has(empty.err, "empty project list to assign")) << empty.err;

  // The reply holds nothing but x, so the advice to use --none is the command's own text for this
  // refusal and not the platform's.
  server.Script("POST", "/edge/v1/projects/p1/edges/cid/unassignprojects/", fp::Response::Json(400, {{"x", 1}}));
  auto refused = env.Run({"share", "cluster", "c1", "--unassign-projects", "beta"});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_TRUE(Has(refused.err, "Cluster c1 is shared across all projects. If you want to unassign, use \"share "
                               "cluster c1 --none\" command")) << refused.err;
}

TEST_F(ClusterOps, ShareClusterOverrideRefusesQuotaTypeBeforeAnyRequest) {
  auto quota = env.Run({"share", "cluster-override", "o1", "--all-projects", "--type", "ClusterOverrideTypeClusterQuota"});
  EXPECT_EQ(quota.exit_code, 1);
  EXPECT_TRUE(Has(quota.err, "ClusterOverrideTypeClusterQuota is not supported for sharing")) << quota.err;
  EXPECT_TRUE(server.Journal().empty() || Seen("GET", "/overrides/").empty());
  auto missing = env.Run({"share", "cluster-override", "o1", "--all-projects"});
  EXPECT_EQ(missing.exit_code, 1);
  // Without --type the command says which type it assumes, as the first thing on standard output,
  // and then fails because no override o1 is stored.
  EXPECT_EQ(missing.out.rfind("--type is not provided; defaulting to 'ClusterOverrideTypeWorkload'\n", 0), 0u)
      << missing.out;
}

// The platform's name filter matches parts of names ("t" finds "t2") and pages by limit
// and offset: the template shared is the one of exactly the name given.
TEST_F(ClusterOps, ShareClusterTemplateSharesOnlyTheTemplateOfThatName) {
  // The apply and hardware roads are installed before the route below, which then answers the
  // template list with a filter by part of the name and with pages.
  fp::InstallApplyRoutes(server);
  fp::InstallHardwareRoad(server);
  server.Route("GET", "/clusterconfig/v1/projects/([^/]+)/templates",
               [](fp::FakePlatform& s, const fp::Request& req, const std::smatch& m) {
                 // Reads one query parameter or gives the default. Without parameters the route
                 // returns the first 10 matches, so a command that sends no limit sees only part
                 // of the list.
                 auto param = [&](const char* key, const std::string& def) {
                   auto it = req.params.find(key);
                   return it == req.params.end() ? def : it->second;
                 };
                 const std::string part = param("options.name", "");
                 const size_t limit = std::stoul(param("options.limit", "10"));
                 const size_t offset = std::stoul(param("options.offset", "0"));
                 json found = json::array();
                 for (const auto& key : s.Keys("template/" + m[1].str() + "/")) {
                   auto t = s.Get(key);
                   if (t && (*t)["name"].get<std::string>().find(part) != std::string::npos) found.push_back(*t);
                 }
                 json page = json::array();
                 for (size_t i = offset; i < found.size() && page.size() < limit; ++i) page.push_back(found[i]);
                 // count is the number of all matches and not of this page, so a client can tell
                 // from it that more pages follow.
                 return fp::Response::Json(200, {{"count", found.size()}, {"results", page}});
               });
  // Listed first: "t2", then fifty-five more whose names hold "t", then "t" itself.
  server.Put("template/p1/tmpl-a", {{"id", "tmpl-a"}, {"name", "t2"}});
  // The 55 names bring the matches for "t" to 57, counting t2 and t itself. The wanted one is
  // last, so it is missing from a first page of 10 and also from one of 50.
  for (int i = 0; i < 55; ++i) {
    const std::string id = "tmpl-b" + TwoDigits(i);
    server.Put("template/p1/" + id, {{"id", id}, {"name", "t-" + TwoDigits(i)}});
  }
  server.Put("template/p1/tmpl-z", {{"id", "tmpl-z"}, {"name", "t"}});

  auto shared = env.Run({"share", "clustertemplate", "t", "--all-projects"});
  ASSERT_EQ(shared.exit_code, 0) << shared.err;
  auto posts = Seen("POST", "/assignprojects");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].path, "/clusterconfig/v1/projects/p1/templates/tmpl-z/assignprojects");
  // Here the name asked for is the one listed first, and the id in the path, tmpl-a, shows that
  // the exact match is used in both directions.
  auto two = env.Run({"share", "clustertemplate", "t2", "--none"});
  ASSERT_EQ(two.exit_code, 0) << two.err;
  auto unassigned = Seen("POST", "/unassignprojects");
  ASSERT_EQ(unassigned.size(), 1u);
  EXPECT_EQ(unassigned[0].path, "/clusterconfig/v1/projects/p1/templates/tmpl-a/unassignprojects");

  // Only names that merely contain it: nothing is shared.
  server.Erase("template/p1/tmpl-z");
  server.ClearJournal();
  // 56 names still contain "t" but none equals it. Taking the first match would share t2 with all
  // projects.
  auto missing = env.Run({"share", "clustertemplate", "t", "--all-projects"});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_TRUE(Has(missing.err, "Error: Could not get cluster template\n")) << missing.err;
  EXPECT_EQ(Changes(), 0u);
}

// ---- cluster overrides ----

TEST_F(ClusterOps, CreateClusterOverrideReadsTheValuesFileBesideIt) {
  // The override client sends the project's number: the project id must be a Hashids text.
  const std::string project = hashid::Encoder().Encode({42}).value_or("");
  server.AddProject(project, "hashed");
  WritePlatformConfig(env, server, project, "hashed");
  // The values file lies in ov beside the override, while the command runs in the home directory
  // above it. valuesFile: values.yaml is found only if it is resolved from the directory of the
  // override file.
  env.WriteFile("ov/values.yaml", "replicaCount: 2\n");
  const std::string file = env.WriteFile("ov/override.yaml", R"(apiVersion: config.corvane/v2
kind: ClusterOverride
metadata:
  name: nginx-values
spec:
  type: ClusterOverrideTypeWorkload
  artifactType: Helm
  resourceSelector: corvane/name=nginx
  valuesFile: values.yaml
  clusterPlacement:
    placementType: ClusterLabels
    clusterLabels:
    - key: env
      value: prod
)");
  auto r = env.Run({"create", "cluster-override", "-f", file});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // The success message goes to standard error, and the exact comparison shows that nothing else
  // is written there.
  EXPECT_EQ(r.err, "Successfully created cluster override: nginx-values\n");
  auto posts = Seen("POST", "/overrides/");
  ASSERT_EQ(posts.size(), 1u);
  // The type ClusterOverrideTypeWorkload becomes the last part of the path, workloads. The project
  // appears with its encoded id.
  EXPECT_EQ(posts[0].path, "/v2/config/project/" + project + "/overrides/workloads");
  auto body = json::parse(posts[0].body);
  // The content of the values file is sent, not its name: the platform gets the text under
  // overrideValues.
  EXPECT_EQ(body["spec"]["overrideValues"], "replicaCount: 2\n");
  EXPECT_FALSE(body["spec"].contains("artifactType")) << posts[0].body;  // "Helm" is dropped
  EXPECT_EQ(body["spec"]["clusterPlacement"]["clusterLabels"][0]["value"], "prod");

  auto listed = env.Run({"get", "cluster-override"});
  ASSERT_EQ(listed.exit_code, 0) << listed.err;
  EXPECT_EQ(listed.out.rfind("--type is not provided; defaulting to 'ClusterOverrideTypeWorkload'\n", 0), 0u);
  EXPECT_TRUE(Has(listed.out, "| nginx-values  |")) << listed.out;
  EXPECT_TRUE(Has(listed.out, "replicaCount: 2")) << listed.out;  // one row shows its values
  // The table shows Helm although the request left the artifact type out: an override without one
  // is listed as Helm.
  EXPECT_TRUE(Has(listed.out, "| Helm ")) << listed.out;
}

TEST_F(ClusterOps, ClusterOverrideFileErrorsComeBeforeAnyRequest) {
  struct Case {
    std::string name, text, error;
  };
  // Each row breaks one rule: two sources of values, no source, a values file that does not exist,
  // a repository without an artifact file, and a file whose ending is not YAML. Only the last is
  // refused for its name, whatever it holds.
  const Case cases[] = {
      {"both.yaml", "metadata: {name: a}\nspec: {overrideValues: x, valuesFile: v.yaml}\n",
       "invalid config: both overrideValues and overrideValuesFile were provided"},
      {"none.yaml", "metadata: {name: a}\nspec: {type: ClusterOverrideTypeWorkload}\n",
       "invalid config: neither overrideValues nor valueRepoRef were provided"},
      {"missing.yaml", "metadata: {name: a}\nspec: {valuesFile: nothere.yaml}\n",
       "values file doesn't exist"},
      {"repo.yaml", "metadata: {name: a}\nspec: {valuesRepoRef: charts}\n",
       "invalid config: exactly one repo artifact file should be provided.\""},
      {"over.json", "{}", "file must a yaml file, file type is .json"},
  };
  for (const auto& c : cases) {
    const std::string file = env.WriteFile("ov/" + c.name, c.text);
    auto r = env.Run({"create", "cluster-override", "-f", file});
    EXPECT_EQ(r.exit_code, 1) << c.name;
    EXPECT_TRUE(Has(r.err, c.error)) << c.name << ": " << r.err;
  }
  // a.yaml does not exist, but the mix of -f and an argument is reported first, so the file is not
  // looked at.
  auto args = env.Run({"create", "cluster-override", "x", "-f", "a.yaml"});
  EXPECT_EQ(args.exit_code, 1);
  EXPECT_TRUE(Has(args.err, "when providing the -f flag, no other local flags or arguments are needed. See examples: \n"))
      << args.err;
  EXPECT_EQ(Changes(), 0u);
}

TEST_F(ClusterOps, DeleteClusterOverridesStopsAtTheFirstFailure) {
  // o1 and o3 are stored and o2 is not, so the failure falls in the middle of the three names.
  fp::PutOverride(server, "p1", "workloads", "o1", {{"metadata", {{"name", "o1"}}}, {"spec", {{"type", "ClusterOverrideTypeWorkload"}}}});
  fp::PutOverride(server, "p1", "workloads", "o3", {{"metadata", {{"name", "o3"}}}, {"spec", {{"type", "ClusterOverrideTypeWorkload"}}}});
  auto r = env.Run({"delete", "cluster-override", "o1", "o2", "o3"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_TRUE(Has(r.out, "Deleting cluster override o1 of --type - ClusterOverrideTypeWorkload \n")) << r.out;
  auto deletes = Seen("DELETE", "/overrides/");
  // The only DELETE is the one for o1: the missing o2 is noticed before a DELETE is sent for it,
  // and o3 is not reached.
  ASSERT_EQ(deletes.size(), 1u);
  EXPECT_EQ(deletes[0].path, "/v2/config/project/p1/overrides/workloads/o1");
}

TEST_F(ClusterOps, ClusterOverridesOfTheCurrentKinds) {
  const std::string scope = "/apis/apps.plexora/v3/projects/alpha";
  fp::PutTypedObject(server, scope, "overrides", "web-values",
                     {{"apiVersion", "apps.plexora/v3"}, {"kind", "Override"},
                      {"metadata", {{"name", "web-values"}, {"project", "alpha"}}},
                      {"spec", {{"type", "Helm"}, {"resourceSelector", "corvane/name=web"}}}});
  auto got = env.Run({"get", "cluster-override", "web-values", "--v3", "-o", "json"});
  ASSERT_EQ(got.exit_code, 0) << got.err;
  EXPECT_TRUE(Has(got.out, "\"web-values\"")) << got.out;
  auto gone = env.Run({"delete", "cluster-override", "web-values", "--v3"});
  ASSERT_EQ(gone.exit_code, 0) << gone.err;
  bool deleted = false;
  // Seen matches parts of a path, so the full path is compared here to make sure that the deletion
  // went through the typed road of project alpha.
  for (const auto& r : Seen("DELETE", "/overrides/web-values")) deleted = deleted || r.path == scope + "/overrides/web-values";
  EXPECT_TRUE(deleted);
}

// ---- updates ----

TEST_F(ClusterOps, UpdateClusterRefusesBothAlertFlagsOnceTheBlueprintIsUpdated) {
  PutCluster({{"name", "c1"}, {"id", "cid"}, {"cluster_type", "aws-eks"}, {"project_id", "p1"}});
  // "default" is one of the organization's global blueprints.
  server.Route("GET", "^/v2/config/project/p1/blueprint$", [](fp::FakePlatform&, const fp::Request&, const std::smatch&) {
    return fp::Response::Json(200, {{"items", {{{"metadata", {{"name", "default"}}}}}}});
  });
  server.Script("POST", "/v2/scheduler/project/p1/cluster/c1/blueprint/publish", fp::Response::Json(200, json::object()));
  // The command updates in order: blueprint first, alert settings after it. The conflict between
  // the two alert flags is found only at the second step, so the exit code is 1 although the
  // blueprint has been changed.
  auto r = env.Run({"update", "cluster", "c1", "--blueprint", "default", "--enable-alert-notifications",
                    "--disable-alert-notifications"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_TRUE(Has(r.err, "cannot set both enable-alert-notifications and disable-alert-notifications flags")) << r.err;
  // The blueprint update is made and stays; no alert setting is sent.
  auto updated = Seen("PUT", "/edge/v1/projects/p1/edges/cid/");
  ASSERT_EQ(updated.size(), 1u);
  EXPECT_EQ(json::parse(updated[0].body)["cluster_blueprint"], "default");
  EXPECT_EQ(Seen("POST", "/blueprint/publish").size(), 1u);
  EXPECT_TRUE(Seen("PUT", "/alertconfig").empty());
  server.ClearJournal();

  // --force-sync has an effect only together with a blueprint. Alone it succeeds and sends no
  // change.
  auto sync_only = env.Run({"update", "cluster", "c1", "--force-sync"});
  EXPECT_EQ(sync_only.exit_code, 0) << sync_only.err;
  EXPECT_EQ(Changes(), 0u);

  auto alerts = env.Run({"update", "cluster", "c1", "--disable-alert-notifications"});
  ASSERT_EQ(alerts.exit_code, 0) << alerts.err;
  auto puts = Seen("PUT", "/alertconfig");
  ASSERT_EQ(puts.size(), 1u);
  // The alert settings are addressed by the cluster's id, cid, while the blueprint is published
  // under its name, c1.
  EXPECT_EQ(puts[0].path, "/event/v1/cluster/cid/alertconfig");

  auto fleet = env.Run({"update", "bulk-clusters", "add-to-fleet", "f1", "env=prod"});
  ASSERT_EQ(fleet.exit_code, 0) << fleet.err;
  auto posts = Seen("POST", "/addclusterstofleet");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(json::parse(posts[0].body), json({{"fleet", "f1"}, {"selector", "env=prod"}}));
}

TEST_F(ClusterOps, UpdateClusterBlueprintMustBePublishedUnlessGlobal) {
  fp::InstallCollectionRoutes(server, "blueprint");
  fp::InstallBlueprintRoutes(server);
  PutCluster({{"name", "c1"}, {"id", "cid"}, {"cluster_type", "aws-eks"}, {"project_id", "p1"}});
  // The two blueprints differ in one label: ready carries corvane/published with the value true,
  // and draft has no labels at all.
  server.Put("rest:blueprint/p1/draft", {{"metadata", {{"name", "draft"}}}});
  server.Put("rest:blueprint/p1/ready", {{"metadata", {{"name", "ready"}, {"labels", {{"corvane/published", "true"}}}}}});
  const fp::Response none = fp::Response::Json(200, {{"metadata", {{"count", 0}}}, {"items", json::array()}});

  // The list of global blueprints is made empty, so draft cannot pass as a global one and its
  // label decides.
  server.Script("GET", "/v2/config/project/p1/blueprint", none);
  auto draft = env.Run({"update", "cluster", "c1", "--blueprint", "draft"});
  EXPECT_EQ(draft.exit_code, 1);
  EXPECT_TRUE(Has(draft.err, "blueprint draft is not published")) << draft.err;
  EXPECT_EQ(Changes(), 0u);

  server.Script("GET", "/v2/config/project/p1/blueprint", none);
  auto ready = env.Run({"update", "cluster", "c1", "--blueprint", "ready", "--force-sync"});
  ASSERT_EQ(ready.exit_code, 0) << ready.err;
  auto puts = Seen("PUT", "/edges/");
  ASSERT_EQ(puts.size(), 1u);
  auto sent = json::parse(puts[0].body);
  EXPECT_EQ(sent["cluster_blueprint"], "ready");
  // The forced sync is sent twice in two spellings: force_blueprint_sync in the cluster record and
  // Metadata.ForceSync in the publish request. Both must be set.
  EXPECT_EQ(sent["force_blueprint_sync"], true);
  auto publish = Seen("POST", "/blueprint/publish");
  ASSERT_EQ(publish.size(), 1u);
  EXPECT_EQ(publish[0].path, "/v2/scheduler/project/p1/cluster/c1/blueprint/publish");
  EXPECT_EQ(json::parse(publish[0].body), json({{"Metadata", {{"ForceSync", true}}}}));

  // The global blueprints cannot be listed: the blueprint counts as not global, and being
  // published it is put on the cluster; unpublished, it is refused as before.
  const fp::Response refused = fp::Response::Json(500, {{"error", "listing unavailable"}});
  server.Script("GET", "/v2/config/project/p1/blueprint", refused);
  auto unlisted = env.Run({"update", "cluster", "c1", "--blueprint", "ready"});
  ASSERT_EQ(unlisted.exit_code, 0) << unlisted.err;
  // The journal is not cleared in this test, so the counts add up: one update from the run with
  // --force-sync and one from this run.
  EXPECT_EQ(Seen("PUT", "/edges/").size(), 2u);
  EXPECT_EQ(Seen("POST", "/blueprint/publish").size(), 2u);
  server.Script("GET", "/v2/config/project/p1/blueprint", refused);
  auto unlisted_draft = env.Run({"update", "cluster", "c1", "--blueprint", "draft"});
  EXPECT_EQ(unlisted_draft.exit_code, 1);
  EXPECT_TRUE(Has(unlisted_draft.err, "blueprint draft is not published")) << unlisted_draft.err;
  // Still two, so the refused draft did not update the cluster.
  EXPECT_EQ(Seen("PUT", "/edges/").size(), 2u);
}

// ---- EKS upgrade, endpoints and logging ----

TEST_F(ClusterOps, UpgradeClusterChecksItsFlagsThenSendsTheNodeGroups) {
  fp::InstallEksRoad(server);
  PutCluster({{"name", "e1"}, {"id", "eid"}, {"cluster_type", "aws-eks"}, {"project_id", "p1"},
              {"nodegroups", {{{"name", "ng1"}}, {{"name", "ng2"}}}}});
  struct Case {
    Args args;
    std::string error;
  };
  // The rows show that the mode is read without regard to case: Control-Plane-Only is recognized,
  // and Sideways is quoted back as sideways. The last row needs the cluster's record, since ng9
  // can only be compared with the groups ng1 and ng2 stored there.
  const Case cases[] = {
      {{"upgrade", "cluster", "e1", "--version", "1.29", "--node-groups", "ng1", "--node-pools", "np1"},
       "either one of \"--node-pools\" or \"--node-groups\" must be specified"},
      {{"upgrade", "cluster", "e1", "--version", "1.29", "--mode", "Control-Plane-Only", "--node-groups", "ng1"},
       "node pools/groups should not specified for control plane upgrade"},
      {{"upgrade", "cluster", "e1", "--version", "1.29", "--mode", "Sideways"},
       "invalid upgrade mode specified: sideways. Valid values are: \"both\", \"control-plane-only\", "
       "\"node-pools-only\", \"node-groups-only\""},
      {{"upgrade", "cluster", "--version", "1.29"}, "requires at least 1 arg(s), only received 0"},
      {{"upgrade", "cluster", "e1", "--version", "1.29", "--node-groups", "ng9"},
       "nodegroup/nodepool ng9 not found in the cluster"},
  };
  for (const auto& c : cases) {
    auto r = env.Run(c.args);
    EXPECT_EQ(r.exit_code, 1) << c.error;
    EXPECT_TRUE(Has(r.err, c.error)) << c.error << ": " << r.err;
  }
  EXPECT_EQ(Changes(), 0u);

  // The mode Node-Groups-Only becomes the component nodegroups, --retry goes into the query and
  // not the body, and only the group named, ng2, is sent although the cluster has two.
  auto ok = env.Run({"upgrade", "cluster", "e1", "--version", "1.29", "--mode", "Node-Groups-Only", "--node-groups",
                     "ng2", "--retry"});
  ASSERT_EQ(ok.exit_code, 0) << ok.err;
  auto posts = Seen("POST", "/kubeupgrade/");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].path, "/edge/v1/projects/p1/edges/eid/kubeupgrade/");
  EXPECT_EQ(posts[0].query, "retry=true");
  EXPECT_EQ(json::parse(posts[0].body),
            json({{"version_name", "1.29"}, {"upgrade_component", "nodegroups"}, {"nodegroups", {"ng2"}}}));
}

TEST_F(ClusterOps, EndpointsAndLoggingOfAnEksCluster) {
  fp::InstallEksRoad(server);
  fp::InstallNodeGroupRoad(server);
  PutCluster({{"name", "e1"}, {"id", "eid"}, {"cluster_type", "aws-eks"}, {"project_id", "p1"}});
  // Without a flag both kinds of access count as false, which would leave the cluster without an
  // endpoint, so the command refuses.
  auto none = env.Run({"update", "cluster", "endpoints", "e1"});
  EXPECT_EQ(none.exit_code, 1);
  EXPECT_TRUE(Has(none.err, "PrivateAccess and PublicAccess both cannot be false")) << none.err;
  auto pub = env.Run({"update", "cluster", "endpoints", "e1", "--public-access"});
  ASSERT_EQ(pub.exit_code, 0) << pub.err;
  auto posts = Seen("POST", "/updateclusterendpoints/");
  ASSERT_EQ(posts.size(), 1u);
  // Only the access that was switched on is in the body. private_access is left out and not sent
  // as false.
  EXPECT_EQ(json::parse(posts[0].body), json({{"public_access", true}}));

  struct Case {
    std::string types, error;
  };
  // all is valid only by itself, not within a list, and the names of the log types are compared
  // with their exact case.
  const Case bad[] = {
      {"all,api", "cluster log type given is invalid: 'all'"},
      {"Audit", "cluster log type given is invalid: 'Audit'"},
  };
  for (const auto& c : bad) {
    auto r = env.Run({"set", "cluster-logging", "e1", "--log-types", c.types});
    EXPECT_EQ(r.exit_code, 1) << c.types;
    EXPECT_TRUE(Has(r.err, c.error)) << r.err;
  }
  EXPECT_TRUE(Seen("PUT", "/setclusterlogging/").empty());
  // none and all are words of the command: the request holds an empty list for the first and the
  // five log types for the second.
  auto off = env.Run({"set", "cluster-logging", "e1", "--log-types", "none"});
  ASSERT_EQ(off.exit_code, 0) << off.err;
  EXPECT_EQ(off.out, "Request submitted successfully to set cluster logging.\n");
  auto all = env.Run({"set", "cluster-logging", "e1", "--log-types", "all"});
  ASSERT_EQ(all.exit_code, 0) << all.err;
  auto puts = Seen("PUT", "/setclusterlogging/");
  // Two requests, in the order of the two runs. The refused types above sent none, which is what
  // makes the indexes below reliable.
  ASSERT_EQ(puts.size(), 2u);
  EXPECT_EQ(json::parse(puts[0].body), json({{"enableTypes", json::array()}}));
  EXPECT_EQ(json::parse(puts[1].body),
            json({{"enableTypes", {"api", "audit", "authenticator", "controllerManager", "scheduler"}}}));
}

// ---- cluster templates ----

TEST_F(ClusterOps, ClusterTemplatesAreListedSharedAndDeleted) {
  fp::InstallApplyRoutes(server);
  fp::InstallHardwareRoad(server);
  // An empty list is an error for templates, with exit code 1, and not an empty table.
  auto empty = env.Run({"get", "clustertemplate"});
  EXPECT_EQ(empty.exit_code, 1);
  EXPECT_TRUE(Has(empty.err, "template not found")) << empty.err;

  server.Put("template/p1/tmpl-t1", {{"id", "tmpl-t1"}, {"name", "t1"}, {"cluster_type", "aws-eks"}, {"project_id", "p1"}});
  auto listed = env.Run({"get", "clustertemplates"});
  ASSERT_EQ(listed.exit_code, 0) << listed.err;
  EXPECT_TRUE(Has(listed.out, "| NAME | CLUSTER TYPE | CREATED AT |")) << listed.out;
  EXPECT_TRUE(Has(listed.out, "| t1   | aws-eks      |")) << listed.out;
  auto j = env.Run({"get", "clustertemplate", "t1", "-o", "json"});
  ASSERT_EQ(j.exit_code, 0) << j.err;
  // The JSON form keeps the platform's wrapping, so the template is found under results and not at
  // the top.
  EXPECT_EQ(json::parse(j.out, nullptr, false).value("/results/0/name"_json_pointer, ""), "t1") << j.out;

  auto shared = env.Run({"share", "clustertemplate", "t1", "--all-projects"});
  ASSERT_EQ(shared.exit_code, 0) << shared.err;
  auto posts = Seen("POST", "/assignprojects");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].path, "/clusterconfig/v1/projects/p1/templates/tmpl-t1/assignprojects");
  auto unknown = env.Run({"share", "clustertemplate", "nope", "--all-projects"});
  EXPECT_EQ(unknown.exit_code, 1);
  EXPECT_TRUE(Has(unknown.err, "Could not get cluster template")) << unknown.err;

  auto one = env.Run({"delete", "clustertemplatesnapshot", "t1"});
  EXPECT_EQ(one.exit_code, 1);
  EXPECT_TRUE(Has(one.err, "requires at least 2 arg(s), only received 1")) << one.err;
  auto gone = env.Run({"delete", "clustertemplate", "t1"});
  ASSERT_EQ(gone.exit_code, 0) << gone.err;
  // The output is exactly one line: templates are deleted without the question that deleting a
  // cluster or gateway asks.
  EXPECT_EQ(gone.out, "Deleted t1\n");
  EXPECT_FALSE(server.Get("template/p1/tmpl-t1"));
}

// ---- fleet plans ----

TEST_F(ClusterOps, FleetPlansAreShownExecutedAndDeleted) {
  fp::InstallFleetPlanRoad(server);
  const std::string scope = "/apis/infra.plexora/v3/projects/alpha";
  // Two plans are stored so that the deletion below can show that it goes through all the names
  // given.
  for (const char* name : {"fp1", "fp2"}) {
    const json plan = {{"apiVersion", "infra.plexora/v3"}, {"kind", "FleetPlan"},
                       {"metadata", {{"name", name}, {"project", "alpha"}}},
                       {"spec", {{"fleet", {{"kind", "clusters"}, {"labels", {{"env", "prod"}}}}}}}};
    // The object store of the typed road and the one the plan's sub-endpoints read.
    fp::PutTypedObject(server, scope, "fleetplans", name, plan);
    server.Put(std::string("apis/infra.plexora/v3/alpha/fleetplans/") + name, plan);
  }
  auto got = env.Run({"get", "fleetplan", "fp1"});
  ASSERT_EQ(got.exit_code, 0) << got.err;
  EXPECT_TRUE(Has(got.out, "| FLEETPLAN NAME | FLEET LABELS   |")) << got.out;
  EXPECT_TRUE(Has(got.out, "{\"env\":\"prod\"}")) << got.out;

  auto run = env.Run({"execute", "fleetplan", "fp1"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_FALSE(run.out.empty());
  EXPECT_NE(run.out.back(), '\n');  // the reply as received

  auto three = env.Run({"gettargets", "fleetplan", "a", "b", "c"});
  EXPECT_EQ(three.exit_code, 1);
  EXPECT_TRUE(Has(three.err, "accepts at most 2 arg(s), received 3")) << three.err;

  // Every plan named is deleted, not only the first.
  auto deleted = env.Run({"delete", "fleetplan", "fp1", "fp2"});
  ASSERT_EQ(deleted.exit_code, 0) << deleted.err;
  // The count covers both names. If only the first were used, one request would be recorded and
  // fp2 would stay.
  EXPECT_EQ(Seen("DELETE", "/fleetplans/").size(), 2u);
  auto missing = env.Run({"get", "fleetplan", "fp1"});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_TRUE(Has(missing.err, "failed to get fleetplan: fp1, ")) << missing.err;
}

// Each command on a plan's sub-endpoints sends one request below the plan's object path, in the
// configured project, with no query and no body, and prints the reply as its table or as received.
TEST_F(ClusterOps, FleetPlanJobCommandsSendOneRequestEach) {
  fp::InstallFleetPlanRoad(server);
  const json plan = {{"apiVersion", "infra.plexora/v3"}, {"kind", "FleetPlan"},
                     {"metadata", {{"name", "fp1"}, {"project", "alpha"}}},
                     {"spec", {{"fleet", {{"kind", "clusters"}}}}}};
  server.Put("apis/infra.plexora/v3/alpha/fleetplans/fp1", plan);
  fp::PutFleetTarget(server, "fp1", "c1", "alpha");
  const std::string obj = "/apis/infra.plexora/v3/projects/alpha/fleetplans/fp1";
  struct Case {
    Args args;
    const char* method;
    std::string path;
    const char* shown;  // a part of the output
  };
  // The order of the rows matters. execute comes first and creates job-1, which the later rows
  // name, and cancel comes last, so that the jobs and the status still read running.
  const Case cases[] = {
      {{"execute", "fleetplan", "fp1"}, "POST", obj + "/execute", R"("name":"job-1")"},
      {{"gettargets", "fleetplan", "fp1"}, "GET", obj + "/targets", "| c1   | alpha   |"},
      {{"getjobs", "fleetplan", "fp1"}, "GET", obj + "/jobs", "| job-1    | running |"},
      {{"gettargets", "fleetplan", "fp1", "job-1"}, "GET", obj + "/jobs/job-1/targets", "| c1   | alpha   |"},
      {{"status", "fleetplan", "fp1", "job-1"}, "GET", obj + "/jobs/job-1/status", R"("status":"running")"},
      {{"cancel", "fleetplan", "fp1", "job-1"}, "POST", obj + "/jobs/job-1/cancel", R"("state":"cancelled")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args.back());
    // The journal grows over all cases. The size before the run marks where this command's
    // requests begin, and paths without /fleetplans/, such as project look-ups, are passed over.
    const std::size_t before = server.Journal().size();
    auto r = env.Run(c.args);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(Has(r.out, c.shown)) << r.out;
    const auto journal = server.Journal();
    std::vector<fp::Request> below;
    for (std::size_t i = before; i < journal.size(); ++i)
      if (Has(journal[i].path, "/fleetplans/")) below.push_back(journal[i]);
    ASSERT_EQ(below.size(), 1u);
    EXPECT_EQ(below[0].method, c.method);
    // The target ends in a bare question mark when the query is empty, so this comparison also
    // proves that no parameter was sent.
    EXPECT_EQ(below[0].target, c.path + "?");
    EXPECT_EQ(below[0].body, "");
    EXPECT_EQ(below[0].Header("X-Api-Key"), "test-api-key");
  }
}

// ---- kubectl settings ----

TEST_F(ClusterOps, KubeSettingsShowAndUpdateOnlyWhatIsGiven) {
  fp::PutOrganization(server, "org-1", "acme");
  // The values are mixed on purpose, true and false and two different periods, so that a setting
  // printed beside the wrong label would be noticed.
  fp::PutKubeSetting(server, "org-1",
                     {{"validitySeconds", 3600}, {"disableCLIKubectl", false}, {"disableWebKubectl", true},
                      {"enablePrivateRelay", false}, {"enableSessionCheck", true},
                      {"enforceOrgAdminSecretAccess", true}, {"svcAccValiditySeconds", 600},
                      {"disableSecretCheck", false}, {"disablePodExecCheck", false}});
  auto shown = env.Run({"get", "kubesetting"});
  ASSERT_EQ(shown.exit_code, 0) << shown.err;
  EXPECT_EQ(shown.out,
            "EnforceOrgAdminSecretAccess: true\n"
            "ValiditySeconds            : 3600\n"
            "DisableCLIKubectl          : false\n"
            "DisableWebKubectl          : true\n"
            "EnablePrivateRelay         : false\n"
            "EnableSessionCheck         : true\n"
            "SvcAccValiditySeconds      : 600\n"
            "DisableSecretCheck         : false\n"
            "DisablePodExecCheck        : false\n");
  auto y = env.Run({"get", "kubesetting", "-o", "y"});
  ASSERT_EQ(y.exit_code, 0) << y.err;
  // The YAML keys are all in small letters, validityseconds, unlike the names in the platform's
  // record and those in the plain listing.
  EXPECT_TRUE(Has(y.out, "validityseconds: 3600")) << y.out;

  auto updated = env.Run({"update", "kubesetting", "--validityperiod", "8", "--disablecli"});
  ASSERT_EQ(updated.exit_code, 0) << updated.err;
  auto now = fp::GetKubeSetting(server, "org-1");
  ASSERT_TRUE(now);
  // The period is given in hours and stored in seconds: 8 times 3600 is 28800.
  EXPECT_EQ((*now)["validitySeconds"], 28800);
  EXPECT_EQ((*now)["disableCLIKubectl"], true);
  // Settings not named on the command line keep their values.
  EXPECT_EQ((*now)["enforceOrgAdminSecretAccess"], true);
  EXPECT_EQ((*now)["enableSessionCheck"], true);
  EXPECT_EQ((*now)["svcAccValiditySeconds"], 600);

  server.ClearJournal();
  auto bad = env.Run({"update", "kubesetting", "--svcaccvalidityperiod", "1.5"});
  EXPECT_EQ(bad.exit_code, 1);
  EXPECT_TRUE(Has(bad.err, "error while converting svcaccvalidityperiod: strconv.ParseInt: parsing \"1.5\": invalid "
                           "syntax")) << bad.err;
  // The number is parsed before anything is sent, not even the look-up of the organization, so a
  // wrong value cannot lead to a partial update.
  EXPECT_TRUE(server.Journal().empty());
}

TEST_F(ClusterOps, KubeSettingsFailuresExitOne) {
  // No organization is stored yet, so the command fails at the step before the settings, with an
  // error of its own.
  auto none = env.Run({"get", "kubesetting"});
  EXPECT_EQ(none.exit_code, 1);
  EXPECT_TRUE(Has(none.err, "no organization found")) << none.err;
  fp::PutOrganization(server, "org-1", "acme");
  server.Script("GET", "/v2/ostrel/kubeconfig/organization/org-1/setting", fp::Response::Text(500, "down"));
  auto failed = env.Run({"get", "kubesetting"});
  EXPECT_EQ(failed.exit_code, 1);
  EXPECT_TRUE(Has(failed.err, "there was an error while getting kubesetting: ")) << failed.err;

  // A reply that is not a settings record is shown as it came, and the command fails.
  struct Case {
    fp::Response reply;
    std::string shown;
  };
  // Plain text is shown with a line break added. A JSON reply is indented by two blanks and
  // followed by an empty line, even though "soon" is not a number of seconds.
  const Case undecodable[] = {
      {fp::Response::Text(200, "under maintenance"), "under maintenance\n"},
      {fp::Response::Json(200, {{"validitySeconds", "soon"}}), "{\n  \"validitySeconds\": \"soon\"\n}\n\n"},
  };
  for (const auto& c : undecodable) {
    server.Script("GET", "/v2/ostrel/kubeconfig/organization/org-1/setting", c.reply);
    auto r = env.Run({"get", "kubesetting"});
    EXPECT_EQ(r.exit_code, 1) << c.shown;
    EXPECT_EQ(r.out, c.shown);
    EXPECT_TRUE(Has(r.err, "Error: there was an error while getting kubesetting: ")) << r.err;
  }
}

// The tables of cluster overrides, gateways and locations, byte for byte: headings, computed
// cells (artifact type, ownership, the values of an override shown alone, times) and order.
TEST_F(ClusterOps, TablesGolden) {
  // This override has no artifactType and the next one has no selectors, which gives Helm as the
  // computed type in one row and empty cells in the other. web-values is stored first but listed
  // second.
  fp::PutOverride(server, "p1", "workloads", "web-values",
                  {{"metadata", {{"name", "web-values"}}}, {"projectID", 1},
                   {"spec", {{"clusterSelector", "env=prod"}, {"resourceSelector", "corvane/name=web"},
                             {"type", "ClusterOverrideTypeWorkload"}, {"overrideValues", "replicaCount: 2\n"}}}});
  fp::PutOverride(server, "p1", "workloads", "db-values",
                  {{"metadata", {{"name", "db-values"}}}, {"projectID", 2},
                   {"spec", {{"type", "ClusterOverrideTypeWorkload"}, {"artifactType", "Yaml"},
                             {"overrideValues", "x: 1\n"}}}});
  fp::PutGateway(server, "p1", {{"metadata", {{"name", "gw1"}, {"id", "id-1"}, {"createdAt", "2024-03-05T07:08:09Z"}}},
                                {"spec", {{"gatewayType", "vmware"}}}});
  // gw2 has no createdAt, so its cell shows the zero time of Go, the first day of year 1.
  fp::PutGateway(server, "p1", {{"metadata", {{"name", "gw2"}, {"id", "id-2"}}}, {"spec", {{"gatewayType", "eksaBareMetal"}}}});
  fp::PutLocations(server, {{{"name", "tokyo"}, {"modified_at", "2024-03-05T07:08:09Z"}},
                            {{"name", "Osaka"}, {"modified_at", "2024-03-15T17:08:09Z"}}});
  // An override's values are shown only when it is the single row, so the column is empty in the
  // list of two. Its text ends with a line break, which gives the cell a second, empty line. The
  // notice about --type disappears once the flag is given.
  const PrintCase cases[] = {
      {{"get", "cluster-override"},
       "--type is not provided; defaulting to 'ClusterOverrideTypeWorkload'\n"
       "+---------------+------------------+-------------------+-----------------------------+---------------+-----------------+-----------+\n"
       "| OVERRIDE NAME | CLUSTER SELECTOR | RESOURCE SELECTOR | TYPE                        | ARTIFACT TYPE | OVERRIDE VALUES | OWNERSHIP |\n"
       "+---------------+------------------+-------------------+-----------------------------+---------------+-----------------+-----------+\n"
       "| db-values     |                  |                   | ClusterOverrideTypeWorkload | Yaml          |                 | inherited |\n"
       "+---------------+------------------+-------------------+-----------------------------+---------------+-----------------+-----------+\n"
       "| web-values    | env=prod         | corvane/name=web  | ClusterOverrideTypeWorkload | Helm          |                 | inherited |\n"
       "+---------------+------------------+-------------------+-----------------------------+---------------+-----------------+-----------+\n"},
      {{"get", "cluster-override", "web-values", "--type", "ClusterOverrideTypeWorkload"},
       "+---------------+------------------+-------------------+-----------------------------+---------------+-----------------+-----------+\n"
       "| OVERRIDE NAME | CLUSTER SELECTOR | RESOURCE SELECTOR | TYPE                        | ARTIFACT TYPE | OVERRIDE VALUES | OWNERSHIP |\n"
       "+---------------+------------------+-------------------+-----------------------------+---------------+-----------------+-----------+\n"
       "| web-values    | env=prod         | corvane/name=web  | ClusterOverrideTypeWorkload | Helm          | replicaCount: 2 | inherited |\n"
       "|               |                  |                   |                             |               |                 |           |\n"
       "+---------------+------------------+-------------------+-----------------------------+---------------+-----------------+-----------+\n"},
      {{"get", "gateway"},
       "+-----------+------+---------------+------------------------------+\n"
       "| GATEWAYID | NAME | GATEWAY TYPE  | CREATED AT                   |\n"
       "+-----------+------+---------------+------------------------------+\n"
       "| id-1      | gw1  | vmware        | Tue Mar  5 07:08:09 UTC 2024 |\n"
       "+-----------+------+---------------+------------------------------+\n"
       "| id-2      | gw2  | eksaBareMetal | Mon Jan  1 00:00:00 UTC 0001 |\n"
       "+-----------+------+---------------+------------------------------+\n"},
      {{"get", "locations"},
       "+-------+------------------------------+\n"
       "| NAME  | MODIFIED AT                  |\n"
       "+-------+------------------------------+\n"
       "| Osaka | Fri Mar 15 17:08:09 UTC 2024 |\n"
       "+-------+------------------------------+\n"
       "| tokyo | Tue Mar  5 07:08:09 UTC 2024 |\n"
       "+-------+------------------------------+\n"},
  };
  ExpectPrints(env, cases);
}

}  // namespace
}  // namespace tkctl::tests::e2e
