/*
 * Converts times to and from RFC 3339 text and builds them from system clock points. A time holds
 * UTC seconds, nanoseconds and a zone offset in seconds: writing adds the offset to get the local
 * clock, and parsing subtracts it again, so the zone survives a round trip. The public writers
 * share one routine; two of them first refuse years outside 0 to 9999, the third takes any year.
 */
#include "pkg/runtime/record/timefmt.h"

#include <fmt/format.h>

#include "utils/json/json.h"

namespace tkctl::record {

namespace {

// Any year: with a sign when negative, with all its digits when past 9999.
std::string Write(const Time& t, bool fraction) {
  Civil c = CivilFromSeconds(t.seconds + t.offset);
  std::string out = c.year < 0 ? fmt::format("-{:04}", -c.year) : fmt::format("{:04}", c.year);
  out += fmt::format("-{:02}-{:02}T{:02}:{:02}:{:02}", c.month, c.day, c.hour, c.minute, c.second);
  if (fraction && t.nanos != 0) {
    // Padding to nine digits keeps leading zeros before trailing ones are cut: 5000000 ns becomes
    // 005000000, then .005.
    std::string frac = fmt::format("{:09}", t.nanos);
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
    out += "." + frac;
  }
  if (t.offset == 0) {
    out += 'Z';
  } else {
    int32_t off = t.offset;
    char sign = off < 0 ? '-' : '+';
    // The sign is split off so that both parts divide as positive numbers: -19800 gives -05:30.
    if (off < 0) off = -off;
    out += fmt::format("{}{:02}:{:02}", sign, off / 3600, off % 3600 / 60);
  }
  return out;
}

Result<std::string> Format(const Time& t, bool fraction) {
  Civil c = CivilFromSeconds(t.seconds + t.offset);
  // The year tested is the local one, so 23:30 UTC on the last day of 9999 fails at offset +01:00.
  if (c.year < 0 || c.year > 9999) return utils::Fail("Time.MarshalJSON: year outside of range [0,9999]");
  return Write(t, fraction);
}

}  // namespace

Result<std::string> FormatRFC3339(const Time& t) { return Format(t, true); }
Result<std::string> FormatRFC3339Seconds(const Time& t) { return Format(t, false); }
std::string FormatRFC3339AnyYear(const Time& t) { return Write(t, true); }

Result<Time> ParseRFC3339(std::string_view s) {
  auto bad = [&] {
    return utils::Failf("parsing time \"{}\" as \"2006-01-02T15:04:05Z07:00\": cannot parse", utils::json::EscapeInvalidUtf8(s));
  };
  int y, mo, d, h, mi, se;
  if (!utils::ReadDigits(s, 0, 4, &y) || s.size() < 20 || s[4] != '-' || !utils::ReadDigits(s, 5, 2, &mo) ||
      s[7] != '-' || !utils::ReadDigits(s, 8, 2, &d) || (s[10] != 'T' && s[10] != 't') ||
      !utils::ReadDigits(s, 11, 2, &h) || s[13] != ':' || !utils::ReadDigits(s, 14, 2, &mi) || s[16] != ':' ||
      !utils::ReadDigits(s, 17, 2, &se))
    return bad();
  size_t pos = 19;
  int32_t nanos = 0;
  if (pos < s.size() && (s[pos] == '.' || s[pos] == ',')) {
    ++pos;
    size_t start = pos, digits = 0;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
      // Digits past the ninth are read but dropped, which truncates and keeps nanos within int32;
      // the loop after scales short fractions, .5 to 500000000.
      if (digits < 9) {
        nanos = nanos * 10 + (s[pos] - '0');
        ++digits;
      }
      ++pos;
    }
    if (pos == start) return bad();
    for (; digits < 9; ++digits) nanos *= 10;
  }
  int32_t offset = 0;
  if (pos < s.size() && (s[pos] == 'Z' || s[pos] == 'z')) {
    ++pos;
  } else if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
    int oh, om;
    if (!utils::ReadDigits(s, pos + 1, 2, &oh) || pos + 3 >= s.size() || s[pos + 3] != ':' ||
        !utils::ReadDigits(s, pos + 4, 2, &om))
      return bad();
    if (oh > 23 || om > 59) return bad();
    offset = (oh * 3600 + om * 60) * (s[pos] == '-' ? -1 : 1);
    pos += 6;
  } else {
    return bad();
  }
  if (pos != s.size()) return bad();
  static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  // The month is checked before it indexes kDays. February allows 29 there, so 2023-02-29 is
  // caught by the leap test.
  if (mo < 1 || mo > 12 || d < 1 || d > kDays[mo - 1] || (mo == 2 && d == 29 && !leap) || h > 23 || mi > 59 ||
      se > 59)
    return utils::Failf("parsing time \"{}\": day, month or clock value out of range", utils::json::EscapeInvalidUtf8(s));
  int64_t secs = DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + se - offset;
  return Time{secs, nanos, offset};
}

Time TimeOf(std::chrono::system_clock::time_point at) {
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count();
  int64_t seconds = ns / 1000000000;
  int64_t nanos = ns % 1000000000;
  // Division rounds toward zero, so times before 1970 need a borrow: -1 ns becomes second -1 with
  // 999999999 ns.
  if (nanos < 0) {
    nanos += 1000000000;
    --seconds;
  }
  return Time::Unix(seconds, static_cast<int32_t>(nanos));
}

}  // namespace tkctl::record
