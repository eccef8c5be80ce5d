// What the decoder fuzz target does with one input: decode it as records of several shapes
// (binary and JSON), and, when it decodes, write it again and check the round trip. Shared by
// the libFuzzer target and the corpus replay test, so the replay runs the same checks.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "pkg/record/record.h"
#include "proto/tkctl/testdata/lists.rec.h"
#include "proto/tkctl/testdata/sample.rec.h"
#include "proto/tkctl/testdata/standard.rec.h"

namespace tkctl::record {

inline void FuzzOne(const uint8_t* data, size_t size) {
  std::string_view in(reinterpret_cast<const char*>(data), size);
  testdata::Sample s;
  if (s.Unmarshal(in)) {
    auto bytes = s.Marshal();
    testdata::Sample again;
    // Times out of range can be read only as errors, so a decoded record always writes again,
    // and reads back to the same bytes (bytes, not values: a NaN is not equal to itself).
    if (!bytes || !again.Unmarshal(*bytes)) std::abort();
    auto bytes_again = again.Marshal();
    if (!bytes_again || *bytes_again != *bytes) std::abort();
    (void)s.String();
    (void)s.MarshalJSON();
  }
  // Lists of every kind, maps of several key kinds: the writer's sizes must match its bytes.
  testdata::Lists l;
  if (l.Unmarshal(in)) {
    auto bytes = l.Marshal();
    if (!bytes || bytes->size() != l.Size()) std::abort();
    testdata::Lists again;
    if (!again.Unmarshal(*bytes)) std::abort();
    auto bytes_again = again.Marshal();
    if (!bytes_again || *bytes_again != *bytes) std::abort();
  }
  testdata::Leaf leaf;
  (void)leaf.Unmarshal(in);
  (void)SkipField(in.empty() ? std::string_view("\0", 1) : in);
  testdata::Sample j;
  if (j.UnmarshalJSON(in)) (void)j.MarshalJSON();
  // Struct, Value and ListValue: nested JSON values in both JSON forms and in binary.
  testdata::Dynamic d;
  if (d.Unmarshal(in)) {
    auto bytes = d.Marshal();
    testdata::Dynamic again;
    if (!bytes || !again.Unmarshal(*bytes)) std::abort();
    auto bytes_again = again.Marshal();
    if (!bytes_again || *bytes_again != *bytes) std::abort();
    (void)d.String();
    (void)d.MarshalJSON();
  }
  testdata::Dynamic dj;
  if (dj.UnmarshalJSON(in)) (void)dj.MarshalJSON();
  testdata::Plain p;
  if (p.UnmarshalJSON(in)) (void)p.MarshalJSON();
  testdata::Presence pr;
  if (pr.UnmarshalJSON(in)) (void)pr.MarshalJSON();
}

}  // namespace tkctl::record
