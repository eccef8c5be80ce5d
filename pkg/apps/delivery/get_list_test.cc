// Get and list of the delivery kinds against the fake platform's typed road: the table
// without the output flag, JSON with it, the refused format, and each kind's own texts.
#include <sstream>
#include <string_view>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "pkg/apps/delivery/get_list.h"
#include "pkg/apps/delivery/road_testing.h"
#include "pkg/hub/client/typed/client.h"
#include "pkg/hub/client/typed/group_client.h"

namespace tkctl::delivery {
namespace {

struct GetList : TypedRoadTest {
  std::ostringstream& out = test.out;

  void SetUp() override {
    TypedRoadTest::SetUp();
    fakeplatform::PutTypedObject(server, "/apis/apps.plexora/v3/projects/alpha", "workloads", "web",
                                 {{"apiVersion", "apps.plexora/v3"},
                                  {"kind", "Workload"},
                                  {"metadata", {{"name", "web"}, {"project", "alpha"}}},
                                  {"spec", {{"namespace", "ns"}, {"version", "v1"}}}});
  }
  // A call with the global output flag, given when `output` is.
  context::Call Cmd(const char* output = nullptr) {
    test.SetOutput(output);
    return test.Call();
  }
};

TEST_F(GetList, WorkloadGetPrintsTableOrJson) {
  ASSERT_TRUE(Get(Cmd(), kWorkloadRoad, "web"));
  EXPECT_NE(out.str().find("NotPublished"), std::string::npos) << out.str();
  EXPECT_EQ(server.Journal().back().path, "/apis/apps.plexora/v3/projects/alpha/workloads/web/status");

  out.str("");
  ASSERT_TRUE(Get(Cmd("json"), kWorkloadRoad, "web"));
  EXPECT_NE(out.str().find("\"kind\": \"Workload\""), std::string::npos) << out.str();

  auto refused = Get(Cmd("table"), kWorkloadRoad, "web");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().Text(), "output value must be json or yaml");
}

TEST_F(GetList, OwnTextsOfFailures) {
  struct GetCase {
    const hub::client::road::KindRoad& kind;
    std::string error;
  };
  const GetCase cases[] = {
      {kBlueprintRoad, "failed to get blueprint: gone"},
      {kNamespaceRoad, "failed to get namespace: gone"},
      {kWorkloadTemplateRoad, "failed to get workload template: gone"},
      {kAddonRoad, R"(unable to complete request code 404, body {"error":"not found"})"},
  };
  for (const auto& c : cases) {
    auto got = Get(Cmd(), c.kind, "gone");
    ASSERT_FALSE(got);
    EXPECT_EQ(got.error().Text(), c.error);
  }
  test.config.ProjectName = "";
  server.ClearJournal();
  auto list = List(Cmd(), kNamespaceRoad, {.limit = 100, .offset = 0});
  ASSERT_FALSE(list);
  EXPECT_EQ(list.error().Text(), "failed to determine the project name");
  EXPECT_TRUE(server.Journal().empty());
}

// Without a key no client is made and nothing is sent: the client's error comes back, or the
// get's own text for a kind whose text covers that too.
TEST_F(GetList, NoClientWithoutAKey) {
  test.config.APIKey = "";
  hub::client::road::KindRoad covering = kBlueprintRoad;
  covering.texts.get_error_covers_client = true;
  struct Case {
    const hub::client::road::KindRoad& kind;
    std::string error;
  };
  const Case cases[] = {
      {kBlueprintRoad, "empty api key"},
      {kAddonRoad, "empty api key"},
      {covering, "failed to get blueprint: b1"},
  };
  server.ClearJournal();
  for (const auto& c : cases) {
    auto got = Get(Cmd(), c.kind, "b1");
    ASSERT_FALSE(got);
    EXPECT_EQ(got.error().Text(), c.error);
  }
  EXPECT_TRUE(server.Journal().empty());
}

TEST_F(GetList, ListsPrintTheirTables) {
  ASSERT_TRUE(ListAll(Cmd(), kWorkloadRoad));
  EXPECT_NE(out.str().find("web"), std::string::npos) << out.str();
  EXPECT_EQ(server.Journal().back().path, "/apis/apps.plexora/v3/projects/alpha/workloads");
  // Catalog lists print their table whatever the output flag says.
  fakeplatform::PutTypedObject(server, "/apis/apps.plexora/v3/projects/alpha", "catalogs", "charts",
                               {{"apiVersion", "apps.plexora/v3"},
                                {"kind", "Catalog"},
                                {"metadata", {{"name", "charts"}}},
                                {"spec", {{"type", "HelmRepository"}}}});
  out.str("");
  auto catalogs = ListAll(Cmd("json"), kCatalogRoad);
  ASSERT_TRUE(catalogs) << catalogs.error().Text();
  EXPECT_NE(out.str().find("CATALOG NAME"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("HelmRepository"), std::string::npos) << out.str();
}

TEST_F(GetList, RepositoryCredentialsAreMaskedWhenPrinted) {
  fakeplatform::PutTypedObject(
      server, "/apis/integrations.plexora/v3/projects/alpha", "repositories", "git1",
      {{"apiVersion", "integrations.plexora/v3"},
       {"kind", "Repository"},
       {"metadata", {{"name", "git1"}, {"project", "alpha"}}},
       {"spec", {{"type", "Git"}, {"endpoint", "https://git.example"},
                 {"credentials", {{"username", "bob"}, {"password", "repo-pass"}}}}},
       {"status", {{"webhookConfig", {{"webhookSecret", "hook-secret"}}}}}});
  for (const char* format : {"json", "yaml"}) {
    out.str("");
    auto got = Get(Cmd(format), kRepositoryRoad, "git1");
    ASSERT_TRUE(got) << got.error().Text();
    EXPECT_NE(out.str().find("bob"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("********"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("repo-pass"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("hook-secret"), std::string::npos) << out.str();
  }
}

// Repository and registry lists of the configured project always print their table, whatever
// the output flag says, in the order of the reply, and never show credentials.
TEST_F(GetList, RepositoryAndRegistryListsPrintTheirTables) {
  const std::string scope = "/apis/integrations.plexora/v3/projects/";
  for (const auto& [project, name, endpoint] :
       {std::tuple{"alpha", "git1", "https://git.example"}, {"alpha", "helm1", "https://charts.example"},
        {"beta", "other", "https://other.example"}})
    fakeplatform::PutTypedObject(
        server, scope + project, "repositories", name,
        {{"apiVersion", "integrations.plexora/v3"},
         {"kind", "Repository"},
         {"metadata", {{"name", name}, {"project", project}}},
         {"spec", {{"type", name == std::string("helm1") ? "Helm" : "Git"}, {"endpoint", endpoint},
                   {"credentials", {{"username", "bob"}, {"password", "repo-pass"}}}}}});
  for (const auto& [name, provider] : {std::pair{"reg1", "DockerHub"}, {"reg2", "ECR"}})
    fakeplatform::PutTypedObject(server, scope + "alpha", "containerregistries", name,
                                 {{"apiVersion", "integrations.plexora/v3"},
                                  {"kind", "ContainerRegistry"},
                                  {"metadata", {{"name", name}, {"project", "alpha"}}},
                                  {"spec", {{"provider", provider}, {"endpoint", "docker.io"},
                                            {"credentials", {{"username", "bob"}, {"password", "reg-pass"}}}}}});
  struct Case {
    const char* name;
    const hub::client::road::KindRoad& kind;
    const char* output;  // the output flag, or none
    std::string path;
    std::string table;
  };
  const std::string repositories =
      "+-------+---------+------+------------------------+\n"
      "| NAME  | PROJECT | TYPE | ENDPOINT               |\n"
      "+-------+---------+------+------------------------+\n"
      "| git1  | alpha   | Git  | https://git.example    |\n"
      "+-------+---------+------+------------------------+\n"
      "| helm1 | alpha   | Helm | https://charts.example |\n"
      "+-------+---------+------+------------------------+\n";
  const std::string registries =
      "+-------------------------+-----------------------------+\n"
      "| CONTAINER REGISTRY NAME | CONTAINER REGISTRY PROVIDER |\n"
      "+-------------------------+-----------------------------+\n"
      "| reg1                    | DockerHub                   |\n"
      "+-------------------------+-----------------------------+\n"
      "| reg2                    | ECR                         |\n"
      "+-------------------------+-----------------------------+\n";
  const Case cases[] = {
      {"repositories", kRepositoryRoad, nullptr, scope + "alpha/repositories", repositories},
      {"repositories asked as json", kRepositoryRoad, "json", scope + "alpha/repositories", repositories},
      {"registries", kContainerRegistryRoad, nullptr, scope + "alpha/containerregistries", registries},
      {"registries asked as yaml", kContainerRegistryRoad, "yaml", scope + "alpha/containerregistries", registries},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    out.str("");
    server.ClearJournal();
    auto listed = ListAll(Cmd(c.output), c.kind);
    ASSERT_TRUE(listed) << listed.error().Text();
    ASSERT_EQ(server.Journal().size(), 1u);
    EXPECT_EQ(server.Journal().back().method + " " + server.Journal().back().path, "GET " + c.path);
    EXPECT_EQ(out.str(), c.table);
  }
  // A refused list is the client's error; nothing is printed.
  out.str("");
  server.Script("GET", scope + "alpha/repositories", fakeplatform::Response::Text(500, "down"));
  auto refused = ListAll(Cmd(), kRepositoryRoad);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().Text(), "unable to complete request code 500, body down");
  EXPECT_EQ(out.str(), "");
}

// Each delivery kind's row stands on its generated facts: its kind, the API version of the
// group client its kind client belongs to, the path its get reads and whether it masks; the
// override row reads its three kinds in turn.
TEST(DeliveryKinds, FactsOfEachRow) {
  using Reads = hub::client::road::KindRoad::Reads;
  struct Case {
    const hub::client::road::KindRoad& row;
    std::string_view kind, version;
    Reads reads;
    bool masked;
  };
  const Case cases[] = {
      {kAddonRoad, "Addon", "infra.plexora/v3", Reads::kByName, false},
      {kBlueprintRoad, "Blueprint", "infra.plexora/v3", Reads::kByName, false},
      {kNamespaceRoad, "Namespace", "infra.plexora/v3", Reads::kStatus, false},
      {kWorkloadRoad, "Workload", "apps.plexora/v3", Reads::kStatus, false},
      {kWorkloadTemplateRoad, "WorkloadTemplate", "apps.plexora/v3", Reads::kByName, false},
      {kCatalogRoad, "Catalog", "apps.plexora/v3", Reads::kStatus, false},
      {kRepositoryRoad, "Repository", "integrations.plexora/v3", Reads::kByName, true},
      {kContainerRegistryRoad, "ContainerRegistry", "integrations.plexora/v3", Reads::kByName, true},
  };
  auto client = hub::client::typed::NewClient("https://127.0.0.1:1", "k");
  ASSERT_TRUE(client);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    ASSERT_NE(c.row.facts, nullptr);
    EXPECT_EQ(c.row.facts->kind, c.kind);
    EXPECT_EQ(c.row.facts->api_version, c.version);
    EXPECT_EQ(c.row.facts->group(**client).APIVersion(), c.version);
    EXPECT_EQ(c.row.reads, c.reads);
    if (c.reads == Reads::kStatus) EXPECT_NE(c.row.facts->status, nullptr);
    EXPECT_EQ(c.row.masks.masked, c.masked);
    // A masked kind's schema marks the secrets its mask blanks.
    if (c.masked) EXPECT_NE(c.row.facts->secrets, nullptr);
    EXPECT_EQ(hub::client::road::KindsOf(c.row), std::vector<std::string_view>{c.kind});
  }
  ASSERT_EQ(kClusterOverrideRoad.first_of.size(), 3u);
  EXPECT_EQ(kClusterOverrideRoad.first_of[0]->kind, "Override");
  EXPECT_EQ(kClusterOverrideRoad.first_of[1]->kind, "AddonOverride");
  EXPECT_EQ(kClusterOverrideRoad.first_of[2]->kind, "ClusterQuotaOverride");
}

}  // namespace
}  // namespace tkctl::delivery
