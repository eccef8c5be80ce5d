/*
 * Serves the real clock through one shared object, built on the first call and returned by
 * reference after that.
 */
#include "utils/clock.h"

#include <thread>

namespace tkctl::utils {
namespace {

class System : public Clock {
 public:
  TimePoint Now() override { return std::chrono::system_clock::now(); }
  void Sleep(std::chrono::nanoseconds duration) override { std::this_thread::sleep_for(duration); }
};

}  // namespace

Clock& SystemClock() {
  static System clock;
  return clock;
}

}  // namespace tkctl::utils
