// Add-on versions against the fake platform: the requests of each artifact type in order,
// the upload forms (field, file names, values order), the checks made before any change,
// and managed alert-manager versions.
#include "pkg/apps/addon/version.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <gtest/gtest.h>

#include "pkg/runtime/log/log.h"
#include "pkg/services/config/config.h"
#include "utils/environment.h"
#include "tests/fakeplatform/client_config.h"
#include "tests/fakeplatform/collection_road.h"
#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::addon {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Versions : fakeplatform::ClientTest {
  fs::path dir = fs::temp_directory_path() / ("tk-addon-" + std::to_string(::getpid()));
  const std::string base = "/v2/config/project/p1/";

  void SetUp() override {
    ClientTest::SetUp();
    fakeplatform::InstallCollectionRoutes(server, "addon");
    fakeplatform::InstallCollectionRoutes(server, "managedAddon");
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const char* f : {"app.yaml", "chart.tgz", "a.yaml", "b.yaml"}) std::ofstream(dir / f) << "<" << f << ">";
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string P(const char* f) const { return (dir / f).string(); }
  std::vector<std::string> Calls() const {
    std::vector<std::string> out;
    for (const auto& r : server.Journal()) out.push_back(r.method + " " + r.path);
    return out;
  }
};

TEST_F(Versions, EachArtifactType) {
  const std::string one = base + "addon/web";
  struct Case {
    std::string name, type, payload, values, ref;
    std::vector<std::string> calls;
    json form;  // the upload's parts; null for none
    std::string error;
  };
  const Case cases[] = {
      {"yaml", "NativeYAML", P("app.yaml"), "", "", {"GET " + one, "POST " + one + "/upload", "POST " + one + "/publish"},
       json::array({{"payload", "app.yaml", "<app.yaml>"}}), ""},
      {"helm with values", "HelmChart", P("chart.tgz"), " " + P("a.yaml") + " , " + P("b.yaml"), "",
       {"GET " + one, "POST " + one + "/upload", "POST " + one + "/publish"},
       json::array({{"payload", "chart.tgz", "<chart.tgz>"}, {"payload", "a.yaml", "<a.yaml>"},
                    {"payload", "b.yaml", "<b.yaml>"}, {"valuesfileorder", "", "a.yaml,b.yaml"}}),
       ""},
      {"empty values entries", "Helm", P("chart.tgz"), P("a.yaml") + ",," + P("b.yaml") + ",", "",
       {"GET " + one, "POST " + one + "/upload", "POST " + one + "/publish"},
       json::array({{"payload", "chart.tgz", "<chart.tgz>"}, {"payload", "a.yaml", "<a.yaml>"},
                    {"payload", "b.yaml", "<b.yaml>"}, {"valuesfileorder", "", "a.yaml,b.yaml"}}),
       ""},
      {"git", "GitRepoWithHelm", "", "", "repo", {"GET " + one, "PUT " + one, "POST " + one + "/publish"}, nullptr, ""},
      {"git with values", "GitRepoWithHelm", "", P("a.yaml"), "repo", {"GET " + one}, nullptr,
       "supplied configuration invalid: uploading values file not supported for addon type"},
      {"helm repo with values", "HelmRepo", "", P("a.yaml"), "repo",
       {"GET " + one, "PUT " + one, "POST " + one + "/upload", "POST " + one + "/publish"},
       json::array({{"payload", "a.yaml", "<a.yaml>"}, {"valuesfileorder", "", "a.yaml"}}), ""},
      {"git yaml uploaded", "GitRepoWithNativeYAML", P("app.yaml"), "", "",
       {"GET " + one, "POST " + one + "/upload", "POST " + one + "/publish"}, json::array({{"payload", "app.yaml", "<app.yaml>"}}), ""},
      {"other type", "Kustomize", P("app.yaml"), "", "", {"GET " + one, "POST " + one + "/publish"}, nullptr, ""},
      {"payload and reference", "HelmRepo", P("chart.tgz"), "", "repo", {"GET " + one}, nullptr,
       "supplied configuration invalid: either a payload or a repository ref expected"},
      {"neither", "HelmRepo", P("missing.tgz"), "", "", {"GET " + one}, nullptr,
       "supplied configuration invalid: either a payload or a repository ref expected"},
      {"missing values", "HelmChart", P("chart.tgz"), P("nope.yaml"), "", {"GET " + one}, nullptr,
       "supplied path to values file has error values file " + P("nope.yaml") + " does not exist"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& key : server.Keys("")) server.Erase(key);
    server.Put("rest:addon/p1/web", {{"metadata", {{"name", "web"}}}, {"spec", {{"artifactType", c.type}}}});
    server.ClearJournal();
    AddonVersionInput in{.addon = "web", .version = "v1", .description = "d", .project_id = "p1", .payload = c.payload,
                         .values = c.values, .repository_ref = c.ref, .repo_artifact_meta = {}, .value_repository_ref = "vals",
                         .additional_reference = {}};
    in.repo_artifact_meta.Helm.emplace().ChartName = "nginx";
    auto done = CreateAddonVersion(log::GetLogger(), cfg, utils::ProcessEnvironment(), in);
    if (c.error.empty()) EXPECT_TRUE(done) << done.error().Text();
    else EXPECT_EQ(done ? std::string("<no error>") : done.error().Text(), c.error);
    EXPECT_EQ(Calls(), c.calls);
    auto upload = server.Get("call:addon/p1/web/upload");
    EXPECT_EQ(upload ? (*upload)["form"] : json(), c.form);
    if (!c.error.empty()) continue;
    EXPECT_EQ((*server.Get("call:addon/p1/web/publish"))["payload"],
              (json{{"snapshotDisplayName", "v1"}, {"snapshotDescription", "d"}}));
    if (!c.ref.empty()) {
      const json spec = (*server.Get("rest:addon/p1/web"))["spec"];
      EXPECT_EQ(spec["repositoryRef"], "repo");
      EXPECT_EQ(spec["valueRepositoryRef"], "vals");
      EXPECT_EQ(spec["extra"]["repo"]["helm"]["chartName"], "nginx");
    }
  }

  // A failed upload names the values list, not the chart.
  server.Put("rest:addon/p1/web", {{"metadata", {{"name", "web"}}}, {"spec", {{"artifactType", "Helm"}}}});
  server.Script("POST", one + "/upload", fakeplatform::Response::Json(500, {{"error", "down"}}));
  EXPECT_EQ(CreateAddonVersion(log::GetLogger(), cfg, utils::ProcessEnvironment(), {.addon = "web", .version = "v1", .description = "", .project_id = "p1",
                                     .payload = P("chart.tgz"), .values = P("a.yaml"), .repository_ref = "",
                                     .repo_artifact_meta = {}, .value_repository_ref = "", .additional_reference = {}})
                .error()
                .Text(),
            "could not upload file " + P("a.yaml"));
  EXPECT_EQ(CreateAddonVersion(log::GetLogger(), cfg, utils::ProcessEnvironment(), {.addon = "gone", .version = "v1", .description = "", .project_id = "p1",
                                     .payload = P("chart.tgz"), .values = "", .repository_ref = "",
                                     .repo_artifact_meta = {}, .value_repository_ref = "", .additional_reference = {}})
                .error()
                .Text(),
            "resource does not exist");
}

TEST_F(Versions, ManagedAlertManager) {
  const std::string one = base + "managedAddon/am";
  auto components = [](const char* secret) {
    json list = json::array();
    for (const char* n : {"alertmanager-configmap", "alertmanager-secret", "other"})
      list.push_back({{"metadata", {{"name", n}}}, {"content", std::string(n) == "alertmanager-secret" ? secret : "old"}});
    return list;
  };
  server.Put("rest:managedAddon/p1/am", {{"metadata", {{"name", "am"}}}, {"spec", {{"type", "Alertmanager"}, {"managedAddonComponents", components("s0")}}}});
  auto done = CreateManagedAddonVersion(log::GetLogger(), cfg, "am", "v2", "d", {.configmap = "", .configuration = "conf", .secret = "s1", .statefulset = ""}, "p1");
  ASSERT_TRUE(done) << done.error().Text();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"GET " + one, "PUT " + one, "POST " + one + "/publish"}));
  // Only the secret was given: the other components keep the platform's content.
  std::vector<std::string> sent;
  const json stored = *server.Get("rest:managedAddon/p1/am");
  for (const auto& c : stored["spec"]["managedAddonComponents"])
    sent.push_back(c["metadata"]["name"].get<std::string>() + "=" + c["content"].get<std::string>());
  EXPECT_EQ(sent, (std::vector<std::string>{"alertmanager-configmap=old", "alertmanager-secret=s1", "other=old"}));
  EXPECT_EQ((*server.Get("call:managedAddon/p1/am/publish"))["payload"], (json{{"version", "v2"}, {"description", "d"}}));

  // A managed add-on the platform does not have is created first, as an alert manager.
  server.ClearJournal();
  auto created = CreateManagedAddonVersion(log::GetLogger(), cfg, "new", "v1", "", {}, "p1");
  ASSERT_TRUE(created) << created.error().Text();
  EXPECT_EQ(created->ManagedAddonSpec.Type, "Alertmanager");
  EXPECT_EQ(Calls(), (std::vector<std::string>{"GET " + base + "managedAddon/new", "POST " + base + "managedAddon",
                                               "PUT " + base + "managedAddon/new", "POST " + base + "managedAddon/new/publish"}));
  EXPECT_EQ(json::parse(server.Journal()[1].body), (json{{"metadata", {{"name", "new"}}}, {"spec", {{"type", "Alertmanager"}}}}));

  server.ClearJournal();
  EXPECT_EQ(CreateManagedAddonVersion(log::GetLogger(), cfg, "am", "", "", {}, "p1").error().Text(), "versionName cannot be empty");
  EXPECT_EQ(CreateManagedAddonVersion(log::GetLogger(), cfg, "", "v", "", {}, "p1").error().Text(), "addonName cannot be empty");
  EXPECT_TRUE(server.Journal().empty());
}

}  // namespace
}  // namespace tkctl::addon
