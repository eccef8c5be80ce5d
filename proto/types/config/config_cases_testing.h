// Table-driven cases over the config records by their names: a fresh record of a name from
// the registry, its binary form after decoding given bytes (or the decoding error), and the
// runners of the binary example and error-text tables that the record tests share.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/testutil.h"

namespace tkctl::types::config::by_name {

inline const record::MessageTable& Table(const std::string& name) {
  const auto* t = record::FindMessage("corvane.config.types.v2." + name);
  if (!t) ADD_FAILURE() << "not registered: " << name;
  return *t;
}

// Runs fn on a fresh record of that name and returns what it returns.
template <class R>
R WithFresh(const std::string& name, const std::function<R(const record::MessageTable&, void*)>& fn) {
  const auto& t = Table(name);
  void* msg = t.ops()->create();
  R out = fn(t, msg);
  t.ops()->destroy(msg);
  return out;
}

// Decodes `in` into a fresh record and encodes it again.
inline utils::Result<std::string> RoundTrip(const std::string& name, std::string_view in) {
  return WithFresh<utils::Result<std::string>>(name, [&](const record::MessageTable& t, void* msg) {
    auto done = record::Unmarshal(t, msg, in);
    return done ? record::Marshal(t, msg) : utils::Result<std::string>(std::unexpected(done.error()));
  });
}

struct BinaryCase {
  const char* record;
  const char* in;
  const char* out;  // null: the same bytes as `in`
};

inline void ExpectBinaryCases(std::span<const BinaryCase> cases) {
  using record::testutil::Hex;
  using record::testutil::Unhex;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.record) + " " + c.in);
    auto out = RoundTrip(c.record, Unhex(c.in));
    ASSERT_TRUE(out.has_value()) << out.error().Text();
    EXPECT_EQ(Hex(*out), Hex(Unhex(c.out ? c.out : c.in)));
  }
}

struct ErrorCase {
  const char* record;
  const char* in;
  const char* error;
};

inline void ExpectErrorCases(std::span<const ErrorCase> cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.record) + " " + c.in);
    auto out = RoundTrip(c.record, record::testutil::Unhex(c.in));
    ASSERT_FALSE(out.has_value());
    EXPECT_EQ(out.error().Text(), c.error);
  }
}

// A fresh record of that name, decoded from `hex`, written as JSON.
inline utils::Result<std::string> JsonOf(const std::string& name, const char* hex) {
  return WithFresh<utils::Result<std::string>>(name, [&](const record::MessageTable& t, void* msg) {
    auto done = record::Unmarshal(t, msg, record::testutil::Unhex(hex));
    return done ? record::MarshalJSON(t, msg) : utils::Result<std::string>(std::unexpected(done.error()));
  });
}

// A fresh record of that name, read from JSON, in the binary form.
inline utils::Result<std::string> BytesOf(const std::string& name, const char* json) {
  return WithFresh<utils::Result<std::string>>(name, [&](const record::MessageTable& t, void* msg) {
    auto done = record::UnmarshalJSON(t, msg, json);
    return done ? record::Marshal(t, msg) : utils::Result<std::string>(std::unexpected(done.error()));
  });
}

// A record's columns by name (a NULL column as nullopt); a failure is reported to the test.
inline std::map<std::string, std::optional<std::string>> ColumnsOf(const record::MessageTable& t, const void* r) {
  std::map<std::string, std::optional<std::string>> out;
  auto cols = record::Columns(t, r);
  if (!cols) ADD_FAILURE() << cols.error().Text();
  if (cols)
    for (auto& c : *cols) out[c.name] = c.value;
  return out;
}

}  // namespace tkctl::types::config::by_name
