// The older `workload` commands end to end: the built tkctl against the fake platform,
// each platform reply scripted, each request checked in the server's journal; files are
// read from and downloaded into a temporary working directory.
#include <filesystem>
#include <fstream>
#include <optional>

#include <gtest/gtest.h>

#include "tests/e2e/harness.h"
#include "tests/e2e/platform_config.h"
#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::tests::e2e {
namespace {

namespace fs = std::filesystem;
using fakeplatform::Response;
using Json = nlohmann::json;
using cli_args = std::vector<std::string>;

// The project id p1 in both paths is the one SetUp adds to the server and writes into the
// configuration. kWorkloads serves twice: as the exact path a create posts to, and as a prefix
// that picks the workload requests out of the journal.
constexpr char kWorkloads[] = "/config/v1/projects/p1/workloads/";
constexpr char kWorkloadList[] = "/config/v1/projects/p1/workloads/list/basic_info/";

// gtest builds a new fixture object for each test, so scripted replies, the journal and the files
// start afresh. Within one test the journal keeps growing from run to run. A later check must
// therefore count on top of earlier runs, look at the last entry or clear the journal first.
struct Workloads : testing::Test {
  fakeplatform::FakePlatform server{fakeplatform::FakePlatform::Options{}};
  Env env;
  std::string work;

  // The start is asserted because gtest skips the test body after a fatal failure in SetUp, so no
  // command runs against a server that did not come up. The working directory must exist before
  // the runs are pointed at it, and it lies below the home directory, which lets a test look for
  // files written one level too high.
  void SetUp() override {
    ASSERT_TRUE(server.Start());
    server.AddProject("p1", "alpha");
    WritePlatformConfig(env, server, "p1", "alpha");
    work = env.Home() + "/work";
    fs::create_directories(work);
    env.SetWorkDir(work);
  }
  // Gives the reply from which commands turn the name w1 into the id id1. Call it before each run
  // that needs that look-up. The type is a parameter so that the download tests can list the same
  // type as the workload's own record gives.
  void ScriptList(const std::string& type = "Helm") {
    // The braces decide the JSON shape: a list made only of pairs that start with a string becomes
    // an object, and the extra pair of braces around it makes "result" an array with that one
    // object. For the same reason an empty object is spelled Json::object() elsewhere, as {} would
    // give null.
    server.Script("GET", kWorkloadList,
                  Response::Json(200, {{"result", {{{"name", "w1"}, {"id", "id1"}, {"state", "READY"},
                                                    {"namespace", "ns"}, {"type", type}}}}}));
  }
  // Compares the path without its query, so a request to kWorkloads with ?cli_call=true is found
  // under kWorkloads and the query is checked on its own. The results keep the journal's order, so
  // back() is the latest match.
  std::vector<fakeplatform::Request> Requests(const std::string& method, const std::string& path) const {
    std::vector<fakeplatform::Request> out;
    for (auto& r : server.Journal())
      if (r.method == method && r.path == path) out.push_back(r);
    return out;
  }
  // Creates missing parent directories, replaces an existing file and returns the full path to
  // hand to a command. Pass only relative names: joining an absolute one with fs::path drops the
  // working directory altogether.
  std::string Write(const std::string& relative, const std::string& text) const {
    fs::path p = fs::path(work) / relative;
    fs::create_directories(p.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before a command reads it.
    std::ofstream(p) << text;
    return p.string();
  }
};

// The deprecation line goes to standard output, where it would spoil JSON for a program reading
// it. So it comes first for the table and is left out with -o json.
TEST_F(Workloads, ListPrintsATableAfterTheDeprecationLineOrJsonWithout) {
  ScriptList();
  auto table = env.Run({"workload", "list"});
  EXPECT_EQ(table.exit_code, 0) << table.err << table.out;
  EXPECT_TRUE(table.out.starts_with("Deprecated, please use 'tkctl get workload' from now on\n")) << table.out;
  EXPECT_NE(table.out.find("NAMESPACE"), std::string::npos) << table.out;
  EXPECT_NE(table.out.find("id1"), std::string::npos) << table.out;

  ScriptList();
  // Uses the short names of both command words, so this run covers the aliases as well as the
  // output format.
  auto json = env.Run({"w", "l", "-o", "json"});
  EXPECT_EQ(json.exit_code, 0) << json.err;
  EXPECT_EQ(json.out.find("Deprecated"), std::string::npos) << json.out;
  // Parsing the whole output is itself a check: any text before or after the JSON document would
  // make parse throw.
  EXPECT_EQ(Json::parse(json.out)["result"][0]["name"], "w1");

  // Wrong argument counts are reported on standard error, unlike the failures inside a command,
  // which the tests below look for on standard output.
  auto extra = env.Run({"workload", "list", "x"});
  EXPECT_EQ(extra.exit_code, 1);
  EXPECT_NE(extra.err.find("accepts at most 0 arg(s), received 1"), std::string::npos) << extra.err;
}

// Runs the four verbs through one table, since they share a course: look up w1 in the list, then
// send one request on id1. The POST and DELETE bodies are two quote characters, which is a JSON
// string and not a missing body.
TEST_F(Workloads, ActionsSendTheirRequestOnTheWorkloadsId) {
  struct Case {
    const char* verb;
    const char* method;
    const char* path;
    const char* deprecation;
    // Each case must set this, because the loop dereferences it without asking whether it holds a
    // value.
    std::optional<std::string> body;
  } cases[] = {
      {"validate", "GET", "/config/v1/projects/p1/workloads/id1/validate/", "Deprecated, please use 'tkctl validate workload'",
       ""},
      {"publish", "POST", "/config/v1/projects/p1/workloads/id1/publish/", "Deprecated, please use 'tkctl publish workload'",
       "\"\""},
      {"unpublish", "POST", "/config/v1/projects/p1/workloads/id1/unpublish/",
       "Deprecated, please use 'tkctl unpublish workload'", "\"\""},
      {"delete", "DELETE", "/config/v1/projects/p1/workloads/id1/",
       "Deprecated, please use 'tkctl delete workload <workload name>'", "\"\""},
  };
  for (const auto& c : cases) {
    ScriptList();
    // Scripted per case, since both the method and the path differ: delete, for one, goes to the
    // workload's own path with no verb at the end.
    server.Script(c.method, c.path, Response::Json(200, Json::object()));
    // publish takes a hidden --wait that changes nothing.
    cli_args args = {"workload", c.verb, "w1"};
    if (std::string(c.verb) == "publish") args.insert(args.end(), {"--wait", "5"});
    auto r = env.Run(args);
    EXPECT_EQ(r.exit_code, 0) << c.verb << ": " << r.out << r.err;
    // An exact comparison: on success the deprecation line is all that is printed, and nothing of
    // the platform's reply is shown.
    EXPECT_EQ(r.out, std::string(c.deprecation) + "\n") << c.verb;
    auto sent = Requests(c.method, c.path);
    // Asserted, not just expected, because back() on an empty vector is undefined.
    ASSERT_FALSE(sent.empty()) << c.verb;
    EXPECT_EQ(sent.back().body, *c.body) << c.verb;
    EXPECT_TRUE(sent.back().signature_ok) << c.verb;
  }
  // An unknown name fails with the look-up's message.
  ScriptList();
  // The list holds only w1, so the look-up itself succeeds and the name is what fails to match.
  // The output must carry both the general message and the name that was asked for.
  auto r = env.Run({"workload", "publish", "nosuch"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.out.find("Failed to determine the workload id"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Failed to find a match with nosuch"), std::string::npos) << r.out;
}

// Splitting at the last colon keeps a registry port in the image name: host:5000/img:1.2 gives
// host:5000/img and tag 1.2, where the first colon would give just host. An image ending in a
// colon is accepted, and its component is sent without an image_tag field.
TEST_F(Workloads, SetImageSplitsAtTheLastColonAndChecksEveryPairFirst) {
  ScriptList();
  server.Script("POST", "/config/v1/projects/p1/workloads/id1/set_image/", Response::Json(200, Json::object()));
  auto r = env.Run({"workload", "set-image", "w1", "c1", "host:5000/img:1.2", "c2", "img:"});
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  auto sent = Requests("POST", "/config/v1/projects/p1/workloads/id1/set_image/");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Json::parse(sent[0].body),
            Json::parse(R"({"components":[{"name":"c1","image_name":"host:5000/img","image_tag":"1.2"},)"
                        R"({"name":"c2","image_name":"img"}]})"));

  ScriptList();
  // The first pair is valid and the second has no colon. If pairs were handled one at a time, the
  // first could already have been sent when the second is refused.
  auto bad = env.Run({"workload", "s", "w1", "c1", "repo/img:1.2", "c2", "img"});
  EXPECT_EQ(bad.exit_code, 1);
  EXPECT_NE(bad.out.find("Invalid image:tag argument. It should be of the format repository/image:tag."), std::string::npos)
      << bad.out;
  // The count is still the 1 from the successful run above, so the bad command sent no set_image
  // request at all.
  EXPECT_EQ(Requests("POST", "/config/v1/projects/p1/workloads/id1/set_image/").size(), 1u);

  // The least is a workload plus one pair of component and image, so w1 and c1 alone are one
  // argument short.
  auto few = env.Run({"workload", "set-image", "w1", "c1"});
  EXPECT_EQ(few.exit_code, 1);
  EXPECT_NE(few.err.find("requires at least 3 arg(s), only received 2"), std::string::npos) << few.err;
}

// Merges three cluster lists into one row per cluster. c1 is both ready and assigned and appears
// once, as Ready; c3 is only assigned, so it gets a row of its own at the end. The info field
// appears just for the failed cluster, with its reason.
TEST_F(Workloads, StatusRowsAndAnUnpublishedWorkload) {
  server.Script("GET", "/v2/config/project/p1/aggregate/status/w1",
                Response::Json(200, {{"readyClusters", {{{"clusterName", "c1"}}}},
                                     {"failedClusters", {{{"clusterName", "c2"}, {"reason", "boom"}}}},
                                     {"assignedClusters", {{{"clusterName", "c1"}}, {{"clusterName", "c3"}}}}}));
  auto r = env.Run({"workload", "status", "w1", "-o", "json"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(Json::parse(r.out), Json::parse(R"({"result":[{"name":"c1","status":"Ready"},)"
                                            R"({"name":"c2","status":"Failed","info":"boom"},)"
                                            R"({"name":"c3","status":"Asssigned"}]})"));
  // Status puts the workload's name in its path, not its id, so it must not spend a request on the
  // list.
  EXPECT_TRUE(Requests("GET", kWorkloadList).empty());

  // A 404 with this text is read as the state "not published" and not as a failure, hence exit
  // code 0.
  server.Script("GET", "/v2/config/project/p1/aggregate/status/w1", Response::Text(404, "pg: no rows in result set"));
  auto missing = env.Run({"workload", "status", "w1"});
  EXPECT_EQ(missing.exit_code, 0);
  EXPECT_NE(missing.out.find("Workload is not published.\n"), std::string::npos) << missing.out;
}

// The view ends in two newlines in the reply and in one on the terminal. ends_with allows for the
// deprecation line before it and leaves the leading spaces unchecked.
TEST_F(Workloads, ShowPrintsTheViewOrSaysItIsNotPublished) {
  ScriptList();
  server.Script("GET", "/config/v1/projects/p1/workloads/id1/current_view/", Response::Text(200, "  kind: Pod\n\n"));
  auto r = env.Run({"workload", "show", "w1"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(r.out.ends_with("kind: Pod\n")) << r.out;

  ScriptList();
  // For --published the same 404 text that status understands means there is nothing to show yet,
  // which again counts as success.
  server.Script("GET", "/config/v1/projects/p1/workloads/id1/published_view/",
                Response::Text(404, "pg: no rows in result set"));
  auto unpublished = env.Run({"workload", "sh", "w1", "--published"});
  EXPECT_EQ(unpublished.exit_code, 0);
  EXPECT_TRUE(unpublished.out.ends_with("Workload is not published yet.\n")) << unpublished.out;
}

// The chart and values exist only in meta/, while the command runs one directory above. It
// therefore passes only if the names in the meta file are resolved against that file's directory
// and not the working directory.
TEST_F(Workloads, CreateHelm3UploadsValuesThenPayloadFromTheMetaFilesDirectory) {
  Write("meta/chart.tgz", "CHART");
  Write("meta/values.yaml", "replicas: 2\n");
  std::string meta = Write("meta/w.yaml", "name: w9\nnamespace: ns\ntype: Helm3\npayload: chart.tgz\nvalues: values.yaml\n"
                                          "clusters: c1,c2\n");
  // The reply says where the files go. The links have no leading slash and are joined to the
  // endpoint, which is why the two paths scripted next are the same text with a slash in front.
  server.Script("POST", kWorkloads,
                Response::Json(200, {{"upload_link", "config/v1/projects/p1/workloads/id9/payload/"},
                                     {"upload_values_link", "config/v1/projects/p1/workloads/id9/values/"}}));
  server.Script("POST", "/config/v1/projects/p1/workloads/id9/values/", Response::Json(200, Json::object()));
  server.Script("POST", "/config/v1/projects/p1/workloads/id9/payload/", Response::Json(200, Json::object()));
  auto r = env.Run({"workload", "create", meta});
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_EQ(r.out, "Deprecated, please use 'tkctl create workload <path-to-workload-definition-yaml-file>'\n");

  auto journal = server.Journal();
  // Collects only requests below the workloads path, so others, such as a project look-up, do not
  // disturb the comparison. The values must go up before the payload.
  std::vector<std::string> order;
  for (auto& req : journal)
    if (req.path.starts_with(kWorkloads)) order.push_back(req.method + " " + req.path);
  EXPECT_EQ(order, (std::vector<std::string>{"POST /config/v1/projects/p1/workloads/",
                                             "POST /config/v1/projects/p1/workloads/id9/values/",
                                             "POST /config/v1/projects/p1/workloads/id9/payload/"}));
  auto created = Requests("POST", kWorkloads);
  ASSERT_EQ(created.size(), 1u);
  // The request is a translation of the meta file: type Helm3 is sent as NativeHelm, the project
  // id comes from the configuration, and "c1,c2" is split into one label selector per cluster in
  // the same order.
  EXPECT_EQ(Json::parse(created[0].body),
            Json::parse(R"({"name":"w9","namespace":"ns","project_id":"p1","type":"NativeHelm","placement_policy":)"
                        R"({"label_selectors":[{"key":"corvane/clusterName","value":"c1"},)"
                        R"({"key":"corvane/clusterName","value":"c2"}]}})"));
  auto payload = Requests("POST", "/config/v1/projects/p1/workloads/id9/payload/");
  ASSERT_EQ(payload.size(), 1u);
  // The upload is a multipart form with a single field named after its kind, holding the file's
  // bytes unchanged.
  ASSERT_EQ(payload[0].form.size(), 1u);
  EXPECT_EQ(payload[0].form[0].name, "payload");
  EXPECT_EQ(payload[0].form[0].content, "CHART");
  auto values = Requests("POST", "/config/v1/projects/p1/workloads/id9/values/");
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0].form[0].name, "values");
}

// Each link breaks a rule in its own way: a full URL, a climb out of the endpoint, a leading
// slash, a climb hidden behind a first segment (in a/../../b the first .. cancels a and the second
// leaves the base) and a space. All must be refused before anything is uploaded.
TEST_F(Workloads, UploadLinksStayBelowTheEndpoint) {
  Write("chart.tgz", "CHART");
  std::string meta = Write("w.yaml", "name: w9\nnamespace: ns\ntype: NativeYaml\npayload: chart.tgz\n");
  for (const char* link : {"https://elsewhere.example/upload", "../../auth/v1/users/", "/x", "a/../../b", "a b"}) {
    server.Script("POST", kWorkloads, Response::Json(200, {{"upload_link", link}}));
    auto r = env.Run({"workload", "create", meta});
    // The workload already exists on the platform when its link is refused, so the run ends with 0
    // and reports the upload problem as text.
    EXPECT_EQ(r.exit_code, 0) << link << r.out << r.err;
    EXPECT_NE(r.out.find("Workload has been created with the payload (and values if applicable and present), but it "
                         "has an error which may prevent it from getting published. Error: "),
              std::string::npos)
        << link << ": " << r.out;
  }
  // Walks the whole journal, because a followed link could have landed on a path nobody scripted.
  // An upload to another host would not show here; the message checked in the loop covers that
  // case.
  for (auto& req : server.Journal()) EXPECT_TRUE(req.form.empty()) << "uploaded to " << req.path;
}

// A file with kind and spec is posted with its JSON unchanged and cli_call=true in the query. It
// takes neither the translation nor the uploads of the typed meta files above.
TEST_F(Workloads, CreateWithAPlainSpecRecordPostsTheFile) {
  std::string spec = Write("spec.json", R"({"kind":"Workload","spec":{"x":1}})");
  server.Script("POST", kWorkloads, Response::Json(200, Json::object()));
  auto r = env.Run({"workload", "c", spec});
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  auto sent = Requests("POST", kWorkloads);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].query, "cli_call=true");
  EXPECT_EQ(Json::parse(sent[0].body), Json::parse(R"({"kind":"Workload","spec":{"x":1}})"));

  // This file has a type, so it is handled as a typed definition, and an unknown type ends the
  // command with an error.
  std::string odd = Write("odd.yaml", "name: w\ntype: Kustomize\n");
  auto unsupported = env.Run({"workload", "create", odd});
  EXPECT_EQ(unsupported.exit_code, 1);
  EXPECT_NE(unsupported.out.find("Unsupported workload type Kustomize."), std::string::npos) << unsupported.out;
}

// The name in the file leads to id1 through the list, and the record fetched for id1 supplies the
// upload link. This meta file has no clusters, so there is no placement to change and no PUT. The
// typed.yaml of the id test further down has clusters and does get one.
TEST_F(Workloads, TypedUpdateUploadsAndSendsNoPutWithoutPlacement) {
  Write("chart.tgz", "CHART");
  std::string meta = Write("w.yaml", "name: w1\nnamespace: ns\ntype: Helm\npayload: chart.tgz\n");
  ScriptList();
  server.Script("GET", "/config/v1/projects/p1/workloads/id1/",
                Response::Json(200, {{"name", "w1"}, {"namespace", "ns"}, {"project_id", "p1"},
                                     {"upload_link", "config/v1/projects/p1/workloads/id1/payload/"}}));
  server.Script("POST", "/config/v1/projects/p1/workloads/id1/payload/", Response::Json(200, Json::object()));
  auto r = env.Run({"workload", "update", meta});
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_EQ(Requests("POST", "/config/v1/projects/p1/workloads/id1/payload/").size(), 1u);
  EXPECT_TRUE(Requests("PUT", "/config/v1/projects/p1/workloads/id1/").empty());

  // With the file as the only argument, its name field is the only source for the workload's name,
  // so leaving it out must fail.
  std::string nameless = Write("nameless.yaml", "type: Helm\npayload: chart.tgz\n");
  auto failed = env.Run({"workload", "update", nameless});
  EXPECT_EQ(failed.exit_code, 1);
  EXPECT_NE(failed.out.find("invalid input. Workload name can't be determined."), std::string::npos) << failed.out;
}

// Turns the platform's record back into the meta file that create reads: the project appears by
// name and not by id, the cluster selector becomes "clusters: c1", and the payload is named
// relative to the meta file. The meta file itself is named after the workload.
TEST_F(Workloads, DownloadConfigWritesMetaAndPayloadFiles) {
  ScriptList("NativeYaml");
  server.Script("GET", "/config/v1/projects/p1/workloads/id1/",
                Response::Json(200, {{"name", "w1"}, {"namespace", "ns"}, {"type", "NativeYaml"}, {"project_id", "p1"},
                                     {"uploaded_file_name", "app.yaml"},
                                     {"placement_policy",
                                      {{"label_selectors", {{{"key", "corvane/clusterName"}, {"value", "c1"}}}}}}}));
  server.Script("GET", "/config/v1/projects/p1/workloads/id1/download_v2_payload/", Response::Text(200, "kind: Pod\n"));
  auto r = env.Run({"workload", "dc", "w1"});
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_EQ(r.out, "Deprecated, please use 'tkctl download workload'\nMeta file: w1.yaml\nPayload file: ./app.yaml\n");
  EXPECT_EQ(ReadFile(work + "/app.yaml"), "kind: Pod\n");
  EXPECT_EQ(ReadFile(work + "/w1.yaml"),
            "name: w1\nnamespace: ns\nproject: alpha\ntype: NativeYaml\nclusters: c1\npayload: ./app.yaml\n");
}

// The payload's file name comes from the platform's reply and must not choose a place outside the
// working directory or replace a file. The cases are a parent directory, an absolute path, a
// backslash as separator and a name already taken.
TEST_F(Workloads, DownloadConfigWritesOnlyPlainNewFilesOfTheWorkingDirectory) {
  struct Case {
    const char* uploaded;
    const char* existing;  // a user's file of that name, or null
  } cases[] = {{"../escaped.yaml", nullptr}, {"/tmp/abs.yaml", nullptr}, {"sub\\x.yaml", nullptr}, {"app.yaml", "mine"}};
  for (const auto& c : cases) {
    // Only the last case has a file to write, so Write is not given the names that lead out of the
    // working directory.
    if (c.existing) Write(c.uploaded, c.existing);
    ScriptList("NativeYaml");
    server.Script("GET", "/config/v1/projects/p1/workloads/id1/",
                  Response::Json(200, {{"name", "w1"}, {"namespace", "ns"}, {"type", "NativeYaml"},
                                       {"project_id", "p1"}, {"uploaded_file_name", c.uploaded}}));
    server.Script("GET", "/config/v1/projects/p1/workloads/id1/download_v2_payload/", Response::Text(200, "kind: Pod\n"));
    auto r = env.Run({"workload", "download-config", "w1"});
    EXPECT_EQ(r.exit_code, 1) << c.uploaded;
    EXPECT_NE(r.out.find("Failed to write workload file locally for workload w1"), std::string::npos) << r.out;
    // The working directory is home/work, so ../escaped.yaml would end up here.
    EXPECT_FALSE(fs::exists(env.Home() + "/escaped.yaml"));
    // The meta file must be missing too, so that a failed run does not leave a definition whose
    // payload was never stored.
    EXPECT_FALSE(fs::exists(work + "/w1.yaml")) << c.uploaded;
    if (c.existing) {
      EXPECT_EQ(ReadFile(work + "/" + c.uploaded), c.existing);
    }
  }
}

// Here the configuration comes as one document from workload_info: its text is stored unchanged as
// w1.yaml, and there is no separate payload file.
TEST_F(Workloads, DownloadConfigOfAWizardWorkload) {
  ScriptList("");
  server.Script("GET", "/config/v1/projects/p1/workloads/id1/", Response::Json(200, {{"name", "w1"}, {"type", ""}}));
  server.Script("GET", "/config/v1/projects/p1/workloads/id1/workload_info/", Response::Text(200, "spec: {}\n"));
  auto r = env.Run({"workload", "download-config", "w1"});
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_TRUE(r.out.ends_with("Config file: w1.yaml\n")) << r.out;
  EXPECT_EQ(ReadFile(work + "/w1.yaml"), "spec: {}\n");
  auto sent = Requests("GET", "/config/v1/projects/p1/workloads/id1/workload_info/");
  ASSERT_EQ(sent.size(), 1u);
  // The ampersand is part of what is sent: the request's target ends in ?&extended=true, as the id
  // test below spells out.
  EXPECT_EQ(sent[0].query, "&extended=true");
  EXPECT_EQ(sent[0].Header("Accept"), "application/yaml");
}

// A download that fails takes back only what this run wrote: the user's own files of those
// names stay as they were.
TEST_F(Workloads, DownloadConfigKeepsTheUsersFilesWhenItFails) {
  // The first case fails while fetching, with the user's file under the very name the run would
  // write. In the second all downloads succeed, but values.yaml is taken, so the run's own chart
  // and meta file have to go again.
  struct Case {
    std::string name;
    Json workload;
    std::string failing;  // the download that fails (status 500), "" when none does
    std::string users;    // the user's file
    Args gone;  // files of this run, taken back
  } cases[] = {
      {"the configuration cannot be fetched", {{"name", "w1"}, {"type", ""}}, "workload_info", "w1.yaml", {}},
      {"the values file is the user's",
       {{"name", "w1"}, {"namespace", "ns"}, {"type", "Helm"}, {"project_id", "p1"},
        {"uploaded_file_name", "chart.tgz"}, {"uploaded_values_file_name", "values.yaml"}},
       "", "values.yaml", {"chart.tgz", "w1.yaml"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write(c.users, "mine\n");
    ScriptList(c.workload["type"].get<std::string>());
    server.Script("GET", "/config/v1/projects/p1/workloads/id1/", Response::Json(200, c.workload));
    // Scripts all three downloads in both cases, though a case asks for only some of them, so the
    // table need only name the one that fails.
    for (const char* part : {"workload_info", "download_v2_payload", "download_values"}) {
      server.Script("GET", std::string("/config/v1/projects/p1/workloads/id1/") + part + "/",
                    part == c.failing ? Response::Text(500, "no") : Response::Text(200, "from the platform\n"));
    }
    auto r = env.Run({"workload", "download-config", "w1"});
    EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
    EXPECT_EQ(ReadFile(work + "/" + c.users), "mine\n");
    for (const auto& file : c.gone) EXPECT_FALSE(fs::exists(work + "/" + file)) << file;
    // The cases share one directory. The w1.yaml left by the first would make the second fail for
    // the wrong reason, as it expects to find no w1.yaml afterwards.
    fs::remove(work + "/" + c.users);
  }
}

// The project id (from the project search) and the workload id (from the workload list) come
// from the platform's replies: each reaches the server as one escaped path segment, and the
// requests are exactly the look-ups and the command's own, whatever the ids hold. Ordinary
// ids go out as they are.
TEST_F(Workloads, IdsFromRepliesGoOutAsOneEscapedPathSegment) {
  // The id holds a space, a slash and a percent sign, each of which would change the request if
  // sent raw.
  server.AddProject("p 2/x%", "beta");  // found by its name, below
  Write("spec.json", R"({"kind":"Workload","spec":{"x":1}})");
  Write("chart.tgz", "CHART");
  Write("typed.yaml", "name: w1\nnamespace: ns\ntype: Helm\npayload: chart.tgz\nclusters: c1\n");
  // The escaped forms are written out by hand, so the test does not borrow the escaping it checks.
  // In "p 2/x%" the space becomes %20, the slash %2F and the percent sign %25. A raw ? or # in the
  // workload id would end the path early, and a raw slash would add a segment.
  struct Ids {
    const char* name;
    const char* id;  // the workload id in the list reply
    cli_args flag;   // how the project is chosen: the configured one, or by name
    const char* p;   // the project id as a path segment
    const char* w;   // the workload id as a path segment
  } ids[] = {
      {"ordinary", "id1", {}, "p1", "id1"},
      {"odd", "a/b?c#d %e", {"-p", "beta"}, "p%202%2Fx%25", "a%2Fb%3Fc%23d%20%25e"},
  };
  const Response text = Response::Text(200, "kind: Pod\n"), empty = Response::Json(200, Json::object());
  struct Sent {
    // The target is compared to the letter, query included, so the bare ? that show sends at the
    // end is part of the expectation.
    std::string line;  // "METHOD target", <P> and <W> standing for the two segments
    Response reply;
  };
  // Order matters in sent: the typed update must read the record, upload, and only then PUT. The
  // link "up/" is joined to the endpoint, giving POST /up/.
  struct Command {
    cli_args args;
    std::vector<Sent> sent;  // the command's own requests, after the look-ups
    // False for create, which has no id to look up yet, and for status, which uses the name.
    bool lists = true;       // the workload list is asked for first
  } commands[] = {
      {{"workload", "validate", "w1"}, {{"GET /config/v1/projects/<P>/workloads/<W>/validate/", empty}}},
      {{"workload", "publish", "w1"}, {{"POST /config/v1/projects/<P>/workloads/<W>/publish/", empty}}},
      {{"workload", "unpublish", "w1"}, {{"POST /config/v1/projects/<P>/workloads/<W>/unpublish/", empty}}},
      {{"workload", "delete", "w1"}, {{"DELETE /config/v1/projects/<P>/workloads/<W>/", empty}}},
      {{"workload", "show", "w1"}, {{"GET /config/v1/projects/<P>/workloads/<W>/current_view/?", text}}},
      {{"workload", "show", "w1", "--published"},
       {{"GET /config/v1/projects/<P>/workloads/<W>/published_view/?", text}}},
      {{"workload", "set-image", "w1", "c1", "img:1"},
       {{"POST /config/v1/projects/<P>/workloads/<W>/set_image/", empty}}},
      {{"workload", "download-config", "w1"},
       {{"GET /config/v1/projects/<P>/workloads/<W>/", Response::Json(200, {{"name", "w1"}, {"type", ""}})},
        {"GET /config/v1/projects/<P>/workloads/<W>/workload_info/?&extended=true", text}}},
      {{"workload", "update", "w1", "spec.json"}, {{"PUT /config/v1/projects/<P>/workloads/<W>/?cli_call=true", empty}}},
      {{"workload", "update", "typed.yaml"},
       {{"GET /config/v1/projects/<P>/workloads/<W>/", Response::Json(200, {{"name", "w1"}, {"upload_link", "up/"}})},
        {"POST /up/", empty},
        {"PUT /config/v1/projects/<P>/workloads/<W>/", empty}}},
      {{"workload", "list"}, {}},
      {{"workload", "create", "spec.json"}, {{"POST /config/v1/projects/<P>/workloads/?cli_call=true", empty}}, false},
      {{"workload", "create", "typed.yaml"},
       {{"POST /config/v1/projects/<P>/workloads/", Response::Json(200, {{"upload_link", "up/"}})}, {"POST /up/", empty}},
       false},
      {{"workload", "status", "w1"}, {{"GET /v2/config/project/<P>/aggregate/status/w1", empty}}, false},
  };
  // Both marks are three characters long, hence the 3. The search starts over after each
  // replacement and ends because no value contains its own mark.
  auto fill = [](std::string text, const Ids& i) {
    for (auto [mark, value] : {std::pair{"<P>", i.p}, std::pair{"<W>", i.w}})
      for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark)) text.replace(at, 3, value);
    return text;
  };
  for (const auto& i : ids) {
    for (const auto& c : commands) {
      SCOPED_TRACE(testing::Message() << i.name << ": " << testing::PrintToString(c.args));
      const std::string list = fill("/config/v1/projects/<P>/workloads/list/basic_info/", i);
      std::vector<std::string> want;
      if (c.lists) {
        // The reply holds the id raw while the path it is scripted under is already escaped, so
        // the escaping of the workload id is left to the command.
        server.Script("GET", list,
                      Response::Json(200, {{"result", {{{"name", "w1"}, {"id", i.id}, {"namespace", "ns"}, {"type", ""}}}}}));
        want.push_back("GET " + list);
      }
      for (const auto& [line, reply] : c.sent) {
        const std::string sent = fill(line, i);
        const auto blank = sent.find(' ');
        // Replies are scripted by path alone, so the target is cut at the question mark. Without
        // one, find gives npos and the count stays huge, so substr takes the rest. An escaped id
        // cannot mislead either search: its blank is %20 and its question mark %3F.
        server.Script(sent.substr(0, blank), sent.substr(blank + 1, sent.find('?') - blank - 1), reply);
        want.push_back(sent);
      }
      // A project named on the command line is searched for twice: once as the run's project,
      // once by the command itself.
      if (!i.flag.empty()) want.insert(want.begin(), 2, "GET /auth/v1/projects/?q=beta");
      // Cleared right before the run, because the comparison below is on the complete journal and
      // not on a selection.
      server.ClearJournal();
      cli_args args = c.args;
      args.insert(args.end(), i.flag.begin(), i.flag.end());
      auto r = env.Run(args);
      EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
      std::vector<std::string> got;
      for (const auto& req : server.Journal()) got.push_back(req.method + " " + req.target);
      EXPECT_EQ(got, want);
      // download-config leaves this file behind and refuses to overwrite an existing one, so the
      // next row's run would fail. For the other commands there is nothing to remove, which
      // fs::remove accepts.
      fs::remove(work + "/w1.yaml");
    }
  }
}

}  // namespace
}  // namespace tkctl::tests::e2e
