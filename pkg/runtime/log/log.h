// The process-wide logger. One line per entry on the stream the command layer hands it
// (the process's standard error), fields separated by
// tabs: Unix seconds (shortest float form, "1.7663e+09"), the level in lower case, the
// caller as "dir/file.cc:line", the message, and for the key-value form the fields as
// one JSON object. Entries at error level and above are followed by a stack trace.
// The level is atomic and starts at warn. Sampling: per second and message, the first
// 100 entries are written, then every 100th.
//
// Call forms: Info(a, b, ...) joins its operands like Go's Sprint; Infof(format, ...)
// fills a Go-style printf format; Infow(msg, key, value, ...) adds key-value fields.
//
// Records never reach a line with their secrets: every operand and field value that is a
// record (its JSON form), a JSON value, or a text holding a JSON document is written with
// its secrets masked (redact.h), whatever the call form. Hand records to the logger as
// operands, not texts built around them.
#pragma once

#include <atomic>
#include <concepts>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iosfwd>
#include <map>
#include <mutex>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "utils/clock.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::record {
struct MessageTable;
}

namespace tkctl::log {

namespace detail {
// The JSON form of a record with its secrets masked: the fields its table marks secret and
// the secret names.
std::string RecordText(const record::MessageTable& table, const utils::Result<std::string>& json);
// A JSON value's text with its secrets masked.
std::string JsonValueText(std::string_view json);

template <class T>
concept Record = requires(const T& r) {
  { T::kTable } -> std::convertible_to<const record::MessageTable&>;
  r.MarshalJSON();
};
template <class T>
concept JsonValue = requires(const T& v) {
  v.is_object();
  v.dump();
  typename T::object_t;
};

// One operand as the logger holds it: records and JSON values as their masked JSON text;
// texts are masked when the line is written.
template <class T>
utils::gofmt::Arg LogArg(const T& v) {
  if constexpr (Record<T>) {
    return utils::gofmt::Arg(RecordText(T::kTable, v.MarshalJSON()));
  } else if constexpr (JsonValue<T>) {
    return utils::gofmt::Arg(JsonValueText(v.dump(-1, ' ', false, T::error_handler_t::replace)));
  } else {
    return utils::gofmt::Arg(v);
  }
}
}  // namespace detail

enum class Level : int { kDebug = -1, kInfo = 0, kWarn = 1, kError = 2, kDPanic = 3, kPanic = 4, kFatal = 5 };

// "debug", "info", "warn", "error", "dpanic", "panic", "fatal".
std::string_view LevelName(Level level);

// The first operand of a plain-form call; it also records where the call stands.
struct Operand {
  template <class T>
  Operand(const T& v, std::source_location where = std::source_location::current())
      : arg(detail::LogArg(v)), loc(where) {}
  utils::gofmt::Arg arg;
  std::source_location loc;
};

// The message (or format) of the f- and w-forms, with the caller's location.
struct Message {
  template <class S>
    requires std::is_convertible_v<const S&, std::string_view>
  Message(const S& s, std::source_location where = std::source_location::current()) : text(s), loc(where) {}
  std::string_view text;
  std::source_location loc;
};

// The format of the f-forms for operands of these kinds, with the caller's location: a
// literal format whose verbs do not match its operands, in count or in kind, does not compile
// (utils/gofmt/gofmt.h); a format known only at run time comes through
// utils::gofmt::Runtime().
template <utils::gofmt::OperandKind... K>
struct KindedFormatMessage {
  template <class S>
    requires std::is_convertible_v<const S&, std::string_view>
  consteval KindedFormatMessage(const S& s, std::source_location where = std::source_location::current())
      : text(s), loc(where) {
    utils::gofmt::CheckFormat<K...>(text);
  }
  KindedFormatMessage(utils::gofmt::RuntimeFormat r, std::source_location where = std::source_location::current())
      : text(r.text), loc(where) {}
  std::string_view text;
  std::source_location loc;
};

namespace detail {
// What the verbs see of an operand: records and JSON values are their texts.
template <class T>
consteval utils::gofmt::OperandKind LogKindOf() {
  if constexpr (Record<T> || JsonValue<T>) return utils::gofmt::OperandKind::kText;
  else return utils::gofmt::kOperandKindOf<T>;
}
}  // namespace detail

template <class... A>
using FormatMessage = KindedFormatMessage<detail::LogKindOf<std::remove_cvref_t<A>>()...>;

// One key-value field: the key and its value as JSON text.
struct Field {
  std::string key;
  std::string json;
};

// "dir/file.cc:line" of a source location (the file's directory and base name).
std::string ShortCaller(const std::source_location& loc);

class Logger {
 public:
  using Sink = std::function<void(std::string_view line)>;
  using Clock = std::function<std::int64_t()>;  // Unix time in nanoseconds

  // Writes to `file` (flushed after each entry), stamped with the time of `clock`; both must
  // outlive the logger.
  Logger(std::FILE* file, utils::Clock& clock);
  Logger(Sink sink, Clock clock);

  // The clock the entries are stamped (and sampled) with from now on.
  void UseClock(Clock clock);
  // Where the entries are written from now on.
  void UseSink(Sink sink);

  void SetLevel(Level level) { level_.store(static_cast<int>(level)); }
  Level GetLevel() const { return static_cast<Level>(level_.load()); }
  bool Enabled(Level level) const { return static_cast<int>(level) >= level_.load(); }
  // Stack traces after error entries can be switched off (tests compare whole lines).
  void SetStackTraces(bool on) { stack_traces_ = on; }

#define TKCTL_LOG_FORMS(Name, Lvl)                                                \
  template <class... A>                                                          \
  void Name(Operand first, const A&... rest) {                                   \
    if (Enabled(Lvl)) Plain(Lvl, first, {detail::LogArg(rest)...});             \
    After(Lvl);                                                                  \
  }                                                                              \
  template <class... A>                                                          \
  void Name##f(FormatMessage<A...> format, const A&... args) {                   \
    if (Enabled(Lvl)) Formatted(Lvl, format.text, format.loc, {detail::LogArg(args)...}); \
    After(Lvl);                                                                  \
  }                                                                              \
  template <class... A>                                                          \
  void Name##w(Message msg, const A&... kv) {                                    \
    if (Enabled(Lvl)) Write(Lvl, msg.loc, std::string(msg.text), Fields({detail::LogArg(kv)...})); \
    After(Lvl);                                                                  \
  }

  TKCTL_LOG_FORMS(Debug, Level::kDebug)
  TKCTL_LOG_FORMS(Info, Level::kInfo)
  TKCTL_LOG_FORMS(Warn, Level::kWarn)
  TKCTL_LOG_FORMS(Error, Level::kError)
  TKCTL_LOG_FORMS(DPanic, Level::kDPanic)
  TKCTL_LOG_FORMS(Panic, Level::kPanic)
  TKCTL_LOG_FORMS(Fatal, Level::kFatal)
#undef TKCTL_LOG_FORMS

  // Writes one entry (already formatted message) if the sampler lets it through.
  void Write(Level level, const std::source_location& loc, const std::string& message,
             const std::vector<Field>& fields);

  // Key-value operands to fields: alternating keys and values; a trailing key without
  // a value is kept under "ignored". Values holding JSON documents are masked.
  static std::vector<Field> Fields(std::vector<utils::gofmt::Arg> kv);

 private:
  void Plain(Level level, const Operand& first, std::vector<utils::gofmt::Arg> rest);
  void Formatted(Level level, std::string_view format, const std::source_location& loc,
                 std::vector<utils::gofmt::Arg> args);
  // Panic aborts and Fatal ends the process with code 1 after their entry.
  void After(Level level);
  bool Sample(Level level, const std::string& message, std::int64_t now);

  Sink sink_;
  Clock clock_;
  std::atomic<int> level_{static_cast<int>(Level::kWarn)};
  bool stack_traces_ = true;
  std::mutex mu_;
  std::int64_t tick_ = -1;
  std::map<std::pair<int, std::string>, std::uint64_t> counts_;
};

// A sink writing each entry to `file` and flushing it there at once, so that it stands in
// order with what else is written on the file (the file must outlive the sink).
Logger::Sink FileSink(std::FILE* file);
// The same on a stream (which must outlive the sink).
Logger::Sink StreamSink(std::ostream& out);

// A clock's time as the Unix time in nanoseconds that a logger stamps (the clock must outlive
// the logger).
Logger::Clock UnixNanosOf(utils::Clock& clock);

// The process-wide logger (level warn at start). Its entries go nowhere and carry the Unix
// epoch until the command layer hands it the process's standard error (UseSink) and the run's
// clock (UseClock), which it does as it makes the process's factory, before any entry is
// written.
Logger& GetLogger();
// Stores a new level in the process-wide logger.
void SetLevel(Level level);

// Best-effort stack trace of the calling thread, one frame per line.
std::string StackTrace(int skip);

}  // namespace tkctl::log
