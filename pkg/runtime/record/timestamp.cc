#include "pkg/runtime/record/timestamp.h"

#include <cstddef>

#include <fmt/format.h>

namespace tkctl::record {

namespace {
constexpr char kStrings[] =
    "seconds\0Seconds\0nanos\0Nanos\0google.protobuf.Timestamp\0Timestamp\0*timestamppb.Timestamp";
consteval uint32_t S(std::string_view s) { return StringAt(kStrings, s); }
const FieldInfo kFields[] = {
    {1, Kind::kInt64, Card::kScalar, 0, 0, offsetof(Timestamp, seconds), S("seconds"), S("seconds"), S("Seconds"),
     S(""), 0},
    {2, Kind::kInt32, Card::kScalar, 0, 0, offsetof(Timestamp, nanos), S("nanos"), S("nanos"), S("Nanos"), S(""), 0},
};
const uint8_t kDense[] = {0, 1, 2};
const int32_t kPath[] = {0};
const TableSource kSource = {kStrings, kNoRefs, kFields, kDense, nullptr, kPath, nullptr, nullptr};
}  // namespace

const MessageTable Timestamp::kTable = {&kSource, S("google.protobuf.Timestamp"), S("Timestamp"),
                                        S("*timestamppb.Timestamp"), 0, 2, 2, 0, kNumberOrder, kInheritWire,
                                        &OpsFor<Timestamp>::kOps, nullptr, 0, 1};

std::optional<Error> CheckTimestamp(int64_t seconds, int32_t nanos) {
  auto shown = [&] { return fmt::format("&Timestamp{{Seconds:{}, Nanos:{}}}", seconds, nanos); };
  if (seconds < kMinSeconds) return Error(fmt::format("timestamp: {} before 0001-01-01", shown()));
  if (seconds > kMaxSeconds) return Error(fmt::format("timestamp: {} after 10000-01-01", shown()));
  if (static_cast<uint32_t>(nanos) >= 1000000000u)
    return Error(fmt::format("timestamp: {}: nanos not in range [0, 1e9)", shown()));
  return std::nullopt;
}

}  // namespace tkctl::record
