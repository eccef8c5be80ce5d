// The duration form of the older REST records: a span of nanoseconds written to JSON
// as duration text ("1h30m0s", "1.5ms", "0s") and read back from such a text or from
// a JSON number counting nanoseconds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "utils/error.h"

namespace tkctl::models {

// Hours, minutes and seconds as in 72h3m0.5s with leading zero units left out; under
// one second the largest of ms, µs and ns that gives a non-zero integer part (1.5ms);
// zero is "0s"; negative spans start with "-".
std::string FormatDuration(int64_t ns);

// Reads a sequence of signed decimal numbers, each with a unit ns, us, µs, ms, s, m or h
// (1h30m, 2.5s, -1.5h, "0"). Errors: "time: invalid duration \"<text>\"",
// "time: missing unit in duration \"<text>\"", "time: unknown unit \"<u>\" in duration
// \"<text>\"".
utils::Result<int64_t> ParseDuration(std::string_view text);

// The JSON form: the duration text as a JSON string.
nlohmann::ordered_json DurationToJSON(int64_t ns);

// Reads the JSON form: a string is parsed as duration text; a number counts nanoseconds
// (a fraction is dropped); anything else (null, a boolean, an object, a list) fails with
// "invalid duration".
utils::Result<int64_t> DurationFromJSON(const nlohmann::ordered_json& value);

}  // namespace tkctl::models
