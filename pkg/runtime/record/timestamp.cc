/*
 * Describes the seconds-and-nanos record to the shared codec through constant tables, and holds
 * the range test for time conversion. The member functions in the header hand kTable to the
 * generic size, marshal and unmarshal code, which finds both fields by the offsets given here.
 */
#include "pkg/runtime/record/timestamp.h"

#include <cstddef>

#include <fmt/format.h>

namespace tkctl::record {

// Named apart from the well-known records' pool and helper (wkt.cc): the library compiles as
// one unity file.
namespace {
constexpr char kTimestampStrings[] =
    "seconds\0Seconds\0nanos\0Nanos\0google.protobuf.Timestamp\0Timestamp\0*timestamppb.Timestamp";
consteval uint32_t TsAt(std::string_view s) { return StringAt(kTimestampStrings, s); }
const FieldInfo kFields[] = {
    {1, Kind::kInt64, Card::kScalar, 0, 0, offsetof(Timestamp, seconds), TsAt("seconds"), TsAt("seconds"),
     TsAt("Seconds"), TsAt(""), 0},
    {2, Kind::kInt32, Card::kScalar, 0, 0, offsetof(Timestamp, nanos), TsAt("nanos"), TsAt("nanos"), TsAt("Nanos"),
     TsAt(""), 0},
};
// Indexed by field number; the rows stand in number order from 1 without gaps, so each entry
// equals its index.
const uint8_t kDense[] = {0, 1, 2};
const int32_t kPath[] = {0};
const TableSource kSource = {kTimestampStrings, kNoRefs, kFields, kDense, nullptr, kPath, nullptr, nullptr};
}  // namespace

const MessageTable Timestamp::kTable = {&kSource, TsAt("google.protobuf.Timestamp"), TsAt("Timestamp"),
                                        TsAt("*timestamppb.Timestamp"), 0, 2, 2, 0, kNumberOrder, kInheritWire,
                                        &OpsFor<Timestamp>::kOps, nullptr, 0, 1};

std::optional<Error> CheckTimestamp(int64_t seconds, int32_t nanos) {
  auto shown = [&] { return fmt::format("&Timestamp{{Seconds:{}, Nanos:{}}}", seconds, nanos); };
  if (seconds < kMinSeconds) return Error(fmt::format("timestamp: {} before 0001-01-01", shown()));
  if (seconds > kMaxSeconds) return Error(fmt::format("timestamp: {} after 10000-01-01", shown()));
  // The unsigned cast covers both ends in one comparison: -1 becomes 4294967295 and is refused
  // just as 1000000000 is, while 999999999 passes.
  if (static_cast<uint32_t>(nanos) >= 1000000000u)
    return Error(fmt::format("timestamp: {}: nanos not in range [0, 1e9)", shown()));
  return std::nullopt;
}

}  // namespace tkctl::record
