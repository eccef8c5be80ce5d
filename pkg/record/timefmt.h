// Text forms of points in time: RFC 3339 with up to nine trimmed fraction digits and the
// time's own offset (Z for UTC), and its reader. Civil-date arithmetic without the C library's
// time zone state.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pkg/record/record.h"

namespace tkctl::record {

struct Civil {
  int64_t year;
  int month, day, hour, minute, second;
};

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
int64_t DaysFromCivil(int64_t y, int m, int d);
Civil CivilFromSeconds(int64_t unix_seconds);

// "2006-01-02T15:04:05.999999999Z07:00" of the time in its own offset. Fails when the year in
// that offset lies outside 0..9999.
Result<std::string> FormatRFC3339(const Time& t);
// Whole seconds only (no fraction).
Result<std::string> FormatRFC3339Seconds(const Time& t);
// Reads RFC 3339 (T separator, optional fraction, Z or +hh:mm) keeping the offset.
Result<Time> ParseRFC3339(std::string_view text);

}  // namespace tkctl::record
