#include "proto/types/config/conditions.h"

#include <chrono>

#include "pkg/runtime/record/timefmt.h"

namespace tkctl::types::config {
namespace {

__int128 Nanos(const record::Time& t) {
  return static_cast<__int128>(t.seconds) * 1000000000 + t.nanos;
}

}  // namespace

record::Time ConditionNow() { return record::TimeOf(std::chrono::system_clock::now()); }

bool TimeBefore(const record::Time& a, const record::Time& b) { return Nanos(a) < Nanos(b); }

record::Time TimeMinus(const record::Time& t, int64_t nanos) {
  __int128 total = Nanos(t) - nanos;
  __int128 seconds = total / 1000000000;
  __int128 rest = total % 1000000000;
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
// `now` gives the stamp of each entry (read once per entry).
template <class Condition, class Enum, class Now>
std::vector<Condition> OnePerType(const record::EnumTable& names, Now now) {
  std::vector<Condition> list;
  for (int32_t n = 0; record::EnumName(names, n) != nullptr; ++n) {
    Condition c;
    c.type = static_cast<Enum>(n);
    c.status = ConditionStatus::NotSet;
    c.lastUpdated = now();
    c.reason = "not set";
    list.push_back(std::move(c));
  }
  return list;
}

}  // namespace

const std::vector<SecretStoreCondition> DefaultSecretStoreConditions = {
    NewSecretStoreUpdatedCondition(ConditionStatus::Pending, "created"),
    NewSecretStoreDeletedCondition(ConditionStatus::NotSet, "not set"),
};

const std::vector<TaskSetSnapshotCondition> DefaultTaskSetSnapshotConditions =
    OnePerType<TaskSetSnapshotCondition, TaskSetSnapshotConditionType>(
        TaskSetSnapshotConditionType_table, ConditionNow);

std::vector<WorkloadSnapshotCondition> DefaultWorkloadSnapshotConditions() {
  return OnePerType<WorkloadSnapshotCondition, WorkloadSnapshotConditionType>(
      WorkloadSnapshotConditionType_table, ConditionNow);
}

std::vector<WorkloadSnapshotCondition> DefaultWorkloadSnapshotConditions(const record::Time& now) {
  return OnePerType<WorkloadSnapshotCondition, WorkloadSnapshotConditionType>(
      WorkloadSnapshotConditionType_table, [&now] { return now; });
}

}  // namespace tkctl::types::config
