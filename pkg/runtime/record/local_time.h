// A clock reading as a point in time shown in the local time zone (neither converted to UTC nor
// rounded): what records stamp as the time of a change.
#pragma once

#include <chrono>

#include "pkg/runtime/record/record.h"
#include "utils/clock.h"

namespace tkctl::record {

Time LocalTime(std::chrono::system_clock::time_point t);
// The clock's time, as LocalTime shows it: the time a record's hooks and condition builders
// stamp, on the clock their caller hands in.
Time LocalNow(utils::Clock& clock);

// The offset from UTC, in seconds, of the local time zone at that Unix time (any year the C
// library's 64-bit time takes: 0001 to 9999 and beyond).
int32_t LocalOffset(int64_t unix_seconds);

}  // namespace tkctl::record
