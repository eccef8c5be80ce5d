// View rows: what the table of a kind shows, declared once as data, and the one printer that
// serves get (one item), list (many) and print from it.
//
// How a kind declares its row: one `ViewRow` constant in its group's views file
// (pkg/<family>/views.h), its columns in the order shown. A column is its heading (the text
// shown, upper-cased by the table) and where its cell comes from: a dotted JSON path into the
// item's JSON form (jsonpath::ValueText rules: texts bare, other values as compact JSON,
// nothing found is an empty cell), or, for the few cells that are computed (a filter of the
// labels, a time in another layout), a named cell function of the item:
//
//   inline const printer::ViewRow kGatewayView{{
//       {"name", "metadata.name"},
//       {"type", "spec.gatewayType"},
//       {"labels", "", &GatewayLabelsCell},
//   }};
//
// Values a kind's printout adds beside the record (an ownership computed from the project,
// say) are set as members of the item before its cells are read, and picked by path like any
// other. Each item is read once, whatever the number of columns.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "utils/json/json.h"

namespace tkctl::printer {

// A computed cell: its text from the whole item.
using CellFunction = std::string (*)(const utils::json::Value& item);

struct ViewColumn {
  std::string_view heading;
  std::string_view path;          // dotted JSON path (none: an empty cell); unused when cell is set
  CellFunction cell = nullptr;    // the computed cell, when the path cannot say it
};

struct ViewRow {
  std::vector<ViewColumn> columns;

  std::vector<std::string> Headings() const;
  // The cells of one item.
  std::vector<std::string> Cells(const utils::json::Value& item) const;
};

// A table of a view row's items, filled one item at a time: only each item's cells are kept,
// so the items themselves may be read and dropped one after the other.
class ViewTable {
 public:
  explicit ViewTable(const ViewRow& row) : row_(row) {}
  void Add(const utils::json::Value& item) { cells_.push_back(row_.Cells(item)); }
  void Reserve(size_t n) { cells_.reserve(n); }
  // The bordered table of the items added (the headings alone when there are none).
  void Print(std::ostream& out) const;

 private:
  const ViewRow& row_;
  std::vector<std::vector<std::string>> cells_;
};

// The table of the items of a JSON array, one row each; a value that is not an array has no
// rows. PrintViewItem: the table of one item.
void PrintView(const ViewRow& row, const utils::json::Value& items, std::ostream& out);
void PrintViewItem(const ViewRow& row, const utils::json::Value& item, std::ostream& out);

// A cell function for a column of whole values: the item as compact JSON.
std::string CompactJsonCell(const utils::json::Value& item);

}  // namespace tkctl::printer
