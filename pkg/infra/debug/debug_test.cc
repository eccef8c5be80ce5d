// The diagnostics and termination calls against the fake platform: their requests, the reply
// handed back as received, and the error texts with their log lines (shown at the default
// level).
#include "pkg/infra/debug/debug.h"

#include <gtest/gtest.h>

#include <functional>

#include "pkg/infra/cluster/cluster_testing.h"
#include "pkg/runtime/log/log.h"
#include "pkg/infra/terminate/terminate.h"

namespace tkctl::debug {
namespace {

// The calls log on the logger they are given; this one keeps its lines, at the default
// level (warn).
class DiagnosticsCallsTest : public cluster::testing::EdgeTest {
 protected:
  std::vector<std::string> lines;
  log::Logger logger{[this](std::string_view line) { lines.emplace_back(line); }, [] { return std::int64_t{0}; }};
};

TEST_F(DiagnosticsCallsTest, RepliesComeBackAsReceived) {
  auto cond = DebugClusterConditions(logger, Cfg(), "c/1", "p1", "Ready State");
  ASSERT_TRUE(cond) << cond.error().Text();
  EXPECT_EQ(Last().method, "GET");
  EXPECT_EQ(Target(Last()), "/v2/infra/project/p1/cluster/c%2F1/conditionstatus?clusterCondition=Ready+State");
  EXPECT_NE(cond->find("\"clusterCondition\":\"Ready State\""), std::string::npos) << *cond;

  auto ran = ExecuteClusterCommands(logger, Cfg(), "c1", "p1", "uptime", "");
  ASSERT_TRUE(ran);
  EXPECT_EQ(*ran, R"({"command":"uptime","output":"ran uptime"})");
  EXPECT_EQ(Last().body, R"({"command":"uptime","context":""})");  // the empty context is sent

  server.Script("POST", "/v2/infra/project/p1/cluster/c1/terminate", fakeplatform::Response::Text(200, ""));
  auto empty = terminate::TerminateClusterOperation(logger, Cfg(), "c1", "p1");
  ASSERT_TRUE(empty);
  EXPECT_EQ(*empty, "");
  EXPECT_EQ(Last().method, "POST");
  EXPECT_EQ(Last().path, "/v2/infra/project/p1/cluster/c1/terminate");
  EXPECT_EQ(Last().body, "");
}

TEST_F(DiagnosticsCallsTest, FailuresAreLoggedAndNamed) {
  struct Case {
    std::function<utils::Result<std::string>()> call;
    const char* method;
    const char* path;
    const char* logged;
    const char* returned;
  } cases[] = {
      {[this] { return DebugClusterConditions(logger, Cfg(), "c1", "p1", "Ready"); }, "GET",
       "/v2/infra/project/p1/cluster/c1/conditionstatus",
       "error occurred while fetching condition status:server error [return code: 503]: busy",
       "error occurred while fetching condition status: server error [return code: 503]: busy"},
      {[this] { return ExecuteClusterCommands(logger, Cfg(), "c1", "p1", "ls", "ns"); }, "POST",
       "/v2/infra/project/p1/cluster/c1/debug",
       "error occurred while executing cluster debug command :server error [return code: 503]: busy",
       "error occurred while executing cluster debug command: server error [return code: 503]: busy"},
      {[this] { return terminate::TerminateClusterOperation(logger, Cfg(), "c1", "p1"); }, "POST",
       "/v2/infra/project/p1/cluster/c1/terminate",
       "error occurred while terminating cluster operations:server error [return code: 503]: busy",
       "error occurred while terminating cluster operations: server error [return code: 503]: busy"},
  };
  ASSERT_EQ(logger.GetLevel(), log::Level::kWarn);
  for (const auto& c : cases) {
    server.Script(c.method, c.path, fakeplatform::Response::Text(503, "busy"));
    lines.clear();
    ::testing::internal::CaptureStderr();
    auto r = c.call();
    // Nothing goes to the process's logger (standard error).
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().Text(), c.returned);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(std::string("\terror\t")), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
  }
}

}  // namespace
}  // namespace tkctl::debug
