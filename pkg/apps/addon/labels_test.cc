// Add-on labels against the fake platform: labels set and taken off whole records written
// back, managed add-ons and missing add-ons listed in the failure report, a refused write
// ending the operation.
#include "pkg/apps/addon/labels.h"

#include <sstream>

#include <gtest/gtest.h>

#include "pkg/services/config/config.h"
#include "tests/fakeplatform/client_testing.h"
#include "tests/fakeplatform/collection_road.h"
#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::addon {
namespace {

using nlohmann::json;

// Each test gets its own fake platform and an `out` stream that collects what the label functions
// print. If the server does not start, the fatal assertion in SetUp makes gtest skip the test
// body.
struct AddonLabels : testing::Test {
  fakeplatform::FakePlatform server;
  config::Config cfg;
  std::ostringstream out;

  void SetUp() override {
    ASSERT_TRUE(server.Start());
    fakeplatform::InstallCollectionRoutes(server, "addon");
    fakeplatform::InstallCollectionRoutes(server, "managedAddon");
    fakeplatform::PointAt(cfg, server);
    // The key spells collection, project and name. "web" is ordinary, while "alerts" below exists
    // only as a managed add-on, so the same call can meet both kinds.
    server.Put("rest:addon/p1/web", {{"metadata", {{"name", "web"}, {"labels", {{"tier", "web"}, {"env", "dev"}}}}},
                                     {"spec", {{"namespace", "ns"}}}});
    server.Put("rest:managedAddon/p1/alerts", {{"kind", "ManagedAddon"}, {"metadata", {{"name", "alerts"}}}});
  }
  // Dereferences the lookup without a check, so ask only for a record that has been stored.
  json Stored(const std::string& name) { return *server.Get("rest:addon/p1/" + name); }
};

// "web" stands between two names that fail, so its stored labels prove that an unreadable add-on
// does not stop the ones after it. The call still succeeds, and the failures appear only in the
// printed report.
TEST_F(AddonLabels, UpdateSetsLabelsAndReportsWhatCouldNotBeRead) {
  auto done = UpdateAddonLabel(cfg, {"alerts", "web", "nosuch"}, "p1", {{"env", "prod"}, {"team", "a"}}, out);
  ASSERT_TRUE(done) << done.error().Text();
  EXPECT_EQ(Stored("web")["metadata"]["labels"], (json{{"tier", "web"}, {"env", "prod"}, {"team", "a"}}));
  // The namespace was never passed in; it survives because the whole record is read, changed and
  // put back.
  EXPECT_EQ(Stored("web")["spec"]["namespace"], "ns");
  const std::string report = out.str();
  EXPECT_TRUE(report.starts_with("------------\n List of Addons, FAILED to update labels \n")) << report;
  EXPECT_NE(report.find("\n Addon Name : alerts :: Reason : Cannot associate labels to a Managed addon\n"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("\n Addon Name : nosuch :: Reason : "), std::string::npos) << report;
  EXPECT_TRUE(report.ends_with("------------")) << report;
}

// On "web", env is "dev" and matches, so it goes; tier is "web" while "other" was given, so it
// stays.
TEST_F(AddonLabels, DeleteTakesOffOnlyEqualValuesAndAWriteFailureEndsIt) {
  auto done = DeleteAddonLabel(cfg, {"web"}, "p1", {{"env", "dev"}, {"tier", "other"}}, out);
  ASSERT_TRUE(done) << done.error().Text();
  EXPECT_EQ(out.str(), "Label deletion successful...");
  EXPECT_EQ(Stored("web")["metadata"]["labels"], (json{{"tier", "web"}}));

  server.Script("PUT", "/v2/config/project/p1/addon/web", fakeplatform::Response::Text(500, "down"));
  // Drops the deletion message, so that the empty check at the end shows the failed update printed
  // nothing.
  out.str("");
  done = UpdateAddonLabel(cfg, {"web"}, "p1", {{"a", "b"}}, out);
  ASSERT_FALSE(done);
  EXPECT_EQ(done.error().Text(), " \n Something went wrong, please try in sometime for addon web .. \n");
  EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace tkctl::addon
