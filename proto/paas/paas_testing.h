// Test helpers of the PaaS stored packages: a record's two JSON forms, and one read of an
// enumeration's text form checked against the value and error it must give.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "pkg/runtime/record/record.h"

namespace tkctl::paas::testing {

template <class R>
std::string PlainJson(const R& r) {
  auto j = r.MarshalPlainJSON();
  EXPECT_TRUE(j.has_value()) << j.error().Text();
  return j ? *j : "";
}

template <class R>
std::string ProtoJson(const R& r) {
  auto j = r.MarshalJSON();
  EXPECT_TRUE(j.has_value()) << j.error().Text();
  return j ? *j : "";
}

// Reads `raw` through the text form of `table` into a value that holds `start`; the value must
// then hold `want`, and the read fail with `error` (null: succeed).
inline void ExpectTextRead(const record::EnumTable& table, std::string_view raw, int32_t start, int32_t want,
                           const char* error) {
  SCOPED_TRACE(std::string(table.full_name) + " " + std::string(raw));
  int32_t v = start;
  auto r = record::EnumTextUnmarshal(table, &v, raw);
  if (error) {
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().Text(), error);
  } else {
    EXPECT_TRUE(r) << r.error().Text();
  }
  EXPECT_EQ(v, want);
}

}  // namespace tkctl::paas::testing
