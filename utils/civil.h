// Civil-date arithmetic on the proleptic Gregorian calendar, without the C library's time
// zone state: days since 1970-01-01 of a date, and the date and clock time of a Unix second;
// and the reading of the fixed-width fields of a written date or clock time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tkctl::utils {

struct Civil {
  int64_t year;
  int month, day, hour, minute, second;
};

// Days since 1970-01-01 of a date (month 1..12, day 1..31).
int64_t DaysFromCivil(int64_t y, int m, int d);
// Date and clock time (UTC) of a count of seconds since 1970-01-01T00:00:00Z.
Civil CivilFromSeconds(int64_t unix_seconds);

// The number that the `n` decimal digits of `s` at `pos` write (a year's four, a month's
// two, ...) into *out; false, leaving *out as it was, when `s` ends before them or one of
// them is not a digit.
bool ReadDigits(std::string_view s, size_t pos, size_t n, int* out);

}  // namespace tkctl::utils
