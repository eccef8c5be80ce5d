// Printers of records and current resource objects: bordered tables (also built from
// rows of JSON with dotted paths), JSON with one blank of indent per level, YAML, and
// the pretty-printed JSON and YAML forms of resource objects.
//
// Resource objects come in as the JSON text their codec wrote; their YAML is that
// JSON written as YAML.
#pragma once

#include <map>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "utils/error.h"
#include "utils/json/json.h"

namespace tkctl::printer {

using Value = utils::json::Value;

// "output value must be json or yaml"
extern const char* const kUnsupportedFormat;

void PrintTable(const std::vector<std::string>& headings, const std::vector<std::vector<std::string>>& rows,
                std::ostream& out);
// Each row is a JSON text; a cell is what the heading's dotted path finds in it. (Tables of a
// kind declare a view row instead: pkg/services/printer/view.h.)
void PrintTableJsonPath(const std::vector<std::string>& rows, const std::vector<std::string>& headings,
                        const std::map<std::string, std::string>& paths, std::ostream& out);
// The cells of one row of that table, from the row already read: each row is read once,
// however many columns pick from it. A long list builds its rows' cells one row at a time
// and prints them with PrintTable.
std::vector<std::string> JsonPathCells(const Value& row, const std::vector<std::string>& headings,
                                       const std::map<std::string, std::string>& paths);

// A record in its two printed forms: JSON (its JSON names) and YAML (its field names).
struct RecordForms {
  Value json;
  Value yaml;
};

// JSON indented by one blank per level (keys in the record's order, <>& escaped), and
// a line break.
utils::Result<void> PrintJson(const Value& value, std::ostream& out);
// YAML in the record's field order; long texts folded at 80 columns.
utils::Result<void> PrintYaml(const Value& value, std::ostream& out);

// "json" or "yaml": printed, handled, with the printer's error. Anything else (also
// "j", "y", "table"): not handled, with the unsupported-format error.
std::pair<bool, utils::Result<void>> PrintOutputJsonOrYaml(std::string_view format, const RecordForms& value,
                                                          std::ostream& out);

// The JSON text re-indented with four blanks per level and a line break; invalid
// JSON prints nothing and is returned as an error.
utils::Result<void> PrettyString(std::string_view json_text, std::ostream& out);

// Resource objects, from the JSON text their codec wrote.
std::pair<bool, utils::Result<void>> PrintOutputV3JsonOrYaml(std::string_view format, std::string_view encoded,
                                                            std::ostream& out);
// Pretty JSON (two blanks, short lists without objects on one line) and a line break.
utils::Result<void> PrintV3Json(std::string_view encoded, std::ostream& out);
// YAML of the object (sorted keys, two blanks) and a line break.
utils::Result<void> PrintV3Yaml(std::string_view encoded, std::ostream& out);
// A list encoding printed as JSON or YAML; another format prints nothing and fails with
// the unsupported-format error, as for one object: a script asking for a form the list
// cannot take must not read an exit code of success.
utils::Result<void> PrintV3List(std::string_view encoded_list, std::string_view format, std::ostream& out);
// The same of a list encoding given in parts: the value at [at, end) of `encoded_list` stands
// for `items`, the items' encodings in order (none: the encoding is whole). The bytes are those
// of the whole encoding, written one item at a time.
utils::Result<void> PrintV3ListItems(std::string_view encoded_list, size_t at, size_t end,
                                     std::span<const std::string_view> items, std::string_view format, std::ostream& out);

}  // namespace tkctl::printer
