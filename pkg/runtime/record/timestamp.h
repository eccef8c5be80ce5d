// The well-known Timestamp record (seconds, nanos) as a plain record, for fields that hold it
// without time semantics, and the range test that every point in time passes on its way
// between a Time and the binary form.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pkg/runtime/record/record.h"

namespace tkctl::record {

struct Timestamp {
  int64_t seconds = 0;
  int32_t nanos = 0;

  static const MessageTable kTable;
  static constexpr std::string_view XXX_MessageName() { return "google.protobuf.Timestamp"; }
  int64_t GetSeconds() const { return seconds; }
  int32_t GetNanos() const { return nanos; }
  size_t Size() const { return record::Size(kTable, this); }
  utils::Result<std::string> Marshal() const { return record::Marshal(kTable, this); }
  utils::Result<void> Unmarshal(std::string_view data) { return record::Unmarshal(kTable, this, data); }
  void Reset() { *this = Timestamp(); }
  std::string String() const { return record::String(kTable, this); }
  bool operator==(const Timestamp&) const = default;
};

// The range test of the time conversion: "timestamp: %#v before 0001-01-01",
// "timestamp: %#v after 10000-01-01", "timestamp: %#v: nanos not in range [0, 1e9)", in that
// order; nullopt when the time is convertible.
std::optional<Error> CheckTimestamp(int64_t seconds, int32_t nanos);

}  // namespace tkctl::record
