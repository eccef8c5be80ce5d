// The fleet plan records: the plan's field order (kind before apiVersion), its numbers and
// value forms, the job and target records' JSON keys (the job's with underscores), number and
// base64 forms, the job list's two orders, and protoc's agreement with the binary form.
#include <gtest/gtest.h>

#include "proto/types/hub/infrapb/fleetplan.rec.h"
#include "proto/types/hub/infrapb/testing/support.h"

namespace tkctl::types::hub::infrapb {
namespace {

TEST(FleetPlanJobs, RecordsAgreeWithProtocAndDescriptorIsTheCompilers) {
  testing::ExpectEveryRecordAgrees(kFile_fleetplan, "types/hub/infrapb/fleetplan.proto");
  auto fd = testing::ExpectDescriptorOfSchemaFile(FleetPlanJob::kTable, "types/hub/infrapb/fleetplan.proto",
                                                  {{"k8s/api/core/v1/generated.proto", "k8s.io/api/core/v1/generated.proto"}});
  // message_type_size counts top-level messages, so 31 equals the number of names in the first
  // list below. The four map entry types are nested in their holders and go in the second list. A
  // message added to the schema changes both the number and the list.
  EXPECT_EQ(fd.message_type_size(), 31);
  testing::ExpectRegistration(
      FleetPlan::kTable, "corvane.hub.types.infra",
      {"FleetPlan", "FleetPlanSpec", "FleetAgentRef", "FleetSpec", "ProjectFilter", "OperationWorkflowSpec",
       "OperationSpec", "ActionSpec", "PatchConfigSpec", "NodeGroupsAndControlPlaneUpgradeConfigSpec",
       "NodeGroupsUpgradeConfigSpec", "ControlPlaneUpgradeConfigSpec", "BlueprintUpdateConfigSpec", "HookSpec",
       "Runner", "ContainerConfigSpec", "HttpConfigSpec", "FleetPlanList", "StatusObj", "OperationStatus",
       "ResourceStatusInfo", "ResourceStatusInfos", "FleetPlanJobStatus", "FleetPlanJobConfig", "FleetPlanJob",
       "FleetPlanJobList", "FleetPlanTargets", "Target", "TargetStatusInfo", "TargetsStatusInfoList", "StatusCount"},
      {"FleetSpec.LabelsEntry", "Runner.NodeSelectorEntry", "ContainerConfigSpec.EnvEntry",
       "HttpConfigSpec.HeadersEntry"});
}

TEST(FleetPlanRecords, KindFirstAndTheNumbersOfTheSpec) {
  FleetPlan plan;
  plan.kind = "FleetPlan";
  plan.apiVersion = "infra.plexora/v3";
  EXPECT_EQ(*plan.MarshalJSON(), R"({"kind":"FleetPlan","apiVersion":"infra.plexora/v3"})");
  auto bytes = plan.Marshal();
  ASSERT_TRUE(bytes);
  // A tag byte is the field number times 8 plus the wire type: 0a is field 1, length-delimited.
  // The nine letters of FleetPlan take bytes 2 to 10, so the next tag stands at offset 11, where
  // 12 is field 2.
  EXPECT_EQ(record::testutil::Hex(bytes->substr(0, 1)), "0a");
  EXPECT_EQ(record::testutil::Hex(bytes->substr(11, 1)), "12");
  plan.spec.emplace();
  // Presence decides here, not content: a spec that was set but holds nothing is still written, as
  // an empty object.
  EXPECT_EQ(*plan.MarshalJSON(), R"({"kind":"FleetPlan","apiVersion":"infra.plexora/v3","spec":{}})");

  ActionSpec action;
  action.continueOnFailure = true;
  // The tag takes two bytes, since c8 01 is the varint 200, which is field 25 with wire type 0.
  // The last 01 is the value true.
  EXPECT_EQ(record::testutil::Hex(*action.Marshal()), "c8 01 01");
  action.continueOnFailure = false;
  EXPECT_EQ(*action.MarshalJSON(), "{}");
  // Zigzag maps n to 2n, or to -2n-1 when n is negative, so small negative numbers stay short. 30
  // gives 60, which is 3c; -300 gives 599, which is the varint d7 04. The leading 30 is the tag of
  // field 6.
  const std::pair<int64_t, const char*> zigzag[] = {{-1, "30 01"}, {30, "30 3c"}, {-300, "30 d7 04"}};
  for (const auto& [seconds, hex] : zigzag) {
    HookSpec hook;
    hook.timeoutSeconds = seconds;
    EXPECT_EQ(record::testutil::Hex(*hook.Marshal()), hex);
  }
  // Getters work on a record with nothing set: a number reads as zero and an unset member record
  // tests false.
  EXPECT_EQ(HookSpec().GetTimeoutSeconds(), 0);
  EXPECT_FALSE(FleetPlan().GetSpec());

  // Patch values are any JSON value.
  for (const char* value : {R"({"a":[1,"x",true]})", "2.5", R"("text")", "false"}) {
    PatchConfigSpec patch;
    std::string doc = std::string(R"({"op":"add","path":"/a","value":)") + value + "}";
    ASSERT_TRUE(patch.UnmarshalJSON(doc));
    // The value must come back as the same text, so objects, numbers, strings and false all keep
    // their JSON kind, and false is not dropped as an empty value.
    EXPECT_EQ(*patch.MarshalJSON(), doc);
  }

  FleetSpec fleet;
  // The labels arrive as zone, env and are written as env, zone: map keys come out in ascending
  // order whatever the input order.
  ASSERT_TRUE(fleet.UnmarshalJSON(R"({"kind":"clusters","labels":{"zone":"b","env":"prod"}})"));
  EXPECT_EQ(*fleet.MarshalJSON(), R"({"kind":"clusters","labels":{"env":"prod","zone":"b"}})");
}

TEST(FleetPlanJobs, JsonKeysOfAJob) {
  struct Case {
    const char* json;
    const char* fleet_plan_id;
    int64_t count;
    const char* written;
  };
  // The second case shows that the camel-case spellings are unknown keys: they are skipped without
  // an error, and the job stays empty. The third shows that a zero count is left out while the
  // other members stay.
  const Case cases[] = {
      {R"({"fleet_plan_id":"fp-1","workflow_id":"wf","resource_count":12})", "fp-1", 12,
       R"({"fleet_plan_id":"fp-1","workflow_id":"wf","resource_count":12})"},
      {R"({"fleetPlanId":"fp-1","workflowId":"wf","resourceCount":12})", "", 0, "{}"},
      {R"({"metadata":{"name":"job-1"},"state":"Running","resource_count":0})", "", 0,
       R"({"metadata":{"name":"job-1"},"state":"Running"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    FleetPlanJob job;
    ASSERT_TRUE(job.UnmarshalJSON(c.json));
    EXPECT_EQ(job.fleet_plan_id, c.fleet_plan_id);
    EXPECT_EQ(job.resource_count, c.count);
    EXPECT_EQ(*job.MarshalJSON(), c.written);
  }
}

TEST(FleetPlanJobs, ConfigBase64ListOrdersAndAbsentCounters) {
  FleetPlanJobConfig config;
  config.config = "{\"a\":1}";
  // The field holds raw bytes, which JSON carries as base64. Seven bytes are two groups of three
  // and one left over, hence the two padding signs at the end.
  EXPECT_EQ(*config.MarshalJSON(), R"({"config":"eyJhIjoxfQ=="})");
  EXPECT_EQ(*FleetPlanJobConfig().MarshalJSON(), "{}");

  FleetPlanJobList list;
  list.items.emplace_back().state = "Done";
  list.metadata.emplace().count = 1;
  // JSON puts metadata before items, although the binary form checked below has them the other way
  // round.
  EXPECT_EQ(*list.MarshalJSON(), R"({"metadata":{"count":1},"items":[{"state":"Done"}]})");
  auto bytes = list.Marshal();
  ASSERT_TRUE(bytes) << bytes.error().Text();
  EXPECT_EQ(record::testutil::Hex(bytes->substr(0, 1)), "0a");
  // The metadata record takes the last four bytes: tag, length 2, and the count's tag and value.
  // Its tag 1a is field 3, so the items, tagged 0a as field 1, come first.
  EXPECT_EQ(record::testutil::Hex(bytes->substr(bytes->size() - 4, 1)), "1a");

  TargetsStatusInfoList targets;
  ASSERT_TRUE(targets.UnmarshalJSON(R"({"items":[{"status":"Succeeded","resource":{"name":"c1","project":"p1"}}]})"));
  EXPECT_FALSE(targets.statusCount);
  // The getter can be followed even though statusCount is absent, and its counter then reads as
  // zero.
  EXPECT_EQ(targets.GetStatusCount()->GetFailCount(), 0);
  EXPECT_EQ(targets.items.at(0).resource->name, "c1");
}

}  // namespace
}  // namespace tkctl::types::hub::infrapb
