// Reading JSON texts of resource documents with every object member kept: a key given twice
// stays twice, in input order, so that the text made from the value again still shows the
// repeat to the strict readers of such documents. A mode of this module's reader, with the
// helpers its callers share.
#pragma once

#include <string>
#include <string_view>

#include "utils/json/json.h"

namespace tkctl::utils::json {

struct ParseOptions {
  // Keep every object member as written. Such texts are read as they stand (invalid UTF-8
  // is an error, not replaced), and syntax errors give the parser's reason alone, without
  // the "json: " prefix; nesting deeper than kMaxNesting is refused as Parse refuses it.
  bool keep_repeated_keys = false;
};
Result<Value> Parse(std::string_view text, const ParseOptions& options);

// Compact text of a value as Marshal writes it (a whole float as an integer, `<>&` escaped);
// where Marshal refuses (NaN, infinities) the DOM's own text, which readers then refuse.
std::string Dump(const Value& value);

// Text of a bool or number standing as a mapping key: "true" / "false", integers in
// decimal, other numbers in the shortest form that reads back as the same single-precision
// value; "" for other kinds.
std::string ScalarText(const Value& value);

}  // namespace tkctl::utils::json
