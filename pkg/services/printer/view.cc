#include "pkg/services/printer/view.h"

#include "pkg/services/printer/printer.h"
#include "utils/jsonpath/jsonpath.h"

namespace tkctl::printer {

std::vector<std::string> ViewRow::Headings() const {
  std::vector<std::string> headings;
  headings.reserve(columns.size());
  for (const auto& c : columns) headings.emplace_back(c.heading);
  return headings;
}

std::vector<std::string> ViewRow::Cells(const utils::json::Value& item) const {
  std::vector<std::string> cells;
  cells.reserve(columns.size());
  for (const auto& c : columns) cells.push_back(c.cell ? c.cell(item) : utils::jsonpath::ValueText(item, c.path));
  return cells;
}

void ViewTable::Print(std::ostream& out) const { PrintTable(row_.Headings(), cells_, out); }

void PrintView(const ViewRow& row, const utils::json::Value& items, std::ostream& out) {
  ViewTable table(row);
  if (items.is_array()) {
    table.Reserve(items.size());
    for (const auto& item : items) table.Add(item);
  }
  table.Print(out);
}

void PrintViewItem(const ViewRow& row, const utils::json::Value& item, std::ostream& out) {
  ViewTable table(row);
  table.Add(item);
  table.Print(out);
}

std::string CompactJsonCell(const utils::json::Value& item) { return utils::json::Marshal(item).value_or("null"); }

}  // namespace tkctl::printer
