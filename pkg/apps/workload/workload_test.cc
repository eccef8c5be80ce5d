// Workload deletes against the fake platform: the typed status check guards the REST
// delete, names are escaped, and a refused delete names the workload.
#include <gtest/gtest.h>

#include "pkg/services/config/config.h"
#include "pkg/services/context/testing/test_call.h"
#include "pkg/runtime/exit/exit.h"
#include "pkg/apps/workload/workload.h"
#include "tests/fakeplatform/client_testing.h"
#include "tests/fakeplatform/delivery_road.h"
#include "tests/fakeplatform/fake_platform.h"
#include "tests/fakeplatform/typed_road.h"

namespace tkctl::workload {
namespace {

TEST(WorkloadDelete, StatusCheckThenRest) {
  fakeplatform::FakePlatform server;
  ASSERT_TRUE(server.Start());
  server.AddProject("p1", "alpha");
  fakeplatform::InstallTypedRoad(server, "test-api-key");
  fakeplatform::InstallDeliveryRoutes(server);
  context::test::TestCall test;
  config::Config& cfg = test.config;
  fakeplatform::PointAt(cfg, server);
  cfg.ProjectID = "p1";
  cfg.ProjectName = "alpha";

  struct Case {
    std::string name;
    bool typed, rest;
    std::string error;
    std::string rest_delete;  // the REST path deleted, "" for none
  };
  const Case cases[] = {
      {"web", true, true, "", "/v2/config/project/p1/workload/web"},
      {"a b", true, true, "", "/v2/config/project/p1/workload/a%20b"},
      {"unknown", false, true, R"(unable to complete request code 404, body {"error":"not found"})", ""},
      {"rest-gone", true, false, "Failed to delete workload rest-gone", "/v2/config/project/p1/workload/rest-gone"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.typed)
      fakeplatform::PutTypedObject(server, "/apis/apps.plexora/v3/projects/alpha", "workloads", c.name,
                                   {{"apiVersion", "apps.plexora/v3"}, {"kind", "Workload"}, {"metadata", {{"name", c.name}}}});
    if (c.rest) fakeplatform::PutDeliveryObject(server, "workload", "p1", c.name == "a b" ? "a%20b" : c.name, {});
    server.ClearJournal();
    auto done = WorkloadV3Delete(test.Call(), c.name);
    if (c.error.empty()) {
      EXPECT_TRUE(done) << done.error().Text();
    } else {
      ASSERT_FALSE(done);
      EXPECT_EQ(done.error().Text(), c.error);
    }
    std::string deleted;
    for (const auto& req : server.Journal())
      if (req.method == "DELETE") deleted = req.path;
    EXPECT_EQ(deleted, c.rest_delete);
  }

  // A project that cannot be resolved ends the command with its own message.
  exit::ClearExit();
  server.ClearJournal();
  auto refused = DeleteWorkloadV2(cfg, "missing-project", "web");
  EXPECT_FALSE(refused);
  ASSERT_TRUE(exit::ExitOf(refused.error()));
  EXPECT_EQ(exit::ExitOf(refused.error())->Message, "Project not found");
  for (const auto& req : server.Journal()) EXPECT_NE(req.method, "DELETE");
  EXPECT_FALSE(exit::PendingExit());
}

}  // namespace
}  // namespace tkctl::workload
