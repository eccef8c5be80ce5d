// JSON documents of resource objects as a DOM that keeps every member as written: a key
// given twice stays twice, in input order, so that the text made from it again (a YAML
// document's JSON form) still shows the repeat to the strict metadata reader.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "utils/error.h"

namespace tkctl::hub::jsondoc {

using Json = nlohmann::ordered_json;

// Parses one JSON text; repeated object keys are kept (in order). Trailing data after
// the value is an error.
utils::Result<Json> Parse(std::string_view text);

// Compact text of a document (no blanks), keys in DOM order.
std::string Dump(const Json& doc);

// The JSON type of a value as the reader's error texts name it: "string", "number",
// "bool", "object", "array", "null".
std::string TypeName(const Json& value);

// Text of a bool or number standing as a mapping key: "true" / "false", integers in
// decimal, other numbers in the shortest form that reads back as the same single-precision
// value.
std::string ScalarText(const Json& value);

}  // namespace tkctl::hub::jsondoc
