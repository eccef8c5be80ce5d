// The two path languages used to pick values out of JSON replies.
//
// Query paths (table columns of generic replies): "$.results[0].name", "$.a[*].b",
// "$.a[-1]", "$.a[0,2]", "$.a[1:3]", "$.a['key']", "$.a[?(@.name == 'x')].id",
// "$.a[?(@.count > 2)]", "$.a[?(@.tag)]". A path with a wildcard, filter, union or
// slice selects a list of values; otherwise one value.
//
// Dotted paths (record rows): "metadata.name", "items.0.id", "a\.b" for a key with a
// point in it, "items.#" for a list's length. Nothing found is not an error.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "utils/error.h"
#include "utils/json/json.h"

namespace tkctl::utils::jsonpath {

using Value = json::Value;

// Evaluates a query path. A missing key, an index out of range or a malformed path
// is an error.
Result<Value> Lookup(const Value& root, std::string_view path);

// Evaluates a dotted path; nothing when the path leads nowhere.
std::optional<Value> Get(const Value& root, std::string_view path);
// Presence test of a dotted path.
bool Exists(const Value& root, std::string_view path);
// The steps of a dotted path: split at points not escaped with a backslash, the backslash of
// an escape dropped.
std::vector<std::string> DottedSteps(std::string_view path);

// The text form of what a dotted path finds in a JSON text: texts as they are,
// integers exactly, other numbers in plain decimals, true/false, objects and lists as
// compact JSON; the empty text for null, nothing found, or a text that is not JSON.
std::string GetText(std::string_view json_text, std::string_view path);
// The same of a value already read (a row whose cells are picked by several paths).
std::string ValueText(const Value& root, std::string_view path);
// The same by the path's steps (DottedSteps), and of one value (the value a path found).
std::string ValueText(const Value& root, std::span<const std::string> steps);
std::string ValueText(const Value& v);

}  // namespace tkctl::utils::jsonpath
