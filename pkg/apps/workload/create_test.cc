// Workload creation and update against the fake platform: placement policies and types on
// tables of cases, the request bodies and multipart uploads as the platform receives them,
// and failed uploads that fail the operation.
#include "pkg/apps/workload/create.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include <gtest/gtest.h>

#include "pkg/services/config/config.h"
#include "pkg/runtime/exit/exit.h"
#include "tests/fakeplatform/client_testing.h"
#include "tests/fakeplatform/fake_platform.h"
#include "tests/fakeplatform/workload_road.h"

namespace tkctl::workload {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The fixed name, namespace and project reappear in the expected paths and bodies below, so
// changing one here breaks those. A placement argument left out is "", which counts as not set.
models::Workload Def(std::string type, std::string clusters = "", std::string locations = "",
                     std::string labels = "", std::string drift = "") {
  models::Workload d;
  d.Name = "web";
  d.Namespace = "ns";
  d.Project = "p1";
  d.Type = std::move(type);
  d.Clusters = std::move(clusters);
  d.Locations = std::move(locations);
  d.Labels = std::move(labels);
  d.DriftAction = std::move(drift);
  return d;
}

TEST(WorkloadCreate, PlacementPolicies) {
  // A non-empty error means the build must fail with exactly that text; otherwise the policy's
  // text is compared.
  struct Case {
    models::Workload def;
    std::string policy;  // "" for none
    std::string error;
  };
  // The less obvious inputs are a space after a comma, which stays in the value; a trailing comma,
  // which gives a selector without a value; a bare key; an empty key; a second '='; two placement
  // keys at once; and a drift action without placement, which gives no policy.
  const Case cases[] = {
      {Def("Helm", "east,west", "", "", "BlockAndNotify"),
       R"({"label_selectors":[{"key":"corvane/clusterName","value":"east"},{"key":"corvane/clusterName","value":"west"}],"drift_action":"BlockAndNotify"})",
       ""},
      {Def("Helm", "", "eu, us"), R"({"label_selectors":[{"key":"corvane/clusterLocation","value":"eu"},{"key":"corvane/clusterLocation","value":" us"}]})", ""},
      {Def("Helm", "a,"), R"({"label_selectors":[{"key":"corvane/clusterName","value":"a"},{"key":"corvane/clusterName"}]})", ""},
      {Def("Helm", "", "", "env=prod,tier"), R"({"label_selectors":[{"key":"env","value":"prod"},{"key":"tier"}]})", ""},
      {Def("Helm", "", "", "=x"), R"({"label_selectors":[{"value":"x"}]})", ""},
      {Def("Helm", "", "", "env=prod,a=b=c"), "", "invalid cluster_label_selectors a=b=c"},
      {Def("Helm", "east", "eu"), "",
       "provide only one of 'clusters' for name based placement OR 'cluster_locations' for location based placement OR "
       "'cluster_label_selectors' for label based placement"},
      {Def("Helm", "", "", "", "BlockAndNotify"), "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.def.String());
    auto policy = BuildPlacementPolicy(c.def);
    if (!c.error.empty()) {
      ASSERT_FALSE(policy);
      EXPECT_EQ(policy.error().Text(), c.error);
      continue;
    }
    // Has to be an ASSERT, since the next line dereferences the result.
    ASSERT_TRUE(policy) << policy.error().Text();
    // The inner test is on the optional inside the result. Comparing the dumped text checks the
    // order of the keys as well as their values.
    EXPECT_EQ(*policy ? (*policy)->dump() : "", c.policy);
  }
}

TEST(WorkloadCreate, Types) {
  // Builds a definition with a repository. With git false neither the git nor the helm options are
  // set; with git true the file types become files in the given order, and an empty list still
  // leaves the git options set.
  auto repo = [](bool git, std::vector<std::string> file_types) {
    models::Workload d = Def("Helm");
    d.RepositoryRef = "repo";
    if (git) {
      auto& g = d.RepoArtifactMeta.Git.emplace();
      for (auto& t : file_types) g.RepoArtifactFiles.emplace_back().FileType = t;
    }
    return d;
  };
  // The same two files in both orders show that the first one decides. The repository cases keep
  // Helm as their own type, which appears in none of the expected types.
  const std::tuple<models::Workload, std::string, std::string> cases[] = {
      {Def("Helm3"), "Helm3", ""},
      {repo(false, {}), "HelmInHelmRepo", ""},
      {repo(true, {"HelmChart", "K8sYAML"}), "HelmInGitRepo", ""},
      {repo(true, {"K8sYAML", "HelmChart"}), "YamlInGitRepo", ""},
      {repo(true, {}), "", "No RepoArtifactFiles found"},
      {repo(true, {"Kustomize"}), "", "Failed to find out workload type"},
  };
  for (const auto& [def, type, error] : cases) {
    SCOPED_TRACE(def.String());
    auto got = GetWorkloadType(def);
    if (error.empty()) EXPECT_EQ(got.value_or("<error>"), type);
    else EXPECT_EQ(got ? std::string("<no error>") : got.error().Text(), error);
  }
}

// Gives each test its own fake platform, a configuration pointed at it and a directory of small
// files. Each file holds its own name in angle brackets, so a received upload shows which file it
// came from. The pending exit record belongs to the process, so it is cleared before and after
// each test to keep tests from seeing each other's.
struct Uploads : testing::Test {
  fakeplatform::FakePlatform server;
  config::Config cfg;
  // The process id keeps test processes running side by side apart. Tests within one process share
  // the path, which is why SetUp empties it first.
  fs::path dir = fs::temp_directory_path() / ("tk-wl-create-" + std::to_string(::getpid()));

  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
    // server.
    ASSERT_TRUE(server.Start());
    fakeplatform::InstallWorkloadRoutes(server);
    fakeplatform::PointAt(cfg, server);
    fs::remove_all(dir);
    fs::create_directories(dir / "sub");
    // c.yaml lies in a subdirectory and its content says so, while the upload carries only the
    // last part of the path as file name; the expected form checks both. Each temporary stream
    // closes at the end of its statement, so the files are complete before a test reads them.
    for (const auto& name : {"chart.tgz", "a.yaml", "b.yaml", "sub/c.yaml"}) std::ofstream(dir / name) << "<" << name << ">";
    exit::ClearExit();
  }
  void TearDown() override {
    fs::remove_all(dir);
    exit::ClearExit();
  }
  std::string P(const std::string& name) const { return (dir / name).string(); }
  // The message of the exit record a failure carries, "" for none; the process's pending
  // record is never set here (the command layer records it).
  static std::string ExitMessage(const utils::Result<void>& done) {
    // Runs on each use of the helper, so each failure checked through it is also checked for
    // leaving the pending record alone.
    EXPECT_FALSE(exit::PendingExit());
    // A success and a failure without a record both come out as "", so tests that expect "" have
    // to assert the failure separately.
    const exit::CliExit* record = done ? nullptr : exit::ExitOf(done.error());
    return record != nullptr ? record->Message : "";
  }

  // "METHOD path" of each request, in order.
  std::vector<std::string> Calls() const {
    std::vector<std::string> out;
    for (const auto& r : server.Journal()) out.push_back(r.method + " " + r.path);
    return out;
  }
  // The body of the first request with this method.
  std::string Body(const std::string& method) const {
    for (const auto& r : server.Journal())
      if (r.method == method) return r.body;
    return "";
  }
  json Upload(const std::string& id, const std::string& kind) const {
    // Nothing stored gives a JSON null, which equals the nullptr that cases without an upload
    // expect.
    return server.Get("cfg:wlupload/p1/" + id + "/" + kind).value_or(json());
  }
};

TEST_F(Uploads, CreateWithUploadedArtifact) {
  const std::string base = "/config/v1/projects/p1/workloads/";
  struct Case {
    std::string type, values;
    std::string sent_type;
    json values_form;  // [field, file name, content] parts; null when nothing is uploaded
  };
  // One file goes under "values" and three under their positions, each time with the list as given
  // in a part that has no file name. NativeYaml gets a values path to show that it is ignored, and
  // the last case is a Helm kind with no values at all.
  const Case cases[] = {
      {"Helm", P("a.yaml"), "Helm", json::array({{"values", "a.yaml", "<a.yaml>"}, {"valuesfileorder", "", P("a.yaml")}})},
      {"Helm3", P("a.yaml") + "," + P("b.yaml") + "," + P("sub/c.yaml"), "NativeHelm",
       json::array({{"0", "a.yaml", "<a.yaml>"},
                    {"1", "b.yaml", "<b.yaml>"},
                    {"2", "c.yaml", "<sub/c.yaml>"},
                    {"valuesfileorder", "", P("a.yaml") + "," + P("b.yaml") + "," + P("sub/c.yaml")}})},
      {"NativeYaml", P("a.yaml"), "NativeYaml", nullptr},
      {"Helm", "", "Helm", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type + " " + c.values);
    // Stored forms and the journal are both emptied for each case: Body returns the first POST it
    // finds, and a form left from the previous case would pass for this one's.
    for (const auto& key : server.Keys("cfg:")) server.Erase(key);
    server.ClearJournal();
    auto def = Def(c.type, "east,west", "", "", "BlockAndNotify");
    def.Description = "d";
    std::ostringstream out;
    ASSERT_TRUE(CreateV2Workload(cfg, def, P("chart.tgz"), c.values, out));
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(exit::PendingExit());
    // Compared as text, so the order of the keys counts, and so do the empty objects sent for
    // unset options. The type expected is the one sent: NativeHelm where the definition says
    // Helm3.
    EXPECT_EQ(Body("POST"),
              R"({"name":"web","description":"d","namespace":"ns","project_id":"p1","type":")" + c.sent_type +
                  R"(","placement_policy":{"label_selectors":[{"key":"corvane/clusterName","value":"east"},)"
                  R"({"key":"corvane/clusterName","value":"west"}],"drift_action":"BlockAndNotify"},)"
                  R"("repo_artifact_meta":{},"extra":{},"additional_reference":{}})");
    // The order is part of the check: the create first, since its reply holds the links, then the
    // values when there are any, then the payload.
    std::vector<std::string> calls = {"POST " + base};
    if (!c.values_form.is_null()) calls.push_back("POST " + base + "id-web/upload_values/");
    calls.push_back("POST " + base + "id-web/upload/");
    EXPECT_EQ(Calls(), calls);
    EXPECT_EQ(Upload("id-web", "upload_values"), c.values_form);
    EXPECT_EQ(Upload("id-web", "upload"), json::array({{"payload", "chart.tgz", "<chart.tgz>"}}));
    // Covers the multipart uploads as well as the JSON request.
    for (const auto& req : server.Journal()) EXPECT_TRUE(req.signature_ok) << req.path;
  }
}

TEST_F(Uploads, CreateFailures) {
  const std::string upload = "/config/v1/projects/p1/workloads/id-web/upload/";
  const std::string values = "/config/v1/projects/p1/workloads/id-web/upload_values/";
  // printed tells whether the notice on out is expected, and posted whether any request reached
  // the platform. Together they place the failure: neither for a check made before the POST,
  // posted alone for a refused create, both for an upload that failed after the workload was
  // created.
  struct Case {
    std::string name;
    models::Workload def;
    std::string payload, values, script;  // script: the path answered with 500
    std::string exit_message;             // "" when the failure carries no exit record
    bool printed, posted;
  };
  models::Workload unnamed = Def("Helm");
  unnamed.Name.clear();
  // The missing payload file fails on this side and not on the platform, yet it counts as a failed
  // upload, because the file is first needed after the workload exists.
  const Case cases[] = {
      {"mandatory keys", unnamed, P("chart.tgz"), "", "",
       "Name, Namespace, File are mandatory input for Helm, Helm3 and NativeYaml workloads", false, false},
      {"no payload", Def("Helm"), "", "", "",
       "Name, Namespace, File are mandatory input for Helm, Helm3 and NativeYaml workloads", false, false},
      {"placement", Def("Helm", "a", "b"), P("chart.tgz"), "", "", "Error in parsing placement", false, false},
      {"refused", Def("Helm3"), P("chart.tgz"), "", "/config/v1/projects/p1/workloads/",
       "Failed to create a Helm3 workload from " + P("chart.tgz") + ", resp ", false, true},
      {"payload upload", Def("Helm"), P("chart.tgz"), "", upload, "", true, true},
      {"missing payload file", Def("Helm"), P("nope.tgz"), "", "", "", true, true},
      {"values upload", Def("Helm"), P("chart.tgz"), P("a.yaml"), values, "", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& key : server.Keys("cfg:")) server.Erase(key);
    server.ClearJournal();
    exit::ClearExit();
    // Set after the journal is cleared, and only for cases that name a path; the others get the
    // fake platform's usual answers.
    if (!c.script.empty()) server.Script("POST", c.script, fakeplatform::Response::Json(500, {{"error", "down"}}));
    std::ostringstream out;
    auto done = CreateV2Workload(cfg, c.def, c.payload, c.values, out);
    ASSERT_FALSE(done);
    // The text is the same for all the causes, so the exit message and the printed notice are what
    // tell the cases apart.
    EXPECT_EQ(done.error().Text(), "Failed to create workload");
    EXPECT_EQ(ExitMessage(done), c.exit_message);
    // Comparing the test with printed, and not just expecting true, also checks that the other
    // cases do not print the notice.
    EXPECT_EQ(out.str().starts_with("Workload has been created with the payload (and values if applicable and "
                                    "present), but it has an error which may prevent it from getting published. "
                                    "Error: "),
              c.printed)
        << out.str();
    // An empty journal shows that a failed check stopped the create before any request.
    EXPECT_EQ(!server.Journal().empty(), c.posted);
  }
}

TEST_F(Uploads, CreateFromRepository) {
  models::Workload git = Def("Helm");
  git.RepositoryRef = "repo";
  // g refers into git's own options and is used again further down, so the options must not be
  // emplaced anew in between.
  auto& g = git.RepoArtifactMeta.Git.emplace();
  g.Revision = "main";
  g.RepoArtifactFiles.emplace_back() = [] {
    models::RepoFile f;
    f.Name = "app";
    f.RelPath = "k8s/app.yaml";
    f.FileType = "K8sYAML";
    return f;
  }();
  // The values path is given although the derived type is YamlInGitRepo: the single POST expected
  // below shows that it is ignored, and the type in the body shows that the definition's own Helm
  // is not sent.
  ASSERT_TRUE(CreateWorkloadWithRepo(cfg, git, P("a.yaml")));
  EXPECT_EQ(Body("POST"),
            R"({"name":"web","namespace":"ns","project_id":"p1","type":"YamlInGitRepo","repository_ref":"repo",)"
            R"("repo_artifact_meta":{"git":{"revision":"main","repoArtifactFiles":[{"name":"app","relPath":"k8s/app.yaml","fileType":"K8sYAML"}]}},)"
            R"("extra":{},"additional_reference":{}})");
  EXPECT_EQ(Calls(), std::vector<std::string>{"POST /config/v1/projects/p1/workloads/"});

  // A chart in a Helm repository uploads its values below the new workload's id.
  server.ClearJournal();
  // Drops the records stored by the first create, which used the same name and so the same id.
  for (const auto& key : server.Keys("cfg:")) server.Erase(key);
  models::Workload helm = Def("Helm", "east");
  helm.RepositoryRef = "charts";
  helm.RepoArtifactMeta.Helm.emplace().ChartName = "nginx";
  ASSERT_TRUE(CreateWorkloadWithRepo(cfg, helm, P("a.yaml") + "," + P("b.yaml")));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"POST /config/v1/projects/p1/workloads/",
                                               "POST /config/v1/projects/p1/workloads/id-web/upload_values/"}));
  // Part 1 is the second file, under its position as field name, which shows that the list's order
  // is kept.
  EXPECT_EQ(Upload("id-web", "upload_values")[1], json::array({"1", "b.yaml", "<b.yaml>"}));

  // A failed values upload fails the create.
  server.Script("POST", "/config/v1/projects/p1/workloads/id-web/upload_values/",
                fakeplatform::Response::Json(500, {{"error", "down"}}));
  // The workload itself is created here, as only the upload path answers 500; the failure
  // therefore comes from the second request.
  auto upload_failed = CreateWorkloadWithRepo(cfg, helm, P("a.yaml"));
  EXPECT_FALSE(upload_failed);
  EXPECT_EQ(ExitMessage(upload_failed), "could not upload file " + P("a.yaml"));

  // An empty Git file list stops before any request.
  server.ClearJournal();
  exit::ClearExit();
  // Empties the list inside git itself. The git options stay set, which is what separates this
  // case from a Helm repository.
  g.RepoArtifactFiles.clear();
  auto none = CreateWorkloadWithRepo(cfg, git, "");
  ASSERT_FALSE(none);
  // The error keeps the cause as its text, and the exit record adds the step that failed;
  // CreateV2Workload instead replaces the text with a fixed one.
  EXPECT_EQ(none.error().Text(), "No RepoArtifactFiles found");
  EXPECT_EQ(ExitMessage(none), "Error in converting workload type");
  EXPECT_TRUE(server.Journal().empty());

  // A refused create names the definition's own type.
  server.Script("POST", "/config/v1/projects/p1/workloads/", fakeplatform::Response::Json(500, {{"error", "down"}}));
  // The type derived for this definition is HelmInHelmRepo, so the Helm in the expected message
  // can only come from the definition.
  auto refused = CreateWorkloadWithRepo(cfg, helm, "");
  EXPECT_FALSE(refused);
  EXPECT_TRUE(ExitMessage(refused).starts_with("Failed to create a Helm workload from {")) << ExitMessage(refused);
}

TEST_F(Uploads, Update) {
  const std::string path = "/config/v1/projects/p1/workloads/w1/";
  // The stored namespace is prod while Def uses ns, so the PUT's body shows which of the two was
  // taken. The values link has no leading slash, which checks that one is added before the upload.
  fakeplatform::PutWorkloadRecord(server, "p1", "w1",
                                  {{"name", "web"}, {"namespace", "prod"}, {"project_id", "p1"},
                                   {"upload_link", "/config/v1/projects/p1/workloads/w1/upload/"},
                                   {"upload_values_link", "config/v1/projects/p1/workloads/w1/upload_values/"}});
  // No placement key: the uploads alone.
  std::ostringstream out;
  // The type argument is the platform's name while the definition says Helm3; the values are sent
  // because the argument decides. Without a placement key there is no PUT.
  ASSERT_TRUE(UpdateV2Workload(cfg, "w1", "p1", "NativeHelm", P("chart.tgz"), P("a.yaml"), Def("Helm3"), out));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"GET " + path, "POST " + path + "upload_values/", "POST " + path + "upload/"}));

  // A placement is PUT with the name, namespace and project of the current record.
  server.ClearJournal();
  auto def = Def("NativeYaml", "", "", "env=prod");
  def.Description = "not sent";
  // An empty payload path means no payload upload, and the values path is ignored for NativeYaml,
  // which leaves only the GET and the PUT.
  ASSERT_TRUE(UpdateV2Workload(cfg, "w1", "p1", "NativeYaml", "", P("a.yaml"), def, out));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"GET " + path, "PUT " + path}));
  // The description set above is missing from the body because the update clears it, and the type
  // is the argument's.
  EXPECT_EQ(Body("PUT"), R"({"name":"web","namespace":"prod","project_id":"p1","type":"NativeYaml",)"
                         R"("placement_policy":{"label_selectors":[{"key":"env","value":"prod"}]},)"
                         R"("repo_artifact_meta":{},"extra":{},"additional_reference":{}})");
  EXPECT_FALSE(exit::PendingExit());
  EXPECT_EQ(out.str(), "");

  // A failed payload upload is told, the placement is still sent, and the update fails.
  server.ClearJournal();
  server.Script("POST", path + "upload/", fakeplatform::Response::Json(500, {{"error", "down"}}));
  auto failed = UpdateV2Workload(cfg, "w1", "p1", "Helm", P("chart.tgz"), "", Def("Helm", "east"), out);
  EXPECT_FALSE(failed);
  EXPECT_TRUE(out.str().starts_with("Workload has been updated with the payload")) << out.str();
  // The PUT still comes after the failed upload, so the placement does not depend on the files
  // having arrived.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"GET " + path, "POST " + path + "upload/", "PUT " + path}));
  // The PUT went through, so the upload's failure is what the update ends on, with its text also
  // used as the exit message.
  EXPECT_EQ(ExitMessage(failed), failed.error().Text());
  EXPECT_NE(ExitMessage(failed), "");

  // A bad placement is reported after the uploads; a missing workload before anything.
  EXPECT_EQ(ExitMessage(UpdateV2Workload(cfg, "w1", "p1", "Helm", "", "", Def("Helm", "a", "b"), out)),
            "Error in parsing placement. Placement details were not updated in the workload.");
  // No record was stored under this id, so the GET fails and the payload given is not reached.
  EXPECT_EQ(ExitMessage(UpdateV2Workload(cfg, "nope", "p1", "Helm", P("chart.tgz"), "", Def("Helm"), out)),
            "Failed to get the workload from server");

  // The repository update PUTs the whole record and uploads nothing.
  server.ClearJournal();
  models::Workload repo = Def("Helm", "east");
  repo.RepositoryRef = "charts";
  ASSERT_TRUE(UpdateWorkloadWithRepo(cfg, repo, "w1"));
  EXPECT_EQ(Calls(), std::vector<std::string>{"PUT " + path});
  // The definition says Helm, and the type derived from its repository is what has to arrive.
  EXPECT_EQ(json::parse(Body("PUT"))["type"], "HelmInHelmRepo");
}

TEST_F(Uploads, UpdateMetaFromFile) {
  // The flag tells whether a definition is expected. A name alone is not enough, while a payload
  // or a placement key is; broken YAML and a list at the top level both count as no definition.
  const std::pair<std::string, bool> cases[] = {
      {"name: web\n", false},
      {"name: web\npayload: chart.tgz\n", true},
      {"name: web\ncluster_locations: eu\n", true},
      {"[not: yaml\n", false},
      {"- a\n- b\n", false},
  };
  for (const auto& [text, found] : cases) {
    SCOPED_TRACE(text);
    // The file is reused for all the cases, so it is truncated each time; the temporary stream
    // closes at the end of the statement, before the file is read back.
    std::ofstream(dir / "meta.yaml", std::ios::trunc) << text;
    auto meta = GetAsUpdateMeta(P("meta.yaml"));
    // Tests the result, so that none of these texts may give an error; the line after it tests the
    // optional inside.
    ASSERT_TRUE(meta) << meta.error().Text();
    EXPECT_EQ(meta->has_value(), found);
  }
  // A file that cannot be read has to be an error and not an empty optional.
  EXPECT_FALSE(GetAsUpdateMeta(P("missing.yaml")));
}

}  // namespace
}  // namespace tkctl::workload
