// Test support of the kinds whose status is read from a published snapshot's conditions.
#pragma once

#include <cstdint>

#include "proto/types/config/config.rec.h"

namespace tkctl::hub::storage::snapshot_testing {

// A snapshot condition of `type` in `status` for `reason`, last updated `at` seconds after the epoch.
inline ::tkctl::types::config::WorkloadSnapshotCondition Cond(::tkctl::types::config::WorkloadSnapshotConditionType type,
                                                              ::tkctl::types::common::TovikConditionStatus status,
                                                              int64_t at, const char* reason = "") {
  ::tkctl::types::config::WorkloadSnapshotCondition c;
  c.type = type;
  c.status = status;
  c.lastUpdated = record::Time::Unix(at);
  c.reason = reason;
  return c;
}

}  // namespace tkctl::hub::storage::snapshot_testing
