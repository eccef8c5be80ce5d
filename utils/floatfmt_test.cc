/*
 * Checks the digit stage and the layouts separately, then the general form that joins them.
 */
#include "utils/floatfmt.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace tkctl::utils::floatfmt {
namespace {

TEST(FloatFmt, ShortestAndRoundedDigits) {
  Decimal d = Shortest(0.1 + 0.2);
  EXPECT_EQ(d.digits, "30000000000000004");
  EXPECT_EQ(d.point, 0);
  EXPECT_FALSE(d.negative);
  d = Shortest(-1500.0);
  // Trailing zeros live in the point, not in the digits: 1500 is 0.15 x 10^4.
  EXPECT_EQ(d.digits, "15");
  EXPECT_EQ(d.point, 4);
  EXPECT_TRUE(d.negative);
  // Uses the float overload; the same value widened to double would need many more digits.
  EXPECT_EQ(Shortest(0.1f).digits, "1");
  EXPECT_EQ(Shortest(0.0).digits, "");
  d = Rounded(1234.5678, 3);
  EXPECT_EQ(d.digits, "123");
  EXPECT_EQ(d.point, 4);
  d = Rounded(9.99, 2);  // rounding carries into a new digit
  // 9.99 rounds to 1.0e+01, whose zero is dropped and whose exponent 1 gives point 2.
  EXPECT_EQ(d.digits, "1");
  EXPECT_EQ(d.point, 2);
}

// Covers padding (1.234500E+03), cutting without rounding (1234.5 to 1234), an exponent longer
// than its minimum, and zero, which has no digits and is filled in by the layouts.
TEST(FloatFmt, Layouts) {
  const Decimal d = Shortest(1234.5);
  EXPECT_EQ(ExponentLayout(d, -1, 'e', 2), "1.2345e+03");
  EXPECT_EQ(ExponentLayout(d, 6, 'E', 2), "1.234500E+03");
  EXPECT_EQ(ExponentLayout(d, 0, 'e', 2), "1e+03");
  EXPECT_EQ(ExponentLayout(Shortest(1e-7), -1, 'e', 1), "1e-7");
  EXPECT_EQ(ExponentLayout(Shortest(1e123), -1, 'e', 2), "1e+123");
  EXPECT_EQ(ExponentLayout(Shortest(0.0), 2, 'e', 2), "0.00e+00");
  EXPECT_EQ(PlainLayout(d, -1), "1234.5");
  EXPECT_EQ(PlainLayout(d, 3), "1234.500");
  EXPECT_EQ(PlainLayout(d, 0), "1234");
  EXPECT_EQ(PlainLayout(Shortest(1e21), -1), "1000000000000000000000");
  EXPECT_EQ(PlainLayout(Shortest(0.00012), -1), "0.00012");
  EXPECT_EQ(PlainLayout(Shortest(0.0), -1), "0");
}

// Rows sit on both sides of the switch to exponent form: 123456 against 1e6, and 0.0001 against
// 0.000015.
TEST(FloatFmt, GeneralLayout) {
  struct Case {
    double v;
    const char* want;
  } cases[] = {
      {0, "0"},           {-0.0, "-0"},         {1, "1"},           {123456, "123456"},
      {1e6, "1e+06"},     {1234567, "1.234567e+06"}, {0.0001, "0.0001"}, {0.000015, "1.5e-05"},
      {-2.5, "-2.5"},     {1e21, "1e+21"},      {5e-324, "5e-324"},
      {std::numeric_limits<double>::infinity(), "+Inf"},
      {-std::numeric_limits<double>::infinity(), "-Inf"},
      {std::nan(""), "NaN"},
  };
  for (const auto& c : cases) EXPECT_EQ(General(c.v), c.want) << c.v;
  EXPECT_EQ(General(0.1f), "0.1");
  // All eight digits are kept: the general form picks a layout and does not limit precision.
  EXPECT_EQ(General(16777216.0f), "1.6777216e+07");
}

}  // namespace
}  // namespace tkctl::utils::floatfmt
