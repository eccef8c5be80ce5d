/*
 * Checks the logger through sinks that append to a local string and clocks that return a fixed
 * time, so the output can be compared as text. It covers level parsing, the line format, replacing
 * the sink and the single shared instance.
 */
#include "pkg/services/common/liblog.h"

#include <gtest/gtest.h>

#include <thread>

namespace tkctl::common::liblog {
namespace {

TEST(LibLog, Config) {
  EXPECT_EQ(NewConfig("WARN").level, Level::kInfo);
  EXPECT_EQ(NewConfig("Info").level, Level::kInfo);
  EXPECT_EQ(NewConfig("").level, Level::kInfo);
  EXPECT_EQ(NewConfig("error").level, Level::kError);
  EXPECT_EQ(NewConfig("debug").level, Level::kDebug);
}

TEST(LibLog, Lines) {
  std::string out;
  Logger log(NewConfig("info"), [&](std::string_view l) { out += l; },
             [] { return record::Time{1714979289, 123000000, 7200}; });
  // Debug ranks below info, so Write returns before it reaches the sink.
  log.Debug("hidden");
  EXPECT_EQ(out, "");
  log.Info("hello", {{"k", "v"}});
  // The comparison stops before the caller, whose line number changes with edits to this test. The
  // instant is 07:08:09 UTC; the 7200 second offset makes it 09:08:09.
  EXPECT_EQ(out.substr(0, out.find("\"caller\"")), R"({"level":"info","ts":"2024-05-06T09:08:09.123+0200",)");
  EXPECT_NE(out.find(R"("caller":"common/liblog_test.cc:)"), std::string::npos) << out;
  EXPECT_NE(out.find(R"(,"msg":"hello","k":"v"})" "\n"), std::string::npos) << out;
  out.clear();
  log.Error("bad");
  EXPECT_NE(out.find(R"("msg":"bad","stacktrace":)"), std::string::npos) << out;
  EXPECT_EQ(FormatTs(record::Time::Unix(0)), "1970-01-01T00:00:00.000Z");
}

// The lines go to the sink handed in last: the process's logger writes nowhere until the
// command layer hands it the process's standard output.
TEST(LibLog, LinesGoToTheSinkHandedIn) {
  std::string out;
  Logger log(NewConfig("info"), [](std::string_view) {}, [] { return record::Time::Unix(0); });
  log.Info("dropped");
  log.UseSink([&](std::string_view l) { out += l; });
  log.Info("kept");
  EXPECT_EQ(out.find("dropped"), std::string::npos) << out;
  EXPECT_EQ(out.substr(0, out.find("\"caller\"")), R"({"level":"info","ts":"1970-01-01T00:00:00.000Z",)");
  EXPECT_TRUE(out.ends_with(R"(,"msg":"kept"})" "\n")) << out;
}

TEST(LibLog, OneProcessWideLogger) {
  Logger* a = nullptr;
  Logger* b = nullptr;
  std::thread t1([&] { a = &GetLogger(); });
  std::thread t2([&] { b = &GetLogger(); });
  t1.join();
  t2.join();
  // Both threads are joined first, so the pointers can be read without a lock.
  EXPECT_EQ(a, b);
  EXPECT_EQ(&GetCtxLogger(nullptr), a);
}

}  // namespace
}  // namespace tkctl::common::liblog
