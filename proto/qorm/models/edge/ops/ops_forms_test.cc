// The edge operations records' other forms and their registration: JSON keys and the
// always-written members, enumerations as numbers in JSON and by name in the text form, the
// column form's names, NULLs and not-null zeros, and every record, enumeration and schema file
// registered by its full name (in the name table only) at its index.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "proto/qorm/models/edge/ops/ops_testing.h"

namespace tkctl::edge {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace ops_forms_test {

using namespace testing;
using tu::Unhex;

// A record's place in f.records is the value its path must hold, so the order of the lists from
// SchemaFiles() matters: the record at position 2 must have path {2}. Swapping two entries there
// fails this test even when both are registered.
TEST(EdgeOpsRecords, RegisteredByFullNameAtTheirIndex) {
  for (const auto& f : SchemaFiles()) {
    SCOPED_TRACE(f.name);
    const auto* file = record::FindFile(Registered(f.name), record::Registry::kNameTable);
    // Fatal, because file is dereferenced on the next line. An ASSERT here ends the whole test, so
    // schema files later in the list go unchecked after a failure; the trace above names the file
    // that stopped it.
    ASSERT_EQ(file, f.file);
    EXPECT_STREQ(file->package, "qorm.models.edge");
    // The same lookup against the other registry has to miss. Together with the hit above, this
    // pins down which of the two registries the module writes to; the records below get the same
    // pair of checks.
    EXPECT_EQ(record::FindFile(Registered(f.name), record::Registry::kDescriptor), nullptr);
    for (size_t i = 0; i < f.records.size(); ++i) {
      const auto* t = f.records[i];
      EXPECT_EQ(record::FindMessage(t->full_name()), t) << t->full_name();
      EXPECT_EQ(record::FindMessage(t->full_name(), record::Registry::kDescriptor), nullptr) << t->full_name();
      // The length is checked before path()[0] is read. A single element means the record is
      // declared at the top level of its schema file, not nested in another record.
      ASSERT_EQ(t->path_len, 1);
      EXPECT_EQ(t->path()[0], static_cast<int32_t>(i)) << t->full_name();
      EXPECT_EQ(t->file(), file);
    }
    for (size_t i = 0; i < f.enums.size(); ++i) {
      const auto* e = f.enums[i];
      EXPECT_EQ(record::FindEnum(e->full_name), e) << e->full_name;
      // Enumerations are numbered apart from records, so both loops start at 0 and a record and an
      // enumeration of one file can share an index.
      EXPECT_EQ(record::Describe(*e).path[0], static_cast<int32_t>(i)) << e->full_name;
      // An enumeration's description must carry the compressed descriptor of the very file it is
      // listed under, which catches one attached to the wrong schema file.
      EXPECT_EQ(record::Describe(*e).gz, record::CompressedDescriptor(*file));
    }
  }
  // The map entry type registers under the record's name.
  EXPECT_NE(record::FindMessage("qorm.models.edge.DataProtectionActivityData.AnnotationsEntry"), nullptr);
  // Enumerations that no field carries are registered all the same.
  const auto* events = record::FindEnum("qorm.models.edge.UpgradeExternalEvent");
  ASSERT_NE(events, nullptr);
  // The counts here and below tie in with EnumerationTexts: UpgradeStateStatus has 49 values and
  // its number 49 prints as a bare number there, as do 61 for PreflightStatus and 17 for
  // UpgradeValidationStatus. Adding a value means revisiting both tests.
  EXPECT_EQ(events->value_count, 9);
  EXPECT_EQ(record::FindEnum("qorm.models.edge.UpgradeStateStatus")->value_count, 49);
  EXPECT_EQ(record::FindEnum("qorm.models.edge.PreflightStatus")->value_count, 61);
  EXPECT_EQ(record::FindEnum("qorm.models.edge.UpgradeValidationStatus")->value_count, 17);
  EXPECT_EQ(record::FindEnum("qorm.models.edge.PreFlightCheckType")->value_count, 16);
  // Lookup is case-sensitive: the registered name is PreflightStatus with a small f, while
  // PreFlightCheckType above has a capital one. The spellings must not be made uniform.
  EXPECT_EQ(record::FindEnum("qorm.models.edge.PreFlightStatus"), nullptr);
  // These indexes are written out by hand, so they hold the records to fixed positions without
  // relying on the lists that SchemaFiles() supplies.
  EXPECT_EQ(InfraActivityStepData{}.Descriptor().path[0], 2);
  EXPECT_EQ(EdgeProvisionData{}.Descriptor().path[0], 4);
}

// The enumeration is already registered when the test runs, so one more call is the duplicate.
// EXPECT_DEATH runs it in a child process, which leaves this process's registry as it was for the
// other tests. The DeathTest suffix makes googletest run this suite ahead of the ordinary ones.
TEST(EdgeOpsRecordsDeathTest, DuplicateEnumStopsTheProgram) {
  EXPECT_DEATH(record::RegisterEnum(ScheduleStatus_table),
               "proto: duplicate enum registered: qorm.models.edge.ScheduleStatus");
}

TEST(EdgeOpsRecords, EnumerationTexts) {
  struct Case {
    std::string got;
    const char* want;
  };
  // Most cases cast from a number, so they fix which number belongs to which name, and that number
  // is what JSON and the columns carry. A renumbered enumeration fails here even if its names are
  // unchanged. Numbers without a name, negative ones included, come out in decimal: 9 gives "9"
  // and -2 gives "-2". Note the near twins 14 and 16 of UpgradeState, which differ by a final S.
  const Case cases[] = {
      {String(ActivityType::OS), "OS"},
      {String(ExpressionOperator::OPERATOR_DOES_NOT_EXIST), "OPERATOR_DOES_NOT_EXIST"},
      {String(static_cast<ExpressionOperator>(3)), "OPERATOR_EXISTS"},
      {String(static_cast<ExpressionOperator>(9)), "9"},
      {String(static_cast<ExpressionOperator>(-2)), "-2"},
      {String(JobStatus::JOB_STATUS_INPROGRESS), "JOB_STATUS_INPROGRESS"},
      {String(AttemptType::ATTEMPT_TYPE_ROLLBACK), "ATTEMPT_TYPE_ROLLBACK"},
      {String(static_cast<PlanStatus>(2)), "2"},
      {String(static_cast<JobType>(-1)), "-1"},
      {String(static_cast<UpgradeState>(14)), "KUBE_UPGRADE_NODEGROUP"},
      {String(static_cast<UpgradeState>(16)), "KUBE_UPGRADE_NODEGROUPS"},
      {String(static_cast<UpgradeState>(2)), "KUBE_UPGRADE_PREFLIGHT_CHECK_FAILED"},
      {String(static_cast<UpgradeStateStatus>(23)), "KUBE_UPGRADE_STATUS_PREFLIGHT_CHECK_FAILED"},
      {String(static_cast<UpgradeStateStatus>(4)), "UPGRADE_PLAN_INPROGRESS"},
      {String(static_cast<UpgradeStateStatus>(49)), "49"},
      {String(static_cast<UpgradeExternalEvent>(8)), "EVENT_KUBE_UPGRADE_TIMEDOUT"},
      {String(static_cast<ScheduleStatus>(2)), "SCHEDULE_STATUS_SUCCESS"},
      {String(static_cast<ScheduleStatus>(9)), "9"},
      {String(static_cast<ClusterKubernetesType>(2)), "CLUSTER_KUBERNETES_TYPE_PELVO"},
      {String(static_cast<ClusterKubernetesType>(9)), "9"},
      {String(static_cast<KubernetesOperationType>(7)), "7"},
      {String(static_cast<PreflightStatus>(43)), "PREFLIGHT_PSP_CHECK_FAILED"},
      {String(static_cast<PreflightStatus>(60)), "PREFLIGHT_API_DEPRECATION_CHECK_SUCCESS"},
      {String(static_cast<PreflightStatus>(61)), "61"},
      {String(static_cast<PreFlightCheckType>(15)), "TYPE_PREFLIGHT_API_DEPRECATION_CHECK"},
      {String(static_cast<UpgradeValidationStatus>(15)), "VALIDATION_STATUS_NODEGROUP_VERSION_FAILED"},
      {String(static_cast<UpgradeValidationStatus>(17)), "17"},
      {String(static_cast<UpgradeValidationType>(1)), "TYPE_VALIDATION_PODS_RUNNING"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

// The JSON objects of records with every field at its zero value: only the always-written
// members, with null for absent records and empty lists and the zero itself for numbers.
TEST(EdgeOpsRecords, JsonOfEmptyRecords) {
  struct Case {
    std::string got;
    const char* want;
  };
  // Whether a zero is written is decided per record and field, not by type: duration appears as 0
  // for the job and the task, but the step leaves it out. Likewise validation_errors is written as
  // null while the other lists of the same record are omitted.
  const Case cases[] = {
      {Json(ActivityTargetsData{}), "{}"},
      {Json(LabelSelectorData{}), R"({"values":null})"},
      {Json(InfraActivityPlanData{}), R"({"activity_targets_id":null})"},
      {Json(InfraActivityJobData{}), R"({"duration":0})"},
      {Json(InfraActivityTaskData{}),
       R"({"nodegroup_ids":null,"duration":0,"total_steps":0,"current_step_number":0})"},
      {Json(InfraActivityStepData{}), R"({"state_number":0,"step_number":0,"node_step_number":0})"},
      {Json(KubernetesUpgradeActivityData{}), "{}"},
      {Json(InfraActivityUpgradeScheduleData{}), R"({"nodegroup_ids":null})"},
      {Json(EdgeVersionInfoData{}), R"({"next_kube_versions":null})"},
      {Json(UpgradeParams{}), "{}"},
      {Json(KubernetesUpgrade{}), "{}"},
      {Json(EdgeUpgradeInfoData{}), R"({"kubernetes_upgrade":null})"},
      {Json(EdgeProvisionData{}), "{}"},
      {Json(NodegroupVersionInfoData{}), R"({"next_kube_versions":null})"},
      {Json(NodegroupUpgradeInfoData{}), "{}"},
      {Json(KubernetesVersionData{}), R"({"operations":null})"},
      {Json(PreFlightCheckData{}), "{}"},
      {Json(UpgradeValidationData{}), "{}"},
      {Json(DataProtectionActivityData{}), R"({"validation_errors":null})"},
      {Json(DataProtectionAgent{}), "{}"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

// Whole strings are compared, so the order of the members counts as well as their names. It
// follows the record's fields and not the order of assignment: inCleanup is set first below, yet
// is written last.
TEST(EdgeOpsRecords, JsonKeysAndValues) {
  InfraActivityUpgradeScheduleData s;
  s.upgradeMode = UpgradeMode::UPGRADE_MODE_BACKWARD;
  EXPECT_EQ(Json(s), R"({"upgradeMode":1,"nodegroup_ids":null})");
  s.nodegroup_ids = {1, -2};
  s.k8s_version = "1.28";
  EXPECT_EQ(Json(s), R"({"k8s_version":"1.28","upgradeMode":1,"nodegroup_ids":[1,-2]})");
  InfraActivityStepData step;
  step.state_order = 3;
  step.duration = 0.5;
  // The field state_order goes by state_number in JSON, and in its column too. Duration shows up
  // here because 0.5 is not zero.
  EXPECT_EQ(Json(step), R"({"state_number":3,"step_number":0,"duration":0.5,"node_step_number":0})");
  UpgradeParams p;
  p.worker_concurrency = "3";
  EXPECT_EQ(Json(p), R"({"workerConcurrency":"3"})");
  EdgeUpgradeInfoData up;
  // A record that is present but empty differs from an absent one: it is written as {}, where
  // JsonOfEmptyRecords expects null for the unset field.
  up.kubernetes_upgrade = KubernetesUpgrade{};
  EXPECT_EQ(Json(up), R"({"kubernetes_upgrade":{}})");
  up.kubernetes_upgrade.mutable_get()->strategy = "rolling";
  up.kubernetes_upgrade.mutable_get()->params = p;
  EXPECT_EQ(Json(up), R"({"kubernetes_upgrade":{"strategy":"rolling","params":{"workerConcurrency":"3"}}})");
  KubernetesVersionData kv;
  kv.operations = {2};
  // Setting the zero value by name is the same as leaving it unset, so status does not appear in
  // the output.
  kv.status = VersionStatus::VERSION_STATUS_NOT_SET;
  EXPECT_EQ(Json(kv), R"({"operations":[2]})");
  PreFlightCheckData pf;
  pf.status = static_cast<PreflightStatus>(4);
  EXPECT_EQ(Json(pf), R"({"status":4})");
  pf.check_type_str = "t";
  EXPECT_EQ(Json(pf), R"({"status":4,"check_type_str":"t"})");
  UpgradeValidationData uv;
  uv.validation_data = "d";
  EXPECT_EQ(Json(uv), R"({"validation_data":"d"})");
  EdgeProvisionData pr;
  pr.inCleanup = true;
  pr.type = "t";
  pr.req_id = "r";
  EXPECT_EQ(Json(pr), R"({"type":"t","req_id":"r","inCleanup":true})");
  DataProtectionActivityData dp;
  // Given with b first to show that the entries are written in key order, which keeps the output
  // the same from run to run.
  dp.annotations = {{"b", "2"}, {"a", "1"}};
  dp.include_namespaces = {"x"};
  EXPECT_EQ(Json(dp), R"({"validation_errors":null,"include_namespaces":["x"],"annotations":{"a":"1","b":"2"}})");
  DataProtectionAgent ag;
  ag.agentName = "n";
  EXPECT_EQ(Json(ag), R"({"agentName":"n"})");
  // Reading takes the same form; null leaves a field at its zero value.
  InfraActivityTaskData t;
  ASSERT_TRUE(t.UnmarshalJSON(R"({"nodegroup_ids":[5,6],"duration":2.5,"attemptType":2,"status":"ok",
                                   "current_nodegroup_id":null})"));
  EXPECT_EQ(t.nodegroup_ids, (std::vector<int64_t>{5, 6}));
  EXPECT_EQ(t.duration, 2.5);
  EXPECT_EQ(t.attemptType, AttemptType::ATTEMPT_TYPE_ROLLBACK);
  EXPECT_EQ(t.status, "ok");
  EXPECT_FALSE(t.current_nodegroup_id);
  EdgeUpgradeInfoData back;
  // Round trip through the nested case: up holds a record within a record, and both levels must
  // come back equal.
  ASSERT_TRUE(back.UnmarshalJSON(*up.MarshalJSON()));
  EXPECT_TRUE(back == up);
  // An always-written list that holds nothing is null, also when it was read from [].
  LabelSelectorData sel;
  ASSERT_TRUE(sel.UnmarshalJSON(R"({"values":[],"key":"k","operator":3})"));
  EXPECT_EQ(Json(sel), R"({"key":"k","values":null,"operator":3})");
  // Reading into a record that already holds data changes just the members named in the text: key
  // and operator are absent here, and the check after the next assignment still finds "k" and 3
  // from the read before.
  ASSERT_TRUE(sel.UnmarshalJSON(R"({"values":null,"activity_targets_id":null})"));
  EXPECT_FALSE(sel.activity_targets_id);
  // Ids and times take their own JSON forms; an empty id text is refused.
  sel.activity_targets_id = Id(0, "");
  EXPECT_EQ(Json(sel), R"({"activity_targets_id":"","key":"k","values":null,"operator":3})");
  EXPECT_FALSE(sel.UnmarshalJSON(R"({"activity_targets_id":""})"));
  common::TovikTime at;
  at.seconds = 1700000000;
  at.nanos = 500000000;
  sel.created_at = at;
  // The half second is written as .5 with its trailing zeros dropped. Searching for this one
  // member keeps the check independent of what the refused read above left in the others.
  EXPECT_NE(Json(sel).find(R"("created_at":"2023-11-14T22:13:20.5Z")"), std::string::npos) << Json(sel);
}

// The text form: one line in field order, enumerations by name (a number without a name in
// decimal), nested records in angle brackets, map entries in key order.
TEST(EdgeOpsRecords, TextForm) {
  LabelSelectorData l;
  l.key = "k";
  l.values = {"a", ""};
  l.operator_ = ExpressionOperator::OPERATOR_EXISTS;
  l.id = Id(1);
  // Each field is followed by a space, also the last one and those inside the brackets, so the
  // trailing space is part of the expected text. An empty string inside a list is still printed,
  // since dropping it would change the list's length. The C++ name operator_ avoids the keyword;
  // the printed name has no underscore.
  EXPECT_EQ(l.String(), R"(id:<id:1 > key:"k" values:"a" values:"" operator:OPERATOR_EXISTS )");
  l.operator_ = static_cast<ExpressionOperator>(9);
  EXPECT_NE(l.String().find("operator:9"), std::string::npos) << l.String();
  DataProtectionActivityData dp;
  dp.annotations = {{"b", "2"}, {"a", "1"}};
  EXPECT_EQ(dp.String(), R"(annotations:<key:"a" value:"1" > annotations:<key:"b" value:"2" > )");
}

TEST(EdgeOpsRecords, Columns) {
  LabelSelectorData l;
  // Row maps a column name to its text, with nullopt standing for NULL. Looking up with at()
  // throws when the column is missing, so each of these checks also proves that the column name
  // exists.
  auto row = Row(l);
  EXPECT_EQ(row.at("key"), std::nullopt);
  EXPECT_EQ(row.at("trash"), "false");
  EXPECT_EQ(row.at("values"), std::nullopt);
  EXPECT_EQ(row.at("created_at"), std::nullopt);
  InfraActivityPlanData plan;
  row = Row(plan);
  EXPECT_EQ(row.at("plan_type"), std::nullopt);
  // Zero values split by column: plan_type becomes NULL while status keeps its zero. The text of
  // that zero depends on the field's type, so the status of a task below is an empty string and
  // not "0".
  EXPECT_EQ(row.at("status"), "0");
  InfraActivityTaskData task;
  task.attemptType = AttemptType::ATTEMPT_TYPE_RETRY;
  task.upgradeMode = UpgradeMode::UPGRADE_MODE_BACKWARD;
  row = Row(task);
  // Column names need not follow the field names: attemptType is stored as upgrade_attempt_type,
  // type as provision_type and restoreType as restoretype, without an underscore. Enumerations are
  // stored by number, so ATTEMPT_TYPE_RETRY gives "1".
  EXPECT_EQ(row.at("upgrade_attempt_type"), "1");
  EXPECT_EQ(row.at("upgrade_mode"), "1");
  EXPECT_EQ(row.at("status"), "");
  EXPECT_EQ(row.at("image_update"), "false");
  EXPECT_EQ(row.at("nodegroup_ids"), std::nullopt);
  InfraActivityStepData step;
  step.state_order = 3;
  row = Row(step);
  EXPECT_EQ(row.at("state_number"), "3");
  // The field's C++ name must not turn up as a second column beside state_number.
  EXPECT_EQ(row.count("state_order"), 0u);
  EdgeProvisionData pr;
  pr.type = "t";
  row = Row(pr);
  EXPECT_EQ(row.at("provision_type"), "t");
  EXPECT_EQ(row.at("in_cleanup"), "false");
  EXPECT_EQ(row.at("edge_id"), "");
  EXPECT_EQ(row.count("provision_state"), 1u);
  PreFlightCheckData pf;
  row = Row(pf);
  EXPECT_EQ(row.at("name"), "");
  EXPECT_EQ(row.at("trash"), "false");
  EXPECT_EQ(row.at("logs"), std::nullopt);
  EXPECT_EQ(row.at("status"), std::nullopt);
  DataProtectionActivityData dp;
  dp.restoreType = "x";
  dp.validation_errors = {"e"};
  dp.annotations = {{"a", "b"}};
  row = Row(dp);
  EXPECT_EQ(row.at("restoretype"), "x");
  // This list is stored as JSON text, unlike the values column at the end of this test, which uses
  // the database's array form with braces. The choice belongs to the column, not to the C++ type.
  EXPECT_EQ(row.at("validation_errors"), R"(["e"])");
  EXPECT_EQ(row.at("annotations"), R"({"a":"b"})");
  EdgeUpgradeInfoData up;
  up.kubernetes_upgrade = KubernetesUpgrade{};
  row = Row(up);
  EXPECT_EQ(row.at("kubernetes_upgrade"), "{}");
  // A record without columns of its own gives an empty row, not a row of NULLs.
  EXPECT_TRUE(Row(DataProtectionAgent{}).empty());
  // Ids are stored as their number, times as their timestamp text.
  LabelSelectorData ids;
  ids.activity_targets_id = Id(12, "abc");
  common::TovikTime at;
  at.seconds = 1700000000;
  ids.created_at = at;
  row = Row(ids);
  // The number alone reaches the column; the text part "abc" of the id is not stored there.
  EXPECT_EQ(row.at("activity_targets_id"), "12");
  EXPECT_EQ(row.at("created_at"), "2023-11-14 22:13:20+00:00:00");
  // The array column is a database array of its texts, not their JSON list.
  ids.values = {"b", "c"};
  EXPECT_EQ(Row(ids).at("values"), R"({"b","c"})");
  EXPECT_TRUE(Row(UpgradeParams{}).empty());
}

}  // namespace ops_forms_test
}  // namespace tkctl::edge
