/*
 * Does the instant arithmetic behind the cool-down helpers and builds the starting condition
 * lists. Comparison and subtraction share one 128-bit nanosecond count. The secret store list is
 * spelled out with the named makers, while both snapshot lists are walked from their enumeration's
 * name table, so a newly named next value joins them by itself.
 */
#include "proto/types/config/conditions.h"

#include "pkg/runtime/record/timefmt.h"

namespace tkctl::types::config {
namespace {

__int128 Nanos(const record::Time& t) {
  // Widened before multiplying, since a 64-bit product would overflow beyond about 9.2 billion
  // seconds.
  return static_cast<__int128>(t.seconds) * 1000000000 + t.nanos;
}

}  // namespace

bool TimeBefore(const record::Time& a, const record::Time& b) { return Nanos(a) < Nanos(b); }

record::Time TimeMinus(const record::Time& t, int64_t nanos) {
  __int128 total = Nanos(t) - nanos;
  __int128 seconds = total / 1000000000;
  __int128 rest = total % 1000000000;
  // Division truncates toward zero, so a negative total can leave a negative remainder; borrowing
  // one second keeps nanos within 0 to 999999999. A total of -1 gives 0 and -1, then -1 and
  // 999999999.
  if (rest < 0) {
    rest += 1000000000;
    --seconds;
  }
  record::Time out = t;
  out.seconds = static_cast<int64_t>(seconds);
  out.nanos = static_cast<int32_t>(rest);
  return out;
}

namespace {

// One NotSet "not set" condition per value of the condition-type enumeration, walking its
// names from 0 upwards for as long as one exists.
template <class Condition, class Enum>
std::vector<Condition> OnePerType(const record::EnumTable& names, const record::Time& now) {
  std::vector<Condition> list;
  // Stops at the first number without a name, so values after a gap in the numbering would be left
  // out.
  for (int32_t n = 0; record::EnumName(names, n) != nullptr; ++n) {
    Condition c;
    c.type = static_cast<Enum>(n);
    c.status = ConditionStatus::NotSet;
    c.lastUpdated = now;
    c.reason = "not set";
    list.push_back(std::move(c));
  }
  return list;
}

}  // namespace

std::vector<SecretStoreCondition> DefaultSecretStoreConditions(const record::Time& now) {
  return {
      NewSecretStoreUpdatedCondition.At(now, ConditionStatus::Pending, "created"),
      NewSecretStoreDeletedCondition.At(now, ConditionStatus::NotSet, "not set"),
  };
}

std::vector<TaskSetSnapshotCondition> DefaultTaskSetSnapshotConditions(const record::Time& now) {
  return OnePerType<TaskSetSnapshotCondition, TaskSetSnapshotConditionType>(TaskSetSnapshotConditionType_table, now);
}

std::vector<WorkloadSnapshotCondition> DefaultWorkloadSnapshotConditions(const record::Time& now) {
  return OnePerType<WorkloadSnapshotCondition, WorkloadSnapshotConditionType>(WorkloadSnapshotConditionType_table,
                                                                               now);
}

}  // namespace tkctl::types::config
