/*
 * Ticker turns readings of the injected clock into ticks and a final refusal, and RunPolls asks it
 * for a tick between polls and acts on the Step each poll returns. Follow builds a new ticker for
 * a single phase; a caller that creates its own can run several phases against one deadline.
 */
#include "pkg/infra/wait/ticker.h"

namespace tkctl::wait {

utils::Clock& Options::Clock() const { return *clock; }
log::Logger& Options::Logger() const {
  if (logger != nullptr) return *logger;
  // Every command hands its own logger down; a wait without one has nobody to tell.
  static log::Logger dropped([](std::string_view) {}, [] { return std::int64_t{0}; });
  return dropped;
}

void SleepUntil(utils::Clock& clock, utils::Clock::TimePoint when) {
  auto now = clock.Now();
  if (when > now) clock.Sleep(when - now);
}

// A zero or negative period becomes one second, since Next divides by it.
Ticker::Ticker(utils::Clock& clock, Seconds period, Seconds limit)
    : clock_(clock), period_(period.count() > 0 ? period : Seconds(1)) {
  auto start = clock_.Now();
  next_tick_ = start + std::chrono::duration_cast<utils::Clock::TimePoint::duration>(period_);
  deadline_ = start + std::chrono::duration_cast<utils::Clock::TimePoint::duration>(limit);
}

bool Ticker::Next() {
  auto now = clock_.Now();
  // Tested before the pending tick, so a tick that is already due is lost once the limit has
  // passed.
  if (now >= deadline_) return false;
  if (next_tick_ <= now) {
    // The one pending tick; the grid points that fell meanwhile are gone.
    auto missed = (now - next_tick_) / period_ + 1;
    // The division drops the remainder: with a period of 30, a tick due at 60 and the clock at
    // 125, missed is 65 / 30 + 1 = 3 and the next tick is 150.
    next_tick_ += std::chrono::duration_cast<utils::Clock::TimePoint::duration>(missed * period_);
    return true;
  }
  // A tick that falls exactly on the limit loses to it: with period 30 and limit 60, only the tick
  // at 30 is given.
  if (deadline_ <= next_tick_) {
    SleepUntil(clock_, deadline_);
    return false;
  }
  SleepUntil(clock_, next_tick_);
  next_tick_ += std::chrono::duration_cast<utils::Clock::TimePoint::duration>(period_);
  return true;
}

utils::Result<void> RunPolls(Ticker& ticker, const Options& options, const Loop& loop,
                             const std::function<Step()>& poll) {
  std::optional<utils::Error> last_error;
  bool first = true;
  for (;;) {
    if (!first || loop.order == Order::kTickFirst) {
      if (!ticker.Next()) {
        if (loop.on_timeout) loop.on_timeout();
        if (last_error) return utils::Fail(last_error->Wrap(loop.timeout));
        return utils::Fail(loop.timeout);
      }
      if (!loop.progress.empty()) options.Logger().Debugf(utils::gofmt::Runtime(loop.progress), kProgressSeconds);
    }
    first = false;
    Step step = poll();
    switch (step.kind) {
      case Step::Kind::kDone:
        return step.result;
      case Step::Kind::kRetry:
        options.Logger().Warnf("%s; will check again in %d seconds", step.error.Text(),
                               static_cast<int>(options.timing.poll.count()));
        // Moved only after the warning has used its text, and kept for the time-out error.
        last_error = std::move(step.error);
        break;
      case Step::Kind::kContinue:
        last_error.reset();
        break;
    }
  }
}

utils::Result<void> Follow(const Options& options, const std::string& opening, const Loop& loop,
                           const std::function<Step()>& poll) {
  options.Logger().Debug(opening);
  Ticker ticker(options.Clock(), options.timing.poll, options.timing.limit);
  return RunPolls(ticker, options, loop, poll);
}

}  // namespace tkctl::wait
