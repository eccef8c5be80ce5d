// Test helpers of the infrastructure API's messages: the JSON form of a message for comparison
// tables, the decoding error of some bytes, and a metadata record's binary form.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "pkg/runtime/record/testing/schema_file_checks.h"
#include "proto/types/common/common.rec.h"

namespace tkctl::rpc::infraapiserver::testing {

template <class R>
std::string Json(const R& r) {
  auto j = r.MarshalJSON();
  EXPECT_TRUE(j.has_value()) << j.error().Text();
  return j ? *j : "";
}

// The bytes of an empty TovikMeta in hex (its creation time and request metadata are always
// written), and of field 1 holding it.
inline std::string EmptyMetaHex() { return record::testutil::MarshalHex(types::common::TovikMeta{}); }
inline std::string EmptyMetaFieldHex() {
  std::string meta = record::testutil::Unhex(EmptyMetaHex());
  return record::testutil::Hex(std::string("\x0a") + static_cast<char>(meta.size()) + meta);
}

}  // namespace tkctl::rpc::infraapiserver::testing
