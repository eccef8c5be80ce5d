// The output functions of commands that print generic replies: JSON, YAML, or a record's
// own text form (the aligned tables of replies are the printer's PrintList). The output format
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

namespace tkctl::output {

using Value = utils::json::Value;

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
void PrintJson(const Value& value, bool indent, std::ostream& out);
// YAML of the value's JSON form: sorted keys, two-blank indent, no extra line break.
void PrintYaml(const Value& value, std::ostream& out);
void PrintOutputer(std::string_view format, const Outputer& value, std::ostream& out);

// A reply printed as indented JSON.
utils::Result<void> WorkloadDescribePrint(std::string_view reply, std::ostream& out);

// The text of a value in a table cell: texts as they are, numbers in full (integers
// exactly, never in exponent form below 1e21), lists as "[a b]", objects as
// "map[k:v k2:v2]" in key order, null as "<nil>".
std::string CellText(const Value& v);

}  // namespace tkctl::output
