/*
 * Turns JSON values and typed records into rows of text cells and draws them as tables, and prints
 * generic replies as JSON, YAML or borderless columns. A JSON item goes through Rows and Cells; a
 * record goes through AddRecord, which reads paths from its fields and builds the full JSON form
 * when the fields cannot answer. Both ways end in cells_, which Print draws later, so an item can
 * be dropped once its cells are taken. PrintReply shares the view row but keeps no table: it looks
 * up its cells in the parsed reply.
 */
#include "pkg/services/printer/view.h"

#include "pkg/runtime/log/log.h"
#include "pkg/runtime/record/json.h"
#include "pkg/runtime/record/table.h"
#include "pkg/services/output/columns.h"
#include "pkg/services/printer/printer.h"
#include "utils/gofmt/gofmt.h"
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
  // A cell function wins over the path. Record columns are not consulted here, since a JSON item
  // has no record to hand them.
  for (const auto& c : columns) cells.push_back(c.cell ? c.cell(item) : utils::jsonpath::ValueText(item, c.path));
  return cells;
}

std::vector<std::vector<std::string>> ViewRow::Rows(const utils::json::Value& item) const {
  if (each.empty()) return {Cells(item)};
  std::vector<std::vector<std::string>> rows;
  auto list = utils::jsonpath::Get(item, each);
  // An item whose list is missing or is not an array adds no row at all, not a row of empty cells.
  if (!list || !list->is_array()) return rows;
  const utils::json::Value metadata = item.contains("metadata") ? item["metadata"] : utils::json::Value();
  // Paths of such a row start at this wrapper: "item.name" reads the entry's name, "metadata.name"
  // the name of the item that holds the list.
  for (const auto& entry : *list) rows.push_back(Cells(utils::json::Value{{"metadata", metadata}, {"item", entry}}));
  return rows;
}

// With `each` set, one item may add no row or several, so the number of items passed to Reserve is
// just an estimate.
void ViewTable::Add(const utils::json::Value& item) {
  for (auto& r : row_.Rows(item)) cells_.push_back(std::move(r));
}

namespace {

// The record's JSON form with the values beside it set as its members (an object without
// members when the record cannot be written).
Value WholeItem(const RecordItem& item) {
  Value whole = Value::object();
  if (auto text = record::MarshalJSON(*item.table, item.data))
    if (auto v = utils::json::Parse(*text); v && v->is_object()) whole = std::move(*v);
  // Values beside the record go in last and replace a member of the same name whole, without
  // merging. RecordPathCell keeps the same precedence by looking beside the record first.
  if (item.beside != nullptr && item.beside->is_object())
    for (auto it = item.beside->begin(); it != item.beside->end(); ++it) whole[it.key()] = it.value();
  return whole;
}

// Whether raw is a JSON string of printable ASCII without escapes, whose text is its bytes.
bool PlainText(std::string_view raw) {
  // The length test keeps a lone quote out: it is both front and back, and size() - 2 below would
  // wrap around.
  if (raw.size() < 2 || raw.front() != '"' || raw.back() != '"') return false;
  const std::string_view inner = raw.substr(1, raw.size() - 2);
  return inner.find_first_of("\"\\") == std::string_view::npos && output::PrintableAscii(inner);
}

// What a path finds in WholeItem(item), read from the record's fields where they tell it.
std::string RecordPathCell(const RecordItem& item, const std::string& path, const std::vector<std::string>& steps,
                           std::optional<Value>& whole) {
  if (path.empty()) return "";
  // The first step alone decides: if a "spec" lies beside the record, "spec.type" is read there
  // even when that "spec" has no "type", and the record's own field is not tried.
  if (item.beside != nullptr && item.beside->is_object() && item.beside->contains(steps[0]))
    return utils::jsonpath::ValueText(*item.beside, path);
  std::string raw;
  size_t used = 0;
  switch (record::json::ValueAtPath(*item.table, item.data, steps, &raw, &used)) {
    case record::json::PathValue::kNone:
      return "";
    case record::json::PathValue::kValue:
      // A text of plain ASCII without escapes is its own cell; anything else is read as JSON.
      if (used == steps.size() && PlainText(raw)) return raw.substr(1, raw.size() - 2);
      // The fields may answer just the first `used` steps. For steps spec, labels, app with used
      // at 2, raw holds the JSON of spec.labels and "app" is looked up inside it. If raw does not
      // parse, the whole form below answers.
      if (auto v = utils::json::Parse(raw)) return utils::jsonpath::ValueText(*v, std::span(steps).subspan(used));
      break;
    case record::json::PathValue::kUnknown:
      break;
  }
  // The caller owns `whole`, so the columns of one record share a single conversion, made when the
  // first of them needs it.
  if (!whole) whole = WholeItem(item);
  return utils::jsonpath::ValueText(*whole, path);
}

// The field of a record whose JSON key is `key`, or null.
const record::FieldInfo* FieldOf(const record::MessageTable& t, std::string_view key) {
  for (uint16_t i = 0; i < t.field_count; ++i) {
    const record::FieldInfo& f = t.fields()[i];
    if (!(f.flags & record::kJsonNever) && record::FieldJson(t, f) == key) return &f;
  }
  return nullptr;
}

// The record a record field holds (null when absent), for a field of a record.
const void* HeldRecord(const record::FieldInfo& f, const void* msg) {
  const void* slot = static_cast<const char*>(msg) + f.offset;
  // An optional record field holds a pointer, which may be null; otherwise the record lies in
  // place at the offset.
  return f.card == record::Card::kOptional ? *static_cast<const void* const*>(slot) : slot;
}

// Walks the keys through record fields: the table and record reached (the record null when
// one on the way is absent), or no table when a key names no record field.
template <class Key>
std::pair<const record::MessageTable*, const void*> Walk(const RecordItem& item, std::span<const Key> keys) {
  const record::MessageTable* t = item.table;
  const void* msg = item.data;
  for (const auto& key : keys) {
    const record::FieldInfo* f = FieldOf(*t, key);
    // Lists and fields that hold no record end the walk, because a key cannot say which entry to
    // enter.
    if (f == nullptr || f->kind != record::Kind::kMessage ||
        (f->card != record::Card::kScalar && f->card != record::Card::kOptional))
      return {nullptr, nullptr};
    const record::MessageTable* next = record::FieldMessage(*t, *f);
    // An absent record does not stop the walk: the remaining keys are still checked against the
    // tables. Callers can so tell a path that fits the types but has no data (table set, record
    // null) from one that names no record field (both null).
    msg = msg != nullptr ? HeldRecord(*f, msg) : nullptr;
    t = next;
  }
  return {t, msg};
}

}  // namespace

const void* RecordAtPath(const RecordItem& item, std::span<const std::string_view> keys,
                         const record::MessageTable& want) {
  if (item.table == nullptr || item.data == nullptr) return nullptr;
  auto [t, msg] = Walk(item, keys);
  // Tables are compared by address, which makes the cast in RecordAt valid. Null stands for an
  // absent record as well as for one of another type. Without keys the item itself is the result.
  return t == &want ? msg : nullptr;
}

const std::string* TextAtPath(const RecordItem& item, std::span<const std::string_view> keys) {
  if (item.table == nullptr || item.data == nullptr || keys.empty()) return nullptr;
  auto [t, msg] = Walk(item, keys.first(keys.size() - 1));
  if (t == nullptr || msg == nullptr) return nullptr;
  const record::FieldInfo* f = FieldOf(*t, keys.back());
  // The cast below holds just for a plain string stored in place, so optional, repeated and oneof
  // fields are turned away. The pointer returned leads into the record and lasts no longer than
  // it.
  if (f == nullptr || f->kind != record::Kind::kString || f->card != record::Card::kScalar || f->oneof != 0)
    return nullptr;
  return reinterpret_cast<const std::string*>(static_cast<const char*>(msg) + f->offset);
}

std::optional<std::vector<RecordItem>> RecordsAtPath(const RecordItem& item, std::span<const std::string> keys) {
  if (item.table == nullptr || item.data == nullptr || keys.empty()) return std::nullopt;
  auto [t, msg] = Walk(item, keys.first(keys.size() - 1));
  if (t == nullptr) return std::nullopt;
  const record::FieldInfo* f = FieldOf(*t, keys.back());
  // The field is checked before the null record below, so a wrong path gives nullopt while a list
  // under an absent record gives an empty vector. AddRecord relies on this to choose between the
  // JSON form and no rows.
  if (f == nullptr || f->kind != record::Kind::kMessage || f->card != record::Card::kRepeated) return std::nullopt;
  std::vector<RecordItem> entries;
  if (msg == nullptr) return entries;
  const record::ListOps* ops = record::FieldList(*t, *f);
  const record::MessageTable* entry = record::FieldMessage(*t, *f);
  void* list = const_cast<char*>(static_cast<const char*>(msg) + f->offset);
  const size_t n = ops->size(list);
  entries.reserve(n);
  // The entries point into the record's own list, so the record must stay alive and unchanged
  // while they are used.
  for (size_t i = 0; i < n; ++i) entries.push_back({entry, ops->at(list, i)});
  return entries;
}

void ViewTable::AddEntries(const RecordItem& item, const std::vector<RecordItem>& entries) {
  // The record's own cells are read once for all its entries.
  std::vector<std::optional<std::string>> own(row_.columns.size());
  std::optional<Value> whole;
  for (const RecordItem& entry : entries) {
    // Made anew for each entry; one shared by all would show the first entry's values in later
    // rows.
    std::optional<Value> entry_whole;
    std::vector<std::string> cells;
    cells.reserve(row_.columns.size());
    for (size_t i = 0; i < row_.columns.size(); ++i) {
      const ViewColumn& c = row_.columns[i];
      const std::vector<std::string>& steps = steps_[i];
      if (c.record_cell) {
        cells.push_back(c.record_cell(entry));
      } else if (steps.size() > 1 && steps[0] == "item") {
        const std::vector<std::string> below(steps.begin() + 1, steps.end());
        // Both forms of the path lose their first step: "item.spec.name" becomes "spec.name" and
        // the steps spec, name, now read from the entry.
        cells.push_back(RecordPathCell(entry, c.path.substr(c.path.find('.') + 1), below, entry_whole));
      } else if (!steps.empty() && steps[0] == "metadata") {
        // The optional marks the cell as read even when its text is empty, so an empty result is
        // not looked up again.
        if (!own[i]) own[i] = RecordPathCell(item, c.path, steps, whole);
        cells.push_back(*own[i]);
      } else {
        cells.emplace_back();
      }
    }
    cells_.push_back(std::move(cells));
  }
}

void ViewTable::AddRecord(const RecordItem& item) {
  // An empty object gives one row without values, or no row with `each`, as the list is not found
  // in it.
  if (item.table == nullptr || item.data == nullptr) return Add(Value::object());
  bool computed = false;
  for (const auto& c : row_.columns) computed = computed || c.cell;
  // Split at the first record and matched to the columns by index, so the view row must not change
  // while the table is filled. AddEntries reads these steps too and has to come after.
  if (steps_.empty()) {
    steps_.reserve(row_.columns.size());
    for (const auto& c : row_.columns) steps_.push_back(utils::jsonpath::DottedSteps(c.path));
    each_steps_ = utils::jsonpath::DottedSteps(row_.each);
  }
  // Values beside the record could replace the list or the metadata, and cell functions take JSON,
  // so either one rules out reading entries straight from the fields.
  if (!row_.each.empty() && !computed && item.beside == nullptr) {
    if (auto entries = RecordsAtPath(item, each_steps_)) return AddEntries(item, *entries);
  }
  // This also serves an `each` path that leads to something other than a list of records, such as
  // a list of texts.
  if (computed || !row_.each.empty()) return Add(WholeItem(item));
  std::optional<Value> whole;
  std::vector<std::string> cells;
  cells.reserve(row_.columns.size());
  for (size_t i = 0; i < row_.columns.size(); ++i) {
    const ViewColumn& c = row_.columns[i];
    cells.push_back(c.record_cell ? c.record_cell(item) : RecordPathCell(item, c.path, steps_[i], whole));
  }
  cells_.push_back(std::move(cells));
}

void ViewTable::Print(std::ostream& out) const {
  if (!row_.merged) {
    PrintTable(row_.Headings(), cells_, out);
    return;
  }
  std::vector<std::string> groups;
  std::vector<ColumnConfig> layout;
  for (const auto& c : row_.columns) {
    groups.push_back(c.group);
    layout.push_back(c.layout);
  }
  BorderedTable table(out, kLightTableStyle);
  // Merging joins equal neighbours: groups a, a, b are drawn as two cells, the first over two
  // columns. The headings row below is appended without merging, so equal headings stay apart.
  table.AppendHeader(std::move(groups), true);
  table.AppendHeader(row_.Headings());
  // A body cell joined with its neighbour here takes no part in column merging, which
  // BorderedTable does for single cells alone.
  for (const auto& r : cells_) table.Append(r, true);
  table.SetColumnConfigs(std::move(layout));
  table.SetRowSeparators(true);
  table.Render();
  out << '\n';
}

void PrintTable(const ViewRow& row, const utils::json::Value& array, std::ostream& out) {
  ViewTable table(row);
  if (array.is_array()) {
    table.Reserve(array.size());
    for (const auto& item : array) table.Add(item);
  }
  table.Print(out);
}

void PrintTable(const ViewRow& row, const std::vector<utils::json::Value>& items, std::ostream& out) {
  ViewTable table(row);
  table.Reserve(items.size());
  for (const auto& item : items) table.Add(item);
  table.Print(out);
}

void PrintTable(const ViewRow& row, const std::vector<RecordItem>& items, std::ostream& out) {
  std::vector<std::vector<std::string>> cells;
  cells.reserve(items.size());
  // Unlike AddRecord, RecordCells takes path columns from the values beside the record and never
  // from its own fields; `each` and `merged` are not looked at.
  for (const auto& item : items) cells.push_back(row.RecordCells(item));
  PrintTable(row.Headings(), cells, out);
}

namespace {

// The reply row as the debug output shows it: "{<count> <base> [{<heading> <path>} ...]}".
std::string ReplyRowText(const ViewRow& row) {
  std::string cols;
  for (const auto& c : row.columns) {
    if (!cols.empty()) cols += ' ';
    cols += "{" + c.heading + " " + c.path + "}";
  }
  // A count of 2, base "$.results[%d]" and one column "name" with path "id" give "{2 $.results[%d]
  // [{name id}]}".
  return "{" + std::to_string(row.count) + " " + row.base + " [" + cols + "]}";
}

// The borderless table of a reply's row: nothing at all when it has no rows.
void PrintReplyRows(const ViewRow& row, const utils::json::Value& reply, std::ostream& out) {
  if (row.count < 1) return;
  output::ColumnWriter table(3);
  table.AddRow(row.Headings());
  for (int i = 0; i < row.count; ++i) {
    std::vector<std::string> cells;
    cells.reserve(row.columns.size());
    // Rows count from zero: for i = 1, "$.results[%d]" becomes "$.results[1]", and a column path
    // "id" is looked up as "$.results[1].id".
    const std::string row_path = utils::gofmt::Sprintf(utils::gofmt::Runtime(row.base), i);
    for (const auto& c : row.columns) {
      auto v = utils::jsonpath::Lookup(reply, row_path + "." + c.path);
      cells.push_back(v ? CellText(*v) : " ");
    }
    table.AddRow(std::move(cells));
  }
  table.Flush(out);
}

}  // namespace

utils::Result<void> PrintReply(Form form, std::string_view reply, const ReplyLayout& layout, std::ostream& out) {
  if (layout.as_sent) return write::Json(Encoded{reply}, write::JsonStyle::kFourBlank, out);
  auto value = utils::json::Parse(reply);
  if (!value) return utils::Fail(value.error());
  // Testing the layout's table here keeps the call below from reaching an empty function, which
  // would throw. It comes before the YAML test, so a reply without a table is JSON even when YAML
  // is asked for.
  if (form == Form::kJson || !layout.table) return write::Json(*value, write::JsonStyle::kSortedThree, out);
  if (form == Form::kYaml) {
    (void)write::Yaml(*value, write::YamlStyle::kSorted, out);
    return {};
  }
  const ViewRow row = layout.table(*value);
  // Logged before printing, so a row with a count of zero still shows in the debug output although
  // nothing is printed for it.
  if (layout.logger != nullptr) layout.logger->Debugf("spec: %v", ReplyRowText(row));
  PrintReplyRows(row, *value, out);
  return {};
}

std::string CompactJsonCell(const utils::json::Value& item) { return utils::json::Marshal(item).value_or("null"); }

}  // namespace tkctl::printer
