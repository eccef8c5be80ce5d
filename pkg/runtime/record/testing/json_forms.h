// Test support: a record read from JSON and written back, and the text of a check's result,
// with failures reported to GoogleTest.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "pkg/runtime/record/table.h"
#include "utils/error.h"

namespace tkctl::record::testutil {

// The two below on a record by its table: each record type's template is only a call of
// these, which keeps their code out of the test units once per record type.
// Reads `json` into the record at `rec` (a failure when it does not read).
void ReadJsonInto(const MessageTable& t, void* rec, std::string_view json);
// The record's JSON form ("" and a failure when it cannot be written).
std::string JsonOfTable(const MessageTable& t, const void* rec);

// The record read from `json` (a failure when it does not read).
template <class T>
T FromJson(std::string_view json) {
  T rec;
  ReadJsonInto(T::kTable, &rec, json);
  return rec;
}

// The record's JSON form ("" and a failure when it cannot be written).
template <class T>
std::string JsonOf(const T& rec) {
  return JsonOfTable(T::kTable, &rec);
}

// "" for success, else the error's text.
inline std::string ErrText(const utils::Result<void>& r) { return r ? "" : r.error().Text(); }

}  // namespace tkctl::record::testutil
