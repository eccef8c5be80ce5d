// Writing one value of a larger JSON document (an element of a long list, say) into a
// buffer, as Marshal writes it at that place: the document is then written a piece at a
// time rather than held whole.
#pragma once

#include <string>
#include <string_view>

#include "utils/error.h"
#include "utils/json/json.h"

namespace tkctl::utils::json {

// The value's JSON text appended to `out` as it would be written at nesting level `depth`
// (its inner lines indented past that level). On failure `out` may hold part of the value.
Result<void> MarshalAppend(std::string& out, const Value& value, const WriteOptions& options, int depth = 0);

// The same for the value a JSON text reads as: the bytes of Parse then MarshalAppend (and its
// errors), written from the text's tokens without building the value when the text allows.
Result<void> MarshalTextAppend(std::string& out, std::string_view text, const WriteOptions& options, int depth = 0);

}  // namespace tkctl::utils::json
