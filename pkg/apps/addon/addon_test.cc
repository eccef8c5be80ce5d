// Add-on deletes against the fake platform: an ordinary add-on is read before it is deleted
// (a missing one sends no delete), a refused delete reads as the platform's own text, and
// the delete by name turns to the managed add-on only when no ordinary one exists.
#include "pkg/apps/addon/addon.h"

#include <gtest/gtest.h>

#include "pkg/runtime/log/log.h"
#include "pkg/services/config/config.h"
#include "tests/fakeplatform/client_config.h"
#include "tests/fakeplatform/collection_road.h"
#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::addon {
namespace {

using fakeplatform::Response;

using AddonDelete = fakeplatform::ClientTest;

TEST_F(AddonDelete, ReadFirstThenDeleteWithThePlatformsText) {
  fakeplatform::InstallCollectionRoutes(server, "addon");
  auto deletes = [&] {
    int n = 0;
    for (const auto& r : server.Journal()) n += r.method == "DELETE";
    return n;
  };

  EXPECT_FALSE(DeleteAddon(log::GetLogger(), cfg, "nosuch", "p1"));
  EXPECT_EQ(deletes(), 0);

  server.Put("rest:addon/p1/web", {{"metadata", {{"name", "web"}}}});
  ASSERT_TRUE(DeleteAddon(log::GetLogger(), cfg, "web", "p1"));
  EXPECT_EQ(deletes(), 1);

  struct Case {
    Response reply;
    const char* error;
  } refused[] = {
      {Response::Json(409, {{"error", "add-on is in use by blueprint bp"}, {"details", {{{"detail", "bp"}}}}}),
       "add-on is in use by blueprint bp"},
      {Response::Json(500, {{"details", {{{"detail", "bp"}}}}}), ""},
  };
  for (const auto& c : refused) {
    server.Script("DELETE", "/v2/config/project/p1/managedAddon/alerts", c.reply);
    auto done = DeleteManagedAddon(cfg, "alerts", "p1");
    ASSERT_FALSE(done);
    EXPECT_EQ(done.error().Text(), c.error);
  }
  // The reply is read as the delete's error record: details that are not records are its
  // decoding error, not the platform's reason.
  server.Script("DELETE", "/v2/config/project/p1/managedAddon/alerts",
                Response::Json(409, {{"error", "add-on is in use by blueprint bp"}, {"details", {1}}}));
  auto undecodable = DeleteManagedAddon(cfg, "alerts", "p1");
  ASSERT_FALSE(undecodable);
  EXPECT_EQ(undecodable.error().Text(), "json: cannot unmarshal number 1 into Go struct field "
                                       "DeleteAddonErrorResponse.details of type DeleteAddonResponseErrorDetail");
  server.Script("DELETE", "/v2/config/project/p1/managedAddon/alerts", Response::Text(500, "not json"));
  EXPECT_FALSE(DeleteManagedAddon(cfg, "alerts", "p1"));
}

TEST_F(AddonDelete, ByNameTriesTheManagedAddonOnlyWhenNoOrdinaryOneExists) {
  server.AddProject("p1", "alpha");
  fakeplatform::InstallCollectionRoutes(server, "addon");
  fakeplatform::InstallCollectionRoutes(server, "managedAddon");
  const std::string addon = "/v2/config/project/p1/addon/web", managed = "/v2/config/project/p1/managedAddon/web";

  struct Case {
    const char* name;
    bool ordinary, managed_addon;          // which add-ons of the name exist
    const char* scripted_get;             // a reply to the ordinary add-on's read instead of the store's
    const char* scripted_delete;          // a refusal of the ordinary delete
    std::vector<std::string> deletes;     // paths of the DELETE requests, in order
    const char* error;                    // nullptr: success
  } cases[] = {
      {"ordinary deleted", true, true, nullptr, nullptr, {addon}, nullptr},
      {"ordinary refused", true, true, nullptr, "add-on is in use by blueprint bp", {addon},
       "add-on is in use by blueprint bp"},
      {"ordinary unreadable", true, true, "database unavailable", nullptr, {}, "server error [return code: 500]: database unavailable"},
      {"only managed", false, true, nullptr, nullptr, {managed}, nullptr},
      {"neither", false, false, nullptr, nullptr, {managed}, "pg: no rows in result set"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.Erase("rest:addon/p1/web");
    server.Erase("rest:managedAddon/p1/web");
    if (c.ordinary) server.Put("rest:addon/p1/web", {{"metadata", {{"name", "web"}}}});
    if (c.managed_addon) server.Put("rest:managedAddon/p1/web", {{"metadata", {{"name", "web"}}}});
    if (c.scripted_get) server.Script("GET", addon, Response::Text(500, c.scripted_get));
    if (c.scripted_delete) server.Script("DELETE", addon, Response::Json(409, {{"error", c.scripted_delete}}));
    server.ClearJournal();
    auto done = AddonV3DeleteWithName(log::GetLogger(), cfg, "web", "alpha");
    std::vector<std::string> deletes;
    for (const auto& r : server.Journal())
      if (r.method == "DELETE") deletes.push_back(r.path);
    EXPECT_EQ(deletes, c.deletes);
    if (c.error == nullptr) {
      EXPECT_TRUE(done) << done.error().Text();
    } else {
      ASSERT_FALSE(done);
      EXPECT_EQ(done.error().Text(), c.error);
    }
  }
}

}  // namespace
}  // namespace tkctl::addon
