// Add-on records against the fake platform: the record of a new add-on, the read of a reply
// that is no add-on, and downloads whose revision and file name reach the platform whole.
#include "pkg/apps/addon/records.h"

#include <gtest/gtest.h>

#include "pkg/services/config/config.h"
#include "tests/fakeplatform/client_testing.h"
#include "tests/fakeplatform/collection_road.h"
#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::addon {
namespace {

using nlohmann::json;

// Runs in one sequence on one server: the read further down finds the record that the creation
// stored.
TEST(AddonRecords, CreateReadDownload) {
  fakeplatform::FakePlatform server;
  ASSERT_TRUE(server.Start());
  fakeplatform::InstallCollectionRoutes(server, "addon");
  // Echoes the query parameters as a JSON object, so the download's body shows what the platform
  // received after unescaping.
  server.Route("GET", "^/v2/config/project/p1/addon/web/download$",
               [](fakeplatform::FakePlatform&, const fakeplatform::Request& req, const std::smatch&) {
    json params = json::object();
    for (const auto& [k, v] : req.params) params[k] = v;
    return fakeplatform::Response::Json(200, params);
  });
  config::Config cfg;
  fakeplatform::PointAt(cfg, server);

  auto made = CreateAddon(cfg, "ns", "web", "p1", {{"tier", "web"}}, "HelmChart");
  ASSERT_TRUE(made) << made.error().Text();
  // Parses the body of the latest request, which checks what was sent rather than what came back.
  const json body = json::parse(server.Journal().back().body);
  EXPECT_EQ(body["metadata"]["name"], "web");
  EXPECT_EQ(body["metadata"]["labels"], (json{{"tier", "web"}}));
  EXPECT_EQ(body["spec"]["namespace"], "ns");
  EXPECT_EQ(body["spec"]["artifactType"], "HelmChart");
  auto got = GetAddon(cfg, "web", "p1");
  ASSERT_TRUE(got) << got.error().Text();
  EXPECT_EQ(got->Spec.ArtifactType, "HelmChart");
  // A string where an object belongs makes decoding fail although the request itself succeeds,
  // which leads to the CrudErr of GetAddon.
  server.Put("rest:addon/p1/bad", {{"metadata", "not an object"}});
  EXPECT_EQ(GetAddon(cfg, "bad", "p1").error().Text(),
            "could not complete operation GetAddons on resource bad of type addon");

  // The first revision holds "&" and "=": sent unescaped it would arrive cut short, with a second
  // parameter beside it. The second case leaves the revision empty, so the file name is used.
  const std::tuple<std::string, std::string, json> cases[] = {
      {"3 & x=1", "", {{"revision", "3 & x=1"}}},
      {"", "../values y.yaml", {{"file", "../values y.yaml"}}},
  };
  for (const auto& [revision, file, params] : cases) {
    auto reply = DownloadAddon(cfg, "web", revision, file, "p1");
    ASSERT_TRUE(reply) << reply.error().Text();
    // Comparing the whole object also proves that the other parameter was not sent.
    EXPECT_EQ(json::parse(reply->body), params);
  }
}

}  // namespace
}  // namespace tkctl::addon
