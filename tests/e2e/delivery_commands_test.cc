// The workload, namespace and catalog commands through the built binary against the fake
// platform: the requests each command sends, what it prints on which stream, its error
// texts and exit codes, and the files `download workload` writes.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "tests/e2e/harness.h"
#include "tests/e2e/platform_config.h"
#include "tests/e2e/print_cases.h"
#include "tests/fakeplatform/delivery_road.h"
#include "tests/fakeplatform/fake_platform.h"
#include "tests/fakeplatform/typed_road.h"
#include "tests/fakeplatform/workload_road.h"

namespace tkctl::tests::e2e {
namespace {

namespace fs = std::filesystem;
using fakeplatform::Response;
using Json = nlohmann::json;
using testing::HasSubstr;
using testing::Not;

constexpr char kList[] = "/config/v1/projects/p1/workloads/list/basic_info/";
constexpr char kStatus[] = "/v2/config/project/p1/aggregate/status/web";

// GoogleTest builds a new fixture for each test, so the fake platform, the home and work
// directories and the request journal start fresh every time. Inside one test they are shared by
// all runs of the binary: what an earlier command created is still there for later ones, and
// request counts add up.
struct DeliveryCommands : testing::Test {
  fakeplatform::FakePlatform server{fakeplatform::FakePlatform::Options{}};
  Env env;
  // The directory the binary runs in. SetUp fills it, so Write and Read work only after that.
  // Because commands start here, a bare argument such as def.yaml names the file that
  // Write("def.yaml", ...) made.
  std::string work;

  // The server must be started before anything else is set up. A failed ASSERT here ends SetUp,
  // and GoogleTest then skips the test body, so no command runs against a server that is not
  // there.
  void SetUp() override {
    ASSERT_TRUE(server.Start());
    // The project has two handles, and the roads differ in which they use: REST paths carry the id
    // p1, as in /v2/config/project/p1/, while typed paths carry the name alpha, as in
    // /apis/apps.plexora/v3/projects/alpha. An expected path with the wrong one matches nothing in
    // the journal.
    server.AddProject("p1", "alpha");
    fakeplatform::InstallWorkloadRoutes(server);
    fakeplatform::InstallDeliveryRoutes(server);
    fakeplatform::InstallTypedRoad(server, "test-api-key");
    WritePlatformConfig(env, server, "p1", "alpha");
    work = env.Home() + "/work";
    fs::create_directories(work);
    env.SetWorkDir(work);
    // Ids differ from names so that a test can tell whether a command turned a name into an id.
    // Each entry also covers a case: web is the usual subject, git has no published status, and
    // old has the plain Helm type, for which the detailed status is refused. None of the three has
    // a status yet; tests add one where they need it.
    fakeplatform::PutWorkloadList(server, "p1",
                                  {{{"name", "web"}, {"id", "id-web"}, {"namespace", "prod"}, {"type", "NativeHelm"},
                                    {"state", "READY"}},
                                   {{"name", "git"}, {"id", "id-git"}, {"namespace", "dev"}, {"type", "HelmInGitRepo"}},
                                   {{"name", "old"}, {"id", "id-old"}, {"namespace", "dev"}, {"type", "Helm"}}});
  }
  // Creates missing parent directories, replaces a file that is already there, and returns the
  // path under the work directory. Tests pass the returned path to the binary when the file lies
  // in a subdirectory, and reuse one name such as w.yaml for several definitions in a row.
  std::string Write(const std::string& relative, const std::string& text) const {
    fs::path p = fs::path(work) / relative;
    fs::create_directories(p.parent_path());
    // The stream is a temporary, destroyed at the end of this statement, so the text is flushed
    // and the file closed before the path is returned and the binary opens it. A named stream
    // would hold the text in its buffer until the function ends.
    std::ofstream(p) << text;
    return p.string();
  }
  // A file that cannot be opened yields an empty string, just like an empty file. Tests therefore
  // compare with content that is not empty, which also proves that the file exists.
  std::string Read(const std::string& relative) const {
    std::ifstream f(fs::path(work) / relative);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  // Matches method and path exactly and keeps the journal's order, so the last element is the
  // newest request. The path holds no query string; tests read that from the request's query or
  // params. Since the journal grows across runs, a second create is found at index 1, unless
  // ClearJournal was called in between.
  std::vector<fakeplatform::Request> Requests(const std::string& method, const std::string& path) const {
    std::vector<fakeplatform::Request> out;
    for (auto& r : server.Journal())
      if (r.method == method && r.path == path) out.push_back(r);
    return out;
  }
  // "METHOD path" of every request but the project look-ups.
  std::vector<std::string> Calls() const {
    Args out;
    // Project look-ups are dropped because a command may resolve its project before it does its
    // own work. An empty result therefore means that nothing was sent outside /auth/, not that the
    // server was never contacted.
    for (auto& r : server.Journal())
      if (!r.path.starts_with("/auth/")) out.push_back(r.method + " " + r.path);
    return out;
  }
};

// Runs the help of each command, also through the short names w, ns and ca, to show that the
// command exists and carries its own text. Help goes to standard output with code 0. The texts are
// matched as the binary prints them, spelling included, so a change of wording in the command must
// be made here too.
TEST_F(DeliveryCommands, TreeRowsAnswerWithTheirTexts) {
  struct Case {
    Args args;
    const char* text;
  } cases[] = {
      {{"create", "workload", "--help"}, "Use this flag to create a workload using a YAML file"},
      {{"update", "workload", "--help"}, "Use this flag to update a workload using a YAML file"},
      {{"status", "workload", "--help"}, "Show workload status summary"},
      {{"get", "w", "--help"}, "List all workloads or show a specific workload"},
      {{"delete", "w", "--help"}, "Use this flag to delete a workload using a YAML file"},
      {{"get", "ns", "--help"}, "Set the pagenation limit"},
      {{"create", "ns", "--help"}, "Use this flag to create a namespace using a YAML file"},
      {{"delete", "ns", "--help"}, "Use this flag to delete a namespace using a YAML file"},
      {{"create", "catalog", "--help"}, "Use this flag to create an catalog using a YAML file"},
      {{"get", "ca", "--help"}, "Get a list of catalogs or a single catalog"},
  };
  for (const auto& c : cases) {
    auto r = env.Run(c.args);
    EXPECT_EQ(r.exit_code, 0) << c.args[0] << " " << c.args[1] << r.err;
    EXPECT_THAT(r.out, HasSubstr(c.text)) << c.args[0] << " " << c.args[1];
  }
}

TEST_F(DeliveryCommands, ArgumentChecks) {
  // The file exists so that the cases naming it fail because of their arguments and not because of
  // a missing file. One case names missing.yaml instead, to reach the message for a file that is
  // not there.
  Write("def.yaml", "name: web\n");
  struct Case {
    Args args;
    const char* err;
  } cases[] = {
      {{"create", "workload", "-f", "def.yaml", "x"}, "accepts 0 arg(s), received 1"},
      {{"create", "workload", "-f", "missing.yaml"}, "file missing.yaml does not exist"},
      {{"create", "workload"}, "accepts 1 arg(s), received 0"},
      {{"update", "workload"}, "requires at least 1 arg(s), only received 0"},
      {{"update", "workload", "web", "def.yaml", "extra"}, "accepts at most 2 arg(s), received 3"},
      {{"update", "workload", "--v3", "def.yaml", "extra"}, "accepts at most 1 arg(s), received 2"},
      {{"validate", "workload"}, "accepts 1 arg(s), received 0"},
      {{"status", "workload", "a", "b"}, "accepts 1 arg(s), received 2"},
      {{"get", "workload", "a", "b"}, "accepts at most 1 arg(s), received 2"},
      {{"download", "workload"}, "accepts 1 arg(s), received 0"},
      {{"delete", "workload", "-f", "def.yaml", "x"},
       "when providing the -f flag, no other local flags or arguments are needed. "},
      {{"delete", "workload", "a", "b"}, "accepts 1 arg(s), received 2"},
      {{"delete", "workload", "-f", "def.yaml"}, "a workload resource file (-f) is deleted only with --v3"},
      {{"delete", "namespace", "x", "y", "x"}, "namespace x is given more than once"},
      {{"delete", "namespace"}, "requires at least 1 arg(s), only received 0"},
      {{"get", "namespace", "a", "b"}, "accepts at most 1 arg(s), received 2"},
      {{"create", "namespace", "-f", "def.yaml", "a"}, "accepts 0 arg(s), received 1"},
      {{"create", "namespace", "--v3", "a"}, "please provide the namespace resource file (-f) when using --v3"},
      {{"update", "namespace", "--v3", "a", "-f", "def.yaml"}, "accepts 0 arg(s), received 1"},
      {{"update", "namespace", "--v3"}, "please provide the namespace resource file (-f) when using --v3"},
      {{"update", "namespace", "a", "b", "-f", "def.yaml"}, "accepts 1 arg(s), received 2"},
      {{"get", "namespace", "--limit", "0"}, "--limit must be at least 1, received 0"},
      {{"get", "namespace", "--offset", "-1"}, "--offset cannot be negative, received -1"},
      {{"publish", "namespace"}, "accepts 1 arg(s), received 0"},
      {{"create", "catalog", "cat"}, "please provide config file for creating a catalog. See examples: \n"},
      {{"create", "catalog", "-f", "def.yaml", "cat"},
       "when providing the -f flag, no other local flags or arguments are needed. See examples: \n"},
      {{"delete", "catalog"}, "please provide config file or name for deleting a catalog. See examples: \n\n"
                              "apiVersion: apps.plexora/v3\nkind: Catalog\nmetadata:\n  name: new-catalog\n"},
      {{"get", "catalog", "-f", "def.yaml", "cat"}, "kind: Catalog\n"},
      {{"get", "catalog", "a", "b"}, "accepts at most 1 arg(s), received 2"},
      {{"get", "catalog", "-f", ""}, "the -f flag needs the path of a catalog resource file"},
  };
  // All cases go through the same server, and the arguments are joined into one line that labels a
  // failure. Without that label, a failed expectation would not tell which of the many cases it
  // came from.
  for (const auto& c : cases) {
    auto r = env.Run(c.args);
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    EXPECT_EQ(r.exit_code, 1) << line;
    EXPECT_THAT(r.err, HasSubstr(c.err)) << line;
  }
  // One check after the loop is enough, because the journal has collected the requests of all
  // cases. It holds the rule that bad arguments are refused before any work request goes out: a
  // single stray call from any case fails the test.
  EXPECT_THAT(Calls(), testing::IsEmpty());
}

// The payload and values names are resolved against the directory of the definition, def, and not
// against the directory the binary runs in. The three files exist only under def, so looking in
// the work directory would find none of them.
TEST_F(DeliveryCommands, CreateHelm3WorkloadUploadsBothValuesFilesFromTheDefinitionsDirectory) {
  Write("def/chart.tgz", "CHART");
  Write("def/a.yaml", "a: 1\n");
  Write("def/b.yaml", "b: 2\n");
  // The type Helm3 of the definition is sent as NativeHelm. The selector text env=prod,tier is
  // split at the comma and then at the equals sign: env=prod becomes a key with the value prod,
  // while tier has no equals sign and becomes a key with no value field at all.
  auto def = Write("def/w.yaml",
                   "name: neo\nnamespace: ns\ntype: Helm3\npayload: chart.tgz\nvalues: a.yaml,b.yaml\n"
                   "cluster_label_selectors: env=prod,tier\n");
  auto r = env.Run({"create", "workload", def});
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  // The success line goes to standard error, not to standard output. Moving it would break this
  // check and any script that reads it from there.
  EXPECT_EQ(r.err, "Workload created successfully\n");
  EXPECT_EQ(r.out, "");
  auto created = Requests("POST", "/config/v1/projects/p1/workloads/");
  // An ASSERT and not an EXPECT, since the next statement indexes the list: with no request
  // recorded, going on would read past its end.
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(Json::parse(created[0].body),
            Json::parse(R"({"name":"neo","namespace":"ns","project_id":"p1","type":"NativeHelm",)"
                        R"("placement_policy":{"label_selectors":[{"key":"env","value":"prod"},{"key":"tier"}]},)"
                        R"("repo_artifact_meta":{},"extra":{},"additional_reference":{}})"));
  // The fake keeps uploads under the id of the new workload, id-neo. Of the fields of an upload
  // entry, the test reads field 0, the file's position as text, and field 2, its content. b.yaml
  // comes second in the values list, so it is entry 1 with position "1" and content "b: 2\n". The
  // order matters because later Helm values files override earlier ones.
  auto values = server.Get("cfg:wlupload/p1/id-neo/upload_values");
  ASSERT_TRUE(values);
  EXPECT_EQ((*values)[0][0], "0");
  EXPECT_EQ((*values)[1][0], "1");
  EXPECT_EQ((*values)[1][2], "b: 2\n");
  auto payload = server.Get("cfg:wlupload/p1/id-neo/upload");
  ASSERT_TRUE(payload);
  EXPECT_EQ((*payload)[0][2], "CHART");
}

// Covers definitions that are refused and an upload that fails after the workload exists. Both
// must end with code 1 and without the success line, but they differ in what they leave on the
// platform.
TEST_F(DeliveryCommands, CreateFailuresEndWithCodeOne) {
  Write("chart.tgz", "CHART");
  struct Case {
    const char* name;
    const char* definition;
    const char* in_err;
    const char* in_out;
  } cases[] = {
      {"unsupported type", "name: neo\nnamespace: ns\ntype: Kustomize\n",
       "unsupported workload type Kustomize. Supported types Helm, NativeYaml, Helm3, (Wizard workloads if empty), ",
       ""},
      {"no payload", "name: neo\nnamespace: ns\ntype: NativeYaml\n",
       "payload file information doesn't exist. A field by the name 'payload' is required", ""},
      {"missing values file", "name: neo\nnamespace: ns\ntype: Helm\npayload: chart.tgz\nvalues: nope.yaml\n",
       "Values file doesn't exist '", ""},
      {"two placements", "name: neo\nnamespace: ns\ntype: Helm\npayload: chart.tgz\nclusters: a\ncluster_locations: b\n",
       "", "Error"},
  };
  for (const auto& c : cases) {
    // Each round overwrites the same w.yaml. Only chart.tgz exists beside it, so the case that
    // names nope.yaml gets past its payload and fails on the values file. In the last case,
    // clusters and cluster_locations are two ways to place a workload, and giving both is an
    // error.
    auto def = Write("w.yaml", c.definition);
    auto r = env.Run({"create", "workload", def});
    EXPECT_EQ(r.exit_code, 1) << c.name << r.out << r.err;
    EXPECT_THAT(r.err, HasSubstr(c.in_err)) << c.name;
    EXPECT_THAT(r.out, HasSubstr(c.in_out)) << c.name;
    EXPECT_THAT(r.err, Not(HasSubstr("Workload created successfully"))) << c.name;
  }
  // An upload the platform refuses leaves the workload created, says so, and fails.
  server.Script("POST", "/config/v1/projects/p1/workloads/id-neo/upload/", Response::Text(500, "disk full"));
  // A NativeYaml definition with a payload and no values, so the payload upload scripted to answer
  // 500 is the step that fails. The create request before it is answered by the fake as usual.
  auto def = Write("w.yaml", "name: neo\nnamespace: ns\ntype: NativeYaml\npayload: chart.tgz\n");
  auto r = env.Run({"create", "workload", def});
  EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
  // Code 1 does not mean that nothing was created here. The text on standard output tells the user
  // that the workload exists, so that running the same create again is not the obvious next step.
  EXPECT_THAT(r.out, HasSubstr("Workload has been created with the payload"));
  EXPECT_THAT(r.err, Not(HasSubstr("Workload created successfully")));
}

TEST_F(DeliveryCommands, UpdateAndValidate) {
  // The list from SetUp holds only short entries; this is the fuller record of id-web, with the
  // project and the upload link. The link has no leading slash, unlike the paths that the tests
  // look up in the journal.
  fakeplatform::PutWorkloadRecord(server, "p1", "id-web",
                                  {{"name", "web"}, {"namespace", "prod"}, {"project_id", "p1"},
                                   {"upload_link", "config/v1/projects/p1/workloads/id-web/upload/"}});
  Write("chart.tgz", "NEW");
  // clusters: c1 is sent as a label selector whose value is c1, which the check on
  // placement_policy reads back. The download test covers the opposite way, where a selector for a
  // cluster name is written out as clusters: c1.
  auto def = Write("w.yaml", "name: web\nnamespace: prod\ntype: NativeYaml\npayload: chart.tgz\nclusters: c1\n");
  auto r = env.Run({"update", "workload", def});
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_EQ((*server.Get("cfg:wlupload/p1/id-web/upload"))[0][2], "NEW");
  EXPECT_EQ((*server.Get("cfg:wlput/p1/id-web"))["placement_policy"]["label_selectors"][0]["value"], "c1");

  // A type the update cannot send is refused instead of doing nothing.
  def = Write("w.yaml", "name: web\nnamespace: prod\ntype: Kustomize\n");
  r = env.Run({"update", "workload", def});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.err, HasSubstr("unsupported workload type Kustomize"));

  // The workload is unknown and the definition names no payload either, yet the error is about the
  // id. A change that reports the missing payload first would hide the real reason from the user.
  def = Write("w.yaml", "name: nosuch\nnamespace: prod\ntype: NativeYaml\n");
  r = env.Run({"update", "workload", def});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.err, HasSubstr("Failed to determine the workload id"));

  // The validate answer is scripted with status 200 and an empty object, which shows that the
  // command needs no field in the body to call the workload valid.
  server.Script("GET", "/config/v1/projects/p1/workloads/id-web/validate/", Response::Json(200, Json::object()));
  r = env.Run({"validate", "workload", "web"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err, "workload validated\n");
  r = env.Run({"validate", "workload", "nosuch"});
  EXPECT_EQ(r.exit_code, 1);
  // Matching is case-sensitive: validate and publish print this message with a small f, while
  // update prints it with a capital. Sharing one text between the commands would break one of the
  // checks.
  EXPECT_THAT(r.err, HasSubstr("failed to determine the workload id"));
}

// Builds a cluster list in the shape the platform uses for ready, drifted, failed and assigned
// clusters. All entries get the same clusterID, so a command that told clusters apart by id would
// mix them up; the expected rows go by name. With no entries the result is still an array and not
// null.
Json Clusters(std::initializer_list<std::pair<const char*, const char*>> entries) {
  Json out = Json::array();
  // nlohmann::json turns a braced list into an object when each element is a pair that starts with
  // a string. The three pairs here make one object, which is appended as a single array element.
  for (auto [name, reason] : entries) out.push_back({{"clusterName", name}, {"clusterID", "x"}, {"reason", reason}});
  return out;
}

TEST_F(DeliveryCommands, StatusViews) {
  // One cluster for each outcome. a is in the ready list alone, so it is Ready; b is both ready
  // and drifted, so it becomes Ready(Drifted); c is failed, and its reason r is printed as info; d
  // is only assigned and counts as InProgress. The reason "assigned" given for a must not show up
  // in its row.
  const Json mixed = {{"readyClusters", Clusters({{"a", ""}, {"b", ""}})},
                      {"driftedClusters", Clusters({{"b", ""}})},
                      {"failedClusters", Clusters({{"c", "r"}})},
                      {"assignedClusters", Clusters({{"a", "assigned"}, {"b", ""}, {"c", ""}, {"d", ""}})}};
  fakeplatform::PutWorkloadStatus(server, "p1", "web", mixed);
  auto r = env.Run({"status", "workload", "web", "-o", "json"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // The middle piece of the expected text uses the raw string delimiter j because Ready(Drifted)"
  // contains a closing parenthesis followed by a quote. With the plain delimiter, the string would
  // end there and the code would not compile.
  EXPECT_EQ(Json::parse(r.out), Json::parse(R"({"result":[{"name":"a","status":"Ready"},)"
                                            R"j({"name":"b","status":"Ready(Drifted)"},)j"
                                            R"({"name":"c","status":"Failed","info":"r"},)"
                                            R"({"name":"d","status":"InProgress"}]})"));
  // The summary folds the same four clusters into one word. Two are ready, one failed and one is
  // in progress, which gives PartiallyReady.
  r = env.Run({"status", "workload", "web", "--summary"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("PUBLISH STATUS"));
  EXPECT_THAT(r.out, HasSubstr("PartiallyReady"));

  // Both cases have a status record but no usable result, so the command fails instead of printing
  // a table. An empty list of assigned clusters means that publishing is still going on. In the
  // second case the snapshot was scheduled with success, and the answer is that no cluster
  // matches, even though cluster a stands in the ready list.
  struct Case {
    const char* name;
    Json status;
    const char* err;
  } failures[] = {
      {"nothing yet", {{"assignedClusters", Json::array()}}, "Workload web is still being published"},
      {"placement matched nothing",
       {{"conditions", {{{"type", "WorkloadSnapshotSchedule"}, {"status", "Success"}}}},
        {"readyClusters", Clusters({{"a", ""}})},
        {"assignedClusters", Clusters({{"a", "other"}})}},
       "no clusters match the workload placement"},
  };
  for (const auto& c : failures) {
    // Each round puts a new status in place of the one before for the same workload, so neither
    // case sees the clusters of the mixed status used above.
    fakeplatform::PutWorkloadStatus(server, "p1", "web", c.status);
    auto f = env.Run({"status", "workload", "web"});
    EXPECT_EQ(f.exit_code, 1) << c.name;
    EXPECT_THAT(f.err, HasSubstr(c.err)) << c.name;
  }
  // Never published: known workload prints NOT READY; an unknown one is not found.
  r = env.Run({"status", "workload", "git"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "NOT READY\n");
  r = env.Run({"status", "workload", "nosuch"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.err, HasSubstr("resource nosuch of type workload not found"));
}

// Follows the detailed view from the status of each cluster to the events of its namespaces.
// Namespace names come from the platform's answer and end up in a kubectl command line, so a name
// that is not a plain namespace name must not be put into a query.
TEST_F(DeliveryCommands, DetailedStatusQueriesEventsOnlyForPlainNamespaces) {
  // Each object covers a case. deploy/web has two conditions, and Progressing, updated in
  // February, wins over Available from January. svc/web shares the namespace prod, so one query
  // serves both. cm/evil has a namespace with a semicolon, spaces and a slash, which Kubernetes
  // does not allow in a name. crd/thing has no namespace at all.
  const Json objects = Json::array({
      {{"objectName", "deploy/web"},
       {"namespace", "prod"},
       {"objectStatus",
        {{"conditions",
          {{{"type", "Available"}, {"status", "True"}, {"lastUpdateTime", "2026-01-01T00:00:00Z"}},
           {{"type", "Progressing"}, {"status", "True"}, {"lastUpdateTime", "2026-02-01T00:00:00Z"}}}}}}},
      {{"objectName", "svc/web"}, {"namespace", "prod"}},
      {{"objectName", "cm/evil"}, {"namespace", "x;rm -rf /"}},
      {{"objectName", "crd/thing"}},
  });
  // The two clusters answer in different shapes: c1 lists its objects, while c2 has only an error
  // text. The answer is scripted again further down for the JSON run.
  server.Script("GET", "/v2/scheduler/project/p1/workload/web/status",
                Response::Json(200, {{"list", {{{"clusterName", "c1"}, {"objectsSummaries", objects}},
                                               {{"clusterName", "c2"}, {"clusterStatus", "Error: agent down Error: x"}}}}}));
  server.Script("GET", "/v2/debug/kubectlview/project/p1/cluster/c1", Response::Text(200, "LAST SEEN  TYPE\n1m Normal\n"));
  auto r = env.Run({"status", "workload", "web", "--detailed"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("Progressing"));
  EXPECT_THAT(r.out, HasSubstr("\nEvents: \n"));
  EXPECT_THAT(r.out, HasSubstr("c1(prod)"));
  // One query, for the one plain namespace: "get events -n prod" in URL-safe base64.
  auto events = Requests("GET", "/v2/debug/kubectlview/project/p1/cluster/c1");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].params.find("cargs")->second, "Z2V0IGV2ZW50cyAtbiBwcm9k");
  // c2 reported an error and no objects, so there is no namespace to ask about and no events query
  // goes to it.
  EXPECT_TRUE(Requests("GET", "/v2/debug/kubectlview/project/p1/cluster/c2").empty());

  // As JSON: the status of each cluster and the events of its last namespace, decoded.
  server.Script("GET", "/v2/scheduler/project/p1/workload/web/status",
                Response::Json(200, {{"list", {{{"clusterName", "c1"}, {"objectsSummaries", objects}},
                                               {{"clusterName", "c2"}, {"clusterStatus", "Error: agent down Error: x"}}}}}));
  // Two answers are scripted for the same path because the JSON run sends two queries for the
  // namespace prod. The first gets the plain text, the second the JSON document.
  server.Script("GET", "/v2/debug/kubectlview/project/p1/cluster/c1", Response::Text(200, "LAST SEEN  TYPE\n"));
  server.Script("GET", "/v2/debug/kubectlview/project/p1/cluster/c1", Response::Text(200, R"({"items":[1]})"));
  r = env.Run({"status", "workload", "web", "--detailed", "-o", "json"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  auto doc = Json::parse(r.out);
  // The message is cut out of "Error: agent down Error: x": the text after the first "Error: " up
  // to the next one is kept, which leaves "agent down", and the fixed sentence is put in front of
  // it.
  EXPECT_EQ(doc["c2"]["status"]["errorInfo"], "Workload status details couldn't be fetched: agent down");
  // All four objects stay in the JSON output, also the one with the unusable namespace and the one
  // with none. Only the events query is held back for them.
  EXPECT_EQ(doc["c1"]["status"]["objectsSummaries"].size(), 4u);
  // crd/thing has no namespace, so the last one named for c1 is that of cm/evil. The events field
  // therefore holds the refusal of that name and not the events of prod.
  EXPECT_THAT(doc["c1"]["events"].get<std::string>(), HasSubstr("is not a valid namespace name"));
  events = Requests("GET", "/v2/debug/kubectlview/project/p1/cluster/c1");
  // The journal still holds the query of the table run, so the JSON run added two. Index 2 is the
  // last of them; its argument begins like the one checked above and goes on with the JSON output
  // option. The padding sign at its end is kept.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[2].params.find("cargs")->second, "Z2V0IGV2ZW50cyAtbiBwcm9kIC1vIGpzb24=");

  // A workload only the typed road knows still gets its detailed view; an unknown one fails.
  fakeplatform::PutTypedObject(server, "/apis/apps.plexora/v3/projects/alpha", "workloads", "typed",
                               {{"apiVersion", "apps.plexora/v3"}, {"kind", "Workload"}, {"metadata", {{"name", "typed"}}}});
  // The name typed is not in the list from SetUp, so there is no id for it there. The status path
  // is built from the name, which is why the view works for such a workload too. An empty object
  // is a valid answer and gives code 0.
  server.Script("GET", "/v2/scheduler/project/p1/workload/typed/status", Response::Json(200, Json::object()));
  r = env.Run({"status", "workload", "typed", "--detailed"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(Requests("GET", "/v2/scheduler/project/p1/workload/typed/status").size(), 1u);
  // The workload is looked up on both roads before its status is asked for. nosuch is on neither,
  // so the command stops there and the status path is never requested.
  r = env.Run({"status", "workload", "nosuch", "--detailed"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_TRUE(Requests("GET", "/v2/scheduler/project/p1/workload/nosuch/status").empty());

  // A Helm 2 workload has no detailed view.
  r = env.Run({"status", "workload", "old", "--detailed"});
  // The refusal ends with code 0 and prints its text on standard output, so a script has to read
  // the text to notice that no status was shown.
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, "Helm2 workload type is not supported yet.\n");
}

TEST_F(DeliveryCommands, GetListsWithDisplayTypesOrShowsOne) {
  auto r = env.Run({"get", "workloads", "-o", "json"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  auto list = Json::parse(r.out)["result"];
  // The rows keep the order of the list from SetUp. The platform types NativeHelm (web) and
  // HelmInGitRepo (git) are both shown as Helm3, while Helm (old) stays as it is.
  EXPECT_EQ(list[0]["type"], "Helm3");
  EXPECT_EQ(list[1]["type"], "Helm3");
  EXPECT_EQ(list[2]["type"], "Helm");
  r = env.Run({"get", "workload"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("NAMESPACE"));
  EXPECT_THAT(r.out, HasSubstr("id-git"));

  // The view of one workload joins two sources: clusterName: a can come only from the status put
  // here, and the type comes from the workload's own data, again in its display form.
  fakeplatform::PutWorkloadStatus(server, "p1", "web", {{"readyClusters", Clusters({{"a", ""}})}});
  r = env.Run({"get", "workload", "web", "-o", "yaml"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("clusterName: a"));
  EXPECT_THAT(r.out, HasSubstr("type: Helm3"));
  // A table is what the command prints without -o, but the word table is not a value that -o
  // accepts. It is refused with code 1 instead of being treated as the default.
  r = env.Run({"get", "workload", "web", "-o", "table"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.err, HasSubstr("output value must be json or yaml"));
}

// Registry credentials never reach the output, whether one registry is asked for by name or
// the project's registries are listed, in every output form.
TEST_F(DeliveryCommands, RegistryCredentialsAreNeverListed) {
  const std::string scope = "/apis/integrations.plexora/v3/projects/alpha";
  // Four shapes of credentials, each with its secret under a different field name: password,
  // accessSecretKey, jsonKeyData and servicePrincipalPassword. A mask that knows only one of these
  // names would let the others through, so a provider with a new field name needs an entry here
  // and in the loop that checks the output.
  const std::pair<const char*, Json> stored[] = {
      {"reg1", {{"username", "bob"}, {"password", "reg-pass-1"}}},
      {"reg2", {{"region", "eu"}, {"accessKeyID", "AK"}, {"accessSecretKey", "aws-secret-2"}}},
      {"reg3", {{"jsonKeyData", "gcp-key-3"}}},
      {"reg4", {{"servicePrincipalID", "sp"}, {"servicePrincipalPassword", "azure-pass-4"}}},
  };
  for (const auto& [name, credentials] : stored)
    fakeplatform::PutTypedObject(server, scope, "containerregistries", name,
                                 {{"apiVersion", "integrations.plexora/v3"},
                                  {"kind", "ContainerRegistry"},
                                  {"metadata", {{"name", name}, {"project", "alpha"}}},
                                  {"spec", {{"provider", "DockerHub"}, {"endpoint", "docker.io"},
                                            {"credentials", credentials}}}});
  struct Case {
    Args args;
    Args shown;  // what the output must hold
  };
  // The listings must show reg1 and reg4, the first and the last one stored, so that a secret is
  // not missing merely because its registry was not printed. When one registry is asked for, its
  // identifiers (AK, sp) stay readable and stars stand where the secret was.
  const Case cases[] = {
      {{"get", "container-registry"}, {"reg1", "reg4", "DockerHub"}},
      {{"get", "container-registry", "-o", "json"}, {"reg1", "reg4", "DockerHub"}},
      {{"get", "container-registry", "-o", "yaml"}, {"reg1", "reg4", "DockerHub"}},
      {{"get", "container-registry", "reg2", "-o", "json"}, {"reg2", "AK", "********"}},
      {{"get", "container-registry", "reg4", "-o", "yaml"}, {"reg4", "sp", "********"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    auto r = env.Run(c.args);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    for (const auto& text : c.shown) EXPECT_THAT(r.out, HasSubstr(text));
    // Each case is checked for all four secrets, on both streams, whichever registry it asks for.
    // An error or debug line on standard error would count as a leak just like the normal output.
    for (const char* secret : {"reg-pass-1", "aws-secret-2", "gcp-key-3", "azure-pass-4"})
      EXPECT_THAT(r.out + r.err, Not(HasSubstr(secret)));
  }
}

// The first download writes three files; the second finds them in place and must fail without
// touching them, even though it is the same workload with the same names.
TEST_F(DeliveryCommands, DownloadWritesMetaPayloadAndValuesAndNeverReplacesAFile) {
  // The uploaded name has a directory part, uploads/chart.tgz, but the payload is written as
  // ./chart.tgz: only the last part of the platform's name is used, so the file lands in the
  // directory the command runs in.
  fakeplatform::PutWorkloadRecord(
      server, "p1", "id-web",
      {{"name", "web"}, {"namespace", "prod"}, {"project_id", "p1"}, {"type", "NativeHelm"},
       {"uploaded_file_name", "uploads/chart.tgz"}, {"uploaded_values_file_name", "values.yaml"},
       {"placement_policy", {{"label_selectors", {{{"key", "corvane/clusterName"}, {"value", "c1"}}}}}}});
  fakeplatform::PutWorkloadFile(server, "p1", "id-web", "download_v2_payload", "CHART");
  fakeplatform::PutWorkloadFile(server, "p1", "id-web", "download_values", "replicas: 1\n");
  auto r = env.Run({"download", "workload", "web"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "Meta file: web.yaml\nPayload file: ./chart.tgz\nValues file: ./values.yaml\n");
  EXPECT_EQ(Read("chart.tgz"), "CHART");
  EXPECT_EQ(Read("values.yaml"), "replicas: 1\n");
  const std::string meta = Read("web.yaml");
  // The meta file is written in the words of a definition and not in those of the record:
  // NativeHelm becomes Helm3, the project id p1 becomes the name alpha, and the selector for the
  // cluster name becomes clusters: c1. The payload is given relative to the meta file.
  EXPECT_THAT(meta, HasSubstr("type: Helm3"));
  EXPECT_THAT(meta, HasSubstr("project: alpha"));
  EXPECT_THAT(meta, HasSubstr("payload: ./chart.tgz"));
  EXPECT_THAT(meta, HasSubstr("clusters: c1"));
  struct stat st {};
  ASSERT_EQ(::stat((work + "/web.yaml").c_str(), &st), 0);
  // The mask keeps the permission bits and drops the file type that st_mode also holds. The meta
  // file may be read by everyone, while the payload is open to its owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  ASSERT_EQ(::stat((work + "/chart.tgz").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // A second download finds the files there: nothing is replaced or removed.
  Write("chart.tgz", "MINE");
  // The payload now holds other text than the platform would send, so a replacement could not go
  // unnoticed. With the same content, the check below would pass even if the file had been written
  // again.
  r = env.Run({"download", "workload", "web"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.err, HasSubstr("failed to write workload file locally for workload web"));
  EXPECT_EQ(Read("chart.tgz"), "MINE");
  // The values file from the first run must survive too. A command that cleans up after a failed
  // download may remove only files that it made itself in that run.
  EXPECT_EQ(Read("values.yaml"), "replicas: 1\n");
}

// Workloads are addressed by id in these paths, so a name is resolved first. The unpublish case
// passes id-git directly, which shows that an id is accepted where a name is expected.
TEST_F(DeliveryCommands, PublishUnpublishAndDeleteSendTheirRequests) {
  struct Case {
    Args args;
    const char* method;
    const char* path;
  } cases[] = {
      {{"publish", "workload", "web"}, "POST", "/config/v1/projects/p1/workloads/id-web/publish/"},
      {{"unpublish", "workload", "id-git"}, "POST", "/config/v1/projects/p1/workloads/id-git/unpublish/"},
      {{"delete", "workload", "web"}, "DELETE", "/config/v1/projects/p1/workloads/id-web/"},
  };
  for (const auto& c : cases) {
    server.Script(c.method, c.path, Response::Json(200, Json::object()));
    auto r = env.Run(c.args);
    EXPECT_EQ(r.exit_code, 0) << c.path << r.err;
    auto sent = Requests(c.method, c.path);
    ASSERT_EQ(sent.size(), 1u) << c.path;
    // The body is a pair of quotes, that is, an empty JSON string, and not a body of length zero.
    EXPECT_EQ(sent[0].body, "\"\"");
  }
  auto r = env.Run({"publish", "workload", "nosuch"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.err, HasSubstr("failed to determine the workload id"));
  // This second publish of web has to come after the loop: it adds another POST to the same path,
  // and the loop expects exactly one. The id is found here, so the message names the refused
  // publish and not the look-up.
  server.Script("POST", "/config/v1/projects/p1/workloads/id-web/publish/", Response::Text(500, "no"));
  r = env.Run({"publish", "workload", "web"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.err, HasSubstr("failed to publish workload web"));
}

// Names are handled one after the other, each checked and then deleted. When b fails, a is already
// gone; there is no pass over all names first and nothing is undone.
TEST_F(DeliveryCommands, TypedWorkloadDeleteChecksEachNameInOrder) {
  fakeplatform::PutTypedObject(server, "/apis/apps.plexora/v3/projects/alpha", "workloads", "a",
                               {{"apiVersion", "apps.plexora/v3"}, {"kind", "Workload"}, {"metadata", {{"name", "a"}}}});
  // The workload a is stored twice on purpose: the typed object lets the check find it, and this
  // REST object is what the DELETE removes. The REST path of this delete ends in the name a, not
  // in an id.
  fakeplatform::PutDeliveryObject(server, "workload", "p1", "a", {{"name", "a"}});
  auto r = env.Run({"delete", "workload", "a", "b", "--v3"});
  EXPECT_EQ(r.exit_code, 1);
  // The look-ups are part of Calls as well, so the list is reduced to the deletes before it is
  // compared.
  std::vector<std::string> deletes;
  for (const auto& call : Calls())
    if (call.starts_with("DELETE")) deletes.push_back(call);
  // a is deleted over REST; b is unknown to the typed road, so nothing is sent for it.
  EXPECT_THAT(deletes, testing::ElementsAre("DELETE /v2/config/project/p1/workload/a"));
}

TEST_F(DeliveryCommands, NamespaceCreateUpdateDeleteOverRest) {
  // Created from a name alone, with no file, so the command makes up the whole record. The type
  // TovikWizard is its default; a file that gives type: Upload overrides it further down.
  auto r = env.Run({"create", "ns", "team-a"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err, "Successfully created namespace:team-a\n");
  auto sent = Requests("POST", "/v2/config/project/p1/namespace");
  ASSERT_EQ(sent.size(), 1u);
  auto body = Json::parse(sent[0].body);
  EXPECT_EQ(body["kind"], "Namespace");
  EXPECT_EQ(body["metadata"]["name"], "team-a");
  EXPECT_EQ(body["spec"]["Type"], "TovikWizard");

  // ns.yaml lies beside team.yaml in dir and is named there without a directory, so it is looked
  // up next to the definition. Its text is sent inside the request as it stands, not as a file
  // name.
  Write("dir/ns.yaml", "apiVersion: v1\nkind: Namespace\nmetadata:\n  name: x\n");
  // Keys in the file and in the request are not spelled alike: type becomes Type,
  // namespaceFromFile becomes NamespaceFromFile, and networkpolicyenabled becomes
  // networkPolicyEnabled. A key that was copied through unchanged would fail the checks below.
  auto file = Write("dir/team.yaml",
                    "kind: Namespace\nmetadata:\n  name: team-b\n  labels:\n    env: prod\nspec:\n  type: Upload\n"
                    "  namespaceFromFile: ns.yaml\n  networkPolicyParams:\n    networkpolicyenabled: true\n");
  r = env.Run({"create", "ns", "-f", file});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  sent = Requests("POST", "/v2/config/project/p1/namespace");
  ASSERT_EQ(sent.size(), 2u);
  body = Json::parse(sent[1].body);
  EXPECT_EQ(body["spec"]["NamespaceFromFile"], "apiVersion: v1\nkind: Namespace\nmetadata:\n  name: x\n");
  // The file sets no resource quota, yet the field is sent as an empty object and not left out.
  EXPECT_EQ(body["spec"]["ResourceQuota"], Json::object());
  EXPECT_EQ(body["spec"]["NetworkPolicyParams"]["networkPolicyEnabled"], true);
  EXPECT_EQ(body["metadata"]["labels"]["env"], "prod");

  // In each case -f is the last argument, so that the loop can append the path of the file it
  // writes. ns.YAML shows that the extension is compared with its case. both.yaml names a file
  // that does not exist, but the error is about giving two sources, so that check comes before the
  // file is read. In the last case the argument a and the name b in the file disagree.
  struct Case {
    Args args;
    const char* file;
    const char* text;
    const char* err;
  } failures[] = {
      {{"create", "ns", "-f"}, "ns.json", "kind: Namespace\n", "file must a yaml file, file type is .json"},
      {{"create", "ns", "-f"}, "ns.YAML", "kind: Namespace\n", "file must a yaml file, file type is .YAML"},
      {{"create", "ns", "-f"}, "both.yaml",
       "metadata:\n  name: nsb\nspec:\n  repoRef: r\n  namespaceFromFile: gone.yaml\n",
       "invalid config: both repo and file were provided"},
      {{"create", "ns", "-f"}, "repo.yaml", "metadata:\n  name: nsr\nspec:\n  repoRef: r\n",
       "invalid config: exactly one repo artifact file should be provided.\""},
      {{"update", "ns", "a", "-f"}, "b.yaml", "metadata:\n  name: b\n",
       "failed to update namespace:a, namespace in yaml file and argument passed are not same"},
  };
  for (const auto& c : failures) {
    // The case is const, so its arguments are copied before the path is added.
    auto args = c.args;
    args.push_back(Write(c.file, c.text));
    auto f = env.Run(args);
    EXPECT_EQ(f.exit_code, 1) << c.file;
    EXPECT_THAT(f.err, HasSubstr(c.err)) << c.file;
  }
  // Still the two creates from above: all the bad files were refused before a request was sent.
  // The next line shows the same for the update whose names disagree.
  EXPECT_EQ(Requests("POST", "/v2/config/project/p1/namespace").size(), 2u);
  EXPECT_TRUE(Requests("PUT", "/v2/config/project/p1/namespace/a").empty());

  // Without a file there is nothing to update: said, not silently passed.
  r = env.Run({"update", "ns", "a"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.err, HasSubstr("please provide the namespace resource file to update the namespace with (-f)"));

  // An update replaces the namespace with the record made from the file.
  auto changed = Write("dir/team-b.yaml",
                       "kind: Namespace\nmetadata:\n  name: team-b\n  description: second\nspec:\n  type: Upload\n"
                       "  psp: restricted\n");
  // team-b exists because the second create above made it. Moving this update before that create
  // would turn it into the ghost case below, where the platform answers that the resource does not
  // exist.
  r = env.Run({"update", "ns", "team-b", "-f", changed});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err, "Successfully updated namespace:team-b\n");
  auto put = Requests("PUT", "/v2/config/project/p1/namespace/team-b");
  ASSERT_EQ(put.size(), 1u);
  body = Json::parse(put[0].body);
  EXPECT_EQ(body["metadata"]["description"], "second");
  EXPECT_EQ(body["spec"]["psp"], "restricted");
  EXPECT_EQ(body["spec"]["Type"], "Upload");
  // One the project does not have is a failure with its line and the platform's error.
  auto ghost = Write("dir/ghost.yaml", "kind: Namespace\nmetadata:\n  name: ghost\n");
  // The argument and the name in the file agree, so the command's own check passes and the request
  // goes out. The failure is the platform's, which is why two texts are expected: the command's
  // line and the platform's error.
  r = env.Run({"update", "ns", "ghost", "-f", ghost});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.err, HasSubstr("Failed to update namespace:ghost\n"));
  EXPECT_THAT(r.err, HasSubstr("resource does not exist"));

  // Deletes stop at the first failure.
  fakeplatform::PutDeliveryObject(server, "namespace", "p1", "x", {{"metadata", {{"name", "x"}}}});
  // x is deleted, nosuch is sent and refused, and y is not tried. Unlike the typed delete of
  // workloads, no look-up comes first, so the DELETE for nosuch does show up in the journal.
  r = env.Run({"delete", "ns", "x", "nosuch", "y"});
  EXPECT_EQ(r.exit_code, 1);
  std::vector<std::string> deletes;
  for (const auto& call : Calls())
    if (call.starts_with("DELETE")) deletes.push_back(call);
  EXPECT_THAT(deletes, testing::ElementsAre("DELETE /v2/config/project/p1/namespace/x",
                                            "DELETE /v2/config/project/p1/namespace/nosuch"));
}

TEST_F(DeliveryCommands, NamespaceGetStatusAndPublish) {
  // No namespace has been stored yet, and the JSON output for that is null and not an empty array.
  // A default Json value is null, so this comparison would fail on [].
  auto r = env.Run({"get", "ns", "-o", "json"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(Json::parse(r.out), Json());
  r = env.Run({"get", "ns", "-o", "table"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.err, HasSubstr("output value must be json or yaml"));

  // The clusters are stored as objects, and the status table shows just their names, joined as
  // "c1, c2".
  fakeplatform::PutDeliveryObject(
      server, "namespace", "p1", "team",
      {{"metadata", {{"name", "team"}}},
       {"spec", {{"Type", "Upload"}}},
       {"status", {{"publishPending", true}, {"assignedClusters", {{{"clusterName", "c1"}}, {{"clusterName", "c2"}}}}}}});
  r = env.Run({"status", "ns", "team"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("PUBLISHPENDING"));
  EXPECT_THAT(r.out, HasSubstr("c1, c2"));
  r = env.Run({"get", "ns", "team", "-o", "json"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(Json::parse(r.out)["metadata"]["name"], "team");

  r = env.Run({"publish", "ns", "team"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  // The path holds the name team: namespaces are addressed by name on the REST road, while the
  // workload paths for publishing need an id.
  EXPECT_EQ(Requests("POST", "/v2/config/project/p1/namespace/team/publish").size(), 1u);
  r = env.Run({"unpublish", "ns", "nosuch"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.err, HasSubstr("failed to unpublish namespace nosuch"));
  r = env.Run({"status", "ns", "nosuch"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.err, HasSubstr("failed to get namespace nosuch"));
}

// The list of namespaces is the window --limit (100 by default) and --offset ask for, read
// in pages of at most 50; a window that leaves namespaces out says so on standard error.
TEST_F(DeliveryCommands, NamespaceListHonoursLimitAndOffset) {
  // 120 is more than the default limit of 100 and more than two pages of 50, so the default window
  // leaves some out and a full listing takes a third page that is only partly filled.
  for (int i = 0; i < 120; ++i) {
    // Pads the number to three digits, so 7 gives ns007, 42 gives ns042 and 100 gives ns100.
    // Sorted as text, the names then have the same order as the numbers, and a window can be
    // checked by its first and last name.
    const std::string name = "ns" + std::string(i < 10 ? "00" : i < 100 ? "0" : "") + std::to_string(i);
    fakeplatform::PutDeliveryObject(server, "namespace", "p1", name,
                                    {{"metadata", {{"name", name}}}, {"spec", {{"Type", "Upload"}}}});
  }
  const std::string list = "/v2/config/project/p1/namespace";
  // "limit@offset" of each list request since the journal was last cleared.
  auto windows = [&] {
    Args out;
    for (const auto& req : Requests("GET", list))
      out.push_back(req.params.find("options.limit")->second + "@" + req.params.find("options.offset")->second);
    return out;
  };

  // The default window covers 0 to 99, so ns099 is in and ns100 is out. It is read as 50@0 and
  // 50@50; those make 100, and no third request follows. The 20 left over cause the line on
  // standard error.
  auto r = env.Run({"get", "ns"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("ns000"));
  EXPECT_THAT(r.out, HasSubstr("ns099"));
  EXPECT_THAT(r.out, Not(HasSubstr("ns100")));
  EXPECT_EQ(r.err, "100 of 120 namespaces listed from offset 0; use --limit and --offset to list others\n");
  EXPECT_THAT(windows(), testing::ElementsAre("50@0", "50@50"));

  server.ClearJournal();
  // The window would end at 118 + 5 = 123, but there are only 120, so ns118 and ns119 are
  // returned. The request asks for 5 and not for a full page of 50, because the limit is smaller
  // than a page.
  r = env.Run({"get", "ns", "--limit", "5", "--offset", "118", "-o", "json"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  auto json = Json::parse(r.out);  // nothing but the JSON on standard output
  ASSERT_EQ(json.size(), 2u);
  EXPECT_EQ(json[0]["metadata"]["name"], "ns118");
  EXPECT_EQ(json[1]["metadata"]["name"], "ns119");
  EXPECT_EQ(r.err, "");  // the window reaches the end
  EXPECT_THAT(windows(), testing::ElementsAre("5@118"));

  server.ClearJournal();
  // The short flags -l and -e stand for the limit and the offset. Offset 10 with limit 3 gives
  // ns010, ns011 and ns012; the neighbours on both sides are checked to be absent, which catches a
  // window that is off by one.
  r = env.Run({"get", "namespaces", "-l", "3", "-e", "10", "-o", "yaml"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_THAT(r.out, testing::StartsWith("- metadata:\n"));
  EXPECT_THAT(r.out, HasSubstr("name: ns010\n"));
  EXPECT_THAT(r.out, HasSubstr("name: ns012\n"));
  EXPECT_THAT(r.out, Not(HasSubstr("ns013")));
  EXPECT_THAT(r.out, Not(HasSubstr("ns009")));
  EXPECT_EQ(r.err, "3 of 120 namespaces listed from offset 10; use --limit and --offset to list others\n");
  EXPECT_THAT(windows(), testing::ElementsAre("3@10"));

  server.ClearJournal();
  // Three pages are read although 200 would allow four: after 50@100 all 120 namespaces have been
  // seen, and reading stops. The window reaches the end, so there is no line about namespaces left
  // out.
  r = env.Run({"get", "ns", "--limit", "200"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("ns119"));
  EXPECT_EQ(r.err, "");
  EXPECT_THAT(windows(), testing::ElementsAre("50@0", "50@50", "50@100"));

  // The typed road asks the platform for the same window.
  for (const char* name : {"a", "b", "c", "d"})
    fakeplatform::PutTypedObject(server, "/apis/infra.plexora/v3/projects/alpha", "namespaces", name,
                                 {{"apiVersion", "infra.plexora/v3"}, {"kind", "Namespace"},
                                  {"metadata", {{"name", name}, {"project", "alpha"}}}});
  server.ClearJournal();
  // Of a, b, c and d, offset 1 with limit 2 gives b and c. Here the window goes to the platform in
  // a single request, as limit=2&offset=1, with plain parameter names instead of the options.limit
  // and options.offset of the REST road.
  r = env.Run({"get", "ns", "--v3", "--limit", "2", "--offset", "1", "-o", "json"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::vector<std::string> names;
  // The typed road prints one record with the namespaces under items, where the REST road prints a
  // bare array. The parsed document is kept in a variable because the loop refers to a part of it;
  // looping over the items of a temporary could leave the loop with a reference to a destroyed
  // value.
  const auto listed = Json::parse(r.out);  // the list record
  for (const auto& item : listed["items"]) names.push_back(item["metadata"]["name"]);
  EXPECT_THAT(names, testing::ElementsAre("b", "c"));
  EXPECT_EQ(r.err, "2 of 4 namespaces listed from offset 1; use --limit and --offset to list others\n");
  auto typed = Requests("GET", "/apis/infra.plexora/v3/projects/alpha/namespaces");
  ASSERT_EQ(typed.size(), 1u);
  EXPECT_EQ(typed[0].query, "limit=2&offset=1");
  r = env.Run({"get", "ns", "--v3"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err, "");
}

// None of these commands has --v3, and still the requests go to /apis/. With -f, the project in
// the file decides: the catalog goes to beta although the configured project is alpha.
TEST_F(DeliveryCommands, CatalogsAlwaysTakeTheTypedRoad) {
  auto file = Write("cat.yaml",
                    "apiVersion: apps.plexora/v3\nkind: Catalog\nmetadata:\n  name: cat\n  project: beta\n"
                    "spec:\n  type: HelmRepository\n  repository: repo1\n  autoSync: true\n");
  auto r = env.Run({"create", "catalog", "-f", file});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "");  // the document is not echoed
  EXPECT_EQ(Requests("POST", "/apis/apps.plexora/v3/projects/beta/catalogs").size(), 1u);

  // The file gives the name and the project; the details come from the platform. That shows
  // further down, where the same file, still saying repo1, is used again and the output has repo2.
  r = env.Run({"get", "catalog", "-f", file});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("repo1"));
  EXPECT_THAT(r.out, HasSubstr("true"));

  // An update applies the changed file in the project it names.
  auto changed = Write("cat2.yaml",
                       "apiVersion: apps.plexora/v3\nkind: Catalog\nmetadata:\n  name: cat\n  project: beta\n"
                       "spec:\n  type: HelmRepository\n  repository: repo2\n  autoSync: false\n");
  r = env.Run({"update", "catalog", "-f", changed});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "");
  // An update is sent as a POST to the collection, the same request as a create, so the journal
  // now holds two and the newer one is at index 1. A check that looked for a PUT would find
  // nothing.
  auto applied = Requests("POST", "/apis/apps.plexora/v3/projects/beta/catalogs");
  ASSERT_EQ(applied.size(), 2u);
  EXPECT_EQ(Json::parse(applied[1].body)["spec"]["repository"], "repo2");
  r = env.Run({"get", "catalog", "-f", file});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("repo2"));
  EXPECT_THAT(r.out, Not(HasSubstr("repo1")));
  r = env.Run({"update", "catalog", "-f", changed, "cat"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.err, HasSubstr("when providing the -f flag, no other local flags or arguments are needed."));

  // Stored in alpha, the configured project, because the listing and the delete by name below take
  // no file and so have no other project to go by.
  fakeplatform::PutTypedObject(server, "/apis/apps.plexora/v3/projects/alpha", "catalogs", "a",
                               {{"apiVersion", "apps.plexora/v3"}, {"kind", "Catalog"}, {"metadata", {{"name", "a"}}}});
  r = env.Run({"get", "catalogs"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("CATALOG NAME"));

  // Both deletes are sent and only the second fails. Unlike the typed delete of workloads, there
  // is no look-up first, so the unknown b reaches the platform.
  r = env.Run({"delete", "catalog", "a", "b"});
  EXPECT_EQ(r.exit_code, 1);  // b is unknown
  EXPECT_EQ(Requests("DELETE", "/apis/apps.plexora/v3/projects/alpha/catalogs/a").size(), 1u);
  EXPECT_EQ(Requests("DELETE", "/apis/apps.plexora/v3/projects/alpha/catalogs/b").size(), 1u);
  r = env.Run({"delete", "catalog", "-f", file});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(Requests("DELETE", "/apis/apps.plexora/v3/projects/beta/catalogs/cat").size(), 1u);
}

// With --v3, create and update both post the file's document to the collection of its project, so
// two POSTs are expected for one workload. The update takes the file as a plain argument, the
// create with -f.
TEST_F(DeliveryCommands, V3RoadOfWorkloadsAndNamespaces) {
  auto file = Write("res.yaml",
                    "apiVersion: apps.plexora/v3\nkind: Workload\nmetadata:\n  name: web\n  project: alpha\n"
                    "spec:\n  namespace: prod\n  version: v1\n");
  auto r = env.Run({"create", "workload", "-f", file, "--v3"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  r = env.Run({"update", "workload", file, "--v3"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(Requests("POST", "/apis/apps.plexora/v3/projects/alpha/workloads").size(), 2u);
  r = env.Run({"get", "workload", "web", "--v3"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("WORKLOAD NAME"));
  EXPECT_THAT(r.out, HasSubstr("NotPublished"));
  r = env.Run({"get", "workload", "--v3", "-o", "json"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("\"web\""));
  // A table is no output form of the typed road's listing: refused, not printed.
  for (std::vector<std::string> args : {std::vector<std::string>{"get", "workload", "--v3", "-o", "table"},
                                        std::vector<std::string>{"get", "workload", "web", "--v3", "-o", "table"}}) {
    r = env.Run(args);
    // The number of arguments serves as the label: 5 is the listing and 6 is the case that asks
    // for web.
    EXPECT_EQ(r.exit_code, 1) << args.size();
    EXPECT_EQ(r.out, "") << args.size();
    EXPECT_THAT(r.err, HasSubstr("output value must be json or yaml")) << args.size();
  }

  // The file gives no type, yet the table below shows Wizard, so the typed road's table fills that
  // in.
  auto ns = Write("ns.yaml", "apiVersion: infra.plexora/v3\nkind: Namespace\nmetadata:\n  name: team\n  project: alpha\n");
  r = env.Run({"create", "namespace", "-f", ns, "--v3"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(Requests("POST", "/apis/infra.plexora/v3/projects/alpha/namespaces").size(), 1u);
  r = env.Run({"get", "ns", "--v3"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("Wizard"));
  // With --v3 and a file, the namespace is deleted over REST in the project the file names.
  fakeplatform::PutDeliveryObject(server, "namespace", "p1", "team", {{"metadata", {{"name", "team"}}}});
  // This delete crosses between the roads. The namespace was created as a typed object, but the
  // DELETE goes to the REST path, which is why a REST object was stored as well. The project name
  // alpha in the file ends up as the id p1 in the path.
  r = env.Run({"delete", "ns", "-f", ns, "--v3"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(Requests("DELETE", "/v2/config/project/p1/namespace/team").size(), 1u);
  // With --v3 and neither a name nor a file there is nothing to delete.
  r = env.Run({"delete", "ns", "--v3"});
  // Nothing to delete counts as success here, whereas the same command without --v3 is refused for
  // its missing argument, as the argument checks show.
  EXPECT_EQ(r.exit_code, 0) << r.err;
}

// A definition with no type is a wizard workload. Its payload is then not uploaded as a file after
// the create: the JSON in it, found beside the definition, is itself the body of the create
// request, and name and namespace are not added to it.
TEST_F(DeliveryCommands, WizardWorkloadsSendTheirPayloadAsTheBody) {
  Write("wiz/payload.json", R"({"spec":{"kind":"wizard"}})");
  auto def = Write("wiz/w.yaml", "name: wiz\nnamespace: ns\npayload: payload.json\n");
  server.Script("POST", "/config/v1/projects/p1/workloads/", Response::Json(200, Json::object()));
  auto r = env.Run({"create", "workload", def});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err, "Workload created successfully\n");
  auto sent = Requests("POST", "/config/v1/projects/p1/workloads/");
  ASSERT_EQ(sent.size(), 1u);
  // The create of a wizard workload is marked with this query. It has to be checked apart from the
  // path, because Requests matches paths without their query.
  EXPECT_EQ(sent[0].query, "cli_call=true");
  EXPECT_EQ(Json::parse(sent[0].body), Json::parse(R"({"spec":{"kind":"wizard"}})"));

  // The older two-argument update: a name and a payload file that is no definition.
  auto body = Write("body.yaml", "spec:\n  replicas: 2\n");
  server.Script("PUT", "/config/v1/projects/p1/workloads/id-web/", Response::Json(200, Json::object()));
  // web is resolved to id-web for the path. The file is YAML and the body is JSON with the same
  // content; replicas must stay the number 2 and not become a string.
  r = env.Run({"update", "workload", "web", body});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  auto put = Requests("PUT", "/config/v1/projects/p1/workloads/id-web/");
  ASSERT_EQ(put.size(), 1u);
  EXPECT_EQ(Json::parse(put[0].body), Json::parse(R"({"spec":{"replicas":2}})"));

  // A wizard workload downloads as its configuration file alone.
  fakeplatform::PutWorkloadRecord(server, "p1", "id-git", {{"name", "git"}, {"type", "Tovik"}});
  // With a wizard type there is no payload and no values file to fetch. The configuration is a
  // single file that the platform provides ready-made, and it is saved under the workload's name,
  // git.yaml.
  fakeplatform::PutWorkloadFile(server, "p1", "id-git", "workload_info", "kind: Workload\n");
  r = env.Run({"download", "workload", "git"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "Config file: git.yaml\n");
  EXPECT_EQ(Read("git.yaml"), "kind: Workload\n");
}

// The typed road's table of each delivery kind, byte for byte: headers, computed cells (text
// forms, filtered labels, joined lists, the status a workload lacks) and the row order.
TEST_F(DeliveryCommands, TypedRoadTablesGolden) {
  const std::string infra = "/apis/infra.plexora/v3/projects/alpha";
  const std::string apps = "/apis/apps.plexora/v3/projects/alpha";
  // Two labels are stored, but the table shows only team: the one that starts with corvane/ is
  // filtered out. The addon has no type, so that cell is blank.
  fakeplatform::PutTypedObject(
      server, infra, "addons", "ad1",
      {{"apiVersion", "infra.plexora/v3"},
       {"kind", "Addon"},
       {"metadata", {{"name", "ad1"}, {"labels", {{"corvane/owner", "x"}, {"team", "web"}}}}},
       {"spec", {{"namespace", "ns1"}, {"version", "v3"}, {"versionState", "active"}}}});
  // The lists of a blueprint are joined in two ways. The custom addons go into one cell as "a, b,"
  // with a comma after the last, while the fleets f1 and f2 take a line each. The default
  // components are missing here and print as <nil>.
  fakeplatform::PutTypedObject(
      server, infra, "blueprints", "bp1",
      {{"apiVersion", "infra.plexora/v3"},
       {"kind", "Blueprint"},
       {"metadata", {{"name", "bp1"}}},
       {"spec",
        {{"version", "v1"},
         {"type", "custom"},
         {"versionState", "active"},
         {"customAddons", {{{"name", "a"}}, {{"name", "b"}}}},
         {"placement", {{"fleetValues", {"f1", "f2"}}}}}}});
  // Placement labels are shown one to a line as env:prod and tier:web, with no space after the
  // colon, while the namespace's own labels and annotations are joined on one line as "a: b, c:
  // d". The type is missing and prints as Wizard.
  fakeplatform::PutTypedObject(
      server, infra, "namespaces", "team",
      {{"apiVersion", "infra.plexora/v3"},
       {"kind", "Namespace"},
       {"metadata", {{"name", "team"}, {"labels", {{"a", "b"}, {"c", "d"}}}, {"annotations", {{"x", "y"}}}}},
       {"spec", {{"placement", {{"labels", {{{"key", "env"}, {"value", "prod"}}, {{"key", "tier"}, {"value", "web"}}}}}}}},
       {"status", {{"deployedClusters", {"c1", "c2"}}, {"unmanagedSyncOnClusters", {"c3"}}}}});
  fakeplatform::PutTypedObject(server, apps, "workloads", "web",
                               {{"apiVersion", "apps.plexora/v3"},
                                {"kind", "Workload"},
                                {"metadata", {{"name", "web"}, {"project", "alpha"}}},
                                {"spec", {{"namespace", "prod"}, {"version", "v1"}}}});
  fakeplatform::PutTypedObject(
      server, apps, "workloadtemplates", "wt",
      {{"apiVersion", "apps.plexora/v3"},
       {"kind", "WorkloadTemplate"},
       {"metadata", {{"name", "wt"}}},
       {"spec", {{"artifact", {{"type", "Helm"}, {"artifact", {{"repository", "charts"}, {"revision", "main"}}}}}}}});
  fakeplatform::PutTypedObject(
      server, apps, "catalogs", "cat",
      {{"apiVersion", "apps.plexora/v3"},
       {"kind", "Catalog"},
       {"metadata", {{"name", "cat"}}},
       {"spec", {{"type", "HelmRepository"}, {"repository", "r1"}, {"autoSync", true}}}});
  // Namespaces on the REST road: labels and annotations are shown for one namespace alone.
  fakeplatform::PutDeliveryObject(
      server, "namespace", "p1", "team",
      {{"metadata",
        {{"name", "team"}, {"id", "ns-1"}, {"labels", {{"env", "prod"}}}, {"annotations", {{"note", "x"}}}}},
       {"spec", {{"type", "Wizard"}}},
       {"status", {{"deployedClusters", {{{"clusterName", "c1"}}, {{"clusterName", "c2"}}}}}}});
  fakeplatform::PutDeliveryObject(server, "namespace", "p1", "db",
                                  {{"metadata", {{"name", "db"}, {"id", "ns-2"}, {"labels", {{"env", "dev"}}}}}});
  struct Case {
    Args args;
    std::string table;
  };
  // The REST rows show two rules. A record with no creation time prints the zero date in year 1
  // instead of a blank. The rows are in name order: db comes before team although team was stored
  // first.
  const Case cases[] = {
      {{"get", "ns", "team"},
       "+------+--------+------------------------------+------------------+--------------------------------+------+------------+-------------+\n"
       "| NAME | TYPE   | CREATEDAT                    | DEPLOYEDCLUSTERS | SYNCED IN UNMANAGED MODE ON    | ID   | LABELS     | ANNOTATIONS |\n"
       "|      |        |                              |                  | CLUSTERS                       |      |            |             |\n"
       "+------+--------+------------------------------+------------------+--------------------------------+------+------------+-------------+\n"
       "| team | Wizard | Mon Jan  1 00:00:00 UTC 0001 | c1, c2           |                                | ns-1 | [env:prod] | [note:x]    |\n"
       "+------+--------+------------------------------+------------------+--------------------------------+------+------------+-------------+\n"},
      {{"get", "ns", "--limit", "5"},
       "+------+--------+------------------------------+------------------+--------------------------------+------+--------+-------------+\n"
       "| NAME | TYPE   | CREATEDAT                    | DEPLOYEDCLUSTERS | SYNCED IN UNMANAGED MODE ON    | ID   | LABELS | ANNOTATIONS |\n"
       "|      |        |                              |                  | CLUSTERS                       |      |        |             |\n"
       "+------+--------+------------------------------+------------------+--------------------------------+------+--------+-------------+\n"
       "| db   |        | Mon Jan  1 00:00:00 UTC 0001 |                  |                                | ns-2 |        |             |\n"
       "+------+--------+------------------------------+------------------+--------------------------------+------+--------+-------------+\n"
       "| team | Wizard | Mon Jan  1 00:00:00 UTC 0001 | c1, c2           |                                | ns-1 |        |             |\n"
       "+------+--------+------------------------------+------------------+--------------------------------+------+--------+-------------+\n"},
      {{"get", "addon", "--v3"},
       "+------------+------+-----------+---------------+---------------+----------------+\n"
       "| ADDON NAME | TYPE | NAMESPACE | ADDON VERSION | VERSION STATE | LABELS         |\n"
       "+------------+------+-----------+---------------+---------------+----------------+\n"
       "| ad1        |      | ns1       | v3            | active        | {\"team\":\"web\"} |\n"
       "+------------+------+-----------+---------------+---------------+----------------+\n"},
      {{"get", "addon", "ad1", "--v3"},
       "+------------+------+-----------+---------------+---------------+----------------+\n"
       "| ADDON NAME | TYPE | NAMESPACE | ADDON VERSION | VERSION STATE | LABELS         |\n"
       "+------------+------+-----------+---------------+---------------+----------------+\n"
       "| ad1        |      | ns1       | v3            | active        | {\"team\":\"web\"} |\n"
       "+------------+------+-----------+---------------+---------------+----------------+\n"},
      {{"get", "blueprint", "--v3"},
       "+----------------+------------------------+--------------------+-------------------+--------+--------+---------------+\n"
       "| BLUEPRINT NAME | BLUEPRINT VERSION NAME | DEFAULT COMPONENTS | CUSTOM COMPONENTS | FLEETS | TYPE   | VERSION STATE |\n"
       "+----------------+------------------------+--------------------+-------------------+--------+--------+---------------+\n"
       "| bp1            | v1                     | <nil>              | a, b,             | f1     | custom | active        |\n"
       "|                |                        |                    |                   | f2     |        |               |\n"
       "+----------------+------------------------+--------------------+-------------------+--------+--------+---------------+\n"},
      {{"get", "ns", "--v3"},
       "+------+--------+-------------------+------------+-------------+----------------------+--------------------------------+\n"
       "| NAME | TYPE   | PLACEMENT DETAILS | LABELS     | ANNOTATIONS | DEPLOYED ON CLUSTERS | SYNCED IN UNMANAGED MODE ON    |\n"
       "|      |        |                   |            |             |                      | CLUSTERS                       |\n"
       "+------+--------+-------------------+------------+-------------+----------------------+--------------------------------+\n"
       "| team | Wizard | env:prod          | a: b, c: d | x: y        | c1, c2               | c3                             |\n"
       "|      |        | tier:web          |            |             |                      |                                |\n"
       "+------+--------+-------------------+------------+-------------+----------------------+--------------------------------+\n"},
      {{"get", "workload", "web", "--v3"},
       "+---------------+---------+-----------+------+--------------+---------+\n"
       "| WORKLOAD NAME | PROJECT | NAMESPACE | TYPE | STATUS       | VERSION |\n"
       "+---------------+---------+-----------+------+--------------+---------+\n"
       "| web           | alpha   | prod      |      | NotPublished | v1      |\n"
       "+---------------+---------+-----------+------+--------------+---------+\n"},
      {{"get", "workloadtemplate", "--v3"},
       "+------------------------+---------------+----------------+------------+\n"
       "| WORKLOAD TEMPLATE NAME | ARTIFACT TYPE | ARTIFACT FILES | REPOSITORY |\n"
       "+------------------------+---------------+----------------+------------+\n"
       "| wt                     | Helm          |                |            |\n"
       "+------------------------+---------------+----------------+------------+\n"},
      {{"get", "catalogs"},
       "+--------------+----------------+------------+-----------+\n"
       "| CATALOG NAME | CATALOG TYPE   | REPOSITORY | AUTO SYNC |\n"
       "+--------------+----------------+------------+-----------+\n"
       "| cat          | HelmRepository | r1         | true      |\n"
       "+--------------+----------------+------------+-----------+\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    auto r = env.Run(c.args);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // The whole output is compared, not parts of it, so a change in column width, wrapping, row
    // order or line ends fails here. A new column means that the borders, the headers and each row
    // of the expected table must be redone.
    EXPECT_EQ(r.out, c.table);
  }
}

// The tables of the detailed workload status (objects, then events) and of a namespace's
// status, byte for byte.
TEST_F(DeliveryCommands, StatusTablesGolden) {
  // The latest condition is the one updated last, whatever its place in the list.
  const Json objects = Json::array({
      {{"objectName", "deploy/api"},
       {"namespace", "prod"},
       {"objectStatus",
        {{"conditions",
          {{{"type", "Ready"}, {"status", "False"}, {"lastUpdateTime", "2026-03-01T00:00:00Z"}},
           {{"type", "Synced"}, {"status", "True"}, {"lastUpdateTime", "2026-01-01T00:00:00Z"}}}}}}},
      {{"objectName", "job/migrate"}},
  });
  // The clusters are given in the order c1, c2, c0 on purpose. The object table keeps that order,
  // while the events table below it is sorted by cluster and starts with c0. c2 has an error text
  // only, so it gets a row with that text in place of an object name and no row among the events.
  server.Script("GET", "/v2/scheduler/project/p1/workload/web/status",
                Response::Json(200, {{"list",
                                      {{{"clusterName", "c1"}, {"objectsSummaries", objects}},
                                       {{"clusterName", "c2"}, {"clusterStatus", "Error: agent down Error: x"}},
                                       {{"clusterName", "c0"},
                                        {"objectsSummaries", Json::array({{{"objectName", "cm/x"}, {"namespace", "dev"}}})}}}}}));
  // An answer with no text stands for a namespace without events. It is printed as "No events
  // found in dev namespace", so the cluster still has its row.
  server.Script("GET", "/v2/debug/kubectlview/project/p1/cluster/c0", Response::Text(200, ""));
  server.Script("GET", "/v2/debug/kubectlview/project/p1/cluster/c1", Response::Text(200, "LAST SEEN  TYPE\n1m Normal\n"));
  // c1 is both assigned and deployed, c2 assigned and failed. The columns do not exclude each
  // other: a cluster is listed in each one whose list names it.
  fakeplatform::PutDeliveryObject(
      server, "namespace", "p1", "team",
      {{"metadata", {{"name", "team"}}},
       {"spec", {{"type", "Wizard"}}},
       {"status",
        {{"publishPending", true},
         {"assignedClusters", {{{"clusterName", "c1"}}, {{"clusterName", "c2"}}}},
         {"deployedClusters", {{{"clusterName", "c1"}}}},
         {"failedClusters", {{{"clusterName", "c2"}}}}}}});
  // The latest condition is Ready from March, although it is listed before Synced from January.
  // The printed condition has fields that the input lacks: lastTransactionTime gets the zero date,
  // message and reason are blank. job/migrate has neither a namespace nor conditions, so both
  // cells hold a dash. The long error of c2 is wrapped over three lines.
  const PrintCase cases[] = {
      {{"status", "workload", "web", "--detailed"},
       "+--------------+--------------------------------+----------------------+-------------------------------------------------------------------------------------------------------------------------------------------------+\n"
       "| CLUSTER NAME | K8S OBJECT NAME                | K8S OBJECT NAMESPACE | K8S OBJECT LATEST CONDITION                                                                                                                     |\n"
       "+--------------+--------------------------------+----------------------+-------------------------------------------------------------------------------------------------------------------------------------------------+\n"
       "| c1           | deploy/api                     | prod                 | {\"lastTransactionTime\":\"0001-01-01T00:00:00Z\",\"lastUpdateTime\":\"2026-03-01T00:00:00Z\",\"message\":\"\",\"reason\":\"\",\"status\":\"False\",\"type\":\"Ready\"} |\n"
       "+--------------+--------------------------------+----------------------+-------------------------------------------------------------------------------------------------------------------------------------------------+\n"
       "| c1           | job/migrate                    | -                    | -                                                                                                                                               |\n"
       "+--------------+--------------------------------+----------------------+-------------------------------------------------------------------------------------------------------------------------------------------------+\n"
       "| c2           | Workload status details        | -                    | -                                                                                                                                               |\n"
       "|              | couldn't be fetched: agent     |                      |                                                                                                                                                 |\n"
       "|              | down                           |                      |                                                                                                                                                 |\n"
       "+--------------+--------------------------------+----------------------+-------------------------------------------------------------------------------------------------------------------------------------------------+\n"
       "| c0           | cm/x                           | dev                  | -                                                                                                                                               |\n"
       "+--------------+--------------------------------+----------------------+-------------------------------------------------------------------------------------------------------------------------------------------------+\n"
       "\n"
       "Events: \n"
       "+--------------+--------------------------------+\n"
       "| CLUSTER NAME | EVENTS                         |\n"
       "+--------------+--------------------------------+\n"
       "| c0(dev)      | No events found in dev         |\n"
       "|              | namespace                      |\n"
       "+--------------+--------------------------------+\n"
       "| c1(prod)     | LAST SEEN  TYPE                |\n"
       "|              | 1m Normal                      |\n"
       "+--------------+--------------------------------+\n"},
      {{"status", "ns", "team"},
       "+------+--------+----------------+------------------+------------------+----------------+\n"
       "| NAME | TYPE   | PUBLISHPENDING | ASSIGNEDCLUSTERS | DEPLOYEDCLUSTERS | FAILEDCLUSTERS |\n"
       "+------+--------+----------------+------------------+------------------+----------------+\n"
       "| team | Wizard | true           | c1, c2           | c1               | c2             |\n"
       "+------+--------+----------------+------------------+------------------+----------------+\n"},
  };
  ExpectPrints(env, cases);
}

}  // namespace
}  // namespace tkctl::tests::e2e
