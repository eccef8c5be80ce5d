// View rows: what the table of a kind shows, declared once as data, and the one printer that
// serves get (one item), list (many) and print from it.
//
// How a kind declares its row: one `StaticViewRow` constant (a `ViewRow` made on first use) in
// its group's views file (views.h beside the family's code, in its domain folder or its
// command folder), its columns in the order shown. A column is its heading (the text shown,
// upper-cased by the table) and where its cell comes from: a dotted JSON path into the item's
// JSON form (jsonpath::ValueText rules: texts bare, other values as compact JSON, nothing found
// is an empty cell), or, for the few cells that are computed (a filter of the labels, a time in
// another layout), a named cell function of the item:
//
//   inline constinit const printer::StaticViewRow kGatewayView{[] {
//     return printer::ViewRow{{
//         {"name", "metadata.name"},
//         {"type", "spec.gatewayType"},
//         {"labels", "", &GatewayLabelsCell},
//     }};
//   }};
//
// Values a kind's printout adds beside the record (an ownership computed from the project,
// say) are set as members of the item before its cells are read, and picked by path like any
// other. Each item is read once, whatever the number of columns.
//
// Kinds whose cells come from the typed record rather than its JSON form (text forms of
// nested records, times in another layout, cells chosen by conditions) declare record
// columns over the record instead, and print the records as `RecordItem`s with
// PrintTable (a JSON cell function of such a row is an empty cell):
//
//   inline std::string CatalogAutoSync(const Catalog& r) { return r.spec->autoSync ? "true" : "false"; }
//   inline constinit const printer::StaticViewRow kCatalogView{[] {
//     return printer::ViewRow{{printer::RecordColumn<&CatalogAutoSync>("auto sync")}};
//   }};
//
// A record column over another record type than the item's is an empty cell; a column that
// takes several record types is a RecordCellFunction of its own, trying each with As<R>().
//
// Values the printout adds beside a typed record (an ownership seen from the current project)
// ride with its item as a JSON object, and the row's path columns pick them from there (a
// path column of an item without them is an empty cell). `RecordRows` keeps the records'
// items and those objects together:
//
//   inline constinit const printer::StaticViewRow kAddonListRow{[] {
//     return printer::ViewRow{{printer::RecordColumn<&AddonName>("name"), {"ownership", "ownership"}}};
//   }};
//   printer::RecordRows rows;
//   for (const auto& a : addons) rows.Add(a, {{"ownership", share::GetOwnershipType(project, a.ProjectID)}});
//   rows.Print(kAddonListRow, out);
#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "pkg/services/printer/printer.h"
#include "pkg/services/printer/table.h"
#include "utils/json/json.h"
#include "utils/jsonpath/jsonpath.h"
#include "utils/lazy.h"

namespace tkctl::record {
struct MessageTable;
}  // namespace tkctl::record

namespace tkctl::log {
class Logger;
}  // namespace tkctl::log

namespace tkctl::printer {

// A typed record as the item of a row: its record table and its data.
struct RecordItem {
  const record::MessageTable* table = nullptr;
  const void* data = nullptr;
  // The values added beside the record, picked by the row's path columns.
  const utils::json::Value* beside = nullptr;

  template <class R>
  static RecordItem Of(const R& record, const utils::json::Value* beside = nullptr) {
    return {&R::kTable, &record, beside};
  }
  // The record when it is of type R; null otherwise.
  template <class R>
  const R* As() const {
    return table == &R::kTable ? static_cast<const R*>(data) : nullptr;
  }
};

// A computed cell from a typed record (a plain function, or one made with what it reads).
using RecordCellFunction = std::function<std::string(const RecordItem& item)>;

// Typed paths: what a dotted path of JSON keys reaches in a typed record, found through its
// field tables, each key a record field of the record before it (nothing is written out).
// The record at the keys when it is present and of the table `want`; null otherwise.
const void* RecordAtPath(const RecordItem& item, std::span<const std::string_view> keys,
                         const record::MessageTable& want);
template <class T>
const T* RecordAt(const RecordItem& item, std::initializer_list<std::string_view> keys) {
  return static_cast<const T*>(RecordAtPath(item, std::span(keys.begin(), keys.size()), T::kTable));
}
// The text field at the keys (the last key a text field of the record before it); null when a
// record on the way is absent or the keys name no text field.
const std::string* TextAtPath(const RecordItem& item, std::span<const std::string_view> keys);
inline std::string TextAt(const RecordItem& item, std::initializer_list<std::string_view> keys) {
  const std::string* text = TextAtPath(item, std::span(keys.begin(), keys.size()));
  return text != nullptr ? *text : std::string();
}
// The entries of the list of records at the keys, in order (none when a record on the way is
// absent); nothing when the keys name no list of records.
std::optional<std::vector<RecordItem>> RecordsAtPath(const RecordItem& item, std::span<const std::string> keys);

// A computed cell: its text from the whole item (a plain function, or one made with what it
// reads, a path say).
using CellFunction = std::function<std::string(const utils::json::Value& item)>;

struct ViewColumn {
  std::string heading;
  std::string path;               // dotted JSON path (none: an empty cell); unused when cell is set
  CellFunction cell = nullptr;    // the computed cell, when the path cannot say it
  // The cell of a row of typed records (of each entry, in a row of typed records with `each`).
  RecordCellFunction record_cell = nullptr;
  // Merged tables only: the column's text in the heading row above its own, and its
  // alignment and column merging.
  std::string group = {};
  ColumnConfig layout = {};
};

namespace view_detail {
template <class R>
std::type_identity<R> RecordOf(std::string (*)(const R&));
}  // namespace view_detail

// The column whose cell is F(record) for items of F's record type (an empty cell for others).
template <auto F>
ViewColumn RecordColumn(std::string_view heading) {
  return {std::string(heading), {}, nullptr, [](const RecordItem& item) -> std::string {
            using R = typename decltype(view_detail::RecordOf(F))::type;
            const R* r = item.As<R>();
            return r != nullptr ? F(*r) : std::string();
          }};
}

struct ViewRow {
  std::vector<ViewColumn> columns;
  // When set, the dotted path of a list in each item: one row per entry, read as
  // {"metadata": the item's metadata, "item": the entry} (tag groups list one row per tag).
  // Of a typed record whose path is a list of records, the entries are read from the record:
  // "item.<path>" from the entry, "metadata.<path>" from the record, and record columns get
  // the entry.
  std::string each = {};
  // Drawn with the light box style: a first heading row of the columns' groups and a second
  // of their headings, equal neighbouring cells of a row drawn as one (the group headings and
  // every body row), a line between every two rows, and a blank line after the table.
  bool merged = false;
  // Borderless tables of generic replies (PrintReply): the query path of one row in the
  // reply, with one %d for the row index ("$.results[%d]"), and the number of rows, which the
  // reply's layout counts from the reply (its list, or its metadata.count).
  std::string base = {};
  int count = 0;

  std::vector<std::string> Headings() const;
  // The cells of one item.
  std::vector<std::string> Cells(const utils::json::Value& item) const;
  // The rows of one item: its cells, or one row per entry of `each`.
  std::vector<std::vector<std::string>> Rows(const utils::json::Value& item) const;
  // The cells of one typed record, from the record columns.
  std::vector<std::string> RecordCells(const RecordItem& item) const {
    std::vector<std::string> cells;
    cells.reserve(columns.size());
    for (const auto& c : columns) {
      if (c.record_cell) cells.push_back(c.record_cell(item));
      else if (item.beside != nullptr && !c.path.empty())
        cells.push_back(utils::jsonpath::ValueText(*item.beside, c.path));
      else cells.emplace_back();
    }
    return cells;
  }
};

// A view row that is a constant of the program, made the first time it is used rather than
// at every start, and kept until the process ends (utils::Lazy). It stands wherever a
// `const ViewRow&` does:
//
//   inline constinit const printer::StaticViewRow kGatewayView{[] {
//     return printer::ViewRow{{{"name", "metadata.name"}, {"type", "spec.gatewayType"}}};
//   }};
using StaticViewRow = utils::Lazy<ViewRow>;

// A table of a view row's items, filled one item at a time: only each item's cells are kept,
// so the items themselves may be read and dropped one after the other.
class ViewTable {
 public:
  explicit ViewTable(const ViewRow& row) : row_(row) {}
  void Add(const utils::json::Value& item);
  // The row of a typed record read as its JSON form with the values beside it set as members
  // of it: path cells are read from the record's fields (the values beside first), without
  // writing and reading back the whole form, which only JSON cell functions and paths the
  // fields cannot answer need. A null record shows empty cells (no rows, with `each`).
  void AddRecord(const RecordItem& item);
  void Reserve(size_t n) { cells_.reserve(n); }
  // The cells of the rows added, in order.
  const std::vector<std::vector<std::string>>& Rows() const { return cells_; }
  // The bordered table of the items added (the headings alone when there are none), in the
  // merged layout when the row asks for it.
  void Print(std::ostream& out) const;

 private:
  const ViewRow& row_;
  std::vector<std::vector<std::string>> cells_;
  std::vector<std::vector<std::string>> steps_;  // each column's path as steps, split once
  std::vector<std::string> each_steps_;          // the same of `each`
  void AddEntries(const RecordItem& item, const std::vector<RecordItem>& entries);
};

// The tables of a view row's items, one row each (or one per entry of the row's `each`), by
// the kind of the items: the members of a JSON array (a value that is not an array has no
// rows), JSON items in order (one item: a list of one), typed records in the order given, and
// generated records (below), each read as its JSON form.
void PrintTable(const ViewRow& row, const utils::json::Value& array, std::ostream& out);
void PrintTable(const ViewRow& row, const std::vector<utils::json::Value>& items, std::ostream& out);
void PrintTable(const ViewRow& row, const std::vector<RecordItem>& items, std::ostream& out);

// Typed records to print, in the order added, each with or without values beside it. The
// records must outlive the rows; the values beside them are kept here.
class RecordRows {
 public:
  template <class R>
  void Add(const R& record) {
    items_.push_back(RecordItem::Of(record));
  }
  template <class R>
  void Add(const R& record, utils::json::Value beside) {
    beside_.push_back(std::move(beside));
    items_.push_back(RecordItem::Of(record, &beside_.back()));
  }
  bool Empty() const { return items_.empty(); }
  void Print(const ViewRow& row, std::ostream& out) const { PrintTable(row, items_, out); }

 private:
  std::deque<utils::json::Value> beside_;  // a deque: the items point at its elements
  std::vector<RecordItem> items_;
};

// The borderless tables of generic replies: a layout gives the row of a reply (its columns'
// paths below the row's `base`, and its `count`).
using LayoutFn = std::function<ViewRow(const utils::json::Value& reply)>;

// How a generic reply is printed.
struct ReplyLayout {
  // For -o json or without a table: JSON with three blanks of indent and sorted keys; for
  // -o yaml: YAML with sorted keys; otherwise the table's rows (the row goes to the logger's
  // debug output, when there is one). The cells are the reply's own text forms (CellText); a
  // cell whose path finds nothing holds one blank; a reply without rows prints nothing.
  LayoutFn table = nullptr;
  log::Logger* logger = nullptr;
  // A reply shown as it came, whatever the form: its JSON text re-indented with four blanks
  // per level and a line break (a reply that is not JSON prints nothing and is an error).
  bool as_sent = false;
};

// A generic JSON reply, in the form asked for and its layout; a reply that is not JSON is an
// error.
utils::Result<void> PrintReply(Form form, std::string_view reply, const ReplyLayout& layout, std::ostream& out);

// A cell function for a column of whole values: the item as compact JSON.
std::string CompactJsonCell(const utils::json::Value& item);

// The JSON form of a generated record (an object without members when it cannot be written).
template <class T>
utils::json::Value RecordJson(const T& rec) {
  auto text = rec.MarshalJSON();
  if (!text) return utils::json::Value::object();
  auto item = utils::json::Parse(*text);
  return item ? std::move(*item) : utils::json::Value::object();
}

// Generated records: each record's cells are those of its JSON form (the form its view row's
// paths name), read from its fields (ViewTable::AddRecord).
template <class T>
  requires requires { T::kTable; }
void PrintTable(const ViewRow& row, const std::vector<T>& recs, std::ostream& out) {
  ViewTable table(row);
  table.Reserve(recs.size());
  for (const auto& rec : recs) table.AddRecord(RecordItem::Of(rec));
  table.Print(out);
}

}  // namespace tkctl::printer
