// The condition constructors, reason look-ups and predicates over tables of conditions.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <type_traits>
#include <vector>

#include "proto/types/cluster/controller/conditions.h"

namespace tkctl::types::cluster::controller {
namespace conditions_test {

struct C {
  std::string type, status, reason;
};

template <class Record>
Record With(const std::vector<C>& conditions) {
  Record r;
  for (const auto& c : conditions) {
    auto& added = r.status.conditions.emplace_back();
    added.type = c.type;
    added.status = c.status;
    added.reason = c.reason;
  }
  return r;
}

TEST(ControllerConditions, TaskPredicatesAndReasons) {
  struct Case {
    const char* what;
    std::vector<C> conditions;
    bool setup_complete, setup_failed, failed, upsert_complete, ready_complete;
    std::string setup_reason, ready_reason;
  } cases[] = {
      {"no conditions", {}, false, false, false, false, false, "", ""},
      {"init and create complete", {{"TaskInit", "Complete", ""}, {"TaskletCreate", "Complete", ""}},
       true, false, false, false, false, "", ""},
      {"create failed", {{"TaskInit", "Complete", ""}, {"TaskletCreate", "Failed", "x"}},
       false, true, true, false, false, "x", ""},
      {"only init complete", {{"TaskInit", "Complete", ""}}, true, false, false, false, false, "", ""},
      {"only upsert", {{"TaskUpsert", "Complete", ""}}, false, false, false, true, false, "", ""},
      {"ready failed", {{"TaskReady", "Failed", "r"}, {"TaskInit", "Complete", ""}},
       true, false, true, false, false, "", "r"},
      {"case differs", {{"TaskInit", "complete", ""}, {"TaskReady", "FAILED", ""}},
       false, false, false, false, false, "", ""},
      {"type list first", {{"TaskletCreate", "Failed", "b"}, {"TaskInit", "Failed", "a"}},
       false, true, true, false, false, "a", ""},
      {"upsert and init", {{"TaskUpsert", "Failed", ""}, {"TaskInit", "Complete", ""}},
       true, false, false, false, false, "", ""},
      {"ready complete", {{"TaskReady", "Complete", ""}}, false, false, false, false, true, "", ""},
  };
  for (const auto& c : cases) {
    auto task = With<Task>(c.conditions);
    EXPECT_EQ(IsTaskSetupComplete(task), c.setup_complete) << c.what;
    EXPECT_EQ(IsTaskSetupFailed(task), c.setup_failed) << c.what;
    EXPECT_EQ(IsTaskFailed(task), c.failed) << c.what;
    EXPECT_EQ(IsTaskUpsertComplete(task), c.upsert_complete) << c.what;
    EXPECT_EQ(IsTaskReadyComplete(task), c.ready_complete) << c.what;
    EXPECT_EQ(TaskSetupFailedReason(task), c.setup_reason) << c.what;
    EXPECT_EQ(TaskReadyFailedReason(task), c.ready_reason) << c.what;
  }
  // Every task predicate and look-up is false or empty without conditions.
  Task none;
  for (const auto* p : {&IsTaskUpsertComplete, &IsTaskInitComplete, &IsTaskletCreateComplete, &IsTaskPreDeleteComplete,
                        &IsTaskReadyComplete, &IsTaskFailed, &IsTaskSetupComplete, &IsTaskSetupFailed})
    EXPECT_FALSE((*p)(none));
}

// The package values are made once, on first use: nothing of them is built at start-up or
// destroyed at exit.
TEST(ControllerConditions, PackageValuesAreMadeOnceOnFirstUse) {
  static_assert(std::is_trivially_destructible_v<Lazy<ConditionCheck<Task>>>);
  static_assert(std::is_trivially_destructible_v<Lazy<ConditionReason<Task>>>);
  static_assert(std::is_trivially_destructible_v<Lazy<ConditionConstructor<TaskCondition>>>);
  EXPECT_EQ(&IsTaskFailed.Get(), &IsTaskFailed.Get());
  EXPECT_EQ(&static_cast<const ConditionCheck<Task>&>(IsTaskFailed), &IsTaskFailed.Get());
  EXPECT_EQ(NewTaskReadyCondition->type(), "TaskReady");
}

TEST(ControllerConditions, TaskletAndNamespace) {
  // Conditions first: the condition that stands first gives the reason.
  auto tasklet = With<Tasklet>({{"TaskletReady", "Failed", "b"}, {"TaskletInit", "Failed", "a"}});
  EXPECT_EQ(TaskletFailedReason(tasklet), "b");
  EXPECT_EQ(TaskletReadyFailedReason(tasklet), "b");
  EXPECT_TRUE(IsTaskletFailed(tasklet));
  EXPECT_FALSE(IsTaskletReadyComplete(tasklet));
  auto installed = With<Tasklet>({{"TaskletInstall", "Complete", ""}, {"TaskletPostInstall", "Complete", ""}});
  EXPECT_TRUE(IsTaskletInstallComplete(installed));
  EXPECT_TRUE(IsTaskletPostInstallComplete(installed));
  EXPECT_FALSE(IsTaskletInitComplete(installed));
  EXPECT_FALSE(IsTaskletFailed(installed));
  // A type that occurs twice is tested in each condition.
  auto ns = With<Namespace>({{"NamespaceInit", "Complete", ""}, {"NamespaceInit", "Failed", "i"}});
  EXPECT_FALSE(IsNamespaceInitComplete(ns));
  EXPECT_TRUE(IsNamespaceSetupFailed(ns));
  EXPECT_EQ(NamespaceSetupFailedReason(ns), "i");
  auto ready = With<Namespace>({{"NamespaceReady", "Failed", "q"}, {"NamespaceCreate", "Complete", ""}});
  EXPECT_TRUE(IsNamespaceReadyFailed(ready));
  EXPECT_TRUE(IsNamespaceCreateComplete(ready));
  EXPECT_TRUE(IsNamespaceSetupComplete(ready));
  EXPECT_EQ(NamespaceReadyFailedReason(ready), "q");
  EXPECT_EQ(NamespaceSetupFailedReason(ready), "");
  // The options a predicate was built with: status, types in order, any mode last.
  const auto& o = IsTaskletFailed->options();
  EXPECT_EQ(o.conditionStatus, "Failed");
  EXPECT_EQ(o.conditionTypes,
            (std::vector<std::string>{"TaskletInit", "TaskletInstall", "TaskletPostInstall", "TaskletReady"}));
  EXPECT_TRUE(o.shortCircuit);
  EXPECT_FALSE(IsTaskletReadyComplete->options().shortCircuit);
  // A later status option replaces an earlier one.
  ConditionCheck<Task> check({WithConditionStatus("A"), WithConditionType("T"), WithConditionStatus("B")});
  EXPECT_TRUE(check(With<Task>({{"T", "B", ""}})));
}

TEST(ControllerConditions, ConstructorsStampTheClock) {
  utils::FakeClock clock(std::chrono::system_clock::time_point(std::chrono::milliseconds(1700000000250)));
  TaskCondition c = NewTaskReadyCondition("Complete", "done", clock);
  EXPECT_EQ(c.type, "TaskReady");
  EXPECT_EQ(c.status, "Complete");
  EXPECT_EQ(c.reason, "done");
  EXPECT_EQ(c.lastUpdateTime, record::Time::Unix(1700000000, 250000000));
  clock.Sleep(std::chrono::seconds(1));
  EXPECT_EQ(NewTaskReadyCondition("Complete", "done", clock).lastUpdateTime, record::Time::Unix(1700000001, 250000000));
  EXPECT_EQ(NewTaskletCreateCondition("Failed", "", clock).type, "TaskletCreate");
  EXPECT_EQ(NewTaskletInstallCondition("Failed", "", clock).type, "TaskletInstall");
  EXPECT_EQ(NewNamespacePostCreateCondition("Failed", "", clock).type, "NamespacePostCreate");
  // With the system clock handed in, its time.
  EXPECT_FALSE(NewNamespaceReadyCondition("Complete", "", utils::SystemClock()).lastUpdateTime.IsZero());
}

}  // namespace conditions_test
}  // namespace tkctl::types::cluster::controller
