// Civil-date arithmetic on the proleptic Gregorian calendar, without the C library's time
// zone state: days since 1970-01-01 of a date, and the date and clock time of a Unix second.
#pragma once

#include <cstdint>

namespace tkctl::utils {

struct Civil {
  int64_t year;
  int month, day, hour, minute, second;
};

// Days since 1970-01-01 of a date (month 1..12, day 1..31).
int64_t DaysFromCivil(int64_t y, int m, int d);
// Date and clock time (UTC) of a count of seconds since 1970-01-01T00:00:00Z.
Civil CivilFromSeconds(int64_t unix_seconds);

}  // namespace tkctl::utils
