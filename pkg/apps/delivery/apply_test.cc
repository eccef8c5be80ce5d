// Apply from a file and re-apply by name against the fake platform's typed road.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <gtest/gtest.h>

#include "pkg/apps/delivery/apply.h"
#include "pkg/apps/delivery/decode.h"
#include "pkg/apps/delivery/road_testing.h"

namespace tkctl::delivery {
namespace {

struct ApplyRoads : TypedRoadTest {
  // A call as a run without a command line makes it.
  context::Call Run() { return test.Call(); }

  std::vector<std::string> Calls() const {
    std::vector<std::string> calls;
    for (const auto& req : server.Journal()) calls.push_back(req.method + " " + req.path);
    return calls;
  }
};

TEST_F(ApplyRoads, ReapplyByName) {
  fakeplatform::PutTypedObject(server, "/apis/infra.plexora/v3/projects/alpha", "addons", "ad",
                               {{"apiVersion", "infra.plexora/v3"},
                                {"kind", "Addon"},
                                {"metadata", {{"name", "ad"}, {"project", "alpha"}}},
                                {"spec", {{"version", "v7"}}}});
  ASSERT_TRUE(AddonV3Apply(Run(), {"ad"}, ""));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"GET /apis/infra.plexora/v3/projects/alpha/addons/ad",
                                               "POST /apis/infra.plexora/v3/projects/alpha/addons"}));
  EXPECT_NE(server.Journal().back().body.find("\"v7\""), std::string::npos);
  server.ClearJournal();
  ASSERT_TRUE(BlueprintV3Apply(Run(), {""}, ""));
  EXPECT_TRUE(Calls().empty());
  auto missing = BlueprintV3Apply(Run(), {"gone"}, "");
  ASSERT_FALSE(missing);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"GET /apis/infra.plexora/v3/projects/alpha/blueprints/gone"}));
}

TEST_F(ApplyRoads, FromAFile) {
  const auto path = std::filesystem::temp_directory_path() / ("dclients-apply-" + std::to_string(::getpid()) + ".yaml");
  std::ofstream(path) << "apiVersion: apps.plexora/v3\nkind: Catalog\nmetadata:\n  name: cat\n  project: p1\n";
  ASSERT_TRUE(CatalogV3Apply(Run(), path.string()));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"POST /apis/apps.plexora/v3/projects/p1/catalogs"}));
  auto wrong = ClusterOverrideV3Apply(Run(), path.string());
  ASSERT_FALSE(wrong);
  EXPECT_EQ(wrong.error().Text(), "unable to find clusterOverride in file '" + path.string() + "'");
  std::filesystem::remove(path);
}

// A refused override: the quota override's failure is also told on the call's standard
// output, the others' only in the error; the document applied from a file and the one handed
// over by the multi-document apply go the same way.
TEST_F(ApplyRoads, RefusedOverrides) {
  const auto path = std::filesystem::temp_directory_path() / ("dclients-override-" + std::to_string(::getpid()) + ".yaml");
  struct Case {
    const char* kind;
    const char* plural;
    const char* group;
    bool told;  // the failure is on standard output too
  } cases[] = {
      {"ClusterQuotaOverride", "clusterquotaoverrides", "infra.plexora/v3", true},
      {"AddonOverride", "addonoverrides", "infra.plexora/v3", false},
      {"Override", "overrides", "apps.plexora/v3", false},
  };
  const std::string refusal = "unable to complete request code 500, body refused";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const std::string collection = std::string("/apis/") + c.group + "/projects/p1/" + c.plural;
    const std::string document = std::string("apiVersion: ") + c.group + "\nkind: " + c.kind +
                                 "\nmetadata:\n  name: o1\n  project: p1\n";
    std::ofstream(path, std::ios::trunc) << document;
    for (bool from_file : {true, false}) {
      server.ClearJournal();
      test.out.str("");
      server.Script("POST", collection, fakeplatform::Response::Text(500, "refused"));
      auto object = hub::client::road::DecodeV3(kClusterOverride, path.string(), document);
      ASSERT_TRUE(object);
      auto applied = from_file ? ClusterOverrideV3Apply(Run(), path.string()) : ApplyClusterOverrideV3(Run(), **object);
      ASSERT_FALSE(applied);
      EXPECT_EQ(applied.error().Text(), refusal);
      EXPECT_EQ(Calls(), (std::vector<std::string>{"POST " + collection}));
      EXPECT_EQ(test.out.str(), c.told ? refusal + "\n" : "");
    }
  }
  std::filesystem::remove(path);
}

// Repository and registry files: a repository's CA certificate and sealed-secret file are
// read from beside the document (and from nowhere else), a registry is applied in its own
// project, and neither document is written to standard output.
TEST_F(ApplyRoads, RepositoriesAndRegistriesFromAFile) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("dclients-repo-" + std::to_string(::getpid()));
  fs::create_directories(root / "repo");
  std::ofstream(root / "repo" / "ca.pem") << "CA-BYTES";
  std::ofstream(root / "repo" / "sealed.yaml") << "kind: SealedSecret\n";
  std::ofstream(root / "outside.txt") << "do-not-send";
  const std::string doc_path = (root / "repo" / "res.yaml").string();
  auto repository = [](const std::string& secret) {
    return "apiVersion: integrations.plexora/v3\nkind: Repository\nmetadata:\n  name: git1\n  project: p1\n"
           "spec:\n  type: Git\n  endpoint: https://git.example\n  options:\n    caCert:\n      name: file://ca.pem\n"
           "  secret:\n    name: " + secret + "\n";
  };
  const std::string registry =
      "apiVersion: integrations.plexora/v3\nkind: ContainerRegistry\nmetadata:\n  name: reg1\n  project: p2\n"
      "spec:\n  provider: DockerHub\n  endpoint: docker.io\n  credentials:\n    username: bob\n"
      "    password: reg-pass\n";
  const std::string repositories = "POST /apis/integrations.plexora/v3/projects/p1/repositories";
  const std::string registries = "POST /apis/integrations.plexora/v3/projects/p2/containerregistries";

  struct Case {
    const char* name;
    utils::Result<void> (*apply)(const context::Call&, const std::string&);
    std::string document;
    bool refused;                     // the platform refuses the POST
    std::vector<std::string> calls;
    std::string error;                // the whole text, or its start when it ends with "..."
  };
  const Case cases[] = {
      {"repository with its files", RepositoryV3Apply, repository("file://sealed.yaml"), false, {repositories}, ""},
      {"repository secret missing", RepositoryV3Apply, repository("file://missing.yaml"), false, {},
       "unable to read artifact at '" + (root / "repo" / "missing.yaml").string() + "': ..."},
      {"repository secret outside", RepositoryV3Apply, repository("file://../outside.txt"), false, {},
       "unable to read artifact at '../outside.txt': path '../outside.txt' leaves the directory of the document"},
      {"repository refused", RepositoryV3Apply, repository("file://sealed.yaml"), true, {repositories},
       "unable to complete request code 500, body refused"},
      {"registry", ContainerRegistryV3Apply, registry, false, {registries}, ""},
      {"registry refused", ContainerRegistryV3Apply, registry, true, {registries},
       "unable to complete request code 500, body refused"},
      {"registry file holding a repository", ContainerRegistryV3Apply, repository("file://sealed.yaml"), false, {},
       "unable to find containerregistry in file '" + doc_path + "'"},
      {"repository file holding a registry", RepositoryV3Apply, registry, false, {},
       "unable to find repository in file '" + doc_path + "'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.ClearJournal();
    std::ofstream(doc_path, std::ios::trunc) << c.document;
    if (c.refused) server.Script("POST", c.calls.back().substr(5), fakeplatform::Response::Text(500, "refused"));
    std::ostringstream captured;
    auto* saved_out = std::cout.rdbuf(captured.rdbuf());
    auto applied = c.apply(Run(), doc_path);
    std::cout.rdbuf(saved_out);
    EXPECT_EQ(Calls(), c.calls);
    EXPECT_EQ(captured.str(), "");
    EXPECT_EQ(test.out.str(), "");
    if (c.error.empty()) {
      ASSERT_TRUE(applied) << applied.error().Text();
    } else if (c.error.ends_with("...")) {
      ASSERT_FALSE(applied);
      EXPECT_TRUE(applied.error().Text().starts_with(c.error.substr(0, c.error.size() - 3))) << applied.error().Text();
    } else {
      ASSERT_FALSE(applied);
      EXPECT_EQ(applied.error().Text(), c.error);
    }
    for (const auto& req : server.Journal()) EXPECT_EQ(req.body.find("do-not-send"), std::string::npos);
  }

  // What the accepted repository carried: both files' bytes under their prefixed names.
  server.ClearJournal();
  std::ofstream(doc_path, std::ios::trunc) << repository("file://sealed.yaml");
  ASSERT_TRUE(RepositoryV3Apply(Run(), doc_path));
  const auto body = nlohmann::json::parse(server.Journal().back().body);
  EXPECT_EQ(body["spec"]["options"]["caCert"]["name"], "file://ca.pem");
  EXPECT_EQ(body["spec"]["options"]["caCert"]["data"], "Q0EtQllURVM=");  // "CA-BYTES"
  EXPECT_EQ(body["spec"]["secret"]["name"], "file://sealed.yaml");
  EXPECT_EQ(body["spec"]["secret"]["data"], "a2luZDogU2VhbGVkU2VjcmV0Cg==");  // "kind: SealedSecret\n"
  EXPECT_EQ(server.Journal().back().Header("X-Api-Key"), "test-api-key");
  fs::remove_all(root);
}

}  // namespace
}  // namespace tkctl::delivery
