// Decimal text of floating-point numbers: the shortest digits that read back as the
// same number (or the number rounded to a count of digits), and the plain, exponent
// and general (%g) layouts that JSON, YAML, log lines and templates write them in.
#pragma once

#include <string>

namespace tkctl::utils::floatfmt {

// The decimal digits of a finite number: |v| = 0.d1d2d3... x 10^point. The digits have
// no leading or trailing zeros and are empty for zero.
struct Decimal {
  bool negative = false;
  std::string digits;
  int point = 0;
};

// The shortest digits that read back as the same double (float: the same float).
Decimal Shortest(double v);
Decimal Shortest(float v);
// The number rounded to `significant` digits (at least one).
Decimal Rounded(double v, int significant);

// d.ddd followed by `e`, the exponent's sign and at least `min_exp_digits` digits. With
// frac_digits < 0 every digit is written, otherwise exactly that many after the point.
std::string ExponentLayout(const Decimal& d, int frac_digits, char e, int min_exp_digits);
// ddd.ddd without an exponent; frac_digits as above (the digits are never rounded
// here: they are padded with zeros or cut).
std::string PlainLayout(const Decimal& d, int frac_digits);

// The shortest digits in %g layout: exponent form (at least two exponent digits) when
// the decimal exponent is below -4 or at least 6, plain otherwise: 123456, 1e+06,
// 0.0001, 1.5e-05, -0. NaN and infinities are written NaN, +Inf and -Inf.
std::string General(double v);
std::string General(float v);

}  // namespace tkctl::utils::floatfmt
