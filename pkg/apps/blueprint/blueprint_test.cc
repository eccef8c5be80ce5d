// The blueprint client against the fake platform: the record of a new blueprint, reads that
// fall back to the snapshot path, versions found by their display names over two pages,
// the checks other commands make, fleet jobs, summaries and the share payloads.
#include "pkg/apps/blueprint/blueprint.h"

#include <gtest/gtest.h>

#include "pkg/services/config/config.h"
#include "tests/fakeplatform/blueprint_road.h"
#include "tests/fakeplatform/client_testing.h"
#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::blueprint {
namespace {

using nlohmann::json;

json Snapshot(int i, bool enabled = false) {
  return {{"metadata", {{"name", "snap-" + std::to_string(i)}, {"displayName", "v" + std::to_string(i)}}},
          {"spec", {{"enabled", enabled}}}};
}

struct Blueprints : testing::Test {
  fakeplatform::FakePlatform server;
  config::Config cfg;
  const std::string base = "/v2/config/project/p1/";

  void SetUp() override {
    ASSERT_TRUE(server.Start());
    fakeplatform::InstallBlueprintRoutes(server);
    fakeplatform::PointAt(cfg, server);
  }
  std::vector<std::string> Calls() const { return fakeplatform::Calls(server); }
};

TEST_F(Blueprints, CreateGetDelete) {
  EXPECT_EQ(CreateBlueprint(cfg, "", "p1", "custom").error().Text(), "cannot provide empty blueprint name");
  EXPECT_TRUE(server.Journal().empty());
  const std::pair<std::string, std::string> types[] = {{"custom", "CustomBlueprint"}, {"golden", "GoldenBlueprint"}, {"Custom", ""}};
  for (const auto& [type, sent] : types) {
    ASSERT_TRUE(CreateBlueprint(cfg, "bp-" + type, "p1", type));
    const json body = json::parse(server.Journal().back().body);
    EXPECT_EQ(body["spec"].value("type", ""), sent) << type;
    EXPECT_EQ(body["spec"]["excludedSystemComponents"], json::parse(R"([{"name":"kubevirt","publishedGeneration":"","selector":"","revision":0,"refType":""}])"));
    EXPECT_EQ(body["metadata"]["name"], "bp-" + type);
  }
  auto got = GetBlueprint(cfg, "bp-custom", "p1");
  ASSERT_TRUE(got) << got.error().Text();
  EXPECT_EQ(got->BlueprintSpec.Type, "CustomBlueprint");

  // A blueprint the platform reads only below its snapshot path; then one it has nowhere.
  fakeplatform::PutBlueprintData(server, "default/p1/sys", {{"metadata", {{"name", "sys"}}}, {"spec", {{"type", "SystemBlueprint"}}}});
  server.ClearJournal();
  auto sys = GetBlueprint(cfg, "sys", "p1");
  ASSERT_TRUE(sys) << sys.error().Text();
  EXPECT_EQ(sys->BlueprintSpec.Type, "SystemBlueprint");
  EXPECT_EQ(Calls(), (std::vector<std::string>{"GET " + base + "blueprint/sys", "GET " + base + "blueprint/sys/snapshot"}));
  EXPECT_EQ(GetBlueprint(cfg, "none", "p1").error().Text(), "blueprint none does not exist");
  EXPECT_EQ(DeleteBlueprint(cfg, "none", "p1").error().Text(), "blueprint none does not exist");
  ASSERT_TRUE(DeleteBlueprint(cfg, "bp-golden", "p1"));

  EXPECT_TRUE(ValidateType("golden"));
  EXPECT_EQ(ValidateType("Custom").error().Text(), "valid types are [custom, golden]");
}

TEST_F(Blueprints, VersionsOverTwoPages) {
  json all = json::array();
  for (int i = 0; i < 120; ++i) all.push_back(Snapshot(i, i == 119));
  fakeplatform::PutBlueprintData(server, "snapshots/p1/bp", all);
  auto versions = GetBlueprintSnapshots(cfg, "bp", "p1");
  ASSERT_TRUE(versions) << versions.error().Text();
  ASSERT_EQ(versions->size(), 120u);
  for (int i = 0; i < 120; ++i) EXPECT_EQ((*versions)[static_cast<size_t>(i)].TovikMeta.Name, "snap-" + std::to_string(i));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"GET " + base + "blueprint/bp/snapshot?options.limit=50&options.offset=0",
                                               "GET " + base + "blueprint/bp/snapshot?options.limit=70&options.offset=50"}));

  // Versions are matched on their display names only.
  struct Case {
    std::string version;
    bool found, enabled;
  };
  const Case cases[] = {{"v119", true, true}, {"v3", true, false}, {"snap-3", false, false}, {"V3", false, false}};
  for (const auto& c : cases) {
    auto state = CheckVersionPublishedAndEnabled(cfg, "bp", c.version, "p1");
    ASSERT_TRUE(state) << c.version;
    EXPECT_EQ(state->found, c.found) << c.version;
    EXPECT_EQ(state->enabled, c.enabled) << c.version;
    auto snap = GetBlueprintVersionSnapshot(cfg, "bp", c.version, "p1");
    EXPECT_EQ(snap ? snap->TovikMeta.Name : snap.error().Text(),
              c.found ? "snap-" + c.version.substr(1) : "blueprint version does not exist");
  }
  EXPECT_EQ(GetBlueprintSnapshots(cfg, "gone", "p1").error().Text(), "blueprint gone does not exist");
}

TEST_F(Blueprints, ChecksPublishingAndSharing) {
  ASSERT_TRUE(CreateBlueprint(cfg, "web", "p1", "custom"));
  server.Put("rest:blueprint/p1/pub", {{"metadata", {{"name", "pub"}, {"labels", {{"corvane/published", "true"}}}}}});
  server.Put("rest:blueprint/p1/cap", {{"metadata", {{"name", "cap"}, {"labels", {{"corvane/published", "True"}}}}}});
  EXPECT_TRUE(CheckPublished(cfg, "pub", "p1").value_or(false));
  EXPECT_FALSE(CheckPublished(cfg, "cap", "p1").value_or(true));
  EXPECT_FALSE(CheckPublished(cfg, "web", "p1").value_or(true));
  EXPECT_TRUE(IsGlobalBlueprint(cfg, "pub", "p1").value_or(false));
  EXPECT_FALSE(IsGlobalBlueprint(cfg, "Pub", "p1").value_or(true));
  EXPECT_EQ(server.Journal().back().query, "globalScope=true");

  ASSERT_TRUE(PublishBlueprint(cfg, "web", "v1", "first", "p1"));
  EXPECT_EQ((*server.Get("call:blueprint/p1/web/publish"))["payload"], (json{{"snapshotDisplayName", "v1"}, {"snapshotDescription", "first"}}));
  ASSERT_TRUE(PublishBlueprintToFleet(cfg, "web", "v1", "p1"));
  EXPECT_EQ((*server.Get("call:blueprint/p1/web/publishtofleet"))["payload"], (json{{"version", "v1"}}));
  EXPECT_EQ(PublishBlueprint(cfg, "none", "v1", "", "p1").error().Text(), "blueprint none does not exist");
  ASSERT_TRUE(UpdateBlueprintVersionStatus(cfg, "p1", "snap 1", "disable"));
  EXPECT_EQ(server.Journal().back().path, base + "blueprint/-/snapshot/snap%201/disable");

  ASSERT_TRUE(AssignBlueprintToProjects(cfg, "web", "p1", "custom", {"p2"}));
  EXPECT_EQ((*server.Get("call:blueprint/p1/web/assignproject"))["payload"], (json{{"projects", json::array()}, {"shareMode", "custom"}}));
  ASSERT_TRUE(UnassignBlueprintFromProjects(cfg, "web", "p1", "CUSTOM", {"p2"}));
  EXPECT_EQ((*server.Get("call:blueprint/p1/web/unassignproject"))["payload"],
            (json{{"projects", {{{"project_id", "p2"}}}}, {"shareMode", "CUSTOM"}}));
}

TEST_F(Blueprints, JobsAndSummaries) {
  json jobs = json::array();
  for (int i = 0; i < 60; ++i) jobs.push_back({{"metadata", {{"name", "job-" + std::to_string(i)}}}});
  fakeplatform::PutBlueprintData(server, "jobs/p1/bp", jobs);
  auto got = GetBlueprintFleetJobStatus(cfg, "bp", "", "p1");
  ASSERT_TRUE(got) << got.error().Text();
  EXPECT_EQ(got->size(), 60u);
  EXPECT_EQ(got->back().TovikMeta.Name, "job-59");
  EXPECT_EQ(server.Journal().back().query, "options.limit=10&options.offset=50&options.order=DESC");
  EXPECT_EQ(GetBlueprintFleetJobStatusUri("bp", "j 1", "p1", 50, 0),
            base + "blueprint/bp/job/j%201?options.limit=50&options.offset=0");

  server.ClearJournal();
  auto none = GetBlueprintSummary(cfg, "p1");
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
  EXPECT_EQ(server.Journal().size(), 1u);
  json summaries = json::array();
  for (int i = 0; i < 120; ++i) summaries.push_back({{"blueprintName", "bp-" + std::to_string(i)}});
  fakeplatform::PutBlueprintData(server, "summaries/p1", summaries);
  server.ClearJournal();
  auto all = GetBlueprintSummary(cfg, "p1");
  ASSERT_TRUE(all) << all.error().Text();
  EXPECT_EQ(all->size(), 120u);
  EXPECT_EQ(all->back().BlueprintName, "bp-119");
  EXPECT_EQ(server.Journal().size(), 3u);
  EXPECT_EQ(server.Journal().back().query,
            "options.limit=50&options.offset=100&options.order=DESC&options.orderBy=created_at");
}

}  // namespace
}  // namespace tkctl::blueprint
