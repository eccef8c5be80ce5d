/*
 * Turns signed nanosecond counts into text such as 1h30m0s and back. Formatting builds the string
 * from its right end: each step inserts the next larger part in front of what is there. Parsing
 * eats a view from the left, one number and unit at a time, and adds each product to a total. Both
 * work on an unsigned magnitude and keep the sign apart, because the magnitude of the most
 * negative int64_t, 2^63, does not fit in int64_t.
 */
#include "utils/duration.h"


namespace tkctl::utils {
namespace {

constexpr uint64_t kNanosecond = 1;
constexpr uint64_t kMicrosecond = 1000 * kNanosecond;
constexpr uint64_t kMillisecond = 1000 * kMicrosecond;
constexpr uint64_t kSecond = 1000 * kMillisecond;
constexpr uint64_t kMinute = 60 * kSecond;
constexpr uint64_t kHour = 60 * kMinute;
// One more than the largest int64_t: a magnitude of exactly 2^63 is valid only for a negative
// span.
constexpr uint64_t kLimit = uint64_t{1} << 63;

// Writes the fraction digits of v / 10^prec in front of `out`, trailing zeros (and the
// point, when nothing is left) dropped; returns v / 10^prec.
uint64_t PrependFraction(std::string& out, uint64_t v, int prec) {
  std::string digits;
  // Digits come out lowest first, so zeros met before the first non-zero digit are the trailing
  // ones. With v = 1500000 and prec = 6, five zeros are skipped, ".5" is written and 1 is
  // returned.
  bool print = false;
  for (int i = 0; i < prec; ++i) {
    uint64_t digit = v % 10;
    print = print || digit != 0;
    if (print) digits.insert(digits.begin(), static_cast<char>('0' + digit));
    v /= 10;
  }
  if (print) out.insert(0, "." + digits);
  return v;
}

void PrependInt(std::string& out, uint64_t v) { out.insert(0, std::to_string(v)); }

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Leading decimal digits of s as an integer; false on overflow.
bool LeadingInt(std::string_view& s, uint64_t& x) {
  x = 0;
  size_t i = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    // Checked before multiplying: x is then at most 922337203685477580, so x * 10 + 9 still fits
    // in 64 bits and the check below can compare it with the limit.
    if (x > kLimit / 10) return false;
    x = x * 10 + static_cast<uint64_t>(s[i] - '0');
    if (x > kLimit) return false;
  }
  s.remove_prefix(i);
  return true;
}

// Leading fraction digits of s: their value and 10^count, digits beyond what fits are
// skipped (they cannot change the result by a nanosecond).
void LeadingFraction(std::string_view& s, uint64_t& x, double& scale) {
  x = 0;
  scale = 1;
  bool overflow = false;
  size_t i = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    // Digits past the limit are still consumed, so that the unit is next in s, but neither x nor
    // scale changes for them.
    if (overflow) continue;
    if (x > (kLimit - 1) / 10) {
      overflow = true;
      continue;
    }
    uint64_t y = x * 10 + static_cast<uint64_t>(s[i] - '0');
    if (y > kLimit) {
      overflow = true;
      continue;
    }
    x = y;
    scale *= 10;
  }
  s.remove_prefix(i);
}

bool UnitOf(std::string_view u, uint64_t& unit) {
  // The micro sign (U+00B5) and the Greek mu (U+03BC) look alike, and both are accepted.
  if (u == "ns") unit = kNanosecond;
  else if (u == "us" || u == "\u00b5s" || u == "\u03bcs") unit = kMicrosecond;
  else if (u == "ms") unit = kMillisecond;
  else if (u == "s") unit = kSecond;
  else if (u == "m") unit = kMinute;
  else if (u == "h") unit = kHour;
  else return false;
  return true;
}

}  // namespace

std::string FormatDuration(int64_t ns) {
  // Unsigned arithmetic so that the most negative span prints too.
  uint64_t u = static_cast<uint64_t>(ns);
  bool neg = ns < 0;
  // Two's complement negation: the minimum, whose bits are 2^63, stays 2^63, which is its
  // magnitude.
  if (neg) u = ~u + 1;
  std::string out;
  if (u < kSecond) {
    if (u == 0) return "0s";
    // The power of ten between a nanosecond and the chosen unit.
    int prec;
    if (u < kMicrosecond) {
      prec = 0;
      out = "ns";
    } else if (u < kMillisecond) {
      prec = 3;
      out = "\u00b5s";
    } else {
      prec = 6;
      out = "ms";
    }
    u = PrependFraction(out, u, prec);
    PrependInt(out, u);
  } else {
    out = "s";
    // From here u counts whole seconds. For 90 minutes it is 5400: "0s" is written, then 90 % 60
    // gives "30m", then 1 gives "1h". Hours are the largest unit and are not reduced further.
    u = PrependFraction(out, u, 9);
    PrependInt(out, u % 60);
    u /= 60;
    if (u > 0) {
      out.insert(0, "m");
      PrependInt(out, u % 60);
      u /= 60;
      if (u > 0) {
        out.insert(0, "h");
        PrependInt(out, u);
      }
    }
  }
  if (neg) out.insert(0, "-");
  return out;
}

Result<int64_t> ParseDuration(std::string_view text) {
  const std::string_view orig = text;
  auto invalid = [&] { return Fail("time: invalid duration " + Quoted(orig)); };
  std::string_view s = text;
  bool neg = false;
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
    neg = s[0] == '-';
    s.remove_prefix(1);
  }
  // Zero is the one number allowed without a unit; the sign is already gone, so "-0" passes too.
  if (s == "0") return 0;
  if (s.empty()) return invalid();
  uint64_t d = 0;
  while (!s.empty()) {
    if (!(s[0] == '.' || (s[0] >= '0' && s[0] <= '9'))) return invalid();
    size_t before = s.size();
    uint64_t v = 0;
    if (!LeadingInt(s, v)) return invalid();
    // Compares lengths, not the value: v is 0 both for "0.5s" and for ".5s", where no digit was
    // read.
    bool pre = before != s.size();
    uint64_t f = 0;
    double scale = 1;
    bool post = false;
    if (!s.empty() && s[0] == '.') {
      s.remove_prefix(1);
      size_t at = s.size();
      LeadingFraction(s, f, scale);
      post = at != s.size();
    }
    if (!pre && !post) return invalid();
    // The unit runs up to the next digit or point, so a sign or space inside the text becomes part
    // of the unit and is refused as unknown.
    size_t i = 0;
    while (i < s.size() && !(s[i] == '.' || (s[i] >= '0' && s[i] <= '9'))) ++i;
    if (i == 0) return Fail("time: missing unit in duration " + Quoted(orig));
    std::string_view u = s.substr(0, i);
    s.remove_prefix(i);
    uint64_t unit = 0;
    if (!UnitOf(u, unit)) {
      return Fail("time: unknown unit " + Quoted(u) + " in duration " + Quoted(orig));
    }
    // Dividing the limit avoids an overflowing product: for hours the quotient is 2562047, so
    // 3000000h stops here.
    if (v > kLimit / unit) return invalid();
    v *= unit;
    // For 1.5h, f is 5 and scale 10, which adds half of the hour's nanoseconds. The cast drops
    // anything below one nanosecond.
    if (f > 0) {
      // A double keeps fractions of an hour exact to the nanosecond.
      v += static_cast<uint64_t>(static_cast<double>(f) * (static_cast<double>(unit) / scale));
      if (v > kLimit) return invalid();
    }
    d += v;
    if (d > kLimit) return invalid();
  }
  // Returns before the stricter check below, which lets a negative span reach 2^63.
  if (neg) return static_cast<int64_t>(~d + 1);
  if (d > kLimit - 1) return invalid();
  return static_cast<int64_t>(d);
}

}  // namespace tkctl::utils
