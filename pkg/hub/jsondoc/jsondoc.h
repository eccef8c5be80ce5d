// JSON documents of resource objects as a DOM that keeps every member as written:
// a key given twice stays twice, in input order. The general reading rule lets the
// last one win, while the strict metadata reader must see the repeat to refuse it.
// Also the small helpers every hand-written reader of the general rule shares.
#pragma once

#include <initializer_list>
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

// Index of the field a member key selects: the exact name first, otherwise the first
// name equal to the key without regard to ASCII letter case; -1 when none.
int MatchField(std::string_view key, std::initializer_list<std::string_view> names);
bool EqualFold(std::string_view a, std::string_view b);

// Options of the general reader.
struct ReadOptions {
  // The document came from YAML: a bool or number where the record expects text
  // becomes that text (records with their own JSON form do not get this switch).
  bool scalars_to_text = false;
};

// Text of a bool or number as a YAML-read value arriving in a text field: "true" /
// "false", integers in decimal, other numbers in the shortest form that reads back as
// the same single-precision value.
std::string ScalarText(const Json& value);

// The general rule for one text field: a string sets it, null keeps it, a bool or
// number sets its text when options allow, anything else is a type error naming the
// field.
utils::Result<void> ReadString(const Json& value, std::string_view field, const ReadOptions& options,
                               std::string& out);
// Bool field: a JSON bool; null keeps it.
utils::Result<void> ReadBool(const Json& value, std::string_view field, bool& out);
// Signed integer field: a whole JSON number within the range; null keeps it.
utils::Result<void> ReadInt64(const Json& value, std::string_view field, long long& out);
utils::Result<void> ReadInt32(const Json& value, std::string_view field, int& out);
// Bytes field: standard base64 text with padding.
utils::Result<void> ReadBytes(const Json& value, std::string_view field, std::string& out);
// The object test every record reader starts with (null is handled by the caller).
utils::Result<void> ExpectObject(const Json& value, std::string_view record);

std::string Base64Encode(std::string_view bytes);
utils::Result<std::string> Base64Decode(std::string_view text);

// The type error of the general reader: "json: cannot unmarshal <type> into field <field> of type <want>".
utils::Error TypeError(const Json& value, std::string_view field, std::string_view want);

}  // namespace tkctl::hub::jsondoc
