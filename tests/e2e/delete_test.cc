// `tkctl delete -f` through the built binary against the fake platform: the confirmation,
// what is echoed, the table's order of kinds, the documents' own projects, and failures; and
// the projects of the add-on and namespace deletes from one file (`delete addon|namespace
// --v3 -f`).
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/e2e/apply_fixture.h"
#include "tests/fakeplatform/delivery_road.h"
#include "tests/fakeplatform/edge_road.h"

namespace tkctl::tests::e2e {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

struct DeleteTest : ApplyFixture {
  std::string file;

  void SetUp() override {
    ApplyFixture::SetUp();
    // Add-ons are deleted over REST, in the project id the document's project name resolves
    // to (the configured project when it names none).
    fakeplatform::InstallDeliveryRoutes(server);
    for (auto [project, name] : {std::pair{"p1", "a1"}, {"p2", "a2"}, {"p1", "a3"}})
      fakeplatform::PutDeliveryObject(server, "addon", project, name, nlohmann::json::parse(R"({"kind":"Addon"})"));
    server.Put("template/p2/tmpl-tmpl", {{"id", "tmpl-tmpl"}, {"name", "tmpl"}});
    // Cluster templates come before add-ons in the table, projects after them (the platform
    // does not know the project "proj"). a3 names no project; the template names its project
    // by name.
    file = env.WriteFile(
        "res.yaml",
        Join({"apiVersion: system.plexora/v3\nkind: Project\nmetadata:\n  name: proj\n", AddonDoc("a2", "beta"),
              "apiVersion: infra.plexora/v3\nkind: ClusterTemplate\nmetadata:\n  name: tmpl\n  project: beta\n"
              "spec:\n  password: hunter2\n",
              AddonDoc("a1", "alpha"), AddonDoc("a3", "")}));
  }

  std::vector<std::string> Deletes() const {
    Args out;
    for (const auto& req : server.Journal())
      if (req.method == "DELETE") out.push_back(req.path);
    return out;
  }
};

TEST_F(DeleteTest, DecliningDeletesNothing) {
  for (const char* answer : {"n\n", "no\n", "\n", ""}) {
    auto r = env.Run({"delete", "-f", file}, answer);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_THAT(r.out, HasSubstr("Are you sure you want to perform this delete operation? (y/n): "));
    EXPECT_TRUE(Deletes().empty()) << answer;
  }
}

TEST_F(DeleteTest, ConfirmedInTableOrderEachInItsOwnProject) {
  auto r = env.Run({"delete", "-f", file}, "yes\n");
  EXPECT_EQ(r.exit_code, 1);
  // Add-ons in file order, each in the project its document names; one that names none is
  // looked up as the project of the empty name, which there is not, and is not deleted.
  EXPECT_THAT(Deletes(), ElementsAre("/clusterconfig/v1/projects/p2/templates/tmpl-tmpl",
                                     "/v2/config/project/p2/addon/a2", "/v2/config/project/p1/addon/a1"));
  EXPECT_THAT(r.err, HasSubstr("Failed to delete Project. Reason: project proj does not exist\n"));
  EXPECT_THAT(r.err, HasSubstr("Failed to delete Addon. Reason: failed to find project with name ()\n"));
  EXPECT_THAT(r.err, HasSubstr("2 of 5 documents failed"));
  // Each document is named; no document text is echoed.
  EXPECT_THAT(r.out, HasSubstr("Project proj\nAddon a2\nClusterTemplate tmpl\nAddon a1\nAddon a3\n"));
  EXPECT_THAT(r.out + r.err, Not(HasSubstr("hunter2")));
}

TEST_F(DeleteTest, ConfirmDeleteSkipsThePromptAndFailuresGoOn) {
  auto addons = env.WriteFile(
      "addons.yaml", Join({AddonDoc("gone", "alpha"), "apiVersion: servicemesh.plexora/v3\nkind: MeshProfile\nmetadata:\n"
                                             "  name: mesh\n",
                           "apiVersion: example.org/v1\nkind: Widget\nmetadata:\n  name: w1\n", AddonDoc("a1", "alpha")}));
  auto r = env.Run({"delete", "-f", addons, "--confirm-delete"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.out, Not(HasSubstr("Are you sure")));
  EXPECT_THAT(r.err, HasSubstr("Failed to delete Addon. Reason: "));
  // Kinds outside the delete table are named, not passed over in silence.
  EXPECT_THAT(r.err, HasSubstr("MeshProfile mesh: cannot be deleted from a file\n"));
  EXPECT_THAT(r.err, HasSubstr("Widget w1: unknown kind, not deleted\n"));
  EXPECT_THAT(r.err, HasSubstr("3 of 4 documents failed"));
  // An add-on that cannot be read is not deleted as one but tried as a managed add-on, whose
  // refusal, in the platform's own words, is the failure reported.
  EXPECT_THAT(r.err, HasSubstr("Failed to delete Addon. Reason: pg: no rows in result set\n"));
  EXPECT_THAT(Deletes(), ElementsAre("/v2/config/project/p1/managedAddon/gone", "/v2/config/project/p1/addon/a1"));
}

TEST_F(DeleteTest, ClustersAreDeletedInTheProjectTheirDocumentNames) {
  // A cluster of the same name in the configured project and in beta (p2); the document
  // names beta. The platform's record says which road deletes it: v2 types by name.
  fakeplatform::PutEdgeCluster(server, "p1", {{"name", "c1"}, {"id", "id-p1-c1"}, {"cluster_type", "aws-eks"}});
  fakeplatform::PutEdgeCluster(server, "p2", {{"name", "c1"}, {"id", "id-p2-c1"}, {"cluster_type", "aws-eks"}});
  fakeplatform::PutEdgeCluster(server, "p2", {{"name", "v1"}, {"id", "id-p2-v1"}, {"cluster_type", "Vmware_vsphere"}});
  fakeplatform::PutV2Cluster(server, "p2", {{"metadata", {{"name", "v1"}}}});
  auto in_beta = [](const std::string& name) {
    std::string doc = ClusterDoc(name);
    return doc.replace(doc.find("project: p1"), 11, "project: beta");
  };
  // "gone" is unknown to the platform: reported and counted, and the walk goes on. The
  // older-form cluster document is named, not deleted.
  auto file = env.WriteFile(
      "c.yaml", Join({in_beta("c1"), in_beta("gone"),
                      "apiVersion: infra.corvane/v1\nkind: Cluster\nmetadata:\n  name: eks1\nspec:\n  type: aws-eks\n",
                      in_beta("v1")}));
  auto r = env.Run({"delete", "-f", file, "--confirm-delete"});
  EXPECT_EQ(r.exit_code, 1);
  bool looked_up = false;
  for (const auto& req : server.Journal()) looked_up |= req.path == "/auth/v1/projects/" && req.query == "q=beta";
  EXPECT_TRUE(looked_up);
  EXPECT_THAT(Deletes(), ElementsAre("/edge/v1/projects/p2/edges/id-p2-c1/", "/v2/infra/project/p2/cluster/v1"));
  EXPECT_TRUE(fakeplatform::GetEdgeCluster(server, "p1", "c1"));
  EXPECT_FALSE(fakeplatform::GetEdgeCluster(server, "p2", "c1"));
  EXPECT_THAT(r.err, HasSubstr("Failed to delete cluster. Reason: "));
  EXPECT_THAT(r.err, HasSubstr("Cluster eks1: cannot be deleted from a file\n"));
  EXPECT_THAT(r.err, HasSubstr("Error: 2 of 4 documents failed\n"));
}

// The order in which delete works through the kinds, stated here once and checked against
// what the program reports for a file holding one document of every kind it knows (placed
// in reverse). Nothing in the file is on the platform, so each document gives one line, in
// the order worked through: "<kind> <name>: not supported by this build" for a kind this
// build cannot delete, else the row's failure line after "<kind> <name> (document <n> of
// <file>)"; the name of each document is its key.
TEST_F(DeleteTest, EveryKindInTheOrderOfTheWalk) {
  const std::vector<std::string> order = {
      "Pipelinev2", "Pipeline", "Triggerv2", "Workload", "WorkloadTemplate", "Agentv2", "Agent", "SecretStore",
      "Repositoryv2", "Repository", "InfraProvisionerv2", "InfraProvisioner", "OPAConstraintTemplate",
      "OPAConstraint", "OPAPolicy", "SecretProviderClass", "NetworkPolicyProfile", "ClusterNetworkPolicy",
      "ClusterNetworkPolicyRule", "NamespaceNetworkPolicy", "NamespaceNetworkPolicyRule", "Namespace", "Cluster",
      "ClusterTemplate", "ClusterTemplateSnapshot", "Blueprint", "Addon", "Catalog", "Credentials", "Project",
      "ContainerRegistry"};
  // The kinds whose documents are read before the delete carry their own API group.
  const std::map<std::string, std::string> groups = {
      {"Workload", "apps"},        {"WorkloadTemplate", "apps"},        {"Catalog", "apps"},
      {"Namespace", "infra"},      {"Cluster", "infra"},                {"ClusterTemplate", "infra"},
      {"ClusterTemplateSnapshot", "infra"}, {"Blueprint", "infra"},     {"Addon", "infra"},
      {"Credentials", "infra"},    {"Repository", "integrations"},      {"ContainerRegistry", "integrations"},
      {"InfraProvisioner", "gitops"}, {"SecretStore", "integrations"}, {"OPAConstraintTemplate", "opa"},
      {"OPAConstraint", "opa"},    {"OPAPolicy", "opa"},                {"SecretProviderClass", "integrations"},
      {"NetworkPolicyProfile", "security"},
      {"ClusterNetworkPolicy", "security"}, {"ClusterNetworkPolicyRule", "security"},
      {"NamespaceNetworkPolicy", "security"}, {"NamespaceNetworkPolicyRule", "security"}, {"Project", "system"}};
  std::vector<std::string> docs;
  for (auto key = order.rbegin(); key != order.rend(); ++key) {
    // The older forms are told by their API version: kind "Pipeline" of config.corvane/v2
    // is the key "Pipelinev2".
    const bool older = key->ends_with("v2");
    const std::string kind = older ? key->substr(0, key->size() - 2) : *key;
    const auto group = groups.find(*key);
    const std::string api = older                   ? "config.corvane/v2"
                            : group != groups.end() ? group->second + ".plexora/v3"
                                                    : "example.plexora/v3";
    std::string doc = "apiVersion: " + api + "\nkind: " + kind + "\nmetadata:\n  name: " + *key +
                      "\n  project: alpha\n";
    if (kind == "ClusterTemplateSnapshot") doc += "  templateName: tmpl\n";
    if (kind == "Cluster") doc += "spec:\n  type: imported\n  config:\n    kubernetesProvider: EKS\n";
    docs.push_back(doc);
  }
  const std::string all = env.WriteFile("all.yaml", Join(docs));
  auto r = env.Run({"delete", "-f", all, "--confirm-delete"});
  EXPECT_EQ(r.exit_code, 1) << r.err;
  std::vector<std::string> walked;
  const std::string unsupported = ": not supported by this build";
  std::istringstream lines(r.err);
  for (std::string line; std::getline(lines, line);) {
    const size_t name_at = line.find(' ') + 1;
    if (line.ends_with(unsupported)) {
      walked.push_back(line.substr(name_at, line.size() - unsupported.size() - name_at));
    } else if (const size_t at = line.find(" (document "); name_at > 0 && at != std::string::npos && at > name_at) {
      walked.push_back(line.substr(name_at, at - name_at));
    }
  }
  EXPECT_EQ(walked, order) << r.err;
  EXPECT_THAT(r.err, HasSubstr(std::to_string(order.size()) + " of " + std::to_string(order.size()) +
                               " documents failed"));
}

// The file forms of the add-on and namespace deletes take the project the file names as it is
// written: a file naming none is looked up as the project of the empty name, which there is
// not, and nothing is deleted, though the configured project (alpha) holds the record.
TEST_F(DeleteTest, FileFormsDeleteOnlyInTheProjectTheFileNames) {
  struct Case {
    std::string command, collection, doc;
  };
  const std::vector<Case> cases = {
      {"addon", "addon", AddonDoc("web", "")},
      {"namespace", "namespace", "apiVersion: infra.plexora/v3\nkind: Namespace\nmetadata:\n  name: web\n"},
  };
  for (const auto& c : cases) {
    fakeplatform::PutDeliveryObject(server, c.collection, "p1", "web", {{"metadata", {{"name", "web"}}}});
    server.ClearJournal();
    auto r = env.Run({"delete", c.command, "--v3", "-f", env.WriteFile(c.command + ".yaml", c.doc)});
    EXPECT_EQ(r.exit_code, 1) << c.command;
    EXPECT_EQ(r.err, "Error: failed to find project with name ()\n") << c.command;
    EXPECT_TRUE(Deletes().empty()) << c.command;
    bool looked_up_empty = false;
    for (const auto& req : server.Journal())
      looked_up_empty |= req.path == "/auth/v1/projects/" && req.query == "q=";
    EXPECT_TRUE(looked_up_empty) << c.command;

    // Naming its project, the same file deletes there.
    std::string named = c.doc;
    named.insert(named.find("  name: web\n") + 12, "  project: alpha\n");
    server.ClearJournal();
    r = env.Run({"delete", c.command, "--v3", "-f", env.WriteFile(c.command + ".yaml", named)});
    EXPECT_EQ(r.exit_code, 0) << c.command << r.err;
    EXPECT_THAT(Deletes(), ElementsAre("/v2/config/project/p1/" + c.collection + "/web")) << c.command;
  }
}

// A namespace document of a multi-document file that names no project is deleted in the
// configured one (add-ons are not: ConfirmedInTableOrderEachInItsOwnProject).
TEST_F(DeleteTest, ANamespaceDocumentNamingNoProjectIsDeletedInTheConfiguredOne) {
  fakeplatform::PutDeliveryObject(server, "namespace", "p1", "team", {{"metadata", {{"name", "team"}}}});
  auto ns = env.WriteFile("ns.yaml", "apiVersion: infra.plexora/v3\nkind: Namespace\nmetadata:\n  name: team\n");
  auto r = env.Run({"delete", "-f", ns, "--confirm-delete"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_THAT(Deletes(), ElementsAre("/v2/config/project/p1/namespace/team"));
}

TEST_F(DeleteTest, WithoutAFileNothingToDo) {
  auto r = env.Run({"delete"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "DeleteOnAllOptions Run Nothing to do.\n");
  r = env.Run({"delete", "-f", file, "extra"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.err, HasSubstr("when providing the -f flag, no other local flags or arguments are needed. See examples: \n"));
  EXPECT_TRUE(Deletes().empty());
}

}  // namespace
}  // namespace tkctl::tests::e2e
