// Test support of the edge view records: ids, decode-and-encode-again, one column's value.
#pragma once

#include <string>
#include <string_view>

#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/testing/schema_file_checks.h"
#include "proto/qorm/models/common/common.rec.h"

namespace tkctl::edge::view_testing {

inline common::TovikID Id(int64_t n, std::string hash = "") {
  common::TovikID id;
  id.id = n;
  id.hash_id = std::move(hash);
  return id;
}

// Decodes hex into a fresh R and encodes it again (hex), or "error: <text>".
template <class R>
std::string Again(std::string_view hex) {
  R r;
  auto got = r.Unmarshal(record::testutil::Unhex(hex));
  if (!got) return "error: " + got.error().Text();
  return record::testutil::MarshalHex(r);
}

// The value of one column of a record's row: its text, NULL, or "missing".
inline std::string Column(const record::MessageTable& t, const void* msg, std::string_view name) {
  auto cols = record::Columns(t, msg);
  if (!cols) return "error: " + cols.error().Text();
  for (const auto& c : *cols)
    if (c.name == name) return c.value ? *c.value : "NULL";
  return "missing";
}

}  // namespace tkctl::edge::view_testing
