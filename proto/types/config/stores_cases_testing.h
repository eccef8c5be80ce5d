// Helpers of the table-driven tests of the data protection, repository, agent, secret store,
// credential, registry and endpoint records: a fresh record of a name decoded from bytes and
// written as JSON (or read from JSON and written as bytes), the keys of its JSON object, and
// its column form by name.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "utils/json/nlohmann.h"

#include "proto/types/config/config_cases_testing.h"

namespace tkctl::types::config::by_name {

// Records given in the binary form and the JSON text each is written as, exactly.
struct JsonWriteCase {
  const char* record;
  const char* in;
  const char* json;
};

inline void ExpectJsonWrites(std::span<const JsonWriteCase> cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.record) + " " + c.in);
    auto out = JsonOf(c.record, c.in);
    ASSERT_TRUE(out.has_value()) << out.error().Text();
    EXPECT_EQ(*out, c.json);
  }
}

// JSON texts and the binary form of the record read from each.
struct JsonReadCase {
  const char* record;
  const char* json;
  const char* out;
};

inline void ExpectJsonReads(std::span<const JsonReadCase> cases) {
  using record::testutil::Hex;
  using record::testutil::Unhex;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.record) + " " + c.json);
    auto out = BytesOf(c.record, c.json);
    ASSERT_TRUE(out.has_value()) << out.error().Text();
    EXPECT_EQ(Hex(*out), Hex(Unhex(c.out)));
  }
}

// The members of a larger record's JSON object: its keys in order, and some members exactly.
struct JsonMembersCase {
  const char* record;
  const char* in;
  std::vector<std::string> keys;
  std::map<std::string, std::string> members;  // key -> the member's JSON text
};

inline void ExpectJsonMembers(std::span<const JsonMembersCase> cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.record) + " " + c.in);
    auto out = JsonOf(c.record, c.in);
    ASSERT_TRUE(out.has_value()) << out.error().Text();
    auto j = nlohmann::ordered_json::parse(*out);
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, c.keys);
    for (const auto& [key, text] : c.members) EXPECT_EQ(j[key].dump(), text) << key;
  }
}

// The column names of a fresh record, in order.
inline std::vector<std::string> ColumnNamesOf(const record::MessageTable& t) {
  std::vector<std::string> names;
  void* msg = t.ops()->create();
  auto cols = record::Columns(t, msg);
  t.ops()->destroy(msg);
  if (!cols) ADD_FAILURE() << cols.error().Text();
  if (cols)
    for (auto& c : *cols) names.push_back(c.name);
  return names;
}

inline std::vector<std::string> ColumnNames(const std::string& name) { return ColumnNamesOf(Table(name)); }

// The columns of the stored-record header that a kind embeds ("TovikMeta" or "TovikMetaV2").
inline std::vector<std::string> HeaderColumns(const std::string& header) {
  const auto* t = record::FindMessage("corvane.common.types.v2." + header);
  if (!t) ADD_FAILURE() << "not registered: " << header;
  return t ? ColumnNamesOf(*t) : std::vector<std::string>{};
}

// A kind's columns: its header's first, then `own`.
inline void ExpectKindColumns(const std::string& name, const std::string& header, const std::vector<std::string>& own) {
  SCOPED_TRACE(name);
  auto names = ColumnNames(name);
  auto head = HeaderColumns(header);
  ASSERT_FALSE(head.empty());
  ASSERT_GE(names.size(), head.size());
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + head.size()), head);
  EXPECT_EQ(std::vector<std::string>(names.begin() + head.size(), names.end()), own);
}

}  // namespace tkctl::types::config::by_name
