// The cluster override client against the fake platform: the types and their endpoints,
// the checks made before any request, the records sent, the read below "addons" of an
// add-on's override, and the share payloads.
#include "pkg/apps/clusteroverride/clusteroverride.h"

#include <sstream>

#include <gtest/gtest.h>

#include "pkg/services/config/config.h"
#include "pkg/services/hashid/hashid.h"
#include "tests/fakeplatform/client_testing.h"
#include "tests/fakeplatform/fake_platform.h"
#include "tests/fakeplatform/override_road.h"

namespace tkctl::clusteroverride {
namespace {

using nlohmann::json;

// Compared as a whole with the client's error, so a change to the message in
// GetEndpointSuffixFromType has to be made here too.
const char* kInvalidType =
    "invalid cluster override type; supported types are 'ClusterOverrideTypeWorkload', 'ClusterOverrideTypeAddon', "
    "'ClusterOverrideTypeWorkloadSetting', 'ClusterOverrideTypeAddonSetting' and 'ClusterOverrideTypeClusterQuota'";

// AutoPublish alone makes the placement non-empty for the client's check. With `placed` false the
// placement stays at its defaults and a create is refused.
models::ClusterOverrideSpec Spec(const std::string& type, bool placed = true) {
  models::ClusterOverrideSpec s;
  s.Type = type;
  s.OverrideValues = "replicas: 2";
  if (placed) s.ClusterPlacement.AutoPublish = true;
  return s;
}

// Each test gets its own server and config. The project is the encoded form of 42, which is why
// the bodies sent are expected to hold projectID 42.
struct Overrides : testing::Test {
  fakeplatform::FakePlatform server;
  config::Config cfg;
  std::string project = hashid::Encoder().Encode({42}).value_or("");

  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so no test runs without its server.
    ASSERT_TRUE(server.Start());
    fakeplatform::InstallOverrideRoutes(server);
    fakeplatform::PointAt(cfg, server);
  }
  std::vector<std::string> Calls() const { return fakeplatform::Calls(server); }
  // Unlike the client's Base, this ends in a slash and leaves the project unescaped; the expected
  // paths match because escaping doesn't change the encoded id.
  std::string Base() const { return "/v2/config/project/" + project + "/overrides/"; }
};

TEST(OverrideTypes, Suffixes) {
  // An empty second value marks a type that must be refused. The lower-case entry shows that case
  // counts.
  const std::pair<const char*, const char*> cases[] = {
      {"ClusterOverrideTypeWorkload", "workloads"},  {"ClusterOverrideTypeWorkloadSetting", "workloads"},
      {"ClusterOverrideTypeAddon", "addons"},        {"ClusterOverrideTypeAddonSetting", "addons"},
      {"ClusterOverrideTypeClusterQuota", "clusterquotas"}, {"clusteroverridetypeworkload", ""}, {"", ""},
  };
  for (const auto& [type, suffix] : cases) {
    auto got = GetEndpointSuffixFromType(type);
    // Success and failure share one comparison: the suffix or the error text on the left, and on
    // the right the message whenever the expected suffix is empty.
    EXPECT_EQ(got ? *got : got.error().Text(), *suffix ? suffix : kInvalidType) << type;
  }
}

TEST_F(Overrides, CreateChecksBeforeSending) {
  struct Case {
    std::string name, project;
    models::ClusterOverrideSpec spec;
    std::string error;  // "" for a create
  };
  // Each refused case isolates a check: o2 has a valid type but no placement, o3 a placement but
  // an invalid type. o4 fails all three checks.
  const Case cases[] = {
      {"o1", project, Spec("ClusterOverrideTypeWorkloadSetting"), ""},
      {"o2", project, Spec("ClusterOverrideTypeAddon", false), "missing placement detail in the cluster override"},
      {"o3", project, Spec("workload"), kInvalidType},
      {"o4", "not-a-hash!", Spec("workload", false), ""},  // the project id is decoded first
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.ClearJournal();
    auto done = CreateClusterOverride(cfg, c.name, c.project, c.spec);
    // Handled apart because the error text comes from the id decoder and isn't pinned here; its
    // empty `error` would otherwise send it down the path of a successful create.
    if (c.name == "o4") {
      EXPECT_FALSE(done);
      EXPECT_TRUE(server.Journal().empty());
      continue;
    }
    if (!c.error.empty()) {
      ASSERT_FALSE(done);
      EXPECT_EQ(done.error().Text(), c.error);
      EXPECT_TRUE(server.Journal().empty());
      continue;
    }
    ASSERT_TRUE(done) << done.error().Text();
    // The name is absent from the path, since a create posts to the collection and carries the
    // name in the body. The exact match also shows that no second request follows.
    EXPECT_EQ(Calls(), std::vector<std::string>{"POST " + Base() + "workloads"});
    const json body = json::parse(server.Journal().back().body);
    EXPECT_EQ(body["metadata"]["name"], "o1");
    EXPECT_EQ(body["metadata"]["displayName"], "o1");
    EXPECT_EQ(body["metadata"]["projectID"], 42);
    EXPECT_EQ(body["spec"]["overrideValues"], "replicas: 2");
    EXPECT_EQ(body["spec"]["clusterPlacement"]["autoPublish"], true);
  }
}

// The steps share one server and build on each other: the update needs the "ao" stored here, and
// the delete of "a b" comes last because earlier steps read it.
TEST_F(Overrides, GetListUpdateDelete) {
  fakeplatform::PutOverride(server, project, "addons", "ao",
                            {{"metadata", {{"name", "ao"}, {"id", "x1"}}}, {"spec", {{"type", "ClusterOverrideTypeAddon"}}}});
  // Stored under the escaped name, as it stands in the request path, while the metadata holds the
  // plain name that the delete later takes from the record.
  fakeplatform::PutOverride(server, project, "workloads", "a%20b",
                            {{"metadata", {{"name", "a b"}}}, {"spec", {{"type", "ClusterOverrideTypeWorkload"}}}});
  // An add-on's override asked for as a workload's is read again below "addons".
  auto got = GetClusterOverride(cfg, "ao", project, "ClusterOverrideTypeWorkload");
  ASSERT_TRUE(got) << got.error().Text();
  EXPECT_EQ(got->TovikMeta.ID, "x1");
  EXPECT_EQ(Calls(), (std::vector<std::string>{"GET " + Base() + "workloads/ao", "GET " + Base() + "addons/ao"}));
  EXPECT_TRUE(GetClusterOverride(cfg, "a b", project, ""));
  EXPECT_EQ(server.Journal().back().path, Base() + "workloads/a%20b");
  // The platform's own message follows the client's prefix.
  EXPECT_EQ(GetClusterOverride(cfg, "none", project, "").error().Text(),
            "error occurred while fetching cluster override: resource does not exist");

  // Lists: negative pages are refused before sending; the count is the page's.
  EXPECT_EQ(ListClusterOverrides(cfg, project, "ClusterOverrideTypeAddon", -1, 0).error().Text(),
            "provided limit (-1) or offset (0) cannot be negative");
  server.ClearJournal();
  // The "Setting" type lists the same "addons" collection, so it finds "ao", which was stored with
  // the plain type.
  auto list = ListClusterOverrides(cfg, project, "ClusterOverrideTypeAddonSetting", 10, 0);
  ASSERT_TRUE(list) << list.error().Text();
  ASSERT_EQ(list->size(), 1u);
  EXPECT_EQ((*list)[0].Name, "ao");
  EXPECT_EQ(Calls(), std::vector<std::string>{"GET " + Base() + "addons?limit=10&offset=0"});

  // The update keeps what was stored and replaces the spec and the projects.
  models::ProjectOverrides p;
  p.ProjectID = "p2";
  ASSERT_TRUE(UpdateClusterOverride(cfg, "ao", project, {p}, false, Spec("ClusterOverrideTypeAddon")));
  // Taken from the server's store rather than the journal, so it shows what the PUT left behind.
  // The id "x1" can only come from the read before it, while projectID 42 was not in the stored
  // metadata and is set by the update.
  const json put = *server.Get("rest:override/" + project + "/addons/ao");
  EXPECT_EQ(put["metadata"]["id"], "x1");
  EXPECT_EQ(put["metadata"]["projectID"], 42);
  EXPECT_EQ(put["spec"]["overrideValues"], "replicas: 2");
  EXPECT_EQ(put["status"]["projects"][0]["projectID"], "p2");

  // Delete: an empty type reads below "workloads", then fails on the type before deleting.
  std::ostringstream out;
  EXPECT_EQ(DeleteClusterOverride(cfg, "a b", project, "", out).error().Text(), kInvalidType);
  EXPECT_EQ(out.str(), "");
  server.ClearJournal();
  ASSERT_TRUE(DeleteClusterOverride(cfg, "a b", project, "ClusterOverrideTypeWorkload", out));
  // The space before the line break is part of the expected text.
  EXPECT_EQ(out.str(), "Deleting cluster override a b of --type - ClusterOverrideTypeWorkload \n");
  // The read comes first, and the DELETE path is built from the name in the record read, "a b",
  // escaped again.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"GET " + Base() + "workloads/a%20b", "DELETE " + Base() + "workloads/a%20b"}));
}

TEST_F(Overrides, Sharing) {
  fakeplatform::PutOverride(server, project, "workloads", "wo",
                            {{"metadata", {{"name", "wo"}}}, {"spec", {{"type", "ClusterOverrideTypeWorkload"}}}});
  struct Case {
    std::string mode;
    bool assign;
    json payload;
  };
  // All cases pass the same two projects, so the empty list for "ALL" shows that the mode drops
  // them. It is written json::array() because a bare {} would be null, not an empty list.
  const Case cases[] = {
      {"CUSTOM", true, {{"projects", {{{"project_id", "p2"}}, {{"project_id", "p3"}}}}, {"shareMode", "CUSTOM"}}},
      {"ALL", true, {{"projects", json::array()}, {"shareMode", "ALL"}}},
      {"CUSTOM", false, {{"projects", {{{"project_id", "p2"}}, {{"project_id", "p3"}}}}, {"shareMode", "CUSTOM"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    auto done = c.assign ? AssignClusterOverrideToProjects(cfg, "wo", "ClusterOverrideTypeWorkload", project, c.mode, {"p2", "p3"})
                         : UnassignClusterOverrideFromProjects(cfg, "wo", "ClusterOverrideTypeWorkload", project, c.mode, {"p2", "p3"});
    ASSERT_TRUE(done) << done.error().Text();
    // The key doesn't include the action, so the entry is read inside the loop, right after the
    // share it belongs to.
    const json shared = *server.Get("rest:overrideshare/" + project + "/workloads/wo");
    EXPECT_EQ(shared["action"], c.assign ? "assignprojects" : "unassignprojects");
    EXPECT_EQ(shared["payload"], c.payload);
  }
  server.ClearJournal();
  // No override "q" is stored, which doesn't matter: this call and the next must fail before a
  // request is made, as the empty journal confirms.
  EXPECT_EQ(AssignClusterOverrideToProjects(cfg, "q", "ClusterOverrideTypeClusterQuota", project, "ALL", {}).error().Text(),
            "cannot share/unshare cluster quota override type");
  // An empty type is an error for sharing, whereas a get takes it as "workloads".
  EXPECT_EQ(UnassignClusterOverrideFromProjects(cfg, "q", "", project, "ALL", {}).error().Text(), kInvalidType);
  EXPECT_TRUE(server.Journal().empty());
}

}  // namespace
}  // namespace tkctl::clusteroverride
