/*
 * Converts a Timestamp record to a point in time and checks whether it lies in the supported
 * range. The two paths are independent: AsTime takes whatever the fields hold and normalizes it,
 * while CheckValid rejects a value and changes nothing. IsValid runs CheckValid and drops the
 * message, so the two cannot disagree.
 */
#include "proto/common/types/v1/timestamp_ops.h"

#include <string>

#include <fmt/format.h>

namespace tkctl::common::types::v1 {

namespace {

// The record in the protocol-buffers text form (fields at zero left out).
std::string ShortText(const Timestamp& ts) {
  std::string out;
  if (ts.seconds) out += fmt::format("seconds:{}", ts.seconds);
  if (ts.nanos) out += fmt::format("{}nanos:{}", out.empty() ? "" : " ", ts.nanos);
  return out;
}

}  // namespace

record::Time AsTime(const Timestamp* ts) {
  int64_t seconds = ts ? ts->seconds : 0;
  int64_t nanos = ts ? ts->nanos : 0;
  // Floor division: the nanosecond part always lands in 0..999999999.
  seconds += nanos / 1000000000;
  // The remainder keeps the sign of the dividend: nanos of -1 gives quotient 0 and remainder -1,
  // which the branch below turns into 999999999 with one second taken off.
  nanos %= 1000000000;
  if (nanos < 0) {
    nanos += 1000000000;
    --seconds;
  }
  return record::Time::Unix(seconds, static_cast<int32_t>(nanos));
}

std::optional<utils::Error> CheckValid(const Timestamp* ts) {
  // Null is tested first because every later check reads through the pointer.
  if (!ts) return utils::Error("proto: invalid nil Timestamp");
  if (ts->seconds < record::kMinSeconds)
    return utils::Error(fmt::format("proto: timestamp ({}) before 0001-01-01", ShortText(*ts)));
  if (ts->seconds > record::kMaxSeconds)
    return utils::Error(fmt::format("proto: timestamp ({}) after 9999-12-31", ShortText(*ts)));
  if (ts->nanos < 0 || ts->nanos > 999999999)
    return utils::Error(fmt::format("proto: timestamp ({}) has out-of-range nanos", ShortText(*ts)));
  return std::nullopt;
}

bool IsValid(const Timestamp* ts) { return !CheckValid(ts); }

}  // namespace tkctl::common::types::v1
