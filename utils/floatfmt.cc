/*
 * Produces decimal text for floating-point numbers in two stages. std::to_chars picks the digits
 * in scientific form, and FromScientific turns that text into a Decimal. The layout functions then
 * only place digits, a point and zeros, with no further rounding. They leave out the sign, so a
 * caller writes it from Decimal::negative, as GeneralOf does.
 */
#include "utils/floatfmt.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace tkctl::utils::floatfmt {
namespace {

// Reads the d.ddde±x text of std::to_chars' scientific form.
Decimal FromScientific(const char* begin, const char* end) {
  std::string_view s(begin, static_cast<size_t>(end - begin));
  Decimal out;
  if (!s.empty() && s.front() == '-') {
    out.negative = true;
    s.remove_prefix(1);
  }
  const size_t e = s.find('e');
  for (char c : s.substr(0, e)) {
    if (c != '.') out.digits += c;
  }
  int exp = 0;
  // std::from_chars does not accept a plus sign, so it is stepped over.
  std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exp);
  while (!out.digits.empty() && out.digits.back() == '0') out.digits.pop_back();
  size_t lead = 0;
  while (lead < out.digits.size() && out.digits[lead] == '0') ++lead;
  out.digits.erase(0, lead);
  // Scientific form has one digit before the point and Decimal has none, hence the + 1: 1.2345e+03
  // becomes digits 12345 with point 4.
  out.point = out.digits.empty() ? 0 : exp + 1;
  return out;
}

template <class F>
Decimal ShortestOf(F v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  return FromScientific(buf, r.ptr);
}

void AppendExponent(std::string& out, char e, int exp, int min_digits) {
  out += e;
  out += exp < 0 ? '-' : '+';
  std::string n = std::to_string(std::abs(exp));
  // Pads only short exponents: with a minimum of 2, 7 becomes 07 and 123 stays whole.
  if (static_cast<int>(n.size()) < min_digits) out.append(min_digits - n.size(), '0');
  out += n;
}

template <class F>
std::string GeneralOf(F v) {
  // NaN and infinities must leave first: their text has no exponent for FromScientific to read.
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "+Inf" : "-Inf";
  Decimal d = Shortest(v);
  const int exp = d.point - 1;
  std::string out = d.negative ? "-" : "";
  // Zero has no digits and always takes the plain layout; a negative zero keeps its sign.
  if (!d.digits.empty() && (exp < -4 || exp >= 6)) return out + ExponentLayout(d, -1, 'e', 2);
  return out + PlainLayout(d, -1);
}

}  // namespace

Decimal Shortest(double v) { return ShortestOf(v); }
Decimal Shortest(float v) { return ShortestOf(v); }

Decimal Rounded(double v, int significant) {
  // A double's exact expansion has fewer than 800 significant digits: more are zeros,
  // which the layouts pad with anyway.
  char buf[1024];
  // The precision counts digits after the point, one fewer than the significant ones.
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific,
                         std::clamp(significant, 1, 800) - 1);
  return FromScientific(buf, r.ptr);
}

std::string ExponentLayout(const Decimal& d, int frac_digits, char e, int min_exp_digits) {
  const int n = static_cast<int>(d.digits.size());
  std::string out(1, n == 0 ? '0' : d.digits[0]);
  // A negative count means all remaining digits, with no point when there is just one.
  const int frac = frac_digits < 0 ? n - 1 : frac_digits;
  if (frac > 0) {
    out += '.';
    for (int i = 1; i <= frac; ++i) out += i < n ? d.digits[i] : '0';
  }
  AppendExponent(out, e, n == 0 ? 0 : d.point - 1, min_exp_digits);
  return out;
}

std::string PlainLayout(const Decimal& d, int frac_digits) {
  const int n = static_cast<int>(d.digits.size());
  std::string out;
  if (d.point > 0) {
    // Zeros fill the places between the last digit and the point, as in 1e21.
    for (int i = 0; i < d.point; ++i) out += i < n ? d.digits[i] : '0';
  } else {
    out += '0';
  }
  const int frac = frac_digits < 0 ? std::max(n - d.point, 0) : frac_digits;
  if (frac > 0) {
    out += '.';
    for (int i = 0; i < frac; ++i) {
      // Negative while still in the zeros after the point: 0.00012 has digits 12 and point -3, so
      // j runs from -3 to 1 and gives 00012.
      const int j = d.point + i;
      out += j >= 0 && j < n ? d.digits[j] : '0';
    }
  }
  return out;
}

std::string General(double v) { return GeneralOf(v); }
std::string General(float v) { return GeneralOf(v); }

}  // namespace tkctl::utils::floatfmt
