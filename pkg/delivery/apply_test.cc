// Apply from a file and re-apply by name against the fake platform's typed road.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "pkg/config/config.h"
#include "pkg/delivery/apply.h"
#include "tests/fakeplatform/fake_platform.h"
#include "tests/fakeplatform/typed_road.h"

namespace tkctl::delivery {
namespace {

struct ApplyRoads : testing::Test {
  fakeplatform::FakePlatform server;
  config::Config saved;

  void SetUp() override {
    ASSERT_TRUE(server.Start());
    fakeplatform::InstallTypedRoad(server, "test-api-key");
    config::Config& cfg = config::GetConfig();
    saved = cfg;
    cfg.RESTEndpoint = server.Endpoint();
    cfg.SkipServerCertValid = "true";
    cfg.APIKey = "test-api-key";
    cfg.ProjectName = "alpha";
  }
  void TearDown() override { config::GetConfig() = saved; }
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
  ASSERT_TRUE(AddonV3Apply(nullptr, {"ad"}, ""));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"GET /apis/infra.plexora/v3/projects/alpha/addons/ad",
                                               "POST /apis/infra.plexora/v3/projects/alpha/addons"}));
  EXPECT_NE(server.Journal().back().body.find("\"v7\""), std::string::npos);
  server.ClearJournal();
  ASSERT_TRUE(BlueprintV3Apply(nullptr, {""}, ""));
  EXPECT_TRUE(Calls().empty());
  auto missing = BlueprintV3Apply(nullptr, {"gone"}, "");
  ASSERT_FALSE(missing);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"GET /apis/infra.plexora/v3/projects/alpha/blueprints/gone"}));
}

TEST_F(ApplyRoads, FromAFile) {
  const auto path = std::filesystem::temp_directory_path() / ("dclients-apply-" + std::to_string(::getpid()) + ".yaml");
  std::ofstream(path) << "apiVersion: apps.plexora/v3\nkind: Catalog\nmetadata:\n  name: cat\n  project: p1\n";
  ASSERT_TRUE(CatalogV3Apply(nullptr, path.string()));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"POST /apis/apps.plexora/v3/projects/p1/catalogs"}));
  auto wrong = ClusterOverrideV3Apply(nullptr, path.string());
  ASSERT_FALSE(wrong);
  EXPECT_EQ(wrong.error().Text(), "unable to find clusterOverride in file '" + path.string() + "'");
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace tkctl::delivery
