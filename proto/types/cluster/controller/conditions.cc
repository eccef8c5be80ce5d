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
using NT = NamespaceConditionType;
using TLT = TaskletConditionType;
using TT = TaskConditionType;
using CS = ConditionStatus;
using NS = std::string;

constinit const Lazy<ConditionConstructor<NamespaceCondition>> NewNamespaceUpsertCondition{[] {
  return ConditionConstructor<NamespaceCondition>(NT::NamespaceUpsert);
}};
constinit const Lazy<ConditionConstructor<NamespaceCondition>> NewNamespaceInitCondition{[] {
  return ConditionConstructor<NamespaceCondition>(NT::NamespaceInit);
}};
constinit const Lazy<ConditionConstructor<NamespaceCondition>> NewNamespaceCreateCondition{[] {
  return ConditionConstructor<NamespaceCondition>(NT::NamespaceCreate);
}};
constinit const Lazy<ConditionConstructor<NamespaceCondition>> NewNamespacePostCreateCondition{[] {
  return ConditionConstructor<NamespaceCondition>(NT::NamespacePostCreate);
}};
constinit const Lazy<ConditionConstructor<NamespaceCondition>> NewNamespacePreDeleteCondition{[] {
  return ConditionConstructor<NamespaceCondition>(NT::NamespacePreDelete);
}};
constinit const Lazy<ConditionConstructor<NamespaceCondition>> NewNamespaceReadyCondition{[] {
  return ConditionConstructor<NamespaceCondition>(NT::NamespaceReady);
}};
constinit const Lazy<ConditionConstructor<TaskletCondition>> NewTaskletUpsertCondition{[] {
  return ConditionConstructor<TaskletCondition>(TLT::TaskletUpsert);
}};
constinit const Lazy<ConditionConstructor<TaskletCondition>> NewTaskletInitCondition{[] {
  return ConditionConstructor<TaskletCondition>(TLT::TaskletInit);
}};
constinit const Lazy<ConditionConstructor<TaskletCondition>> NewTaskletInstallCondition{[] {
  return ConditionConstructor<TaskletCondition>(TLT::TaskletInstall);
}};
constinit const Lazy<ConditionConstructor<TaskletCondition>> NewTaskletPostInstallCondition{[] {
  return ConditionConstructor<TaskletCondition>(TLT::TaskletPostInstall);
}};
constinit const Lazy<ConditionConstructor<TaskletCondition>> NewTaskletPreDeleteCondition{[] {
  return ConditionConstructor<TaskletCondition>(TLT::TaskletPreDelete);
}};
constinit const Lazy<ConditionConstructor<TaskletCondition>> NewTaskletReadyCondition{[] {
  return ConditionConstructor<TaskletCondition>(TLT::TaskletReady);
}};
constinit const Lazy<ConditionConstructor<TaskCondition>> NewTaskUpsertCondition{[] {
  return ConditionConstructor<TaskCondition>(TT::TaskUpsert);
}};
constinit const Lazy<ConditionConstructor<TaskCondition>> NewTaskInitCondition{[] {
  return ConditionConstructor<TaskCondition>(TT::TaskInit);
}};
constinit const Lazy<ConditionConstructor<TaskCondition>> NewTaskletCreateCondition{[] {
  return ConditionConstructor<TaskCondition>(TT::TaskletCreate);
}};
constinit const Lazy<ConditionConstructor<TaskCondition>> NewTaskPreDeleteCondition{[] {
  return ConditionConstructor<TaskCondition>(TT::TaskPreDelete);
}};
constinit const Lazy<ConditionConstructor<TaskCondition>> NewTaskReadyCondition{[] {
  return ConditionConstructor<TaskCondition>(TT::TaskReady);
}};

constinit const Lazy<ConditionReason<Task>> TaskReadyFailedReason{[] {
  return ConditionReason<Task>(CS::Failed, {NS(TT::TaskReady)}, ReasonSearch::kTypesFirst);
}};
constinit const Lazy<ConditionReason<Task>> TaskSetupFailedReason{[] {
  return ConditionReason<Task>(CS::Failed, {NS(TT::TaskInit), NS(TT::TaskletCreate)}, ReasonSearch::kTypesFirst);
}};
constinit const Lazy<ConditionReason<Tasklet>> TaskletReadyFailedReason{[] {
  return ConditionReason<Tasklet>(CS::Failed, {NS(TLT::TaskletReady)}, ReasonSearch::kConditionsFirst);
}};
constinit const Lazy<ConditionReason<Tasklet>> TaskletFailedReason{[] {
  return ConditionReason<Tasklet>(CS::Failed,
         {NS(TLT::TaskletInit), NS(TLT::TaskletInstall), NS(TLT::TaskletPostInstall), NS(TLT::TaskletReady)},
         ReasonSearch::kConditionsFirst);
}};
constinit const Lazy<ConditionReason<Namespace>> NamespaceSetupFailedReason{[] {
  return ConditionReason<Namespace>(CS::Failed,
         {NS(NT::NamespaceInit), NS(NT::NamespaceCreate), NS(NT::NamespacePostCreate)},
         ReasonSearch::kTypesFirst);
}};
constinit const Lazy<ConditionReason<Namespace>> NamespaceReadyFailedReason{[] {
  return ConditionReason<Namespace>(CS::Failed, {NS(NT::NamespaceReady)}, ReasonSearch::kTypesFirst);
}};

namespace {
Types NamespaceSetup() { return {NS(NT::NamespaceInit), NS(NT::NamespaceCreate), NS(NT::NamespacePostCreate)}; }
Types TaskSetup() { return {NS(TT::TaskInit), NS(TT::TaskletCreate)}; }
}  // namespace

constinit const Lazy<ConditionCheck<Namespace>> IsNamespaceUpsertComplete{[] {
  return Check<Namespace>(CS::Complete, {NS(NT::NamespaceUpsert)}, false);
}};
constinit const Lazy<ConditionCheck<Namespace>> IsNamespaceInitComplete{[] {
  return Check<Namespace>(CS::Complete, {NS(NT::NamespaceInit)}, false);
}};
constinit const Lazy<ConditionCheck<Namespace>> IsNamespaceCreateComplete{[] {
  return Check<Namespace>(CS::Complete, {NS(NT::NamespaceCreate)}, false);
}};
constinit const Lazy<ConditionCheck<Namespace>> IsNamespacePostCreateComplete{[] {
  return Check<Namespace>(CS::Complete, {NS(NT::NamespacePostCreate)}, false);
}};
constinit const Lazy<ConditionCheck<Namespace>> IsNamespacePreDeleteComplete{[] {
  return Check<Namespace>(CS::Complete, {NS(NT::NamespacePreDelete)}, false);
}};
constinit const Lazy<ConditionCheck<Namespace>> IsNamespaceReadyComplete{[] {
  return Check<Namespace>(CS::Complete, {NS(NT::NamespaceReady)}, false);
}};
constinit const Lazy<ConditionCheck<Namespace>> IsNamespaceReadyFailed{[] {
  return Check<Namespace>(CS::Failed, {NS(NT::NamespaceReady)}, false);
}};
constinit const Lazy<ConditionCheck<Namespace>> IsNamespaceSetupComplete{[] {
  return Check<Namespace>(CS::Complete, NamespaceSetup(), false);
}};
constinit const Lazy<ConditionCheck<Namespace>> IsNamespaceSetupFailed{[] {
  return Check<Namespace>(CS::Failed, NamespaceSetup(), true);
}};
constinit const Lazy<ConditionCheck<Task>> IsTaskUpsertComplete{[] {
  return Check<Task>(CS::Complete, {NS(TT::TaskUpsert)}, false);
}};
constinit const Lazy<ConditionCheck<Task>> IsTaskInitComplete{[] {
  return Check<Task>(CS::Complete, {NS(TT::TaskInit)}, false);
}};
constinit const Lazy<ConditionCheck<Task>> IsTaskletCreateComplete{[] {
  return Check<Task>(CS::Complete, {NS(TT::TaskletCreate)}, false);
}};
constinit const Lazy<ConditionCheck<Task>> IsTaskPreDeleteComplete{[] {
  return Check<Task>(CS::Complete, {NS(TT::TaskPreDelete)}, false);
}};
constinit const Lazy<ConditionCheck<Task>> IsTaskReadyComplete{[] {
  return Check<Task>(CS::Complete, {NS(TT::TaskReady)}, false);
}};
constinit const Lazy<ConditionCheck<Task>> IsTaskFailed{[] {
  return Check<Task>(CS::Failed, {NS(TT::TaskInit), NS(TT::TaskletCreate), NS(TT::TaskReady)}, true);
}};
constinit const Lazy<ConditionCheck<Task>> IsTaskSetupComplete{[] {
  return Check<Task>(CS::Complete, TaskSetup(), false);
}};
constinit const Lazy<ConditionCheck<Task>> IsTaskSetupFailed{[] { return Check<Task>(CS::Failed, TaskSetup(), true); }};
constinit const Lazy<ConditionCheck<Tasklet>> IsTaskletUpsertComplete{[] {
  return Check<Tasklet>(CS::Complete, {NS(TLT::TaskletUpsert)}, false);
}};
constinit const Lazy<ConditionCheck<Tasklet>> IsTaskletInitComplete{[] {
  return Check<Tasklet>(CS::Complete, {NS(TLT::TaskletInit)}, false);
}};
constinit const Lazy<ConditionCheck<Tasklet>> IsTaskletInstallComplete{[] {
  return Check<Tasklet>(CS::Complete, {NS(TLT::TaskletInstall)}, false);
}};
constinit const Lazy<ConditionCheck<Tasklet>> IsTaskletPostInstallComplete{[] {
  return Check<Tasklet>(CS::Complete, {NS(TLT::TaskletPostInstall)}, false);
}};
constinit const Lazy<ConditionCheck<Tasklet>> IsTaskletPreDeleteComplete{[] {
  return Check<Tasklet>(CS::Complete, {NS(TLT::TaskletPreDelete)}, false);
}};
constinit const Lazy<ConditionCheck<Tasklet>> IsTaskletReadyComplete{[] {
  return Check<Tasklet>(CS::Complete, {NS(TLT::TaskletReady)}, false);
}};
constinit const Lazy<ConditionCheck<Tasklet>> IsTaskletFailed{[] {
  return Check<Tasklet>(CS::Failed,
         {NS(TLT::TaskletInit), NS(TLT::TaskletInstall), NS(TLT::TaskletPostInstall), NS(TLT::TaskletReady)},
         true);
}};


}  // namespace tkctl::types::cluster::controller

