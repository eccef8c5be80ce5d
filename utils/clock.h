// Time for code that waits or polls. The program uses the system clock; tests use a fake
// one whose Sleep only moves its time forward, so a wait of hours runs at once through the
// same logic.
#pragma once

#include <chrono>
#include <vector>

namespace tkctl::utils {

class Clock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  virtual ~Clock() = default;
  virtual TimePoint Now() = 0;
  virtual void Sleep(std::chrono::nanoseconds duration) = 0;
};

// The system's clock; Sleep blocks the calling thread.
Clock& SystemClock();

// Starts at the given time; Sleep adds the duration to its time and notes it.
class FakeClock : public Clock {
 public:
  explicit FakeClock(TimePoint start = TimePoint{}) : now_(start) {}
  TimePoint Now() override { return now_; }
  void Sleep(std::chrono::nanoseconds duration) override {
    if (duration.count() > 0) now_ += std::chrono::duration_cast<TimePoint::duration>(duration);
    sleeps.push_back(duration);
  }
  std::vector<std::chrono::nanoseconds> sleeps;

 private:
  TimePoint now_;
};

}  // namespace tkctl::utils
