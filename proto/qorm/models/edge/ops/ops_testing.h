// Test helpers of the edge operations records: the schema files with their records in index
// order, and short forms for the bytes, error texts, JSON and columns that the tests compare.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/schema_file_checks.h"
#include "proto/qorm/models/edge/activity.rec.h"
#include "proto/qorm/models/edge/activity_common.rec.h"
#include "proto/qorm/models/edge/activity_data_protection.rec.h"
#include "proto/qorm/models/edge/activity_kube_upgrade.rec.h"
#include "proto/qorm/models/edge/activity_plan.rec.h"
#include "proto/qorm/models/edge/data_protection.rec.h"
#include "proto/qorm/models/edge/edge_info.rec.h"
#include "proto/qorm/models/edge/edge_preflight.rec.h"
#include "proto/qorm/models/edge/kubernetes_versions.rec.h"
#include "proto/qorm/models/edge/nodegroup_info.rec.h"
#include "proto/qorm/models/edge/upgrade_postvalidation.rec.h"

namespace tkctl::edge::testing {

namespace tu = record::testutil;

// Where the schema files register: the edge record library's module path and the folder.
inline std::string Registered(const char* file) {
  // The argument is the bare schema name, without folder or extension: "activity_plan" comes out
  // as the library path ending in activity_plan.proto. Passing a name that already ends in .proto
  // would double the extension and match no registered file.
  return std::string("corvane.dev/qorm/pkg/models/edge/") + file + ".proto";
}

// One row per schema file. The pointers refer to tables that live elsewhere and are not owned
// here, so rows can be copied freely.
struct OpsSchemaFile {
  const char* name;  // "activity_plan"
  const record::FileTable* file;
  std::vector<const record::MessageTable*> records;  // in index order
  // An entry's position stands for its index in the schema file, for records and enums alike, so a
  // new type has to go in at its declared place and not at the end by habit.
  std::vector<const record::EnumTable*> enums;       // in index order
};

inline const std::vector<OpsSchemaFile>& SchemaFiles() {
  // Built on the first call and shared by reference afterwards, so callers may keep pointers into
  // it. Either list of a row may be empty: activity_common declares enums only, activity_plan
  // records only.
  static const std::vector<OpsSchemaFile> files = {
      {"activity_common", &kFile_activity_common, {},
       {&ActivityType_table, &ExpressionOperator_table, &PlanType_table, &PlanStatus_table, &JobStatus_table,
        &AttemptType_table, &JobType_table}},
      {"activity_plan", &kFile_activity_plan,
       {&InfraActivityPlanData::kTable, &ActivityTargetsData::kTable, &LabelSelectorData::kTable}, {}},
      {"activity", &kFile_activity,
       {&InfraActivityJobData::kTable, &InfraActivityTaskData::kTable, &InfraActivityStepData::kTable}, {}},
      {"activity_kube_upgrade", &kFile_activity_kube_upgrade,
       {&KubernetesUpgradeActivityData::kTable, &InfraActivityUpgradeScheduleData::kTable},
       {&ScheduleStatus_table, &ScheduleSkipReason_table}},
      {"edge_info", &kFile_edge_info,
       {&EdgeVersionInfoData::kTable, &UpgradeParams::kTable, &KubernetesUpgrade::kTable,
        &EdgeUpgradeInfoData::kTable, &EdgeProvisionData::kTable},
       {&UpgradeMode_table, &UpgradeTargetComponent_table, &UpgradeType_table, &UpgradeState_table,
        &UpgradeStateRunningStatus_table, &UpgradeStateStatus_table, &UpgradeExternalEvent_table}},
      {"nodegroup_info", &kFile_nodegroup_info,
       {&NodegroupVersionInfoData::kTable, &NodegroupUpgradeInfoData::kTable}, {}},
      {"kubernetes_versions", &kFile_kubernetes_versions, {&KubernetesVersionData::kTable},
       {&VersionStatus_table, &ClusterKubernetesType_table, &KubernetesOperationType_table}},
      {"edge_preflight", &kFile_edge_preflight, {&PreFlightCheckData::kTable},
       {&PreflightStatus_table, &PreFlightCheckType_table}},
      {"upgrade_postvalidation", &kFile_upgrade_postvalidation, {&UpgradeValidationData::kTable},
       {&UpgradeValidationStatus_table, &UpgradeValidationType_table}},
      {"activity_data_protection", &kFile_activity_data_protection, {&DataProtectionActivityData::kTable}, {}},
      {"data_protection", &kFile_data_protection, {&DataProtectionAgent::kTable}, {}},
  };
  return files;
}

// A present TovikID holding the number n and the hash text h.
inline record::Ptr<common::TovikID> Id(int64_t n, std::string h = "") {
  // With the hash left at its default only the number is filled in, while the result is still a
  // present record, even for Id(0).
  common::TovikID id;
  id.id = n;
  id.hash_id = std::move(h);
  return id;
}

template <class R>
std::string Json(const R& r) {
  // The error text is read only when the expectation fails, because gtest evaluates the streamed
  // part on failure alone. The test then goes on with an empty string, so a later comparison may
  // fail as well.
  auto j = r.MarshalJSON();
  EXPECT_TRUE(j.has_value()) << j.error().Text();
  return j ? *j : "";
}

// Column name -> value (nullopt: NULL).
template <class R>
std::map<std::string, std::optional<std::string>> Row(const R& r) {
  // A failed column listing is reported and gives an empty map. Should a column name occur twice,
  // the later value would win, so this form cannot show duplicates.
  std::map<std::string, std::optional<std::string>> row;
  auto cols = record::Columns(R::kTable, &r);
  EXPECT_TRUE(cols.has_value());
  if (cols)
    for (auto& c : *cols) row[c.name] = c.value;
  return row;
}

}  // namespace tkctl::edge::testing
