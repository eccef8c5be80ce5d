// In-place edits of a JSON document by dotted path ("spec.nodePools.0.properties.count";
// "a\.b" for a key with a point in it), the writing side of jsonpath::Get.
//
// Set creates what is missing on the way: a member of an object, an element of a list
// (a list shorter than the index is padded with nulls), and, where nothing stands yet, an
// object, or a list when the next step is an index. Delete of a path that leads nowhere
// changes nothing and is no error.
#pragma once

#include <string_view>

#include "utils/error.h"
#include "utils/json/json.h"

namespace tkctl::utils::jsonpath {

// Fails, leaving the document unchanged, when a step meets a text, number or boolean, or
// names a list element by something other than an index.
Result<void> Set(json::Value& root, std::string_view path, json::Value value);
Result<void> Delete(json::Value& root, std::string_view path);

}  // namespace tkctl::utils::jsonpath
