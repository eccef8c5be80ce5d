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
#include "utils/lazy.h"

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

// The package values below are made on first use (utils::Lazy): the program holds dozens of
// them and most runs read none, so none is built at start-up or destroyed at exit.
using utils::Lazy;

extern const Lazy<ConditionConstructor<NamespaceCondition>> NewNamespaceUpsertCondition;
extern const Lazy<ConditionConstructor<NamespaceCondition>> NewNamespaceInitCondition;
extern const Lazy<ConditionConstructor<NamespaceCondition>> NewNamespaceCreateCondition;
extern const Lazy<ConditionConstructor<NamespaceCondition>> NewNamespacePostCreateCondition;
extern const Lazy<ConditionConstructor<NamespaceCondition>> NewNamespacePreDeleteCondition;
extern const Lazy<ConditionConstructor<NamespaceCondition>> NewNamespaceReadyCondition;
extern const Lazy<ConditionConstructor<TaskletCondition>> NewTaskletUpsertCondition;
extern const Lazy<ConditionConstructor<TaskletCondition>> NewTaskletInitCondition;
extern const Lazy<ConditionConstructor<TaskletCondition>> NewTaskletInstallCondition;
extern const Lazy<ConditionConstructor<TaskletCondition>> NewTaskletPostInstallCondition;
extern const Lazy<ConditionConstructor<TaskletCondition>> NewTaskletPreDeleteCondition;
extern const Lazy<ConditionConstructor<TaskletCondition>> NewTaskletReadyCondition;
extern const Lazy<ConditionConstructor<TaskCondition>> NewTaskUpsertCondition;
extern const Lazy<ConditionConstructor<TaskCondition>> NewTaskInitCondition;
extern const Lazy<ConditionConstructor<TaskCondition>> NewTaskletCreateCondition;
extern const Lazy<ConditionConstructor<TaskCondition>> NewTaskPreDeleteCondition;
extern const Lazy<ConditionConstructor<TaskCondition>> NewTaskReadyCondition;

extern const Lazy<ConditionReason<Task>> TaskReadyFailedReason;
extern const Lazy<ConditionReason<Task>> TaskSetupFailedReason;
extern const Lazy<ConditionReason<Tasklet>> TaskletReadyFailedReason;
extern const Lazy<ConditionReason<Tasklet>> TaskletFailedReason;
extern const Lazy<ConditionReason<Namespace>> NamespaceSetupFailedReason;
extern const Lazy<ConditionReason<Namespace>> NamespaceReadyFailedReason;

extern const Lazy<ConditionCheck<Namespace>> IsNamespaceUpsertComplete;
extern const Lazy<ConditionCheck<Namespace>> IsNamespaceInitComplete;
extern const Lazy<ConditionCheck<Namespace>> IsNamespaceCreateComplete;
extern const Lazy<ConditionCheck<Namespace>> IsNamespacePostCreateComplete;
extern const Lazy<ConditionCheck<Namespace>> IsNamespacePreDeleteComplete;
extern const Lazy<ConditionCheck<Namespace>> IsNamespaceReadyComplete;
extern const Lazy<ConditionCheck<Namespace>> IsNamespaceReadyFailed;
extern const Lazy<ConditionCheck<Namespace>> IsNamespaceSetupComplete;
extern const Lazy<ConditionCheck<Namespace>> IsNamespaceSetupFailed;
extern const Lazy<ConditionCheck<Task>> IsTaskUpsertComplete;
extern const Lazy<ConditionCheck<Task>> IsTaskInitComplete;
extern const Lazy<ConditionCheck<Task>> IsTaskletCreateComplete;
extern const Lazy<ConditionCheck<Task>> IsTaskPreDeleteComplete;
extern const Lazy<ConditionCheck<Task>> IsTaskReadyComplete;
extern const Lazy<ConditionCheck<Task>> IsTaskFailed;
extern const Lazy<ConditionCheck<Task>> IsTaskSetupComplete;
extern const Lazy<ConditionCheck<Task>> IsTaskSetupFailed;
extern const Lazy<ConditionCheck<Tasklet>> IsTaskletUpsertComplete;
extern const Lazy<ConditionCheck<Tasklet>> IsTaskletInitComplete;
extern const Lazy<ConditionCheck<Tasklet>> IsTaskletInstallComplete;
extern const Lazy<ConditionCheck<Tasklet>> IsTaskletPostInstallComplete;
extern const Lazy<ConditionCheck<Tasklet>> IsTaskletPreDeleteComplete;
extern const Lazy<ConditionCheck<Tasklet>> IsTaskletReadyComplete;
extern const Lazy<ConditionCheck<Tasklet>> IsTaskletFailed;

}  // namespace tkctl::types::cluster::controller
