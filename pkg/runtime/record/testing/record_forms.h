// Test support: a record's JSON and column forms as plain values for comparison tables.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/testing/json_forms.h"

namespace tkctl::record::testutil {

// A record's JSON form ("" and a failure when it cannot be written).
template <class R>
std::string RecordJson(const R& r) {
  return JsonOfTable(R::kTable, &r);
}

// A record's columns by name, NULL as nullopt (empty and a failure when they cannot be made).
template <class R>
std::map<std::string, std::optional<std::string>> ColumnRow(const R& r) {
  std::map<std::string, std::optional<std::string>> row;
  auto cols = Columns(R::kTable, &r);
  EXPECT_TRUE(cols.has_value()) << cols.error().Text();
  if (cols)
    for (auto& c : *cols) row[c.name] = c.value;
  return row;
}

}  // namespace tkctl::record::testutil
