// The workflow-run records of the environment engine: every record against protoc and in both
// JSON forms, the descriptors against protoc's, the three enumerations' text forms, SetVersion,
// and the records' registration by full name and file.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/oracle.h"
#include "pkg/runtime/record/testing/schema_file_checks.h"
#include "proto/common/types/v1/options.rec.h"
#include "proto/engine/types/v1/executioncontext.rec.h"
#include "proto/engine/types/v1/triggerevent.rec.h"
#include "proto/engine/types/v1/triggerschedule.rec.h"
#include "proto/engine/types/v1/version_ops.h"
#include "proto/engine/types/v1/workflowrun.rec.h"

namespace tkctl::engine::types::v1 {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace engine_records_test {

namespace tu = record::testutil;
using record::MessageTable;

const tu::SchemaFile kFiles[] = {
    {&kFile_executioncontext, "engine/types/v1/executioncontext.proto", 0, 1},
    {&kFile_triggerevent, "engine/types/v1/triggerevent.proto", 1, 4},
    {&kFile_triggerschedule, "engine/types/v1/triggerschedule.proto", 0, 4},
    {&kFile_workflowrun, "engine/types/v1/workflowrun.proto", 2, 14},
};

TEST(EngineV1Records, SchemaFilesAgreeWithProtoc) {
  tu::ExpectSchemaFilesAgreeWithProtoc(kFiles);
  for (const auto& f : kFiles) EXPECT_STREQ(f.file->package, "engine.types.v1") << f.path;
}

// The keys of both JSON forms, field by field in declaration order: the declared name, which is
// the plain form's key, and after a colon the protocol form's key where it differs.
struct KeyRow {
  const char* record;
  const char* keys;
};
const KeyRow kKeys[] = {
    {"ActivityPollingConfig", "repeat until"},
    {"ActivitySkipConfig", "condition userCondition"},
    {"ActivityAdvancedOptions", "fail_on_reset:failOnReset"},
    {"ActivityRunConfig",
     "name labels depends_on:dependsOn variables contexts driver_options:driverOptions agents polling skip advanced "
     "display_name:displayName outputs env_vars:envVars files agentPools"},
    {"Macro", "key_path:keyPath value_path:valuePath"},
    {"ActivityOutput", "data"},
    {"ActivityRunFile", "name size content"},
    {"ActivityRun",
     "id partner_id:partnerId organization_id:organizationId project_id:projectId config state "
     "completed_state:completedState reason started_at:startedAt updated_at:updatedAt version retry_count:retryCount "
     "files output workflow_run_id:workflowRunId blob_storage_version:blobStorageVersion"},
    {"WorkflowRunConfig", "name labels variables contexts agents env_vars:envVars files macros agentPools"},
    {"WorkflowRun",
     "id created_at:createdAt modified_at:modifiedAt group partner_id:partnerId organization_id:organizationId "
     "project_id:projectId config activities state completed_state:completedState reason version "
     "retry_count:retryCount startedBy runAsUser pendingActivities"},
    {"WorkflowRunList", "metadata items"},
    {"ActivityRunList", "metadata items"},
    {"EventResource",
     "kind id name partner_id:partnerId organization_id:organizationId project_id:projectId version"},
    {"EventScope", "parent children group"},
    {"TriggerEvent",
     "id created_at:createdAt modified_at:modifiedAt scope payload status reason version schedule_id:scheduleId "
     "workflow_run:workflowRun"},
    {"TriggerEventList", "metadata items"},
    {"TriggerSchedule",
     "id group name created_at:createdAt modified_at:modifiedAt cron_expression:cronExpression "
     "repeat_duration:repeatDuration scope payload next_run:nextRun last_run:lastRun version "
     "cron_timezone:cronTimezone extra"},
    {"TriggerScheduleList", "metadata items"},
    {"ScheduleExtra", "optOut"},
    {"OptOut", "duration times"},
    {"ExecutionContext",
     "id partner_id:partnerId organization_id:organizationId project_id:projectId context version "
     "macro_exprs:macroExprs"},
};

// A filled sample of every record: its plain form is keyed by the declared names and its
// protocol form by the JSON names, and each form reads back to the same record.
TEST(EngineV1Records, BothJsonFormsOfEveryRecord) {
  size_t checked = 0;
  for (const auto& f : kFiles)
    for (const MessageTable* t : tu::FileRecords(*f.file)) {
      std::string name = std::string(t->full_name()).substr(std::string_view("engine.types.v1.").size());
      SCOPED_TRACE(name);
      std::vector<std::string> plain_keys, proto_keys;
      for (const auto& row : kKeys) {
        if (name != row.record) continue;
        std::istringstream words(row.keys);
        for (std::string w; words >> w;) {
          auto colon = w.find(':');
          plain_keys.push_back(w.substr(0, colon));
          proto_keys.push_back(colon == std::string::npos ? w : w.substr(colon + 1));
        }
      }
      ASSERT_FALSE(plain_keys.empty()) << "no key row";
      void* rec = t->ops()->create();
      tu::Fill(*t, rec, 2, true);
      tu::MakeJsonSafe(*t, rec);
      auto proto = record::MarshalJSON(*t, rec);
      auto plain = record::MarshalPlainJSON(*t, rec);
      ASSERT_TRUE(proto) << proto.error().Text();
      ASSERT_TRUE(plain) << plain.error().Text();
      EXPECT_EQ(tu::JsonKeys(*plain), plain_keys) << *plain;
      EXPECT_EQ(tu::JsonKeys(*proto), proto_keys) << *proto;
      auto want = record::Marshal(*t, rec);
      ASSERT_TRUE(want);
      for (bool plain_form : {false, true}) {
        void* back = t->ops()->create();
        auto r = plain_form ? record::UnmarshalPlainJSON(*t, back, *plain) : record::UnmarshalJSON(*t, back, *proto);
        ASSERT_TRUE(r) << r.error().Text() << "\n" << (plain_form ? *plain : *proto);
        EXPECT_EQ(tu::Hex(*record::Marshal(*t, back)), tu::Hex(*want)) << (plain_form ? *plain : *proto);
        t->ops()->destroy(back);
      }
      t->ops()->destroy(rec);
      ++checked;
    }
  EXPECT_EQ(checked, std::size(kKeys));
}

// Every value's word, as ToString gives it and the plain form writes it (0 as null), read back
// in any letter case; undeclared numbers are shown as their decimal text and written nowhere.
TEST(EngineV1TextForms, EveryValue) {
  struct Case {
    const record::EnumTable* table;
    int32_t number;
    const char* word;
  } cases[] = {
      {&RunState_table, 0, "unspecified"},
      {&RunState_table, 1, "pending"},
      {&RunState_table, 2, "inprogress"},
      {&RunState_table, 3, "complete"},
      {&RunCompletedState_table, 0, "unspecified"},
      {&RunCompletedState_table, 1, "success"},
      {&RunCompletedState_table, 2, "failed"},
      {&RunCompletedState_table, 3, "cancelled"},
      {&RunCompletedState_table, 4, "skipped"},
      {&RunCompletedState_table, 5, "poll_again"},
      {&TriggerEventStatus_table, 0, "unspecified"},
      {&TriggerEventStatus_table, 1, "pending"},
      {&TriggerEventStatus_table, 2, "success"},
      {&TriggerEventStatus_table, 3, "failed"},
      {&TriggerEventStatus_table, 4, "skipped"},
      {&TriggerEventStatus_table, 5, "retry"},
      {&TriggerEventStatus_table, 6, "cancelled"},
  };
  size_t values = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.table->full_name) + " " + std::to_string(c.number));
    EXPECT_EQ(record::EnumToString(*c.table, c.number), c.word);
    auto json = record::EnumTextMarshal(*c.table, c.number);
    ASSERT_TRUE(json);
    EXPECT_EQ(*json, c.number == 0 ? std::string("null") : "\"" + std::string(c.word) + "\"");
    std::string upper = c.word;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    for (const std::string& in : {"\"" + std::string(c.word) + "\"", "\"" + upper + "\""}) {
      int32_t back = -5;
      ASSERT_TRUE(record::EnumTextUnmarshal(*c.table, &back, in)) << in;
      EXPECT_EQ(back, c.number) << in;
    }
  }
  for (const auto* t : {&RunState_table, &RunCompletedState_table, &TriggerEventStatus_table}) {
    values += t->value_count;
    EXPECT_EQ(record::EnumToString(*t, 9), "9");
    EXPECT_EQ(record::EnumToString(*t, -1), "-1");
    auto bad = record::EnumTextMarshal(*t, 9);
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error().Text(), "invalid enum - 9");
  }
  EXPECT_EQ(values, std::size(cases));
  // The generated operations, and the common package's enumeration of the same name, which is
  // another type with the same words.
  EXPECT_EQ(ToString(RunCompletedState::RUN_COMPLETED_STATE_CANCELLED), "cancelled");
  EXPECT_EQ(String(RunState::RUN_STATE_INPROGRESS), "RUN_STATE_INPROGRESS");
  EXPECT_EQ(String(static_cast<TriggerEventStatus>(9)), "9");
  EXPECT_NE(&RunState_table, &common::types::v1::RunState_table);
  EXPECT_EQ(ToString(static_cast<RunCompletedState>(3)),
            common::types::v1::ToString(static_cast<common::types::v1::RunCompletedState>(3)));
  TriggerEventStatus kept = TriggerEventStatus::TRIGGER_EVENT_STATUS_SUCCESS;
  auto failed = UnmarshalJSON(&kept, "\"RETRYING\"");
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().Text(), "invalid enum string - RETRYING");
  EXPECT_EQ(kept, TriggerEventStatus::TRIGGER_EVENT_STATUS_SUCCESS);
}

// The enumeration fields in whole records: the plain form writes words and leaves 0 out, the
// protocol form writes declared names and reads names or numbers; bytes are base64 text.
TEST(EngineV1TextForms, InRecords) {
  WorkflowRun run;
  run.state = RunState::RUN_STATE_INPROGRESS;
  EXPECT_EQ(*run.MarshalPlainJSON(), R"({"state":"inprogress"})");
  EXPECT_EQ(*run.MarshalJSON(), R"({"state":"RUN_STATE_INPROGRESS"})");
  run.completed_state = RunCompletedState::RUN_COMPLETED_STATE_POLL_AGAIN;
  run.partner_id = "p";
  EXPECT_EQ(*run.MarshalPlainJSON(), R"({"partner_id":"p","state":"inprogress","completed_state":"poll_again"})");
  EXPECT_EQ(*run.MarshalJSON(),
            R"({"partnerId":"p","state":"RUN_STATE_INPROGRESS","completedState":"RUN_COMPLETED_STATE_POLL_AGAIN"})");
  ExecutionContext ctx;
  ctx.context = std::string("\x00\xff", 2);
  ctx.macro_exprs = "m";
  EXPECT_EQ(*ctx.MarshalPlainJSON(), R"({"context":"AP8=","macro_exprs":"bQ=="})");
  EXPECT_EQ(*ctx.MarshalJSON(), R"({"context":"AP8=","macroExprs":"bQ=="})");

  struct Case {
    bool plain;
    const char* doc;
    int32_t status;  // after the read, from 2
    const char* error;
  } cases[] = {
      {true, R"({"status":"Retry"})", 5, ""},
      {true, R"({"status":"cancelled"})", 6, ""},
      {true, R"({"status":null})", 0, ""},
      {true, R"({"status":"RETRYING"})", 2, "invalid enum string - RETRYING"},
      {true, R"({"status":"TRIGGER_EVENT_STATUS_RETRY"})", 2, "invalid enum string - TRIGGER_EVENT_STATUS_RETRY"},
      {false, R"({"status":"TRIGGER_EVENT_STATUS_RETRY"})", 5, ""},
      {false, R"({"status":5})", 5, ""},
  };
  for (const auto& c : cases) {
    TriggerEvent ev;
    ev.status = TriggerEventStatus::TRIGGER_EVENT_STATUS_SUCCESS;
    auto r = c.plain ? ev.UnmarshalPlainJSON(c.doc) : ev.UnmarshalJSON(c.doc);
    EXPECT_EQ(r ? "" : r.error().Text(), c.error) << c.doc;
    if (r) {
      EXPECT_EQ(static_cast<int32_t>(ev.status), c.status) << c.doc;
    }
  }
  // The protocol form rejects a name that is not declared.
  TriggerEvent ev;
  EXPECT_FALSE(ev.UnmarshalJSON(R"({"status":"retry"})"));
}

// SetVersion stores the number in the record's own version field and changes nothing else;
// sizes are zigzag varints.
template <class R>
void ExpectSetVersion(uint8_t tag) {
  SCOPED_TRACE(R::XXX_MessageName());
  R rec;
  tu::Fill(R::kTable, &rec, 1, true);
  R want = rec;
  want.version = 7;
  SetVersion(rec, 7);
  EXPECT_EQ(rec, want);
  R fresh;
  SetVersion(fresh, 7);
  EXPECT_EQ(tu::MarshalHex(fresh), tu::Hex(std::string{static_cast<char>(tag), 7}));
}

TEST(EngineV1Records, SetVersionAndSignedSizes) {
  ExpectSetVersion<ActivityRun>(11 << 3);
  ExpectSetVersion<TriggerEvent>(8 << 3);
  ExpectSetVersion<TriggerSchedule>(12 << 3);
  ExpectSetVersion<WorkflowRun>(13 << 3);
  WorkflowRun run;
  run.retry_count = 2;
  SetVersion(run, 7);
  EXPECT_EQ(tu::MarshalHex(run), "68 07 70 02");
  struct Case {
    int64_t size;
    const char* hex;
  } sizes[] = {{-1, "10 01"}, {1, "10 02"}, {-64, "10 7f"}, {64, "10 80 01"}};
  for (const auto& c : sizes) {
    ActivityRunFile file;
    file.size = c.size;
    EXPECT_EQ(tu::MarshalHex(file), c.hex) << c.size;
    ActivityRunFile back;
    ASSERT_TRUE(back.Unmarshal(tu::Unhex(c.hex)));
    EXPECT_EQ(back.size, c.size);
  }
}

// Reading a form into a record that holds an earlier reading gives what one reading gives: lists
// and maps are not appended to, nothing of the earlier content stays.
TEST(EngineV1Records, ReadingTwiceKeepsOneCopy) {
  WorkflowRun sample;
  tu::Fill(WorkflowRun::kTable, &sample, 3, true);
  tu::MakeJsonSafe(WorkflowRun::kTable, &sample);
  const std::string bytes = *sample.Marshal(), proto = *sample.MarshalJSON(), plain = *sample.MarshalPlainJSON();
  struct Form {
    const char* name;
    std::function<utils::Result<void>(WorkflowRun&)> read;
  } forms[] = {
      {"binary", [&](WorkflowRun& r) { return r.Unmarshal(bytes); }},
      {"protocol JSON", [&](WorkflowRun& r) { return r.UnmarshalJSON(proto); }},
      {"plain JSON", [&](WorkflowRun& r) { return r.UnmarshalPlainJSON(plain); }},
  };
  for (const auto& f : forms) {
    WorkflowRun rec;
    ASSERT_TRUE(f.read(rec)) << f.name;
    ASSERT_TRUE(f.read(rec)) << f.name;
    EXPECT_EQ(rec.activities.size(), 2u) << f.name;
    EXPECT_EQ(rec.config->labels.size(), 1u) << f.name;
    EXPECT_EQ(tu::Hex(*rec.Marshal()), tu::Hex(bytes)) << f.name;
  }
}

// The package's files register with the file each imports first, under their paths; records,
// map entries and enumerations under their full names, apart from the common package's
// enumerations of the same names.
TEST(EngineV1Records, Registration) {
  std::vector<std::string> seen;
  for (const record::FileTable* f : record::Files())
    if (std::string_view(f->package) == "engine.types.v1") seen.emplace_back(f->proto_path);
  EXPECT_EQ(seen, (std::vector<std::string>{"engine/types/v1/executioncontext.proto", "engine/types/v1/workflowrun.proto",
                                            "engine/types/v1/triggerevent.proto",
                                            "engine/types/v1/triggerschedule.proto"}));
  for (auto which : {record::Registry::kNameTable, record::Registry::kDescriptor}) {
    for (const auto& f : kFiles) EXPECT_EQ(record::FindFile(f.path, which), f.file) << f.path;
    EXPECT_EQ(record::FindMessage("engine.types.v1.WorkflowRun", which), &WorkflowRun::kTable);
    EXPECT_EQ(record::FindMessage("engine.types.v1.OptOut", which), &OptOut::kTable);
    for (const char* entry : {"engine.types.v1.ActivityRunConfig.LabelsEntry", "engine.types.v1.WorkflowRunConfig.LabelsEntry"}) {
      const MessageTable* t = record::FindMessage(entry, which);
      ASSERT_NE(t, nullptr) << entry;
      EXPECT_TRUE(t->flags & record::kMapEntry);
      EXPECT_EQ(t->file(), &kFile_workflowrun);
    }
    EXPECT_EQ(record::FindEnum("engine.types.v1.RunState", which), &RunState_table);
    EXPECT_EQ(record::FindEnum("engine.types.v1.RunCompletedState", which), &RunCompletedState_table);
    EXPECT_EQ(record::FindEnum("engine.types.v1.TriggerEventStatus", which), &TriggerEventStatus_table);
    EXPECT_EQ(record::FindEnum("common.types.v1.RunState", which), &common::types::v1::RunState_table);
  }
}

}  // namespace engine_records_test
}  // namespace tkctl::engine::types::v1
