/*
 * Checks duration text in both directions with tables of cases, including the two ends of int64_t
 * and each of the three parse errors.
 */
#include "utils/duration.h"

#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

namespace tkctl::utils {
namespace {

constexpr int64_t kMs = 1000 * 1000;
constexpr int64_t kSec = 1000 * kMs;
constexpr int64_t kMin = 60 * kSec;
constexpr int64_t kHour = 60 * kMin;

// The last two rows differ in their final digit, 807 against 808, because the minimum has no
// positive counterpart in int64_t. The 5m0s row shows that seconds are written even when zero,
// while leading zero hours are left out.
TEST(FormatDurationTest, TextForms) {
  struct Case {
    int64_t ns;
    const char* text;
  } cases[] = {
      {0, "0s"},
      {1, "1ns"},
      {999, "999ns"},
      {1100, "1.1\u00b5s"},
      {1500 * 1000, "1.5ms"},
      {kSec, "1s"},
      {90 * kMin, "1h30m0s"},
      {5 * kMin, "5m0s"},
      {72 * kHour + 3 * kMin + kSec / 2, "72h3m0.5s"},
      {-(kSec + kSec / 2), "-1.5s"},
      {std::numeric_limits<int64_t>::max(), "2562047h47m16.854775807s"},
      {std::numeric_limits<int64_t>::min(), "-2562047h47m16.854775808s"},
  };
  // The streamed value names the failing row, since the rows share this one line.
  for (const auto& c : cases) EXPECT_EQ(FormatDuration(c.ns), c.text) << c.ns;
}

// Covers forms that FormatDuration does not produce: a plus sign, a missing integer part (.5s), a
// point without a fraction (1.s) and both code points for micro.
TEST(ParseDurationTest, ValidTexts) {
  struct Case {
    const char* text;
    int64_t ns;
  } cases[] = {
      {"0", 0},
      {"-0", 0},
      {"1h30m", 90 * kMin},
      {"2.5s", 2 * kSec + kSec / 2},
      {"1.5h", 90 * kMin},
      {"-1.5h", -90 * kMin},
      {"+5m", 5 * kMin},
      {"300ms", 300 * kMs},
      {"1us", 1000},
      {"1\u00b5s", 1000},
      {"1\u03bcs", 1000},
      {"10ns", 10},
      {".5s", kSec / 2},
      {"1.s", kSec},
      {"1h2m3s4ms5us6ns", kHour + 2 * kMin + 3 * kSec + 4 * kMs + 5000 + 6},
      {"72h3m0.5s", 72 * kHour + 3 * kMin + kSec / 2},
      {"9223372036854775807ns", std::numeric_limits<int64_t>::max()},
      {"-9223372036854775808ns", std::numeric_limits<int64_t>::min()},
  };
  for (const auto& c : cases) {
    auto d = ParseDuration(c.text);
    // Must be an ASSERT: the next line dereferences the result.
    ASSERT_TRUE(d.has_value()) << c.text << ": " << d.error().Text();
    EXPECT_EQ(*d, c.ns) << c.text;
  }
}

// "1h5" fails although "1h" was read, so no partial total is returned. The text
// 9223372036854775808ns fails only for lack of a minus sign, as the valid table accepts it with
// one.
TEST(ParseDurationTest, Errors) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"", "time: invalid duration \"\""},
      {"-", "time: invalid duration \"-\""},
      {".s", "time: invalid duration \".s\""},
      {"s", "time: invalid duration \"s\""},
      {"1", "time: missing unit in duration \"1\""},
      {"1h5", "time: missing unit in duration \"1h5\""},
      {"3x", "time: unknown unit \"x\" in duration \"3x\""},
      {"9223372036854775808ns", "time: invalid duration \"9223372036854775808ns\""},
      {"3000000h", "time: invalid duration \"3000000h\""},
  };
  for (const auto& c : cases) {
    auto d = ParseDuration(c.text);
    ASSERT_FALSE(d.has_value()) << c.text;
    EXPECT_EQ(d.error().Text(), c.error);
  }
}

}  // namespace
}  // namespace tkctl::utils
