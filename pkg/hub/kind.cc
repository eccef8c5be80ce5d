/*
 * Does the work of kinds and their lists that needs no record type at compile time, on untyped
 * record addresses. ItemsOps finds the operations of a list's items, and AddItems, SwapItems and
 * ViewItems reach the items through them. The first two take an object only if ItemRecord finds
 * that its record uses the item table.
 */
#include "pkg/hub/kind.h"

#include <algorithm>
#include <cstdlib>

namespace tkctl::hub::kind_detail {

// Splits at the last dot, so "*a.b.Name" gives ("a.b", "Name"). Both parts are views into the
// argument's text, which must outlive them.
std::pair<std::string_view, std::string_view> SplitDisplayType(std::string_view display_type) {
  if (!display_type.empty() && display_type.front() == '*') display_type.remove_prefix(1);
  size_t dot = display_type.rfind('.');
  if (dot == std::string_view::npos) return {std::string_view(), display_type};
  return {display_type.substr(0, dot), display_type.substr(dot + 1)};
}

record::JsonReadOptions RecordOptions(const ReadOptions& o) {
  return record::JsonReadOptions{.scalars_to_text = o.scalars_to_text};
}

const record::ListOps& ItemsOps(const record::MessageTable& list_table, const void* list, const void* items) {
  // The byte distance from the record's start identifies the member in the table, so `items` must
  // lie inside the record at `list`.
  const auto offset = static_cast<uint32_t>(static_cast<const char*>(items) - static_cast<const char*>(list));
  for (uint16_t i = 0; i < list_table.field_count; ++i) {
    const record::FieldInfo& f = list_table.fields()[i];
    if (f.offset == offset && f.card == record::Card::kRepeated && f.kind == record::Kind::kMessage)
      if (const record::ListOps* ops = record::FieldList(list_table, f)) return *ops;
  }
  // Every list record's items are a list of records, whose operations its table names.
  std::abort();
}

namespace {

// The record of an object of the list's item record (a Kind or a KindRef of it), or null.
void* ItemRecord(const record::MessageTable& item_table, const Hub* h) {
  // A null object or one without a generated record gives null here and is skipped by the callers.
  // Tables are compared by address, not by content.
  const auto* rb = dynamic_cast<const RecordBacked*>(h);
  if (rb == nullptr || &rb->RecordTable() != &item_table) return nullptr;
  return const_cast<void*>(rb->RecordData());
}

}  // namespace

void AddItems(const record::MessageTable& item_table, const record::ListOps& ops, void* items,
              const std::vector<const Hub*>& hubs) {
  const record::MessageOps copy = item_table.ops();
  for (const Hub* h : hubs)
    if (const void* rec = ItemRecord(item_table, h)) copy.copy(ops.push(items), rec);
}

bool SwapItems(const record::MessageTable& item_table, const record::ListOps& ops, void* items,
               const std::vector<Hub*>& hubs, void (*swap)(void*, void*)) {
  std::vector<void*> records;
  records.reserve(hubs.size());
  for (Hub* h : hubs)
    if (void* rec = ItemRecord(item_table, h)) records.push_back(rec);
  // A copy is sorted to bring duplicates together, since `records` must keep the caller's order
  // for the exchange.
  std::vector<void*> sorted = records;
  std::sort(sorted.begin(), sorted.end());
  // A repeated record could not be given back: with A twice over items x and y, a second call
  // would leave A holding x.
  if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return false;
  size_t size = ops.size(items);
  if (size < records.size()) {
    ops.reserve(items, records.size());
    for (; size < records.size(); ++size) ops.push(items);
  }
  // Item addresses are taken only after the list has grown, as growth may move the items. Items
  // beyond the given records stay untouched.
  for (size_t i = 0; i < records.size(); ++i) swap(ops.at(items, i), records[i]);
  return true;
}

std::vector<Hub*> ViewItems(const record::ListOps& ops, void* items, ItemViews& views, Hub* (*view)(void*)) {
  // Destroys the views of the previous call, so Hub pointers from it become invalid even if the
  // list has not changed.
  views.views.clear();
  std::vector<Hub*> out;
  const size_t n = ops.size(items);
  for (size_t i = 0; i < n; ++i) {
    // Takes ownership of the object that `view` allocates; the returned vector only borrows it.
    views.views.emplace_back(view(ops.at(items, i)));
    out.push_back(views.views.back().get());
  }
  return out;
}

HubConfig KindConfigOf(const TypeInfo& type, const TypeInfo& list_type, const schema::APIGroupVersion& gv,
                       void (*fill)(Hub&, const std::string&, const std::string&)) {
  struct Defaulter {
    void (*fill)(Hub&, const std::string&, const std::string&);
    std::string api_version;
    std::string kind;
    void operator()(Hub& hub) const { fill(hub, api_version, kind); }
  };
  // The texts are copied into the defaulter, but the entry keeps the addresses of both types,
  // which must outlive it.
  return HubConfig{&type, Defaulter{fill, gv.APIVersion(), std::string(type.name)}, &list_type};
}

}  // namespace tkctl::hub::kind_detail
