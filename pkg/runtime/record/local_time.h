// A clock reading as a point in time shown in the local time zone (neither converted to UTC nor
// rounded): what records stamp as the time of a change.
#pragma once

#include <chrono>

#include "pkg/runtime/record/record.h"

namespace tkctl::record {

Time LocalTime(std::chrono::system_clock::time_point t);

}  // namespace tkctl::record
