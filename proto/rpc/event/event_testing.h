// Test helpers of the event service records: a record's binary and JSON forms for comparison
// tables.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "pkg/runtime/record/testing/schema_file_checks.h"
#include "pkg/runtime/record/testing/testutil.h"

namespace tkctl::rpc::event::testing {

// The empty common metadata as the records embed it: key 0A, its size, its creation time (the
// zero time, -62135596800 seconds) and its empty request metadata.
inline constexpr const char* kEmptyMeta = "0a 0f 1a 0b 08 80 92 b8 c3 98 fe ff ff ff 01 42 00";

struct Forms {
  std::string hex;
  std::string json;
};

template <class R>
Forms FormsOf(const R& r) {
  auto j = r.MarshalJSON();
  EXPECT_TRUE(j.has_value()) << j.error().Text();
  return {record::testutil::MarshalHex(r), j ? *j : ""};
}

}  // namespace tkctl::rpc::event::testing
