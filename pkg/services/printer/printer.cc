/*
 * Turns records, resource objects, lists of objects and rows of cells into text on a stream,
 * handing each to the JSON writer, the YAML writer or a table. ParseForm first makes a Form of the
 * format text, and the entries branch on that Form alone. They differ in the writer style they
 * pass and in how they meet kOther: an Outputer prints its own text, while the other entries that
 * take a Form write nothing and return the unsupported-format error. YAML lists go to the stream
 * item by item, so an error midway leaves the earlier items printed. Tables over JSON texts build
 * one view row from headings and paths and pick all their cells through it.
 */
#include "pkg/services/printer/printer.h"

#include <algorithm>
#include <sstream>

#include "pkg/services/printer/table.h"
#include "pkg/services/printer/view.h"
#include "utils/jsonpath/jsonpath.h"
#include "utils/yaml/yaml.h"

namespace tkctl::printer {

// The tests compare this text letter for letter.
const char* const kUnsupportedFormat = "output value must be json or yaml";

// The letters count in one dialect alone: "j" is kJson under kWordsOrLetters and kOther under
// kWords. Unknown text is not an error here; it becomes kOther, and the entry that gets it decides
// what that means.
Form ParseForm(std::string_view format, Dialect dialect) {
  const bool letters = dialect == Dialect::kWordsOrLetters;
  if (format == "json" || (letters && format == "j")) return Form::kJson;
  if (format == "yaml" || (letters && format == "y")) return Form::kYaml;
  return Form::kOther;
}

// The bool tells whether the form was one of the two, not whether printing worked: it is true even
// when the writer fails, so a caller has to look at the result as well.
Printed PrintRecord(Form form, const RecordForms& record, std::ostream& out) {
  if (form == Form::kJson) return {true, write::Json(record.json, write::JsonStyle::kOneBlank, out)};
  if (form == Form::kYaml) return {true, write::Yaml(record.yaml, write::YamlStyle::kFieldOrder, out)};
  return {false, utils::Fail(kUnsupportedFormat)};
}

Printed PrintRecord(Form form, const Value& record, std::ostream& out) {
  if (form == Form::kJson) return {true, write::Json(record, write::JsonStyle::kOneBlank, out)};
  if (form == Form::kYaml) return {true, write::Yaml(record, write::YamlStyle::kFieldOrder, out)};
  return {false, utils::Fail(kUnsupportedFormat)};
}

// No form is refused here and no error reaches the caller. Both writers take the value of ToJson;
// Output is called for kOther alone.
void PrintRecord(Form form, const Outputer& record, std::ostream& out) {
  // A form JSON cannot carry prints nothing, as it always has.
  if (form == Form::kJson) (void)write::Json(record.ToJson(), write::JsonStyle::kTwoBlank, out);
  else if (form == Form::kYaml) (void)write::Yaml(record.ToJson(), write::YamlStyle::kSorted, out);
  else record.Output(out);
}

namespace {

// The YAML printout of one item as an entry of a YAML sequence: "- " before its first line,
// two blanks before the others.
std::string SequenceEntry(std::string_view yaml) {
  // A record with nothing to print has an empty text. The loop below would write nothing for it
  // and the item would vanish from the sequence, so it stands as an empty map.
  if (yaml.empty()) return "- {}\n";
  std::string out;
  // Two bytes are added per line, so an eighth more is enough once lines average sixteen bytes;
  // shorter lines merely make the string grow again.
  out.reserve(yaml.size() + yaml.size() / 8 + 8);
  bool first = true;
  size_t pos = 0;
  while (pos < yaml.size()) {
    size_t end = yaml.find('\n', pos);
    // A last line without a line break runs to the end of the text and gets its break below, so
    // two entries cannot run together on one line.
    if (end == std::string_view::npos) end = yaml.size();
    out += first ? "- " : "  ";
    out.append(yaml, pos, end - pos);
    out += '\n';
    first = false;
    pos = end + 1;
  }
  return out;
}

// For a list the writer gets the count and the callback, not the texts. A single record is parsed
// here and printed as one value.
utils::Result<void> RecordTextsJson(const RecordTexts& records, std::ostream& out) {
  if (records.is_list) {
    return write::Json(write::JsonItems{records.count, records.json}, write::JsonStyle::kOneBlank, out);
  }
  // A default Value is JSON null.
  if (records.count == 0) return write::Json(Value(), write::JsonStyle::kOneBlank, out);
  auto text = records.json(0);
  if (!text) return std::unexpected(text.error());
  auto parsed = utils::json::Parse(*text);
  if (!parsed) return std::unexpected(parsed.error());
  return write::Json(*parsed, write::JsonStyle::kOneBlank, out);
}

// These texts are finished YAML and go out unparsed, a single one as it is and those of a list
// through SequenceEntry.
utils::Result<void> RecordTextsYaml(const RecordTexts& records, std::ostream& out) {
  if (!records.is_list) {
    if (records.count == 0) return {};
    auto text = records.yaml(0);
    if (!text) return std::unexpected(text.error());
    out << *text;
    return {};
  }
  // The loop has nothing to write for an empty list, so the empty sequence is spelled out.
  if (records.count == 0) out << "[]\n";
  for (size_t i = 0; i < records.count; ++i) {
    auto text = records.yaml(i);
    if (!text) return std::unexpected(text.error());
    out << SequenceEntry(*text);
  }
  return {};
}

}  // namespace

Printed PrintRecord(Form form, const RecordTexts& records, std::ostream& out) {
  if (form == Form::kJson) return {true, RecordTextsJson(records, out)};
  if (form == Form::kYaml) return {true, RecordTextsYaml(records, out)};
  return {false, utils::Fail(kUnsupportedFormat)};
}

namespace {

// Adds a line break after the writer's own, so the printout ends in a blank line; after an error
// the break is left out.
utils::Result<void> ObjectYaml(std::string_view encoded, std::ostream& out) {
  if (auto printed = write::Yaml(encoded, out); !printed) return printed;
  out << '\n';
  return {};
}

// The YAML of a list encoding in parts, as the whole list's is written: the list's members in
// the writer's key order, each written on its own (the top level's lines depend on nothing
// else), and the items, each written as the one item of a list under the same key.
utils::Result<void> ObjectsYamlInParts(const Encoded& list, std::ostream& out) {
  // Cuts the range from at to end out of the text and puts null there, so the other members parse
  // without the items: {"kind":"L","items":[]} becomes {"kind":"L","items":null}. The key stays,
  // which keeps its place in the sorting below.
  std::string members(list.text.substr(0, list.at));
  members += "null";
  members += list.text.substr(list.end);
  auto parsed = utils::json::Parse(members);
  if (!parsed) return utils::Fail(parsed.error());
  if (!parsed->is_object()) return utils::Fail("json: the list encoding is not an object");
  // The entries point into parsed, which must stay alive and unchanged until the loop over them is
  // done.
  std::vector<std::pair<std::string_view, const Value*>> sorted;
  for (const auto& [key, value] : parsed->items()) sorted.emplace_back(key, &value);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return utils::yaml::NaturalLess(a.first, b.first); });
  const std::string_view key = "items";
  const std::string head = std::string(key) + ":\n";
  std::string wrapped;
  std::ostringstream item_yaml;
  for (const auto& [name, value] : sorted) {
    if (name != key) {
      (void)write::Yaml(Value::object({{std::string(name), *value}}), write::YamlStyle::kSorted, out);
      continue;
    }
    out << head;
    for (const auto& item : list.items) {
      // The wrapping gives the item the depth it has in the whole list, and so the same indent and
      // the same folding of long texts.
      wrapped.assign("{\"items\":[").append(item).append("]}");
      // The stream is reused; without emptying it, each item would bring the earlier ones along.
      item_yaml.str("");
      if (auto printed = write::Yaml(wrapped, item_yaml); !printed) return printed;
      // Each wrapped printout starts with the "items:" line, already written once above, so that
      // many bytes are skipped.
      out << std::string_view(item_yaml.view()).substr(head.size());
    }
  }
  // The same extra line break as in ObjectYaml, to match the whole list's bytes.
  out << '\n';
  return {};
}

}  // namespace

Printed PrintObject(Form form, std::string_view encoded, std::ostream& out) {
  if (form == Form::kJson) return {true, write::Json(Encoded{encoded}, write::JsonStyle::kPretty, out)};
  if (form == Form::kYaml) return {true, ObjectYaml(encoded, out)};
  return {false, utils::Fail(kUnsupportedFormat)};
}

utils::Result<void> PrintObjects(Form form, const Encoded& list, std::ostream& out) {
  if (form == Form::kJson) return write::Json(list, write::JsonStyle::kPretty, out);
  // With no items set apart, the text is the whole list and prints as one object. This also covers
  // a text such as null, which has no members to take apart.
  if (form == Form::kYaml) return list.items.empty() ? ObjectYaml(list.text, out) : ObjectsYamlInParts(list, out);
  return utils::Fail(kUnsupportedFormat);
}

void PrintTable(const std::vector<std::string>& headings, const std::vector<std::vector<std::string>>& rows,
                std::ostream& out) {
  BorderedTable table(out);
  table.SetHeader(headings);
  for (const auto& r : rows) table.Append(r);
  table.Render();
}

namespace {

// The view row of headings with their paths (a heading without a path has empty cells).
ViewRow RowOfPaths(const std::vector<std::string>& headings, const std::map<std::string, std::string>& paths) {
  // Columns follow the order of the headings; the map is used for lookup alone.
  ViewRow row;
  row.columns.reserve(headings.size());
  for (const auto& h : headings) {
    auto it = paths.find(h);
    row.columns.push_back({h, it == paths.end() ? std::string() : it->second});
  }
  return row;
}

// Appends to one string through all levels of nesting, calling itself for each element. Texts go
// in without quotes, so [1,["x"]] reads [1 [x]].
void AppendCell(std::string& out, const Value& v) {
  switch (v.type()) {
    case Value::value_t::string:
      out += v.get_ref<const std::string&>();
      return;
    case Value::value_t::null:
      out += "<nil>";
      return;
    case Value::value_t::boolean:
      out += v.get<bool>() ? "true" : "false";
      return;
    case Value::value_t::number_integer:
      out += std::to_string(v.get<int64_t>());
      return;
    // Kept apart from signed integers: 12345678901234567890 is above the largest int64_t and would
    // come out negative.
    case Value::value_t::number_unsigned:
      out += std::to_string(v.get<uint64_t>());
      return;
    case Value::value_t::number_float:
      utils::json::AppendFloat64(out, v.get<double>());
      return;
    case Value::value_t::array: {
      out += '[';
      bool first = true;
      for (const auto& e : v) {
        if (!first) out += ' ';
        first = false;
        AppendCell(out, e);
      }
      out += ']';
      return;
    }
    case Value::value_t::object: {
      std::vector<std::pair<std::string, const Value*>> members;
      for (auto it = v.begin(); it != v.end(); ++it) members.emplace_back(it.key(), &it.value());
      // Plain byte order, so "a10" stands before "a2". The pointers refer to the members of v, so
      // sorting copies no values.
      std::sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      out += "map[";
      bool first = true;
      for (const auto& [k, e] : members) {
        if (!first) out += ' ';
        first = false;
        out += k;
        out += ':';
        AppendCell(out, *e);
      }
      out += ']';
      return;
    }
    default:
      return;
  }
}

}  // namespace

std::vector<std::string> JsonPathCells(const Value& row, const std::vector<std::string>& headings,
                                       const std::map<std::string, std::string>& paths) {
  // Builds the view row anew for each call, whereas PrintTable below builds it once for all its
  // rows.
  return RowOfPaths(headings, paths).Cells(row);
}

void PrintTable(const std::vector<std::string>& rows, const std::vector<std::string>& headings,
                const std::map<std::string, std::string>& paths, std::ostream& out) {
  const ViewRow view = RowOfPaths(headings, paths);
  ViewTable table(view);
  table.Reserve(rows.size());
  for (const auto& text : rows) {
    // A row that is not JSON finds nothing: all its cells are empty.
    auto row = utils::json::Parse(text);
    table.Add(row ? *row : Value());
  }
  table.Print(out);
}

std::string CellText(const Value& v) {
  std::string out;
  AppendCell(out, v);
  return out;
}

}  // namespace tkctl::printer
