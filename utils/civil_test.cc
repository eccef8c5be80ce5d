/*
 * Checks the date conversions against known day counts in both directions, and the digit reader on
 * accepted and refused fields. Each table row runs through one loop, and failures print the row's
 * input.
 */
#include "utils/civil.h"

#include <gtest/gtest.h>

namespace tkctl::utils {
namespace {

TEST(Civil, DatesAndSecondsBothWays) {
  struct Case {
    int64_t y;
    int m, d;
    // 2000-03-01 opens a 400-year era in the March-based count, and the year 1 and 1969 rows give
    // negative days.
    int64_t days;
  } cases[] = {{1970, 1, 1, 0}, {2000, 3, 1, 11017}, {1, 1, 1, -719162}, {1969, 12, 31, -1}, {9999, 12, 31, 2932896}};
  for (const auto& c : cases) {
    EXPECT_EQ(DaysFromCivil(c.y, c.m, c.d), c.days) << c.y << "-" << c.m << "-" << c.d;
    // 3661 seconds is 01:01:01, so hour, minute and second each have to come out as 1.
    Civil back = CivilFromSeconds(c.days * 86400 + 3661);
    EXPECT_EQ(back.year, c.y);
    EXPECT_EQ(back.month, c.m);
    EXPECT_EQ(back.day, c.d);
    EXPECT_EQ(back.hour, 1);
    EXPECT_EQ(back.minute, 1);
    EXPECT_EQ(back.second, 1);
  }
  Civil before_epoch = CivilFromSeconds(-1);  // 1969-12-31T23:59:59
  EXPECT_EQ(before_epoch.day, 31);
  EXPECT_EQ(before_epoch.hour, 23);
  EXPECT_EQ(before_epoch.second, 59);
}

TEST(Civil, FixedWidthDigits) {
  struct Case {
    std::string_view text;
    size_t pos, n;
    bool ok;
    int value;
  } cases[] = {
      {"2024-05-06", 0, 4, true, 2024}, {"2024-05-06", 5, 2, true, 5},  {"2024-05-06", 8, 2, true, 6},
      {"2024-05-06", 3, 2, false, -1},  {"2024-05-06", 9, 2, false, -1}, {"12", 2, 0, true, 0},
      {"1a", 0, 2, false, -1},          {"", 0, 1, false, -1},           {"+1", 0, 2, false, -1},
  };
  for (const auto& c : cases) {
    // Digits alone can't give -1, so finding it afterwards shows that a refused read wrote
    // nothing.
    int out = -1;
    EXPECT_EQ(ReadDigits(c.text, c.pos, c.n, &out), c.ok) << c.text << " at " << c.pos;
    EXPECT_EQ(out, c.value) << c.text << " at " << c.pos;  // untouched when refused
  }
}

}  // namespace
}  // namespace tkctl::utils
