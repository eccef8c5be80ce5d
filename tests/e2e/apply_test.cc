// `tkctl apply -f` through the built binary against the fake platform: the table's order
// of kinds, templates and values, dry run, `write`, failures and their count, unknown
// kinds, acting as another user, and `status apply`.
#include <sys/stat.h>

#include <sstream>

#include <gtest/gtest.h>

#include "tests/e2e/apply_fixture.h"
#include "tests/fakeplatform/edge_road.h"

namespace tkctl::tests::e2e {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

using ApplyTest = ApplyFixture;

TEST_F(ApplyTest, KindsGoInTableOrderAndDocumentsOfAKindInFileOrder) {
  auto file = env.WriteFile("res.yaml", Join({ClusterDoc("c1"), AddonDoc("a2"), ClusterDoc("c0"), AddonDoc("a1")}));
  auto r = env.Run({"apply", "-f", file});
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_THAT(Calls(), ElementsAre("POST /apis/infra.plexora/v3/projects/p1/addons",
                                   "POST /apis/infra.plexora/v3/projects/p1/addons",
                                   "POST /apis/infra.plexora/v3/projects/p1/clusters",
                                   "GET /apis/infra.plexora/v3/projects/p1/clusters/c1/status",
                                   "POST /apis/infra.plexora/v3/projects/p1/clusters",
                                   "GET /apis/infra.plexora/v3/projects/p1/clusters/c0/status"));
  std::vector<std::string> names;
  for (const auto& req : server.Journal())
    if (req.method == "POST") names.push_back(nlohmann::json::parse(req.body)["metadata"]["name"]);
  EXPECT_THAT(names, ElementsAre("a2", "a1", "c1", "c0"));
  // Each cluster's task set is shown.
  EXPECT_THAT(r.out, HasSubstr("\"tasksetId\": \"ts-c1\""));
  EXPECT_THAT(r.out, HasSubstr("\"tasksetId\": \"ts-c0\""));
}

// The order in which apply works through the kinds, stated here once and checked against
// what the program reports for a file holding one document of every kind but the clusters
// (placed in reverse). In a dry run each document gives one line, in the order worked
// through: a kind this build cannot apply is named by its document ("<kind> <name>: not
// supported by this build", the name being the key here); any other kind gives the dry-run
// notice with its type word. The clusters end the first part and are checked by the tests
// above and below.
TEST_F(ApplyTest, EveryKindInTheOrderOfTheWalk) {
  const std::vector<std::string> order = {
      "Project", "Addon", "Blueprint", "AlertConfiguration", "OrganizationAlertConfiguration", "SecretSealer",
      "Namespace", "Workload", "WorkloadTemplate", "InfraProvisionerv2", "InfraProvisioner", "Repositoryv2",
      "Repository", "Pipelinev2", "Pipeline", "Triggerv2", "Agentv2", "Agent", "ClusterTemplate",
      "ClusterTemplateSnapshot", "SecretStore",
      // Only when the file holds no current-form cluster.
      "OPAConstraintTemplate", "OPAConstraint", "OPAPolicy", "OPAProfile", "Catalog", "SecretProviderClass",
      "NetworkPolicyProfile", "MeshProfile", "ClusterNetworkPolicy", "ClusterMeshRule", "ClusterNetworkPolicyRule",
      "ClusterMeshPolicy", "NamespaceNetworkPolicy", "NamespaceMeshRule", "NamespaceNetworkPolicyRule",
      "NamespaceMeshPolicy", "ContainerRegistry", "CostProfile", "Credentials", "ChargebackGroup",
      "ChargebackGroupReport", "ChargebackShare", "TagGroup", "ProjectTagsAssociation", "FleetPlan",
      "ChargebackCommonServicesPolicy", "Override", "AddonOverride", "ClusterQuotaOverride", "HOVURule", "HOVUPolicy",
      "CustomRole", "Environment", "EnvironmentTemplate", "ResourceTemplate", "ConfigContext", "Driver",
      "WorkflowHandler", "BreakGlassAccess", "AgentPool"};
  std::vector<std::string> docs;
  for (auto key = order.rbegin(); key != order.rend(); ++key) {
    // The older forms are told by their API version: kind "Pipeline" of config.corvane/v2
    // is the key "Pipelinev2".
    const bool older = key->ends_with("v2");
    const std::string kind = older ? key->substr(0, key->size() - 2) : *key;
    docs.push_back("apiVersion: " + std::string(older ? "config.corvane/v2" : "example.plexora/v3") + "\nkind: " +
                   kind + "\nmetadata:\n  name: " + *key + "\n  project: p1\n");
  }
  auto r = env.Run({"apply", "-f", env.WriteFile("all.yaml", Join(docs)), "--dry-run"});
  EXPECT_EQ(r.exit_code, 0) << r.err;  // every kind of the table is applied by this build
  EXPECT_TRUE(Calls().empty());
  std::vector<std::string> walked;
  const std::string notice = "Dry run unsupported for resource type \"";
  const std::string unsupported = ": not supported by this build";
  std::istringstream lines(r.err);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(notice)) {
      std::string word = line.substr(notice.size(), line.find('"', notice.size()) - notice.size());
      // The one row whose notice word is not its key.
      if (word == "InfraProvisionerV3") word = "InfraProvisioner";
      // An older form's row gives the notice word of its kind: where the walk expects the
      // older form's key, the word names that row.
      const size_t at = walked.size();
      if (at < order.size() && order[at] != word && order[at] == word + "v2") word += "v2";
      walked.push_back(word);
    } else if (line.ends_with(unsupported)) {
      std::string named = line.substr(0, line.size() - unsupported.size());
      walked.push_back(named.substr(named.find(' ') + 1));
    }
  }
  EXPECT_EQ(walked, order);
  EXPECT_THAT(r.err, Not(HasSubstr("documents failed")));
}

TEST_F(ApplyTest, TemplatesSeeTheRunsEnvironmentAsAMapAndThroughEnv) {
  env.Set("TKCTL_TEMPLATE_NAME", "from-env");
  auto tmpl = env.WriteFile("addon.tmpl",
                            "apiVersion: infra.plexora/v3\nkind: Addon\nmetadata:\n  name: {{ .env.TKCTL_TEMPLATE_NAME }}\n"
                            "  project: p1\nspec:\n  version: {{ env \"TKCTL_TEMPLATE_NAME\" }}-v1\n"
                            "  namespace: {{ env \"TKCTL_TEMPLATE_UNSET\" }}logging\n");
  auto values = env.WriteFile("v.yaml", "other: 1\n");
  auto r = env.Run({"apply", "-t", tmpl, "--values", values, "--test-template"});
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_THAT(r.out, HasSubstr("name: from-env\n"));
  EXPECT_THAT(r.out, HasSubstr("version: from-env-v1\n  namespace: logging\n"));
  EXPECT_TRUE(Calls().empty());
}

TEST_F(ApplyTest, TemplatesRenderWithTwoValuesFilesBeforeTheApplyAndWriteIsPrivate) {
  auto tmpl = env.WriteFile("addon.tmpl",
                            "apiVersion: infra.plexora/v3\nkind: Addon\nmetadata:\n  name: {{ .name }}\n"
                            "  project: p1\nspec:\n  version: {{ .version }}\n  namespace: logging\n");
  // The first values file that sets a key wins.
  auto v1 = env.WriteFile("v1.yaml", "name: from-first\n");
  auto v2 = env.WriteFile("v2.yaml", "name: from-second\nversion: v7\n");
  auto out = env.Home() + "/out.yaml";
  auto r = env.Run({"apply", "-t", tmpl, "--values", v1, "--values", v2, "--write", out});
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  ASSERT_EQ(Calls().size(), 1u);
  auto sent = nlohmann::json::parse(server.Journal().back().body);
  EXPECT_EQ(sent["metadata"]["name"], "from-first");
  EXPECT_EQ(sent["spec"]["version"], "v7");
  // The rendered text is printed and written, readable by the owner only.
  EXPECT_THAT(r.out, HasSubstr("name: from-first"));
  const std::string rendered = ReadFile(out);
  EXPECT_THAT(rendered, HasSubstr("name: from-first"));
  struct stat st {};
  ASSERT_EQ(::stat(out.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // test-template renders and appends again, and applies nothing.
  server.ClearJournal();
  r = env.Run({"apply", "-t", tmpl, "--values", v1, "--values", v2, "--write", out, "--test-template"});
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(ReadFile(out), rendered + rendered);
  ASSERT_EQ(::stat(out.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(ApplyTest, RenderedTextGoesBeforeTheFile) {
  auto tmpl = env.WriteFile("addon.tmpl", AddonDoc("{{ .name }}"));
  auto values = env.WriteFile("v.yaml", "name: rendered\n");
  auto file = env.WriteFile("res.yaml", AddonDoc("from-file"));
  auto r = env.Run({"apply", "-f", file, "-t", tmpl, "--values", values});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::vector<std::string> names;
  for (const auto& req : server.Journal())
    if (req.method == "POST") names.push_back(nlohmann::json::parse(req.body)["metadata"]["name"]);
  EXPECT_THAT(names, ElementsAre("rendered", "from-file"));
}

TEST_F(ApplyTest, DryRunChangesNothing) {
  auto file = env.WriteFile("res.yaml", Join({AddonDoc("a1"), ClusterDoc("c1")}));
  auto r = env.Run({"apply", "-f", file, "--dry-run"});
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  // The add-on cannot dry-run: it is named and skipped. The cluster asks the platform
  // for its plan only.
  EXPECT_THAT(r.err, HasSubstr("Dry run unsupported for resource type \"Addon\". Skipping apply operation.\n"));
  EXPECT_THAT(Calls(), ElementsAre("POST /apis/infra.plexora/v3/projects/p1/clusters/c1/applydryrun"));
  EXPECT_THAT(r.out, HasSubstr("\"tasksetId\": \"ts-c1\""));
  EXPECT_FALSE(server.Get("apis/infra.plexora/v3/p1/addons/a1"));

  // With wait it fails before any file is read, even a missing one.
  r = env.Run({"apply", "-f", env.Home() + "/missing.yaml", "--dry-run", "--wait"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.err, HasSubstr("wait flag cannot be set during dryrun"));
}

TEST_F(ApplyTest, OneFailingDocumentAmongFive) {
  struct Case {
    const char* name;
    Args docs;
    std::string failure_line;
  };
  // A document the platform refuses (the cluster comes last in the table), and one refused
  // before it is sent (an older pipeline without stages, in the middle of the file).
  const Case cases[] = {
      {"refused", {ClusterDoc("c9"), AddonDoc("a1"), AddonDoc("a2"), AddonDoc("a3"), AddonDoc("a4")},
       "cluster Apply failed."},
      {"refused before sending",
       {AddonDoc("a1"), AddonDoc("a2"),
        "apiVersion: config.corvane/v2\nkind: Pipeline\nmetadata:\n  name: build\n", AddonDoc("a3"),
        AddonDoc("a4")},
       "Failed to create/update pipeline. Reason: Atleast one stage and one edge is required for the pipeline"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.ClearJournal();
    server.Script("POST", "/apis/infra.plexora/v3/projects/p1/clusters",
                  fakeplatform::Response::Json(500, {{"error", "quota exceeded"}}));
    auto r = env.Run({"apply", "-f", env.WriteFile("five.yaml", Join(c.docs))});
    EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
    EXPECT_THAT(r.err, HasSubstr(c.failure_line));
    for (const char* addon : {"a1", "a2", "a3", "a4"})
      EXPECT_TRUE(server.Get(std::string("apis/infra.plexora/v3/p1/addons/") + addon)) << addon;
    int addon_posts = 0;
    for (const auto& call : Calls()) addon_posts += call == "POST /apis/infra.plexora/v3/projects/p1/addons";
    EXPECT_EQ(addon_posts, 4);
  }
}

TEST_F(ApplyTest, TemplatesBeforeSnapshotsInTheProjectTheyName) {
  auto file = env.WriteFile(
      "tmpl.yaml",
      Join({"apiVersion: infra.plexora/v3\nkind: ClusterTemplateSnapshot\nmetadata:\n  name: s1\n"
            "  project: beta\n  templateName: t1\n",
            "apiVersion: infra.plexora/v3\nkind: ClusterTemplateSnapshot\nmetadata:\n  name: s2\n"
            "  templateName: nope\n",
            "apiVersion: infra.plexora/v3\nkind: ClusterTemplate\nmetadata:\n  name: t1\n  project: beta\n"}));
  auto r = env.Run({"apply", "-f", file});
  EXPECT_EQ(r.exit_code, 1);
  std::vector<std::string> calls;
  for (const auto& req : server.Journal())
    if (req.path.starts_with("/clusterconfig/")) calls.push_back(req.method + " " + req.path + "?" + req.query);
  EXPECT_THAT(calls, ElementsAre("POST /clusterconfig/v1/projects/p2/templates?",
                                 "GET /clusterconfig/v1/projects/p2/templates?options.name=t1",
                                 "POST /clusterconfig/v1/projects/p2/templates/tmpl-t1/snapshots?",
                                 "GET /clusterconfig/v1/projects/p1/templates?options.name=nope"));
  // The snapshot of an unknown template is reported and counted; the replies are shown.
  EXPECT_THAT(r.err, HasSubstr("Reason: no templates found nope\n"));
  EXPECT_THAT(r.err, HasSubstr("1 of 3 documents failed"));
  EXPECT_THAT(r.out, HasSubstr("\"id\": \"snap-s1\""));
  nlohmann::json posted;
  for (const auto& req : server.Journal())
    if (req.method == "POST" && req.path.ends_with("/snapshots")) posted = nlohmann::json::parse(req.body);
  EXPECT_EQ(posted["request_type"], "TEMPLATE_FILE");
  EXPECT_EQ(posted["publish"], true);
  EXPECT_THAT(posted["input_template"].get<std::string>(), HasSubstr("templateName: t1"));
}

TEST_F(ApplyTest, FailuresAreCountedInTheSummary) {
  auto file = env.WriteFile("res.yaml",
                            Join({AddonDoc("a1"), "apiVersion: example.org/v1\nkind: Widget\nmetadata:\n  name: w1\n",
                                  "apiVersion: config.corvane/v2\nkind: Pipeline\nmetadata:\n  name: build\n"}));
  auto r = env.Run({"apply", "-f", file});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.err, HasSubstr("Widget w1: unknown kind, not applied\n"));
  // An older pipeline document without stages is refused by its own check.
  EXPECT_THAT(r.err, HasSubstr("Pipeline build (document 3 of " + file +
                               "): Failed to create/update pipeline. Reason: Atleast one stage and one edge is "
                               "required for the pipeline\n"));
  EXPECT_THAT(r.err, HasSubstr("2 of 3 documents failed"));
  EXPECT_TRUE(server.Get("apis/infra.plexora/v3/p1/addons/a1"));
}

TEST_F(ApplyTest, KindsAfterCurrentFormClustersAreNamedNotApplied) {
  auto file = env.WriteFile(
      "res.yaml", Join({"apiVersion: opa.plexora/v3\nkind: OPAPolicy\nmetadata:\n  name: pol\n", ClusterDoc("c1")}));
  auto r = env.Run({"apply", "-f", file});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_THAT(r.err, HasSubstr("OPAPolicy pol: not applied: the file holds current-form clusters\n"));
  EXPECT_THAT(Calls(), ElementsAre("POST /apis/infra.plexora/v3/projects/p1/clusters",
                                   "GET /apis/infra.plexora/v3/projects/p1/clusters/c1/status"));
}

TEST_F(ApplyTest, OwnV3FlagSendsPelvoClustersToTheCurrentForm) {
  auto file = env.WriteFile("pelvo.yaml",
                            "apiVersion: infra.plexora/v3\nkind: Cluster\nmetadata:\n  name: edge1\n  project: p1\n"
                            "spec:\n  type: pelvo\n  config:\n    kubernetesVersion: v1.28.5\n"
                            "    nodes:\n      - hostname: n1\n");
  // Older form: the declarative cluster apply checks the new nodes over SSH first; a node
  // without SSH data fails the check, the cluster is reported, counted, and nothing is sent.
  auto r = env.Run({"apply", "-f", file});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.out, HasSubstr("Node public IP address is not provided in ssh config section for node n1"));
  EXPECT_THAT(r.err, HasSubstr("Error: Error performing apply on cluster \"edge1\": Node validation failed\n"
                               "1 of 1 documents failed"));
  for (const auto& call : Calls()) EXPECT_EQ(call.rfind("GET ", 0), 0u) << call;
  server.ClearJournal();
  // Current form: the typed Pelvo road checks the node before anything is applied; a node
  // without its architecture stops the run after the status look-up alone.
  r = env.Run({"apply", "-f", file, "--v3"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.out, HasSubstr("Cluster not found, proceeding with the creation\n"));
  EXPECT_THAT(r.err, HasSubstr("Error: Cluster edge1 (document 1 of " + file +
                               "): cluster Apply failed.\nUpstream Error details: arch is empty for node n1"));
  EXPECT_THAT(Calls(), ElementsAre("GET /apis/infra.plexora/v3/projects/p1/clusters/edge1/status"));
}

TEST_F(ApplyTest, DebugLinesNameDocumentsNeverTheirText) {
  auto file = env.WriteFile("res.yaml", AddonDoc("a1", "p1", "secret-token-123"));
  auto r = env.Run({"apply", "-f", file, "--debug"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_THAT(r.err, HasSubstr("apply Addon 'a1' in project 'p1'"));
  EXPECT_THAT(r.err + r.out, Not(HasSubstr("secret-token-123")));
  // The typed client's trace lines go to standard error too, after the local date and time.
  EXPECT_THAT(r.err, testing::ContainsRegex("[0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} request  [A-Z]+  url  " +
                                            server.BaseURL() + "/apis/infra.plexora/v3/projects/p1/addons"));
  EXPECT_THAT(r.err, testing::ContainsRegex(" response status  [0-9]+\n"));
}

TEST_F(ApplyTest, AsUserActsWithThatUsersKey) {
  fakeplatform::AddUser(server, "u1", "dev@example.com", false, "dev-key", "dev-secret");
  fakeplatform::AddUser(server, "u2", "boss@example.com", true, "boss-key", "boss-secret");
  std::vector<std::string> keys;
  server.Route("POST", "/apis/infra.plexora/v3/projects/p1/addons",
               [&keys](fakeplatform::FakePlatform&, const fakeplatform::Request& req, const std::smatch&) {
                 keys.push_back(req.Header("X-Api-Key"));
                 return fakeplatform::Response::Json(200, nlohmann::json::parse(req.body));
               });
  auto file = env.WriteFile("res.yaml", AddonDoc("a1"));

  auto r = env.Run({"apply", "-f", file, "--as-user", "boss@example.com"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.err, HasSubstr("--as-user cannot have ORGADMIN role"));
  EXPECT_TRUE(keys.empty());

  r = env.Run({"apply", "-f", file, "--as-user", "dev@example.com", "--debug"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_THAT(keys, ElementsAre("dev-key"));
  EXPECT_THAT(r.err + r.out, Not(HasSubstr("dev-secret")));
}

TEST_F(ApplyTest, ArgumentChecks) {
  // Each argument error ends with the command's examples: the file lines, then the
  // template and values lines.
  const std::string examples =
      "See examples: \n\n"
      "  Using config file\n"
      "    tkctl apply -f full-pipeline.yaml\n"
      "    tkctl apply -f cluster-config.yaml\n"
      "    tkctl apply --templates resource-template.yaml --values values.yaml\n"
      "    tkctl apply --templates resource-template.yaml --values values.yaml --write out.yaml --test-template\n";
  auto r = env.Run({"apply", "-f", "x.yaml", "extra"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.err, HasSubstr("when providing the -f flag, no other local flags or arguments are needed. " + examples));
  r = env.Run({"apply", "--values", "v.yaml"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.err, HasSubstr("when providing the - flag values are required. " + examples));
  r = env.Run({"apply", "--templates", "t.tmpl"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.err, HasSubstr("when providing the -t flag values are required. " + examples));
  r = env.Run({"apply"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(Calls().empty());
}

TEST_F(ApplyTest, StatusApplyShowsTheTaskSet) {
  fakeplatform::PutTaskSet(server, "p1", "ts-42", {{"taskset_id", "ts-42"}, {"status", "TASKSET_COMPLETE"}});
  auto r = env.Run({"status", "apply", "ts-42"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  const auto last = server.Journal().back();
  EXPECT_EQ(last.path, "/edge/v1/projects/p1/clusterctl/taskset/ts-42/");
  EXPECT_TRUE(last.signature_ok) << last.verify_error;
  EXPECT_THAT(r.out, HasSubstr("\"taskset_id\": \"ts-42\""));

  r = env.Run({"status", "apply"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.err, HasSubstr("accepts 1 arg(s), received 0"));
}

TEST_F(ApplyTest, SecretSealersGoThroughTheIntegrationsClientAndTheFirstFailureEnds) {
  auto sealer = [](const std::string& name, const std::string& spec) {
    return "apiVersion: integrations.plexora/v3\nkind: SecretSealer\nmetadata:\n  name: " + name +
           "\n  project: p1\nspec:" + spec;
  };
  const std::string kubeseal = "\n  type: KubeSeal\n  version: v1\n";
  const std::string sealers = "POST /apis/integrations.plexora/v3/projects/p1/secretsealers";
  const std::string addons = "POST /apis/infra.plexora/v3/projects/p1/addons";
  struct Case {
    const char* name;
    Args docs;
    bool refused;                     // the platform refuses the first sealer
    int exit_code;
    Args calls;   // in order; the add-on's row comes first
    std::string err;                  // a line the run prints, or "" for none
  };
  const Case cases[] = {
      {"accepted", {sealer("s1", kubeseal), AddonDoc("a1"), sealer("s2", kubeseal)}, false, 0,
       {addons, sealers, sealers}, ""},
      {"refused", {sealer("s1", kubeseal), AddonDoc("a1"), sealer("s2", kubeseal)}, true, 1,
       {addons, sealers}, "sealer service down"},
      {"undecodable", {AddonDoc("a1"), sealer("s1", " [1, 2]\n"), sealer("s2", kubeseal)}, false, 1,
       {addons}, "unable to decode file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.ClearJournal();
    for (const char* name : {"s1", "s2"}) server.Erase(std::string("apis/integrations.plexora/v3/p1/secretsealers/") + name);
    if (c.refused)
      server.Script("POST", "/apis/integrations.plexora/v3/projects/p1/secretsealers",
                    fakeplatform::Response::Text(500, "sealer service down"));
    auto r = env.Run({"apply", "-f", env.WriteFile("sealers.yaml", Join(c.docs))});
    EXPECT_EQ(r.exit_code, c.exit_code) << r.out << r.err;
    EXPECT_EQ(Calls(), c.calls);
    EXPECT_THAT(r.err, Not(HasSubstr("not supported by this build")));
    if (!c.err.empty()) { EXPECT_THAT(r.err, HasSubstr(c.err)); }
    EXPECT_TRUE(server.Get("apis/infra.plexora/v3/p1/addons/a1"));
  }
  // What the accepted run stored: the document's type and version under its name, sent with
  // the configured key (the typed store refuses any other).
  server.ClearJournal();
  auto r = env.Run({"apply", "-f", env.WriteFile("sealer.yaml", sealer("s1", kubeseal))});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const auto stored = server.Get("apis/integrations.plexora/v3/p1/secretsealers/s1");
  ASSERT_TRUE(stored);
  EXPECT_EQ((*stored)["kind"], "SecretSealer");
  EXPECT_EQ((*stored)["spec"]["type"], "KubeSeal");
  EXPECT_EQ((*stored)["spec"]["version"], "v1");
  EXPECT_EQ(server.Journal().back().Header("X-Api-Key"), "test-api-key");
}

}  // namespace
}  // namespace tkctl::tests::e2e
