// Duration text as the platform writes and reads it: "1h30m0s", "1.5ms", "0s". A span is a
// signed count of nanoseconds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "utils/error.h"

namespace tkctl::utils {

// Hours, minutes and seconds as in 72h3m0.5s with leading zero units left out; under
// one second the largest of ms, µs and ns that gives a non-zero integer part (1.5ms);
// zero is "0s"; negative spans start with "-".
std::string FormatDuration(int64_t ns);

// Reads a sequence of signed decimal numbers, each with a unit ns, us, µs, ms, s, m or h
// (1h30m, 2.5s, -1.5h, "0"). Errors: "time: invalid duration \"<text>\"",
// "time: missing unit in duration \"<text>\"", "time: unknown unit \"<u>\" in duration
// \"<text>\"".
Result<int64_t> ParseDuration(std::string_view text);

}  // namespace tkctl::utils
