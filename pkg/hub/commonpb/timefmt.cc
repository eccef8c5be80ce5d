/*
 * Turns RFC 3339 text into Unix seconds with nanoseconds, and back into UTC text. The parser
 * checks the fixed-width date and time first, then walks the optional fraction and the zone with a
 * running position, and must end exactly at the end of the text. Both writers share one date
 * formatter and differ in how they treat the fraction.
 */
#include "pkg/hub/commonpb/timefmt.h"

#include <cctype>

#include <fmt/format.h>

#include "utils/civil.h"

namespace tkctl::hub::commonpb {
namespace {

// Reads exactly n digits and sets out just on success. The length check makes it usable at a
// position near the end of the text.
bool Digits(std::string_view s, std::size_t pos, std::size_t n, int& out) {
  if (pos + n > s.size()) return false;
  int v = 0;
  for (std::size_t i = pos; i < pos + n; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    v = v * 10 + (s[i] - '0');
  }
  out = v;
  return true;
}

// 2000 and 2024 are leap years, 1900 is not.
bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

std::string Civil(long long seconds) {
  const utils::Civil c = utils::CivilFromSeconds(seconds);
  return fmt::format("{:04d}-{:02d}-{:02d}T{:02d}:{:02d}:{:02d}", c.year, c.month, c.day, c.hour, c.minute, c.second);
}

}  // namespace

utils::Result<Instant> ParseRFC3339(std::string_view s) {
  auto bad = [&]() { return utils::Failf("parsing time \"{}\" as RFC 3339: invalid date-time", s); };
  int year, month, day, hour, minute, second;
  // The length test comes before the first direct index. Twenty characters are the shortest valid
  // text, 19 for date and time plus "Z", so the fixed positions up to 18 exist.
  if (!Digits(s, 0, 4, year) || s.size() < 20 || s[4] != '-' || !Digits(s, 5, 2, month) || s[7] != '-' ||
      !Digits(s, 8, 2, day) || (s[10] != 'T' && s[10] != 't') || !Digits(s, 11, 2, hour) || s[13] != ':' ||
      !Digits(s, 14, 2, minute) || s[16] != ':' || !Digits(s, 17, 2, second)) {
    return bad();
  }
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month has to be checked before it serves as an index into kDays.
  if (month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || second > 59) return bad();
  if (day > kDays[month - 1] + (month == 2 && LeapYear(year) ? 1 : 0)) return bad();
  std::size_t pos = 19;
  int nanos = 0;
  if (pos < s.size() && s[pos] == '.') {
    std::size_t start = ++pos;
    while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos]))) ++pos;
    std::size_t n = pos - start;
    // Nine digits are the most that nanoseconds can hold, and 999999999 still fits an int.
    if (n == 0 || n > 9) return bad();
    Digits(s, start, n, nanos);
    // Scales the fraction to nanoseconds: ".5" is read as 5 and multiplied by ten eight times,
    // giving 500000000.
    for (std::size_t i = n; i < 9; ++i) nanos *= 10;
  }
  long long offset = 0;
  if (pos < s.size() && (s[pos] == 'Z' || s[pos] == 'z')) {
    ++pos;
  } else if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
    int oh, om;
    if (!Digits(s, pos + 1, 2, oh) || pos + 3 >= s.size() || s[pos + 3] != ':' || !Digits(s, pos + 4, 2, om) ||
        oh > 23 || om > 59) {
      return bad();
    }
    // East of UTC is positive and is subtracted below, so 03:04:05+01:00 becomes 02:04:05Z.
    offset = (oh * 3600LL + om * 60LL) * (s[pos] == '-' ? -1 : 1);
    pos += 6;
  } else {
    return bad();
  }
  // Refuses anything that follows the zone.
  if (pos != s.size()) return bad();
  long long secs = utils::DaysFromCivil(year, month, day) * 86400 +
                   hour * 3600LL + minute * 60LL + second - offset;
  return Instant{secs, nanos};
}

std::string FormatWholeSeconds(long long seconds) { return Civil(seconds) + "Z"; }

std::string FormatCanonical(long long seconds, int nanos) {
  std::string out = Civil(seconds);
  if (nanos != 0) {
    // Tries the coarsest unit first: 500000000 gives .500, 1000 gives .000001 and 7 gives
    // .000000007. The zero padding keeps each digit at its place.
    if (nanos % 1000000 == 0) {
      out += fmt::format(".{:03d}", nanos / 1000000);
    } else if (nanos % 1000 == 0) {
      out += fmt::format(".{:06d}", nanos / 1000);
    } else {
      out += fmt::format(".{:09d}", nanos);
    }
  }
  return out + "Z";
}

}  // namespace tkctl::hub::commonpb
