// The timing of every wait: a periodic tick and a time limit, both started when the wait
// starts and both read from an injected clock, so that a wait of two hours runs in
// milliseconds under test through the same logic.
//
// Ticks lie on a fixed grid (start + k * period). Ticks are not queued: while the caller is
// busy (a poll in flight) at most one tick is kept pending, so a poll that outlasts the
// period is followed at once by the next one, and the ticker then goes back to its grid.
// The time limit is checked only between polls: a poll in flight is never interrupted.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "pkg/runtime/log/log.h"
#include "utils/clock.h"
#include "utils/error.h"

namespace tkctl::wait {

using Seconds = std::chrono::seconds;

struct Timing {
  Seconds poll{30};     // the tick period
  Seconds limit{7201};  // from the start of the wait
  Seconds settle{30};   // the pause before the power-state wait looks at all
};

// What a wait runs on: the clock and the logger of its command. The command always hands
// its clock in; without a logger the wait's lines are dropped.
struct Options {
  utils::Clock* clock = nullptr;
  log::Logger* logger = nullptr;
  Timing timing;

  utils::Clock& Clock() const;
  log::Logger& Logger() const;
};

// The progress lines name this many seconds whatever the tick period.
inline constexpr int kProgressSeconds = 30;

// Blocks until the clock reaches the time point (returns at once when it has).
void SleepUntil(utils::Clock& clock, utils::Clock::TimePoint when);

class Ticker {
 public:
  Ticker(utils::Clock& clock, Seconds period, Seconds limit);

  // Blocks until the next tick (true) or the time limit (false), whichever comes first. A
  // tick that fell while the caller was busy is taken at once, the others are dropped; at
  // or past the limit the answer is false without waiting.
  bool Next();

  utils::Clock& clock() { return clock_; }

 private:
  utils::Clock& clock_;
  std::chrono::nanoseconds period_;
  utils::Clock::TimePoint next_tick_;
  utils::Clock::TimePoint deadline_;
};

// One poll's verdict.
struct Step {
  enum class Kind { kContinue, kDone, kRetry };
  Kind kind = Kind::kContinue;
  utils::Result<void> result;  // kDone
  utils::Error error;          // kRetry: the poll's (wrapped) error

  static Step Continue() { return Step{}; }
  static Step Done(utils::Result<void> r) { return Step{Kind::kDone, std::move(r), {}}; }
  static Step Success() { return Done(utils::Result<void>()); }
  static Step Fail(utils::Error e) { return Done(std::unexpected(std::move(e))); }
  static Step Retry(utils::Error e) { return Step{Kind::kRetry, {}, std::move(e)}; }
};

enum class Order {
  kPollFirst,  // poll at once, then a tick before each further poll
  kTickFirst,  // a tick before every poll, the first one included
};

struct Loop {
  Order order = Order::kPollFirst;
  std::string timeout;   // the error text at the time limit
  std::string progress;  // debug line on each tick (one %d: kProgressSeconds); empty: none
  // Called at the time limit before the error is returned (extra logging).
  std::function<void()> on_timeout;
};

// Polls until a poll decides. A poll that fails (kRetry) is logged at warning level and
// tried again on the next tick, never past the time limit; when the limit comes after a
// failed poll, the time-out error carries that poll's error: "<timeout>: <last error>".
utils::Result<void> RunPolls(Ticker& ticker, const Options& options, const Loop& loop,
                             const std::function<Step()>& poll);

// A whole wait of one phase: the debug line that opens it, a new tick and time limit, and
// the polls.
utils::Result<void> Follow(const Options& options, const std::string& opening, const Loop& loop,
                           const std::function<Step()>& poll);

}  // namespace tkctl::wait
