// Times in table cells: RFC 3339 in UTC with as many fraction digits as the time
// needs (up to nine), the form times take in every record's JSON.
#pragma once

#include <string>

namespace tkctl::output {

// "2024-03-05T07:08:09.5Z" for Unix seconds and nanoseconds (0..999999999).
std::string TimeCell(long long seconds, int nanos = 0);

}  // namespace tkctl::output
