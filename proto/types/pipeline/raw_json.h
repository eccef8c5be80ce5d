// A raw JSON value held as bytes (a trigger event's payload, a stage's output, the summaries of
// the views): checked when it is read from JSON, and looked into as a JSON object on request.
// In a record's JSON form such a field is the value itself (the `raw_json` field setting).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "utils/error.h"
#include "utils/json/json.h"

namespace tkctl::types::pipeline {

// Stores a copy of `data` in *target when it is one valid JSON value (blanks around it
// allowed); otherwise fails with "invalid JSON data <data>" and leaves *target as it was.
// A null target fails with "RawJSON: UnmarshalJSON on nil pointer".
utils::Result<void> UnmarshalRawJSON(std::string* target, std::string_view data);

// The JSON text of a raw value: "null" when it holds nothing, else its bytes unchanged.
std::string MarshalRawJSON(std::string_view raw);

// The value as a JSON object; nullopt when it is not valid JSON, not an object, or null.
std::optional<utils::json::Value> RawJSONAsMap(std::string_view raw);

// One member of the object the value holds; nullopt when it is missing or the value is not an
// object.
std::optional<utils::json::Value> RawJSONGet(std::string_view raw, std::string_view member);

}  // namespace tkctl::types::pipeline
