// How error texts name the kind of a JSON value: "string", "number", "bool", "object",
// "array" or "null". One naming for the readers of raw JSON text and of the JSON DOM alike.
#pragma once

#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace tkctl::utils::json {

// The kind of a raw (checked) JSON value, told by its first byte.
const char* KindName(std::string_view raw);

// The kind of a DOM value ("value" for the DOM's own kinds that JSON has no text for).
const char* KindName(const nlohmann::ordered_json& value);

}  // namespace tkctl::utils::json
