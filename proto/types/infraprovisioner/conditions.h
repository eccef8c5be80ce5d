// Condition helpers of the provisioner runtime: for each step of a run (its condition type) a
// constructor of a new condition, a getter of the step's condition, a cool-down test of a
// retried step and predicates of the step's status, as constant function objects made by four
// factories; and the default condition list of a new run.
//
// Every operation walks `status.conditions` of the runtime it is given in stored order, compares
// types and statuses as whole numbers, changes nothing and never fails.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "pkg/runtime/record/record.h"
#include "proto/types/infraprovisioner/infraprovisioner.rec.h"
#include "utils/clock.h"

namespace tkctl::types::infraprovisioner {

using ConditionStatus = common::TovikConditionStatus;
using ConditionType = InfraProvisionerRuntimeConditionType;

// A constructor: (clock, status, reason) gives a new condition of the captured type, stamped
// with the clock's time in the local zone, retry count 0.
struct RuntimeConditionBuilder {
  ConditionType type;
  InfraProvisionerRuntimeCondition operator()(utils::Clock& clock, ConditionStatus status, std::string reason) const;
};

// A predicate: whether some condition has the captured type and status.
struct RuntimeConditionIs {
  ConditionType type;
  ConditionStatus status;
  bool operator()(const InfraProvisionerRuntime& runtime) const;
};

// A cool-down test: whether some condition of the captured type in Retry was last updated
// strictly before now minus `wait` (a negative wait moves the limit into the future): `now` from
// the caller, or the time of its clock.
struct RuntimeConditionCooledDown {
  ConditionType type;
  bool operator()(const InfraProvisionerRuntime& runtime, std::chrono::nanoseconds wait, utils::Clock& clock) const;
  bool operator()(const InfraProvisionerRuntime& runtime, std::chrono::nanoseconds wait, const record::Time& now) const;
};

// A getter: a copy of the first condition of the captured type, or a NotSet condition of that
// type with the zero time when there is none.
struct RuntimeConditionGetter {
  ConditionType type;
  InfraProvisionerRuntimeCondition operator()(const InfraProvisionerRuntime& runtime) const;
};

// The factories of the operations below.
namespace conditions_detail {
constexpr RuntimeConditionBuilder newInfraProvisionerRuntimeCondition(ConditionType t) { return {t}; }
constexpr RuntimeConditionIs isInfraProvisionerRuntimeCondition(ConditionType t, ConditionStatus s) { return {t, s}; }
constexpr RuntimeConditionCooledDown isInfraProvisionerRuntimeCooledDown(ConditionType t) { return {t}; }
constexpr RuntimeConditionGetter getInfraProvisionerRuntimeCondition(ConditionType t) { return {t}; }
}  // namespace conditions_detail

// The conditions of a new run: one per condition type, 0 upward while the type has a name,
// each NotSet with the reason "not set", stamped once, when first asked for, with the time of the
// clock of that call.
const std::vector<InfraProvisionerRuntimeCondition>& DefaultInfraProvisionerRuntimeConditions(utils::Clock& clock);

#define TK_PROVISIONER_NEW(T) \
  inline constexpr RuntimeConditionBuilder New##T##Condition = conditions_detail::newInfraProvisionerRuntimeCondition(ConditionType::T);
#define TK_PROVISIONER_GET(T) \
  inline constexpr RuntimeConditionGetter Get##T##Condition = conditions_detail::getInfraProvisionerRuntimeCondition(ConditionType::T);
#define TK_PROVISIONER_COOLED(T) \
  inline constexpr RuntimeConditionCooledDown Is##T##CooledDown = conditions_detail::isInfraProvisionerRuntimeCooledDown(ConditionType::T);
#define TK_PROVISIONER_IS(T, S) \
  inline constexpr RuntimeConditionIs Is##T##S = conditions_detail::isInfraProvisionerRuntimeCondition(ConditionType::T, ConditionStatus::S);

// Every type has a constructor, a cool-down test and the NotSet, Pending, Success, Failed and
// Retry predicates.
#define TK_PROVISIONER_STEP(T) \
  TK_PROVISIONER_NEW(T)        \
  TK_PROVISIONER_COOLED(T)     \
  TK_PROVISIONER_IS(T, NotSet) \
  TK_PROVISIONER_IS(T, Pending) \
  TK_PROVISIONER_IS(T, Success) \
  TK_PROVISIONER_IS(T, Failed) \
  TK_PROVISIONER_IS(T, Retry)

TK_PROVISIONER_STEP(InfraProvisionerRuntimeUpdateSnapshotArtifact)
TK_PROVISIONER_STEP(InfraProvisionerRuntimeAssignAgent)
TK_PROVISIONER_STEP(InfraProvisionerRuntimeInit)
TK_PROVISIONER_STEP(InfraProvisionerRuntimeExecute)
TK_PROVISIONER_STEP(InfraProvisionerRuntimeOutput)
TK_PROVISIONER_STEP(InfraProvisionerRuntimeRollback)
TK_PROVISIONER_STEP(InfraProvisionerRuntimeCleanup)
TK_PROVISIONER_STEP(InfraProvisionerRuntimeAbort)

// Getters: every type but Rollback.
TK_PROVISIONER_GET(InfraProvisionerRuntimeUpdateSnapshotArtifact)
TK_PROVISIONER_GET(InfraProvisionerRuntimeAssignAgent)
TK_PROVISIONER_GET(InfraProvisionerRuntimeInit)
TK_PROVISIONER_GET(InfraProvisionerRuntimeExecute)
TK_PROVISIONER_GET(InfraProvisionerRuntimeOutput)
TK_PROVISIONER_GET(InfraProvisionerRuntimeCleanup)
TK_PROVISIONER_GET(InfraProvisionerRuntimeAbort)

// InProgress: Init, Execute, Output and Cleanup only; Skipped: Cleanup only.
TK_PROVISIONER_IS(InfraProvisionerRuntimeInit, InProgress)
TK_PROVISIONER_IS(InfraProvisionerRuntimeExecute, InProgress)
TK_PROVISIONER_IS(InfraProvisionerRuntimeOutput, InProgress)
TK_PROVISIONER_IS(InfraProvisionerRuntimeCleanup, InProgress)
TK_PROVISIONER_IS(InfraProvisionerRuntimeCleanup, Skipped)

#undef TK_PROVISIONER_STEP
#undef TK_PROVISIONER_IS
#undef TK_PROVISIONER_COOLED
#undef TK_PROVISIONER_GET
#undef TK_PROVISIONER_NEW

}  // namespace tkctl::types::infraprovisioner
