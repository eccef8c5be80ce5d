// The three override kinds on the typed road against the fake platform: the order in which
// a get and a delete try the kinds, and which kinds a list type takes.
#include <sstream>

#include <gtest/gtest.h>

#include "pkg/services/context/testing/test_call.h"
#include "pkg/services/config/config.h"
#include "pkg/apps/delivery/overrides.h"
#include "pkg/apps/delivery/typed_road_testing.h"
#include "tests/fakeplatform/fake_platform.h"
#include "tests/fakeplatform/typed_road.h"

namespace tkctl::delivery {
namespace {

// One override of each kind is stored under its own name (`wo`, `ao`, `qo`), so the names in the
// output tell which kinds were asked.
struct Overrides : TypedRoadTest {
  std::ostringstream& out = test.out;
  // The global output flag as the command line gives it: not given.
  context::Call Cmd() { return test.Call(); }

  void SetUp() override {
    // A fatal assertion inside the base `SetUp` returns from that function alone. This wrapper
    // stops here too, before objects are put on a server that did not start.
    ASSERT_NO_FATAL_FAILURE(TypedRoadTest::SetUp());
    Put("apps.plexora/v3", "overrides", "Override", "wo");
    Put("infra.plexora/v3", "addonoverrides", "AddonOverride", "ao");
    Put("infra.plexora/v3", "clusterquotaoverrides", "ClusterQuotaOverride", "qo");
  }

  // The group serves both as part of the path and as the `apiVersion`. The path is fixed to
  // project "alpha", the one the base fixture configures.
  void Put(const std::string& group, const std::string& plural, const std::string& kind, const std::string& name) {
    fakeplatform::PutTypedObject(server, "/apis/" + group + "/projects/alpha", plural, name,
                                 {{"apiVersion", group}, {"kind", kind}, {"metadata", {{"name", name}}},
                                  {"spec", {{"type", kind + "Type"}}}});
  }
};

TEST_F(Overrides, GetTriesEachKindInTurn) {
  // `qo` belongs to the kind tried last, so a single get shows the whole order.
  ASSERT_TRUE(ClusterOverrideV3Get(Cmd(), "qo"));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"GET /apis/apps.plexora/v3/projects/alpha/overrides/qo",
                                               "GET /apis/infra.plexora/v3/projects/alpha/addonoverrides/qo",
                                               "GET /apis/infra.plexora/v3/projects/alpha/clusterquotaoverrides/qo"}));
  // `Put` gives each object the type `<kind>Type`, so this text shows that the quota override
  // itself was printed.
  EXPECT_NE(out.str().find("ClusterQuotaOverrideType"), std::string::npos) << out.str();
  auto missing = ClusterOverrideV3Get(Cmd(), "none");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().Text(), R"(unable to complete request code 404, body {"error":"not found"})");
}

TEST_F(Overrides, DeleteStopsAtTheFirstKindThatHasTheName) {
  // A delete starts with the add-on kind, unlike a get, so `wo` is found on the second attempt;
  // the absent third request shows that it stopped. The empty project becomes "alpha" in both
  // paths.
  ASSERT_TRUE(ClusterOverrideV3Delete(Cmd(), "wo", ""));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"DELETE /apis/infra.plexora/v3/projects/alpha/addonoverrides/wo",
                                               "DELETE /apis/apps.plexora/v3/projects/alpha/overrides/wo"}));
}

TEST_F(Overrides, ListTypes) {
  struct ListCase {
    std::string type;
    std::vector<std::string> shown, hidden;
  };
  // The lower-case "workload" shows that types are matched by case: it succeeds with headers and
  // no rows.
  const ListCase cases[] = {
      {"Workload", {"wo"}, {"ao", "qo"}},
      {"workload", {}, {"wo", "ao", "qo"}},
      {"", {"wo", "ao", "qo"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // The cases share one buffer, so without this the rows of an earlier case would break the
    // `hidden` checks.
    out.str("");
    ASSERT_TRUE(ClusterOverrideV3List(Cmd(), c.type));
    EXPECT_NE(out.str().find("CLUSTEROVERRIDE NAME"), std::string::npos) << out.str();
    // The spaces around the name match it as a whole cell, not as letters within a longer word.
    for (const auto& name : c.shown) EXPECT_NE(out.str().find(" " + name + " "), std::string::npos) << name;
    for (const auto& name : c.hidden) EXPECT_EQ(out.str().find(" " + name + " "), std::string::npos) << name;
  }
  // A list the platform refuses adds no rows; the others are still printed.
  server.Script("GET", "/apis/infra.plexora/v3/projects/alpha/addonoverrides",
                fakeplatform::Response::Json(500, {{"error", "down"}}));
  out.str("");
  // The call still succeeds although one of its three lists answers 500.
  ASSERT_TRUE(ClusterOverrideV3List(Cmd(), ""));
  EXPECT_EQ(out.str().find(" ao "), std::string::npos);
  EXPECT_NE(out.str().find(" qo "), std::string::npos) << out.str();
}

}  // namespace
}  // namespace tkctl::delivery
