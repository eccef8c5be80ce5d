// The wait after a publish, against the fake platform on a virtual clock: the first reply
// that lists clusters ends it, a skipped placement fails it, failed requests and replies
// that do not read are asked again, and it gives up at its time-out.
#include "pkg/apps/workload/publish.h"

#include <gtest/gtest.h>

#include "pkg/services/config/config.h"
#include "tests/fakeplatform/client_testing.h"
#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::workload {
namespace {

using fakeplatform::Response;
using nlohmann::json;

constexpr char kStatus[] = "/v2/config/project/p1/aggregate/status/web";

struct PublishWait : testing::Test {
  fakeplatform::FakePlatform server;
  config::Config cfg;
  utils::FakeClock clock;

  void SetUp() override {
    ASSERT_TRUE(server.Start());
    fakeplatform::PointAt(cfg, server);
  }
  utils::Result<void> Wait(PublishWaitSettings settings = {}) {
    return WaitForPublish(cfg.GetAppAuthProfile(), "p1", "web", clock, settings);
  }
  size_t Polls() const {
    size_t n = 0;
    for (const auto& r : server.Journal()) n += r.path == kStatus;
    return n;
  }
};

TEST_F(PublishWait, EndsOnTheFirstReplyThatListsClustersAfterRetryingFailures) {
  struct Case {
    const char* name;
    std::vector<Response> replies;
    const char* error;  // empty: success
    size_t polls;
  } cases[] = {
      {"ready at once", {Response::Json(200, {{"readyClusters", json::array()}})}, "", 1},
      {"failed clusters",
       {Response::Json(200, {{"assignedClusters", {{{"clusterName", "a"}}}}}),
        Response::Json(200, {{"failedClusters", {{{"clusterName", "a"}}}}})},
       "",
       2},
      {"retries errors and unreadable replies",
       {Response::Text(500, "boom"), Response::Text(200, "not json"), Response::Json(200, {{"readyClusters", nullptr}}),
        Response::Json(200, {{"readyClusters", {{{"clusterName", "a"}}}}})},
       "",
       4},
      {"placement matched nothing",
       {Response::Json(200, {{"conditions", {{{"type", "WorkloadSnapshotClusterDeployed"}, {"status", "Skipped"}}}},
                             {"readyClusters", json::array()}})},
       "no clusters match the workload placement",
       1},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.ClearJournal();
    clock.sleeps.clear();
    for (auto& r : c.replies) server.Script("GET", kStatus, r);
    auto done = Wait();
    if (*c.error) {
      ASSERT_FALSE(done);
      EXPECT_EQ(done.error().Text(), c.error);
    } else {
      EXPECT_TRUE(done) << done.error().Text();
    }
    EXPECT_EQ(Polls(), c.polls);
    ASSERT_EQ(clock.sleeps.size(), c.polls);
    EXPECT_EQ(clock.sleeps.front(), std::chrono::seconds(5));
  }
}

TEST_F(PublishWait, GivesUpAtItsTimeOut) {
  for (int i = 0; i < 5; ++i) server.Script("GET", kStatus, Response::Json(200, {{"assignedClusters", json::array()}}));
  auto done = Wait({.interval = std::chrono::seconds(5), .timeout = std::chrono::seconds(12)});
  ASSERT_FALSE(done);
  EXPECT_EQ(done.error().Text(), "timed out after 12s waiting for workload web to publish");
  EXPECT_EQ(Polls(), 3u);
}

}  // namespace
}  // namespace tkctl::workload
