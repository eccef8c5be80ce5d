/*
 * Turns log calls into single JSON lines and hands them to a replaceable sink. The four level
 * methods pass their message, fields and call site to Write, which drops entries below the
 * configured level, builds the line in a local string and takes the mutex just for the sink call.
 * UseClock and UseSink replace members without that mutex, so they belong before concurrent
 * logging starts.
 */
#include "pkg/services/common/liblog.h"

#include <fmt/format.h>

#include "pkg/runtime/record/timefmt.h"
#include "utils/json/json.h"

namespace tkctl::common::liblog {

Config NewConfig(std::string_view level) {
  if (level == "info") return {Level::kInfo};
  if (level == "warn") return {Level::kWarn};
  if (level == "debug") return {Level::kDebug};
  if (level == "error") return {Level::kError};
  return {Level::kInfo};
}

std::string FormatTs(const record::Time& t) {
  // The offset is added before splitting, so the fields show local time, while the suffix below
  // states the offset.
  record::Civil c = record::CivilFromSeconds(t.seconds + t.offset);
  std::string out = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}", c.year, c.month, c.day, c.hour, c.minute,
                                c.second, t.nanos / 1000000);
  if (t.offset == 0) return out + "Z";
  // The sign is removed first so that quotient and remainder stay positive: -19800 gives 5 and 30,
  // written "-0530".
  int off = t.offset < 0 ? -t.offset : t.offset;
  return out + fmt::format("{}{:02}{:02}", t.offset < 0 ? '-' : '+', off / 3600, off % 3600 / 60);
}

Logger::Logger(Config config, Sink sink, Clock clock)
    : config_(config), sink_(std::move(sink)), clock_(std::move(clock)) {}

void Logger::UseClock(Clock clock) { clock_ = std::move(clock); }

void Logger::UseSink(Sink sink) { sink_ = std::move(sink); }

void Logger::Debug(std::string_view m, const Fields& f, std::source_location at) { Write(Level::kDebug, m, f, at); }
void Logger::Info(std::string_view m, const Fields& f, std::source_location at) { Write(Level::kInfo, m, f, at); }
void Logger::Warn(std::string_view m, const Fields& f, std::source_location at) { Write(Level::kWarn, m, f, at); }
void Logger::Error(std::string_view m, const Fields& f, std::source_location at) { Write(Level::kError, m, f, at); }

void Logger::Write(Level level, std::string_view msg, const Fields& fields, const std::source_location& at) {
  if (level < config_.level) return;
  // Indexed by the numeric value of Level, so both must keep the same order.
  static const char* kNames[] = {"debug", "info", "warn", "error"};
  // The caller: last directory and file name, a colon and the line.
  std::string file = at.file_name();
  size_t slash = file.rfind('/');
  if (slash != std::string::npos && slash > 0) {
    // "/src/common/a.cc" becomes "common/a.cc"; with just one slash, as in "common/a.cc", the
    // whole path stays.
    size_t prev = file.rfind('/', slash - 1);
    file = file.substr(prev == std::string::npos ? 0 : prev + 1);
  }
  std::string line = "{\"level\":\"";
  line += kNames[static_cast<int>(level)];
  line += "\",\"ts\":";
  utils::json::AppendQuoted(line, FormatTs(clock_()), false);
  line += ",\"caller\":";
  utils::json::AppendQuoted(line, fmt::format("{}:{}", file, at.line()), false);
  line += ",\"msg\":";
  utils::json::AppendQuoted(line, msg, false);
  for (const auto& [k, v] : fields) {
    line += ',';
    utils::json::AppendQuoted(line, k, false);
    line += ':';
    utils::json::AppendQuoted(line, v, false);
  }
  if (level >= Level::kError) {
    line += ",\"stacktrace\":";
    utils::json::AppendQuoted(line, fmt::format("{}\n\t{}:{}", at.function_name(), at.file_name(), at.line()), false);
  }
  line += "}\n";
  // mu_ is not recursive, so a sink must not log through the same logger.
  std::lock_guard<std::mutex> lock(mu_);
  sink_(line);
}

Logger& GetLogger() {
  static Logger* logger = new Logger(NewConfig("info"), [](std::string_view) {}, [] { return record::Time::Unix(0); });
  return *logger;
}

Logger& GetCtxLogger(const void*) { return GetLogger(); }

}  // namespace tkctl::common::liblog
