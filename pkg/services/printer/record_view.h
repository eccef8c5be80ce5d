// View tables of generated records: each record's cells are those of its JSON form (the form
// its view row's paths name), read from its fields (ViewTable::AddRecord).
#pragma once

#include <ostream>
#include <vector>

#include "pkg/services/printer/view.h"
#include "utils/json/json.h"

namespace tkctl::printer {

template <class T>
utils::json::Value RecordItem(const T& rec) {
  auto text = rec.MarshalJSON();
  if (!text) return utils::json::Value::object();
  auto item = utils::json::Parse(*text);
  return item ? std::move(*item) : utils::json::Value::object();
}

template <class T>
void PrintRecordView(const ViewRow& row, const std::vector<T>& recs, std::ostream& out) {
  ViewTable table(row);
  table.Reserve(recs.size());
  for (const auto& rec : recs) table.AddRecord(RecordItem::Of(rec));
  table.Print(out);
}

}  // namespace tkctl::printer
