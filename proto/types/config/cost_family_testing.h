// Table runners for the cost, chargeback and tag records by name: the JSON a record writes
// after decoding given bytes, the bytes a record holds after reading given JSON, and its
// columns. Shared by the tests of those families beside the binary runners of
// config_cases_testing.h.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "utils/json/nlohmann.h"

#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/testing/testutil.h"
#include "proto/types/config/config_cases_testing.h"

namespace tkctl::types::config::cost_family_testing {

using record::testutil::Hex;
using record::testutil::Unhex;
using by_name::BytesOf;
using by_name::ColumnsOf;
using by_name::JsonOf;

struct JsonWriteCase {
  const char* record;
  const char* in;    // the record, in the binary form
  const char* json;  // exactly as written
};

inline void ExpectJsonWrites(std::span<const JsonWriteCase> cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.record) + " " + c.in);
    auto out = JsonOf(c.record, c.in);
    ASSERT_TRUE(out.has_value()) << out.error().Text();
    EXPECT_EQ(*out, c.json);
  }
}

struct JsonReadCase {
  const char* record;
  const char* json;
  const char* out;  // the record read, in the binary form; null: reading fails
};

inline void ExpectJsonReads(std::span<const JsonReadCase> cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.record) + " " + c.json);
    auto out = BytesOf(c.record, c.json);
    if (!c.out) {
      EXPECT_FALSE(out.has_value());
      continue;
    }
    ASSERT_TRUE(out.has_value()) << out.error().Text();
    EXPECT_EQ(Hex(*out), Hex(Unhex(c.out)));
  }
}

// The top-level keys a record writes, in order, and what it writes under one of them.
struct JsonKeysCase {
  const char* record;
  const char* in;  // the record, in the binary form
  std::vector<std::string> keys;
  const char* key = nullptr;     // with `member`: the key whose value is checked
  const char* member = nullptr;  // that value, exactly as written
};

inline void ExpectJsonKeys(std::span<const JsonKeysCase> cases) {
  using Json = nlohmann::ordered_json;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.record) + " " + c.in);
    auto out = JsonOf(c.record, c.in);
    ASSERT_TRUE(out.has_value()) << out.error().Text();
    Json j = Json::parse(*out);
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, c.keys);
    if (c.key) {
      ASSERT_TRUE(j.contains(c.key));
      EXPECT_EQ(j[c.key].dump(), c.member);
    }
  }
}

}  // namespace tkctl::types::config::cost_family_testing
