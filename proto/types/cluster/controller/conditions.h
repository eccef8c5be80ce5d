// The conditions of tasks, tasklets and controller namespaces: their vocabulary, constructors
// that stamp the current time, look-ups of the reason of a failed condition, and the predicates
// that tell whether a resource has completed a phase, is ready or has failed. The controller
// reports progress in these terms; its clients judge a resource by them. Statuses and types are
// compared exactly (case-sensitive); any other text may stand in a condition and matches none.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "proto/types/cluster/controller/cluster_controller.rec.h"
#include "utils/clock.h"

namespace tkctl::types::cluster::controller {

struct ConditionStatus {
  static constexpr std::string_view Complete = "Complete";
  static constexpr std::string_view Failed = "Failed";
};

struct TaskConditionType {
  static constexpr std::string_view TaskUpsert = "TaskUpsert";
  static constexpr std::string_view TaskInit = "TaskInit";
  static constexpr std::string_view TaskletCreate = "TaskletCreate";
  static constexpr std::string_view TaskPreDelete = "TaskPreDelete";
  static constexpr std::string_view TaskReady = "TaskReady";
};

struct TaskletConditionType {
  static constexpr std::string_view TaskletUpsert = "TaskletUpsert";
  static constexpr std::string_view TaskletInit = "TaskletInit";
  static constexpr std::string_view TaskletInstall = "TaskletInstall";
  static constexpr std::string_view TaskletPostInstall = "TaskletPostInstall";
  static constexpr std::string_view TaskletPreDelete = "TaskletPreDelete";
  static constexpr std::string_view TaskletReady = "TaskletReady";
};

struct NamespaceConditionType {
  static constexpr std::string_view NamespaceUpsert = "NamespaceUpsert";
  static constexpr std::string_view NamespaceInit = "NamespaceInit";
  static constexpr std::string_view NamespaceCreate = "NamespaceCreate";
  static constexpr std::string_view NamespacePostCreate = "NamespacePostCreate";
  static constexpr std::string_view NamespacePreDelete = "NamespacePreDelete";
  static constexpr std::string_view NamespaceReady = "NamespaceReady";
};

// Makes conditions of one type: the given status and reason, and the clock's current time
// (read at each call; the binary and JSON forms keep whole seconds).
template <class Condition>
class ConditionConstructor {
 public:
  explicit ConditionConstructor(std::string_view type) : type_(type) {}
  Condition operator()(std::string_view status, std::string_view reason,
                       utils::Clock& clock) const;
  const std::string& type() const { return type_; }

 private:
  std::string type_;
};

// What a predicate tests: the status that conditions of the listed types must have, and
// whether one such condition suffices (any mode) or every condition of a listed type must have
// it, at least one being present (all mode).
struct ConditionCheckOptions {
  std::string conditionStatus;
  std::vector<std::string> conditionTypes;
  bool shortCircuit = false;
};
using ConditionCheckOption = std::function<void(ConditionCheckOptions&)>;
ConditionCheckOption WithConditionType(std::string_view type);
ConditionCheckOption WithConditionStatus(std::string_view status);  // a later one replaces it
ConditionCheckOption WithConditionShortCircuit();

// A predicate over the conditions of a record's status (Task, Tasklet or Namespace).
template <class Record>
class ConditionCheck {
 public:
  explicit ConditionCheck(const std::vector<ConditionCheckOption>& options);
  bool operator()(const Record& record) const;
  const ConditionCheckOptions& options() const { return options_; }

 private:
  ConditionCheckOptions options_;
};

// The reason of the first condition with the status among the listed types; empty when none.
// Types first: an earlier listed type wins whatever the conditions' order. Conditions first:
// the condition that stands first wins whatever the list's order.
enum class ReasonSearch { kTypesFirst, kConditionsFirst };
template <class Record>
class ConditionReason {
 public:
  ConditionReason(std::string_view status, std::vector<std::string> types, ReasonSearch search)
      : status_(status), types_(std::move(types)), search_(search) {}
  std::string operator()(const Record& record) const;

 private:
  std::string status_;
  std::vector<std::string> types_;
  ReasonSearch search_;
};

extern const ConditionConstructor<NamespaceCondition> NewNamespaceUpsertCondition;
extern const ConditionConstructor<NamespaceCondition> NewNamespaceInitCondition;
extern const ConditionConstructor<NamespaceCondition> NewNamespaceCreateCondition;
extern const ConditionConstructor<NamespaceCondition> NewNamespacePostCreateCondition;
extern const ConditionConstructor<NamespaceCondition> NewNamespacePreDeleteCondition;
extern const ConditionConstructor<NamespaceCondition> NewNamespaceReadyCondition;
extern const ConditionConstructor<TaskletCondition> NewTaskletUpsertCondition;
extern const ConditionConstructor<TaskletCondition> NewTaskletInitCondition;
extern const ConditionConstructor<TaskletCondition> NewTaskletInstallCondition;
extern const ConditionConstructor<TaskletCondition> NewTaskletPostInstallCondition;
extern const ConditionConstructor<TaskletCondition> NewTaskletPreDeleteCondition;
extern const ConditionConstructor<TaskletCondition> NewTaskletReadyCondition;
extern const ConditionConstructor<TaskCondition> NewTaskUpsertCondition;
extern const ConditionConstructor<TaskCondition> NewTaskInitCondition;
extern const ConditionConstructor<TaskCondition> NewTaskletCreateCondition;
extern const ConditionConstructor<TaskCondition> NewTaskPreDeleteCondition;
extern const ConditionConstructor<TaskCondition> NewTaskReadyCondition;

extern const ConditionReason<Task> TaskReadyFailedReason;
extern const ConditionReason<Task> TaskSetupFailedReason;
extern const ConditionReason<Tasklet> TaskletReadyFailedReason;
extern const ConditionReason<Tasklet> TaskletFailedReason;
extern const ConditionReason<Namespace> NamespaceSetupFailedReason;
extern const ConditionReason<Namespace> NamespaceReadyFailedReason;

extern const ConditionCheck<Namespace> IsNamespaceUpsertComplete;
extern const ConditionCheck<Namespace> IsNamespaceInitComplete;
extern const ConditionCheck<Namespace> IsNamespaceCreateComplete;
extern const ConditionCheck<Namespace> IsNamespacePostCreateComplete;
extern const ConditionCheck<Namespace> IsNamespacePreDeleteComplete;
extern const ConditionCheck<Namespace> IsNamespaceReadyComplete;
extern const ConditionCheck<Namespace> IsNamespaceReadyFailed;
extern const ConditionCheck<Namespace> IsNamespaceSetupComplete;
extern const ConditionCheck<Namespace> IsNamespaceSetupFailed;
extern const ConditionCheck<Task> IsTaskUpsertComplete;
extern const ConditionCheck<Task> IsTaskInitComplete;
extern const ConditionCheck<Task> IsTaskletCreateComplete;
extern const ConditionCheck<Task> IsTaskPreDeleteComplete;
extern const ConditionCheck<Task> IsTaskReadyComplete;
extern const ConditionCheck<Task> IsTaskFailed;
extern const ConditionCheck<Task> IsTaskSetupComplete;
extern const ConditionCheck<Task> IsTaskSetupFailed;
extern const ConditionCheck<Tasklet> IsTaskletUpsertComplete;
extern const ConditionCheck<Tasklet> IsTaskletInitComplete;
extern const ConditionCheck<Tasklet> IsTaskletInstallComplete;
extern const ConditionCheck<Tasklet> IsTaskletPostInstallComplete;
extern const ConditionCheck<Tasklet> IsTaskletPreDeleteComplete;
extern const ConditionCheck<Tasklet> IsTaskletReadyComplete;
extern const ConditionCheck<Tasklet> IsTaskletFailed;

}  // namespace tkctl::types::cluster::controller
