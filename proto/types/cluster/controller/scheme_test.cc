// Registration of the six kinds and deep copies that share nothing with their source.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "proto/types/cluster/controller/scheme.h"

namespace tkctl::types::cluster::controller {
namespace scheme_test {

// Kinds() hands back registration order, so the loop also pins that the meta kinds carry the same
// group and version as the six record kinds.
TEST(ControllerScheme, RegistersTheSixKindsInOrder) {
  Scheme scheme;
  ASSERT_TRUE(AddToScheme(scheme));
  std::vector<std::string> kinds;
  for (const auto& gvk : scheme.Kinds()) {
    EXPECT_EQ(gvk.group, "cluster.corvane");
    EXPECT_EQ(gvk.version, "v2");
    kinds.push_back(gvk.kind);
  }
  ASSERT_GE(kinds.size(), 6u);
  // Only the first two places are pinned. The meta kinds follow each registration step, so Tasklet
  // need not stand right after TaskList; the rest are looked up by name.
  EXPECT_EQ(std::vector<std::string>(kinds.begin(), kinds.begin() + 2), (std::vector<std::string>{"Task", "TaskList"}));
  for (const char* k : {"Tasklet", "TaskletList", "Namespace", "NamespaceList", "WatchEvent", "ListOptions"})
    EXPECT_TRUE(scheme.Recognizes(GVK{"cluster.corvane", "v2", k})) << k;
  // The version is part of the lookup key: cluster.corvane/v1/Task is a different entry from
  // cluster.corvane/v2/Task.
  EXPECT_FALSE(scheme.Recognizes(GVK{"cluster.corvane", "v1", "Task"}));
  auto task = scheme.New(GVK{"cluster.corvane", "v2", "Namespace"});
  ASSERT_TRUE(task);
  EXPECT_EQ((*task)->ObjectKind().kind, "Namespace");
  EXPECT_EQ((*task)->ObjectKind().apiVersion, "cluster.corvane/v2");
  // The cast shows that the factory built the record type belonging to the kind, and not just an
  // object with the right header.
  ASSERT_NE(dynamic_cast<Object<Namespace>*>(task->get()), nullptr);
  // WatchEvent is recognized above but has no factory, so New must return an error and not a null
  // object.
  auto meta = scheme.New(GVK{"cluster.corvane", "v2", "WatchEvent"});
  ASSERT_FALSE(meta);
  EXPECT_EQ(meta.error().Text(), "no kind \"WatchEvent\" is registered for version \"cluster.corvane/v2\"");
}

TEST(ControllerDeepCopy, CopiesShareNothing) {
  // Absent records and lists stay absent; present empty lists stay present.
  EXPECT_EQ(DeepCopy<Task>(nullptr), nullptr);
  EXPECT_EQ(DeepCopyObject<Task>(nullptr), nullptr);
  TaskList absent;
  TaskList present;
  // Neither list has elements; they differ only in the presence mark set here. The copy must carry
  // that mark, or [] would turn into null.
  record::SetPresent(present, 3);
  EXPECT_EQ(*DeepCopy(&absent)->MarshalJSON(), R"({"metadata":{},"items":null})");
  EXPECT_EQ(*DeepCopy(&present)->MarshalJSON(), R"({"metadata":{},"items":[]})");
  TaskList counted;
  counted.listMeta.remainingItemCount = 7;
  auto counted_copy = DeepCopy(&counted);
  EXPECT_EQ(counted_copy->listMeta.remainingItemCount, 7);
  counted_copy->listMeta.remainingItemCount = 8;
  EXPECT_EQ(counted.listMeta.remainingItemCount, 7);

  StepTemplate step;
  step.object.emplace().raw = "{\"a\":1}";
  step.jobTemplate = "{}";
  auto step_copy = DeepCopy(&step);
  // Index 1 is the first quote of {"a":1}. If the copy shared its text with the source, the source
  // would now read {Xa":1}.
  step_copy->object.get()->raw[1] = 'X';
  step_copy->jobTemplate->append(" ");
  EXPECT_EQ(step.object->raw, "{\"a\":1}");
  EXPECT_EQ(*step.jobTemplate, "{}");
  StepTemplate bare;
  auto bare_copy = DeepCopy(&bare);
  EXPECT_FALSE(bare_copy->object);
  EXPECT_FALSE(bare_copy->jobTemplate);

  TaskStatus status;
  status.taskletRef.emplace().name = "t";
  status.conditions.emplace_back().type = "TaskInit";
  auto status_copy = DeepCopy(&status);
  // The copy grows to two conditions while the source must stay at one.
  status_copy->conditions.emplace_back();
  status_copy->taskletRef.get()->name = "u";
  EXPECT_EQ(status.conditions.size(), 1u);
  EXPECT_EQ(status.taskletRef->name, "t");
  // Changing the source leaves the copy as it was.
  status.conditions[0].type = "Changed";
  EXPECT_EQ(status_copy->conditions[0].type, "TaskInit");

  // DeepCopyInto replaces everything the target held.
  TaskStatus target;
  // A list, a reference and a number are filled first, so a copy that merged and did not replace
  // would leave one of them behind.
  target.init.resize(2);
  target.taskletRef.emplace().name = "old";
  target.observedGeneration = 4;
  DeepCopyInto(TaskStatus{}, &target);
  EXPECT_EQ(target, TaskStatus{});
  EXPECT_FALSE(target.taskletRef);

  // A kind copied as a runtime object carries its header and is independent.
  Task task;
  task.typeMeta.kind = "Task";
  task.objectMeta.labels["a"] = "b";
  task.spec.init.emplace_back().name = "s";
  auto obj = DeepCopyObject(&task);
  auto* held = dynamic_cast<Object<Task>*>(obj.get());
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->ObjectKind().kind, "Task");
  // The edits reach a map entry and a list element inside the held record, the places where a
  // shallow copy would still touch the source.
  held->record.objectMeta.labels["a"] = "c";
  held->record.spec.init[0].name = "t";
  EXPECT_EQ(task.objectMeta.labels["a"], "b");
  EXPECT_EQ(task.spec.init[0].name, "s");
  auto again = obj->DeepCopyObject();
  // The second copy is taken from the edited object, so it is compared with held->record ("c" and
  // "t") and not with task.
  EXPECT_EQ(dynamic_cast<Object<Task>*>(again.get())->record, held->record);
}

}  // namespace scheme_test
}  // namespace tkctl::types::cluster::controller
