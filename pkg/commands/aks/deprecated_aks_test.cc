// The older AKS commands with stand-in az and kubectl on the search path and the fake
// platform: the argv of every tool call, the clean-up after each failing step, the private
// files handed to the tools (gone afterwards), and the delete and add-node-pool commands.
#include "pkg/commands/aks/deprecated_aks.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "pkg/commands/aks/aks_testing.h"

namespace tkctl::commands::aks {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
namespace fs = std::filesystem;

// The plain text that the creation tests expect at the far end: in the command's output, and in
// the log's "manifest" line, where each line end shows as '|'.
const char kManifest[] = "kind: Namespace\nmetadata:\n  name: agent-system\n";
// What the scripted download carries in its `data` field. It has to change together with
// kManifest, since the tests serve this one and expect the other.
const char kManifestB64[] = "a2luZDogTmFtZXNwYWNlCm1ldGFkYXRhOgogIG5hbWU6IGFnZW50LXN5c3RlbQo=";

// Splits one log line at its tabs and keeps empty fields, so "az\t\tx" gives "az", "" and "x". An
// empty line still gives one empty field, which is why callers may read f[0] unchecked.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    auto tab = line.find('\t', start);
    out.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return out;
    start = tab + 1;
  }
}

// Each Run starts with a new tool log, journal, output and command tree. Platform records,
// scripted answers not yet used and environment variables carry over from one Run to the next
// within a test, so a test with several runs has to reset those itself.
class DeprecatedAKS : public testing::CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    log_path = (factory.HomePath() / "standin.log").string();
    ::setenv("TKCTL_TOOLS_PATH", TKCTL_STANDIN_TOOLS, 1);
    ::setenv("TKCTL_STANDIN_LOG", log_path.c_str(), 1);
    ::unsetenv("TKCTL_STANDIN_FAIL");
    ::unsetenv("TKCTL_STANDIN_EXISTING");
    // The location that the creation tests name with -l. A name without such a record ends the
    // command with "not found", as "nowhere" does further down.
    fakeplatform::PutLocation(server, "azure/eastus");
    // LeftOver walks this folder and run_tmp, and directory_iterator throws when a folder is
    // missing, so both are made up front.
    fs::create_directories(factory.context.ConfigDir);
    run_tmp = (factory.HomePath() / "tmp").string();
    fs::create_directories(run_tmp);
  }
  // These variables belong to the process and would otherwise reach the tests that run after this
  // one.
  void TearDown() override {
    for (const char* v : {"TKCTL_TOOLS_PATH", "TKCTL_STANDIN_LOG", "TKCTL_STANDIN_FAIL", "TKCTL_STANDIN_EXISTING"})
      ::unsetenv(v);
    CommandTest::TearDown();
  }

  utils::Result<void> Run(std::shared_ptr<CmdOptions> (*make)(Factory&), const std::vector<std::string>& path,
                          std::vector<std::string> args) {
    // With the old log gone, Calls shows this run only. If the run starts no tool there is no
    // file, the stream yields no line and Calls is empty, which the checks for "no tool was
    // called" count on.
    std::remove(log_path.c_str());
    factory.CopyProcessEnvironment();  // the stand-in tools and their settings
    // The run's temporary folder, not the process's: the private files go to the run's.
    factory.env.vars["TMPDIR"] = run_tmp;
    // Forgets the requests of earlier runs but not the scripted answers, which tests queue before
    // they call Run.
    server.ClearJournal();
    factory.out.str("");
    factory.log_lines.clear();
    factory.clock.sleeps.clear();
    auto options = make(factory);
    // Kept in the fixture so that the commands outlive this call; the next Run replaces them.
    tree = MakeTree(path, options, false);
    std::vector<std::string> argv = path;
    argv.insert(argv.end(), args.begin(), args.end());
    // The commands write to the call's output, and the framework its errors, on the factory's
    // streams.
    factory.HandStreams(*tree.root);
    return tree.root->Execute(argv);
  }
  utils::Result<void> Create(std::vector<std::string> args) {
    return Run(&NewDeprecatedCreateClusterAKSOptions, {"deprecated", "create", "cluster", "aks"}, std::move(args));
  }
  // Queues one good answer to the manifest download of cluster `name`. A test that creates twice
  // calls this twice, and an answer that no run fetches would wait for a later one.
  void ScriptBootstrap(const std::string& name) {
    server.Script("GET", "/v2/scheduler/project/p1/cluster/" + name + "/download",
                  fakeplatform::Response::Json(200, {{"content_type", "application/yaml"}, {"data", kManifestB64}}));
  }

  // The tool calls, each as its argv; with `all`, the file lines too.
  std::vector<std::vector<std::string>> Calls(bool all = false) const {
    // Besides the tool calls, the log holds lines about the files the tools were handed, starting
    // with "file", "mode" or "manifest". They are left out by default so that counts and positions
    // cover tool calls alone.
    std::vector<std::vector<std::string>> out;
    std::ifstream in(log_path);
    for (std::string line; std::getline(in, line);) {
      auto f = Fields(line);
      if (all || f[0] == "az" || f[0] == "kubectl") out.push_back(f);
    }
    return out;
  }
  // Joins the fields after the kind with spaces: a "mode" line with a path and 600 gives "path
  // 600", and a "file" line adds the contents as a third part. A line of the asked kind needs at
  // least three fields, as c[2] is read unchecked.
  std::vector<std::string> Lines(const std::string& kind) const {
    std::vector<std::string> out;
    for (const auto& c : Calls(true))
      if (c[0] == kind) out.push_back(c[1] + " " + c[2] + (c.size() > 3 ? " " + c[3] : ""));
    return out;
  }
  // Files left in the configuration directory, the run's temporary folder and the process's
  // by a run.
  std::vector<std::string> LeftOver() const {
    // The first two folders belong to the test, so whatever is in them counts. The process's
    // temporary folder is shared with other programs, so there only names starting with
    // "tkctl-az-secret" count. The log and the cluster file lie directly in the home folder and
    // are not seen here.
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(factory.context.ConfigDir)) out.push_back(e.path().string());
    for (const auto& e : fs::directory_iterator(run_tmp)) out.push_back(e.path().string());
    for (const auto& e : fs::directory_iterator(fs::temp_directory_path()))
      if (e.path().filename().string().rfind("tkctl-az-secret", 0) == 0) out.push_back(e.path().string());
    return out;
  }
  // Leaves out sign-in and location lookups, so that the expected lists hold just the requests
  // that deal with clusters.
  std::vector<std::string> PlatformCalls() const {
    std::vector<std::string> out;
    for (const auto& r : server.Journal())
      if (r.path.find("/auth/") == std::string::npos && r.path.find("/metros/") == std::string::npos)
        out.push_back(r.method + " " + r.path);
    return out;
  }
  // Looks for `text` inside single log lines of the latest run; a text that spans two lines is not
  // found.
  bool Logged(const std::string& text) const {
    for (const auto& l : factory.log_lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

  std::string log_path;
  std::string run_tmp;
  Tree tree;
};

// Follows a creation from flags through all its steps. The labels "a=1, ,b=2" are split at the
// commas, the blank piece is dropped and each label becomes an argument of its own, while the
// zones "1,2" stay one argument. The node count of 3 was not given and is the default.
TEST_F(DeprecatedAKS, CommandLineRoadRunsEveryStepWithPrivateFiles) {
  ScriptBootstrap("c1");
  auto r = Create({"c1", "-g", "rg", "-l", "azure/eastus", "-k", "1.29", "--nodepool-labels", "a=1, ,b=2",
                   "--zones", "1,2", "--client-secret", "s3cret-value", "--service-principal", "sp",
                   "--enable-cluster-autoscaler", "--min-count", "1", "--max-count", " "});
  ASSERT_TRUE(r) << r.error().Text();
  auto calls = Calls();
  // In order: the check that the name is free, the creation, the credentials and the apply.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_THAT(calls[0], ElementsAre("az", "aks", "show", "-n", "c1", "-g", "rg"));
  // 16 leading arguments, the autoscaler switch, --client-secret with its file, and four more make
  // 23. The size is asserted first because the checks below index into the call.
  ASSERT_EQ(calls[1].size(), 23u);
  EXPECT_EQ(std::vector<std::string>(calls[1].begin(), calls[1].begin() + 16),
            (std::vector<std::string>{"az", "aks", "create", "-n", "c1", "-g", "rg", "--kubernetes-version", "1.29",
                                      "--zones", "1,2", "--node-count", "3", "--nodepool-labels", "a=1", "b=2"}));
  EXPECT_EQ(calls[1][16], "--enable-cluster-autoscaler");
  EXPECT_EQ(calls[1][17], "--client-secret");
  // The secret reaches az in a private file, never on its command line.
  EXPECT_EQ(calls[1][18].rfind("@", 0), 0u);
  ASSERT_EQ(Lines("file").size(), 1u);
  // substr(1) drops the '@' that tells az to read the value from a file. The log then shows that
  // the file was readable by its owner alone and held the bare secret while az ran.
  EXPECT_EQ(Lines("file")[0], calls[1][18].substr(1) + " 600 s3cret-value");
  // In the run's temporary folder.
  EXPECT_EQ(fs::path(calls[1][18].substr(1)).parent_path().string(), run_tmp);
  // A blank --max-count adds nothing.
  EXPECT_THAT(std::vector<std::string>(calls[1].begin() + 19, calls[1].end()),
              ElementsAre("--service-principal", "sp", "--min-count", "1"));
  // The full name cannot be known beforehand, so it is taken from the call and then checked by its
  // parts.
  const std::string kubeconfig = calls[2].back();
  EXPECT_THAT(calls[2], ElementsAre("az", "aks", "get-credentials", "-n", "c1", "-g", "rg", "-f", kubeconfig));
  const std::string prefix = factory.context.ConfigDir + "/aks.rg.c1.kubeconfig.";
  ASSERT_EQ(kubeconfig.rfind(prefix, 0), 0u);
  // The 20 characters after the prefix are counted, not compared.
  EXPECT_EQ(kubeconfig.size(), prefix.size() + 20);
  EXPECT_THAT(Lines("mode"), ElementsAre(kubeconfig + " 600"));
  EXPECT_EQ(calls[3][0], "kubectl");
  // The last argument, the manifest's path, is cut off here and checked by its prefix below.
  EXPECT_THAT(std::vector<std::string>(calls[3].begin(), calls[3].end() - 1),
              ElementsAre("kubectl", "--kubeconfig", kubeconfig, "apply", "-f"));
  const std::string manifest = calls[3].back();
  // The location azure/eastus appears as azure_eastus, since a slash in the file name would point
  // into a subfolder.
  EXPECT_EQ(manifest.rfind(factory.context.ConfigDir + "/bootstrap.aks.azure_eastus.rg.c1.", 0), 0u) << manifest;
  EXPECT_THAT(Lines("manifest"), ElementsAre(manifest + " 600 kind: Namespace|metadata:|  name: agent-system|"));

  // The cluster is registered before its manifest is fetched, as the download path names the
  // registered cluster.
  EXPECT_THAT(PlatformCalls(), ElementsAre("POST /edge/v1/projects/p1/edges/",
                                           "GET /v2/scheduler/project/p1/cluster/c1/download"));
  auto rec = fakeplatform::GetEdgeCluster(server, "p1", "c1");
  ASSERT_TRUE(rec);
  EXPECT_EQ((*rec)["cluster_type"], "imported");
  EXPECT_EQ((*rec)["cluster_blueprint"], "default");
  EXPECT_EQ((*rec)["provision_params"]["kubernetesProvider"], "AKS");
  EXPECT_EQ((*rec)["metro"]["name"], "azure/eastus");
  const std::string out = factory.out.str();
  const std::string created = "{\"name\": \"c1\", \"provisioningState\": \"Succeeded\"}\n";
  // The whole output is compared, so an extra or missing line breaks the test. The creation's
  // result is expected twice, before and after the "Merged" line.
  EXPECT_EQ(out, created + "\n" + "Merged \"c1\" as current context in " + kubeconfig + "\n" + created + "\n" +
                     kManifest + "\n");
  using std::chrono::seconds;
  // The waits are recorded by the test's clock, in order; a change to the pauses in the command
  // has to be made here too.
  EXPECT_THAT(factory.clock.sleeps, ElementsAre(seconds(5), seconds(10), seconds(30)));
  EXPECT_TRUE(LeftOver().empty());
  EXPECT_FALSE(Logged("s3cret-value"));
  EXPECT_TRUE(Logged("create aks cluster 'az aks create -n c1 -g rg"));
}

// Each case fails one step later than the case before it. A failed creation leaves nothing to
// remove, any later failure removes the AKS cluster, and only a failed apply removes the
// platform's record as well.
TEST_F(DeprecatedAKS, AFailedStepCleansUpWhatWasCreated) {
  // The clean-up neither waits for Azure nor asks; the delete command's own call, tested below,
  // has no --no-wait.
  const std::vector<std::string> az_delete = {"az", "aks", "delete", "-n", "c1", "-g", "rg", "--no-wait", "-y"};
  // A null fail_tool lets the tools succeed, and a null fail_path leaves the platform's answers
  // alone. The last two fields say which removals the case expects.
  struct Case {
    const char* what;
    const char* fail_tool;  // TKCTL_STANDIN_FAIL
    const char* fail_path;  // a platform path answering 500
    const char* fail_method;
    std::string error_part;
    bool az_deleted, record_deleted;
  } cases[] = {
      {"create", "aks create", nullptr, nullptr, "exit status 1 ERROR: (Conflict) the operation aks create failed",
       false, false},
      {"credentials", "aks get-credentials", nullptr, nullptr, "exit status 1 ERROR: (Conflict)", true, false},
      {"registration", nullptr, "/edge/v1/projects/p1/edges/", "POST", "500", true, false},
      // On the command-line road a failed manifest download keeps the platform's record.
      {"download", nullptr, "/v2/scheduler/project/p1/cluster/c1/download", "GET", "cluster bootstrap", true, false},
      {"apply", "kubectl apply", nullptr, nullptr, "exit status 1 error: unable to recognize", true, true},
  };
  for (const auto& c : cases) {
    // The variable outlives a case, so without the unset the tool failure of "credentials" would
    // also hit "registration" and hide the platform's error.
    if (c.fail_tool) ::setenv("TKCTL_STANDIN_FAIL", c.fail_tool, 1);
    else ::unsetenv("TKCTL_STANDIN_FAIL");
    if (c.fail_path) {
      server.Script(c.fail_method, c.fail_path,
                    fakeplatform::Response::Json(500, {{"status_code", 500}, {"details", nlohmann::json::array()}}));
    }
    // Only the apply case reaches the download with a good answer (scripted answers queue up).
    if (std::string(c.what) == "apply") ScriptBootstrap("c1");
    auto r = Create({"c1", "-g", "rg", "-l", "azure/eastus"});
    ASSERT_FALSE(r) << c.what;
    EXPECT_THAT(r.error().Text(), HasSubstr(c.error_part)) << c.what;
    auto calls = Calls();
    // The deletion has to be the last tool call. In the "create" case the last call is the failed
    // creation itself, so this is false.
    bool az_deleted = !calls.empty() && calls.back() == az_delete;
    EXPECT_EQ(az_deleted, c.az_deleted) << c.what;
    bool record_deleted = false;
    for (const auto& p : PlatformCalls()) record_deleted = record_deleted || p.rfind("DELETE ", 0) == 0;
    EXPECT_EQ(record_deleted, c.record_deleted) << c.what;
    // Where a DELETE is expected, the record has to be gone from the platform too, not just asked
    // to go.
    EXPECT_FALSE(fakeplatform::GetEdgeCluster(server, "p1", "c1") && c.record_deleted) << c.what;
    EXPECT_TRUE(LeftOver().empty()) << c.what;
    // The "download" case leaves its record behind, and the next case registers the same name.
    server.Erase("edge/p1/c1");
  }
}

TEST_F(DeprecatedAKS, ACleanUpThatFailsNamesWhatIsLeft) {
  ::setenv("TKCTL_STANDIN_FAIL", "kubectl apply,aks delete", 1);
  // The deletion addresses the record by its id, id-c1, not by its name. With this and "aks
  // delete" failing, both halves of the clean-up fail after the failed apply.
  server.Script("DELETE", "/edge/v1/projects/p1/edges/id-c1/",
                fakeplatform::Response::Json(500, {{"status_code", 500}, {"details", nlohmann::json::array()}}));
  ScriptBootstrap("c1");
  auto r = Create({"c1", "-g", "rg", "-l", "azure/eastus"});
  ASSERT_FALSE(r);
  // The step's error, not a clean-up's.
  EXPECT_THAT(r.error().Text(), HasSubstr("error: unable to recognize"));
  EXPECT_TRUE(Logged("warn") && Logged("AKS cluster c1 in resource group rg is left in Azure: delete it with "
                                       "'az aks delete -n c1 -g rg'"));
  // Each remainder is logged with the command that removes it, so the user can finish the clean-up
  // by hand.
  EXPECT_TRUE(Logged("cluster c1 is left on the platform: delete it with 'tkctl delete cluster c1'"));
  EXPECT_TRUE(Logged("failed to clean cluster exit status 1 ERROR: (Conflict) the operation aks delete failed"));
  EXPECT_TRUE(LeftOver().empty());
}

// The order of the checks shows in the call counts: a taken name and an unknown location are each
// reported after one az call, the lookup of the name, while the blueprint is refused before az is
// called at all.
TEST_F(DeprecatedAKS, ChecksBeforeAnythingIsCreated) {
  ::setenv("TKCTL_STANDIN_EXISTING", "c1", 1);
  auto r = Create({"c1", "-g", "rg", "-l", "azure/eastus"});
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "cluster c1 already exist in resource-group rg");
  EXPECT_EQ(Calls().size(), 1u);
  ::unsetenv("TKCTL_STANDIN_EXISTING");

  auto loc = Create({"c1", "-g", "rg", "-l", "nowhere"});
  ASSERT_FALSE(loc);
  EXPECT_EQ(loc.error().Text(), "resource nowhere of type location not found");
  EXPECT_EQ(Calls().size(), 1u);

  // The blueprint is checked only when the flag was given.
  ScriptGlobals();
  // The record has a name but no published version, which is what the command refuses.
  server.Put("rest:blueprint/p1/draft", {{"metadata", {{"name", "draft"}}}});
  auto bp = Create({"c1", "-g", "rg", "-l", "azure/eastus", "-b", "draft"});
  ASSERT_FALSE(bp);
  EXPECT_EQ(bp.error().Text(), "blueprint draft is not published");
  EXPECT_TRUE(Calls().empty());

  // The location "x" does not exist either, but the argument count is checked before it is looked
  // up.
  EXPECT_EQ(Create({"c1", "c2", "-g", "rg", "-l", "x"}).error().Text(), "accepts 1 arg(s), received 2");
  EXPECT_THAT(Create({"c1", "-l", "x"}).error().Text(), HasSubstr("resource-group"));
  EXPECT_THAT(Create({"c1", "-g", "rg"}).error().Text(), HasSubstr("location"));
}

TEST_F(DeprecatedAKS, FileRoadDeploysTheTemplate) {
  auto path = (factory.HomePath() / "aks.yml").string();
  // Replaces the file with a fixed head followed by `spec`, whose lines need two spaces of indent
  // to fall under "spec:". The stream is a temporary, so the file is closed and complete before
  // the command reads it.
  auto write = [&](const std::string& spec) {
    std::ofstream(path) << "kind: Cluster\nmetadata:\n  name: c1\nspec:\n  type: aks\n" + spec;
  };
  // A file may carry more than its settings (here a comment the decoder drops).
  const std::string spec = "  location: azure/eastus\n  resourcegroup: rg\n  templateuri: https://t.example/aks.json\n"
                           "  parameters: params.json\n# token: file-secret-1\n";
  write(spec);
  ScriptBootstrap("c1");
  auto r = Create({"-f", path});
  ASSERT_TRUE(r) << r.error().Text();
  auto calls = Calls();
  // One call fewer than from flags: no `az aks show` comes before the deployment.
  ASSERT_EQ(calls.size(), 3u);
  // The parameters file params.json is passed as @params.json, so that az reads it, while the
  // template goes in plain under the option that fits its setting.
  EXPECT_THAT(calls[0], ElementsAre("az", "deployment", "group", "create", "-g", "rg", "-n", "c1", "--template-uri",
                                    "https://t.example/aks.json", "-p", "@params.json"));
  EXPECT_EQ(calls[1][2], "get-credentials");
  EXPECT_EQ(calls[2][0], "kubectl");
  EXPECT_TRUE(LeftOver().empty());
  // The file's name and size reach the log, never its text.
  EXPECT_TRUE(Logged("file is: " + path + " (" + std::to_string(fs::file_size(path)) + " bytes)"));
  EXPECT_FALSE(Logged("kind: Cluster"));
  EXPECT_FALSE(Logged("file-secret-1"));

  write("  location: azure/eastus\n  resourcegroup: rg\n  templatefile: t.json\n  parameters: p.json\n");
  ScriptBootstrap("c1");
  // The first run registered c1, and this run registers the same name again.
  server.Erase("edge/p1/c1");
  ASSERT_TRUE(Create({"-f", path}));
  EXPECT_THAT(Calls()[0], ElementsAre("az", "deployment", "group", "create", "-g", "rg", "-n", "c1",
                                      "--template-file", "t.json", "-p", "@p.json"));

  // The texts grow by one setting at a time, which fixes the order of the checks: kind, type,
  // resource group, template, parameters, blueprint version, location. A file with several
  // mistakes reports the earliest of these.
  struct Case {
    std::string text;
    std::string error;
  } cases[] = {
      {"kind: Other\n", "please provide a correct yaml config for resource cluster, kind was Other"},
      {"kind: Cluster\nspec:\n  type: gke\n", "cluster types is not aks, type is gke"},
      {"kind: Cluster\nspec:\n  type: aks\n", "azure resource-group is not set"},
      {"kind: Cluster\nspec:\n  type: aks\n  resourcegroup: rg\n",
       "ARM templatefile or templateuri is required for cluster type 'aks'"},
      {"kind: Cluster\nspec:\n  type: aks\n  resourcegroup: rg\n  templatefile: a\n  templateuri: b\n",
       "Cannot set both templatefile and templateuri"},
      {"kind: Cluster\nspec:\n  type: aks\n  resourcegroup: rg\n  templatefile: a\n",
       "ARM parameters is required for cluster type 'aks'"},
      {"kind: Cluster\nspec:\n  type: aks\n  resourcegroup: rg\n  templatefile: a\n  parameters: p\n"
       "  blueprintversion: v1\n",
       "Blueprint version not supported"},
      {"kind: Cluster\nspec:\n  type: aks\n  resourcegroup: rg\n  templatefile: a\n  parameters: p\n",
       "location is required"},
  };
  for (const auto& c : cases) {
    std::ofstream(path) << c.text;
    ScriptGlobals();
    auto e = Create({"-f", path});
    ASSERT_FALSE(e) << c.error;
    EXPECT_EQ(e.error().Text(), c.error);
    // These mistakes are all found before a tool is started, so nothing has to be removed after
    // them.
    EXPECT_TRUE(Calls().empty()) << c.error;
  }
  // With -f the cluster's name comes from the file, so a name on the command line is refused,
  // whereas without -f exactly one is required.
  EXPECT_EQ(Create({"-f", path, "c1"}).error().Text(), "unknown command \"c1\" for \"tkctl deprecated create cluster aks\"");
  EXPECT_EQ(Create({"-f", (factory.HomePath() / "none.yaml").string()}).error().Text(),
            "file " + (factory.HomePath() / "none.yaml").string() + " does not exist");
}

TEST_F(DeprecatedAKS, DeleteAsksThenDeletesFromThePlatformAndAzure) {
  // Gives the command `answer` as its input. clear() is needed because an earlier run may have
  // read to the end, and a stream left in that state would refuse the new text.
  auto del = [&](std::vector<std::string> args, const std::string& answer) {
    factory.in.clear();
    factory.in.str(answer);
    return Run(&NewDeprecatedDeleteClusterOptions, {"deprecated", "delete", "cluster"}, std::move(args));
  };
  fakeplatform::PutEdgeCluster(server, "p1", {{"name", "c1"}, {"id", "id-c1"}, {"cluster_type", "imported"}});
  // A "no" is not an error: the command succeeds, having called neither az nor the platform.
  ASSERT_TRUE(del({"c1", "c2", "-t", "aks", "-g", "rg"}, "n\n"));
  EXPECT_EQ(factory.out.str(), "Are you sure you want to perform this operation? (y/n): ");
  EXPECT_TRUE(Calls().empty());
  EXPECT_TRUE(PlatformCalls().empty());

  // "Yes" is taken as well as the "y" of the prompt.
  ASSERT_TRUE(del({"c1", "c2", "-t", "aks", "-g", "rg"}, "Yes\n"));
  auto calls = Calls();
  ASSERT_EQ(calls.size(), 2u);
  // The user has already agreed, so -y keeps az from asking again.
  EXPECT_THAT(calls[0], ElementsAre("az", "aks", "delete", "-n", "c1", "-g", "rg", "-y"));
  // c2 is unknown to the platform but still deleted in Azure.
  EXPECT_THAT(calls[1], ElementsAre("az", "aks", "delete", "-n", "c2", "-g", "rg", "-y"));
  EXPECT_FALSE(fakeplatform::GetEdgeCluster(server, "p1", "c1"));
  EXPECT_TRUE(Logged("Deleted AKS cluster c2 "));

  // A failed Azure deletion does not stop the next name, and the command fails with the
  // tool's error, naming what is left where: c3's record is gone from the platform while
  // its AKS cluster stays; c4 was never on the platform.
  fakeplatform::PutEdgeCluster(server, "p1", {{"name", "c3"}, {"id", "id-c3"}, {"cluster_type", "imported"}});
  ::setenv("TKCTL_STANDIN_FAIL", "aks delete", 1);
  // -y skips the question, so the empty input is never needed and no prompt is printed.
  auto failed = del({"c3", "c4", "-t", "aks", "-g", "rg", "-y"}, "");
  ASSERT_FALSE(failed);
  // Each failed name adds two lines, the tool's error and what is left. Only c3's says that the
  // platform's record is gone, since c4 had none.
  EXPECT_EQ(failed.error().Text(),
            "Failed to delete AKS cluster c3: exit status 1 ERROR: (Conflict) the operation aks delete failed\n"
            "the cluster c3 was deleted from the platform; AKS cluster c3 in resource group rg is left in Azure: "
            "delete it with 'az aks delete -n c3 -g rg'\n"
            "Failed to delete AKS cluster c4: exit status 1 ERROR: (Conflict) the operation aks delete failed\n"
            "AKS cluster c4 in resource group rg is left in Azure: delete it with 'az aks delete -n c4 -g rg'");
  EXPECT_EQ(Calls().size(), 2u);
  EXPECT_FALSE(fakeplatform::GetEdgeCluster(server, "p1", "c3"));
  EXPECT_EQ(factory.out.str(), "");
  EXPECT_FALSE(Logged("Deleted AKS cluster"));

  // A platform error on a later name ends the command with the failures so far and that error.
  fakeplatform::PutEdgeCluster(server, "p1", {{"name", "c7"}, {"id", "id-c7"}, {"cluster_type", "imported"}});
  server.Script("DELETE", "/edge/v1/projects/p1/edges/id-c7/",
                fakeplatform::Response::Json(500, {{"status_code", 500}, {"details", nlohmann::json::array()}}));
  // c6 is unknown to the platform, so its deletion goes on to az and fails there. c7's platform
  // deletion then fails and ends the loop, so c7 is not deleted in Azure and c8 is not tried.
  auto stopped = del({"c6", "c7", "c8", "-t", "aks", "-g", "rg", "-y"}, "");
  ASSERT_FALSE(stopped);
  EXPECT_THAT(stopped.error().Text(),
              ::testing::StartsWith("Failed to delete AKS cluster c6: exit status 1 ERROR: (Conflict) the operation "
                                    "aks delete failed\nAKS cluster c6 in resource group rg is left in Azure: "
                                    "delete it with 'az aks delete -n c6 -g rg'\n"));
  EXPECT_THAT(stopped.error().Text(), HasSubstr("\ncould not complete operation delete on resource"));
  EXPECT_THAT(Calls(), ElementsAre(ElementsAre("az", "aks", "delete", "-n", "c6", "-g", "rg", "-y")));
  EXPECT_TRUE(fakeplatform::GetEdgeCluster(server, "p1", "c7"));
  ::unsetenv("TKCTL_STANDIN_FAIL");

  // Another platform error stops the command before the Azure deletion.
  server.Script("GET", "/edge/v1/projects/p1/edges/", fakeplatform::Response::Json(403, {{"detail", "no"}}), 2);
  // c5 has no record, like c2 above, but a refused lookup is not taken to mean "unknown": the
  // command stops and leaves Azure alone.
  auto r = del({"c5", "-t", "aks", "-g", "rg", "-y"}, "");
  EXPECT_FALSE(r);
  EXPECT_TRUE(Calls().empty());

  EXPECT_EQ(del({"-t", "aks", "-g", "rg"}, "").error().Text(), "requires at least 1 arg(s), only received 0");
  EXPECT_EQ(del({"c1", "-t", "gke", "-g", "rg"}, "").error().Text(), "cluster type has to be set to 'aks'");
}

TEST_F(DeprecatedAKS, AddNodePool) {
  auto add = [&](std::vector<std::string> args) {
    return Run(&NewDeprecatedUpdateClusterAKSAddnodepoolOptions,
               {"deprecated", "update", "cluster", "aks", "addnodepool"}, std::move(args));
  };
  // The reverse of creation's check: here the cluster has to exist already, and the lookup is the
  // only az call when it does not.
  auto missing = add({"--cluster-name", "c1", "-g", "rg", "--name", "np2"});
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().Text(), "cluster c1 does not exist in resource-group rg");
  EXPECT_EQ(Calls().size(), 1u);

  ::setenv("TKCTL_STANDIN_EXISTING", "c1", 1);
  // "-1" is taken as the value of --spot-max-price although it starts with a dash, --no-wait is
  // passed on as a bare switch, and the blank --min-count is left out.
  ASSERT_TRUE(add({"--cluster-name", "c1", "-g", "rg", "--name", "np2", "--priority", "Spot", "--spot-max-price",
                   "-1", "--no-wait", "--min-count", "  "}));
  // Takes the last call, as the lookup of the cluster comes before it.
  EXPECT_THAT(Calls().back(), ElementsAre("az", "aks", "nodepool", "add", "--cluster-name", "c1", "--resource-group",
                                          "rg", "--name", "np2", "--priority", "Spot", "--spot-max-price", "-1",
                                          "--no-wait"));
  EXPECT_THAT(factory.out.str(), HasSubstr("Succeeded"));
  EXPECT_THAT(add({"--cluster-name", "c1"}).error().Text(), HasSubstr("resource-group"));
}

}  // namespace
}  // namespace tkctl::commands::aks
