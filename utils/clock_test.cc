#include "utils/clock.h"

#include <gtest/gtest.h>

namespace tkctl::utils {
namespace {

using namespace std::chrono_literals;

TEST(FakeClock, SleepMovesItsTimeOnlyAndIsNoted) {
  FakeClock clock(Clock::TimePoint{} + 100s);
  auto before = std::chrono::steady_clock::now();
  clock.Sleep(7201s);
  clock.Sleep(-5s);  // a negative wait, as a deadline already passed gives, does not go back
  EXPECT_EQ(clock.Now(), Clock::TimePoint{} + 7301s);
  EXPECT_EQ(clock.sleeps, (std::vector<std::chrono::nanoseconds>{7201s, -5s}));
  EXPECT_LT(std::chrono::steady_clock::now() - before, 1s);
}

TEST(SystemClock, SleepWaitsAtLeastTheDuration) {
  Clock& clock = SystemClock();
  auto before = clock.Now();
  clock.Sleep(2ms);
  EXPECT_GE(clock.Now() - before, 2ms);
}

}  // namespace
}  // namespace tkctl::utils
