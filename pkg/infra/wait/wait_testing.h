// Test support of the waits: a virtual clock that the waits sleep on (a sleep only moves
// its time forward) and that a fake platform's handler may move forward too, from the
// server's thread, to stand for a slow reply; and a logger whose lines a test can read.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "pkg/runtime/log/log.h"
#include "utils/clock.h"

namespace tkctl::wait::testing {

class VirtualClock : public utils::Clock {
 public:
  TimePoint Now() override {
    std::lock_guard<std::mutex> lock(mu_);
    return now_;
  }
  void Sleep(std::chrono::nanoseconds d) override {
    std::lock_guard<std::mutex> lock(mu_);
    if (d.count() > 0) now_ += std::chrono::duration_cast<TimePoint::duration>(d);
    sleeps_.push_back(d);
  }
  // Time passing outside the sleeps (a slow request).
  void Advance(std::chrono::nanoseconds d) {
    std::lock_guard<std::mutex> lock(mu_);
    now_ += std::chrono::duration_cast<TimePoint::duration>(d);
  }
  // Seconds since the start.
  double Elapsed() {
    std::lock_guard<std::mutex> lock(mu_);
    return std::chrono::duration<double>(now_ - TimePoint{}).count();
  }
  std::vector<std::chrono::nanoseconds> Sleeps() {
    std::lock_guard<std::mutex> lock(mu_);
    return sleeps_;
  }

 private:
  std::mutex mu_;
  TimePoint now_{};
  std::vector<std::chrono::nanoseconds> sleeps_;
};

// A logger at debug level that keeps its lines (no sampling: every entry has its own second).
class CapturedLog {
 public:
  CapturedLog()
      : logger_(
            [this](std::string_view line) {
              std::lock_guard<std::mutex> lock(mu_);
              lines_.emplace_back(line);
            },
            [this] { return ++tick_ * 1'000'000'000LL; }) {
    logger_.SetLevel(log::Level::kDebug);
    logger_.SetStackTraces(false);
  }
  log::Logger& logger() { return logger_; }
  std::vector<std::string> Lines() {
    std::lock_guard<std::mutex> lock(mu_);
    return lines_;
  }
  // How many lines hold the text.
  int Count(const std::string& text) {
    int n = 0;
    for (const auto& l : Lines()) n += l.find(text) != std::string::npos ? 1 : 0;
    return n;
  }

 private:
  std::mutex mu_;
  std::vector<std::string> lines_;
  long long tick_ = 0;
  log::Logger logger_;
};

}  // namespace tkctl::wait::testing
