// JSON of config records by their names, for table-driven tests: a record decoded from given
// bytes and written as JSON, and a record read from JSON and written in both forms again.
#pragma once

#include <span>
#include <string>
#include <utility>

#include "proto/types/config/config_cases_testing.h"

namespace tkctl::types::config::json_cases {

// Its own namespace: the stores tests have JSON case tables of another shape in a unity file
// beside these.
using namespace by_name;

// A fresh record of that name, decoded from `hex`, written as JSON.
inline utils::Result<std::string> JsonOfHex(const std::string& name, const char* hex) {
  return WithFresh<utils::Result<std::string>>(name, [&](const record::MessageTable& t, void* msg) {
    auto done = record::Unmarshal(t, msg, record::testutil::Unhex(hex));
    return done ? record::MarshalJSON(t, msg) : utils::Result<std::string>(std::unexpected(done.error()));
  });
}

// A fresh record of that name read from JSON: its binary form and its JSON written again.
inline utils::Result<std::pair<std::string, std::string>> ReadJson(const std::string& name, const char* json) {
  using Out = utils::Result<std::pair<std::string, std::string>>;
  return WithFresh<Out>(name, [&](const record::MessageTable& t, void* msg) -> Out {
    if (auto done = record::UnmarshalJSON(t, msg, json); !done) return std::unexpected(done.error());
    auto bytes = record::Marshal(t, msg);
    if (!bytes) return std::unexpected(bytes.error());
    auto again = record::MarshalJSON(t, msg);
    if (!again) return std::unexpected(again.error());
    return std::pair{*bytes, *again};
  });
}

struct JsonWriteCase {
  const char* record;
  const char* in;    // the record, in the binary form
  const char* json;  // exactly as written
};

inline void ExpectJsonWrites(std::span<const JsonWriteCase> cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.record) + " " + c.in);
    auto out = JsonOfHex(c.record, c.in);
    ASSERT_TRUE(out.has_value()) << out.error().Text();
    EXPECT_EQ(*out, c.json);
  }
}

struct JsonReadCase {
  const char* record;
  const char* json;
  const char* bytes;  // the record read, in the binary form
  const char* again;  // and as JSON (null: not compared)
};

inline void ExpectJsonReads(std::span<const JsonReadCase> cases) {
  using record::testutil::Hex;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.record) + " " + c.json);
    auto out = ReadJson(c.record, c.json);
    ASSERT_TRUE(out.has_value()) << out.error().Text();
    EXPECT_EQ(Hex(out->first), Hex(record::testutil::Unhex(c.bytes)));
    if (c.again) {
      EXPECT_EQ(out->second, c.again);
    }
  }
}

}  // namespace tkctl::types::config::json_cases
