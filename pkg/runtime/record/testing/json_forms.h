// Test support: a record read from JSON and written back, and the text of a check's result,
// with failures reported to GoogleTest.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "utils/error.h"

namespace tkctl::record::testutil {

// The record read from `json` (a failure when it does not read).
template <class T>
T FromJson(std::string_view json) {
  T rec;
  auto r = rec.UnmarshalJSON(json);
  EXPECT_TRUE(r.has_value()) << r.error().Text();
  return rec;
}

// The record's JSON form ("" and a failure when it cannot be written).
template <class T>
std::string JsonOf(const T& rec) {
  auto j = rec.MarshalJSON();
  EXPECT_TRUE(j.has_value()) << j.error().Text();
  return j ? *j : "";
}

// "" for success, else the error's text.
inline std::string ErrText(const utils::Result<void>& r) { return r ? "" : r.error().Text(); }

}  // namespace tkctl::record::testutil
