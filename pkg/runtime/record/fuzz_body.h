// What the decoder fuzz target does with one input: decode it as records of several shapes
// (binary and JSON), and, when it decodes, write it again and check the round trip, and have
// every other writer (text, YAML, columns) take what was read. Shared by the libFuzzer target
// and the corpus replay test, so the replay runs the same checks.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "pkg/runtime/record/fuzz_writers.h"
#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/records_list.h"
#include "proto/tkctl/testdata/lists.rec.h"
#include "proto/tkctl/testdata/sample.rec.h"
#include "proto/tkctl/testdata/standard.rec.h"

namespace tkctl::record {

// A record that decoded writes again, in as many bytes as its size says, and what it writes
// reads back to the same bytes (bytes, not values: a NaN is not equal to itself). Times out of
// range can be read only as errors, so a decoded record always writes again.
template <class T>
void CheckBinaryRoundTrip(const T& r) {
  auto bytes = r.Marshal();
  if (!bytes || bytes->size() != r.Size()) std::abort();
  T again;
  if (!again.Unmarshal(*bytes)) std::abort();
  auto bytes_again = again.Marshal();
  if (!bytes_again || *bytes_again != *bytes) std::abort();
}

// One record type of a family's fuzz target. Binary: decoded from the input and, when it
// decodes, written again to the same bytes, as JSON and by every other writer. Json: read from
// the input as JSON and, when it reads, written as JSON and by every other writer.
template <class T>
void FuzzBinary(std::string_view in) {
  T r;
  if (!r.Unmarshal(in)) return;
  CheckBinaryRoundTrip(r);
  (void)r.MarshalJSON();
  RunOtherWriters(r);
}

template <class T>
void FuzzJson(std::string_view in) {
  T r;
  if (!r.UnmarshalJSON(in)) return;
  (void)r.MarshalJSON();
  RunOtherWriters(r);
}

// Both of the above for each record type of a family's fuzz target, in the order given.
template <class... T>
void FuzzBinaryAndJson(std::string_view in) {
  ((FuzzBinary<T>(in), FuzzJson<T>(in)), ...);
}

// The input read as each record type of a target's list (pkg/runtime/record/records_list.h).
template <class... T>
void FuzzBinaryEach(Records<T...>, std::string_view in) {
  (FuzzBinary<T>(in), ...);
}

template <class... T>
void FuzzJsonEach(Records<T...>, std::string_view in) {
  (FuzzJson<T>(in), ...);
}

inline void FuzzOne(const uint8_t* data, size_t size) {
  std::string_view in(reinterpret_cast<const char*>(data), size);
  testdata::Sample s;
  if (s.Unmarshal(in)) {
    CheckBinaryRoundTrip(s);
    (void)s.MarshalJSON();
    RunOtherWriters(s);
  }
  // Lists of every kind, maps of several key kinds.
  testdata::Lists l;
  if (l.Unmarshal(in)) CheckBinaryRoundTrip(l);
  testdata::Leaf leaf;
  (void)leaf.Unmarshal(in);
  (void)SkipField(in.empty() ? std::string_view("\0", 1) : in);
  testdata::Sample j;
  if (j.UnmarshalJSON(in)) {
    (void)j.MarshalJSON();
    RunOtherWriters(j);
  }
  // A oneof of scalars and a record: at most one member held, as optional members.
  testdata::Choice c;
  if (c.Unmarshal(in)) {
    CheckBinaryRoundTrip(c);
    (void)c.MarshalJSON();
    RunOtherWriters(c);
  }
  // Struct, Value and ListValue: nested JSON values in both JSON forms and in binary.
  testdata::Dynamic d;
  if (d.Unmarshal(in)) {
    CheckBinaryRoundTrip(d);
    (void)d.MarshalJSON();
    RunOtherWriters(d);
  }
  testdata::Dynamic dj;
  if (dj.UnmarshalJSON(in)) (void)dj.MarshalJSON();
  testdata::Plain p;
  if (p.UnmarshalJSON(in)) (void)p.MarshalJSON();
  testdata::Presence pr;
  if (pr.UnmarshalJSON(in)) {
    (void)pr.MarshalJSON();
    RunOtherWriters(pr);
  }
}

}  // namespace tkctl::record
