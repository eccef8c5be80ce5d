// The printer: one entry per thing printed, each taking the output form the command asked for.
//
//   a record      PrintRecord  (its JSON and YAML forms, records given as texts one at a time,
//                               or an Outputer with a text of its own)
//   an object     PrintObject  (a resource object, from the JSON text its codec wrote)
//   a list        PrintObjects (a list of them, whole or in parts)
//   a reply       PrintReply   (a generic JSON reply with its layout: view.h)
//   a table       PrintTable   (headings and rows, JSON-path rows here; view rows over items,
//                               JSON arrays, typed and generated records in view.h)
//
// The output form is parsed once from the format text, in the dialect the command has always
// read: some take "json" and "yaml" only, some also "j" and "y". Each entry keeps the JSON and
// YAML styles its printouts have always had (one writer of each, write.h).
#pragma once

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pkg/services/printer/write.h"
#include "utils/error.h"
#include "utils/json/json.h"

namespace tkctl::printer {

using Value = utils::json::Value;

// "output value must be json or yaml"
extern const char* const kUnsupportedFormat;

// The output form of a printout: JSON, YAML, or another (a table, a record's own text).
enum class Form { kJson, kYaml, kOther };

// How a format text names the forms: "json" and "yaml" only ("j", "y" and "table" are other
// forms), or those and the letters "j" and "y".
enum class Dialect { kWords, kWordsOrLetters };

// The form a format text names in a dialect (case matters; no format at all is another form).
Form ParseForm(std::string_view format, Dialect dialect);

// Whether it was printed in the form asked for (JSON or YAML), with the printer's error; an
// entry that prints only JSON and YAML does nothing for another form and says so with the
// unsupported-format error.
using Printed = std::pair<bool, utils::Result<void>>;

// A record in its two printed forms: JSON (its JSON names) and YAML (its field names).
struct RecordForms {
  Value json;
  Value yaml;
};

// A record with a table or text form of its own.
class Outputer {
 public:
  virtual ~Outputer() = default;
  virtual void Output(std::ostream& out) const = 0;
  // The record's JSON form, for -o json and -o yaml.
  virtual Value ToJson() const = 0;
};

// A record as JSON indented by one blank per level (keys in the record's order, <>& escaped)
// and a line break, or as YAML in the record's field order (long texts folded at 80 columns).
Printed PrintRecord(Form form, const RecordForms& record, std::ostream& out);
// The same of a record whose JSON and YAML forms are one value.
Printed PrintRecord(Form form, const Value& record, std::ostream& out);
// Records given one at a time, each as its JSON text and its YAML printout, made as they are
// printed: only the form asked for is made, and a long list is never held whole in either form
// (the first item that cannot be made ends the printout with its error).
struct RecordTexts {
  size_t count = 0;
  std::function<utils::Result<std::string>(size_t index)> json;
  std::function<utils::Result<std::string>(size_t index)> yaml;
  // A list: every item, as a JSON list or a YAML sequence ("[]" when empty). Otherwise the
  // first item alone (none: JSON null, and no YAML at all).
  bool is_list = false;
};
// JSON with one blank of indent per level, as for one record; YAML the items' printouts.
Printed PrintRecord(Form form, const RecordTexts& records, std::ostream& out);
// A record with a text form of its own: JSON with two blanks of indent (<>& escaped), YAML of
// its JSON form with sorted keys, or its own text for another form.
void PrintRecord(Form form, const Outputer& record, std::ostream& out);

// A resource object from the JSON text its codec wrote: pretty JSON (two blanks, short lists
// without objects on one line) or YAML of the object (sorted keys, two blanks), and a line
// break.
Printed PrintObject(Form form, std::string_view encoded, std::ostream& out);
// A list of them, whole or in parts, in the bytes of the whole list's object printout;
// another form prints nothing and fails with the unsupported-format error, as for one object:
// a script asking for a form the list cannot take must not read an exit code of success.
utils::Result<void> PrintObjects(Form form, const Encoded& list, std::ostream& out);

// A bordered table of headings and rows of cells.
void PrintTable(const std::vector<std::string>& headings, const std::vector<std::vector<std::string>>& rows,
                std::ostream& out);
// Each row is a JSON text; a cell is what the heading's dotted path finds in it. (Tables of a
// kind declare a view row instead: pkg/services/printer/view.h.)
void PrintTable(const std::vector<std::string>& rows, const std::vector<std::string>& headings,
                const std::map<std::string, std::string>& paths, std::ostream& out);
// The cells of one row of that table, from the row already read: each row is read once,
// however many columns pick from it. A long list builds its rows' cells one row at a time
// and prints them with PrintTable.
std::vector<std::string> JsonPathCells(const Value& row, const std::vector<std::string>& headings,
                                       const std::map<std::string, std::string>& paths);

// The text of a value in a table cell: texts as they are, numbers in full (integers
// exactly, never in exponent form below 1e21), lists as "[a b]", objects as
// "map[k:v k2:v2]" in key order, null as "<nil>".
std::string CellText(const Value& v);

}  // namespace tkctl::printer
