// Stage look-up and stage status update over a stage graph with a cycle and an edge to a
// stage that does not exist, and the raw JSON values the records hold.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "proto/types/pipeline/raw_json.h"
#include "proto/types/pipeline/stages.h"

namespace tkctl::types::pipeline {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace stages_test {

PipelineStageSpec StageSpec(const std::string& name, PipelineStageType type) {
  PipelineStageSpec s;
  s.name = name;
  s.stageType = type;
  return s;
}

PipelineStageEdge Edge(const std::string& from, const std::string& to) {
  PipelineStageEdge e;
  e.source = from;
  e.target = to;
  return e;
}

// approve -> deploy -> sync -> approve (a cycle), deploy -> "missing" (no such stage), a second
// stage named "deploy", and a stage with the empty name.
Pipeline Graph() {
  Pipeline p;
  p.spec.stages = {StageSpec("approve", PipelineStageType::ApprovalStage),
                   StageSpec("deploy", PipelineStageType::DeployWorkloadStage),
                   StageSpec("sync", PipelineStageType::SystemSyncStage),
                   StageSpec("deploy", PipelineStageType::InfraProvisionerStage),
                   StageSpec("", PipelineStageType::PipelineStageTypeNotSet)};
  p.spec.edges = {Edge("approve", "deploy"), Edge("deploy", "sync"), Edge("sync", "approve"), Edge("deploy", "missing")};
  return p;
}

PipelineStageStatus StageStatus(const std::string& name, common::TovikConditionStatus status, const std::string& reason) {
  PipelineStageStatus s;
  s.name = name;
  s.condition.status = status;
  s.condition.reason = reason;
  return s;
}

PipelineInstance SampleRun() {
  PipelineInstance run;
  run.edges = Graph().spec.edges;
  run.stages = {StageStatus("approve", common::TovikConditionStatus::Success, "ok"),
                StageStatus("deploy", common::TovikConditionStatus::Pending, "first"),
                StageStatus("deploy", common::TovikConditionStatus::Pending, "second")};
  return run;
}

TEST(PipelineStages, LookUpFollowsTheGraphsEdges) {
  const Pipeline p = Graph();
  // Walking the cycle by its edges finds every stage it names, and stops at the one missing.
  std::string walked;
  for (const auto& e : p.spec.edges) {
    auto target = GetStageByName(p, e.target);
    if (target) {
      walked += target->name + ":" + String(target->stageType) + " ";
    } else {
      walked += "[" + target.error().Text() + "] ";
    }
  }
  EXPECT_EQ(walked,
            "deploy:DeployWorkloadStage sync:SystemSyncStage approve:ApprovalStage "
            "[stage with name missing not found] ");
  struct Case {
    const char* name;
    const char* want;  // stage type, or the error
  } cases[] = {
      {"deploy", "DeployWorkloadStage"},  // the first of two stages of that name
      {"", "PipelineStageTypeNotSet"},    // the empty name is a name
      {"Deploy", "stage with name Deploy not found"},
      {"deploy ", "stage with name deploy  not found"},
  };
  for (const auto& c : cases) {
    auto got = GetStageByName(p, c.name);
    EXPECT_EQ(got ? String(got->stageType) : got.error().Text(), c.want) << c.name;
  }
  Pipeline empty;
  auto none = GetStageByName(empty, "");
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error().Text(), "stage with name  not found");
  // The stage found is a copy.
  auto copy = GetStageByName(p, "sync");
  ASSERT_TRUE(copy);
  copy->name = "renamed";
  EXPECT_EQ(p.spec.stages[2].name, "sync");
}

TEST(PipelineStages, StatusLookUpAndUpdate) {
  PipelineInstance run = SampleRun();
  auto found = GetStageByName(run, "deploy");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->condition.reason, "first");
  EXPECT_EQ(GetStageByName(run, "missing").error().Text(), "stage with name missing not found");

  utils::FakeClock clock(std::chrono::system_clock::time_point(std::chrono::seconds(1700000000)) +
                         std::chrono::milliseconds(250));
  PipelineStageStatus update = StageStatus("deploy", common::TovikConditionStatus::Failed, "boom");
  update.condition.retryCount = 3;
  update.condition.lastUpdated = record::Time::Unix(1);
  update.output = R"({"code":1})";
  update.shouldUpdate = true;
  const PipelineStageStatus given = update;
  ASSERT_TRUE(SetStageStatus(run, update, clock));
  EXPECT_EQ(update, given);
  ASSERT_EQ(run.stages.size(), 3u);
  const auto& first = run.stages[1];
  EXPECT_EQ(first.condition.status, common::TovikConditionStatus::Failed);
  EXPECT_EQ(first.condition.reason, "boom");
  EXPECT_EQ(first.condition.retryCount, 3);
  EXPECT_EQ(first.output, R"({"code":1})");
  EXPECT_TRUE(first.shouldUpdate);
  // The time of the update, not the one given.
  EXPECT_EQ(first.condition.lastUpdated.seconds, 1700000000);
  EXPECT_EQ(first.condition.lastUpdated.nanos, 250000000);
  // The second stage of that name and the others are untouched.
  EXPECT_EQ(run.stages[2], SampleRun().stages[2]);
  EXPECT_EQ(run.stages[0], SampleRun().stages[0]);

  PipelineInstance before = run;
  auto missing = SetStageStatus(run, StageStatus("Deploy", common::TovikConditionStatus::Success, ""), clock);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().Text(), "stage with name Deploy not found");
  EXPECT_EQ(run, before);
}

TEST(PipelineRawJson, ReadWriteAndLookInto) {
  std::string v = "[1]";
  struct Case {
    const char* in;
    const char* error;  // nullptr: stored
  } cases[] = {
      {R"([1, {"a": null}])", nullptr},
      {" null ", nullptr},
      {R"("text")", nullptr},
      {R"({"a":)", "invalid JSON data {\"a\":"},
      {"", "invalid JSON data "},
      {"1 2", "invalid JSON data 1 2"},
  };
  for (const auto& c : cases) {
    std::string before = v;
    auto r = UnmarshalRawJSON(&v, c.in);
    if (c.error) {
      ASSERT_FALSE(r) << c.in;
      EXPECT_EQ(r.error().Text(), c.error);
      EXPECT_EQ(v, before) << c.in;
    } else {
      ASSERT_TRUE(r) << c.in;
      EXPECT_EQ(v, c.in);
    }
  }
  EXPECT_EQ(UnmarshalRawJSON(nullptr, "{}").error().Text(), "RawJSON: UnmarshalJSON on nil pointer");
  EXPECT_EQ(MarshalRawJSON(""), "null");
  EXPECT_EQ(MarshalRawJSON(R"({"a":1})"), R"({"a":1})");

  auto m = RawJSONAsMap(R"({"a":1,"b":{"c":[true]}})");
  ASSERT_TRUE(m);
  EXPECT_EQ((*m)["a"].get<double>(), 1.0);
  for (const char* not_object : {"[1]", "3", "null", "{", ""}) EXPECT_FALSE(RawJSONAsMap(not_object)) << not_object;
  auto b = RawJSONGet(R"({"a":1,"b":{"c":[true]}})", "b");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->dump(), R"({"c":[true]})");
  EXPECT_FALSE(RawJSONGet(R"({"a":1})", "z"));
  EXPECT_FALSE(RawJSONGet("[1]", "a"));
}

// Bytes that do not hold one JSON value (as the binary form may carry) fail the JSON form of the
// record rather than being spliced into it.
TEST(PipelineRawJson, InvalidBytesFailTheRecordsJson) {
  struct Case {
    const char* raw;
    bool ok;
  } cases[] = {{"{\"a\":1}", true}, {"{bad", false}, {"1 2", false}, {"[1]]", false}, {"  7 ", true}};
  for (const auto& c : cases) {
    PipelineStageStatus s;
    s.output = c.raw;
    auto json = s.MarshalJSON();
    EXPECT_EQ(json.has_value(), c.ok) << c.raw << " -> " << (json ? *json : json.error().Text());
    if (!json) {
      EXPECT_EQ(json.error().Text(), std::string("invalid JSON data ") + c.raw);
    }
  }
  TriggerEvent ev;
  ev.payload = "\x01";
  EXPECT_FALSE(ev.MarshalJSON());
}

}  // namespace stages_test
}  // namespace tkctl::types::pipeline
