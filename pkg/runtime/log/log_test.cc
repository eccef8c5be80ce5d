/*
 * Pins the logger's line layout, clock and sink swaps, level filter, sampling and masking. The
 * tests that log build their own logger, mostly through Captured, whose sink collects each entry
 * as one string and whose time moves only when the test changes it. SplitTabs then picks out
 * single columns. The global level test is the one that touches the process-wide logger, and it
 * sets the level back to warn.
 */
#include "pkg/runtime/log/log.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include "utils/json/nlohmann.h"

namespace tkctl::log {
namespace {

struct Captured {
  std::vector<std::string> lines;
  std::int64_t now = 1'766'300'000'000'000'000;  // nanoseconds
  // Both lambdas hold this, so the object must stay where it was built; the logger's mutex already
  // rules out copying and moving it.
  Logger logger{[this](std::string_view l) { lines.emplace_back(l); }, [this] { return now; }};
};

// Empty pieces are kept, and n tabs give n + 1 pieces. The last piece of an entry still ends in
// its newline, which is why the expected messages carry one.
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    auto t = line.find('\t', start);
    out.push_back(line.substr(start, t == std::string::npos ? std::string::npos : t - start));
    if (t == std::string::npos) break;
    start = t + 1;
  }
  return out;
}

// A logger handed a clock stamps each entry with that clock's time at the entry, from the call
// on: the process's logger is made before the command layer hands it the run's clock.
TEST(Logger, EntriesCarryTheTimeOfTheClockHandedIn) {
  std::vector<std::string> lines;
  Logger logger([&lines](std::string_view l) { lines.emplace_back(l); }, [] { return std::int64_t{0}; });
  logger.SetLevel(Level::kInfo);
  logger.Info("before");
  // 1,766,300,000.5 seconds should print as "1.7663000005e+09"; the sleep below moves the fake
  // time on by two seconds, to "1.7663000025e+09".
  utils::FakeClock clock(utils::Clock::TimePoint{std::chrono::seconds(1'766'300'000) + std::chrono::milliseconds(500)});
  logger.UseClock(UnixNanosOf(clock));
  logger.Info("handed");
  clock.Sleep(std::chrono::seconds(2));
  logger.Info("later");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(SplitTabs(lines[0])[0], "0");
  EXPECT_EQ(SplitTabs(lines[1])[0], "1.7663000005e+09");
  EXPECT_EQ(SplitTabs(lines[2])[0], "1.7663000025e+09");
}

// A logger writes its entries on the file it is handed, each flushed there at once, and on the
// sink handed in later from then on: the process's logger is made before the command layer
// hands it the process's standard error.
TEST(Logger, EntriesGoToTheFileOrSinkHandedIn) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  utils::FakeClock clock(utils::Clock::TimePoint{std::chrono::seconds(1'766'300'000)});
  Logger logger(file, clock);
  logger.SetLevel(Level::kInfo);
  // Must stay directly above the log call, whose line number it works out.
  const int line = __LINE__ + 1;
  logger.Info("on the file");
  // Room for the whole expected entry; a longer one would be cut at 64 bytes and fail the
  // comparison.
  std::string written(64, '\0');
  // C requires a repositioning between writing and reading the same stream, and the read has to
  // start at the first byte.
  std::rewind(file);
  written.resize(std::fread(written.data(), 1, written.size(), file));
  std::vector<std::string> lines;
  logger.UseSink([&lines](std::string_view l) { lines.emplace_back(l); });
  logger.Info("on the sink");
  // The file must be no longer than its first entry, which shows that nothing reached it after the
  // swap.
  std::fseek(file, 0, SEEK_END);
  const long size = std::ftell(file);
  std::fclose(file);
  EXPECT_EQ(written, "1.7663e+09\tinfo\tlog/log_test.cc:" + std::to_string(line) + "\ton the file\n");
  EXPECT_EQ(size, static_cast<long>(written.size()));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(SplitTabs(lines[0])[3], "on the sink\n");
}

TEST(Logger, LineHasTabSeparatedFields) {
  Captured c;
  c.logger.SetLevel(Level::kInfo);
  // Has to stay right above the call, as the expected caller column is built from it.
  int line = __LINE__ + 1;
  c.logger.Infof("Config options is set up %s \n", "x.json");
  ASSERT_EQ(c.lines.size(), 1u);
  auto f = SplitTabs(c.lines[0]);
  ASSERT_EQ(f.size(), 4u);
  EXPECT_EQ(f[0], "1.7663e+09");
  EXPECT_EQ(f[1], "info");
  EXPECT_EQ(f[2], "log/log_test.cc:" + std::to_string(line));
  // The first newline belongs to the format, the second ends the entry.
  EXPECT_EQ(f[3], "Config options is set up x.json \n\n");
}

TEST(Logger, TimeKeepsFractionInShortestForm) {
  Captured c;
  // Half a second past 1,766,012,345, so the fraction has to survive as the last digit before the
  // exponent.
  c.now = 1'766'012'345'500'000'000;
  c.logger.Warn("m");
  ASSERT_EQ(c.lines.size(), 1u);
  EXPECT_EQ(SplitTabs(c.lines[0])[0], "1.7660123455e+09");
}

TEST(Logger, LevelStartsAtWarnAndFilters) {
  Captured c;
  EXPECT_EQ(c.logger.GetLevel(), Level::kWarn);
  c.logger.Debug("d");
  c.logger.Info("i");
  c.logger.Warn("w");
  ASSERT_EQ(c.lines.size(), 1u);
  EXPECT_EQ(SplitTabs(c.lines[0])[1], "warn");
  c.logger.SetLevel(Level::kDebug);
  c.logger.Debug("d");
  EXPECT_EQ(c.lines.size(), 2u);
}

TEST(Logger, PlainFormJoinsLikeSprint) {
  Captured c;
  c.logger.Warn("count", 1, 2, "x");
  ASSERT_EQ(c.lines.size(), 1u);
  // Sprint puts a space only between two operands that are both not strings, here between 1 and 2.
  EXPECT_EQ(SplitTabs(c.lines[0])[3], "count1 2x\n");
}

TEST(Logger, KeyValueFormAddsJsonObject) {
  Captured c;
  // Seven operands after the message make three pairs and one left over.
  c.logger.Warnw("created", "name", "c1", "count", 3, "ok", true, "dangling");
  ASSERT_EQ(c.lines.size(), 1u);
  auto f = SplitTabs(c.lines[0]);
  ASSERT_EQ(f.size(), 5u);
  EXPECT_EQ(f[3], "created");
  EXPECT_EQ(f[4], "{\"name\": \"c1\", \"count\": 3, \"ok\": true, \"ignored\": \"dangling\"}\n");
}

TEST(Logger, ErrorIsFollowedByStackTrace) {
  Captured c;
  c.logger.Error("bad");
  ASSERT_EQ(c.lines.size(), 1u);
  auto nl = c.lines[0].find('\n');
  ASSERT_NE(nl, std::string::npos);
  // Cuts the entry at its first newline and takes what follows the last tab, the message; the
  // trace lines have tabs of their own, so splitting the whole entry would not do.
  EXPECT_EQ(c.lines[0].substr(0, nl).substr(c.lines[0].substr(0, nl).rfind('\t') + 1), "bad");
  EXPECT_GT(c.lines[0].size(), nl + 2) << "trace lines after the entry";

  Captured quiet;
  quiet.logger.SetStackTraces(false);
  quiet.logger.Error("bad");
  // With traces off, the first newline is also the last character.
  EXPECT_EQ(quiet.lines[0].find('\n'), quiet.lines[0].size() - 1);
}

TEST(Logger, SamplesFirstHundredThenEveryHundredth) {
  Captured c;
  // The captured time stands still, so all 450 entries fall into one sampling second.
  for (int i = 0; i < 450; ++i) c.logger.Warn("same");
  // 1..100, then 200, 300, 400.
  EXPECT_EQ(c.lines.size(), 103u);
  // A different message has its own counter: 100 of the 150 pass, and the next would be the 200th,
  // so 103 becomes 203.
  for (int i = 0; i < 150; ++i) c.logger.Warn("other");
  EXPECT_EQ(c.lines.size(), 203u);
  c.now += 1'000'000'000;  // next second: counters start again
  // All five pass only because the count began again; as entries 451 to 455 of the old second they
  // would all be dropped.
  for (int i = 0; i < 5; ++i) c.logger.Warn("same");
  EXPECT_EQ(c.lines.size(), 208u);
}

TEST(Logger, ShortCallerKeepsDirectoryAndFile) {
  auto here = std::source_location::current();
  EXPECT_EQ(ShortCaller(here), "log/log_test.cc:" + std::to_string(here.line()));
}

TEST(Logger, GlobalLevelIsSettable) {
  // Relies on no earlier test in the process having left another level on the shared logger.
  EXPECT_EQ(GetLogger().GetLevel(), Level::kWarn);
  SetLevel(Level::kDebug);
  EXPECT_TRUE(GetLogger().Enabled(Level::kDebug));
  SetLevel(Level::kWarn);
  EXPECT_FALSE(GetLogger().Enabled(Level::kInfo));
}

TEST(Logger, LevelNames) {
  EXPECT_EQ(LevelName(Level::kDPanic), "dpanic");
  EXPECT_EQ(LevelName(Level::kFatal), "fatal");
}

// Records reach a line only masked, whatever the call form: a JSON value, or a text holding
// a JSON document, has every secret member blanked; texts without secrets and texts that
// are not JSON documents are written as they came.
TEST(Logger, SecretsOfJsonOperandsAreMaskedInEveryForm) {
  Captured c;
  c.logger.SetLevel(Level::kDebug);
  // Covers a secret at the top level, one inside an array element, and an empty one.
  const std::string body = R"({"name":"c1","cert":"PEM-1","nodes":[{"passphrase":"pp-2","ok":true}],"token":""})";
  nlohmann::ordered_json value = nlohmann::ordered_json::parse(R"({"user":"u","password":"pw-3"})");
  c.logger.Debug(body);
  c.logger.Debug("resp: ", body);
  c.logger.Debugf("resp: %s and %v", body, value);
  c.logger.Debugw("resp", "body", body, "value", value);
  ASSERT_EQ(c.lines.size(), 4u);
  for (const auto& line : c.lines) {
    // Searches for bare words because the key-value form writes the body as a quoted JSON string,
    // with its inner quotes escaped.
    for (const char* secret : {"PEM-1", "pp-2", "pw-3"}) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    EXPECT_NE(line.find("[redacted]"), std::string::npos) << line;
    EXPECT_NE(line.find("c1"), std::string::npos) << line;
  }
  EXPECT_NE(c.lines[0].find(R"("token":"")"), std::string::npos) << c.lines[0];  // empty: nothing to hide

  c.lines.clear();
  // The uneven spacing is deliberate: parsing and dumping the document again would lose it, so a
  // match proves the text was passed through untouched.
  const std::string plain = R"({ "name": "c1",  "status": "READY" })";
  c.logger.Debugf("%s|%s|%s", plain, "[not json] cert=x", "{broken");
  ASSERT_EQ(c.lines.size(), 1u);
  EXPECT_NE(c.lines[0].find(plain + "|[not json] cert=x|{broken"), std::string::npos) << c.lines[0];
}

}  // namespace
}  // namespace tkctl::log
