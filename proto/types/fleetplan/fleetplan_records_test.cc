// The fleet-plan records against protoc and the bytes, texts and JSON the family fixes: a filled
// sample of every record agrees with protoc, the registered descriptor is protoc's, every record
// is registered by its full name at its index (name table only), and the family's rules
// (metadata and list headers always written, two's-complement counts, map entries, optional
// records and times, merge-decoding, error texts, snake_case JSON keys, columns, the stored
// plan's hooks) hold on small tables of cases.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/record_forms.h"
#include "pkg/runtime/record/testing/schema_file_checks.h"
#include "pkg/runtime/record/local_time.h"
#include "proto/types/fleetplan/fleet_plan_util.h"
#include "proto/types/fleetplan/fleetplan.rec.h"

namespace tkctl::types::fleetplan {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace fleetplan_records_test {

namespace tu = record::testutil;
using tu::Hex;
using tu::Unhex;
// Generic lambdas, so the case tables below can pass records of different types through one short
// name.
constexpr auto Json = [](const auto& r) { return tu::RecordJson(r); };
constexpr auto Row = [](const auto& r) { return tu::ColumnRow(r); };

// The schema that the two protoc comparisons below read; it must declare its messages in the order
// of kRecords.
constexpr const char* kSchema = "types/fleetplan/fleetplan.proto";

// The 23 records in index order.
const record::MessageTable* const kRecords[] = {
    &FleetPlanData::kTable,     &FleetData::kTable,          &OperationWorkflowData::kTable,
    &OperationData::kTable,     &HookData::kTable,           &ActionData::kTable,
    &FleetPlanList::kTable,     &FleetTaskList::kTable,      &FleetPlanJobData::kTable,
    &FleetPlanJobDataList::kTable, &TaskTrackingData::kTable, &OperationWorkflowOperations::kTable,
    &OperationTasks::kTable,    &StatusObj::kTable,          &OperationStatus::kTable,
    &ResourceStatusInfo::kTable, &ResourceStatusInfos::kTable, &Target::kTable,
    &TargetStatusInfo::kTable,  &StatusCount::kTable,        &TargetStatusInfoList::kTable,
    &FleetPlanJobStatus::kTable, &FleetPlanJobConfig::kTable,
};

// A timestamp with its length in front: 0b counts eleven bytes, 08 is the tag of the seconds, and
// the ten bytes after it are the varint of -62135596800, which is 0001-01-01. A case puts the tag
// of its own time field before it, such as 22 for field 4 or 32 for field 6.
constexpr const char* kZeroTime = "0b 08 80 92 b8 c3 98 fe ff ff ff 01";
// The header of a record with nothing set, again from its length on: 0f counts fifteen bytes,
// namely 1a with the twelve bytes of the zero time, then 42 00, an empty field 8 that is written
// all the same. Callers add the tag 0a.
const std::string kEmptyMeta = std::string("0f 1a ") + kZeroTime + " 42 00";
// A macro and not a constant, because the expected texts join it to the raw literals on either
// side, which works for literals alone. An unset namespaces list is null here, not [].
#define EMPTY_META R"({"createdAt":"0001-01-01T00:00:00Z","namespaces":null,"id":""})"

// New records must be added to kRecords by hand, or this comparison passes them by.
TEST(FleetPlanRecords, EveryRecordAgreesWithProtoc) { tu::ExpectEveryRecordAgreesWithProtoc(kRecords, kSchema, 4); }

TEST(FleetPlanRecords, RegisteredDescriptorIsProtocs) {
  tu::ExpectRegisteredDescriptorIsProtocs(*FleetPlanData::kTable.file(), kSchema, "fleetplan.proto");
}

// A record's position in kRecords is its index in the schema, so adding or moving a message there
// means changing the table, the count 23 and the last index 22 together.
TEST(FleetPlanRecords, RegistrationIndexesAndNames) {
  // Stops the test on a wrong count, since the loop below runs to a fixed 23 and would read past a
  // shorter table.
  ASSERT_EQ(std::size(kRecords), 23u);
  for (int i = 0; i < 23; ++i) {
    const auto* t = kRecords[i];
    // Compares addresses: the lookup must return the very table the record type carries, not an
    // equal copy.
    EXPECT_EQ(record::FindMessage(t->full_name(), record::Registry::kNameTable), t) << t->full_name();
    // The name table only: the descriptor registry does not hold the file.
    EXPECT_EQ(record::FindMessage(t->full_name(), record::Registry::kDescriptor), nullptr) << t->full_name();
    // A path of one step means a top-level message. This is asserted first because the next line
    // reads that step.
    ASSERT_EQ(t->path_len, 1);
    EXPECT_EQ(t->path()[0], i) << t->full_name();
  }
  // Map fields bring a nested entry message each, registered under the name of the record that
  // holds the map. They are not in kRecords, so they are looked up by name here.
  for (const char* entry : {"proto.types.fleetplan.v1.FleetData.TargetLabelsEntry",
                            "proto.types.fleetplan.v1.TaskTrackingData.ExtrasEntry"})
    EXPECT_NE(record::FindMessage(entry, record::Registry::kNameTable), nullptr) << entry;
  const auto* file = record::FindFile("fleetplan.proto", record::Registry::kNameTable);
  ASSERT_NE(file, nullptr);
  EXPECT_STREQ(file->package, "proto.types.fleetplan.v1");
  EXPECT_EQ(record::FindFile("fleetplan.proto", record::Registry::kDescriptor), nullptr);
  EXPECT_EQ(TargetStatusInfoList::XXX_MessageName(), "proto.types.fleetplan.v1.TargetStatusInfoList");
  // FleetPlan inherits this function from FleetPlanData and so answers with the data record's
  // name.
  EXPECT_EQ(FleetPlan::XXX_MessageName(), "proto.types.fleetplan.v1.FleetPlanData");
  // FleetPlanJobConfig is the last of the 23 records, hence 22 counted from zero.
  EXPECT_EQ(FleetPlanJobConfig{}.Descriptor().path[0], 22);
  // Getters of an absent record give the zero value.
  record::Ptr<OperationStatus> none;
  // The getters are called through an empty pointer on purpose. A plain time comes back as the
  // zero time, an optional one as absent, a list as empty.
  EXPECT_FALSE(none->GetAction());
  EXPECT_TRUE(none->GetPrehooks().empty());
  record::Ptr<OperationTasks> no_task;
  EXPECT_TRUE(no_task->GetCreatedAt().IsZero());
  EXPECT_FALSE(no_task->GetModifiedAt());
  record::Ptr<TargetStatusInfoList> no_list;
  EXPECT_EQ(no_list->GetMetadata(), common::TovikListMeta{});
}

// Each expected string is a run of tags and values, a tag being the field number times eight plus
// the wire type: 40 is field 8 as a varint, 1a is field 3 with a length. The cases pin down what
// is written for empty, negative and present-but-empty values.
TEST(FleetPlanBinary, BytesTheFamilyFixes) {
  FleetData empty_pair;
  // The pair is empty on both sides, yet the entry still writes key and value: 0a 00 12 00, four
  // bytes under the tag 1a.
  empty_pair.target_labels[""] = "";
  FleetPlanJobData minus;
  // Negative counts are sign-extended to 64 bits, so -1 takes ten bytes: nine ff and a closing 01.
  minus.resource_count = -1;
  OperationData anon;
  anon.anonymous = true;
  TaskTrackingData extras;
  extras.extras[""] = "";
  OperationTasks exec;
  exec.exec_seq = -1;
  TargetStatusInfoList counted;
  // Makes the count present without filling it. It is then written as 1a 00, while an absent one
  // leaves no bytes, so presence survives the trip.
  counted.statusCount.emplace();
  OperationStatus empty_action, ordered;
  empty_action.action.emplace();
  // Filled from the last field to the first, to show that output follows field numbers: prehooks
  // (12), action (1a), posthooks (22). Within prehooks the list order holds, and the empty first
  // hook is kept as 12 00.
  ordered.posthooks.emplace_back().name = "p";
  ordered.action.emplace().name = "a";
  ordered.prehooks.emplace_back();
  ordered.prehooks.emplace_back().name = "h";
  StatusCount fail, two;
  fail.failCount = -1;
  two.cancelCount = 1;
  // 300 needs two varint bytes: ac gives 44 and 02 gives 2 * 128 = 256.
  two.successCount = 300;
  StatusObj zero_time;
  // Present but holding year 1, which is written in full. The unset time of the "empty status"
  // case gives no bytes.
  zero_time.lastUpdated = record::Time{};
  HookData inject;
  // An empty string in a list is still an element, written as 1a 00 before 1a 01 78 for x.
  inject.inject = {"", "x"};
  struct Case {
    const char* what;
    std::string ours;
    std::string want;
  } cases[] = {
      {"empty plan", tu::MarshalHex(FleetPlanData{}), "0a " + kEmptyMeta},
      {"empty plan list", tu::MarshalHex(FleetPlanList{}), "0a 00 12 00"},
      {"empty job list", tu::MarshalHex(FleetPlanJobDataList{}), "0a 00 12 00"},
      {"empty task list", tu::MarshalHex(FleetTaskList{}), "0a 00 12 00"},
      {"empty job config", tu::MarshalHex(FleetPlanJobConfig{}), ""},
      {"empty label pair", tu::MarshalHex(empty_pair), "0a " + kEmptyMeta + " 1a 04 0a 00 12 00"},
      {"resource count -1", tu::MarshalHex(minus), "0a " + kEmptyMeta + " 40 ff ff ff ff ff ff ff ff ff 01"},
      {"anonymous", tu::MarshalHex(anon), "0a " + kEmptyMeta + " 18 01"},
      {"inject with an empty element", tu::MarshalHex(inject), "0a " + kEmptyMeta + " 1a 00 1a 01 78"},
      {"empty extras pair", tu::MarshalHex(extras), "0a " + kEmptyMeta + " 72 04 0a 00 12 00"},
      {"empty workflow operation", tu::MarshalHex(OperationWorkflowOperations{}), std::string("22 ") + kZeroTime},
      {"empty operation task", tu::MarshalHex(OperationTasks{}), std::string("32 ") + kZeroTime},
      {"exec_seq -1", tu::MarshalHex(exec), std::string("28 ff ff ff ff ff ff ff ff ff 01 32 ") + kZeroTime},
      {"empty job status", tu::MarshalHex(FleetPlanJobStatus{}), ""},
      {"empty status", tu::MarshalHex(StatusObj{}), ""},
      {"empty count", tu::MarshalHex(StatusCount{}), ""},
      {"empty target list", tu::MarshalHex(TargetStatusInfoList{}), "0a 00 12 00"},
      {"target list with empty count", tu::MarshalHex(counted), "0a 00 12 00 1a 00"},
      {"empty action", tu::MarshalHex(empty_action), "1a 00"},
      {"no action", tu::MarshalHex(OperationStatus{}), ""},
      {"hooks in field order", tu::MarshalHex(ordered), "12 00 12 03 0a 01 68 1a 03 0a 01 61 22 03 0a 01 70"},
      {"fail count -1", tu::MarshalHex(fail), "10 ff ff ff ff ff ff ff ff ff 01"},
      {"two counts", tu::MarshalHex(two), "08 01 30 ac 02"},
      {"zero time", tu::MarshalHex(zero_time), std::string("22 ") + kZeroTime},
  };
  // The wanted text goes through Unhex and Hex so that both sides have the same spacing; a
  // difference can then come from the bytes alone.
  for (const auto& c : cases) EXPECT_EQ(c.ours, Hex(Unhex(c.want))) << c.what;

  FleetPlanJobData back;
  // Reads the ten-byte -1 back, to show that the sign is kept in both directions.
  ASSERT_TRUE(back.Unmarshal(*minus.Marshal()));
  EXPECT_EQ(back.resource_count, -1);
  OperationWorkflowOperations op;
  ASSERT_TRUE(op.Unmarshal(Unhex(std::string("22 ") + kZeroTime)));
  EXPECT_TRUE(op.createdAt.IsZero());
  FleetPlanList list;
  ASSERT_TRUE(list.Unmarshal(Unhex("0a 00 12 00")));
  EXPECT_EQ(list, FleetPlanList{});
  OperationData two_anon;
  // Any varint other than zero reads as true, so 2 does as well. Writing it again would give 01.
  ASSERT_TRUE(two_anon.Unmarshal(Unhex("18 02")));
  EXPECT_TRUE(two_anon.anonymous);
  StatusObj epoch;
  // A timestamp of length zero is present with zero seconds, which is 1970-01-01. That differs
  // both from an absent time and from record::Time{}, which is year 1.
  ASSERT_TRUE(epoch.Unmarshal(Unhex("22 00")));
  ASSERT_TRUE(epoch.lastUpdated);
  EXPECT_EQ(*epoch.lastUpdated, record::Time::Unix(0));
}

TEST(FleetPlanBinary, MapsListsAndMerges) {
  // Map entries: only a value gives the empty key; the later entry for a key wins; an unknown
  // field inside an entry is dropped.
  FleetData fleet;
  // Three entries: 12 01 76 has the value v and no key, so it lands under the empty key; the next
  // sets k to 1; the last sets k to 2, with an unknown field 3 (18 05) between its key and value.
  ASSERT_TRUE(fleet.Unmarshal(Unhex("1a 03 12 01 76 1a 06 0a 01 6b 12 01 31 1a 08 0a 01 6b 18 05 12 01 32")));
  EXPECT_EQ(fleet.target_labels, (std::map<std::string, std::string>{{"", "v"}, {"k", "2"}}));
  TaskTrackingData task;
  // The reverse case, a key k without a value, gives an empty value. 72 is field 14 with a length.
  ASSERT_TRUE(task.Unmarshal(Unhex("72 03 0a 01 6b")));
  EXPECT_EQ(task.extras, (std::map<std::string, std::string>{{"k", ""}}));
  // The entry is four bytes long, but its key claims five and two are left. The reader must stop
  // at the end of the input.
  EXPECT_EQ(tu::UnmarshalError<FleetData>("1a 04 0a 05 61 62"), "unexpected EOF");
  EXPECT_EQ(tu::UnmarshalError<FleetData>("18 00"), "proto: wrong wireType = 0 for field TargetLabels");

  // Two job statuses merge field by field; a second input adds resource reports behind.
  FleetPlanJobStatus report;
  // The first job status sets name j and status a, the second sets status b alone. The name stays
  // and the later status wins. The closing 12 00 adds one empty resource report.
  ASSERT_TRUE(report.Unmarshal(Unhex("0a 06 0a 01 6a 12 01 61 0a 03 12 01 62 12 00")));
  ASSERT_TRUE(report.jobStatus);
  EXPECT_EQ(report.jobStatus->name, "j");
  EXPECT_EQ(report.jobStatus->status, "b");
  // Unmarshal does not clear the record first: the new report goes behind the empty one already
  // held. A caller that wants a fresh value must start from a fresh record.
  ASSERT_TRUE(report.Unmarshal(Unhex("12 03 0a 01 72")));
  ASSERT_EQ(report.resourcesStatus.size(), 2u);
  EXPECT_EQ(report.resourcesStatus[1].name, "r");
  // A list of two equal rows, then more rows behind them.
  FleetTaskList tasks;
  // Equal rows are both kept, since a list does not merge its elements as a single nested record
  // does.
  ASSERT_TRUE(tasks.Unmarshal(Unhex("1a 03 12 01 61 1a 03 12 01 61")));
  ASSERT_EQ(tasks.items.size(), 2u);
  EXPECT_EQ(tasks.items[0], tasks.items[1]);
  // Even a row of length zero counts as a row and is appended.
  ASSERT_TRUE(tasks.Unmarshal(Unhex("1a 00")));
  EXPECT_EQ(tasks.items.size(), 3u);
  // Two metadata occurrences merge into one header.
  FleetPlanData plan;
  // The first header carries the name n, the second the display name d; neither wipes out the
  // other.
  ASSERT_TRUE(plan.Unmarshal(Unhex("0a 03 0a 01 6e 0a 03 12 01 64")));
  EXPECT_EQ(plan.metadata.name, "n");
  EXPECT_EQ(plan.metadata.displayName, "d");
  // Field 5 of a job is not declared: skipped, and gone when written again.
  FleetPlanJobData job;
  // Three strings: field 4 is s, field 5 is xx, field 6 is r. Decoding must step over the middle
  // one by its length to reach the reason.
  ASSERT_TRUE(job.Unmarshal(Unhex("22 01 73 2a 02 78 78 32 01 72")));
  EXPECT_EQ(job.state, "s");
  EXPECT_EQ(job.reason, "r");
  // The two bytes xx are lost on rewriting, while the metadata header, not in the input, is added.
  EXPECT_EQ(tu::MarshalHex(job), Hex(Unhex("0a " + kEmptyMeta + " 22 01 73 32 01 72")));
  // An unknown field of a task-tracking row is dropped.
  TaskTrackingData unknown;
  // The tag 80 01 is 128, so field 16 as a varint, with the value 5. Field 2 after it must still
  // be read.
  ASSERT_TRUE(unknown.Unmarshal(Unhex("80 01 05 12 01 61")));
  EXPECT_EQ(tu::MarshalHex(unknown), Hex(Unhex("0a " + kEmptyMeta + " 12 01 61")));
}

// Covers tags with field number zero, wire types that do not fit the declared field, bad lengths
// and varints that run too long. In "10 01" the tag 16 is field 2 as a varint, where FleetId needs
// a length. "48 01 4a 00" shows that a field read well once is checked again at its next
// occurrence.
TEST(FleetPlanBinary, DecodingErrors) {
  struct Case {
    std::string got;
    const char* want;
  } cases[] = {
      {tu::UnmarshalError<FleetPlanData>("00"), "proto: FleetPlanData: illegal tag 0 (wire type 0)"},
      {tu::UnmarshalError<FleetPlanData>("10 01"), "proto: wrong wireType = 0 for field FleetId"},
      {tu::UnmarshalError<FleetPlanData>("08 01"), "proto: wrong wireType = 0 for field TovikMeta"},
      {tu::UnmarshalError<FleetPlanData>("28 01"), "proto: wrong wireType = 0 for field Status"},
      {tu::UnmarshalError<OperationWorkflowData>("1e"), "proto: illegal wireType 6"},
      {tu::UnmarshalError<FleetData>("0c"), "proto: FleetData: wiretype end group for non-group"},
      {tu::UnmarshalError<FleetData>("02"), "proto: FleetData: illegal tag 0 (wire type 2)"},
      {tu::UnmarshalError<HookData>("30 00"), "proto: wrong wireType = 0 for field HookConfig"},
      {tu::UnmarshalError<HookData>("22 00 3a 00"), "proto: wrong wireType = 2 for field Anonymous"},
      {tu::UnmarshalError<ActionData>("20 00"), "proto: wrong wireType = 0 for field ActionConfig"},
      {tu::UnmarshalError<FleetPlanList>("08 00"), "proto: wrong wireType = 0 for field TovikTypeMeta"},
      {tu::UnmarshalError<FleetPlanJobDataList>("10 00"), "proto: wrong wireType = 0 for field Metadata"},
      {tu::UnmarshalError<FleetPlanJobData>("42 00"), "proto: wrong wireType = 2 for field ResourceCount"},
      {tu::UnmarshalError<FleetPlanJobData>("48 01 4a 00"), "proto: wrong wireType = 2 for field WfFailFetchCount"},
      {tu::UnmarshalError<FleetPlanJobConfig>("08 00"), "proto: wrong wireType = 0 for field Config"},
      {tu::UnmarshalError<TaskTrackingData>("10 00"), "proto: wrong wireType = 0 for field FleetPlanJobId"},
      {tu::UnmarshalError<TaskTrackingData>("42 00"), "proto: wrong wireType = 2 for field HookExecSeq"},
      {tu::UnmarshalError<TaskTrackingData>("68 00"), "proto: wrong wireType = 0 for field TargetProjectName"},
      {tu::UnmarshalError<TaskTrackingData>("70 00"), "proto: wrong wireType = 0 for field Extras"},
      {tu::UnmarshalError<FleetTaskList>("18 00"), "proto: wrong wireType = 0 for field Items"},
      {tu::UnmarshalError<OperationWorkflowOperations>("20 00"), "proto: wrong wireType = 0 for field CreatedAt"},
      {tu::UnmarshalError<OperationTasks>("40 00"), "proto: wrong wireType = 0 for field DeletedAt"},
      {tu::UnmarshalError<OperationTasks>("04"), "proto: OperationTasks: wiretype end group for non-group"},
      {tu::UnmarshalError<StatusCount>("0a 00"), "proto: wrong wireType = 2 for field CancelCount"},
      {tu::UnmarshalError<StatusObj>("20 00"), "proto: wrong wireType = 0 for field LastUpdated"},
      {tu::UnmarshalError<OperationStatus>("20 00"), "proto: wrong wireType = 0 for field Posthooks"},
      {tu::UnmarshalError<TargetStatusInfo>("18 00"), "proto: wrong wireType = 0 for field Resource"},
      {tu::UnmarshalError<TargetStatusInfoList>("18 00"), "proto: wrong wireType = 0 for field StatusCount"},
      {tu::UnmarshalError<FleetPlanJobStatus>("10 00"), "proto: wrong wireType = 0 for field ResourcesStatus"},
      {tu::UnmarshalError<FleetPlanJobStatus>("04"), "proto: FleetPlanJobStatus: wiretype end group for non-group"},
      {tu::UnmarshalError<ResourceStatusInfos>("02"), "proto: ResourceStatusInfos: illegal tag 0 (wire type 2)"},
      {tu::UnmarshalError<FleetPlanData>("22 05 61"), "unexpected EOF"},
      {tu::UnmarshalError<FleetPlanData>("22 ff ff ff ff ff ff ff ff ff 01"),
       "proto: negative length found during unmarshaling"},
      {tu::UnmarshalError<FleetPlanData>("ff ff ff ff ff ff ff ff ff ff 01"), "proto: integer overflow"},
      // Nested errors pass through unchanged.
      {tu::UnmarshalError<FleetPlanJobStatus>("0a 02 20 00"), "proto: wrong wireType = 0 for field LastUpdated"},
      {tu::UnmarshalError<StatusObj>("22 06 10 80 94 eb dc 03"),
       "timestamp: &Timestamp{Seconds:0, Nanos:1000000000}: nanos not in range [0, 1e9)"},
  };
  // Compares the whole text, so the field's spelling in the message, such as FleetId for fleet_id,
  // is part of what is fixed.
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);

  // A time in the year 10000, anywhere in a report or a row, cannot be written.
  FleetPlanJobStatus late;
  // 253402300800 is 10000-01-01T00:00:00Z, the first second past the range a timestamp may hold.
  // It sits four levels down, so the failure has to travel up through hook, operation and report
  // to the outer Marshal.
  late.resourcesStatus.emplace_back().operations.emplace_back().prehooks.emplace_back().lastUpdated =
      record::Time::Unix(253402300800);
  EXPECT_FALSE(late.Marshal());
  OperationWorkflowOperations late_row;
  late_row.modifiedAt = record::Time::Unix(253402300800);
  auto bytes = late_row.Marshal();
  // An assertion, because the next line reads the error, which exists only when writing failed.
  ASSERT_FALSE(bytes);
  EXPECT_EQ(bytes.error().Text(), "timestamp: &Timestamp{Seconds:253402300800, Nanos:0} after 10000-01-01");
}

// Shows which empty parts JSON keeps: metadata and list headers stay, unset fields and empty lists
// go, and a part that is present but empty becomes {}.
TEST(FleetPlanJson, WritingAndReadingRules) {
  FleetPlanData plan;
  plan.fleet_id = "f1";
  // config and status are byte fields and come out in base64: {} becomes e30= and st becomes c3Q=.
  plan.config = "{}";
  plan.status = "st";
  FleetData fleet;
  // Given as b before a, to show that map pairs are written in key order.
  fleet.target_labels = {{"b", "2"}, {"a", "1"}};
  TaskTrackingData task;
  task.hook_exec_seq = 2;
  task.extras = {{"z", ""}, {"a", "x"}};
  OperationStatus empty_action;
  empty_action.action.emplace();
  TargetStatusInfoList counted;
  counted.statusCount.emplace();
  StatusObj timed;
  timed.lastUpdated = record::Time{};
  struct Case {
    const char* what;
    std::string ours;
    const char* want;
  } cases[] = {
      {"plan", Json(plan), R"({"metadata":)" EMPTY_META R"(,"fleet_id":"f1","config":"e30=","status":"c3Q="})"},
      {"fleet labels sorted", Json(fleet), R"({"metadata":)" EMPTY_META R"(,"target_labels":{"a":"1","b":"2"}})"},
      {"task", Json(task), R"({"metadata":)" EMPTY_META R"(,"hook_exec_seq":2,"extras":{"a":"x","z":""}})"},
      {"empty plan list", Json(FleetPlanList{}), R"({"metadata":{"count":0,"offset":0,"limit":0}})"},
      {"empty task list", Json(FleetTaskList{}), R"({"metadata":{"count":0,"offset":0,"limit":0}})"},
      {"empty workflow operation", Json(OperationWorkflowOperations{}), R"({"createdAt":"0001-01-01T00:00:00Z"})"},
      {"empty job status", Json(FleetPlanJobStatus{}), "{}"},
      {"empty count", Json(StatusCount{}), "{}"},
      {"empty action", Json(empty_action), R"({"action":{}})"},
      {"no action", Json(OperationStatus{}), "{}"},
      {"target list with empty count", Json(counted), R"({"metadata":{"count":0,"offset":0,"limit":0},"statusCount":{}})"},
      {"status with the zero time", Json(timed), R"({"lastUpdated":"0001-01-01T00:00:00Z"})"},
      {"empty job config", Json(FleetPlanJobConfig{}), "{}"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.ours, c.want) << c.what;

  // The plan's status document: a job status report in its JSON form, read back.
  FleetPlanJobStatus report;
  report.jobStatus.emplace().status = "Success";
  auto& op = report.resourcesStatus.emplace_back().operations.emplace_back();
  op.name = "upgrade";
  // The second argument is nanoseconds: 5000 of them print as .000005, with no trailing zeros.
  op.prehooks.emplace_back().lastUpdated = record::Time::Unix(1700000000, 5000);
  FleetPlanData with_status;
  // The report's JSON text is stored as the raw bytes of status; base64 would come in only if the
  // plan itself were written as JSON.
  with_status.status = Json(report);
  EXPECT_EQ(with_status.status,
            R"({"jobStatus":{"status":"Success"},"resourcesStatus":[{"operations":[{"name":"upgrade","prehooks":[{"lastUpdated":"2023-11-14T22:13:20.000005Z"}]}]}]})");
  FleetPlanJobStatus read;
  // Comparing whole records also proves that the parts left out of the text come back as absent.
  ASSERT_TRUE(read.UnmarshalJSON(with_status.status));
  EXPECT_EQ(read, report);
  // A map read twice adds the entries read to those held, one per key, the later value winning.
  FleetData labels;
  // One document names the map twice: a starts as 1 and ends as 0, and b joins it. The second call
  // then works on the same record, turning a into 9 and adding c while b stays.
  ASSERT_TRUE(labels.UnmarshalJSON(R"({"target_labels":{"a":"1"},"target_labels":{"b":"2","a":"0"}})"));
  ASSERT_TRUE(labels.UnmarshalJSON(R"({"target_labels":{"c":"3","a":"9"}})"));
  EXPECT_EQ(labels.target_labels, (std::map<std::string, std::string>{{"a", "9"}, {"b", "2"}, {"c", "3"}}));
  // The snake_case keys are the keys; the descriptor's lower-camel names are not read.
  FleetPlanJobData job;
  // workflowId is an unknown key here. It is passed over without an error, and resource_count
  // behind it is still read.
  ASSERT_TRUE(job.UnmarshalJSON(R"({"fleet_plan_id":"p","workflowId":"w","resource_count":3})"));
  EXPECT_EQ(job.fleet_plan_id, "p");
  EXPECT_EQ(job.resource_count, 3);
}

TEST(FleetPlanColumns, RowsAndHooks) {
  FleetPlan plan;
  plan.metadata.name = "p";
  plan.config = "{}";
  plan.status = "not stored";
  auto row = Row(plan);
  EXPECT_EQ(row["name"], "p");
  EXPECT_EQ(row["config"], "{}");
  // Asks whether the column exists at all, which is not the same as a column holding no value.
  EXPECT_EQ(row.count("status"), 0u);
  EXPECT_EQ(FleetPlan::kTableName, "fleetsrv_fleet_plan");
  EXPECT_TRUE(FleetPlan::kDiscardUnknownColumns);
  // The stored plan is its data record in every form.
  EXPECT_EQ(*plan.Marshal(), *static_cast<const FleetPlanData&>(plan).Marshal());

  OperationTasks task;
  task.task_type = "hook";
  auto task_row = Row(task);
  // A plain time has a column value even when it is zero, whereas the optional deleted_at gives a
  // null column.
  EXPECT_EQ(task_row["created_at"], "0001-01-01T00:00:00Z");
  EXPECT_EQ(task_row["task_type"], "hook");
  EXPECT_EQ(task_row["deleted_at"], std::nullopt);
  TaskTrackingData tracking;
  tracking.extras = {{"k", "v"}};
  // A map fills a single column, as JSON text.
  EXPECT_EQ(Row(tracking)["extras"], R"({"k":"v"})");

  const record::Time t1 = record::Time::Unix(1000), t2 = record::Time::Unix(2000), held = record::Time::Unix(5);
  // Builds a clock that stands still: calling at(t1) gives a function that returns t1 each time,
  // so the stamped values can be compared exactly.
  auto at = [](record::Time t) { return [t] { return t; }; };
  // Insert: createdAt always replaced; modifiedAt set only when absent, to the same instant.
  FleetPlan fresh;
  // Starts with a creation time already set, to prove that an insert overwrites it.
  fresh.metadata.createdAt = held;
  ASSERT_TRUE(BeforeInsert(fresh, at(t1)));
  EXPECT_EQ(fresh.metadata.createdAt, t1);
  EXPECT_EQ(fresh.metadata.modifiedAt, t1);
  FleetPlan modified;
  modified.metadata.modifiedAt = held;
  ASSERT_TRUE(BeforeInsert(modified, at(t1)));
  EXPECT_EQ(modified.metadata.createdAt, t1);
  EXPECT_EQ(modified.metadata.modifiedAt, held);
  // Update: modifiedAt replaced, createdAt kept; nothing validated or filled.
  FleetPlan bad;
  // A name that naming rules would refuse, showing that the hook does not check it.
  bad.metadata.name = "Not A DNS Name";
  bad.metadata.createdAt = held;
  ASSERT_TRUE(BeforeUpdate(bad, at(t2)));
  EXPECT_EQ(bad.metadata.createdAt, held);
  EXPECT_EQ(bad.metadata.modifiedAt, t2);
  EXPECT_EQ(bad.metadata.displayName, "");
  EXPECT_FALSE(bad.metadata.deletedAt);
  // With the system clock the hook stamps a time of today.
  FleetPlan now;
  // The exact time is unknown, so the check is a lower bound: 1'700'000'000 seconds falls in
  // November 2023. A zero or year 1 stamp would fail it.
  ASSERT_TRUE(BeforeInsert(now, [] { return record::LocalNow(utils::SystemClock()); }));
  EXPECT_GT(now.metadata.createdAt.seconds, 1'700'000'000);
}

}  // namespace fleetplan_records_test
}  // namespace tkctl::types::fleetplan
