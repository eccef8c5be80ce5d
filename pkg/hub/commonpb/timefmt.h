// RFC 3339 date-times of the hub records: civil-date arithmetic on Unix seconds, a
// parser that keeps nanoseconds and applies offsets, and the writers of whole seconds
// and of 0/3/6/9 fraction digits.
#pragma once

#include <string>
#include <string_view>

#include "utils/error.h"

namespace tkctl::hub::commonpb {

// Seconds of 0001-01-01T00:00:00Z and of 10000-01-01T00:00:00Z.
inline constexpr long long kMinSeconds = -62135596800LL;
inline constexpr long long kMaxSecondsExclusive = 253402300800LL;

struct Instant {
  long long seconds = 0;  // Unix seconds, UTC
  int nanos = 0;          // 0..999999999
};

// Parses "YYYY-MM-DDTHH:MM:SS[.fraction](Z|±HH:MM)". Fractions of 1 to 9 digits; the
// separator "T" and "Z" may be lower case. Fails quoting the text.
utils::Result<Instant> ParseRFC3339(std::string_view text);

// "YYYY-MM-DDTHH:MM:SSZ" in UTC, fraction dropped.
std::string FormatWholeSeconds(long long seconds);
// With 0, 3, 6 or 9 fraction digits, as few as represent nanos exactly.
std::string FormatCanonical(long long seconds, int nanos);

}  // namespace tkctl::hub::commonpb
