// The edge operations records' binary form against protoc and the bytes the family fixes: a
// filled sample of every record of every schema file agrees with protoc, each registered
// descriptor is protoc's, and the family's binary rules (present-but-empty ids, two-byte keys,
// packed id lists, doubles, maps, merge-decoding, skipping, error texts) hold on tables of cases.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>

#include "proto/qorm/models/edge/ops/ops_testing.h"

namespace tkctl::edge {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace ops_binary_test {

using namespace testing;
using tu::Hex;
using tu::Unhex;

TEST(EdgeOpsRecords, EveryRecordAgreesWithProtocAndDescriptorsAreProtocs) {
  // Each entry supplies a base name, its records and its file table. The base name yields both the
  // path of the schema for protoc and, through Registered, the name the descriptor is registered
  // under.
  for (const auto& f : SchemaFiles()) {
    SCOPED_TRACE(f.name);
    std::string proto = std::string("qorm/models/edge/") + f.name + ".proto";
    // edge_info imports the cluster records' schema without using it, which protoc warns of.
    if (!f.records.empty()) tu::ExpectEveryRecordAgreesWithProtoc(f.records, proto, 3, tu::ProtocNoise::kWarnings);
    // Outside the condition above, so a file that lists no records still has its registered
    // descriptor compared.
    tu::ExpectRegisteredDescriptorIsProtocs(*f.file, proto, Registered(f.name));
  }
}

// The imports each registered descriptor lists: the options schema, the shared records under
// the common library's path and the package's own files under the library's module path;
// data_protection imports nothing.
TEST(EdgeOpsRecords, DescriptorsListTheirImportsByPath) {
  const std::string options = "tkctl/options.proto", common = "corvane.dev/qorm/pkg/common/common.proto";
  // The lists are compared in order, so each one follows the import order of its schema and not
  // the alphabet.
  const std::map<std::string, std::vector<std::string>> want = {
      {"activity_common", {options}},
      {"activity_plan", {options, common, Registered("activity_common")}},
      {"activity", {options, common, Registered("edge_info"), Registered("activity_common")}},
      {"activity_kube_upgrade", {options, common, Registered("edge_info"), Registered("activity_common")}},
      {"edge_info", {options, common, Registered("edge")}},
      {"nodegroup_info", {options, common, Registered("edge_info")}},
      {"kubernetes_versions", {options, common}},
      {"edge_preflight", {options, common}},
      {"upgrade_postvalidation", {options, common}},
      {"activity_data_protection", {options, common}},
      {"data_protection", {}},
  };
  // Looking a name up with at() throws when the table has no row for it, so a schema file added to
  // SchemaFiles() needs a row here too.
  for (const auto& f : SchemaFiles()) {
    // The descriptor is stored gzip-compressed; unpacked, it is a serialized FileDescriptorProto,
    // which the loop below reads field by field.
    auto raw = record::Gunzip(record::CompressedDescriptor(*f.file));
    ASSERT_TRUE(raw.has_value());
    std::vector<std::string> deps;
    // Field 3 of FileDescriptorProto is the repeated dependency, which occurs once for each import
    // and holds its path.
    for (const auto& field : tu::SplitTopFields(*raw))
      if (field.number == 3) deps.emplace_back(field.value);
    EXPECT_EQ(deps, want.at(f.name)) << f.name;
  }
}

// A file that imports nothing embeds a descriptor without a single import and without the
// options schema's settings: no file options and no options on its records or fields, since
// the schema declares none of its own.
TEST(EdgeOpsRecords, DataProtectionDescriptorImportsNothing) {
  auto raw = record::Gunzip(record::CompressedDescriptor(kFile_data_protection));
  ASSERT_TRUE(raw.has_value()) << raw.error().Text();
  std::vector<uint32_t> top;
  for (const auto& field : tu::SplitTopFields(*raw)) top.push_back(field.number);
  // name, package, the one record, syntax.
  EXPECT_EQ(top, (std::vector<uint32_t>{1, 2, 4, 12}));
  std::vector<std::string> fields;
  for (const auto& field : tu::SplitTopFields(*raw)) {
    // Field 4 is message_type, whose value is itself a serialized DescriptorProto and so can be
    // split in the same way.
    if (field.number != 4) continue;
    for (const auto& member : tu::SplitTopFields(field.value)) {
      // In a DescriptorProto, 7 is the record's options and 2 is one of its fields; the other
      // members do not matter here.
      EXPECT_NE(member.number, 7u) << "record options";
      if (member.number != 2) continue;
      std::string name;
      for (const auto& part : tu::SplitTopFields(member.value)) {
        // Number 1 is the field's name and 8 its options. Keeping the name as it comes by lets a
        // failure on the options say which field carries them.
        if (part.number == 1) name = part.value;
        EXPECT_NE(part.number, 8u) << "options of field " << name;
      }
      fields.push_back(name);
    }
  }
  // Comparing the names as well proves that the loops above really visited the fields; with
  // nothing visited, the checks for options would pass unnoticed.
  EXPECT_EQ(fields, (std::vector<std::string>{"name", "id", "status", "reason", "agentName"}));
  // Nothing of the options schema is left in it to take out.
  EXPECT_EQ(tu::WithoutBuildRules(*raw), *raw);
}

// What a record encodes to, and that those bytes decode back to an equal record.
struct Encoding {
  const char* what;
  // Runs only when the test calls it, so building the table encodes nothing.
  std::function<std::string()> encode;  // hex of the filled record
  // Takes raw bytes, not hex, and answers whether they decode without an error to a record equal
  // to the filled one.
  std::function<bool(std::string_view)> decodes_back;
  // Spaced hex, used in both directions: it is the text encode must give and, through Unhex, the
  // input of decodes_back.
  const char* want;
};

// `fill` is a plain function (the rows' lambdas capture nothing): as a std::function each row
// instantiated one wrapper of its own, which made these tables most of their unit's code.
template <class R>
Encoding Enc(const char* what, void (*fill)(R&), const char* want) {
  // Both closures keep just the function pointer and fill a new record on each call, so the
  // encoding and decoding checks share no state. R is named at the call, which lets a generic
  // lambda convert to the pointer type.
  return {what,
          [fill] {
            R r;
            fill(r);
            return tu::MarshalHex(r);
          },
          [fill](std::string_view bytes) {
            R want, got;
            fill(want);
            // The error check comes first, so a record left half filled by a failed decode is
            // never compared.
            return got.Unmarshal(bytes).has_value() && got == want;
          },
          want};
}

TEST(EdgeOpsRecords, EncodingsTheFamilyFixes) {
  // A key is the field number times 8 plus the wire type, so 0a is field 1 with a length and 20 is
  // field 4 as a varint. From field 16 on the key takes two bytes: 16 * 8 + 2 = 130, written 82
  // 01. Negative integers and enumerations are widened to 64 bits and take ten bytes. Negative
  // zero counts as zero: nothing is written, and the 0 read back must still compare equal.
  const Encoding cases[] = {
      Enc<ActivityTargetsData>("empty", [](auto&) {}, ""),
      Enc<ActivityTargetsData>("present empty id", [](auto& r) { r.id = Id(0); }, "0a 00"),
      Enc<ActivityTargetsData>("id 1 and trash", [](auto& r) { r.id = Id(1); r.trash = true; }, "0a 02 08 01 20 01"),
      Enc<LabelSelectorData>("values a and empty", [](auto& r) { r.values = {"a", ""}; }, "4a 01 61 4a 00"),
      Enc<LabelSelectorData>("operator -1", [](auto& r) { r.operator_ = static_cast<ExpressionOperator>(-1); },
                             "50 ff ff ff ff ff ff ff ff ff 01"),
      Enc<LabelSelectorData>("key, values, operator",
                             [](auto& r) {
                               // Key is field 8 (42), values is field 9 (4a) and operator is field
                               // 10 (50). Texts cannot be packed, so each value repeats the key 4a
                               // with a length of its own.
                               r.key = "a";
                               r.values = {"b", "c"};
                               r.operator_ = ExpressionOperator::OPERATOR_IN;
                             },
                             "42 01 61 4a 01 62 4a 01 63 50 01"),
      Enc<InfraActivityPlanData>("targets id 7", [](auto& r) { r.activity_targets_id = Id(7); }, "82 01 02 08 07"),
      Enc<InfraActivityPlanData>("enumerations",
                                 [](auto& r) {
                                   // Three enumerations in neighbouring fields 12, 13 and 14 (60,
                                   // 68, 70), with the numbers 2, 1 and 2.
                                   r.plan_type = PlanType::PLAN_TYPE_LABEL_SELECTORS;
                                   r.status = PlanStatus::PLAN_STATUS_IN_EXECUTION;
                                   r.activity_type = ActivityType::OS;
                                 },
                                 "60 02 68 01 70 02"),
      Enc<InfraActivityJobData>("job duration 1.5", [](auto& r) { r.duration = 1.5; },
                                "91 01 00 00 00 00 00 00 f8 3f"),
      Enc<InfraActivityJobData>("job status 2", [](auto& r) { r.status = JobStatus::JOB_STATUS_COMPLETE; }, "60 02"),
      Enc<InfraActivityJobData>("job status 9", [](auto& r) { r.status = static_cast<JobStatus>(9); }, "60 09"),
      Enc<InfraActivityJobData>("negative zero duration", [](auto& r) { r.duration = -0.0; }, ""),
      Enc<InfraActivityTaskData>("task duration 1.5", [](auto& r) { r.duration = 1.5; },
                                 "71 00 00 00 00 00 00 f8 3f"),
      Enc<InfraActivityTaskData>("nodegroup ids 1, 300", [](auto& r) { r.nodegroup_ids = {1, 300}; },
                                 "5a 03 01 ac 02"),
      Enc<InfraActivityTaskData>("nodegroup ids -1", [](auto& r) { r.nodegroup_ids = {-1}; },
                                 "5a 0a ff ff ff ff ff ff ff ff ff 01"),
      Enc<InfraActivityTaskData>("image update, metadata, total steps",
                                 [](auto& r) {
                                   // The bytes come in order of field number, not of assignment:
                                   // total_steps is field 17 (88 01), image_update is field 31 (f8
                                   // 01) and metadata is field 33 (8a 02, as 33 * 8 + 2 = 266).
                                   r.image_update = true;
                                   r.metadata = "m";
                                   r.total_steps = 3;
                                 },
                                 "88 01 03 f8 01 01 8a 02 01 6d"),
      Enc<InfraActivityTaskData>("attempt type -1", [](auto& r) { r.attemptType = static_cast<AttemptType>(-1); },
                                 "a0 01 ff ff ff ff ff ff ff ff ff 01"),
      Enc<InfraActivityTaskData>("present empty edge id", [](auto& r) { r.edge_id = Id(0); }, "52 00"),
      Enc<InfraActivityStepData>("state order 3", [](auto& r) { r.state_order = 3; }, "98 01 03"),
      Enc<InfraActivityStepData>("state nodegroup name", [](auto& r) { r.state_nodegroup_name = "n"; },
                                 "82 02 01 6e"),
      Enc<InfraActivityStepData>("state -1", [](auto& r) { r.state = -1; }, "58 ff ff ff ff ff ff ff ff ff 01"),
      Enc<InfraActivityStepData>("present empty created_at", [](auto& r) { r.created_at = common::TovikTime{}; },
                                 "72 00"),
      Enc<InfraActivityUpgradeScheduleData>("schedule ids 1, 300", [](auto& r) { r.nodegroup_ids = {1, 300}; },
                                            "92 01 03 01 ac 02"),
      Enc<InfraActivityUpgradeScheduleData>("skipped, image update, backward",
                                            [](auto& r) {
                                              // The skipped status is the 4 in field 11 (58). The
                                              // mode and the flag both write 1, in fields 17 (88
                                              // 01) and 20 (a0 01).
                                              r.status = ScheduleStatus::SCHEDULE_STATUS_SKIPPED;
                                              r.upgradeMode = UpgradeMode::UPGRADE_MODE_BACKWARD;
                                              r.image_update = true;
                                            },
                                            "58 04 88 01 01 a0 01 01"),
      Enc<KubernetesUpgradeActivityData>("backward", [](auto& r) { r.upgradeMode = UpgradeMode::UPGRADE_MODE_BACKWARD; },
                                         "58 01"),
      Enc<KubernetesUpgradeActivityData>("position -1", [](auto& r) { r.upgrade_position = -1; },
                                         "88 01 ff ff ff ff ff ff ff ff ff 01"),
      Enc<KubernetesUpgradeActivityData>("skipped reason", [](auto& r) { r.skipped_reason = "x"; }, "92 01 01 78"),
      Enc<EdgeUpgradeInfoData>("present empty strategy", [](auto& r) { r.kubernetes_upgrade = KubernetesUpgrade{}; },
                               "b2 01 00"),
      Enc<EdgeUpgradeInfoData>("trash", [](auto& r) { r.trash = true; }, "98 01 01"),
      Enc<EdgeUpgradeInfoData>("state and status",
                               [](auto& r) {
                                 // Fields 9 and 10 (48, 50) hold 8 and 20, the latter written as
                                 // hex 14.
                                 r.upgrade_state = UpgradeState::WORKERS_KUBE_UPGRADE;
                                 r.upgrade_state_status = UpgradeStateStatus::WORKERS_KUBE_UPGRADE_INPROGRESS;
                               },
                               "48 08 50 14"),
      Enc<KubernetesUpgrade>("strategy, empty params",
                             [](auto& r) {
                               // The params are present but hold nothing, which still writes 12
                               // 00. The next row leaves them absent and lacks just those two
                               // bytes, so the two states stay distinct on the wire.
                               r.strategy = "x";
                               r.params = UpgradeParams{};
                             },
                             "0a 01 78 12 00"),
      Enc<KubernetesUpgrade>("strategy alone", [](auto& r) { r.strategy = "x"; }, "0a 01 78"),
      Enc<UpgradeParams>("worker concurrency", [](auto& r) { r.worker_concurrency = "3"; }, "0a 01 33"),
      Enc<EdgeVersionInfoData>("next versions", [](auto& r) { r.next_kube_versions = {"", "1.28"}; },
                               "32 00 32 04 31 2e 32 38"),
      Enc<EdgeVersionInfoData>("trash", [](auto& r) { r.trash = true; }, "58 01"),
      Enc<EdgeVersionInfoData>("behind -1", [](auto& r) { r.behind_latest_by = -1; },
                               "68 ff ff ff ff ff ff ff ff ff 01"),
      Enc<NodegroupVersionInfoData>("image update available", [](auto& r) { r.image_update_available = true; },
                                    "78 01"),
      Enc<NodegroupVersionInfoData>("present empty id", [](auto& r) { r.id = Id(0); }, "62 00"),
      Enc<NodegroupUpgradeInfoData>("trash", [](auto& r) { r.trash = true; }, "98 01 01"),
      Enc<KubernetesVersionData>("operations provision, upgrade",
                                 [](auto& r) { r.operations = {1, 2}; }, "92 01 02 01 02"),
      Enc<KubernetesVersionData>("operations -1", [](auto& r) { r.operations = {-1}; },
                                 "92 01 0a ff ff ff ff ff ff ff ff ff 01"),
      Enc<KubernetesVersionData>("id 5", [](auto& r) { r.id = Id(5); }, "8a 01 02 08 05"),
      Enc<PreFlightCheckData>("trash, PSP failed",
                              [](auto& r) {
                                // Trash is field 5 here (28) but field 4 in ActivityTargetsData
                                // (20): the same member name does not imply the same number across
                                // records. The check type is 11 (0b) and the status 43 (2b).
                                r.trash = true;
                                r.check_type = PreFlightCheckType::TYPE_PREFLIGHT_PSP_CHECK;
                                r.status = PreflightStatus::PREFLIGHT_PSP_CHECK_FAILED;
                              },
                              "28 01 58 0b 60 2b"),
      Enc<PreFlightCheckData>("data", [](auto& r) { r.data = "d"; }, "8a 01 01 64"),
      Enc<PreFlightCheckData>("status -1", [](auto& r) { r.status = static_cast<PreflightStatus>(-1); },
                              "60 ff ff ff ff ff ff ff ff ff 01"),
      Enc<UpgradeValidationData>("trash, nodegroup version failed",
                                 [](auto& r) {
                                   // Trash is again field 5, and fields 11 and 12 hold 4 and 15
                                   // (0f).
                                   r.trash = true;
                                   r.check_type = UpgradeValidationType::TYPE_VALIDATION_NODEGROUP_VERSION;
                                   r.status = UpgradeValidationStatus::VALIDATION_STATUS_NODEGROUP_VERSION_FAILED;
                                 },
                                 "28 01 58 04 60 0f"),
      Enc<UpgradeValidationData>("validation data", [](auto& r) { r.validation_data = "d"; }, "8a 01 01 64"),
      Enc<EdgeProvisionData>("edge id text", [](auto& r) { r.edge_id = "e"; }, "0a 01 65"),
      Enc<EdgeProvisionData>("id 3", [](auto& r) { r.id = Id(3); }, "62 02 08 03"),
      Enc<EdgeProvisionData>("present empty created_at", [](auto& r) { r.created_at = common::TovikTime{}; },
                             "1a 00"),
      Enc<EdgeProvisionData>("in cleanup, cancel retry",
                             [](auto& r) {
                               // Both flags have two-byte keys: 90 01 is 144, field 18, and c0 01
                               // is 192, field 24.
                               r.inCleanup = true;
                               r.cancel_retry = true;
                             },
                             "90 01 01 c0 01 01"),
      Enc<EdgeProvisionData>("retry attempt -1", [](auto& r) { r.retry_attempt = -1; },
                             "b8 01 ff ff ff ff ff ff ff ff ff 01"),
      Enc<DataProtectionActivityData>("trash", [](auto& r) { r.trash = true; }, "90 01 01"),
      Enc<DataProtectionActivityData>("restore type", [](auto& r) { r.restoreType = "x"; }, "8a 02 01 78"),
      Enc<DataProtectionActivityData>("annotation a=b", [](auto& r) { r.annotations = {{"a", "b"}}; },
                                      "82 02 06 0a 01 61 12 01 62"),
      Enc<DataProtectionActivityData>("empty annotation", [](auto& r) { r.annotations = {{"", ""}}; },
                                      "82 02 04 0a 00 12 00"),
      Enc<DataProtectionActivityData>("one empty validation error", [](auto& r) { r.validation_errors = {""}; },
                                      "5a 00"),
      Enc<DataProtectionAgent>("text id", [](auto& r) { r.id = "7"; }, "12 01 37"),
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Comparing the exact bytes and then decoding the same bytes matters: a round trip alone would
    // miss an encoder and decoder that agree on a wrong field number.
    EXPECT_EQ(c.encode(), c.want);
    EXPECT_TRUE(c.decodes_back(Unhex(c.want)));
  }
}

TEST(EdgeOpsRecords, SizesAreExact) {
  PreFlightCheckData p;
  p.data = "d";
  // Two bytes of key (8a 01), one of length and one of text.
  EXPECT_EQ(p.Size(), 4u);
  // Clears data, so that the next size counts result_log alone.
  p.Reset();
  p.result_log = std::string(200, 'r');
  // A length of 200 no longer fits the 7 bits of a single varint byte and takes two (c8 01): 2 for
  // the key + 2 + 200 = 204.
  EXPECT_EQ(p.Size(), 204u);
  // The first eleven characters are four bytes in spaced hex, the key of field 16 and the length,
  // without the long text.
  EXPECT_EQ(tu::MarshalHex(p).substr(0, 11), "82 01 c8 01");
  KubernetesVersionData k;
  k.operations = {-1, 2};
  // Two bytes of key and one of run length, then the packed values: ten bytes for -1 and one for
  // 2, 14 in all.
  EXPECT_EQ(k.Size(), 2u + 1 + 11);
  // Size() is worked out apart from the writing, so the two are held against each other.
  EXPECT_EQ(k.Marshal()->size(), k.Size());
}

// Decoding: what bytes give, beside the worked encodings above.
TEST(EdgeOpsRecords, DecodingMergesAppendsAndSkips) {
  ActivityTargetsData t;
  // Field 1 occurs twice, first with the number 5 and then with the hash id x. The second
  // occurrence merges into the id already there; were it to replace the id, the 5 would be lost.
  ASSERT_TRUE(t.Unmarshal(Unhex("0a 02 08 05 0a 03 12 01 78")));
  EXPECT_EQ(t.id->id, 5);
  EXPECT_EQ(t.id->hash_id, "x");
  // A present but empty id is not an absent one.
  ActivityTargetsData e;
  ASSERT_TRUE(e.Unmarshal(Unhex("0a 00")));
  EXPECT_TRUE(static_cast<bool>(e.id));
  // Undeclared fields are stepped over and dropped: varint, group (nested too), packed runs.
  for (const char* hex : {"40 05", "43 08 01 44", "43 43 44 44", "82 01 02 08 07", "45 01 02 03 04"}) {
    // Inputs use field 8 or 16, which the record does not declare. In the second one, 43 opens a
    // group and 44 closes it; the 08 01 between them must be skipped with the group, since read as
    // the record's own field 1 it would fail with a wrong wire type.
    ActivityTargetsData s;
    ASSERT_TRUE(s.Unmarshal(Unhex(hex))) << hex;
    // An empty encoding shows that the skipped fields are not kept for writing again.
    EXPECT_EQ(tu::MarshalHex(s), "") << hex;
  }
  // Lists append across occurrences and across inputs.
  LabelSelectorData l;
  ASSERT_TRUE(l.Unmarshal(Unhex("4a 01 61 4a 01 62")));
  // Unmarshal does not clear the record first. A caller who wants just the new input has to use a
  // fresh record or call Reset().
  ASSERT_TRUE(l.Unmarshal(Unhex("4a 01 63")));
  EXPECT_EQ(l.values, (std::vector<std::string>{"a", "b", "c"}));
  // Enumerations keep the low 32 bits; a bool is true for any non-zero varint.
  LabelSelectorData o;
  // The varint 81 80 80 80 10 is 2^32 + 1, whose low 32 bits are 1. After it, 20 02 sets trash
  // from the value 2.
  ASSERT_TRUE(o.Unmarshal(Unhex("50 81 80 80 80 10 20 02")));
  EXPECT_EQ(static_cast<int32_t>(o.operator_), 1);
  EXPECT_TRUE(o.trash);
  // Written again, the record takes its plain form: fields by number, the bool as 1 and the
  // enumeration as its kept low bits.
  EXPECT_EQ(tu::MarshalHex(o), "20 01 50 01");
  // Packed runs and single elements mix, in the order met.
  InfraActivityTaskData task;
  // Key 58 is field 11 with a single varint and 5a the same field as a packed run, so the input
  // reads 7, then the run 1 2, then 3.
  ASSERT_TRUE(task.Unmarshal(Unhex("58 07 5a 02 01 02 58 03")));
  EXPECT_EQ(task.nodegroup_ids, (std::vector<int64_t>{7, 1, 2, 3}));
  InfraActivityUpgradeScheduleData sched;
  ASSERT_TRUE(sched.Unmarshal(Unhex("90 01 07 92 01 01 08")));
  EXPECT_EQ(sched.nodegroup_ids, (std::vector<int64_t>{7, 8}));
  KubernetesVersionData kv;
  // Among the occurrences is a packed run of length 0 (92 01 00), which is valid and adds no
  // element.
  ASSERT_TRUE(kv.Unmarshal(Unhex("90 01 01 90 01 02 92 01 00 92 01 01 07")));
  EXPECT_EQ(kv.operations, (std::vector<int32_t>{1, 2, 7}));
  // Nested records merge: a later strategy text replaces, a later params adds.
  EdgeUpgradeInfoData up;
  // The second occurrence carries only empty params (12 00), so the strategy a from the first must
  // survive it.
  ASSERT_TRUE(up.Unmarshal(Unhex("b2 01 03 0a 01 61 b2 01 02 12 00")));
  ASSERT_TRUE(up.kubernetes_upgrade);
  EXPECT_EQ(up.kubernetes_upgrade->strategy, "a");
  EXPECT_TRUE(static_cast<bool>(up.kubernetes_upgrade->params));
  // Field 15 of a version record is the node-group record's own; the cluster record drops it.
  EdgeVersionInfoData v;
  // Key 78 is field 15 as a varint, which NodegroupVersionInfoData writes for
  // image_update_available.
  ASSERT_TRUE(v.Unmarshal(Unhex("78 01")));
  EXPECT_EQ(tu::MarshalHex(v), "");
  // A node-group upgrade record reads a cluster upgrade record without its strategy.
  EdgeUpgradeInfoData cluster;
  cluster.status = "s";
  // Present though empty, so that its key b2 01 (field 22) really is in the bytes for the
  // node-group record to step over.
  cluster.kubernetes_upgrade = KubernetesUpgrade{};
  NodegroupUpgradeInfoData ng;
  ASSERT_TRUE(ng.Unmarshal(*cluster.Marshal()));
  EXPECT_EQ(ng.status, "s");
  // Only the status is left, as field 3 (1a) with the text s.
  EXPECT_EQ(tu::MarshalHex(ng), "1a 01 73");
  // Map entries: missing key or value, a later equal key, an extra field in the entry.
  DataProtectionActivityData dp;
  // The entry has a value and no key, so the key becomes the empty text; the entry after it has a
  // key and no value, and its value becomes empty.
  ASSERT_TRUE(dp.Unmarshal(Unhex("82 02 03 12 01 62")));
  ASSERT_TRUE(dp.Unmarshal(Unhex("82 02 03 0a 01 61")));
  // The entry for c ends with 18 01, a field 3 that entries do not have. It is skipped, and the
  // pair c, d before it is kept until the next input replaces d with e.
  ASSERT_TRUE(dp.Unmarshal(Unhex("82 02 08 0a 01 63 12 01 64 18 01")));
  ASSERT_TRUE(dp.Unmarshal(Unhex("82 02 06 0a 01 63 12 01 65")));
  EXPECT_EQ(dp.annotations, (std::map<std::string, std::string>{{"", "b"}, {"a", ""}, {"c", "e"}}));
  // Key and value are read as texts whatever wire type their keys carry.
  DataProtectionActivityData wt;
  // Inside the entry, 08 is field 1 with wire type 0 and 15 is field 2 with wire type 5. Only the
  // field number is looked at, and what follows is read as a length and its text: 01 6b is k, 01
  // 76 is v.
  ASSERT_TRUE(wt.Unmarshal(Unhex("82 02 06 08 01 6b 15 01 76")));
  EXPECT_EQ(wt.annotations, (std::map<std::string, std::string>{{"k", "v"}}));
  // A NaN duration is written.
  InfraActivityStepData step;
  step.duration = std::numeric_limits<double>::quiet_NaN();
  // Only the key of field 28 as a fixed 64-bit value is compared, because NaN has more than one
  // bit pattern and the eight bytes after the key may differ.
  EXPECT_EQ(tu::MarshalHex(step).substr(0, 5), "e1 01");
  InfraActivityStepData back;
  ASSERT_TRUE(back.Unmarshal(*step.Marshal()));
  // NaN is not equal to itself, so an equality check could not pass here.
  EXPECT_TRUE(std::isnan(back.duration));
}

template <class R>
std::pair<std::string, std::function<std::string()>> Err(std::string hex) {
  // The hex text is returned beside the closure to label a failure, and captured by copy, so the
  // closure does not depend on the parameter's lifetime.
  return {hex, [hex] { return tu::UnmarshalError<R>(hex); }};
}

TEST(EdgeOpsRecords, DecodingErrorTexts) {
  struct Case {
    // The input's hex text first, then the call that decodes it into an R and gives the error
    // text.
    std::pair<std::string, std::function<std::string()>> run;
    const char* want;
  };
  // The wire type is checked before the payload is read: a lone 59 reports the wrong type and not
  // an early end. A nested length is held to its enclosing record: in b2 01 02 12 01 0c the outer
  // record is the two bytes 12 01, so the inner one ends early although 0c follows. Errors inside
  // a nested record name that record or its field, such as TovikID. Nine bytes of 80 are an
  // unfinished varint, ten an overflow.
  const Case cases[] = {
      {Err<ActivityTargetsData>("0c"), "proto: ActivityTargetsData: wiretype end group for non-group"},
      {Err<ActivityTargetsData>("00"), "proto: ActivityTargetsData: illegal tag 0 (wire type 0)"},
      {Err<ActivityTargetsData>("02"), "proto: ActivityTargetsData: illegal tag 0 (wire type 2)"},
      // The second number is the whole key, which differs from the wire type for negative numbers.
      {Err<ActivityTargetsData>("80 80 80 80 40"),
       "proto: ActivityTargetsData: illegal tag -2147483648 (wire type 17179869184)"},
      {Err<ActivityTargetsData>("08 01"), "proto: wrong wireType = 0 for field Id"},
      {Err<ActivityTargetsData>("0a 05 08"), "unexpected EOF"},
      {Err<ActivityTargetsData>("80 80 80 80 80 80 80 80 80 80"), "proto: integer overflow"},
      {Err<ActivityTargetsData>("80 80 80 80 80 80 80 80 80"), "unexpected EOF"},
      {Err<ActivityTargetsData>("41 01 02"), "unexpected EOF"},
      {Err<ActivityTargetsData>("46"), "proto: illegal wireType 6"},
      {Err<ActivityTargetsData>("47"), "proto: illegal wireType 7"},
      {Err<ActivityTargetsData>("43"), "unexpected EOF"},
      {Err<ActivityTargetsData>("43 08 01"), "unexpected EOF"},
      {Err<LabelSelectorData>("42 ff ff ff ff ff ff ff ff ff 01"), "proto: negative length found during unmarshaling"},
      {Err<LabelSelectorData>("0c"), "proto: LabelSelectorData: wiretype end group for non-group"},
      {Err<LabelSelectorData>("48 00"), "proto: wrong wireType = 0 for field Values"},
      {Err<LabelSelectorData>("52 00"), "proto: wrong wireType = 2 for field Operator"},
      {Err<LabelSelectorData>("5a 00 58 00"), "proto: wrong wireType = 0 for field OperatorStr"},
      {Err<InfraActivityTaskData>("59"), "proto: wrong wireType = 1 for field NodegroupIds"},
      {Err<InfraActivityTaskData>("5a 02 01 80"), "unexpected EOF"},
      {Err<InfraActivityTaskData>("52 02 0a 00"), "proto: wrong wireType = 2 for field Id"},
      {Err<InfraActivityTaskData>("52 01 0c"), "proto: TovikID: wiretype end group for non-group"},
      {Err<InfraActivityJobData>("90 01 00"), "proto: wrong wireType = 0 for field Duration"},
      {Err<InfraActivityStepData>("9a 01 00"), "proto: wrong wireType = 2 for field StateOrder"},
      {Err<InfraActivityStepData>("72 01 14"), "proto: TovikTime: wiretype end group for non-group"},
      {Err<InfraActivityStepData>("72 01 00"), "proto: TovikTime: illegal tag 0 (wire type 0)"},
      {Err<InfraActivityUpgradeScheduleData>("68 00"), "proto: wrong wireType = 0 for field K8SVersion"},
      {Err<InfraActivityUpgradeScheduleData>("91 01"), "proto: wrong wireType = 1 for field NodegroupIds"},
      {Err<KubernetesUpgradeActivityData>("0c"), "proto: KubernetesUpgradeActivityData: wiretype end group for non-group"},
      {Err<EdgeUpgradeInfoData>("b0 01 00"), "proto: wrong wireType = 0 for field KubernetesUpgrade"},
      {Err<EdgeUpgradeInfoData>("b2 01 02 10 00"), "proto: wrong wireType = 0 for field Params"},
      {Err<EdgeUpgradeInfoData>("b2 01 02 12 01 0c"), "unexpected EOF"},
      {Err<UpgradeParams>("00"), "proto: UpgradeParams: illegal tag 0 (wire type 0)"},
      {Err<KubernetesVersionData>("95 01"), "proto: wrong wireType = 5 for field Operations"},
      {Err<KubernetesVersionData>("92 01 05 01"), "unexpected EOF"},
      {Err<PreFlightCheckData>("61"), "proto: wrong wireType = 1 for field Status"},
      {Err<PreFlightCheckData>("0c"), "proto: PreFlightCheckData: wiretype end group for non-group"},
      {Err<UpgradeValidationData>("88 01 00"), "proto: wrong wireType = 0 for field ValidationData"},
      {Err<EdgeProvisionData>("08 00"), "proto: wrong wireType = 0 for field EdgeId"},
      {Err<DataProtectionActivityData>("80 02 00"), "proto: wrong wireType = 0 for field Annotations"},
      {Err<DataProtectionActivityData>("82 02 02 0a 05 01 02 03 04 05"), "unexpected EOF"},
      {Err<DataProtectionActivityData>("82 02 02 1a 05"), "unexpected EOF"},
      {Err<DataProtectionActivityData>("82 02 01 80"), "unexpected EOF"},
      {Err<DataProtectionAgent>("28 00"), "proto: wrong wireType = 0 for field AgentName"},
      {Err<DataProtectionAgent>("00"), "proto: DataProtectionAgent: illegal tag 0 (wire type 0)"},
  };
  // Nothing is decoded until this call; a mismatch prints the input's hex, since the rows have no
  // names.
  for (const auto& c : cases) EXPECT_EQ(c.run.second(), c.want) << c.run.first;
}

// Merge: non-zero scalars replace, nested records merge (made when absent), lists append and
// map entries replace by key.
TEST(EdgeOpsRecords, MergeCopiesNonZeroValues) {
  DataProtectionActivityData dst, src;
  dst.name = "d";
  dst.trash = true;
  dst.validation_errors = {"a"};
  dst.annotations = {{"k", "1"}, {"j", "0"}};
  // The id on both sides tests merging below the top level: the source's 2 replaces the 1, while
  // its empty hash id leaves x in place.
  dst.edge_id = Id(1, "x");
  src.namespace_ = "n";
  src.validation_errors = {"b"};
  // Only k is in both maps and takes the value 2; j is not in the source and stays.
  src.annotations = {{"k", "2"}};
  src.edge_id = Id(2);
  // Present with zero values only, so presence itself is what has to carry over: the target has no
  // created_at and must gain one.
  src.created_at = common::TovikTime{};
  dst.Merge(src);
  EXPECT_EQ(dst.name, "d");
  // The source's false is a zero value and cannot clear a flag. Merge can therefore set a scalar
  // but not put it back to zero.
  EXPECT_TRUE(dst.trash);
  EXPECT_EQ(dst.namespace_, "n");
  EXPECT_EQ(dst.validation_errors, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(dst.annotations, (std::map<std::string, std::string>{{"j", "0"}, {"k", "2"}}));
  EXPECT_EQ(dst.edge_id->id, 2);
  EXPECT_EQ(dst.edge_id->hash_id, "x");
  EXPECT_TRUE(static_cast<bool>(dst.created_at));
  dst.Reset();
  // An empty encoding after Reset() covers lists, maps and nested records too, since even an empty
  // record that is present would write its key and length.
  EXPECT_EQ(tu::MarshalHex(dst), "");
}

// A failure keeps what was decoded before it.
TEST(EdgeOpsRecords, FailureKeepsEarlierFields) {
  InfraActivityJobData j;
  // The name n (1a 01 6e) decodes first; then 90 01 gives field 18, the duration, as a varint
  // where a fixed 64-bit value is required, and decoding stops with an error. There is no
  // rollback, so after a failure the record may be partly filled.
  EXPECT_FALSE(j.Unmarshal(Unhex("1a 01 6e 90 01 00")));
  EXPECT_EQ(j.name, "n");
}

}  // namespace ops_binary_test
}  // namespace tkctl::edge
