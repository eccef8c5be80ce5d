/*
 * Turns log calls into tab-separated entries. The call-form templates check the level first; the
 * operands are then masked and formatted, and every form ends in Write, which samples the entry,
 * builds the line and passes it to the sink. Write holds the mutex from reading the clock to the
 * end of the sink call, and UseClock and UseSink take the same mutex, so a swap never falls in the
 * middle of an entry.
 */
#include "pkg/runtime/log/log.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>

#include "utils/json/nlohmann.h"

#include "pkg/runtime/log/redact.h"

namespace tkctl::log {
namespace {

namespace gofmt = utils::gofmt;

// A text operand that holds a JSON document is a record in its text form: masked like one.
void MaskTexts(std::vector<gofmt::Arg>& args) {
  // Has to run before the operands are joined: inside a longer message such as "resp: {...}" the
  // text as a whole is no longer a JSON document.
  for (auto& a : args)
    if (a.is_string() && LooksLikeJSON(a.text())) a = gofmt::Arg(RedactIfJSON(a.text()));
}

constexpr std::uint64_t kSampleFirst = 100;
constexpr std::uint64_t kSampleThereafter = 100;
constexpr std::int64_t kSampleTick = 1'000'000'000;  // one second

std::string ValueJson(const gofmt::Arg& a) {
  using K = gofmt::Arg::Kind;
  switch (a.kind()) {
    case K::kBool:
      return a.bool_value() ? "true" : "false";
    case K::kInt:
      return std::to_string(a.int_value());
    case K::kUint:
      return std::to_string(a.uint_value());
    case K::kFloat: {
      double f = a.float_value();
      // JSON has no NaN or infinities, so they are written as strings. NaN is the one value
      // unequal to itself, and the bounds below are the largest finite doubles.
      if (f != f) return "\"NaN\"";
      if (f > 1.7976931348623157e308) return "\"+Inf\"";
      if (f < -1.7976931348623157e308) return "\"-Inf\"";
      return gofmt::FormatFloat(f, 'f', -1, a.float_bits());
    }
    case K::kNil:
      return "null";
    default:
      // The replace handler turns invalid UTF-8 into U+FFFD; the default one would throw out of a
      // log call.
      return nlohmann::json(a.text()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
}

}  // namespace

std::string_view LevelName(Level level) {
  switch (level) {
    case Level::kDebug: return "debug";
    case Level::kInfo: return "info";
    case Level::kWarn: return "warn";
    case Level::kError: return "error";
    case Level::kDPanic: return "dpanic";
    case Level::kPanic: return "panic";
    case Level::kFatal: return "fatal";
  }
  return "unknown";
}

std::string ShortCaller(const std::source_location& loc) {
  std::string_view path = loc.file_name();
  auto last = path.rfind('/');
  // With "/src/log/log.cc" the two searches find the slashes around the last directory and leave
  // "log/log.cc". A sole slash at index 0 is skipped, as last - 1 would wrap around.
  if (last != std::string_view::npos && last > 0) {
    auto prev = path.rfind('/', last - 1);
    path = prev == std::string_view::npos ? path : path.substr(prev + 1);
  }
  return fmt::format("{}:{}", path, loc.line());
}

Logger::Sink FileSink(std::FILE* file) {
  return [file](std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), file);
    std::fflush(file);
  };
}

Logger::Sink StreamSink(std::ostream& out) {
  return [&out](std::string_view line) { out.write(line.data(), static_cast<std::streamsize>(line.size())).flush(); };
}

Logger::Clock UnixNanosOf(utils::Clock& clock) {
  return [&clock] {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(clock.Now().time_since_epoch()).count();
  };
}

Logger::Logger(std::FILE* file, utils::Clock& clock) : Logger(FileSink(file), UnixNanosOf(clock)) {}

Logger::Logger(Sink sink, Clock clock) : sink_(std::move(sink)), clock_(std::move(clock)) {}

void Logger::UseClock(Clock clock) {
  std::lock_guard<std::mutex> lock(mu_);
  clock_ = std::move(clock);
}

void Logger::UseSink(Sink sink) {
  std::lock_guard<std::mutex> lock(mu_);
  sink_ = std::move(sink);
}

namespace detail {

// A failed encoding yields a fixed text, so the error's own text does not reach the line.
std::string RecordText(const record::MessageTable& table, const utils::Result<std::string>& json) {
  return json ? RedactJSON(*json, &table) : std::string("<record not encodable>");
}

std::string JsonValueText(std::string_view json) { return RedactJSON(json); }

}  // namespace detail

void Logger::Plain(Level level, const Operand& first, std::vector<gofmt::Arg> rest) {
  // The first operand goes back to the front before joining, because Sprint's spacing depends on
  // neighbouring operands.
  rest.insert(rest.begin(), first.arg);
  MaskTexts(rest);
  Write(level, first.loc, gofmt::SprintArgs(rest), {});
}

void Logger::Formatted(Level level, std::string_view format, const std::source_location& loc,
                       std::vector<gofmt::Arg> args) {
  MaskTexts(args);
  Write(level, loc, gofmt::SprintfArgs(format, args), {});
}

std::vector<Field> Logger::Fields(std::vector<gofmt::Arg> kv) {
  MaskTexts(kv);
  std::vector<Field> out;
  std::size_t i = 0;
  // Stops when fewer than two operands are left: "a", 1, "b" gives the field a with 1, then "b"
  // under "ignored".
  for (; i + 1 < kv.size(); i += 2) out.push_back({gofmt::FormatValue(kv[i]), ValueJson(kv[i + 1])});
  if (i < kv.size()) out.push_back({"ignored", ValueJson(kv[i])});
  return out;
}

// Touches tick_ and counts_, so the caller must hold the mutex. Ticks are whole seconds of the
// clock, not a second counted from the first entry. The key is the level and the finished message
// without its fields; clearing the map at each new tick keeps it from growing past one second's
// messages.
bool Logger::Sample(Level level, const std::string& message, std::int64_t now) {
  std::int64_t tick = now / kSampleTick;
  if (tick != tick_) {
    tick_ = tick;
    counts_.clear();
  }
  std::uint64_t n = ++counts_[{static_cast<int>(level), message}];
  if (n <= kSampleFirst) return true;
  // The 150th entry gives 50 and is dropped; the 200th gives 100, a multiple of 100, and passes.
  return (n - kSampleFirst) % kSampleThereafter == 0;
}

void Logger::Write(Level level, const std::source_location& loc, const std::string& message,
                   const std::vector<Field>& fields) {
  // Write is public, so it checks the level itself, before taking the lock.
  if (!Enabled(level)) return;
  std::lock_guard<std::mutex> lock(mu_);
  std::int64_t now = clock_();
  if (!Sample(level, message, now)) return;
  // Current nanosecond counts lie beyond 2^53, so the cast to double rounds them, to steps of 256
  // ns around 1.77e18.
  std::string line = gofmt::FormatFloat(static_cast<double>(now) / 1e9, 'g', -1);
  line += '\t';
  line += LevelName(level);
  line += '\t';
  line += ShortCaller(loc);
  line += '\t';
  line += message;
  if (!fields.empty()) {
    // Joined by hand because the values are already JSON text; fields keep their call order, and
    // repeated keys all stay.
    line += "\t{";
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (i > 0) line += ", ";
      line += nlohmann::json(fields[i].key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      line += ": ";
      line += fields[i].json;
    }
    line += "}";
  }
  if (level >= Level::kError && stack_traces_) {
    line += '\n';
    line += StackTrace(3);
  }
  line += '\n';
  // The sink runs with the mutex held, so it must not log to this same logger: std::mutex is not
  // recursive.
  sink_(line);
}

// The call forms run this even when the level filter or the sampler dropped the entry, so Panic
// and Fatal still end the process. DPanic simply returns.
void Logger::After(Level level) {
  if (level == Level::kPanic) {
    std::fflush(nullptr);
    std::abort();
  }
  if (level == Level::kFatal) {
    std::fflush(nullptr);
    std::exit(1);
  }
}

std::string StackTrace(int skip) {
  void* frames[64];
  int n = backtrace(frames, 64);
  // backtrace_symbols returns one malloc'd block, so freeing the array frees its strings too. It
  // is null on failure, and the loop then yields an empty trace.
  std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, n), &std::free);
  std::string out;
  for (int i = skip; i < n && symbols; ++i) {
    std::string entry = symbols.get()[i];
    // "binary(mangled+0x12) [0x...]": show the function demangled, then the raw entry.
    auto open = entry.find('(');
    // Starting at the parenthesis keeps a '+' in the binary's path from being taken for the
    // offset.
    auto plus = entry.find('+', open == std::string::npos ? 0 : open);
    std::string func;
    if (open != std::string::npos && plus != std::string::npos && plus > open + 1) {
      std::string mangled = entry.substr(open + 1, plus - open - 1);
      int status = 0;
      std::unique_ptr<char, decltype(&std::free)> dem(abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status),
                                                      &std::free);
      // A name that does not demangle is shown as it stands; an entry with no name, like
      // "binary(+0x12)", gets "?".
      func = status == 0 && dem ? dem.get() : mangled;
    }
    if (!out.empty()) out += '\n';
    out += func.empty() ? "?" : func;
    out += "\n\t";
    out += entry;
  }
  return out;
}

Logger& GetLogger() {
  // Never destroyed: usable until the process ends.
  static Logger* logger = new Logger([](std::string_view) {}, [] { return std::int64_t{0}; });
  return *logger;
}

void SetLevel(Level level) { GetLogger().SetLevel(level); }

}  // namespace tkctl::log
