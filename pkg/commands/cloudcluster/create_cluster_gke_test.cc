// `create cluster gke` (and the file road of `create cluster eks`) run in-process against the fake platform with stand-in gcloud and
// kubectl scripts (tests/tools) that record their arguments: the exact argument lists of
// both roads, the fixed pauses taken on the test clock, what a failure part-way removes and
// reports, and that no kubeconfig or manifest file outlives the run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "pkg/commands/cloudcluster/create_cluster_eks.h"
#include "pkg/commands/cloudcluster/create_cluster_gke.h"
#include "pkg/commands/testing/test_factory.h"
#include "pkg/commands/testing/provision_states.h"
#include "pkg/runtime/cli/command.h"
#include "pkg/services/config/config.h"
#include "tests/fakeplatform/client_config.h"
#include "tests/fakeplatform/cluster_create_road.h"
#include "tests/fakeplatform/edge_road.h"
#include "tests/fakeplatform/eks_road.h"
#include "tests/fakeplatform/fake_platform.h"
#include "tests/fakeplatform/provider_road.h"
#include "tests/tools/standin_log.h"

namespace tkctl::commands::cloudcluster {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::HasSubstr;
using testing::Not;
using Call = std::vector<std::string>;

class CloudClusterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An ASSERT, so that no road is installed and no configuration is pointed at a server that did
    // not start.
    ASSERT_TRUE(server.Start());
    fakeplatform::InstallEdgeRoad(server);
    fakeplatform::InstallClusterCreateRoad(server);
    fakeplatform::InstallEksRoad(server);  // after the creation road: its provisioning start marks the record
    fakeplatform::InstallProviderRoad(server);
    server.AddProject("p1", "alpha");
    server.AddProject("p2", "beta");
    fakeplatform::AddLocation(server, "loc1");
    // The manifest text is what the bootstrap download gives for these two names; the first test
    // looks for it again in the printed output and in the file handed to kubectl.
    for (const char* name : {"g1", "g2"}) fakeplatform::SetBootstrap(server, name, "kind: Namespace\n");
    {
      // Project p1 (alpha) is the configured default. The file tests name beta in the document, so
      // a record found under p2 proves that the document's project won.
      config::Config* c = &factory.tracker.config;
      c->Profile = "prod";
      fakeplatform::Reach(*c, server);
      c->ProjectID = "p1";
      c->ProjectName = "alpha";
    }
    // The directory has to exist before a run, since TempDirEmpty looks into it afterwards; it
    // lies under the factory's home, away from the machine's real temporary files.
    tmp = factory.HomePath() / "tmp";
    fs::create_directories(tmp);
    log_file = (factory.HomePath() / "tools.log").string();
    Setenv("TMPDIR", tmp.string());
    Setenv("TKCTL_STANDIN_LOG", log_file);
    Setenv("TKCTL_TOOLS_PATH", TKCTL_STANDIN_TOOLS);
    // Set through Setenv like the others, so a failure picked by one test is undone by TearDown
    // and does not reach the next.
    Setenv("TKCTL_STANDIN_FAIL", "");

  }
  void TearDown() override {
    // A variable that was unset before the test is removed again instead of being left as an empty
    // one, which getenv would report as set.
    for (const auto& [name, value] : saved_env) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }
  void Setenv(const std::string& name, const std::string& value) {
    // Only the first call for a name saves the old value. The failure test sets TKCTL_STANDIN_FAIL
    // once per case, and saving each time would make TearDown restore a value the test itself had
    // set.
    if (!saved_env.count(name)) {
      const char* old = std::getenv(name.c_str());
      saved_env[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    setenv(name.c_str(), value.c_str(), 1);
  }

  // A fresh tree per run: flags keep what a run set.
  utils::Result<void> Execute(const std::vector<std::string>& args) {
    // Replacing root drops the tree of the run before, along with the options bound to it; factory
    // and server stay, so projects, records and the journal carry over between runs of one test.
    root = std::make_unique<cli::Command>("tkctl");
    auto create = std::make_unique<cli::Command>("create");
    auto cluster = std::make_unique<cli::Command>("cluster");
    // Persistent on the parent, so gke and eks both find it by looking up through their ancestors,
    // as ConfigFile does. The same holds for wait and project on the root.
    cluster->PersistentFlags().String("config-file", "f", "", "cluster file");
    auto gke = std::make_unique<cli::Command>("gke");
    BindOptions(*gke, std::make_shared<CreateClusterGKEOptions>(factory));
    auto eks = std::make_unique<cli::Command>("eks");
    BindOptions(*eks, std::make_shared<CreateClusterEKSOptions>(factory));
    cluster->AddCommand(std::move(eks));
    root->PersistentFlags().Bool("wait", "", false, "wait");
    root->PersistentFlags().String("project", "p", "", "project");
    cluster->AddCommand(std::move(gke));
    create->AddCommand(std::move(cluster));
    root->AddCommand(std::move(create));
    factory.HandStreams(*root);  // the call's output: the factory's stream
    // Taken anew in each run, after the test's own Setenv calls; a variable changed after this
    // line does not reach the tools of this run.
    factory.CopyProcessEnvironment();  // the stand-in tools and their settings
    return root->Execute(args);
  }
  // Takes the list by value because the command words are put in front of it: {"g1"} becomes
  // create cluster gke g1.
  utils::Result<void> Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"create", "cluster", "gke"});
    return Execute(args);
  }
  // The tool calls recorded, each its program name and arguments plus the lines the
  // stand-in added about the files it was given.
  std::vector<Call> Calls() const { return ::tkctl::standins::ReadCalls(log_file); }
  // Requests as method and path in the order they arrived. The project and metro list look-ups are
  // left out, so an expected list names just the calls that matter to the road under test.
  std::vector<std::string> Platform() const {
    std::vector<std::string> out;
    for (const auto& r : server.Journal())
      if (r.path != "/auth/v1/projects/" && r.path != "/edge/v1/metros/") out.push_back(r.method + " " + r.path);
    return out;
  }
  // Neither TMPDIR nor the configuration directory holds a file of the GKE flows.
  bool TempDirEmpty() const {
    // TMPDIR is the test's own and must hold nothing at all, while the configuration directory may
    // hold other files, so there only the two name prefixes of these flows count. It may also not
    // exist yet, and iterating over a missing directory would throw.
    if (!fs::is_empty(tmp)) return false;
    if (!fs::exists(factory.context.ConfigDir)) return true;
    for (const auto& e : fs::directory_iterator(factory.context.ConfigDir)) {
      const std::string name = e.path().filename().string();
      if (name.starts_with("gke.") || name.starts_with("bootstrap.gke.")) return false;
    }
    return true;
  }
  // Joins the lines into one text, so that a negative check such as the one for the password
  // covers the whole log at once.
  std::string Log() const {
    std::string all;
    for (const auto& l : factory.log_lines) all += l + "\n";
    return all;
  }

  // Order matters here: members are destroyed from the last to the first, so root goes before the
  // factory its options were built on, and the factory goes before the server.
  fakeplatform::FakePlatform server{fakeplatform::FakePlatform::Options{}};
  test::TestFactory factory;
  std::unique_ptr<cli::Command> root;
  fs::path tmp;
  std::string log_file;
  // The value each changed variable had before the test; nullopt marks one that was not set.
  std::map<std::string, std::optional<std::string>> saved_env;
};

const std::vector<std::string> kRequired = {"--gkeproject", "gp", "--zone", "us-central1-a", "--location", "loc1"};

// The whole successful path from flags: three tool calls, two platform requests, three pauses, and
// no files left behind.
TEST_F(CloudClusterTest, CommandLineRoadCreatesRegistersAndBootstraps) {
  // The two padded values show how blanks are treated: the network of blanks alone is dropped from
  // the gcloud call, while " sub " is passed on with its blanks untrimmed.
  auto args = std::vector<std::string>{"g1", "--password", "s3cret", "--enable-binauthz", "--network", "  ",
                                       "--subnetwork", " sub ", "--region", "us-central1"};
  // The required flags go last on the command line, yet --project comes early in the expected
  // call, so the argument order is fixed by the command and not by the user.
  args.insert(args.end(), kRequired.begin(), kRequired.end());
  auto r = Run(args);
  ASSERT_TRUE(r) << r.error().Text();
  auto calls = Calls();
  ASSERT_EQ(calls.size(), 3u);
  // Disk size, disk type, machine type and node count were not given and show the command's
  // defaults. The location is missing from this call because it belongs to the platform's record,
  // where it appears as the metro.
  EXPECT_EQ(calls[0], (Call{"gcloud", "container", "clusters", "create", "g1", "--project", "gp", "--subnetwork",
                            " sub ", "--enable-binauthz", "--disk-size", "100GB", "--disk-type", "pd-standard",
                            "--machine-type", "e2-medium", "--num-nodes", "3", "--password", "s3cret", "--region",
                            "us-central1", "--zone", "us-central1-a"}));
  EXPECT_EQ(calls[1], (Call{"gcloud", "container", "clusters", "get-credentials", "g1", "--project", "gp", "--zone",
                            "us-central1-a", "KUBECONFIG mode 600"}));
  ASSERT_EQ(calls[2].size(), 7u);
  // The kubeconfig path ends in a part that differs per run, so it is compared with itself here
  // and only its beginning is checked below.
  EXPECT_EQ(Call(calls[2].begin(), calls[2].begin() + 5), (Call{"kubectl", "--kubeconfig", calls[2][2], "apply", "-f"}));
  // Both files lie in the configuration directory.
  EXPECT_TRUE(calls[2][2].starts_with(factory.context.ConfigDir + "/gke.gp.g1.kubeconfig.")) << calls[2][2];
  EXPECT_TRUE(calls[2][5].starts_with(factory.context.ConfigDir + "/bootstrap.gke.gp.g1.")) << calls[2][5];
  EXPECT_EQ(calls[2][6], "manifest mode 600 first line kind: Namespace");
  EXPECT_TRUE(TempDirEmpty());

  // No blueprint request appears because -b was not given; the record below still carries the name
  // default.
  EXPECT_EQ(Platform(), (std::vector<std::string>{"POST /edge/v1/projects/p1/edges/",
                                                  "GET /v2/scheduler/project/p1/cluster/g1/download"}));
  auto record = fakeplatform::GetEdgeCluster(server, "p1", "g1");
  ASSERT_TRUE(record);
  EXPECT_EQ((*record)["cluster_type"], "imported");
  EXPECT_EQ((*record)["provision_params"]["kubernetesProvider"], "GKE");
  EXPECT_EQ((*record)["cluster_blueprint"], "default");
  EXPECT_EQ((*record)["metro"]["name"], "loc1");
  // The three pauses add up to 45 seconds, but the test clock only records them. Both their
  // lengths and their order are pinned.
  EXPECT_EQ(factory.clock.sleeps, (std::vector<std::chrono::nanoseconds>{std::chrono::seconds(5), std::chrono::seconds(10),
                                                                         std::chrono::seconds(30)}));
  std::string out = factory.out.str();
  EXPECT_THAT(out, HasSubstr("Creating cluster g1...done."));
  EXPECT_THAT(out, HasSubstr("kubeconfig entry generated for g1."));
  EXPECT_THAT(out, HasSubstr("kind: Namespace\n"));
  EXPECT_THAT(out, HasSubstr("bootstrapGKEImportedCluster: " + calls[2][5] + "\n"));
  // The real password does reach gcloud, as calls[0] shows; the logged form of the same command
  // line must have it replaced.
  EXPECT_THAT(Log(), HasSubstr("--password <redacted> --region"));
  EXPECT_THAT(Log(), Not(HasSubstr("s3cret")));
}

// The cases fail at successively later steps (create, credentials, manifest download, apply), so
// each one has more to undo than a run that stops at the first step.
TEST_F(CloudClusterTest, AFailedStepRemovesWhatTheRunMade) {
  struct Case {
    const char* fail;  // a tool call, or the platform's manifest download
    std::vector<std::string> platform;  // the writing calls after the failure
    const char* error;
  };
  const char* kDownload = "/v2/scheduler/project/p1/cluster/g1/download";
  const Case cases[] = {
      {"gcloud create", {}, "exit status 1 ERROR: (gcloud.container.clusters.create) simulated failure of create"},
      {"gcloud get-credentials", {}, "exit status 1 ERROR: (gcloud.container.clusters.get-credentials) simulated failure"},
      // On the command-line road a failed manifest download keeps the platform's record.
      {kDownload, {}, "cluster bootstrap"},
      {"kubectl apply", {"DELETE /edge/v1/projects/p1/edges/id-g1/"}, "exit status 1 error: unable to recognize \"manifest\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fail);
    // The server and the log file live across the cases, so both records are emptied first;
    // otherwise a delete from an earlier case would count for this one.
    server.ClearJournal();
    fs::remove(log_file);
    // Compared as string_view to match the text and not the pointer. This case fails at the
    // platform, so the tools have to be told to succeed, while the kubectl case after it needs the
    // download to work again.
    if (std::string_view(c.fail) == kDownload) {
      Setenv("TKCTL_STANDIN_FAIL", "");
      server.Script("GET", kDownload,
                    fakeplatform::Response::Json(500, {{"status_code", 500}, {"details", json::array()}}));
    } else {
      Setenv("TKCTL_STANDIN_FAIL", c.fail);
    }
    auto r = Run(std::vector<std::string>{"g1", "--gkeproject", "gp", "--zone", "z1", "--location", "loc1"});
    ASSERT_FALSE(r);
    EXPECT_THAT(r.error().Text(), HasSubstr(c.error));
    auto calls = Calls();
    ASSERT_FALSE(calls.empty());
    // Only a failed create leaves no cluster behind; every other case fails when one already
    // exists.
    bool created = std::string(c.fail) != "gcloud create";
    // Checks both directions at once: the delete must be the last tool call when a cluster was
    // made, and must not be when creation itself failed. --async returns without waiting for the
    // deletion and --quiet keeps gcloud from prompting.
    EXPECT_EQ(calls.back() == (Call{"gcloud", "container", "clusters", "delete", "g1", "--project", "gp", "--zone",
                                    "z1", "--async", "--quiet"}),
              created);
    std::vector<std::string> deletes;
    for (const auto& p : Platform())
      if (p.starts_with("DELETE")) deletes.push_back(p);
    // Only the apply case removes the platform's record, by its id id-g1 and not by its name.
    EXPECT_EQ(deletes, c.platform);
    EXPECT_TRUE(TempDirEmpty());
  }
}

TEST_F(CloudClusterTest, ArgumentsAndRequiredFlags) {
  // The argument count is checked before the required flags: this run lacks both and is told only
  // about the argument.
  EXPECT_EQ(Run({}).error().Text(), "accepts 1 arg(s), received 0");
  EXPECT_EQ(Run({"a", "b"}).error().Text(), "accepts 1 arg(s), received 2");
  // A region does not stand in for the zone, which is a required flag of its own.
  EXPECT_EQ(Run({"a", "--gkeproject", "gp", "--location", "loc1", "--region", "r"}).error().Text(),
            "required flag(s) \"zone\" not set");
  // Here --zone is on the command line, so the required-flag check lets it through and a later
  // check of the value stops the run.
  EXPECT_EQ(Run({"a", "--gkeproject", "gp", "--location", "loc1", "--zone", ""}).error().Text(),
            "must specify GKE region or zone");
  EXPECT_EQ(Run({"a", "--gkeproject", "gp", "--location", "nowhere", "--zone", "z"}).error().Text(),
            "resource nowhere of type location not found");
  // The blueprint is checked only when the flag is given; one that is not published stops the run.
  fakeplatform::AddBlueprint(server, "p1", "draft", false, false);
  EXPECT_EQ(Run({"a", "--gkeproject", "gp", "--location", "loc1", "--zone", "z", "-b", "draft"}).error().Text(),
            "blueprint draft is not published");
  // One check for all the runs above: each was refused before any tool was started, so there was
  // nothing to remove.
  EXPECT_TRUE(Calls().empty());
}

TEST_F(CloudClusterTest, FileRoadUsesADeploymentAndItsProject) {
  // A file with a gkeconfigfile and a region but no zone, whose project differs from the
  // configured one. The labels are written team first, then env.
  std::string file = (factory.HomePath() / "gke.yaml").string();
  std::ofstream(file) << "kind: Cluster\nmetadata:\n  name: g2\n  project: beta\n  labels:\n    team: a\n    env: qa\n"
                         "spec:\n  type: gke\n  location: loc1\n  gkeproject: gp\n  gkeregion: us-east1\n"
                         "  gkeconfigfile: dm.yaml\n  blueprint: default\n";
  // Added to p2 because the file road checks the blueprint in the document's project.
  fakeplatform::AddBlueprint(server, "p2", "default", true, true);
  auto r = Execute({"create", "cluster", "gke", "-f", file});
  ASSERT_TRUE(r) << r.error().Text();
  auto calls = Calls();
  ASSERT_EQ(calls.size(), 3u);
  // The labels come out ordered by key, env=qa,team=a, and not as written in the file.
  EXPECT_EQ(calls[0], (Call{"gcloud", "deployment-manager", "deployments", "create", "g2", "--project", "gp",
                            "--config", "dm.yaml", "--labels", "env=qa,team=a"}));
  // With only gkeregion in the file the credentials are fetched by --region, unlike on the flags
  // road, where the zone is used.
  EXPECT_EQ(calls[1], (Call{"gcloud", "container", "clusters", "get-credentials", "g2", "--project", "gp", "--region",
                            "us-east1", "KUBECONFIG mode 600"}));
  EXPECT_TRUE(fakeplatform::GetEdgeCluster(server, "p2", "g2"));
  EXPECT_TRUE(TempDirEmpty());
  // The file's name and size reach the log, not its text.
  EXPECT_THAT(Log(), HasSubstr("file is: " + file + " (" + std::to_string(fs::file_size(file)) + " bytes)"));
  EXPECT_THAT(Log(), Not(HasSubstr("gkeconfigfile: dm.yaml")));

  // A registration the platform refuses deletes the deployment, and nothing else.
  fs::remove(log_file);
  // The registration comes after the deployment was created, so this refusal has something to
  // undo.
  server.Script("POST", "/edge/v1/projects/p2/edges/",
                fakeplatform::Response::Json(500, {{"status_code", 500}, {"details", json::array()}}));
  auto failed = Execute({"create", "cluster", "gke", "-f", file});
  ASSERT_FALSE(failed);
  // The deletion names the deployment and carries neither zone nor region, unlike the cluster
  // deletion of the flags road.
  EXPECT_EQ(Calls().back(), (Call{"gcloud", "deployment-manager", "deployments", "delete", "g2", "--project", "gp",
                                  "--async", "--quiet"}));

  // Opening the stream empties the file first, so g3 replaces g2. It gives neither a zone nor a
  // region, and the error names the zone.
  std::ofstream(file) << "kind: Cluster\nmetadata:\n  name: g3\nspec:\n  type: gke\n  gkeproject: gp\n"
                         "  gkeconfigfile: dm.yaml\n";
  EXPECT_EQ(Execute({"create", "cluster", "gke", "-f", file}).error().Text(),
            "gkezone is required for cluster type 'gke'");
  // The file still lacks its zone, but the error is about the extra word: arguments are checked
  // before the file's content.
  EXPECT_EQ(Execute({"create", "cluster", "gke", "-f", file, "extra"}).error().Text(),
            "unknown command \"extra\" for \"tkctl create cluster gke\"");
}

TEST_F(CloudClusterTest, EksFileRoadSendsTheWholeFileInTheDocumentsProject) {
  // The document names the provider aws-creds; the update must carry the id cred-2 that belongs to
  // it in p2.
  fakeplatform::PutProvider(server, "p2", {{"ID", "cred-2"}, {"name", "aws-creds"}, {"provider", 1}});
  fakeplatform::AddBlueprint(server, "p2", "default", true, true);
  fakeplatform::AddBlueprint(server, "p2", "draft", false, false);
  std::string file = (factory.HomePath() / "eks.yaml").string();
  // The stream is a temporary that closes at the end of the statement, so the whole text is on
  // disk before Execute reads it.
  auto write = [&](const std::string& text) { std::ofstream(file, std::ios::trunc) << text; };
  const std::string cluster_doc =
      "kind: Cluster\nmetadata:\n  name: e5\n  project: beta\n  labels:\n    team: a\nspec:\n  type: eks\n"
      "  cloudprovider: aws-creds\n";
  const std::string text = cluster_doc + "---\nkind: ClusterConfig\nmetadata:\n  name: e5\n  region: us-east-2\n";
  write(text);
  auto r = Execute({"create", "cluster", "eks", "-f", file});
  ASSERT_TRUE(r) << r.error().Text();
  std::vector<std::string> writes;
  json updated;
  for (const auto& q : server.Journal()) {
    // Look-ups are skipped, so what remains is the exact order of changes: create, update, labels,
    // and provisioning last, once the record is complete.
    if (q.method == "GET") continue;
    writes.push_back(q.method + " " + q.path);
    // The labels and provision requests have longer paths, so the exact match picks out the one
    // update that carries the configuration.
    if (q.method == "PUT" && q.path == "/edge/v1/projects/p2/edges/id-e5/") updated = json::parse(q.body);
  }
  EXPECT_EQ(writes, (std::vector<std::string>{"POST /edge/v1/projects/p2/edges/", "PUT /edge/v1/projects/p2/edges/id-e5/",
                                              "PUT /edge/v1/projects/p2/edges/id-e5/labels/",
                                              "PUT /edge/v1/projects/p2/edges/id-e5/provision/"}));
  EXPECT_EQ(updated["description"], "TKCTL Created EKS Cluster");
  EXPECT_EQ(updated["edge_provider_params"]["params_type"], 2);
  // The data is the file's full text, with the cluster document and the separator, not only the
  // ClusterConfig part.
  EXPECT_EQ(updated["edge_provider_params"]["data"], text);
  // Built from the region in the ClusterConfig document, us-east-2, with aws/ in front.
  EXPECT_EQ(updated["Metro"]["name"], "aws/us-east-2");
  EXPECT_EQ(updated["provider_id"], "cred-2");

  struct Case {
    std::string text;
    const char* error;
  };
  // Several cases pair a faulty cluster document with a second one of kind x, and the error is
  // still about the first, so the cluster document's checks, blueprint included, come before the
  // second is looked at. The blueprintversion case names no blueprint and is treated as using the
  // default one.
  const Case cases[] = {
      {"", "TKCTL config YAML and EKS configuration YAML required"},
      {cluster_doc, "TKCTL config YAML and EKS configuration YAML required"},
      {cluster_doc + "---\nkind: ClusterConfig\nmetadata:\n  name: other\n  region: us-east-2\n",
       "Cluster name in YAML file and EKS config file mismatch: other e5"},
      {cluster_doc + "---\nkind: ClusterConfig\nmetadata:\n  name: e5\n",
       "Error in EKS configuration YAML: Region cannot be empty"},
      {cluster_doc + "---\nkind: ClusterConfig\n", "Error in EKS configuration YAML: Metadata cannot be empty"},
      {"kind: Cluster\nmetadata:\n  name: e5\nspec:\n  type: aws-eks\n---\nkind: x\n",
       "cluster types is not eks, type is aws-eks"},
      {"kind: Cluster\nmetadata:\n  name: e5\nspec:\n  type: eks\n---\nkind: x\n", "Cloud Provider cannot be empty"},
      {"kind: ClusterConfig\n---\nkind: x\n",
       "please provide a correct yaml config for resource cluster, kind was ClusterConfig"},
      {"kind: Cluster\nmetadata:\n  name: e5\n  project: beta\nspec:\n  type: eks\n  cloudprovider: c\n"
       "  blueprintversion: v1\n---\nkind: x\n",
       "blueprint version cannot be specified for default blueprint"},
      {"kind: Cluster\nmetadata:\n  name: e5\n  project: beta\nspec:\n  type: eks\n  cloudprovider: c\n"
       "  blueprint: draft\n---\nkind: x\n",
       "blueprint draft is not published"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    server.ClearJournal();
    write(c.text);
    auto failed = Execute({"create", "cluster", "eks", "-f", file});
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().Text(), c.error);
    // A refused file may cause look-ups but no change on the platform, so a user can correct it
    // and run again.
    for (const auto& q : server.Journal()) EXPECT_EQ(q.method, "GET") << q.path;
  }
}

// Documents with this apiVersion bypass the create, update and provision requests of the test
// above and are sent in a single apply request.
TEST_F(CloudClusterTest, EksCurrentFormGoesToTheDeclarativeApplyAlone) {
  std::string file = (factory.HomePath() / "eks3.yaml").string();
  std::ofstream(file) << "apiVersion: infra.plexora/v3\nkind: Cluster\nmetadata:\n  name: e6\n  project: alpha\n"
                         "spec:\n  type: aws-eks\n  blueprint: default\n---\napiVersion: infra.plexora/v3\n"
                         "kind: Cluster\nmetadata:\n  name: e7\nspec:\n  type: aws-eks\n";
  auto r = Execute({"create", "cluster", "eks", "-f", file});
  ASSERT_TRUE(r) << r.error().Text();
  std::vector<fakeplatform::Request> applies;
  for (const auto& q : server.Journal())
    if (q.method != "GET") applies.push_back(q);
  ASSERT_EQ(applies.size(), 1u);  // the first document only
  // The document names alpha, so the request goes to p1.
  EXPECT_EQ(applies[0].path, "/edge/v1/projects/p1/clusterctl/");
  EXPECT_THAT(applies[0].body, HasSubstr("e6"));
  EXPECT_THAT(applies[0].body, Not(HasSubstr("e7")));

  // A current-form document the grouping keeps apart from current-form clusters sends nothing.
  server.ClearJournal();
  std::ofstream(file, std::ios::trunc) << "apiVersion: infra.plexora/v3\nkind: Cluster\nmetadata:\n  name: e8\n"
                                          "spec:\n  type: Eksa_bm\n";
  // The run reports success even though nothing was sent, so the journal check below is what tells
  // this outcome apart from an apply.
  ASSERT_TRUE(Execute({"create", "cluster", "eks", "-f", file}));
  for (const auto& q : server.Journal()) EXPECT_EQ(q.method, "GET") << q.path;
}

TEST_F(CloudClusterTest, EksWaitFollowsTheNewCluster) {
  fakeplatform::PutProvider(server, "p1", {{"ID", "cred-1"}, {"name", "aws-creds"}, {"provider", 1}});
  // The route is set up once and answers from these two strings, so assigning to them further down
  // changes what later runs are told. They have to outlive those runs.
  std::string state = "READY", provision = "CLUSTER_PROVISION_COMPLETE";
  test::RouteProvisionStates(server, state, provision);
  ASSERT_TRUE(Execute({"create", "cluster", "eks", "w1", "aws-creds", "--node-ami-family", "Bottlerocket", "--wait"}));
  int reads = 0;
  for (const auto& q : server.Journal()) reads += q.method == "GET" && q.path == "/edge/v1/projects/p1/edges/";
  // Shows that the wait did ask for the cluster's state, without fixing how often it asks.
  EXPECT_GE(reads, 1);

  // A wait that fails, or runs out of time (on the test clock), leaves the record: the
  // error says so, and how to remove it.
  struct Case {
    const char* name;
    const char* state;
    const char* provision;
    const char* error;
  } cases[] = {
      {"w2", "FAILED", "CLUSTER_PROVISION_FAILED", "cluster provision failed"},
      {"w3", "PROVISIONING", "CLUSTER_PROVISION_INPROGRESS", "create cluster command timed out"},
  };
  for (const auto& c : cases) {
    // w2 reports a final failure, while w3 stays in progress, so only the time limit can end its
    // wait.
    state = c.state;
    provision = c.provision;
    auto failed =
        Execute({"create", "cluster", "eks", c.name, "aws-creds", "--node-ami-family", "Bottlerocket", "--wait"});
    ASSERT_FALSE(failed) << c.name;
    // The cause comes first and the advice follows on a new line; for w2 the text begins with
    // cluster provision failed and ends by naming tkctl delete cluster w2.
    EXPECT_EQ(failed.error().Text(), std::string(c.error) + "\nthe cluster " + c.name +
                                         " was created on the platform and is left as it is; remove it with "
                                         "\"tkctl delete cluster " + c.name + "\" if it is not wanted");
    EXPECT_TRUE(fakeplatform::GetEdgeCluster(server, "p1", c.name)) << c.name;
  }
}

}  // namespace
}  // namespace tkctl::commands::cloudcluster
