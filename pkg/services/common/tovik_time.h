// TovikTime: the point in time that stored records of other families hold as an optional
// reference. Binary form: seconds and nanos as plain varints; JSON: RFC 3339 in UTC; column:
// "YYYY-MM-DD hh:mm:ss[.fraction]+00:00:00".
#pragma once

#include <optional>

#include "pkg/runtime/record/column.h"
#include "pkg/runtime/record/record.h"
#include "proto/qorm/models/common/common.rec.h"

namespace tkctl::common {

// The range test: "timestamp: nil Timestamp", "timestamp: %v before 0001-01-01",
// "timestamp: %v after 10000-01-01", "timestamp: %v: nanos not in range [0, 1e9)" (%v the
// record's compact text form).
utils::Result<void> ValidateTimestamp(const TovikTime* t);

// The point in UTC (nanos outside 0..999999999 carried into the seconds; an absent record is the
// Unix epoch) and the range test's error, if any: the point is given either way.
struct PointAndError {
  record::Time point;
  std::optional<utils::Error> error;
};
PointAndError ToTime(const TovikTime* t);

utils::Result<TovikTime> NewTovikTime(const record::Time& t);

utils::Result<std::string> MarshalJSON(const TovikTime* t);  // empty for an absent record
utils::Result<void> UnmarshalJSON(TovikTime* t, std::string_view raw);
utils::Result<record::ColumnValue> Value(const TovikTime* t);
utils::Result<void> Scan(TovikTime* t, const record::ColumnValue& v);

// The date-time texts a timestamp column may hold (UTC when they carry no zone).
utils::Result<record::Time> ParseColumnTime(std::string_view text);

}  // namespace tkctl::common
