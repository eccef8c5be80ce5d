// Text forms of points in time: RFC 3339 with up to nine trimmed fraction digits and the
// time's own offset (Z for UTC), and its reader. Civil-date arithmetic without the C library's
// time zone state.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "pkg/runtime/record/record.h"
#include "utils/civil.h"

namespace tkctl::record {

using utils::Civil;
using utils::CivilFromSeconds;
using utils::DaysFromCivil;

// "2006-01-02T15:04:05.999999999Z07:00" of the time in its own offset. Fails when the year in
// that offset lies outside 0..9999.
Result<std::string> FormatRFC3339(const Time& t);
// Whole seconds only (no fraction).
Result<std::string> FormatRFC3339Seconds(const Time& t);
// The same for any year (a sign when negative, all digits past 9999), for printouts that
// never fail.
std::string FormatRFC3339AnyYear(const Time& t);
// Reads RFC 3339 (T separator, optional fraction, Z or +hh:mm) keeping the offset.
Result<Time> ParseRFC3339(std::string_view text);

// The point in time of a clock reading, in UTC with nanoseconds.
Time TimeOf(std::chrono::system_clock::time_point at);

}  // namespace tkctl::record
