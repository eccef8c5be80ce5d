// YAML documents of resource files seen through their JSON form: YAML 1.1 scalars
// (yes/no/on/off booleans, octal 010, hex, binary, underscores in numbers) are resolved
// to JSON values, and JSON values are written back as YAML with every mapping's keys in
// sorted order and strings quoted wherever a plain scalar would read back as something else.
#pragma once

#include <string>
#include <string_view>

#include "utils/json/repeated_keys.h"
#include "utils/error.h"

namespace tkctl::hub::codec {

// One YAML document as JSON, read by the program's YAML reader (with its limits on
// nesting, alias expansion and UTF-8). Mapping keys become text, in sorted order. Values
// JSON cannot carry (.inf, .nan) fail.
utils::Result<utils::json::Value> YAMLToJSON(std::string_view yaml);

// The value a plain (unquoted, untagged) YAML 1.1 scalar stands for.
utils::json::Value ResolvePlainScalar(const std::string& text);

// YAML text of a JSON value, by the program's YAML writer: block mappings with keys in byte
// order, sequence items at their key's indentation, strings plain only when YAMLToJSON reads
// them back unchanged and double-quoted (with escapes) otherwise, keys too long for an implicit
// key written as explicit "? key" entries.
std::string JSONToYAML(const utils::json::Value& value);

}  // namespace tkctl::hub::codec
