// Test data support: a record's three forms side by side with the bytes and JSON texts a table
// of cases expects, for the tests of this package.
#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "pkg/runtime/record/testing/schema_file_checks.h"

namespace tkctl::eaas::types::v1::testing {

// A record's binary, plain JSON and protocol-buffers JSON forms, and its binary and plain forms
// read back and written again in binary ("unreadable" when a read fails).
struct Forms {
  std::string hex, plain, proto, hex_back, plain_back;
};
template <class R>
Forms FormsOf(const R& r) {
  namespace tu = record::testutil;
  Forms f{tu::MarshalHex(r), *r.MarshalPlainJSON(), *r.MarshalJSON(), "unreadable", "unreadable"};
  R from_bytes, from_plain;
  if (from_bytes.Unmarshal(tu::Unhex(f.hex))) f.hex_back = tu::MarshalHex(from_bytes);
  if (from_plain.UnmarshalPlainJSON(f.plain)) f.plain_back = tu::MarshalHex(from_plain);
  return f;
}

struct FormsCase {
  const char* what;
  Forms got;
  const char* hex;
  const char* plain;
  const char* proto;  // null: the same as plain
};

// Each case's forms are the ones it expects, and both read-backs give its bytes again.
inline void ExpectForms(std::span<const FormsCase> cases) {
  namespace tu = record::testutil;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string want = tu::Hex(tu::Unhex(c.hex));
    EXPECT_EQ(c.got.hex, want);
    EXPECT_EQ(c.got.hex_back, want);
    EXPECT_EQ(c.got.plain_back, want);
    EXPECT_EQ(c.got.plain, c.plain);
    EXPECT_EQ(c.got.proto, c.proto ? c.proto : c.plain);
  }
}

}  // namespace tkctl::eaas::types::v1::testing
