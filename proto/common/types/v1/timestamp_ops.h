// Operations of the engine's own Timestamp record (common.types.v1.Timestamp) and of Metadata's
// version, which the record has in name only.
#pragma once

#include <cstdint>

#include "proto/common/types/v1/common.rec.h"
#include "proto/common/types/v1/timestamp.rec.h"
#include "pkg/runtime/record/record.h"

namespace tkctl::common::types::v1 {

// The point in time, in UTC: seconds plus nanos after the epoch, nanos outside 0..999999999
// carried into the seconds. An absent record (null) is the epoch itself. Never fails.
record::Time AsTime(const Timestamp* ts);

// Seconds within 0001-01-01T00:00:00Z .. 9999-12-31T23:59:59Z and nanos within 0..999999999.
bool IsValid(const Timestamp* ts);

// The first failing check of IsValid as an error ("invalid nil Timestamp", "timestamp (<text
// form>) before 0001-01-01", "... after 9999-12-31", "... has out-of-range nanos"), prefixed with
// the runtime's marker "proto: ".
std::optional<utils::Error> CheckValid(const Timestamp* ts);

// Metadata carries no version: setting one does nothing and reading one gives 0.
inline void SetVersion(Metadata&, uint32_t) {}
inline uint32_t GetVersion(const Metadata&) { return 0; }

}  // namespace tkctl::common::types::v1
