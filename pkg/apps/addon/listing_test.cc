// Add-on listings against the fake platform: the pages each listing asks for and what it
// gathers, the managed version check, share payloads, and the type mapping table.
#include "pkg/apps/addon/listing.h"

#include <gtest/gtest.h>

#include "pkg/services/config/config.h"
#include "tests/fakeplatform/client_testing.h"
#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::addon {
namespace {

using nlohmann::json;
using fakeplatform::Request;
using fakeplatform::Response;

// Pages of `total` generated items under `key`, read by options.limit and options.offset.
fakeplatform::Handler Pages(const int* total, const char* key, const char* name_key) {
  // The handler copies the pointer, not the number, so a test can change the total after the
  // routes are installed. The pointed-to int must live as long as requests can arrive.
  return [=](fakeplatform::FakePlatform&, const Request& req, const std::smatch&) {
    // Both paging parameters must be in the request, since the lookup is not checked for a missing
    // key.
    auto param = [&](const char* k) { return std::stoll(req.params.find(k)->second); };
    json items = json::array();
    // Stops at the total or at the end of the window, whichever comes first: total 1001 with
    // offset 1000 and limit 1000 yields the single item a1000.
    for (long long i = param("options.offset"); i < *total && i < param("options.offset") + param("options.limit"); ++i)
      items.push_back(std::string(name_key) == "metadata" ? json{{"metadata", {{"name", "s" + std::to_string(i)}}}}
                                                          : json{{name_key, "a" + std::to_string(i)}});
    // The count is the full total on every page, as the listings need it to plan their further
    // requests.
    return Response::Json(200, {{"metadata", {{"count", *total}}}, {key, items}});
  };
}

struct Listings : testing::Test {
  fakeplatform::FakePlatform server;
  config::Config cfg;
  // Totals behind the routes below; a test sets one before it calls the listing.
  int addons = 0, managed = 0, versions = 0;

  void SetUp() override {
    ASSERT_TRUE(server.Start());
    server.Route("GET", "^/v2/config/project/p1/aggregate/addon$", Pages(&addons, "items", "addonName"));
    // The managed list carries its entries under "Items" with a capital, the other two under
    // "items".
    server.Route("GET", "^/v2/config/project/p1/managedAddon$", Pages(&managed, "Items", "metadata"));
    // Workloads and task sets share one route and one total, so only the path in the journal tells
    // them apart.
    server.Route("GET", "^/v2/config/project/p1/(workload|taskset)/web/snapshot$", Pages(&versions, "items", "metadata"));
    fakeplatform::PointAt(cfg, server);
  }
  // Empties the journal as it reads, so each call returns just the queries made since the one
  // before.
  std::vector<std::string> Queries() {
    std::vector<std::string> out;
    for (const auto& r : server.Journal()) out.push_back(r.query);
    server.ClearJournal();
    return out;
  }
};

TEST_F(Listings, Pages) {
  // A total equal to the page size is the boundary: one request must do, and one more add-on must
  // cause a second.
  addons = 1000;
  EXPECT_EQ(ListAllAddons(cfg, "p1").value().size(), 1000u);
  EXPECT_EQ(Queries(), std::vector<std::string>{"options.limit=1000&options.offset=0"});
  addons = 1001;
  auto all = ListAllAddons(cfg, "p1");
  ASSERT_TRUE(all);
  EXPECT_EQ(all->size(), 1001u);
  EXPECT_EQ(all->back().AddonName, "a1000");
  EXPECT_EQ(Queries(), (std::vector<std::string>{"options.limit=1000&options.offset=0", "options.limit=1000&options.offset=1000"}));
  EXPECT_EQ(ListAddons(cfg, "p1", -1, 0).error().Text(), "provided limit (-1) cannot be negative");
  // Shows that the negative limit was refused without asking the platform.
  EXPECT_TRUE(Queries().empty());

  managed = 120;
  auto m = ListManagedAddons(cfg, "p1");
  ASSERT_TRUE(m) << m.error().Text();
  EXPECT_EQ(m->size(), 120u);
  // The second request uses the total as its limit, so two requests are enough for any total above
  // 50.
  EXPECT_EQ(Queries(), (std::vector<std::string>{"options.limit=50&options.offset=0", "options.limit=120&options.offset=50"}));

  for (int total : {0, 100, 250}) {
    versions = total;
    auto w = GetAddonVersionList(cfg, "web", "p1");
    ASSERT_TRUE(w) << w.error().Text();
    EXPECT_EQ(w->size(), static_cast<size_t>(total));
    // 250 snapshots take offsets 0, 100 and 200. Totals of 0 and 100 take one request, as the
    // first page is always fetched.
    EXPECT_EQ(Queries().size(), total == 250 ? 3u : 1u);
  }
  // The loop left the total at 250, which is the size expected here.
  auto t = GetAddonVersionTaskList(cfg, "web", "p1");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->size(), 250u);
  EXPECT_EQ(server.Journal().back().path, "/v2/config/project/p1/taskset/web/snapshot");
  // The snapshot route matches only "web", so this name has no route and the listing must return
  // the error.
  EXPECT_FALSE(GetAddonVersionList(cfg, "other", "p1"));
}

TEST_F(Listings, ManagedVersionAndSharing) {
  server.Route("GET", "^/v2/config/project/p1/managedAddon/am$", [](fakeplatform::FakePlatform&, const Request& req, const std::smatch&) {
    // The version arrives whole: escaped in the query, not cut at its "&".
    auto v = req.params.find("version");
    // Components are sent only if `version` is the sole parameter and has its full value. An
    // unescaped "&" would split it into "v 1" and a second parameter "x", and the check for a
    // single parameter would fail.
    json components = req.params.size() == 1 && v != req.params.end() && v->second == "v 1&x" ? json::array({{{"metadata", {{"name", "c"}}}}}) : json::array();
    return Response::Json(200, {{"metadata", {{"name", "am"}}}, {"spec", {{"managedAddonComponents", components}}}});
  });
  EXPECT_TRUE(GetManagedAddonVersion(cfg, "am", "v 1&x", "p1"));
  EXPECT_EQ(GetManagedAddonVersion(cfg, "am", "v2", "p1").error().Text(), "addon version does not exist");

  // Accepts any POST under the project; the assertions read path and body from the journal
  // instead.
  server.Route("POST", "^/v2/config/project/p1/.*$", [](fakeplatform::FakePlatform&, const Request&, const std::smatch&) {
    return Response::Json(200, {{"ok", true}});
  });
  ASSERT_TRUE(ShareAddon(cfg, true, "assignproject", "a b", "p1", "ALL", {"p2"}));
  EXPECT_EQ(server.Journal().back().path, "/v2/config/project/p1/managedAddon/a%20b/assignproject");
  // With "ALL" the project list is sent empty, although "p2" was passed in.
  EXPECT_EQ(json::parse(server.Journal().back().body), (json{{"projects", json::array()}, {"shareMode", "ALL"}}));
  ASSERT_TRUE(ShareAddon(cfg, false, "unassignproject", "web", "p1", "CUSTOM", {"p2"}));
  EXPECT_EQ(server.Journal().back().path, "/v2/config/project/p1/addon/web/unassignproject");
  // With "CUSTOM" each project becomes an object holding its id under "project_id".
  EXPECT_EQ(json::parse(server.Journal().back().body), (json{{"projects", {{{"project_id", "p2"}}}}, {"shareMode", "CUSTOM"}}));
}

// Each row holds a type, a repository reference, the git and helm flags and the expected text.
// Errors are compared in the same column through their text, which is why `fail` appears among the
// wanted values.
TEST(AddonTypes, Mapping) {
  struct Case {
    std::string type, ref;
    bool git, helm;
    std::string want;
  };
  const std::string fail = "failed to find out addon type";
  const Case cases[] = {
      {"helm", "", false, false, "Helm"},          {"helm3", "", false, false, "HelmChart"},
      {"helmingit", "", true, false, "HelmChart"}, {"yaml", "", false, false, "NativeYAML"},
      {"helm", "r", true, true, "GitRepoWithHelm"}, {"helminhelm", "r", false, true, "HelmRepo"},
      {"yamlingit", "r", true, false, "GitRepoWithNativeYAML"}, {"yaml", "r", false, true, fail},
      {"helm", "r", false, false, fail},          {"alertmanager", "", false, false, fail},
      {"Helm3", "", false, false, "HelmChart"},
  };
  for (const auto& c : cases) {
    auto got = GetUpdatedAddonType(c.type, c.ref, c.git, c.helm);
    EXPECT_EQ(got ? *got : got.error().Text(), c.want) << c.type << " " << c.ref;
  }
  for (const char* yes : {"helm", "helm3", "helmingit", "helminhelm", "yaml", "yamlingit", "Helm", "Helm3", "NativeYaml"})
    EXPECT_TRUE(IsUpdatedAddonTypeProvided(yes)) << yes;
  // "NativeYAML" is a result of the mapping, not an accepted input, and differs from "NativeYaml"
  // only in case.
  for (const char* no : {"alertmanager", "HELM", "NativeYAML", ""}) EXPECT_FALSE(IsUpdatedAddonTypeProvided(no)) << no;
}

}  // namespace
}  // namespace tkctl::addon
