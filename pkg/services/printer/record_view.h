// View tables of generated records: each record is read in its JSON form (the form its view
// row's paths name) and its cells taken from that; a record that cannot be written gives an
// empty row.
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
  for (const auto& rec : recs) table.Add(RecordItem(rec));
  table.Print(out);
}

}  // namespace tkctl::printer
