#include "pkg/services/printer/printer.h"

#include <algorithm>

#include "pkg/services/printer/table.h"
#include "pkg/services/printer/view.h"
#include "utils/json/pretty.h"
#include "utils/jsonpath/jsonpath.h"
#include "utils/yaml/yaml.h"

namespace tkctl::printer {

const char* const kUnsupportedFormat = "output value must be json or yaml";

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
  ViewRow row;
  row.columns.reserve(headings.size());
  for (const auto& h : headings) {
    auto it = paths.find(h);
    row.columns.push_back({h, it == paths.end() ? std::string() : it->second});
  }
  return row;
}

}  // namespace

std::vector<std::string> JsonPathCells(const Value& row, const std::vector<std::string>& headings,
                                       const std::map<std::string, std::string>& paths) {
  return RowOfPaths(headings, paths).Cells(row);
}

void PrintTableJsonPath(const std::vector<std::string>& rows, const std::vector<std::string>& headings,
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

utils::Result<void> PrintJson(const Value& value, std::ostream& out) {
  utils::json::WriteOptions o;
  o.indent = 1;
  auto text = utils::json::Marshal(value, o);
  if (!text) return utils::Fail(text.error());
  out << *text << '\n';
  return {};
}

utils::Result<void> PrintYaml(const Value& value, std::ostream& out) {
  utils::yaml::EmitOptions o;
  o.sort_keys = false;
  out << utils::yaml::Marshal(value, o);
  return {};
}

std::pair<bool, utils::Result<void>> PrintOutputJsonOrYaml(std::string_view format, const RecordForms& value,
                                                          std::ostream& out) {
  if (format == "json") return {true, PrintJson(value.json, out)};
  if (format == "yaml") return {true, PrintYaml(value.yaml, out)};
  return {false, utils::Fail(kUnsupportedFormat)};
}

utils::Result<void> PrettyString(std::string_view json_text, std::ostream& out) {
  auto text = utils::json::Indent(json_text, "    ");
  if (!text) return utils::Fail(text.error());
  out << *text << '\n';
  return {};
}

std::pair<bool, utils::Result<void>> PrintOutputV3JsonOrYaml(std::string_view format, std::string_view encoded,
                                                            std::ostream& out) {
  if (format == "json") return {true, PrintV3Json(encoded, out)};
  if (format == "yaml") return {true, PrintV3Yaml(encoded, out)};
  return {false, utils::Fail(kUnsupportedFormat)};
}

utils::Result<void> PrintV3Json(std::string_view encoded, std::ostream& out) {
  // Written as it is made: a long list is never held a second time, re-indented.
  auto printed = utils::json::PrettyTo(out, encoded);
  if (!printed) return utils::Fail(printed.error());
  out << '\n';
  return {};
}

utils::Result<void> PrintV3Yaml(std::string_view encoded, std::ostream& out) {
  // Written from the encoded text's tokens: a long list is not read into a value first.
  auto text = utils::yaml::MarshalJsonText(encoded);
  if (!text) return utils::Fail(text.error());
  out << *text << '\n';
  return {};
}

utils::Result<void> PrintV3List(std::string_view encoded_list, std::string_view format, std::ostream& out) {
  if (format == "json") return PrintV3Json(encoded_list, out);
  if (format == "yaml") return PrintV3Yaml(encoded_list, out);
  return utils::Fail(kUnsupportedFormat);
}

namespace {

// The YAML of a list encoding in parts, as PrintV3Yaml writes the whole: the list's members in
// the writer's key order, each written on its own (the top level's lines depend on nothing
// else), and the items, each written as the one item of a list under the same key.
utils::Result<void> PrintV3YamlItems(std::string_view encoded_list, size_t at, size_t end,
                                     std::span<const std::string_view> items, std::ostream& out) {
  std::string members(encoded_list.substr(0, at));
  members += "null";
  members += encoded_list.substr(end);
  auto list = utils::json::Parse(members);
  if (!list) return utils::Fail(list.error());
  if (!list->is_object()) return utils::Fail("json: the list encoding is not an object");
  std::vector<std::pair<std::string_view, const Value*>> sorted;
  for (const auto& [key, value] : list->items()) sorted.emplace_back(key, &value);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return utils::yaml::NaturalLess(a.first, b.first); });
  const std::string_view key = "items";
  const std::string head = std::string(key) + ":\n";
  std::string wrapped;
  for (const auto& [name, value] : sorted) {
    if (name != key) {
      out << utils::yaml::Marshal(Value::object({{std::string(name), *value}}));
      continue;
    }
    out << head;
    for (const auto& item : items) {
      wrapped.assign("{\"items\":[").append(item).append("]}");
      auto text = utils::yaml::MarshalJsonText(wrapped);
      if (!text) return utils::Fail(text.error());
      out << std::string_view(*text).substr(head.size());
    }
  }
  out << '\n';
  return {};
}

}  // namespace

utils::Result<void> PrintV3ListItems(std::string_view encoded_list, size_t at, size_t end,
                                     std::span<const std::string_view> items, std::string_view format, std::ostream& out) {
  if (items.empty()) return PrintV3List(encoded_list, format, out);
  if (format == "json") {
    auto printed = utils::json::PrettyItemsTo(out, encoded_list, at, end, items);
    if (!printed) return utils::Fail(printed.error());
    out << '\n';
    return {};
  }
  if (format == "yaml") return PrintV3YamlItems(encoded_list, at, end, items, out);
  return utils::Fail(kUnsupportedFormat);
}

}  // namespace tkctl::printer
