// The common library's own process-wide logger (separate from the command-line tool's): one
// JSON object per line on the stream the command layer hands it (the process's standard
// output), keys level, ts, caller, msg, the entry's fields,
// and a stacktrace from error level on. Built once, on first use, at info level.
#pragma once

#include <cstdio>
#include <functional>
#include <mutex>
#include <source_location>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pkg/runtime/record/record.h"

namespace tkctl::common::liblog {

enum class Level { kDebug, kInfo, kWarn, kError };

struct Config {
  Level level = Level::kInfo;
};
// "debug", "info", "warn", "error" (exact lower case); anything else gives info.
Config NewConfig(std::string_view level);

class Logger {
 public:
  using Sink = std::function<void(std::string_view line)>;
  using Clock = std::function<record::Time()>;
  Logger(Config config, Sink sink, Clock clock);
  // The clock the lines are stamped with from now on (before the logger writes from more than
  // one thread).
  void UseClock(Clock clock);
  // Where the lines are written from now on (under the same condition).
  void UseSink(Sink sink);

  using Fields = std::vector<std::pair<std::string, std::string>>;  // key, text value
  void Debug(std::string_view msg, const Fields& fields = {}, std::source_location at = std::source_location::current());
  void Info(std::string_view msg, const Fields& fields = {}, std::source_location at = std::source_location::current());
  void Warn(std::string_view msg, const Fields& fields = {}, std::source_location at = std::source_location::current());
  void Error(std::string_view msg, const Fields& fields = {}, std::source_location at = std::source_location::current());

 private:
  void Write(Level level, std::string_view msg, const Fields& fields, const std::source_location& at);
  Config config_;
  Sink sink_;
  Clock clock_;
  std::mutex mu_;
};

// The process-wide logger, built on the first call (callers arriving meanwhile wait). Its lines
// go nowhere and carry the Unix epoch until the command layer hands it the process's standard
// output (UseSink) and the run's clock (UseClock), which it does as it makes the process's
// factory.
Logger& GetLogger();
// No context can hold a logger of this package, so this is always GetLogger().
Logger& GetCtxLogger(const void* ctx);

// "2024-05-06T07:08:09.123+0200" (Z in UTC).
std::string FormatTs(const record::Time& t);

}  // namespace tkctl::common::liblog
