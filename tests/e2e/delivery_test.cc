// The delivery kinds in `apply -f` and `delete -f` through the built binary: local files
// loaded from beside the resource file and nowhere else, documents that may hold
// credentials never echoed, and each kind's delete road.
#include <gtest/gtest.h>

#include "tests/e2e/apply_fixture.h"
#include "tests/fakeplatform/delivery_road.h"
#include "tests/fakeplatform/typed_road.h"

namespace tkctl::tests::e2e {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

std::string WorkloadDoc(const std::string& name, const std::string& values) {
  return "apiVersion: apps.plexora/v3\nkind: Workload\nmetadata:\n  name: " + name +
         "\n  project: p1\nspec:\n  namespace: web\n  artifact:\n    type: Yaml\n    artifact:\n      paths:\n"
         "      - name: " + values + "\n";
}

// Adds a lookup of request bodies to the apply fixture, for tests that check what was sent and not
// just where it went.
struct DeliveryTest : ApplyFixture {
  // The body of the one request of that method and path.
  std::string Body(const std::string& method, const std::string& path) const {
    // The first match wins, so a test that sends the same method and path twice has to clear the
    // journal in between to see the later body.
    for (const auto& req : server.Journal())
      if (req.method == method && req.path == path) return req.body;
    // No matching request gives an empty string. Callers hand the result to nlohmann::json::parse,
    // which throws on empty input, so a request that was never sent still fails the test.
    return "";
  }
};

TEST_F(DeliveryTest, WorkloadFilesComeFromBesideTheResourceFile) {
  env.WriteFile("app/manifest.yaml", "kind: Deployment\n");
  auto file = env.WriteFile("app/res.yaml", WorkloadDoc("web", "file://manifest.yaml"));
  auto r = env.Run({"apply", "-f", file});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const auto body = nlohmann::json::parse(Body("POST", "/apis/apps.plexora/v3/projects/p1/workloads"));
  // The body is const, so operator[] adds nothing and needs each key on the way to exist already.
  const auto& path = body["spec"]["artifact"]["artifact"]["paths"][0];
  // The reference stays in name as written, and the contents travel beside it in data.
  EXPECT_EQ(path["name"], "file://manifest.yaml");
  // The trailing newline is part of the contents: "kind: Deployment\n" is 17 bytes, which encode
  // to 24 characters with one pad sign.
  EXPECT_EQ(path["data"], "a2luZDogRGVwbG95bWVudAo=");  // the file's bytes, base64
}

// Tries two spellings of one file that lies a level above app/: a relative climb, and the path
// that WriteFile returned.
TEST_F(DeliveryTest, FilesOutsideTheResourceFilesDirectoryAreRefused) {
  env.WriteFile("secret.txt", "top-secret-bytes");
  auto outside = env.WriteFile("secret.txt", "top-secret-bytes");
  // A braced list in a range-for needs elements of one type, so the literal is wrapped in
  // std::string to match outside.
  for (const std::string& ref : {std::string("../secret.txt"), outside}) {
    SCOPED_TRACE(ref);
    // The server outlives a round, so without this the check for no calls would also cover
    // requests from the round before.
    server.ClearJournal();
    auto file = env.WriteFile("app/res.yaml", WorkloadDoc("web", "file://" + ref));
    auto r = env.Run({"apply", "-f", file});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_THAT(r.err, HasSubstr("unable to read artifact at '" + ref + "': path '" + ref +
                                 "' leaves the directory of the document"));
    // The refusal has to come before any request goes out, so nothing is created from a document
    // that is only partly resolved.
    EXPECT_TRUE(Calls().empty());
    EXPECT_THAT(r.out + r.err, Not(HasSubstr("top-secret-bytes")));
  }
}

// Both documents carry the same marker value in an annotation, so one search over the two output
// streams covers both kinds.
TEST_F(DeliveryTest, CatalogAndOverrideDocumentsAreAppliedNotEchoed) {
  auto file = env.WriteFile(
      "res.yaml",
      Join({"apiVersion: apps.plexora/v3\nkind: Catalog\nmetadata:\n  name: cat\n  project: p1\n"
            "  annotations:\n    token: hunter2\nspec:\n  type: HelmRepository\n",
            "apiVersion: apps.plexora/v3\nkind: Override\nmetadata:\n  name: ov\n  project: p1\n"
            "  annotations:\n    token: hunter2\nspec:\n  type: ClusterOverrideTypeWorkload\n"}));
  auto r = env.Run({"apply", "-f", file});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // ElementsAre fixes the number and the order of the calls, so an additional request would fail
  // here as well.
  EXPECT_THAT(Calls(), ElementsAre("POST /apis/apps.plexora/v3/projects/p1/catalogs",
                                   "POST /apis/apps.plexora/v3/projects/p1/overrides"));
  EXPECT_THAT(r.out + r.err, Not(HasSubstr("hunter2")));
}

// Deletes five documents of different kinds in one run. The documents stand in another order than
// the expected deletes: the workload comes last in the file but is deleted first, which shows that
// the kind and not the position decides.
TEST_F(DeliveryTest, EachKindDeletesOnItsRoad) {
  fakeplatform::InstallDeliveryRoutes(server);
  // The documents name projects while these paths carry ids: beta is expected to resolve to p2 and
  // alpha to p1.
  fakeplatform::PutDeliveryObject(server, "namespace", "p2", "ns1", {{"metadata", {{"name", "ns1"}}}});
  fakeplatform::PutDeliveryObject(server, "managedAddon", "p1", "alerts", {{"kind", "ManagedAddon"}});
  // The pairs hold const char*, so one side of the comparison below is made a std::string to
  // compare text, not pointers. For workloads the key becomes
  // apis/apps.plexora/v3/p1/workloads/web, without the projects segment that the request path has.
  for (const auto& [plural, name] : {std::pair{"workloads", "web"}, {"blueprints", "bp"}})
    server.Put(std::string("apis/") + (plural == std::string("workloads") ? "apps" : "infra") + ".plexora/v3/p1/" +
                   plural + "/" + name,
               {{"kind", "x"}});
  auto file = env.WriteFile(
      "res.yaml",
      Join({"apiVersion: infra.plexora/v3\nkind: Blueprint\nmetadata:\n  name: bp\n  project: p1\n",
            "apiVersion: infra.plexora/v3\nkind: Addon\nmetadata:\n  name: alerts\n  project: alpha\n",
            "apiVersion: infra.plexora/v3\nkind: Namespace\nmetadata:\n  name: ns1\n  project: beta\n",
            "apiVersion: apps.plexora/v3\nkind: WorkloadTemplate\nmetadata:\n  name: wt\nspec:\n  artifact: [1, 2]\n",
            WorkloadDoc("web", "plain.yaml")}));
  auto r = env.Run({"delete", "-f", file, "--confirm-delete"});
  // The template's artifact is a list, which cannot be decoded. Its failure is reported and the
  // remaining documents are still deleted.
  EXPECT_THAT(r.err, HasSubstr("Failed to delete WorkloadTemplate. Reason: unable to decode file '" + file + "'"));
  std::vector<std::string> deletes;
  for (const auto& req : server.Journal())
    if (req.method == "DELETE") deletes.push_back(req.path);
  // Table order: workloads, (the template reported), namespaces, blueprints, add-ons (an
  // add-on that cannot be read is not deleted as one; the managed add-on of that name is).
  EXPECT_THAT(deletes, ElementsAre("/apis/apps.plexora/v3/projects/p1/workloads/web",
                                   "/v2/config/project/p2/namespace/ns1",
                                   "/apis/infra.plexora/v3/projects/p1/blueprints/bp",
                                   "/v2/config/project/p1/managedAddon/alerts"));
  EXPECT_THAT(r.err, HasSubstr("1 of 5 documents failed"));
}

// An add-on document is deleted in the project it names and in no other: one that names
// none is looked up as the project of the empty name, which the platform does not have, so
// the configured project's add-on of that name stays.
TEST_F(DeliveryTest, AnAddonIsDeletedOnlyInTheProjectItsDocumentNames) {
  fakeplatform::InstallDeliveryRoutes(server);
  // The same add-on exists in both projects, so a delete in the wrong one would show up as a
  // DELETE path.
  for (const char* project : {"p1", "p2"})
    fakeplatform::PutDeliveryObject(server, "addon", project, "web", {{"metadata", {{"name", "web"}}}});
  // A null failure marks a case that must succeed. An empty deletes list means that no DELETE may
  // be sent at all.
  const struct {
    const char* name;
    std::string metadata;
    Args deletes;
    const char* failure;
  } cases[] = {
      {"named project", "  name: web\n  project: beta\n", {"/v2/config/project/p2/addon/web"}, nullptr},
      {"no project", "  name: web\n", {}, "Failed to delete Addon. Reason: failed to find project with name ()"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The second case expects no deletes, so the first case's DELETE must not remain in the
    // journal.
    server.ClearJournal();
    auto file = env.WriteFile("addon.yaml", "apiVersion: infra.plexora/v3\nkind: Addon\nmetadata:\n" + c.metadata);
    auto r = env.Run({"delete", "-f", file, "--confirm-delete"});
    Args deletes;
    for (const auto& req : server.Journal())
      if (req.method == "DELETE") deletes.push_back(req.path);
    EXPECT_EQ(deletes, c.deletes);
    if (c.failure == nullptr) {
      EXPECT_EQ(r.exit_code, 0) << r.err;
    } else {
      EXPECT_EQ(r.exit_code, 1);
      EXPECT_THAT(r.err, HasSubstr(c.failure));
    }
  }
}

TEST_F(DeliveryTest, RepositoriesAndRegistriesAreAppliedAndDeletedOnTheTypedRoad) {
  env.WriteFile("repo/ca.pem", "CA-BYTES");
  auto file = env.WriteFile(
      "repo/res.yaml",
      Join({"apiVersion: integrations.plexora/v3\nkind: Repository\nmetadata:\n  name: git1\n  project: p1\n"
            "spec:\n  type: Git\n  endpoint: https://git.example\n  options:\n    caCert:\n"
            "      name: file://ca.pem\n",
            "apiVersion: integrations.plexora/v3\nkind: ContainerRegistry\nmetadata:\n  name: reg1\n"
            "  project: p2\nspec:\n  provider: DockerHub\n  endpoint: docker.io\n"}));
  auto r = env.Run({"apply", "-f", file});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_THAT(Calls(), ElementsAre("POST /apis/integrations.plexora/v3/projects/p1/repositories",
                                   "POST /apis/integrations.plexora/v3/projects/p2/containerregistries"));
  const auto body = nlohmann::json::parse(Body("POST", "/apis/integrations.plexora/v3/projects/p1/repositories"));
  EXPECT_EQ(body["spec"]["options"]["caCert"]["name"], "file://ca.pem");
  // The 8 bytes of CA-BYTES become 12 characters with one pad sign, so file references are
  // resolved for a repository's options just as for workload paths.
  EXPECT_EQ(body["spec"]["options"]["caCert"]["data"], "Q0EtQllURVM=");  // the file's bytes, base64
  EXPECT_EQ(r.out, "");

  server.ClearJournal();
  r = env.Run({"delete", "-f", file, "--confirm-delete", "--debug"});
  // Each debug line is filled with what its verbs ask for: the registry's line names it alone.
  EXPECT_THAT(r.err, HasSubstr("delete Repository 'git1' in project 'p1'\n"));
  EXPECT_THAT(r.err, HasSubstr("delete  cr 'reg1'\n"));
  // Go's fmt writes %! where a verb has no argument or one of the wrong type, so its absence shows
  // that the lines were filled in completely.
  EXPECT_THAT(r.err, Not(HasSubstr("%!")));
  std::vector<std::string> deletes;
  for (const auto& req : server.Journal())
    if (req.method == "DELETE") deletes.push_back(req.path);
  // The registry is deleted in the configured project, whatever its document names.
  EXPECT_THAT(deletes, ElementsAre("/apis/integrations.plexora/v3/projects/p1/repositories/git1",
                                   "/apis/integrations.plexora/v3/projects/alpha/containerregistries/reg1"));
}

TEST_F(DeliveryTest, RegistryCredentialsAreMaskedWhenARegistryIsPrinted) {
  struct Case {
    std::string credentials;  // the stored registry's credentials
    std::string secret;       // the value that must not be shown
  };
  // Each case uses different credential keys and a distinct secret, so a failed search points to
  // the one field that was not masked.
  const Case cases[] = {
      {R"({"username":"bob","password":"reg-pass-1"})", "reg-pass-1"},
      {R"({"region":"eu","accessKeyID":"AK","accessSecretKey":"aws-secret-2"})", "aws-secret-2"},
      {R"({"jsonKeyData":"gcp-key-3"})", "gcp-key-3"},
      {R"({"servicePrincipalID":"sp","servicePrincipalPassword":"azure-pass-4"})", "azure-pass-4"},
  };
  // Stores a registry under project alpha, which is where the get commands below look when no
  // project is given.
  auto put = [&](const std::string& name, const nlohmann::json& credentials) {
    server.Put("apis/integrations.plexora/v3/alpha/containerregistries/" + name,
               {{"apiVersion", "integrations.plexora/v3"},
                {"kind", "ContainerRegistry"},
                {"metadata", {{"name", name}, {"project", "alpha"}}},
                {"spec", {{"provider", "DockerHub"}, {"endpoint", "docker.io"}, {"credentials", credentials}}}});
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.secret);
    put("reg1", nlohmann::json::parse(c.credentials));
    for (const char* format : {"json", "yaml"}) {
      auto r = env.Run({"get", "container-registry", "reg1", "-o", format});
      ASSERT_EQ(r.exit_code, 0) << r.err;
      EXPECT_THAT(r.out, HasSubstr("********")) << format;
      // An ordinary field must survive, so hiding the whole record would not pass as masking.
      EXPECT_THAT(r.out, HasSubstr("docker.io")) << format;
      EXPECT_THAT(r.out + r.err, Not(HasSubstr(c.secret))) << format;
    }
    // The table form is checked only for the provider and for the missing secret, since it need
    // not show credentials at all.
    auto table = env.Run({"get", "container-registry", "reg1"});
    ASSERT_EQ(table.exit_code, 0) << table.err;
    EXPECT_THAT(table.out, HasSubstr("DockerHub"));
    EXPECT_THAT(table.out + table.err, Not(HasSubstr(c.secret)));
  }
  // The user name is not a secret and stays readable; an empty password stays empty.
  put("reg2", {{"username", "bob"}});
  auto r = env.Run({"get", "container-registry", "reg2", "-o", "json"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("\"username\": \"bob\""));
  EXPECT_THAT(r.out, Not(HasSubstr("********")));
  // A registry is printed by the plain writer: one blank per level, the record's own keys.
  EXPECT_EQ(r.out.rfind("{\n \"apiVersion\": \"integrations.plexora/v3\",\n", 0), 0u) << r.out;
}

TEST_F(DeliveryTest, ARefusedQuotaOverrideIsAlsoReportedOnStandardOutput) {
  const std::string quota =
      "apiVersion: infra.plexora/v3\nkind: ClusterQuotaOverride\nmetadata:\n  name: q1\n  project: p1\n";
  const std::string workload = "apiVersion: apps.plexora/v3\nkind: Override\nmetadata:\n  name: o1\n  project: p1\n";
  // Pairs a document with the path its POST goes to; echoed tells whether the refusal must appear
  // on standard output too.
  struct Case {
    std::string document, path;
    bool echoed;
  };
  const Case cases[] = {
      {quota, "/apis/infra.plexora/v3/projects/p1/clusterquotaoverrides", true},
      {workload, "/apis/apps.plexora/v3/projects/p1/overrides", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // Makes the POST to this path answer 500, and the body text then comes back inside the reason
    // checked below.
    server.Script("POST", c.path, fakeplatform::Response::Text(500, "quota refused"));
    auto r = env.Run({"apply", "-f", env.WriteFile("ov.yaml", c.document)});
    EXPECT_EQ(r.exit_code, 1);
    const std::string reason = "unable to complete request code 500, body quota refused";
    EXPECT_THAT(r.err, HasSubstr(reason));
    // Compares the whole of standard output: the reason and one newline for the quota override,
    // nothing for the workload override.
    EXPECT_EQ(r.out, c.echoed ? reason + "\n" : "");
  }
  // An accepted quota override prints nothing.
  auto r = env.Run({"apply", "-f", env.WriteFile("ov.yaml", quota)});
  // This goes to the path that was scripted to fail in the first round, so it relies on that
  // scripted answer having been used up there.
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "");
}

}  // namespace
}  // namespace tkctl::tests::e2e
