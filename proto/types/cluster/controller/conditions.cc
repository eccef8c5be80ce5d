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

// The package values, made once at start-up in this order and only read afterwards.
using NT = NamespaceConditionType;
using TLT = TaskletConditionType;
using TT = TaskConditionType;
using CS = ConditionStatus;
using NS = std::string;

const ConditionConstructor<NamespaceCondition> NewNamespaceUpsertCondition(NT::NamespaceUpsert);
const ConditionConstructor<NamespaceCondition> NewNamespaceInitCondition(NT::NamespaceInit);
const ConditionConstructor<NamespaceCondition> NewNamespaceCreateCondition(NT::NamespaceCreate);
const ConditionConstructor<NamespaceCondition> NewNamespacePostCreateCondition(NT::NamespacePostCreate);
const ConditionConstructor<NamespaceCondition> NewNamespacePreDeleteCondition(NT::NamespacePreDelete);
const ConditionConstructor<NamespaceCondition> NewNamespaceReadyCondition(NT::NamespaceReady);
const ConditionConstructor<TaskletCondition> NewTaskletUpsertCondition(TLT::TaskletUpsert);
const ConditionConstructor<TaskletCondition> NewTaskletInitCondition(TLT::TaskletInit);
const ConditionConstructor<TaskletCondition> NewTaskletInstallCondition(TLT::TaskletInstall);
const ConditionConstructor<TaskletCondition> NewTaskletPostInstallCondition(TLT::TaskletPostInstall);
const ConditionConstructor<TaskletCondition> NewTaskletPreDeleteCondition(TLT::TaskletPreDelete);
const ConditionConstructor<TaskletCondition> NewTaskletReadyCondition(TLT::TaskletReady);
const ConditionConstructor<TaskCondition> NewTaskUpsertCondition(TT::TaskUpsert);
const ConditionConstructor<TaskCondition> NewTaskInitCondition(TT::TaskInit);
const ConditionConstructor<TaskCondition> NewTaskletCreateCondition(TT::TaskletCreate);
const ConditionConstructor<TaskCondition> NewTaskPreDeleteCondition(TT::TaskPreDelete);
const ConditionConstructor<TaskCondition> NewTaskReadyCondition(TT::TaskReady);

const ConditionReason<Task> TaskReadyFailedReason(CS::Failed, {NS(TT::TaskReady)}, ReasonSearch::kTypesFirst);
const ConditionReason<Task> TaskSetupFailedReason(CS::Failed, {NS(TT::TaskInit), NS(TT::TaskletCreate)},
                                                  ReasonSearch::kTypesFirst);
const ConditionReason<Tasklet> TaskletReadyFailedReason(CS::Failed, {NS(TLT::TaskletReady)},
                                                        ReasonSearch::kConditionsFirst);
const ConditionReason<Tasklet> TaskletFailedReason(CS::Failed,
                                                   {NS(TLT::TaskletInit), NS(TLT::TaskletInstall),
                                                    NS(TLT::TaskletPostInstall), NS(TLT::TaskletReady)},
                                                   ReasonSearch::kConditionsFirst);
const ConditionReason<Namespace> NamespaceSetupFailedReason(
    CS::Failed, {NS(NT::NamespaceInit), NS(NT::NamespaceCreate), NS(NT::NamespacePostCreate)}, ReasonSearch::kTypesFirst);
const ConditionReason<Namespace> NamespaceReadyFailedReason(CS::Failed, {NS(NT::NamespaceReady)},
                                                            ReasonSearch::kTypesFirst);

const Types kNamespaceSetup{NS(NT::NamespaceInit), NS(NT::NamespaceCreate), NS(NT::NamespacePostCreate)};
const Types kTaskSetup{NS(TT::TaskInit), NS(TT::TaskletCreate)};

const ConditionCheck<Namespace> IsNamespaceUpsertComplete = Check<Namespace>(CS::Complete, {NS(NT::NamespaceUpsert)}, false);
const ConditionCheck<Namespace> IsNamespaceInitComplete = Check<Namespace>(CS::Complete, {NS(NT::NamespaceInit)}, false);
const ConditionCheck<Namespace> IsNamespaceCreateComplete = Check<Namespace>(CS::Complete, {NS(NT::NamespaceCreate)}, false);
const ConditionCheck<Namespace> IsNamespacePostCreateComplete =
    Check<Namespace>(CS::Complete, {NS(NT::NamespacePostCreate)}, false);
const ConditionCheck<Namespace> IsNamespacePreDeleteComplete =
    Check<Namespace>(CS::Complete, {NS(NT::NamespacePreDelete)}, false);
const ConditionCheck<Namespace> IsNamespaceReadyComplete = Check<Namespace>(CS::Complete, {NS(NT::NamespaceReady)}, false);
const ConditionCheck<Namespace> IsNamespaceReadyFailed = Check<Namespace>(CS::Failed, {NS(NT::NamespaceReady)}, false);
const ConditionCheck<Namespace> IsNamespaceSetupComplete = Check<Namespace>(CS::Complete, kNamespaceSetup, false);
const ConditionCheck<Namespace> IsNamespaceSetupFailed = Check<Namespace>(CS::Failed, kNamespaceSetup, true);
const ConditionCheck<Task> IsTaskUpsertComplete = Check<Task>(CS::Complete, {NS(TT::TaskUpsert)}, false);
const ConditionCheck<Task> IsTaskInitComplete = Check<Task>(CS::Complete, {NS(TT::TaskInit)}, false);
const ConditionCheck<Task> IsTaskletCreateComplete = Check<Task>(CS::Complete, {NS(TT::TaskletCreate)}, false);
const ConditionCheck<Task> IsTaskPreDeleteComplete = Check<Task>(CS::Complete, {NS(TT::TaskPreDelete)}, false);
const ConditionCheck<Task> IsTaskReadyComplete = Check<Task>(CS::Complete, {NS(TT::TaskReady)}, false);
const ConditionCheck<Task> IsTaskFailed =
    Check<Task>(CS::Failed, {NS(TT::TaskInit), NS(TT::TaskletCreate), NS(TT::TaskReady)}, true);
const ConditionCheck<Task> IsTaskSetupComplete = Check<Task>(CS::Complete, kTaskSetup, false);
const ConditionCheck<Task> IsTaskSetupFailed = Check<Task>(CS::Failed, kTaskSetup, true);
const ConditionCheck<Tasklet> IsTaskletUpsertComplete = Check<Tasklet>(CS::Complete, {NS(TLT::TaskletUpsert)}, false);
const ConditionCheck<Tasklet> IsTaskletInitComplete = Check<Tasklet>(CS::Complete, {NS(TLT::TaskletInit)}, false);
const ConditionCheck<Tasklet> IsTaskletInstallComplete = Check<Tasklet>(CS::Complete, {NS(TLT::TaskletInstall)}, false);
const ConditionCheck<Tasklet> IsTaskletPostInstallComplete =
    Check<Tasklet>(CS::Complete, {NS(TLT::TaskletPostInstall)}, false);
const ConditionCheck<Tasklet> IsTaskletPreDeleteComplete =
    Check<Tasklet>(CS::Complete, {NS(TLT::TaskletPreDelete)}, false);
const ConditionCheck<Tasklet> IsTaskletReadyComplete = Check<Tasklet>(CS::Complete, {NS(TLT::TaskletReady)}, false);
const ConditionCheck<Tasklet> IsTaskletFailed = Check<Tasklet>(
    CS::Failed, {NS(TLT::TaskletInit), NS(TLT::TaskletInstall), NS(TLT::TaskletPostInstall), NS(TLT::TaskletReady)}, true);

}  // namespace tkctl::types::cluster::controller
