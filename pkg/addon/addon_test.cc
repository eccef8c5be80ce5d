// Add-on deletes against the fake platform: an ordinary add-on is read before it is deleted
// (a missing one sends no delete), and a refused delete reads as the platform's own text.
#include "pkg/addon/addon.h"

#include <gtest/gtest.h>

#include "pkg/config/config.h"
#include "tests/fakeplatform/collection_road.h"
#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::addon {
namespace {

using fakeplatform::Response;

TEST(AddonDelete, ReadFirstThenDeleteWithThePlatformsText) {
  fakeplatform::FakePlatform server;
  ASSERT_TRUE(server.Start());
  fakeplatform::InstallCollectionRoutes(server, "addon");
  config::Config cfg;
  cfg.RESTEndpoint = server.Endpoint();
  cfg.SkipServerCertValid = "true";
  cfg.APIKey = "test-api-key";
  cfg.APISecret = "test-api-secret";
  auto deletes = [&] {
    int n = 0;
    for (const auto& r : server.Journal()) n += r.method == "DELETE";
    return n;
  };

  EXPECT_FALSE(DeleteAddon(cfg, "nosuch", "p1"));
  EXPECT_EQ(deletes(), 0);

  server.Put("rest:addon/p1/web", {{"metadata", {{"name", "web"}}}});
  ASSERT_TRUE(DeleteAddon(cfg, "web", "p1"));
  EXPECT_EQ(deletes(), 1);

  struct Case {
    Response reply;
    const char* error;
  } refused[] = {
      {Response::Json(409, {{"error", "add-on is in use by blueprint bp"}, {"details", {1}}}),
       "add-on is in use by blueprint bp"},
      {Response::Json(500, {{"details", {1}}}), ""},
  };
  for (const auto& c : refused) {
    server.Script("DELETE", "/v2/config/project/p1/managedAddon/alerts", c.reply);
    auto done = DeleteManagedAddon(cfg, "alerts", "p1");
    ASSERT_FALSE(done);
    EXPECT_EQ(done.error().Text(), c.error);
  }
  server.Script("DELETE", "/v2/config/project/p1/managedAddon/alerts", Response::Text(500, "not json"));
  EXPECT_FALSE(DeleteManagedAddon(cfg, "alerts", "p1"));
}

}  // namespace
}  // namespace tkctl::addon
