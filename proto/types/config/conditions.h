// Ready-made helpers for the conditions that config kinds report in their status: task-set
// snapshots, workload snapshots, agents, secret stores, catalogs and catalog apps (and the
// Velero condition record, which no status holds). Each helper is a constant callable with
// its condition type (and, for a predicate, its status) bound in, named by one rule:
//
//   New<Type>Condition(clock, status, reason) a condition of the type, stamped with the clock's now
//   Is<Type><Status>(kind)                    the kind holds a condition of the type and status
//   Is<Type>CooledDown(kind, nanoseconds, clock)
//                                             a Retry condition of the type is older than that
//   Get<Type>Condition(kind)                  a copy of the first condition of the type, or a
//                                             fresh one with status NotSet
//
// The helpers are generated from the tables of conditions_table.h; they hold no state, need
// no start-up work and may be called from any thread. A kind is any record whose
// `status.conditions` list holds the condition records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/timefmt.h"
#include "proto/types/config/conditions_table.h"
#include "proto/types/common/common.rec.h"
#include "proto/types/config/config.rec.h"
#include "utils/clock.h"

namespace tkctl::types::config {

using ConditionStatus = common::TovikConditionStatus;

// True when instant a lies strictly before instant b (zone offsets play no part).
bool TimeBefore(const record::Time& a, const record::Time& b);
// The instant `nanos` nanoseconds before t.
record::Time TimeMinus(const record::Time& t, int64_t nanos);

// ----- the four operations, by what they bind ------------------------------------------------

template <auto kType>
struct ConditionMaker {
  using Condition = ConditionRecordOf<decltype(kType)>;
  // Stamped with the time of the caller's clock.
  Condition operator()(utils::Clock& clock, ConditionStatus status, std::string reason) const {
    return At(record::TimeOf(clock.Now()), status, std::move(reason));
  }
  // The same stamped with the caller's instant.
  Condition At(const record::Time& now, ConditionStatus status, std::string reason) const {
    Condition c;
    c.type = kType;
    c.status = status;
    c.lastUpdated = now;
    c.reason = std::move(reason);
    return c;
  }
};

// Agent conditions also carry an optional payload.
template <AgentConditionType kType>
struct AgentConditionMaker {
  AgentCondition operator()(utils::Clock& clock, ConditionStatus status, std::string reason,
                            record::Ptr<AgentConditionPayload> payload = {}) const {
    return At(record::TimeOf(clock.Now()), status, std::move(reason), std::move(payload));
  }
  // The same stamped with the caller's instant.
  AgentCondition At(const record::Time& now, ConditionStatus status, std::string reason,
                    record::Ptr<AgentConditionPayload> payload = {}) const {
    AgentCondition c;
    c.type = kType;
    c.status = status;
    c.lastUpdated = now;
    c.reason = std::move(reason);
    c.payload = std::move(payload);
    return c;
  }
};

template <auto kType, ConditionStatus kStatus>
struct ConditionPredicate {
  template <class Kind>
  bool operator()(const Kind& kind) const {
    for (const auto& c : kind.status.conditions) {
      if (c.type == kType && c.status == kStatus) return true;
    }
    return false;
  }
};

template <auto kType>
struct ConditionCoolDown {
  template <class Kind>
  bool operator()(const Kind& kind, int64_t nanoseconds, utils::Clock& clock) const {
    return (*this)(kind, nanoseconds, record::TimeOf(clock.Now()));
  }
  template <class Kind>
  bool operator()(const Kind& kind, int64_t nanoseconds, const record::Time& now) const {
    for (const auto& c : kind.status.conditions) {
      if (c.type != kType || c.status != ConditionStatus::Retry) continue;
      if (TimeBefore(c.lastUpdated, TimeMinus(now, nanoseconds))) return true;
    }
    return false;
  }
};

template <auto kType>
struct ConditionGetter {
  using Condition = ConditionRecordOf<decltype(kType)>;
  template <class Kind>
  Condition operator()(const Kind& kind) const {
    for (const auto& c : kind.status.conditions) {
      if (c.type == kType) return c;
    }
    Condition fresh;
    fresh.type = kType;
    return fresh;
  }
};

// ----- the named helpers ---------------------------------------------------------------------

#define TK_CONDITION_MAKER(Enum, Type) \
  inline constexpr ConditionMaker<Enum::Type> New##Type##Condition{};
#define TK_AGENT_CONDITION_MAKER(Enum, Type) \
  inline constexpr AgentConditionMaker<Enum::Type> New##Type##Condition{};
#define TK_CONDITION_PREDICATE(Enum, Type, Status) \
  inline constexpr ConditionPredicate<Enum::Type, ConditionStatus::Status> Is##Type##Status{};
#define TK_CONDITION_COOL_DOWN(Enum, Type) \
  inline constexpr ConditionCoolDown<Enum::Type> Is##Type##CooledDown{};
#define TK_CONDITION_GETTER(Enum, Type) \
  inline constexpr ConditionGetter<Enum::Type> Get##Type##Condition{};

TK_CONFIG_CONDITION_MAKERS(TK_CONDITION_MAKER)
TK_CONFIG_AGENT_CONDITION_MAKERS(TK_AGENT_CONDITION_MAKER)
TK_CONFIG_CONDITION_PREDICATES(TK_CONDITION_PREDICATE)
TK_CONFIG_CONDITION_COOL_DOWNS(TK_CONDITION_COOL_DOWN)
TK_CONFIG_CONDITION_GETTERS(TK_CONDITION_GETTER)

#undef TK_CONDITION_MAKER
#undef TK_AGENT_CONDITION_MAKER
#undef TK_CONDITION_PREDICATE
#undef TK_CONDITION_COOL_DOWN
#undef TK_CONDITION_GETTER

// ----- default condition lists ---------------------------------------------------------------

// Each list is stamped with the instant its caller hands in (the time of its own clock).
// Secret store: SecretStoreUpdated Pending "created", then SecretStoreDeleted NotSet "not set".
std::vector<SecretStoreCondition> DefaultSecretStoreConditions(const record::Time& now);
// One NotSet "not set" condition per task-set snapshot condition type, in type order.
std::vector<TaskSetSnapshotCondition> DefaultTaskSetSnapshotConditions(const record::Time& now);
// One NotSet "not set" condition per workload snapshot condition type, in type order.
std::vector<WorkloadSnapshotCondition> DefaultWorkloadSnapshotConditions(const record::Time& now);

}  // namespace tkctl::types::config
