#include "proto/types/cluster/controller/conditions.h"

#include "pkg/runtime/record/timefmt.h"

namespace tkctl::types::cluster::controller {

namespace {

using Types = std::vector<std::string>;

template <class Record>
ConditionCheck<Record> Check(std::string_view status, const Types& types, bool any) {
  std::vector<ConditionCheckOption> options{WithConditionStatus(status)};
  for (const auto& t : types) options.push_back(WithConditionType(t));
  if (any) options.push_back(WithConditionShortCircuit());
  return ConditionCheck<Record>(options);
}

}  // namespace

template <class Condition>
Condition ConditionConstructor<Condition>::operator()(std::string_view status, std::string_view reason,
                                                     utils::Clock& clock) const {
  Condition c;
  c.type = type_;
  c.status = std::string(status);
  c.reason = std::string(reason);
  c.lastUpdateTime = record::TimeOf(clock.Now());
  return c;
}

ConditionCheckOption WithConditionType(std::string_view type) {
  return [t = std::string(type)](ConditionCheckOptions& o) { o.conditionTypes.push_back(t); };
}

ConditionCheckOption WithConditionStatus(std::string_view status) {
  return [s = std::string(status)](ConditionCheckOptions& o) { o.conditionStatus = s; };
}

ConditionCheckOption WithConditionShortCircuit() {
  return [](ConditionCheckOptions& o) { o.shortCircuit = true; };
}

template <class Record>
ConditionCheck<Record>::ConditionCheck(const std::vector<ConditionCheckOption>& options) {
  for (const auto& apply : options) apply(options_);
}

template <class Record>
bool ConditionCheck<Record>::operator()(const Record& record) const {
  const auto& o = options_;
  bool all = true;
  bool found = false;
  for (const auto& c : record.status.conditions) {
    for (const auto& type : o.conditionTypes) {
      if (c.type != type) continue;
      if (o.shortCircuit) {
        if (c.status == o.conditionStatus) return true;
        continue;
      }
      found = true;
      if (c.status != o.conditionStatus) all = false;
    }
  }
  return !o.shortCircuit && all && found;
}

template <class Record>
std::string ConditionReason<Record>::operator()(const Record& record) const {
  const auto& conditions = record.status.conditions;
  auto matches = [&](const auto& c, const std::string& type) { return c.type == type && c.status == status_; };
  if (search_ == ReasonSearch::kTypesFirst) {
    for (const auto& type : types_)
      for (const auto& c : conditions)
        if (matches(c, type)) return c.reason;
  } else {
    for (const auto& c : conditions)
      for (const auto& type : types_)
        if (matches(c, type)) return c.reason;
  }
  return "";
}

template class ConditionConstructor<TaskCondition>;
template class ConditionConstructor<TaskletCondition>;
template class ConditionConstructor<NamespaceCondition>;
template class ConditionCheck<Task>;
template class ConditionCheck<Tasklet>;
template class ConditionCheck<Namespace>;
template class ConditionReason<Task>;
template class ConditionReason<Tasklet>;
template class ConditionReason<Namespace>;

// The package values, each made on its first use and only read afterwards.
#define TKCTL_LAZY(Type, name, ...)                   \
  constinit const Lazy<Type> name([]() -> const Type& { \
    static const Type value(__VA_ARGS__);             \
    return value;                                     \
  })
using NT = NamespaceConditionType;
using TLT = TaskletConditionType;
using TT = TaskConditionType;
using CS = ConditionStatus;
using NS = std::string;

TKCTL_LAZY(ConditionConstructor<NamespaceCondition>, NewNamespaceUpsertCondition, NT::NamespaceUpsert);
TKCTL_LAZY(ConditionConstructor<NamespaceCondition>, NewNamespaceInitCondition, NT::NamespaceInit);
TKCTL_LAZY(ConditionConstructor<NamespaceCondition>, NewNamespaceCreateCondition, NT::NamespaceCreate);
TKCTL_LAZY(ConditionConstructor<NamespaceCondition>, NewNamespacePostCreateCondition, NT::NamespacePostCreate);
TKCTL_LAZY(ConditionConstructor<NamespaceCondition>, NewNamespacePreDeleteCondition, NT::NamespacePreDelete);
TKCTL_LAZY(ConditionConstructor<NamespaceCondition>, NewNamespaceReadyCondition, NT::NamespaceReady);
TKCTL_LAZY(ConditionConstructor<TaskletCondition>, NewTaskletUpsertCondition, TLT::TaskletUpsert);
TKCTL_LAZY(ConditionConstructor<TaskletCondition>, NewTaskletInitCondition, TLT::TaskletInit);
TKCTL_LAZY(ConditionConstructor<TaskletCondition>, NewTaskletInstallCondition, TLT::TaskletInstall);
TKCTL_LAZY(ConditionConstructor<TaskletCondition>, NewTaskletPostInstallCondition, TLT::TaskletPostInstall);
TKCTL_LAZY(ConditionConstructor<TaskletCondition>, NewTaskletPreDeleteCondition, TLT::TaskletPreDelete);
TKCTL_LAZY(ConditionConstructor<TaskletCondition>, NewTaskletReadyCondition, TLT::TaskletReady);
TKCTL_LAZY(ConditionConstructor<TaskCondition>, NewTaskUpsertCondition, TT::TaskUpsert);
TKCTL_LAZY(ConditionConstructor<TaskCondition>, NewTaskInitCondition, TT::TaskInit);
TKCTL_LAZY(ConditionConstructor<TaskCondition>, NewTaskletCreateCondition, TT::TaskletCreate);
TKCTL_LAZY(ConditionConstructor<TaskCondition>, NewTaskPreDeleteCondition, TT::TaskPreDelete);
TKCTL_LAZY(ConditionConstructor<TaskCondition>, NewTaskReadyCondition, TT::TaskReady);

TKCTL_LAZY(ConditionReason<Task>, TaskReadyFailedReason, CS::Failed, {NS(TT::TaskReady)}, ReasonSearch::kTypesFirst);
TKCTL_LAZY(ConditionReason<Task>, TaskSetupFailedReason,
           CS::Failed, {NS(TT::TaskInit), NS(TT::TaskletCreate)}, ReasonSearch::kTypesFirst);
TKCTL_LAZY(ConditionReason<Tasklet>, TaskletReadyFailedReason,
           CS::Failed, {NS(TLT::TaskletReady)}, ReasonSearch::kConditionsFirst);
TKCTL_LAZY(ConditionReason<Tasklet>, TaskletFailedReason,
           CS::Failed,
           {NS(TLT::TaskletInit), NS(TLT::TaskletInstall), NS(TLT::TaskletPostInstall), NS(TLT::TaskletReady)},
           ReasonSearch::kConditionsFirst);
TKCTL_LAZY(ConditionReason<Namespace>, NamespaceSetupFailedReason,
           CS::Failed, {NS(NT::NamespaceInit), NS(NT::NamespaceCreate), NS(NT::NamespacePostCreate)},
           ReasonSearch::kTypesFirst);
TKCTL_LAZY(ConditionReason<Namespace>, NamespaceReadyFailedReason,
           CS::Failed, {NS(NT::NamespaceReady)}, ReasonSearch::kTypesFirst);

namespace {
Types NamespaceSetup() { return {NS(NT::NamespaceInit), NS(NT::NamespaceCreate), NS(NT::NamespacePostCreate)}; }
Types TaskSetup() { return {NS(TT::TaskInit), NS(TT::TaskletCreate)}; }
}  // namespace

TKCTL_LAZY(ConditionCheck<Namespace>, IsNamespaceUpsertComplete,
           Check<Namespace>(CS::Complete, {NS(NT::NamespaceUpsert)}, false));
TKCTL_LAZY(ConditionCheck<Namespace>, IsNamespaceInitComplete,
           Check<Namespace>(CS::Complete, {NS(NT::NamespaceInit)}, false));
TKCTL_LAZY(ConditionCheck<Namespace>, IsNamespaceCreateComplete,
           Check<Namespace>(CS::Complete, {NS(NT::NamespaceCreate)}, false));
TKCTL_LAZY(ConditionCheck<Namespace>, IsNamespacePostCreateComplete,
           Check<Namespace>(CS::Complete, {NS(NT::NamespacePostCreate)}, false));
TKCTL_LAZY(ConditionCheck<Namespace>, IsNamespacePreDeleteComplete,
           Check<Namespace>(CS::Complete, {NS(NT::NamespacePreDelete)}, false));
TKCTL_LAZY(ConditionCheck<Namespace>, IsNamespaceReadyComplete,
           Check<Namespace>(CS::Complete, {NS(NT::NamespaceReady)}, false));
TKCTL_LAZY(ConditionCheck<Namespace>, IsNamespaceReadyFailed,
           Check<Namespace>(CS::Failed, {NS(NT::NamespaceReady)}, false));
TKCTL_LAZY(ConditionCheck<Namespace>, IsNamespaceSetupComplete,
           Check<Namespace>(CS::Complete, NamespaceSetup(), false));
TKCTL_LAZY(ConditionCheck<Namespace>, IsNamespaceSetupFailed, Check<Namespace>(CS::Failed, NamespaceSetup(), true));
TKCTL_LAZY(ConditionCheck<Task>, IsTaskUpsertComplete, Check<Task>(CS::Complete, {NS(TT::TaskUpsert)}, false));
TKCTL_LAZY(ConditionCheck<Task>, IsTaskInitComplete, Check<Task>(CS::Complete, {NS(TT::TaskInit)}, false));
TKCTL_LAZY(ConditionCheck<Task>, IsTaskletCreateComplete, Check<Task>(CS::Complete, {NS(TT::TaskletCreate)}, false));
TKCTL_LAZY(ConditionCheck<Task>, IsTaskPreDeleteComplete, Check<Task>(CS::Complete, {NS(TT::TaskPreDelete)}, false));
TKCTL_LAZY(ConditionCheck<Task>, IsTaskReadyComplete, Check<Task>(CS::Complete, {NS(TT::TaskReady)}, false));
TKCTL_LAZY(ConditionCheck<Task>, IsTaskFailed,
           Check<Task>(CS::Failed, {NS(TT::TaskInit), NS(TT::TaskletCreate), NS(TT::TaskReady)}, true));
TKCTL_LAZY(ConditionCheck<Task>, IsTaskSetupComplete, Check<Task>(CS::Complete, TaskSetup(), false));
TKCTL_LAZY(ConditionCheck<Task>, IsTaskSetupFailed, Check<Task>(CS::Failed, TaskSetup(), true));
TKCTL_LAZY(ConditionCheck<Tasklet>, IsTaskletUpsertComplete,
           Check<Tasklet>(CS::Complete, {NS(TLT::TaskletUpsert)}, false));
TKCTL_LAZY(ConditionCheck<Tasklet>, IsTaskletInitComplete, Check<Tasklet>(CS::Complete, {NS(TLT::TaskletInit)}, false));
TKCTL_LAZY(ConditionCheck<Tasklet>, IsTaskletInstallComplete,
           Check<Tasklet>(CS::Complete, {NS(TLT::TaskletInstall)}, false));
TKCTL_LAZY(ConditionCheck<Tasklet>, IsTaskletPostInstallComplete,
           Check<Tasklet>(CS::Complete, {NS(TLT::TaskletPostInstall)}, false));
TKCTL_LAZY(ConditionCheck<Tasklet>, IsTaskletPreDeleteComplete,
           Check<Tasklet>(CS::Complete, {NS(TLT::TaskletPreDelete)}, false));
TKCTL_LAZY(ConditionCheck<Tasklet>, IsTaskletReadyComplete,
           Check<Tasklet>(CS::Complete, {NS(TLT::TaskletReady)}, false));
TKCTL_LAZY(ConditionCheck<Tasklet>, IsTaskletFailed,
           Check<Tasklet>(CS::Failed,
                          {NS(TLT::TaskletInit), NS(TLT::TaskletInstall), NS(TLT::TaskletPostInstall),
                           NS(TLT::TaskletReady)},
                          true));

#undef TKCTL_LAZY

}  // namespace tkctl::types::cluster::controller

