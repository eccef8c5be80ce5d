// The fleet plan job and target records: their JSON keys (the job's with underscores), number
// and base64 forms, the job list's two orders, and protoc's agreement with the binary form.
#include <gtest/gtest.h>

#include "proto/types/hub/infrapb/fleetplan.rec.h"
#include "proto/types/hub/infrapb/testing/support.h"

namespace tkctl::types::hub::infrapb {
namespace {

TEST(FleetPlanJobs, RecordsAgreeWithProtocAndDescriptorIsTheCompilers) {
  testing::ExpectEveryRecordAgrees(kFile_fleetplan, "types/hub/infrapb/fleetplan.proto");
  testing::ExpectDescriptorOfSchemaFile(FleetPlanJob::kTable, "types/hub/infrapb/fleetplan.proto");
}

TEST(FleetPlanJobs, JsonKeysOfAJob) {
  struct Case {
    const char* json;
    const char* fleet_plan_id;
    int64_t count;
    const char* written;
  };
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
  EXPECT_EQ(*config.MarshalJSON(), R"({"config":"eyJhIjoxfQ=="})");
  EXPECT_EQ(*FleetPlanJobConfig().MarshalJSON(), "{}");

  FleetPlanJobList list;
  list.items.emplace_back().state = "Done";
  list.metadata.emplace().count = 1;
  EXPECT_EQ(*list.MarshalJSON(), R"({"metadata":{"count":1},"items":[{"state":"Done"}]})");
  auto bytes = list.Marshal();
  ASSERT_TRUE(bytes) << bytes.error().Text();
  EXPECT_EQ(record::testutil::Hex(bytes->substr(0, 1)), "0a");
  EXPECT_EQ(record::testutil::Hex(bytes->substr(bytes->size() - 4, 1)), "1a");

  TargetsStatusInfoList targets;
  ASSERT_TRUE(targets.UnmarshalJSON(R"({"items":[{"status":"Succeeded","resource":{"name":"c1","project":"p1"}}]})"));
  EXPECT_FALSE(targets.statusCount);
  EXPECT_EQ(targets.GetStatusCount()->GetFailCount(), 0);
  EXPECT_EQ(targets.items.at(0).resource->name, "c1");
}

}  // namespace
}  // namespace tkctl::types::hub::infrapb
