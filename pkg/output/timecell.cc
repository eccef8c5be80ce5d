/*
 * Formats a Unix time as UTC text: the seconds are split into whole days and a second of the day,
 * the days become a civil date, and a positive nanosecond part is appended without its trailing
 * zeros.
 */
#include "pkg/output/timecell.h"

#include <fmt/format.h>

namespace tkctl::output {
namespace {

// Civil date of a day count since 1970-01-01 (proleptic Gregorian calendar).
void CivilFromDays(long long z, long long& y, unsigned& m, unsigned& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  if (m <= 2) ++y;
}

}  // namespace

std::string TimeCell(long long seconds, int nanos) {
  long long days = seconds / 86400;
  long long rest = seconds % 86400;
  // C++ division truncates toward zero, so -1 gives day 0 and rest -1; borrowing a day makes that
  // day -1, second 86399: 1969-12-31T23:59:59Z.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  long long y = 0;
  unsigned m = 0, d = 0;
  CivilFromDays(days, y, m, d);
  std::string out = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", y, m, d, rest / 3600, rest / 60 % 60, rest % 60);
  if (nanos > 0) {
    std::string frac = fmt::format("{:09}", nanos);
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
    out += "." + frac;
  }
  return out + "Z";
}

}  // namespace tkctl::output
