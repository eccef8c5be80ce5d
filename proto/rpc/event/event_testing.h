// Test helpers of the event service records: a record's binary and JSON forms for comparison
// tables, and decoding a hex input into a fresh record.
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

// Decodes hex into a fresh R: its encoding again in hex, or the decoder's error text.
template <class R>
std::string Reencode(std::string_view hex) {
  R r;
  auto got = r.Unmarshal(record::testutil::Unhex(hex));
  if (!got) return got.error().Text();
  return record::testutil::MarshalHex(r);
}

template <class R>
R Decoded(std::string_view hex) {
  R r;
  auto got = r.Unmarshal(record::testutil::Unhex(hex));
  EXPECT_TRUE(got.has_value()) << got.error().Text();
  return r;
}

}  // namespace tkctl::rpc::event::testing
