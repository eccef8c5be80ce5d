// The output functions of commands that print generic replies: JSON, YAML, or an
// aligned table whose cells are picked from the reply with query paths. The output format
// the command resolved from its global `output` flag chooses the form ("json"/"j",
// "yaml"/"y", anything else a table).
#pragma once

#include <functional>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/services/output/columns.h"
#include "utils/error.h"
#include "utils/json/json.h"

namespace tkctl::log {
class Logger;
}

namespace tkctl::output {

using Value = utils::json::Value;

struct ColumnSpec {
  std::string Header;
  std::string JsonPath;  // below the row's path: "name", "metadata.id"
};

// The layout of a table built from a reply: Base is the query path of one row with
// one %d for the row index ("$.results[%d]").
struct OutputListSpec {
  int NRows = 0;
  std::string Base;
  std::vector<ColumnSpec> Columns;
};

using LayoutFn = std::function<OutputListSpec(const Value& reply)>;

// A record with a table or text form of its own.
class Outputer {
 public:
  virtual ~Outputer() = default;
  virtual void Output(std::ostream& out) const = 0;
  // The record's JSON form, for -o json and -o yaml.
  virtual Value ToJson() const = 0;
};

// Whether an output format asks for JSON ("json", "j") or YAML ("yaml", "y").
bool IsJson(std::string_view format);
bool IsYaml(std::string_view format);

// JSON of the value (two-blank indent when `indent`, else compact) and a line break;
// `<`, `>` and `&` escaped. Nothing is printed for a value JSON cannot carry.
void PrintJson(const Value& value, bool indent, std::ostream& out = std::cout);
// YAML of the value's JSON form: sorted keys, two-blank indent, no extra line break.
void PrintYaml(const Value& value, std::ostream& out = std::cout);
void PrintOutputer(std::string_view format, const Outputer& value, std::ostream& out = std::cout);

// Prints a JSON reply as JSON (three-blank indent, sorted keys) when -o json or when
// there is no layout, as YAML with -o yaml, otherwise as the layout's table (whose spec
// goes to the logger's debug output).
utils::Result<void> PrintList(std::string_view format, std::string_view reply, const LayoutFn& layout,
                              log::Logger& logger, std::ostream& out = std::cout);
// The table of a layout: nothing at all when it has no rows.
void PrintRows(const OutputListSpec& spec, const Value& reply, std::ostream& out = std::cout);
// One row (index -1: the headings); a cell whose path finds nothing holds one blank.
void PrintRow(const OutputListSpec& spec, const Value& reply, int index, ColumnWriter& table);
// A reply printed as indented JSON.
utils::Result<void> WorkloadDescribePrint(std::string_view reply, std::ostream& out = std::cout);

// The text of a value in a table cell: texts as they are, numbers in full (integers
// exactly, never in exponent form below 1e21), lists as "[a b]", objects as
// "map[k:v k2:v2]" in key order, null as "<nil>".
std::string CellText(const Value& v);

}  // namespace tkctl::output
