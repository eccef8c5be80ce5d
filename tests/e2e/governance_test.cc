// The commands over the governance kinds through the built binary against the fake platform:
// create from a file (the example document each command shows when it refuses its arguments),
// get as a table, JSON and YAML, list, update and delete, with the requests each sends and what
// it prints; their argument refusals; `get psp`; and that no document or secret is echoed.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/e2e/golden.h"
#include "tests/e2e/harness.h"
#include "tests/e2e/platform_config.h"
#include "tests/fakeplatform/component_road.h"
#include "tests/fakeplatform/fake_platform.h"
#include "tests/fakeplatform/typed_road.h"

namespace tkctl::tests::e2e {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using testing::HasSubstr;
using testing::Not;

constexpr char kExamples[] = "See examples: \n";

struct GovernanceCommands : testing::Test {
  fakeplatform::FakePlatform server{fakeplatform::FakePlatform::Options{}};
  Env env;
  std::string work;

  void SetUp() override {
    ASSERT_TRUE(server.Start());
    // The example documents name the project "defaultproject".
    server.AddProject("p1", "defaultproject");
    fakeplatform::InstallTypedRoad(server, "test-api-key");
    fakeplatform::InstallComponentRoutes(server);
    WritePlatformConfig(env, server, "p1", "defaultproject");
    // The calls that always check the certificate trust the platform's.
    env.Set("SSL_CERT_FILE", server.CertFile());
    work = env.Home() + "/work";
    fs::create_directories(work);
    env.SetWorkDir(work);
  }
  std::string Write(const std::string& relative, const std::string& text) const {
    fs::path p = fs::path(work) / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
    return p.string();
  }
  // "METHOD path[?query]" of every request to the typed road and the older configuration API.
  std::vector<std::string> Calls() const {
    Args out;
    for (const auto& r : server.Journal())
      if (r.path.starts_with("/apis/") || r.path.starts_with("/v2/"))
        out.push_back(r.method + " " + r.path + (r.query.empty() ? "" : "?" + r.query));
    return out;
  }
  RunResult Run(const std::vector<std::string>& args) {
    server.ClearJournal();
    return env.Run(args);
  }
};

// The example document in a refusal: what follows "See examples: \n" up to the end of the
// message.
std::string ExampleIn(const std::string& err) {
  auto at = err.find(kExamples);
  if (at == std::string::npos) return "";
  std::string rest = err.substr(at + sizeof(kExamples) - 1);
  // The framework ends the message with a line break; a usage hint may follow a blank line.
  if (auto end = rest.find("\n\n", 1); end != std::string::npos) rest = rest.substr(0, end + 1);
  return rest;
}

std::string Upper(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The value after "  <key>: " in the metadata of a document.
std::string MetadataValue(const std::string& doc, const std::string& key) {
  auto md = doc.find("\nmetadata:\n");
  auto at = doc.find("\n  " + key + ": ", md);
  if (md == std::string::npos || at == std::string::npos) return "";
  at += key.size() + 5;
  return doc.substr(at, doc.find('\n', at) - at);
}

enum Create { kNoCreate, kFileOnly, kFileOrName };

struct Family {
  const char* noun;
  const char* kind;
  const char* collection;  // where its objects live, in the project the examples name
  const char* heading;     // the first heading of its table
  Create create;
  bool update;      // the update verb runs its create
  bool remove;      // it has a delete command
  bool status;      // one object is read from its status path
  const char* said; // what a create from the file prints
};

// Every member of the command family, in the order of the tree.
const Family kFamilies[] = {
    {"breakglassaccess", "BreakGlassAccess", "/apis/system.plexora/v3/breakglassaccesses", "Username", kFileOnly,
     true, true, false, ""},
    {"chargebackgroup", "ChargebackGroup", "/apis/system.plexora/v3/chargebackgroups", "Group Name", kFileOrName,
     false, true, true, "ChargebackGroup example-profile\n"},
    {"chargebackshare", "ChargebackShare", "/apis/system.plexora/v3/chargebackshares", "Name", kFileOrName, false,
     false, false, "ChargebackShare chargebackshare\n"},
    {"chargebackcommonservicespolicy", "ChargebackCommonServicesPolicy",
     "/apis/system.plexora/v3/chargebackcommonservicespolicies", "Common Service Policy Name", kNoCreate, false, true,
     false, "ChargebackCommonServicesPolicy example-policy\n"},
    {"costprofile", "CostProfile", "/apis/cost.plexora/v3/projects/defaultproject/costprofiles", "Profile Name",
     kFileOrName, false, true, false, "CostProfile example-profile\n"},
    {"customrole", "CustomRole", "/apis/system.plexora/v3/customroles", "Custom Role", kFileOnly, true, true, false,
     ""},
    {"meshprofile", "MeshProfile", "/apis/servicemesh.plexora/v3/projects/defaultproject/meshprofiles",
     "Profile Name", kFileOrName, false, true, false, "MeshProfile example-profile\n"},
    {"networkpolicyprofile", "NetworkPolicyProfile",
     "/apis/security.plexora/v3/projects/defaultproject/networkpolicyprofiles", "Profile Name", kFileOrName, false,
     true, false, "NetworkPolicyProfile example-profile\n"},
    {"opaprofile", "OPAProfile", "/apis/opa.plexora/v3/projects/defaultproject/opaprofiles", "Profile name",
     kFileOrName, false, true, false, "OPAProfile example-profile\n"},
    {"opaconstraint", "OPAConstraint", "/apis/opa.plexora/v3/projects/defaultproject/opaconstraints",
     "Constraint name", kFileOnly, true, true, false, ""},
    {"opaconstrainttemplate", "OPAConstraintTemplate",
     "/apis/opa.plexora/v3/projects/defaultproject/opaconstrainttemplates", "Constraint Template name", kFileOnly,
     true, true, false, "OPAConstraintTemplate example-template\n"},
    {"opapolicy", "OPAPolicy", "/apis/opa.plexora/v3/projects/defaultproject/opapolicies", "Policy Name",
     kFileOrName, false, true, false, "OPAPolicy example-policy\naaa [constraint-1 constraint-2]\n"},
    {"projtagassoc", "ProjectTagsAssociation",
     "/apis/tags.plexora/v3/projects/defaultproject/projecttagsassociations", "Project-tag-association Name",
     kFileOrName, false, true, false, ""},
    {"secretproviderclass", "SecretProviderClass",
     "/apis/integrations.plexora/v3/projects/defaultproject/secretproviderclasses", "SecretProviderClass name",
     kFileOnly, true, true, false, "SecretProviderClass example-provider-class\n"},
    {"taggroup", "TagGroup", "/apis/tags.plexora/v3/projects/defaultproject/taggroups", "Tag-Group Name",
     kFileOrName, false, true, false, ""},
    {"hovupolicy", "HOVUPolicy", "/apis/system.plexora/v3/hovupolicies", "HOVUPolicy name", kFileOnly, true, true,
     false, ""},
    {"hovurule", "HOVURule", "/apis/system.plexora/v3/hovurules", "HOVURule name", kFileOnly, true, true, false,
     ""},
    {"clustermeshpolicy", "ClusterMeshPolicy",
     "/apis/servicemesh.plexora/v3/projects/defaultproject/clustermeshpolicies", "Policy Name", kNoCreate, false,
     true, false, "ClusterMeshPolicy example-policy\n"},
    {"clustermeshrule", "ClusterMeshRule", "/apis/servicemesh.plexora/v3/projects/defaultproject/clustermeshrules",
     "Rule name", kNoCreate, false, true, false, "ClusterMeshRule example-rule\n"},
    {"clusternetworkpolicy", "ClusterNetworkPolicy",
     "/apis/security.plexora/v3/projects/defaultproject/clusternetworkpolicies", "Policy Name", kNoCreate, false,
     true, false, "ClusterNetworkPolicy example-policy\n"},
    {"clusternetworkpolicyrule", "ClusterNetworkPolicyRule",
     "/apis/security.plexora/v3/projects/defaultproject/clusternetworkpolicyrules", "Rule name", kNoCreate, false,
     true, false, "ClusterNetworkPolicyRule example-rule\n"},
    {"namespacemeshpolicy", "NamespaceMeshPolicy",
     "/apis/servicemesh.plexora/v3/projects/defaultproject/namespacemeshpolicies", "Policy Name", kNoCreate, false,
     true, false, "NamespaceMeshPolicy example-policy\n"},
    {"namespacemeshrule", "NamespaceMeshRule",
     "/apis/servicemesh.plexora/v3/projects/defaultproject/namespacemeshrules", "Rule name", kNoCreate, false, true,
     false, "NamespaceMeshRule example-rule\n"},
    {"namespacenetworkpolicy", "NamespaceNetworkPolicy",
     "/apis/security.plexora/v3/projects/defaultproject/namespacenetworkpolicies", "Policy Name", kNoCreate, false,
     true, false, "NamespaceNetworkPolicy example-policy\n"},
    {"namespacenetworkpolicyrule", "NamespaceNetworkPolicyRule",
     "/apis/security.plexora/v3/projects/defaultproject/namespacenetworkpolicyrules", "Rule name", kNoCreate, false,
     true, false, "NamespaceNetworkPolicyRule example-rule\n"},
};

// The artifact files the example documents name, beside them.
void WriteArtifacts(GovernanceCommands& t, const std::string& dir) {
  const std::string manifest = "apiVersion: v1\nkind: ConfigMap\nmetadata:\n  name: demo\n";
  for (const char* file : {"artifacts/example-constraint/constraint.yaml", "artifacts/example-template/template.yaml",
                           "artifacts/example-provider-class/providerClass.yaml", "rule.yaml"})
    t.Write(dir + "/" + file, manifest);
}

// Each member shows its example document when it refuses its arguments; applied as it stands,
// the document goes to the platform whole, is read back as a table, JSON and YAML, listed,
// updated where the update verb serves it, and deleted by name.
TEST_F(GovernanceCommands, EveryFamilyCreatesGetsUpdatesAndDeletes) {
  for (const auto& f : kFamilies) {
    SCOPED_TRACE(f.noun);
    // The example, from the command's own refusal.
    RunResult refused = f.create == kFileOnly      ? Run({"create", f.noun})
                        : f.create == kFileOrName ? Run({"create", f.noun, "-f", "x.yaml", "extra"})
                                                   : Run({"delete", f.noun});
    EXPECT_EQ(refused.exit_code, 1);
    EXPECT_TRUE(Calls().empty());
    const std::string sample = ExampleIn(refused.err);
    ASSERT_THAT(sample, HasSubstr("\nkind: " + std::string(f.kind) + "\n")) << refused.err;
    EXPECT_EQ(sample.front(), '\n');
    const std::string name = MetadataValue(sample, "name");
    const std::string dir = f.noun;
    WriteArtifacts(*this, dir);
    const std::string file = Write(dir + "/sample.yaml", sample);

    // Create (or apply, for the kinds without a create command), as the document stands.
    auto created = f.create == kNoCreate ? Run({"apply", "-f", file}) : Run({"create", f.noun, "-f", file});
    ASSERT_EQ(created.exit_code, 0) << created.err;
    EXPECT_EQ(created.out, f.said);
    EXPECT_THAT(Calls(), testing::ElementsAre("POST " + std::string(f.collection)));
    const std::string body = server.Journal().back().body;
    const auto posted = Json::parse(body);
    EXPECT_EQ(posted["kind"], f.kind);
    EXPECT_EQ(posted["metadata"]["name"], name);
    // The document matches the schema: every member it names with a value reaches the
    // platform (false and empty values are left out of the request).
    static const std::regex kMember(R"((?:^|\n)[ -]*([A-Za-z_]+):([^\n]*))");
    for (auto m = std::sregex_iterator(sample.begin(), sample.end(), kMember); m != std::sregex_iterator(); ++m)
      if ((*m)[2] != " false" && (*m)[2] != " {}") {
        EXPECT_THAT(body, HasSubstr("\"" + (*m)[1].str() + "\":")) << sample;
      }

    const std::string escaped = std::regex_replace(name, std::regex("@"), "%40");
    const std::string one = std::string(f.collection) + "/" + escaped + (f.status ? "/status" : "");
    auto table = Run({"get", f.noun, name});
    EXPECT_EQ(table.exit_code, 0) << table.err;
    EXPECT_THAT(Upper(table.out), HasSubstr(Upper(f.heading)));
    EXPECT_THAT(table.out, HasSubstr(name));
    EXPECT_THAT(Calls(), testing::ElementsAre("GET " + one));

    auto json = Run({"get", f.noun, name, "-o", "json"});
    EXPECT_EQ(json.exit_code, 0) << json.err;
    auto shown = Json::parse(json.out, nullptr, false);
    ASSERT_FALSE(shown.is_discarded()) << json.out;
    EXPECT_EQ(shown["metadata"]["name"], name);
    EXPECT_EQ(shown["kind"], f.kind);

    auto yaml = Run({"get", f.noun, name, "-o", "yaml"});
    EXPECT_EQ(yaml.exit_code, 0) << yaml.err;
    EXPECT_THAT(yaml.out, HasSubstr("kind: " + std::string(f.kind) + "\n"));
    EXPECT_THAT(yaml.out, HasSubstr("  name: " + name + "\n"));

    if (f.update) {
      auto updated = Run({"update", f.noun, "-f", file});
      EXPECT_EQ(updated.exit_code, 0) << updated.err;
      EXPECT_THAT(Calls(), testing::ElementsAre("POST " + std::string(f.collection)));
    }
    if (f.remove) {
      auto removed = Run({"delete", f.noun, name});
      EXPECT_EQ(removed.exit_code, 0) << removed.err;
      EXPECT_EQ(removed.out, "");
      EXPECT_THAT(Calls(), testing::ElementsAre("DELETE " + std::string(f.collection) + "/" + escaped));
      // Gone: reading it again fails, and the command says so with its exit code.
      auto again = Run({"get", f.noun, name});
      EXPECT_EQ(again.exit_code, 1);
    }
  }
}

// A list is one request in the configured project, printed as the table or the list's JSON
// and YAML; custom roles come newest first, and secret provider classes always as a table.
TEST_F(GovernanceCommands, ListsAreOneRequestInTheConfiguredProject) {
  const std::string doc = "apiVersion: cost.plexora/v3\nkind: CostProfile\nmetadata:\n  name: %s\n"
                          "  project: defaultproject\nspec:\n  version: v1\n  providerType: aws\n";
  ASSERT_EQ(Run({"create", "customrole", "-f", Write("role.yaml",
                                                     "apiVersion: system.plexora/v3\nkind: CustomRole\nmetadata:\n"
                                                     "  name: r1\nspec:\n  baseRole: PROJECT_ADMIN\n")})
                .exit_code,
            0);
  fakeplatform::PutTypedObject(server, "/apis/integrations.plexora/v3/projects/defaultproject", "secretproviderclasses",
                               "spc1",
                               {{"apiVersion", "integrations.plexora/v3"},
                                {"kind", "SecretProviderClass"},
                                {"metadata", {{"name", "spc1"}, {"project", "defaultproject"}}}});
  // The platform keeps one share setting, read without a name.
  fakeplatform::PutTypedObject(server, "/apis/system.plexora/v3", "chargebackshares", "",
                               {{"apiVersion", "system.plexora/v3"},
                                {"kind", "ChargebackShare"},
                                {"metadata", {{"name", "org-share"}}},
                                {"spec", {{"shareUnallocatedCost", true}, {"shareType", "tenancy"}}}});
  for (const char* name : {"b", "a"})
    ASSERT_EQ(Run({"create", "costprofile", "-f", Write(std::string(name) + ".yaml",
                                                        std::string(doc).replace(doc.find("%s"), 2, name))})
                  .exit_code,
              0);
  struct Case {
    Args args;
    std::string call;
    Args shown;  // in this order
    int exit_code = 0;
  } cases[] = {
      {{"get", "costprofile"}, "GET /apis/cost.plexora/v3/projects/defaultproject/costprofiles?offset=0",
       {"PROFILE NAME", "VERSION NAME", "PROVIDER TYPE", "a", "v1", "aws", "b"}},
      {{"get", "costprofile", "-o", "json"}, "GET /apis/cost.plexora/v3/projects/defaultproject/costprofiles?offset=0",
       {"\"name\": \"a\"", "\"name\": \"b\""}},
      {{"get", "costprofile", "-o", "yaml"}, "GET /apis/cost.plexora/v3/projects/defaultproject/costprofiles?offset=0",
       {"name: a\n", "name: b\n"}},
      {{"get", "costprofile", "-o", "table"},
       "GET /apis/cost.plexora/v3/projects/defaultproject/costprofiles?offset=0",
       {},
       1},
      {{"get", "customrole"}, "GET /apis/system.plexora/v3/customroles?offset=0&order=DESC&orderBy=createdAt",
       {"CUSTOM ROLE", "BASE ROLE", "r1", "PROJECT_ADMIN"}},
      {{"get", "secretproviderclass", "-o", "json"},
       "GET /apis/integrations.plexora/v3/projects/defaultproject/secretproviderclasses?offset=0",
       {"SECRETPROVIDERCLASS NAME", "spc1"}},
      {{"get", "chargebackshare"}, "GET /apis/system.plexora/v3/chargebackshares/",
       {"SHARE TYPE", "org-share", "true", "tenancy"}},
      {{"get", "costprofile", "--project", "defaultproject"},
       "GET /apis/cost.plexora/v3/projects/defaultproject/costprofiles?offset=0", {"PROFILE NAME"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[1] + " " + (c.args.size() > 2 ? c.args[2] + c.args[3] : ""));
    auto r = Run(c.args);
    EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
    auto calls = Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), c.call);
    size_t at = 0;
    for (const auto& text : c.shown) {
      at = r.out.find(text, at);
      ASSERT_NE(at, std::string::npos) << text << " in\n" << r.out;
    }
    if (c.exit_code != 0) {
      EXPECT_THAT(r.err, HasSubstr("output value must be json or yaml"));
    }
  }
}

// The help of each form shows its flags with their texts.
TEST_F(GovernanceCommands, HelpShowsTheFlagsOfEachForm) {
  struct Case {
    Args args;
    Args texts;
  } cases[] = {
      {{"create", "costprofile", "--help"},
       {"-f, --config-file", "Use this flag to create a cost profile using a YAML file"}},
      {{"create", "customrole", "--help"}, {"Use this flag to create a customrole using a YAML file"}},
      {{"update", "customrole", "--help"}, {"Use this flag to create a customrole using a YAML file"}},
      {{"delete", "customrole", "--help"}, {"Use this flag to delete a customrole using a YAML file"}},
      {{"delete", "opapolicy", "--help"}, {"Use this flag to create a constraint using a YAML file"}},
      {{"delete", "op", "--help"}, {"Delete one or more policy"}},
      {{"create", "container-registry", "--help"},
       {"--desc", "Description for the Container Registry. Optional",
        "Use this flag to create an addon using a YAML file"}},
      {{"get", "psp", "--help"}, {"Get a list of PSPs"}},
      {{"get", "cp", "--help"}, {"Get a list of profile s or a single profile"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    auto r = Run(c.args);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    for (const auto& text : c.texts) EXPECT_THAT(r.out, HasSubstr(text));
  }
}

// What each member refuses before any request, with the texts it shows.
TEST_F(GovernanceCommands, ArgumentRefusals) {
  Write("p.yaml", "kind: CostProfile\n");
  struct Case {
    Args args;
    std::string err;  // the start of the message
  } cases[] = {
      {{"get", "costprofile", "a", "b"}, "accepts at most 1 arg(s), received 2"},
      {{"create", "chargebackgroup"}, "accepts 1 arg(s), received 0"},
      {{"create", "chargebackgroup", "a", "b"}, "accepts 1 arg(s), received 2"},
      {{"create", "customrole", "r1"},
       "please provide config file for creating a customrole. See examples: \n\napiVersion: system.plexora/v3\n"},
      {{"update", "customrole"}, "please provide config file for creating a customrole. See examples: \n"},
      {{"create", "costprofile", "-f", "p.yaml", "extra"},
       "when providing the -f flag, no other local flags or arguments are needed. See examples: \n\n"
       "apiVersion: cost.plexora/v3\nkind: CostProfile\n"},
      {{"delete", "customrole"}, "please provide config file or name for deleting a customrole. See examples: \n"},
      {{"delete", "opapolicy"},
       "please provide config file or name for deleting a policy. See examples: \n\napiVersion: opa.plexora/v3\n"
       "kind: OPAConstraint\n"},
      {{"delete", "chargebackgroup"}, "please provide config file or name for deleting a profile. See examples: \n"},
      {{"delete", "opaconstraint", "c1", "-f", "p.yaml"},
       "when providing the -f flag, no other local flags or arguments are needed. See examples: \n"},
      {{"update", "container-registry", "-f", "p.yaml"}, "accepts 1 arg(s), received 0"},
      {{"delete", "container-registry"}, "requires at least 1 arg(s), only received 0"},
      {{"get", "psp", "x"}, "unknown command \"x\" for \"tkctl get psp\""},
      // Never a request without an object: an empty -f value and no name, or an empty name.
      {{"create", "meshprofile", "-f", ""}, "a name is needed to apply a MeshProfile without a file"},
      {{"create", "meshprofile", ""}, "a name is needed to apply a MeshProfile without a file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    auto r = Run(c.args);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_THAT(r.err, HasSubstr("Error: " + c.err)) << r.err;
    EXPECT_TRUE(Calls().empty());
  }
}

// A bare name stands for a minimal object: named, described with the name, in the configured
// project for the project-scoped profiles and policies; a tag group carries its name alone.
TEST_F(GovernanceCommands, CreateFromANameSendsTheMinimalObject) {
  struct Case {
    const char* noun;
    std::string call;
    Json metadata;
    std::string out;
  } cases[] = {
      {"meshprofile", "POST /apis/servicemesh.plexora/v3/projects/defaultproject/meshprofiles",
       {{"name", "p1"}, {"description", "p1"}, {"project", "defaultproject"}}, ""},
      {"opapolicy", "POST /apis/opa.plexora/v3/projects/defaultproject/opapolicies",
       {{"name", "p1"}, {"description", "p1"}, {"project", "defaultproject"}}, "aaa []\n"},
      {"chargebackgroup", "POST /apis/system.plexora/v3/chargebackgroups", {{"name", "p1"}, {"description", "p1"}},
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.noun);
    auto r = Run({"create", c.noun, "p1"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, c.out);
    EXPECT_THAT(Calls(), testing::ElementsAre(c.call));
    auto body = Json::parse(server.Journal().back().body);
    EXPECT_TRUE(!body.contains("spec") || body["spec"].empty()) << body.dump();
    for (const auto& [key, value] : c.metadata.items()) EXPECT_EQ(body["metadata"][key], value) << key;
  }
}

// Deleting several names stops at the first failure; a file names the object, in the file's
// project for network policies and OPA kinds, in the configured one for mesh policies.
TEST_F(GovernanceCommands, DeletesByNamesAndFromFiles) {
  const std::string tags = "/apis/tags.plexora/v3/projects/defaultproject/taggroups/";
  for (const char* name : {"a", "b", "c"})
    fakeplatform::PutTypedObject(server, "/apis/tags.plexora/v3/projects/defaultproject", "taggroups", name,
                                 {{"apiVersion", "tags.plexora/v3"},
                                  {"kind", "TagGroup"},
                                  {"metadata", {{"name", name}}}});
  server.Script("DELETE", tags + "b", fakeplatform::Response::Json(500, {{"error", "locked"}}));
  auto r = Run({"delete", "taggroup", "a", "b", "c"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.err, HasSubstr("locked"));
  EXPECT_THAT(Calls(), testing::ElementsAre("DELETE " + tags + "a", "DELETE " + tags + "b"));

  // Container registries: the first name only, and success.
  const std::string registries = "/apis/integrations.plexora/v3/projects/defaultproject/containerregistries";
  for (const char* name : {"a", "b"})
    fakeplatform::PutTypedObject(server, "/apis/integrations.plexora/v3/projects/defaultproject",
                                 "containerregistries", name,
                                 {{"apiVersion", "integrations.plexora/v3"},
                                  {"kind", "ContainerRegistry"},
                                  {"metadata", {{"name", name}}}});
  auto registry = Run({"delete", "container-registry", "a", "b"});
  EXPECT_EQ(registry.exit_code, 0) << registry.err;
  EXPECT_THAT(Calls(), testing::ElementsAre("DELETE " + registries + "/a"));

  struct Case {
    const char* noun;
    std::string doc;
    std::string call;
  } cases[] = {
      {"opaconstraint",
       "apiVersion: opa.plexora/v3\nkind: OPAConstraint\nmetadata:\n  name: c1\n  project: other\n",
       "DELETE /apis/opa.plexora/v3/projects/other/opaconstraints/c1"},
      {"clustermeshpolicy",
       "apiVersion: servicemesh.plexora/v3\nkind: ClusterMeshPolicy\nmetadata:\n  name: m1\n  project: other\n",
       "DELETE /apis/servicemesh.plexora/v3/projects/defaultproject/clustermeshpolicies/m1"},
      {"networkpolicyprofile",
       "apiVersion: security.plexora/v3\nkind: NetworkPolicyProfile\nmetadata:\n  name: n1\n",
       "DELETE /apis/security.plexora/v3/projects/defaultproject/networkpolicyprofiles/n1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.noun);
    auto removed = Run({"delete", c.noun, "-f", Write(std::string(c.noun) + ".yaml", c.doc)});
    EXPECT_THAT(Calls(), testing::ElementsAre(c.call));
    EXPECT_EQ(removed.exit_code, 1);  // nothing of that name stands on the platform
    EXPECT_THAT(removed.err, HasSubstr("not found"));
  }
}

// Cost profiles carry cloud keys: creating, reading, applying and deleting one never shows the
// document or a secret, on any stream, with --debug too.
TEST_F(GovernanceCommands, NoDocumentOrSecretInAnyOutput) {
  const std::string secret = "s3cr3t-cloud-key";
  const std::string doc = "apiVersion: cost.plexora/v3\nkind: CostProfile\nmetadata:\n  name: cloud\n"
                          "  project: defaultproject\nspec:\n  version: v1\n  providerType: aws\n"
                          "  installationParams:\n    aws:\n      awsCredentials:\n        awsServiceKeyName: svc\n"
                          "        awsServiceKeySecret: " + secret + "\n";
  const std::string file = Write("cloud.yaml", doc);
  const std::vector<std::vector<std::string>> runs = {
      {"create", "costprofile", "-f", file, "--debug"},
      {"apply", "-f", file, "--debug"},
      {"get", "costprofile", "cloud", "-o", "json", "--debug"},
      {"get", "costprofile", "cloud", "-o", "yaml", "--debug"},
      {"get", "costprofile", "-o", "json", "--debug"},
      {"get", "costprofile", "--debug"},
      {"delete", "costprofile", "-f", file, "--debug"},
  };
  for (const auto& args : runs) {
    SCOPED_TRACE(testing::PrintToString(args));
    auto r = Run(args);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    for (const std::string& text : {r.out, r.err}) {
      EXPECT_THAT(text, Not(HasSubstr(secret)));
      // No echo of the document where it is read; a get shows the stored object.
      if (args[0] != "get") {
        EXPECT_THAT(text, Not(HasSubstr("awsServiceKeyName")));
      }
      EXPECT_THAT(text, Not(HasSubstr("test-api-key")));
      EXPECT_THAT(text, Not(HasSubstr("test-api-secret")));
    }
    // What goes to the platform keeps the key: only what is shown is masked.
    if (args[0] == "create") {
      auto stored = server.Get("typed:/apis/cost.plexora/v3/projects/defaultproject/costprofiles/cloud");
      ASSERT_TRUE(stored);
      EXPECT_EQ((*stored)["spec"]["installationParams"]["aws"]["awsCredentials"]["awsServiceKeySecret"], secret);
    }
  }
}

// One document of every governance kind, in reverse: `apply -f` sends them in the order of its
// table, and `delete -f` deletes those its table names, in its own order.
TEST_F(GovernanceCommands, ApplyAndDeleteFilesOfEveryGovernanceKindInTableOrder) {
  const std::vector<std::pair<std::string, std::string>> applied = {
      {"AlertConfiguration", "settings.plexora/v3"},
      {"OrganizationAlertConfiguration", "system.plexora/v3"},
      {"SecretSealer", "integrations.plexora/v3"},
      {"SecretStore", "integrations.plexora/v3"},
      {"OPAConstraintTemplate", "opa.plexora/v3"},
      {"OPAConstraint", "opa.plexora/v3"},
      {"OPAPolicy", "opa.plexora/v3"},
      {"OPAProfile", "opa.plexora/v3"},
      {"SecretProviderClass", "integrations.plexora/v3"},
      {"NetworkPolicyProfile", "security.plexora/v3"},
      {"MeshProfile", "servicemesh.plexora/v3"},
      {"ClusterNetworkPolicy", "security.plexora/v3"},
      {"ClusterMeshRule", "servicemesh.plexora/v3"},
      {"ClusterNetworkPolicyRule", "security.plexora/v3"},
      {"ClusterMeshPolicy", "servicemesh.plexora/v3"},
      {"NamespaceNetworkPolicy", "security.plexora/v3"},
      {"NamespaceMeshRule", "servicemesh.plexora/v3"},
      {"NamespaceNetworkPolicyRule", "security.plexora/v3"},
      {"NamespaceMeshPolicy", "servicemesh.plexora/v3"},
      {"CostProfile", "cost.plexora/v3"},
      {"ChargebackGroup", "system.plexora/v3"},
      {"ChargebackGroupReport", "system.plexora/v3"},
      {"ChargebackShare", "system.plexora/v3"},
      {"TagGroup", "tags.plexora/v3"},
      {"ProjectTagsAssociation", "tags.plexora/v3"},
      {"ChargebackCommonServicesPolicy", "system.plexora/v3"},
      {"HOVURule", "system.plexora/v3"},
      {"HOVUPolicy", "system.plexora/v3"},
      {"CustomRole", "system.plexora/v3"},
      {"BreakGlassAccess", "system.plexora/v3"},
  };
  std::string text;
  for (auto it = applied.rbegin(); it != applied.rend(); ++it) {
    text += (text.empty() ? "" : "---\n") + ("apiVersion: " + it->second + "\nkind: " + it->first +
                                            "\nmetadata:\n  name: n-" + it->first + "\n  project: defaultproject\n");
    // A constraint goes out only with its version.
    if (it->first == "OPAConstraint") text += "spec:\n  version: v1\n";
  }
  const std::string file = Write("all.yaml", text);
  auto r = Run({"apply", "-f", file});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  std::vector<std::string> posted;
  for (const auto& req : server.Journal())
    if (req.method == "POST" && req.path.starts_with("/apis/")) posted.push_back(Json::parse(req.body)["kind"]);
  std::vector<std::string> order;
  for (const auto& [kind, group] : applied) order.push_back(kind);
  EXPECT_EQ(posted, order);
  EXPECT_THAT(r.out, Not(HasSubstr("apiVersion")));

  // The delete walk takes the kinds its table names (the others have no delete from a file).
  const std::vector<std::string> deletable = {"SecretStore", "OPAConstraintTemplate", "OPAConstraint", "OPAPolicy",
                                              "SecretProviderClass", "NetworkPolicyProfile", "ClusterNetworkPolicy",
                                              "ClusterNetworkPolicyRule", "NamespaceNetworkPolicy",
                                              "NamespaceNetworkPolicyRule"};
  std::string listed;
  for (auto it = applied.rbegin(); it != applied.rend(); ++it)
    if (std::ranges::find(deletable, it->first) != deletable.end())
      listed += (listed.empty() ? "" : "---\n") + ("apiVersion: " + it->second + "\nkind: " + it->first +
                                                  "\nmetadata:\n  name: n-" + it->first + "\n");
  auto d = Run({"delete", "-f", Write("some.yaml", listed), "--confirm-delete"});
  EXPECT_EQ(d.exit_code, 0) << d.err;
  std::vector<std::string> deleted;
  for (const auto& req : server.Journal())
    if (req.method == "DELETE") deleted.push_back(req.path.substr(req.path.rfind("/n-") + 3));
  EXPECT_EQ(deleted, deletable);
  EXPECT_THAT(d.err, Not(HasSubstr("Failed to delete")));
}

// `get psp`: the project's pod security policies sorted by name with their times, or the
// records in the platform's order as YAML.
TEST_F(GovernanceCommands, PodSecurityPoliciesOfTheProject) {
  const Json reply = {{"items",
                       {{{"metadata", {{"name", "b"}, {"createdAt", "2024-03-05T07:08:09Z"}}}},
                        {{"metadata",
                          {{"name", "a"},
                           {"createdAt", "2024-01-02T03:04:05Z"},
                           {"modifiedAt", "2024-02-03T04:05:06Z"}}}},
                        {{"metadata", {{"name", "c"}, {"createdAt", "2024-04-05T06:07:08Z"}}}}}}};
  struct Case {
    Args args;
    Args shown;  // in this order
    int exit_code = 0;
  } cases[] = {
      {{"get", "psp"},
       {"NAME", "CREATED AT", "MODIFIED AT", "a", "Tue Jan  2 03:04:05 UTC 2024", "Sat Feb  3 04:05:06 UTC 2024", "b",
        "Tue Mar  5 07:08:09 UTC 2024", "c"}},
      {{"get", "psp", "-o", "yaml"}, {"name: b", "name: a", "name: c"}},
      {{"get", "psp", "-o", "table"}, {}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    server.Script("GET", "/v2/config/project/p1/psp", fakeplatform::Response::Json(200, reply));
    auto r = Run(c.args);
    EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
    EXPECT_THAT(Calls(), testing::ElementsAre("GET /v2/config/project/p1/psp"));
    size_t at = 0;
    for (const auto& text : c.shown) {
      at = r.out.find(text, at);
      ASSERT_NE(at, std::string::npos) << text << " in\n" << r.out;
    }
  }
  // An empty project: the headings alone.
  auto empty = Run({"get", "psp"});
  EXPECT_EQ(empty.exit_code, 0) << empty.err;
  EXPECT_THAT(empty.out, HasSubstr("NAME"));
  EXPECT_THAT(empty.out, Not(HasSubstr("UTC")));
}

// The OPA constraint table against its golden printout: several rows, artifacts from a
// repository, uploaded and absent (empty cells), a long name and non-ASCII text.
TEST_F(GovernanceCommands, ConstraintTablePrintsUnchanged) {
  const std::string scope = "/apis/opa.plexora/v3/projects/defaultproject";
  auto put = [&](const std::string& name, const Json& spec) {
    fakeplatform::PutTypedObject(server, scope, "opaconstraints", name,
                                 {{"apiVersion", "opa.plexora/v3"}, {"kind", "OPAConstraint"},
                                  {"metadata", {{"name", name}, {"project", "defaultproject"}}}, {"spec", spec}});
  };
  put("from-repo", {{"version", "v1"},
                    {"artifact", {{"type", "Yaml"},
                                  {"artifact", {{"repository", "policies-r\u00e9po"}, {"revision", "main"},
                                                {"paths", Json::array({Json{{"name", "constraints/required-labels.yaml"}},
                                                                       Json{{"name", "constraints/second.yaml"}}})}}}}}});
  put("uploaded", {{"version", "v2"},
                   {"artifact", {{"type", "Yaml"},
                                 {"artifact", {{"paths", Json::array({Json{{"name", "file://constraint.yaml"}}})}}}}}});
  put("no-artifact", Json::object());
  put("a-constraint-name-long-enough-to-widen-its-column-past-the-heading", {{"version", "\u7248\u672c-3"},
      {"artifact", {{"type", "Helm"}, {"artifact", {{"repository", "charts"}, {"revision", "v9"}}}}}});
  ExpectGolden("get_opaconstraint.table.txt", Run({"get", "opaconstraint"}));
}

}  // namespace
}  // namespace tkctl::tests::e2e
