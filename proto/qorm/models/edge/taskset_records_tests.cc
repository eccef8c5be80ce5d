// The provisioning engine's records of the edge library: the schema files against protoc and
// the registries (names, index paths, the order of registration), the byte sequences the
// records fix, their decoding error texts, decoding on top of what a record holds (map entries,
// packed operation lists, sub-records that merge), the JSON, text and column forms, and the
// status lookup of the reconciler conditions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "proto/qorm/models/edge/cluster_config.rec.h"
#include "proto/qorm/models/edge/cluster_template_info.rec.h"
#include "proto/qorm/models/edge/edge_testing.h"
#include "proto/qorm/models/edge/provision_taskset.rec.h"
#include "proto/qorm/models/edge/provision_taskset_callback.rec.h"
#include "proto/qorm/models/edge/reconciler_conditions.rec.h"

namespace tkctl::edge {
namespace taskset_records_test {

namespace tu = record::testutil;
using testing::SchemaFile;
using tu::DecodedHex;
using tu::Hex;
using tu::HexOf;
using tu::MarshalHex;
using tu::Unhex;
using tu::UnmarshalError;
using PT = ProvisionTaskData;
using Op = ProvisionTaskData_OperationType;

// A varint holds seven bits a byte, so a 64-bit -1 needs ten bytes: nine ff and a final 01. This
// is how the records write negative enumerations, counts and list elements.
const std::string kMinusOne = "ff ff ff ff ff ff ff ff ff 01";
// One byte longer than a varint may be: the tenth byte still has its continuation bit set, so
// reading it must end in the overflow error.
const std::string kEleven = "ff ff ff ff ff ff ff ff ff ff 01";

// The record's own JSON form as text. A record that cannot be written adds a test failure and
// gives an empty string, so the rows of a table after it are still compared.
template <class R>
std::string Json(const R& r) {
  auto j = r.MarshalJSON();
  EXPECT_TRUE(j.has_value()) << j.error().Text();
  return j ? *j : "";
}

// ---------------------------------------------------------------------------------------------
// Schema files and registration.

const SchemaFile kFiles[] = {
    {"qorm/models/edge/cluster_template_info.proto",
     "cluster_template_info.proto",
     {&ClusterTemplateInfoDBData::kTable, &ClusterTemplateInfoLogData::kTable},
     {}},
    {"qorm/models/edge/cluster_config.proto",
     "cluster_config.proto",
     {&ClusterConfigData::kTable, &ClusterConfigLogData::kTable},
     {&ConfigFormat_table}},
    {"qorm/models/edge/reconciler_conditions.proto",
     "reconciler_conditions.proto",
     {&ReconcilerConditionsData::kTable},
     {&ConditionStatusType_table, &ConditionsType_table}},
    {"qorm/models/edge/provision_taskset_callback.proto",
     "provision_taskset_callback.proto",
     {&ProvisionTaskSetCallbackData::kTable},
     {}},
    {"qorm/models/edge/provision_taskset.proto",
     "provision_taskset.proto",
     {&ProvisionTaskSetData::kTable,
      &PT::kTable,
      &ProvisionTaskData_OperationInfo::kTable,
      &ProvisionTaskData_ClusterCreationMetadata::kTable,
      &ProvisionTaskData_NodegroupCreationMetadata::kTable,
      &ProvisionTaskData_NodegroupDeletionMetadata::kTable,
      &ProvisionTaskData_IAMServiceAccountCreationMetadata::kTable,
      &ProvisionTaskData_IAMServiceAccountUpdationMetadata::kTable,
      &ProvisionTaskData_IAMServiceAccountDeletionMetadata::kTable,
      &ProvisionTaskData_IdentityMappingCreationMetadata::kTable,
      &ProvisionTaskData_IdentityMappingDeletionMetadata::kTable,
      &ProvisionTaskData_IdentityMappingUpdationMetadata::kTable,
      &ProvisionTaskData_EKSAddOnCreationMetadata::kTable,
      &ProvisionTaskData_EKSAddOnDeletionMetadata::kTable,
      &ProvisionTaskData_EKSAddOnUpdationMetadata::kTable,
      &ProvisionTaskData_NodegroupScalingMetadata::kTable,
      &ProvisionTaskData_UpdatingClusterEndpointsMetadata::kTable,
      &ProvisionTaskData_NodegroupUpdatingSpotMetadata::kTable,
      &ProvisionTaskData_ClusterUpgradeMetadata::kTable,
      &ProvisionTaskData_KubernetesUpgradeOptionsMetadata::kTable,
      &ProvisionTaskData_ControlPlaneUpgradeMetadata::kTable,
      &ProvisionTaskData_NodegroupUpgradeMetadata::kTable,
      &ProvisionTaskData_UpdatingClusterLabelsMetadata::kTable,
      &ProvisionTaskData_UpdatingInstalerTtlMetadata::kTable,
      &ProvisionTaskData_UpdatingClusterBlueprintMetadata::kTable,
      &ProvisionTaskData_UpdatingClusterCloudProviderMetadata::kTable,
      &ProvisionTaskData_TestOperationMetadata::kTable,
      &ProvisionTaskData_UpdatingClusterLoggingMetadata::kTable,
      &ProvisionTaskData_AksAddonProfilesMetadata::kTable,
      &ProvisionTaskData_AksMaintenanceConfigMetadata::kTable,
      &ProvisionTaskData_AksControlPlaneEditMetadata::kTable,
      &ProvisionTaskData_UpdateAksClusterPowerStateMetadata::kTable,
      &ProvisionTaskData_NodegroupUpdateLabelsMetadata::kTable,
      &ProvisionTaskData_NodegroupUpdateTaintsMetadata::kTable,
      &ProvisionTaskData_NodegroupUpdateTagsMetadata::kTable,
      &ProvisionTaskData_NodegroupUpdateMetadata::kTable,
      &ProvisionTaskData_NodegroupEditMetadata::kTable,
      &ProvisionTaskData_ClusterUpdateTagsMetadata::kTable,
      &ProvisionTaskData_UpdateClusterSystemPlacementMetadata::kTable,
      &ProvisionTaskData_UpdateClusterSharingMetadata::kTable,
      &ProvisionTaskData_Sharing::kTable,
      &ProvisionTaskData_Projects::kTable,
      &ProvisionTaskData_NodepoolEditMetadata::kTable,
      &ProvisionTaskData_PelvoNodeSshConfig::kTable,
      &ProvisionTaskData_NodeUpdateMetadata::kTable,
      &ProvisionTaskData_BulkNodeUpdateMetadata::kTable,
      &ProvisionTaskData_BulkNodeDeletionMetadata::kTable,
      &ProvisionTaskData_NodeAdditionMetadata::kTable,
      &ProvisionTaskData_NodeDeletionMetadata::kTable,
      &ProvisionTaskData_ClusterUpdateMetadata::kTable,
      &ProvisionTaskData_AddClusterToOIDCProviderMetadata::kTable,
      &ProvisionTaskData_SecretsEncryptionCreationMetadata::kTable,
      &ProvisionTaskData_WorkloadIdentityCreationMetadata::kTable,
      &ProvisionTaskData_WorkloadIdentityDeletionMetadata::kTable,
      &ProvisionTaskData_WorkloadIdentityUpdationMetadata::kTable,
      &ProvisionTaskData_WorkloadIdentityRoleAssignmentCreationMetadata::kTable,
      &ProvisionTaskData_WorkloadIdentityRoleAssignmentDeletionMetadata::kTable,
      &ProvisionTaskData_WorkloadIdentityServiceAccountCreationMetadata::kTable,
      &ProvisionTaskData_WorkloadIdentityServiceAccountDeletionMetadata::kTable,
      &AksManagedClusterAddonProfileIdentity::kTable,
      &AksManagedClusterAddonProfile::kTable,
      &Blueprint::kTable},
     {&ProvisionInstruction_table}},
};

// kFiles lists the records and file-level enumerations of five schema files, and one shared check
// runs over them. A record added to one of these schemas belongs in its list too, in schema order,
// with the nested records after the one that holds them.
TEST(TasksetSchemaFiles, AgreeWithProtocAndAreRegistered) {
  for (const auto& f : kFiles) testing::ExpectSchemaFile(f);
}

// The record's own JSON form and the protocol-buffers mapping of every linked edge file (the
// frame, view, operations, condition and task-set records) read back to the record written.
TEST(TasksetJson, BothJsonFormsOfEveryLinkedEdgeRecord) {
  // The shared check returns how much it covered, and the lower bound keeps it from passing when
  // hardly any file is linked into the test. Linking more edge files may raise the figure without
  // breaking the bound.
  EXPECT_GE(testing::ExpectBothJsonFormsOfLinkedFiles(), 30u);
}

// Pins down what other code looks up by name or by index path: record and enumeration names, their
// places in the schema, and the order in which the file's table lists them. Inserting a nested
// record in the middle of the schema shifts the indexes after it and shows up here.
TEST(TasksetSchemaFiles, NamesPathsAndRegistrationOrder) {
  const auto* ts = PT::kTable.file();
  // 62 records and 16 map entries; the 57 records nested in the task, the last at (1, 56).
  EXPECT_EQ(ts->message_count, 62 + 16);
  // A nested record's path is the index of its outer record followed by its own index in it.
  // Indexes count from 0, so 56 is the last of the 57 records nested in the task.
  EXPECT_EQ(ProvisionTaskData_WorkloadIdentityServiceAccountDeletionMetadata::kTable.path()[1], 56);
  EXPECT_EQ(ProvisionTaskData_ClusterUpdateMetadata::kTable.path()[1], 47);
  EXPECT_STREQ(ProvisionTaskData_ClusterUpdateMetadata::kTable.full_name(), "qorm.models.edge.ProvisionTaskData.ClusterUpdateMetadata");
  // Decoding errors use the short name, without package or outer record, while the registry uses
  // the full dotted one. The expected error texts further down depend on this difference.
  EXPECT_STREQ(ProvisionTaskData_ClusterUpdateMetadata::kTable.error_name(), "ClusterUpdateMetadata");
  EXPECT_STREQ(ProvisionTaskData_OperationInfo::kTable.error_name(), "OperationInfo");

  // Enumerations: the file's own first, then those of its records; nested ones under
  // <Record>_<Enum>, at (record, enum).
  struct EnumRow {
    // The generated table itself; the registry has to give back this same address, not merely an
    // equal table.
    const record::EnumTable* t;
    const char* name;
    // Index path in the schema: one number for an enumeration declared at file level, the record's
    // index and then the enumeration's for a nested one.
    std::vector<int32_t> path;
    // How many named values the table has, which catches a value added to or dropped from the
    // schema.
    uint16_t values;
  };
  const EnumRow enums[] = {
      {&ProvisionInstruction_table, "qorm.models.edge.ProvisionInstruction", {0}, 3},
      {&ProvisionTaskSetData_ProvisionTaskSetStatus_table,
       "qorm.models.edge.ProvisionTaskSetData_ProvisionTaskSetStatus", {0, 0}, 5},
      {&ProvisionTaskData_OperationType_table, "qorm.models.edge.ProvisionTaskData_OperationType", {1, 0}, 63},
      {&ProvisionTaskData_ProvisionTaskType_table, "qorm.models.edge.ProvisionTaskData_ProvisionTaskType", {1, 1}, 3},
      {&ProvisionTaskData_ProvisionTaskStatus_table, "qorm.models.edge.ProvisionTaskData_ProvisionTaskStatus", {1, 2},
       5},
      {&ConfigFormat_table, "qorm.models.edge.ConfigFormat", {0}, 4},
      {&ConditionStatusType_table, "qorm.models.edge.ConditionStatusType", {0}, 3},
      {&ConditionsType_table, "qorm.models.edge.ConditionsType", {1}, 5},
  };
  for (const auto& e : enums) {
    SCOPED_TRACE(e.name);
    EXPECT_STREQ(e.t->full_name, e.name);
    // Comparing pointers shows that the name leads to the one generated table.
    EXPECT_EQ(record::FindEnum(e.name, record::Registry::kNameTable), e.t);
    EXPECT_EQ(std::vector<int32_t>(e.t->path, e.t->path + e.t->path_len), e.path);
    EXPECT_EQ(e.t->value_count, e.values);
  }
  // One enumeration of the file, one of the task set and three of the task make five, in that
  // order. Indexes 0, 1 and 4 are checked below, which fixes both ends and the step from the
  // file's own to the nested ones.
  ASSERT_EQ(ts->enum_count, 5);
  EXPECT_EQ(ts->enums[0], &ProvisionInstruction_table);
  EXPECT_EQ(ts->enums[1], &ProvisionTaskSetData_ProvisionTaskSetStatus_table);
  EXPECT_EQ(ts->enums[4], &ProvisionTaskData_ProvisionTaskStatus_table);

  // Map entries, each registered by its full name right after the record that holds the map,
  // in the byte order of the map fields' names.
  std::vector<std::string> order;
  // The file table lists map entries among the records, which is why the loop covers 78 names and
  // not 62. The runs below are looked for in this flat list.
  for (uint16_t i = 0; i < ts->message_count; ++i) order.push_back(ts->messages[i]->full_name());
  const std::string p = "qorm.models.edge.ProvisionTaskData.";
  // Each run is a stretch of names that must stand next to each other. It starts with a record,
  // goes on with the entries of its maps, and in some rows ends with the record that follows,
  // which proves that no further entry slipped in between.
  const std::vector<std::string> runs[] = {
      {p + "AksMaintenanceConfigMetadata", p + "AksMaintenanceConfigMetadata.DesiredConfigEntry",
       p + "AksMaintenanceConfigMetadata.DesiredConfigUpdatesEntry", p + "AksControlPlaneEditMetadata"},
      {p + "NodegroupUpdateLabelsMetadata", p + "NodegroupUpdateLabelsMetadata.LabelsEntry",
       p + "NodegroupUpdateLabelsMetadata.UnlabelsEntry", p + "NodegroupUpdateTaintsMetadata"},
      {p + "NodegroupUpdateTagsMetadata", p + "NodegroupUpdateTagsMetadata.TagsEntry",
       p + "NodegroupUpdateTagsMetadata.UntagsEntry"},
      {p + "NodepoolEditMetadata", p + "NodepoolEditMetadata.LabelsEntry", p + "NodepoolEditMetadata.TagsEntry"},
      {p + "ClusterUpdateTagsMetadata", p + "ClusterUpdateTagsMetadata.TagsEntry",
       p + "ClusterUpdateTagsMetadata.UntagsEntry"},
      {p + "NodeUpdateMetadata", p + "NodeUpdateMetadata.LabelsEntry"},
      {p + "NodeAdditionMetadata", p + "NodeAdditionMetadata.NodeNamesEntry"},
      {p + "UpdatingClusterLabelsMetadata", p + "UpdatingClusterLabelsMetadata.LabelsEntry"},
      {p + "ClusterUpdateMetadata", p + "ClusterUpdateMetadata.LabelsEntry"},
      {p + "WorkloadIdentityUpdationMetadata", p + "WorkloadIdentityUpdationMetadata.TagsEntry"},
      {"qorm.models.edge.AksManagedClusterAddonProfile", "qorm.models.edge.AksManagedClusterAddonProfile.ConfigEntry",
       "qorm.models.edge.Blueprint"},
      {"qorm.models.edge.ProvisionTaskSetData", "qorm.models.edge.ProvisionTaskData", p + "OperationInfo"},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run[0]);
    // The first name gives the starting point, and from there the list and the run advance
    // together. A name in between breaks the comparison even if all the expected names are present
    // somewhere.
    auto at = std::find(order.begin(), order.end(), run[0]);
    ASSERT_NE(at, order.end());
    for (size_t i = 0; i < run.size(); ++i, ++at) {
      // Stops before reading past the end when a run is longer than what is left of the list.
      ASSERT_NE(at, order.end());
      EXPECT_EQ(*at, run[i]);
      EXPECT_NE(record::FindMessage(run[i], record::Registry::kNameTable), nullptr);
    }
  }
  EXPECT_NE(record::FindMessage("qorm.models.edge.ProvisionTaskSetCallbackData.HeaderEntry",
                                record::Registry::kNameTable),
            nullptr);
  // The callback file has two messages: the record itself and the entry type of its header map.
  EXPECT_EQ(ProvisionTaskSetCallbackData::kTable.file()->message_count, 2);
}

// Names come from the enumeration tables, and a number without a name is printed in decimal. 51,
// 100 and 112 sit just outside the named ranges of the operations, so these rows mark the edges
// where names stop and numbers begin.
TEST(TasksetEnums, NamesAndNumbers) {
  struct Row {
    std::string got, want;
  };
  const Row rows[] = {
      {String(Op::ClusterCreation), "ClusterCreation"},
      {String(Op::AksMaintenanceConfigEdit), "AksMaintenanceConfigEdit"},
      {String(Op::BlueprintUpdation), "BlueprintUpdation"},
      {String(Op::InstallerTtlUpdation), "InstallerTtlUpdation"},
      {String(Op::TestOperation), "TestOperation"},
      {String(static_cast<Op>(51)), "51"},
      {String(static_cast<Op>(100)), "100"},
      {String(static_cast<Op>(112)), "112"},
      {String(static_cast<Op>(-1)), "-1"},
      {String(ProvisionTaskData_ProvisionTaskStatus::PROVISION_TASK_STATUS_SUCCESS), "PROVISION_TASK_STATUS_SUCCESS"},
      {String(ProvisionTaskSetData_ProvisionTaskSetStatus::PROVISION_TASKSET_STATUS_COMPLETE),
       "PROVISION_TASKSET_STATUS_COMPLETE"},
      {String(ProvisionTaskData_ProvisionTaskType::Monitor), "Monitor"},
      {String(ConfigFormat::TOVIK_PELVO_YAML), "TOVIK_PELVO_YAML"},
      {String(ConditionsType::CloudInfoSynced), "CloudInfoSynced"},
      {String(ConditionsType::ClusterConfigGenerated), "ClusterConfigGenerated"},
      {String(ConditionsType::ClusterManaged), "ClusterManaged"},
      {String(ConditionsType::ClusterRunning), "ClusterRunning"},
      {String(ConditionStatusType::Unknown), "Unknown"},
      {record::EnumName(ProvisionInstruction_table, 2), "SuspendNodegroupCreation"},
  };
  for (const auto& r : rows) EXPECT_EQ(r.got, r.want);
  // 0 to 50, 101 to 111 and 999 are named; nothing between.
  int named = 0;
  // Walks one step beyond both ends, from -1 to 1000, so that a stray name outside the ranges is
  // caught as well.
  for (int v = -1; v <= 1000; ++v) {
    bool has = record::EnumName(ProvisionTaskData_OperationType_table, v) != nullptr;
    named += has;
    EXPECT_EQ(has, (v >= 0 && v <= 50) || (v >= 101 && v <= 111) || v == 999) << v;
  }
  // 0 to 50 gives 51 names, 101 to 111 gives 11, and 999 is one more: 63, the same figure as the
  // value count of the operations table above.
  EXPECT_EQ(named, 63);
}

// ---------------------------------------------------------------------------------------------
// Binary form.

TEST(TasksetBinary, BytesTheRecordsFix) {
  using TS = ProvisionTaskSetData;
  using CC = ClusterConfigData;
  using CL = ClusterConfigLogData;
  using CB = ProvisionTaskSetCallbackData;
  using CU = ProvisionTaskData_ClusterUpdateMetadata;
  // A row fills a fresh record in its lambda and compares the encoded bytes with the text at its
  // end. For example, operation 999 gives 48 e7 07: 48 is field 9 as a varint, and 999 = 7 * 128 +
  // 103 puts 103 with the continuation bit (e7) first and 7 after it. Plain fields at zero write
  // nothing, which covers operation 0 and a duration of -0 too, while a present sub-record is
  // written even when it is empty.
  testing::ExpectBytes({
      // Task sets and tasks.
      {"task set: nothing", HexOf<TS>([](TS&) {}), ""},
      {"task set: status 3", HexOf<TS>([](TS& t) { t.status = ProvisionTaskSetData_ProvisionTaskSetStatus(3); }),
       "40 03"},
      {"task set: status -1", HexOf<TS>([](TS& t) { t.status = ProvisionTaskSetData_ProvisionTaskSetStatus(-1); }),
       "40 " + kMinusOne},
      {"task set: reasons a and ''", HexOf<TS>([](TS& t) { t.reason = {"a", ""}; }), "52 01 61 52 00"},
      {"task set: present empty id", HexOf<TS>([](TS& t) { t.id.emplace(); }), "0a 00"},
      {"task set: expiry", HexOf<TS>([](TS& t) { t.expires_at.emplace().seconds = 1; }), "6a 02 08 01"},
      {"task: nothing", HexOf<PT>([](PT&) {}), ""},
      {"task: cluster creation", HexOf<PT>([](PT& t) { t.operation = Op::ClusterCreation; }), ""},
      {"task: test operation", HexOf<PT>([](PT& t) { t.operation = Op::TestOperation; }), "48 e7 07"},
      {"task: blueprint update", HexOf<PT>([](PT& t) { t.operation = Op::BlueprintUpdation; }), "48 65"},
      {"task: duration 1.5", HexOf<PT>([](PT& t) { t.duration = 1.5; }), "81 01 00 00 00 00 00 00 f8 3f"},
      {"task: duration -0", HexOf<PT>([](PT& t) { t.duration = -0.0; }), ""},
      {"task: present empty info", HexOf<PT>([](PT& t) { t.metadata.emplace(); }), "52 00"},
      {"task: info x", HexOf<PT>([](PT& t) { t.metadata.emplace().metadata = "x"; }), "52 03 0a 01 78"},
      {"task: reasons a and ''", HexOf<PT>([](PT& t) { t.status_reason = {"a", ""}; }), "92 01 01 61 92 01 00"},
      {"task: monitor", HexOf<PT>([](PT& t) { t.task_type = ProvisionTaskData_ProvisionTaskType::Monitor; }),
       "a0 01 02"},
      {"task: edge resource", HexOf<PT>([](PT& t) { t.edge_resource_id.emplace(); }), "b2 01 00"},
      // Cluster configurations.
      {"config: pelvo yaml", HexOf<CC>([](CC& c) { c.config_format = ConfigFormat::TOVIK_PELVO_YAML; }), "60 03"},
      {"config: format -1", HexOf<CC>([](CC& c) { c.config_format = ConfigFormat(-1); }), "60 " + kMinusOne},
      {"config: comments x", HexOf<CC>([](CC& c) { c.comments = "x"; }), "7a 01 78"},
      {"config: present empty deployed_at", HexOf<CC>([](CC& c) { c.deployed_at.emplace(); }), "4a 00"},
      {"config: trash", HexOf<CC>([](CC& c) { c.trash = true; }), "40 01"},
      {"config log: comments x", HexOf<CL>([](CL& c) { c.comments = "x"; }), "82 01 01 78"},
      {"config log: previous p", HexOf<CL>([](CL& c) { c.previous_config = "p"; }), "72 01 70"},
      {"config log: present empty edge id", HexOf<CL>([](CL& c) { c.edge_id.emplace(); }), "7a 00"},
      // Reconciler conditions.
      {"condition: failures -1", HexOf<ReconcilerConditionsData>([](auto& c) { c.failure_count = -1; }),
       "30 " + kMinusOne},
      {"condition: expired", HexOf<ReconcilerConditionsData>([](auto& c) { c.expired = true; }), "88 01 01"},
      {"condition: type", HexOf<ReconcilerConditionsData>([](auto& c) { c.type = "ClusterManaged"; }),
       "1a 0e 43 6c 75 73 74 65 72 4d 61 6e 61 67 65 64"},
      {"condition: present error id", HexOf<ReconcilerConditionsData>([](auto& c) {
         // Field 16 needs a key of two bytes: 16 * 8 + 2 = 130 is written as 82 01. The zero
         // length after it records that the id is present.
         c.cloud_error_message_id.emplace();
       }), "82 01 00"},
      // Callbacks.
      {"callback: header a=b", HexOf<CB>([](CB& c) { c.header["a"] = "b"; }), "4a 06 0a 01 61 12 01 62"},
      {"callback: header k=''", HexOf<CB>([](CB& c) { c.header["k"] = ""; }), "4a 05 0a 01 6b 12 00"},
      {"callback: header ''=''", HexOf<CB>([](CB& c) { c.header[""] = ""; }), "4a 04 0a 00 12 00"},
      {"callback: POST", HexOf<CB>([](CB& c) { c.method = "POST"; }), "52 04 50 4f 53 54"},
      {"callback: trash", HexOf<CB>([](CB& c) { c.trash = true; }), "60 01"},
      // Node groups.
      {"scaling", HexOf<ProvisionTaskData_NodegroupScalingMetadata>([](auto& s) {
         // Keys 20, 28 and 30 are fields 4, 5 and 6. A negative minimum is not cut to 32 bits on
         // the wire but takes the full ten bytes.
         s.min_size = -1;
         s.desired_capacity = 3;
         s.max_size = 5;
       }), "20 " + kMinusOne + " 28 03 30 05"},
      {"spot: wrappers 0 and 2", HexOf<ProvisionTaskData_NodegroupUpdatingSpotMetadata>([](auto& s) {
         // The wrappers tell an unset number from a zero. The base capacity is present at 0 and
         // gives 32 00, the pools give 42 02 08 02, and the percentage between them, field 7, is
         // absent and writes nothing.
         s.managed = true;
         s.on_demand_base_capacity_obj.emplace();
         s.spot_instance_pools_obj.emplace().spot_instance_pools = 2;
       }), "18 01 32 00 42 02 08 02"},
      {"spot: types '' and x", HexOf<ProvisionTaskData_NodegroupUpdatingSpotMetadata>([](auto& s) {
         // An empty text is left out as a plain field but kept as a list element, since dropping
         // it would change the length of the list.
         s.instance_types = {"", "x"};
       }), "22 00 22 01 78"},
      {"upgrade: image update", HexOf<ProvisionTaskData_NodegroupUpgradeMetadata>([](auto& u) { u.image_update = true; }), "20 01"},
      {"creation: managed", HexOf<ProvisionTaskData_NodegroupCreationMetadata>([](auto& c) { c.managed = true; }), "18 01"},
      {"test operation: a -1", HexOf<ProvisionTaskData_TestOperationMetadata>([](auto& t) { t.a = -1; }), "20 " + kMinusOne},
      {"edit: groups '' and x", HexOf<ProvisionTaskData_NodegroupEditMetadata>([](auto& e) {
         // Field 5 twice, once with length 0: the empty group id keeps its place before x.
         e.security_group_ids = {"", "x"};
       }), "2a 00 2a 01 78"},
      {"node pool: label ''=''", HexOf<ProvisionTaskData_NodepoolEditMetadata>([](auto& n) { n.labels[""] = ""; }),
       "5a 04 0a 00 12 00"},
      {"node pool: min count -1", HexOf<ProvisionTaskData_NodepoolEditMetadata>([](auto& n) { n.min_count = -1; }),
       "40 " + kMinusOne},
      {"node pool: tag and taints", HexOf<ProvisionTaskData_NodepoolEditMetadata>([](auto& n) {
         // This record's taints are plain texts under field 10, unlike the taint records of the
         // node group update. Its tags are a map under field 12, so they come after the taints.
         n.taints = {"", "t"};
         n.tags["a"] = "b";
       }), "52 00 52 01 74 62 06 0a 01 61 12 01 62"},
      {"labels: e1 with a=''", HexOf<ProvisionTaskData_NodegroupUpdateLabelsMetadata>([](auto& l) {
         // The map's value is empty and is still written as 12 00. Inside an entry both key and
         // value are written whatever they hold, so the entry is 5 bytes long.
         l.edge_name = "e1";
         l.labels["a"] = "";
       }), "0a 02 65 31 1a 05 0a 01 61 12 00"},
      {"tags: untag a=b", HexOf<ProvisionTaskData_NodegroupUpdateTagsMetadata>([](auto& t) { t.untags["a"] = "b"; }),
       "22 06 0a 01 61 12 01 62"},
      {"taints: two in order", HexOf<ProvisionTaskData_NodegroupUpdateTaintsMetadata>([](auto& t) {
         // List elements stay in the order they were added, b before a, and are not sorted as map
         // keys would be. A taint also writes its unset texts, 12 00 and 1a 00, so it takes 7
         // bytes where 3 would hold its key.
         t.taints.emplace_back().key = "b";
         t.taints.emplace_back().key = "a";
       }), "1a 07 0a 01 62 12 00 1a 00 1a 07 0a 01 61 12 00 1a 00"},
      {"combined: managed, empty taints", HexOf<ProvisionTaskData_NodegroupUpdateMetadata>([](auto& u) {
         // Which parts of a combined update are present is information of its own: 22 00 says that
         // a taints part was given, though it names no taint.
         u.managed = true;
         u.taints_metadata.emplace();
       }), "18 01 22 00"},
      {"combined: empty labels and scaling", HexOf<ProvisionTaskData_NodegroupUpdateMetadata>([](auto& u) {
         // The scaling part nests field 6 within field 6: 32 02 opens the part, and 30 01 in it is
         // the maximum size.
         u.labels_metadata.emplace();
         u.scale_metadata.emplace().max_size = 1;
       }), "2a 00 32 02 30 01"},
      // AKS.
      {"aks edit: false and true", HexOf<ProvisionTaskData_AksControlPlaneEditMetadata>([](auto& a) {
         // A switch has three states. Present and false is an empty record (2a 00), present and
         // true holds 08 01, and an absent switch writes nothing, so a false switch must not be
         // left out as if it were a plain flag.
         a.enable_workload_identity.emplace();
         a.enable_oidc_issuer_profile.emplace().value = true;
       }), "2a 00 32 02 08 01"},
      {"aks edit: nothing", HexOf<ProvisionTaskData_AksControlPlaneEditMetadata>([](auto&) {}), ""},
      {"power: e1 stopped", HexOf<ProvisionTaskData_UpdateAksClusterPowerStateMetadata>([](auto& p) {
         // Both enumerations are written as their numbers: Stopped is 1 under field 2,
         // ClusterStopped is 3 under field 3.
         p.edge_name = "e1";
         p.code = AksPowerStateCode::Stopped;
         p.conditionType = ConditionsType::ClusterStopped;
       }), "0a 02 65 31 10 01 18 03"},
      {"power: zero values", HexOf<ProvisionTaskData_UpdateAksClusterPowerStateMetadata>([](auto& p) {
         // Running and CloudInfoSynced are the zero values of their enumerations, so setting them
         // leaves no trace. A reader cannot tell this record from one that was not filled.
         p.code = AksPowerStateCode::Running;
         p.conditionType = ConditionsType::CloudInfoSynced;
       }), ""},
      {"power: code -1", HexOf<ProvisionTaskData_UpdateAksClusterPowerStateMetadata>([](auto& p) {
         // Enumeration fields are not limited to their named values when written; -1 passes
         // through in its ten-byte form.
         p.code = AksPowerStateCode(-1);
       }), "10 " + kMinusOne},
      {"profile: enabled, empty identity", HexOf<AksManagedClusterAddonProfile>([](auto& a) {
         // The flag is a plain bool and is left out when false, as the next row shows, whereas the
         // identity counts as present once it exists.
         a.enabled = true;
         a.identity.emplace();
       }), "08 01 1a 00"},
      {"profile: nothing", HexOf<AksManagedClusterAddonProfile>([](auto&) {}), ""},
      {"profile: config", HexOf<AksManagedClusterAddonProfile>([](auto& a) { a.config["k"] = "v"; }),
       "12 06 0a 01 6b 12 01 76"},
      {"maintenance: order '' and x", HexOf<ProvisionTaskData_AksMaintenanceConfigMetadata>([](auto& m) {
         // An order list must keep an empty name in its position, so 1a 00 stands before the entry
         // for x.
         m.desired_configs_order = {"", "x"};
       }), "1a 00 1a 01 78"},
      {"identity: object id", HexOf<AksManagedClusterAddonProfileIdentity>([](auto& i) { i.object_id = "o"; }),
       "1a 01 6f"},
      // Pelvo nodes.
      {"ssh", HexOf<ProvisionTaskData_PelvoNodeSshConfig>([](auto& s) {
         // The port is a text, not a number: 22 02 32 32 is field 4 with the two characters of
         // "22". Field 1 is unset here, so the bytes start with field 2.
         s.ipAddress = "10.0.0.1";
         s.username = "u";
         s.port = "22";
       }), "12 08 31 30 2e 30 2e 30 2e 31 1a 01 75 22 02 32 32"},
      {"node update", HexOf<ProvisionTaskData_NodeUpdateMetadata>([](auto& n) {
         // The fields follow their numbers: names, the two operations, the label entry, and last
         // the present but empty ssh part as 32 00. The unset taints, field 5, leave a gap in the
         // numbering.
         n.edge_name = "e";
         n.node_name = "n1";
         n.operations = {"x", ""};
         n.labels["a"] = "";
         n.ssh.emplace();
       }), "0a 01 65 12 02 6e 31 1a 01 78 1a 00 22 05 0a 01 61 12 00 32 00"},
      {"node update: no ssh", HexOf<ProvisionTaskData_NodeUpdateMetadata>([](auto& n) {
         // The same record without the ssh part; the bytes differ from the row above by the
         // missing 32 00 alone.
         n.edge_name = "e";
         n.node_name = "n1";
         n.operations = {"x", ""};
         n.labels["a"] = "";
       }), "0a 01 65 12 02 6e 31 1a 01 78 1a 00 22 05 0a 01 61 12 00"},
      {"node update: ssh port", HexOf<ProvisionTaskData_NodeUpdateMetadata>([](auto& n) {
         // The inner record takes 4 bytes for the port, so the part reads 32 04 22 02 32 32.
         n.edge_name = "e";
         n.ssh.emplace().port = "22";
       }), "0a 01 65 32 04 22 02 32 32"},
      {"bulk deletion", HexOf<ProvisionTaskData_BulkNodeDeletionMetadata>([](auto& b) {
         // The second element is an empty record and is written as 12 00. A list of records keeps
         // such elements, as a list of texts keeps empty texts.
         b.edge_name = "e";
         b.node_delete_meta.emplace_back().node_name = "n1";
         b.node_delete_meta.emplace_back();
       }), "0a 01 65 12 04 12 02 6e 31 12 00"},
      {"bulk update: one empty", HexOf<ProvisionTaskData_BulkNodeUpdateMetadata>([](auto& b) { b.node_update_meta.emplace_back(); }),
       "12 00"},
      {"addition", HexOf<ProvisionTaskData_NodeAdditionMetadata>([](auto& a) {
         // The map runs from h to n in one entry of 6 bytes: 3 for the key and 3 for the value.
         a.edge_name = "e";
         a.node_names["h"] = "n";
       }), "0a 01 65 12 06 0a 01 68 12 01 6e"},
      {"deletion", HexOf<ProvisionTaskData_NodeDeletionMetadata>([](auto& d) { d.node_name = "n1"; }), "12 02 6e 31"},
      // Cluster creation and upgrades.
      {"creation: empty template", HexOf<ProvisionTaskData_ClusterCreationMetadata>([](auto& c) {
         // An empty template row is written as 12 00, so a reader can tell it from a creation
         // without any template, which is the next row.
         c.edge_name = "c1";
         c.ct_info.emplace();
       }), "0a 02 63 31 12 00"},
      {"creation: no template", HexOf<ProvisionTaskData_ClusterCreationMetadata>([](auto& c) { c.edge_name = "c1"; }),
       "0a 02 63 31"},
      {"creation: template t v1", HexOf<ProvisionTaskData_ClusterCreationMetadata>([](auto& c) {
         // The usage row keeps the numbers of its own schema: its name is field 9 (4a) and its
         // version field 10 (52). Together they take 3 + 4 = 7 bytes inside field 2.
         auto& t = c.ct_info.emplace();
         t.name = "t";
         t.version = "v1";
       }), "12 07 4a 01 74 52 02 76 31"},
      {"cluster upgrade", HexOf<ProvisionTaskData_ClusterUpgradeMetadata>([](auto& u) {
         // Node groups are repeated under field 2 before the version under field 3. The empty
         // second group stays as 12 00.
         u.edge_name = "c1";
         u.nodegroups = {"a", ""};
         u.version = "1.28";
       }), "0a 02 63 31 12 01 61 12 00 1a 04 31 2e 32 38"},
      {"kubernetes options", HexOf<ProvisionTaskData_KubernetesUpgradeOptionsMetadata>([](auto& k) { k.kubernetes_upgrade = "k"; }),
       "12 01 6b"},
      {"control plane", HexOf<ProvisionTaskData_ControlPlaneUpgradeMetadata>([](auto& c) {
         // The version is field 2 here and field 3 in the cluster upgrade above, so the bytes of
         // the two records cannot be exchanged.
         c.edge_name = "c1";
         c.version = "1.28";
       }), "0a 02 63 31 12 04 31 2e 32 38"},
      // Cluster settings.
      {"endpoints", HexOf<ProvisionTaskData_UpdatingClusterEndpointsMetadata>([](auto& e) {
         // Private access is field 2 and gives 10 01. Public access is not set, and a false flag
         // is left out.
         e.edge_name = "abc";
         e.private_access = true;
       }), "0a 03 61 62 63 10 01"},
      {"installer ttl 300", HexOf<ProvisionTaskData_UpdatingInstalerTtlMetadata>([](auto& t) {
         // 300 = 2 * 128 + 44, so the low seven bits 44 come first with the continuation bit (ac),
         // then 02.
         t.edge_name = "c1";
         t.installer_ttl = 300;
       }), "0a 02 63 31 10 ac 02"},
      {"installer ttl -1", HexOf<ProvisionTaskData_UpdatingInstalerTtlMetadata>([](auto& t) { t.installer_ttl = -1; }),
       "10 " + kMinusOne},
      {"logging", HexOf<ProvisionTaskData_UpdatingClusterLoggingMetadata>([](auto& l) {
         // Here the edge name is field 3, after the file content and the types, while most records
         // in this table have it as field 1. The bytes follow the numbers and not the order of
         // assignment.
         l.config_file_content = "x";
         l.enable_types = {"t1", "t2"};
         l.edge_name = "e";
         l.log_retention_in_days = 7;
       }), "0a 01 78 12 02 74 31 12 02 74 32 1a 01 65 20 07"},
      {"blueprint setting", HexOf<ProvisionTaskData_UpdatingClusterBlueprintMetadata>([](auto& b) {
         // Field 2 is unset, so the bytes go from 0a straight to 1a.
         b.edge_name = "e";
         b.blueprint_version = "v1";
       }), "0a 01 65 1a 02 76 31"},
      {"cloud provider", HexOf<ProvisionTaskData_UpdatingClusterCloudProviderMetadata>([](auto& c) { c.provider_name = "p"; }),
       "12 01 70"},
      {"cluster labels k=''", HexOf<ProvisionTaskData_UpdatingClusterLabelsMetadata>([](auto& l) { l.labels["k"] = ""; }),
       "12 05 0a 01 6b 12 00"},
      {"cluster untag team", HexOf<ProvisionTaskData_ClusterUpdateTagsMetadata>([](auto& t) { t.untags["team"] = ""; }),
       "1a 08 0a 04 74 65 61 6d 12 00"},
      {"sharing", HexOf<ProvisionTaskData_UpdateClusterSharingMetadata>([](auto& s) {
         // The nested length counts everything within: 2 bytes for the flag, 5 for the project
         // named p and 2 for the empty project, 9 in all.
         s.edge_name = "e";
         auto& sh = s.sharing.emplace();
         sh.enabled = true;
         sh.projects.emplace_back().name = "p";
         sh.projects.emplace_back();
       }), "0a 01 65 12 09 08 01 12 03 0a 01 70 12 00"},
      {"sharing: present empty", HexOf<ProvisionTaskData_UpdateClusterSharingMetadata>([](auto& s) {
         // Present sharing with nothing in it gives 12 00. The flag inside is false and is left
         // out, so switching sharing off is carried by the presence of the part.
         s.edge_name = "e";
         s.sharing.emplace();
       }), "0a 01 65 12 00"},
      {"placement: present empty", HexOf<ProvisionTaskData_UpdateClusterSystemPlacementMetadata>([](auto& s) {
         // The placement follows the rule of the sharing above: its presence alone is written.
         s.edge_name = "e";
         s.system_components_placement.emplace();
       }), "0a 01 65 12 00"},
      {"sharing: one unnamed project", HexOf<ProvisionTaskData_Sharing>([](auto& s) { s.projects.emplace_back(); }), "12 00"},
      // The combined cluster update and its packed operations.
      {"update: c1, 103 and 101", HexOf<CU>([](CU& u) {
         // Integer lists are packed: one key and one length for the whole run, then the bare
         // values 67 and 65. They keep the given order, 103 before 101.
         u.edge_name = "c1";
         u.operations = {103, 101};
       }), "0a 02 63 31 2a 02 67 65"},
      {"update: blueprint bp v2", HexOf<CU>([](CU& u) {
         // Field 3 holds the blueprint, whose two texts take 4 bytes each, hence the length 08.
         auto& b = u.blueprint.emplace();
         b.name = "bp";
         b.version = "v2";
       }), "1a 08 0a 02 62 70 12 02 76 32"},
      {"update: label env=prod", HexOf<CU>([](CU& u) { u.labels["env"] = "prod"; }),
       "12 0b 0a 03 65 6e 76 12 04 70 72 6f 64"},
      {"update: label k=''", HexOf<CU>([](CU& u) { u.labels["k"] = ""; }), "12 05 0a 01 6b 12 00"},
      {"update: 14 and 999", HexOf<CU>([](CU& u) { u.operations = {14, 999}; }), "2a 03 0e e7 07"},
      {"update: 999 and 0", HexOf<CU>([](CU& u) { u.operations = {999, 0}; }), "2a 03 e7 07 00"},
      {"update: unnamed 77", HexOf<CU>([](CU& u) { u.operations = {77}; }), "2a 01 4d"},
      {"update: -1", HexOf<CU>([](CU& u) { u.operations = {-1}; }), "2a 0a " + kMinusOne},
      {"update: no operations", HexOf<CU>([](CU& u) { u.operations.clear(); }), ""},
      {"update: empty sub-records", HexOf<CU>([](CU& u) {
         // Two empty parts stay visible as two keys with zero lengths, so a reader knows that both
         // were asked for.
         u.blueprint.emplace();
         u.system_components_placement.emplace();
       }), "1a 00 22 00"},
      {"blueprint: version v1", HexOf<Blueprint>([](Blueprint& b) { b.version = "v1"; }), "12 02 76 31"},
      // Workload identities.
      {"identity", HexOf<ProvisionTaskData_WorkloadIdentityCreationMetadata>([](auto& w) {
         // Name fields in schema order, each a key, a length and its characters: 77 69 is "wi".
         w.edge_name = "e1";
         w.workload_identity_name = "wi";
       }), "0a 02 65 31 12 02 77 69"},
      {"role assignment", HexOf<ProvisionTaskData_WorkloadIdentityRoleAssignmentDeletionMetadata>([](auto& w) {
         // The creation and deletion records of a role assignment are separate types; this row
         // goes through the deletion one.
         w.edge_name = "e";
         w.workload_identity_name = "wi";
         w.workload_identity_role_assignment_name = "ra";
       }), "0a 01 65 12 02 77 69 1a 02 72 61"},
      {"service account", HexOf<ProvisionTaskData_WorkloadIdentityServiceAccountCreationMetadata>([](auto& w) {
         // The account's name is field 3 and its namespace field 4. Swapping them would still
         // decode without an error, so the bytes are what holds the order.
         w.edge_name = "e";
         w.workload_identity_name = "wi";
         w.workload_identity_service_account_name = "sa";
         w.workload_identity_service_account_namespace = "ns";
       }), "0a 01 65 12 02 77 69 1a 02 73 61 22 02 6e 73"},
      {"identity update", HexOf<ProvisionTaskData_WorkloadIdentityUpdationMetadata>([](auto& w) {
         // These operations are texts and so are not packed: each has its own key 1a, unlike the
         // numbered operations of the cluster update. The tag entry takes 6 bytes for team and 3
         // for a, 9 in all.
         w.edge_name = "e";
         w.operations = {"x", ""};
         w.tags["team"] = "a";
       }), "0a 01 65 1a 01 78 1a 00 22 09 0a 04 74 65 61 6d 12 01 61"},
      {"identity update: tag k=''", HexOf<ProvisionTaskData_WorkloadIdentityUpdationMetadata>([](auto& w) { w.tags["k"] = ""; }),
       "22 05 0a 01 6b 12 00"},
      // EKS.
      {"iam account", HexOf<ProvisionTaskData_IAMServiceAccountUpdationMetadata>([](auto& a) {
         // The account name lands in field 2, after the edge name in field 1.
         a.edge_name = "e1";
         a.service_account_name = "sa";
       }), "0a 02 65 31 12 02 73 61"},
      {"secrets encryption", HexOf<ProvisionTaskData_SecretsEncryptionCreationMetadata>([](auto& s) {
         // The flag is field 3, and field 2 between it and the name is unset and leaves no bytes.
         s.edge_name = "e1";
         s.encrypt_existing_secrets = true;
       }), "0a 02 65 31 18 01"},
      {"add-on", HexOf<ProvisionTaskData_EKSAddOnDeletionMetadata>([](auto& a) { a.addon_name = "x"; }), "12 01 78"},
      {"mapping", HexOf<ProvisionTaskData_IdentityMappingUpdationMetadata>([](auto& m) { m.mapping_id = "x"; }), "12 01 78"},
      // Cluster template usage rows.
      {"template: present empty edge id", HexOf<ClusterTemplateInfoDBData>([](auto& c) { c.edge_id.emplace(); }),
       "12 00"},
      {"template: version v1", HexOf<ClusterTemplateInfoDBData>([](auto& c) { c.version = "v1"; }), "52 02 76 31"},
      {"template: trash", HexOf<ClusterTemplateInfoDBData>([](auto& c) { c.trash = true; }), "40 01"},
      {"template log: previous snapshot", HexOf<ClusterTemplateInfoLogData>([](auto& c) {
         // The log row has the previous snapshot as field 11 (5a). In the stored row that number
         // belongs to another field, so the two layouts agree only in part.
         c.previous_snapshot_id.emplace().id = 1;
       }), "5a 02 08 01"},
  });

  // Sizes agree with the bytes: an enumeration -1 takes eleven bytes, a NaN duration ten, a
  // 200-byte name three bytes of key and length.
  ProvisionTaskSetData ts;
  // One byte of key and ten of value. A size that counted -1 as a 32-bit number would come out too
  // small for the bytes that Marshal writes.
  ts.status = ProvisionTaskSetData_ProvisionTaskSetStatus(-1);
  EXPECT_EQ(ts.Size(), 11u);
  PT task;
  // NaN is not equal to zero, so it is written: a key of two bytes (field 16) and eight bytes of
  // double. The check after decoding has to use isnan, because NaN does not compare equal to
  // itself.
  task.duration = std::numeric_limits<double>::quiet_NaN();
  auto nan = task.Marshal();
  ASSERT_TRUE(nan);
  EXPECT_EQ(nan->size(), 10u);
  EXPECT_TRUE(std::isnan(DecodedHex<PT>(Hex(*nan)).duration));
  ProvisionTaskData_AddClusterToOIDCProviderMetadata oidc;
  // Lengths above 127 need a second byte: 200 = 1 * 128 + 72 gives c8 01. With the key that is 3
  // bytes before the 200 characters.
  oidc.edge_name.assign(200, 'e');
  EXPECT_EQ(oidc.Size(), 203u);
  EXPECT_EQ(MarshalHex(oidc).substr(0, 8), "0a c8 01");
  ProvisionTaskData_ClusterUpdateMetadata minus;
  // A packed run adds a length of its own: 1 byte of key, 1 of length and 10 of value.
  minus.operations = {-1};
  EXPECT_EQ(minus.Size(), 12u);
}

// Fixes the error texts and also the order of the checks. Many inputs are a lone key, such as 08
// or 42, and still report the wrong wire type, so the type is checked before any value or length
// is read. End of input is reported only once the key itself has been accepted.
TEST(TasksetBinary, DecodingErrorTexts) {
  using TS = ProvisionTaskSetData;
  using CU = ProvisionTaskData_ClusterUpdateMetadata;
  // Some rows need working out. 80 80 80 80 40 is 2^34, and shifted right by three it is 2^31,
  // which as a 32-bit field number reads -2147483648. In 7a 01 78 the log reads as its edge id
  // what the configuration has as its comments, and the inner 78 is a key without a value. In 2a
  // 01 e7 07 the run ends after e7, so 07 does not complete the number even though it is there.
  testing::ExpectFailures({
      // The codec's shared texts, through the task set.
      {"id as varint", UnmarshalError<TS>, "08", "proto: wrong wireType = 0 for field Id"},
      {"status as bytes", UnmarshalError<TS>, "42", "proto: wrong wireType = 2 for field Status"},
      {"desired config as varint", UnmarshalError<TS>, "60 00", "proto: wrong wireType = 0 for field DesiredConfig"},
      {"end group", UnmarshalError<TS>, "0c", "proto: ProvisionTaskSetData: wiretype end group for non-group"},
      {"field 0", UnmarshalError<TS>, "02", "proto: ProvisionTaskSetData: illegal tag 0 (wire type 2)"},
      {"field -2^31", UnmarshalError<TS>, "80 80 80 80 40",
       "proto: ProvisionTaskSetData: illegal tag -2147483648 (wire type 0)"},
      {"undeclared wire type 6", UnmarshalError<TS>, "a6 06", "proto: illegal wireType 6"},
      {"undeclared bytes cut", UnmarshalError<TS>, "a2 06 05 61", "unexpected EOF"},
      {"undeclared fixed64 cut", UnmarshalError<TS>, "a1 06 00 00 00", "unexpected EOF"},
      {"open group", UnmarshalError<TS>, "a3 06 a0 06 01", "unexpected EOF"},
      {"ten-byte key", UnmarshalError<TS>, "ff ff ff ff ff ff ff ff ff ff", "proto: integer overflow"},
      {"ten-byte key and more", UnmarshalError<TS>, kEleven, "proto: integer overflow"},
      {"key cut", UnmarshalError<TS>, "80", "unexpected EOF"},
      {"id cut", UnmarshalError<TS>, "0a 02 08", "unexpected EOF"},
      {"inside the id", UnmarshalError<TS>, "0a 01 0c", "proto: TovikID: wiretype end group for non-group"},
      // Tasks.
      {"duration as varint", UnmarshalError<PT>, "80 01", "proto: wrong wireType = 0 for field Duration"},
      {"duration cut", UnmarshalError<PT>, "81 01 00 00 00 00 00 00 00", "unexpected EOF"},
      {"info as varint", UnmarshalError<PT>, "50", "proto: wrong wireType = 0 for field Metadata"},
      {"info's text as varint", UnmarshalError<PT>, "52 01 08", "proto: wrong wireType = 0 for field Metadata"},
      {"info end group", UnmarshalError<PT>, "52 01 0c", "proto: OperationInfo: wiretype end group for non-group"},
      {"task set id as varint", UnmarshalError<PT>, "10 00", "proto: wrong wireType = 0 for field TasksetId"},
      {"task type as bytes", UnmarshalError<PT>, "a2 01 00", "proto: wrong wireType = 2 for field TaskType"},
      {"task end group", UnmarshalError<PT>, "0c", "proto: ProvisionTaskData: wiretype end group for non-group"},
      // Cluster configurations.
      {"length -1", UnmarshalError<ClusterConfigData>, "0a " + kMinusOne,
       "proto: negative length found during unmarshaling"},
      {"format as fixed64", UnmarshalError<ClusterConfigData>, "61", "proto: wrong wireType = 1 for field ConfigFormat"},
      {"trash as bytes", UnmarshalError<ClusterConfigData>, "42", "proto: wrong wireType = 2 for field Trash"},
      {"config end group", UnmarshalError<ClusterConfigData>, "0c",
       "proto: ClusterConfigData: wiretype end group for non-group"},
      {"log end group", UnmarshalError<ClusterConfigLogData>, "0c",
       "proto: ClusterConfigLogData: wiretype end group for non-group"},
      {"comments read as the log's edge id", UnmarshalError<ClusterConfigLogData>, "7a 01 78", "unexpected EOF"},
      {"previous config as varint", UnmarshalError<ClusterConfigLogData>, "70 00",
       "proto: wrong wireType = 0 for field PreviousConfig"},
      // Reconciler conditions.
      {"type as varint", UnmarshalError<ReconcilerConditionsData>, "18", "proto: wrong wireType = 0 for field Type"},
      {"failures as bytes", UnmarshalError<ReconcilerConditionsData>, "32",
       "proto: wrong wireType = 2 for field FailureCount"},
      {"condition end group", UnmarshalError<ReconcilerConditionsData>, "0c",
       "proto: ReconcilerConditionsData: wiretype end group for non-group"},
      // Callbacks.
      {"header as fixed64", UnmarshalError<ProvisionTaskSetCallbackData>, "49", "proto: wrong wireType = 1 for field Header"},
      {"callback trash as bytes", UnmarshalError<ProvisionTaskSetCallbackData>, "62",
       "proto: wrong wireType = 2 for field Trash"},
      {"callback end group", UnmarshalError<ProvisionTaskSetCallbackData>, "0c",
       "proto: ProvisionTaskSetCallbackData: wiretype end group for non-group"},
      {"header key past its entry", UnmarshalError<ProvisionTaskSetCallbackData>, "4a 02 0a 05 61 62 63 64 65",
       "unexpected EOF"},
      // Operation metadata.
      {"strategy as varint", UnmarshalError<ProvisionTaskData_NodegroupUpdatingSpotMetadata>, "48 00",
       "proto: wrong wireType = 0 for field SpotAllocationStratergy"},
      {"percentage as varint", UnmarshalError<ProvisionTaskData_NodegroupUpdatingSpotMetadata>, "38 00",
       "proto: wrong wireType = 0 for field OnDemandPercentageAboveBaseCapacityObj"},
      {"inside a wrapper", UnmarshalError<ProvisionTaskData_NodegroupUpdatingSpotMetadata>, "32 02 0a 00",
       "proto: wrong wireType = 2 for field OnDemandBaseCapacity"},
      {"spot end group", UnmarshalError<ProvisionTaskData_NodegroupUpdatingSpotMetadata>, "04",
       "proto: NodegroupUpdatingSpotMetadata: wiretype end group for non-group"},
      {"min size as bytes", UnmarshalError<ProvisionTaskData_NodegroupScalingMetadata>, "22 00",
       "proto: wrong wireType = 2 for field MinSize"},
      {"a as bytes", UnmarshalError<ProvisionTaskData_TestOperationMetadata>, "22 00", "proto: wrong wireType = 2 for field A"},
      {"test field 0", UnmarshalError<ProvisionTaskData_TestOperationMetadata>, "02",
       "proto: TestOperationMetadata: illegal tag 0 (wire type 2)"},
      {"edit field 0", UnmarshalError<ProvisionTaskData_NodegroupEditMetadata>, "02",
       "proto: NodegroupEditMetadata: illegal tag 0 (wire type 2)"},
      {"pool labels as varint", UnmarshalError<ProvisionTaskData_NodepoolEditMetadata>, "58 00",
       "proto: wrong wireType = 0 for field Labels"},
      {"pool count as bytes", UnmarshalError<ProvisionTaskData_NodepoolEditMetadata>, "3a 00",
       "proto: wrong wireType = 2 for field Count"},
      {"pool surge as varint", UnmarshalError<ProvisionTaskData_NodepoolEditMetadata>, "28 00",
       "proto: wrong wireType = 0 for field MaxSurge"},
      {"group labels as varint", UnmarshalError<ProvisionTaskData_NodegroupUpdateLabelsMetadata>, "18 00",
       "proto: wrong wireType = 0 for field Labels"},
      {"group tags as varint", UnmarshalError<ProvisionTaskData_NodegroupUpdateTagsMetadata>, "18 00",
       "proto: wrong wireType = 0 for field Tags"},
      {"remove taints as varint", UnmarshalError<ProvisionTaskData_NodegroupUpdateTaintsMetadata>, "20 00",
       "proto: wrong wireType = 0 for field RemoveTaints"},
      {"combined field 0", UnmarshalError<ProvisionTaskData_NodegroupUpdateMetadata>, "02",
       "proto: NodegroupUpdateMetadata: illegal tag 0 (wire type 2)"},
      {"bad label map inside", UnmarshalError<ProvisionTaskData_NodegroupUpdateMetadata>, "2a 02 18 00",
       "proto: wrong wireType = 0 for field Labels"},
      {"scale as varint", UnmarshalError<ProvisionTaskData_NodegroupUpdateMetadata>, "30 00",
       "proto: wrong wireType = 0 for field ScaleMetadata"},
      {"code as bytes", UnmarshalError<ProvisionTaskData_UpdateAksClusterPowerStateMetadata>, "12 00",
       "proto: wrong wireType = 2 for field Code"},
      {"condition type as bytes", UnmarshalError<ProvisionTaskData_UpdateAksClusterPowerStateMetadata>, "1a 00",
       "proto: wrong wireType = 2 for field ConditionType"},
      {"inside a switch", UnmarshalError<ProvisionTaskData_AksControlPlaneEditMetadata>, "2a 02 0a 00",
       "proto: wrong wireType = 2 for field Value"},
      {"oidc switch as varint", UnmarshalError<ProvisionTaskData_AksControlPlaneEditMetadata>, "30 00",
       "proto: wrong wireType = 0 for field EnableOidcIssuerProfile"},
      {"node os channel as varint", UnmarshalError<ProvisionTaskData_AksControlPlaneEditMetadata>, "20 00",
       "proto: wrong wireType = 0 for field NodeOsUpgradeChannel"},
      {"maintenance order as varint", UnmarshalError<ProvisionTaskData_AksMaintenanceConfigMetadata>, "18 00",
       "proto: wrong wireType = 0 for field DesiredConfigsOrder"},
      {"enabled as bytes", UnmarshalError<AksManagedClusterAddonProfile>, "0a 00",
       "proto: wrong wireType = 2 for field Enabled"},
      {"inside the identity", UnmarshalError<AksManagedClusterAddonProfile>, "1a 01 04",
       "proto: AksManagedClusterAddonProfileIdentity: wiretype end group for non-group"},
      {"node labels as varint", UnmarshalError<ProvisionTaskData_NodeUpdateMetadata>, "20 00",
       "proto: wrong wireType = 0 for field Labels"},
      {"ssh port as varint", UnmarshalError<ProvisionTaskData_PelvoNodeSshConfig>, "20 00", "proto: wrong wireType = 0 for field Port"},
      {"ssh inside a bulk entry", UnmarshalError<ProvisionTaskData_BulkNodeUpdateMetadata>, "12 02 30 00",
       "proto: wrong wireType = 0 for field Ssh"},
      {"bulk deletions as varint", UnmarshalError<ProvisionTaskData_BulkNodeDeletionMetadata>, "10 00",
       "proto: wrong wireType = 0 for field NodeDeleteMeta"},
      {"bulk deletion field 0", UnmarshalError<ProvisionTaskData_BulkNodeDeletionMetadata>, "02",
       "proto: BulkNodeDeletionMetadata: illegal tag 0 (wire type 2)"},
      {"ssh field 0", UnmarshalError<ProvisionTaskData_PelvoNodeSshConfig>, "02",
       "proto: PelvoNodeSshConfig: illegal tag 0 (wire type 2)"},
      {"template as varint", UnmarshalError<ProvisionTaskData_ClusterCreationMetadata>, "10 00",
       "proto: wrong wireType = 0 for field CtInfo"},
      {"inside the template", UnmarshalError<ProvisionTaskData_ClusterCreationMetadata>, "12 02 42 00",
       "proto: wrong wireType = 2 for field Trash"},
      {"node groups as varint", UnmarshalError<ProvisionTaskData_ClusterUpgradeMetadata>, "10 00",
       "proto: wrong wireType = 0 for field Nodegroups"},
      {"control plane field 0", UnmarshalError<ProvisionTaskData_ControlPlaneUpgradeMetadata>, "02",
       "proto: ControlPlaneUpgradeMetadata: illegal tag 0 (wire type 2)"},
      {"ttl as bytes", UnmarshalError<ProvisionTaskData_UpdatingInstalerTtlMetadata>, "12 00",
       "proto: wrong wireType = 2 for field InstallerTtl"},
      {"ttl end group", UnmarshalError<ProvisionTaskData_UpdatingInstalerTtlMetadata>, "04",
       "proto: UpdatingInstalerTtlMetadata: wiretype end group for non-group"},
      {"retention as bytes", UnmarshalError<ProvisionTaskData_UpdatingClusterLoggingMetadata>, "22 00",
       "proto: wrong wireType = 2 for field LogRetentionInDays"},
      {"placement as varint", UnmarshalError<ProvisionTaskData_UpdateClusterSystemPlacementMetadata>, "10 00",
       "proto: wrong wireType = 0 for field SystemComponentsPlacement"},
      {"sharing enabled as bytes", UnmarshalError<ProvisionTaskData_Sharing>, "0a 00", "proto: wrong wireType = 2 for field Enabled"},
      {"inside the sharing", UnmarshalError<ProvisionTaskData_UpdateClusterSharingMetadata>, "12 01 02",
       "proto: Sharing: illegal tag 0 (wire type 2)"},
      {"project name as varint", UnmarshalError<ProvisionTaskData_Projects>, "08 00", "proto: wrong wireType = 0 for field Name"},
      {"operations as fixed32", UnmarshalError<CU>, "2d", "proto: wrong wireType = 5 for field Operations"},
      {"blueprint as fixed64", UnmarshalError<CU>, "19", "proto: wrong wireType = 1 for field Blueprint"},
      {"update end group", UnmarshalError<CU>, "0c", "proto: ClusterUpdateMetadata: wiretype end group for non-group"},
      {"packed run length -1", UnmarshalError<CU>, "2a " + kMinusOne,
       "proto: negative length found during unmarshaling"},
      {"packed run past the input", UnmarshalError<CU>, "2a 05 01", "unexpected EOF"},
      {"value past its run", UnmarshalError<CU>, "2a 01 e7 07", "unexpected EOF"},
      {"value of eleven bytes", UnmarshalError<CU>, "28 " + kEleven, "proto: integer overflow"},
      {"blueprint end group", UnmarshalError<Blueprint>, "0c", "proto: Blueprint: wiretype end group for non-group"},
      {"blueprint name as varint", UnmarshalError<Blueprint>, "08 00", "proto: wrong wireType = 0 for field Name"},
      {"edge name as varint", UnmarshalError<ProvisionTaskData_WorkloadIdentityCreationMetadata>, "08",
       "proto: wrong wireType = 0 for field EdgeName"},
      {"namespace as fixed64", UnmarshalError<ProvisionTaskData_WorkloadIdentityServiceAccountDeletionMetadata>, "21",
       "proto: wrong wireType = 1 for field WorkloadIdentityServiceAccountNamespace"},
      {"identity tags as fixed64", UnmarshalError<ProvisionTaskData_WorkloadIdentityUpdationMetadata>, "21",
       "proto: wrong wireType = 1 for field Tags"},
      {"role end group", UnmarshalError<ProvisionTaskData_WorkloadIdentityRoleAssignmentCreationMetadata>, "0c",
       "proto: WorkloadIdentityRoleAssignmentCreationMetadata: wiretype end group for non-group"},
      {"iam edge name as varint", UnmarshalError<ProvisionTaskData_IAMServiceAccountDeletionMetadata>, "08",
       "proto: wrong wireType = 0 for field EdgeName"},
      {"encrypt flag as bytes", UnmarshalError<ProvisionTaskData_SecretsEncryptionCreationMetadata>, "1a",
       "proto: wrong wireType = 2 for field EncryptExistingSecrets"},
      {"iam end group", UnmarshalError<ProvisionTaskData_IAMServiceAccountCreationMetadata>, "0c",
       "proto: IAMServiceAccountCreationMetadata: wiretype end group for non-group"},
      {"mapping id as varint", UnmarshalError<ProvisionTaskData_IdentityMappingCreationMetadata>, "10 00",
       "proto: wrong wireType = 0 for field MappingId"},
      {"add-on name as varint", UnmarshalError<ProvisionTaskData_EKSAddOnUpdationMetadata>, "10 00",
       "proto: wrong wireType = 0 for field AddonName"},
      // Cluster template usage rows.
      {"template trash as bytes", UnmarshalError<ClusterTemplateInfoDBData>, "42 00",
       "proto: wrong wireType = 2 for field Trash"},
      {"template id as varint", UnmarshalError<ClusterTemplateInfoDBData>, "08 00",
       "proto: wrong wireType = 0 for field Id"},
      {"template field 0", UnmarshalError<ClusterTemplateInfoDBData>, "02",
       "proto: ClusterTemplateInfoDBData: illegal tag 0 (wire type 2)"},
      {"template project as varint", UnmarshalError<ClusterTemplateInfoDBData>, "60 00",
       "proto: wrong wireType = 0 for field TemplateProjectId"},
      {"previous snapshot as varint", UnmarshalError<ClusterTemplateInfoLogData>, "58 00",
       "proto: wrong wireType = 0 for field PreviousSnapshotId"},
      {"template log field 0", UnmarshalError<ClusterTemplateInfoLogData>, "02",
       "proto: ClusterTemplateInfoLogData: illegal tag 0 (wire type 2)"},
  });
}

// Each schema file fails with its own overflow and negative-length values, also inside a map
// entry or a packed run; a nested record of another file keeps that file's.
TEST(TasksetBinary, EachFileHasItsOwnErrorValues) {
  // Nine empty bytes with the continuation bit and then 01 set bit 63 alone, the smallest signed
  // 64-bit number. As a length it is negative, and unlike kEleven it is a well-formed varint, so
  // it must reach the length check.
  const std::string negative = "80 80 80 80 80 80 80 80 80 01";
  struct Row {
    const char* what;
    // The outcome of decoding; the rows are decoded while the table is built, and the loop below
    // only looks at the errors.
    utils::Result<void> got;
    // The schema file whose error values the failure must carry, which for a nested record is the
    // nested record's file.
    const record::FileTable* file;
    // True for the overflow value of that file, false for its negative-length value.
    bool overflow;
  };
  // In the last two rows the nested length 0b covers the key and ten ff bytes and leaves out the
  // final 01. Ten continuation bytes are already too many, so the overflow arises inside the
  // nested record and carries its file's value. The header row has 0c and covers the whole varint.
  Row rows[] = {
      {"task set key", ProvisionTaskSetData{}.Unmarshal(Unhex(kEleven)), ProvisionTaskSetData::kTable.file(), true},
      {"packed run", ProvisionTaskData_ClusterUpdateMetadata{}.Unmarshal(Unhex("2a " + negative)), PT::kTable.file(), false},
      {"config", ClusterConfigData{}.Unmarshal(Unhex("0a " + negative)), ClusterConfigData::kTable.file(), false},
      {"condition", ReconcilerConditionsData{}.Unmarshal(Unhex("28 " + kEleven)), ReconcilerConditionsData::kTable.file(),
       true},
      {"callback header entry", ProvisionTaskSetCallbackData{}.Unmarshal(Unhex("4a 0c 18 " + kEleven)),
       ProvisionTaskSetCallbackData::kTable.file(), true},
      {"template row", ClusterTemplateInfoDBData{}.Unmarshal(Unhex("4a " + negative)),
       ClusterTemplateInfoDBData::kTable.file(), false},
      {"template inside a creation", ProvisionTaskData_ClusterCreationMetadata{}.Unmarshal(Unhex("12 0b 40 " + kEleven)),
       ClusterTemplateInfoDBData::kTable.file(), true},
      {"bool switch inside an edit", ProvisionTaskData_AksControlPlaneEditMetadata{}.Unmarshal(Unhex("2a 0b 08 " + kEleven)),
       BoolValue::kTable.file(), true},
  };
  // One file for every origin in the rows, so that each error can be held against the values of
  // the other five.
  const record::FileTable* files[] = {PT::kTable.file(), ClusterConfigData::kTable.file(),
                                      ReconcilerConditionsData::kTable.file(), ProvisionTaskSetCallbackData::kTable.file(),
                                      ClusterTemplateInfoDBData::kTable.file(), BoolValue::kTable.file()};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    ASSERT_FALSE(r.got.has_value());
    // The error is matched by identity through Is and not by text, since the texts are the same
    // for all files.
    const auto& want = r.overflow ? record::FileIntOverflow(r.file) : record::FileNegativeLength(r.file);
    EXPECT_TRUE(r.got.error().Is(want)) << r.got.error().Text();
    for (const auto* other : files) {
      if (other == r.file) continue;
      // Neither value of another file may match. Without this half the test would also pass if the
      // files shared one pair of error values.
      EXPECT_FALSE(r.got.error().Is(record::FileIntOverflow(other)) ||
                   r.got.error().Is(record::FileNegativeLength(other)));
    }
  }
}

// Decoding lands on top of what the record holds; undeclared fields are skipped and dropped.
TEST(TasksetBinary, DecodingMergesAndSkips) {
  // Values that survive as read: an unnamed status, -1, an unnamed format.
  EXPECT_EQ(MarshalHex(DecodedHex<ProvisionTaskSetData>("40 07")), "40 07");
  // The ten bytes decode back to -1, so the value is narrowed from 64 bits without losing its
  // sign.
  EXPECT_EQ(static_cast<int>(DecodedHex<ProvisionTaskSetData>("40 " + kMinusOne).status), -1);
  EXPECT_EQ(DecodedHex<ProvisionTaskSetData>("40 07").String(), "status:7 ");
  EXPECT_EQ(DecodedHex<ClusterConfigData>("60 05").String(), "config_format:5 ");
  // 3c is 60, which lies between the two named ranges of operations, so the text form prints the
  // number.
  EXPECT_EQ(DecodedHex<PT>("48 3c").String(), "operation:60 ");
  EXPECT_EQ(DecodedHex<PT>("48 e7 07").operation, Op::TestOperation);
  auto reasons = DecodedHex<ProvisionTaskSetData>("52 01 61 52 00").reason;
  EXPECT_EQ(reasons, (std::vector<std::string>{"a", ""}));
  // Skipped fields, groups included, are dropped.
  struct Skip {
    const char* what;
    // The record encoded again after decoding; empty means that nothing of the unknown field was
    // kept.
    std::string got;
  };
  // Most rows use the first number after the record's last field. Field 100 covers the wire types:
  // its keys are a0 06, a2 06 and a3 06 for varint, bytes and group start. Groups are skipped by
  // depth, and the closing key need not repeat the number: 9c 06 is the end of field 99 and still
  // closes the group of field 100.
  const Skip skips[] = {
      {"task set field 14", MarshalHex(DecodedHex<ProvisionTaskSetData>("70 01"))},
      {"field 100 varint", MarshalHex(DecodedHex<ProvisionTaskSetData>("a0 06 01"))},
      {"field 100 bytes", MarshalHex(DecodedHex<ProvisionTaskSetData>("a2 06 03 61 62 63"))},
      {"group", MarshalHex(DecodedHex<ProvisionTaskSetData>("a3 06 a0 06 01 a4 06"))},
      {"nested groups", MarshalHex(DecodedHex<ProvisionTaskSetData>("a3 06 a3 06 a4 06 a4 06"))},
      {"group closed by field 99", MarshalHex(DecodedHex<ProvisionTaskSetData>("a3 06 9c 06"))},
      {"task field 23", MarshalHex(DecodedHex<PT>("b8 01 01"))},
      {"config field 17", MarshalHex(DecodedHex<ClusterConfigData>("88 01 01"))},
      {"config log field 17", MarshalHex(DecodedHex<ClusterConfigLogData>("88 01 01"))},
      {"condition field 18", MarshalHex(DecodedHex<ReconcilerConditionsData>("90 01 01"))},
      {"callback field 13", MarshalHex(DecodedHex<ProvisionTaskSetCallbackData>("68 01"))},
      {"creation field 4", MarshalHex(DecodedHex<ProvisionTaskData_NodegroupCreationMetadata>("20 01"))},
      {"node deletion field 3", MarshalHex(DecodedHex<ProvisionTaskData_NodeDeletionMetadata>("1a 01 78"))},
      {"control plane field 3", MarshalHex(DecodedHex<ProvisionTaskData_ControlPlaneUpgradeMetadata>("1a 01 78"))},
      {"identity field 3", MarshalHex(DecodedHex<ProvisionTaskData_WorkloadIdentityDeletionMetadata>("1a 01 78"))},
      {"role assignment field 4", MarshalHex(DecodedHex<ProvisionTaskData_WorkloadIdentityRoleAssignmentCreationMetadata>("22 01 78"))},
      {"iam field 3", MarshalHex(DecodedHex<ProvisionTaskData_IAMServiceAccountCreationMetadata>("18 01"))},
      {"oidc field 2", MarshalHex(DecodedHex<ProvisionTaskData_AddClusterToOIDCProviderMetadata>("12 01 78"))},
      {"template field 14", MarshalHex(DecodedHex<ClusterTemplateInfoDBData>("70 01"))},
  };
  for (const auto& s : skips) EXPECT_EQ(s.got, "") << s.what;

  // Texts replace; sub-records merge into the one present.
  EXPECT_EQ(DecodedHex<PT>("52 03 0a 01 78 52 03 0a 01 79").metadata->metadata, "y");
  // A text that comes twice keeps the later value, here b instead of a.
  auto wi = DecodedHex<ProvisionTaskData_WorkloadIdentityCreationMetadata>("12 01 61 12 01 62");
  EXPECT_EQ(wi.workload_identity_name, "b");
  // The ssh part arrives in two pieces, the port in the first and the user name in the second. Had
  // the second replaced the first, the port would be gone.
  auto ssh = DecodedHex<ProvisionTaskData_NodeUpdateMetadata>("32 04 22 02 32 32 32 03 1a 01 75").ssh;
  ASSERT_TRUE(ssh);
  EXPECT_EQ(ssh->port, "22");
  EXPECT_EQ(ssh->username, "u");
  // The same merging applies to a record of another schema file: the name comes from the first
  // piece, the version from the second.
  auto ct = DecodedHex<ProvisionTaskData_ClusterCreationMetadata>("12 03 4a 01 74 12 04 52 02 76 31").ct_info;
  ASSERT_TRUE(ct);
  EXPECT_EQ(ct->name, "t");
  EXPECT_EQ(ct->version, "v1");
  // 1a 02 08 05 brings the number and 1a 03 12 01 68 the hash id, and the id ends up with both.
  auto snapshot = DecodedHex<ClusterTemplateInfoDBData>("1a 02 08 05 1a 03 12 01 68").snapshot_id;
  ASSERT_TRUE(snapshot);
  EXPECT_EQ(snapshot->id, 5);
  EXPECT_EQ(snapshot->hash_id, "h");
  EXPECT_EQ(DecodedHex<ClusterTemplateInfoDBData>("4a 01 61 4a 01 62").name, "b");
  EXPECT_TRUE(DecodedHex<ClusterTemplateInfoDBData>("40 02").trash);
  // Merging goes down into the maps of a sub-record: each piece brings one label, a and b, and the
  // result holds the two.
  auto labels = DecodedHex<ProvisionTaskData_NodegroupUpdateMetadata>("2a 07 1a 05 0a 01 61 12 00 2a 07 1a 05 0a 01 62 12 00")
                    .labels_metadata;
  ASSERT_TRUE(labels);
  EXPECT_EQ(labels->labels.size(), 2u);
  // Lists inside merged sub-records append, so the projects of both pieces stand one after the
  // other.
  auto sharing = DecodedHex<ProvisionTaskData_UpdateClusterSharingMetadata>("12 05 12 03 0a 01 61 12 05 12 03 0a 01 62").sharing;
  ASSERT_TRUE(sharing);
  ASSERT_EQ(sharing->projects.size(), 2u);
  EXPECT_EQ(sharing->projects[1].name, "b");
  // Within one merge the rules differ by field: the second piece names only field 1, so the name
  // changes from a to b while the version stays "1".
  auto bp = DecodedHex<ProvisionTaskData_ClusterUpdateMetadata>("1a 06 0a 01 61 12 01 31 1a 03 0a 01 62").blueprint;
  ASSERT_TRUE(bp);
  EXPECT_EQ(bp->name, "b");
  EXPECT_EQ(bp->version, "1");
  // Present-but-empty sub-records and switches survive; absent ones stay absent.
  auto spot = DecodedHex<ProvisionTaskData_NodegroupUpdatingSpotMetadata>("32 00");
  ASSERT_TRUE(spot.on_demand_base_capacity_obj);
  EXPECT_EQ(spot.on_demand_base_capacity_obj->on_demand_base_capacity, 0);
  // Reading one wrapper must not bring its neighbours into being.
  EXPECT_FALSE(spot.spot_instance_pools_obj);
  auto edit = DecodedHex<ProvisionTaskData_AksControlPlaneEditMetadata>("2a 00 32 02 08 01");
  ASSERT_TRUE(edit.enable_workload_identity && edit.enable_oidc_issuer_profile);
  // The switch is present and its value false, which is not the same as the absent switch of an
  // empty input checked below.
  EXPECT_FALSE(edit.enable_workload_identity->value);
  EXPECT_TRUE(edit.enable_oidc_issuer_profile->value);
  EXPECT_FALSE(DecodedHex<ProvisionTaskData_AksControlPlaneEditMetadata>("").enable_workload_identity);
  EXPECT_TRUE(DecodedHex<ProvisionTaskData_NodegroupUpdateMetadata>("18 01 22 00").taints_metadata);
  EXPECT_FALSE(DecodedHex<ProvisionTaskData_NodegroupUpdateMetadata>("18 01").taints_metadata);
  EXPECT_TRUE(DecodedHex<ClusterConfigData>("4a 00").deployed_at);
  // Flags: any non-zero varint is true, 0 false.
  auto secrets = DecodedHex<ProvisionTaskData_SecretsEncryptionCreationMetadata>("18 80 01");
  // 80 01 is the varint 128, whose first byte has its seven value bits at zero. The flag must come
  // from the whole number, and it is written back in the short form 01.
  EXPECT_TRUE(secrets.encrypt_existing_secrets);
  EXPECT_EQ(MarshalHex(secrets), "18 01");
  EXPECT_EQ(MarshalHex(DecodedHex<ProvisionTaskData_SecretsEncryptionCreationMetadata>("18 00")), "");
  EXPECT_TRUE(DecodedHex<ProvisionTaskData_UpdatingClusterEndpointsMetadata>("18 02").public_access);
  // Lists grow behind what the record holds.
  ProvisionTaskData_WorkloadIdentityUpdationMetadata update;
  update.operations = {"x"};
  // The record already holds x before it reads, and Unmarshal does not clear it. A caller who
  // wants only the new content has to start from a fresh record.
  ASSERT_TRUE(update.Unmarshal(Unhex("1a 01 79")));
  EXPECT_EQ(update.operations, (std::vector<std::string>{"x", "y"}));
  // A record keeps what it held before a failure.
  ProvisionTaskData_NodeUpdateMetadata partial;
  // The name is complete. The taint after it is two bytes long and announces a text of one byte
  // that is not there, so reading fails inside the list element.
  EXPECT_FALSE(partial.Unmarshal(Unhex("0a 01 65 2a 02 0a 01")));
  EXPECT_EQ(partial.edge_name, "e");
  // The element is added to the list before its content is read, so a taint that failed halfway
  // still counts. After a failure the record's content is partial and should not be taken as
  // decoded.
  ASSERT_EQ(partial.taints.size(), 1u);
}

// How entries of a text map are read when they are incomplete, repeated or out of order. The
// callback's header map (field 9, key 4a) stands for the others, of which a few are spot-checked
// at the end.
TEST(TasksetBinary, MapEntries) {
  using CB = ProvisionTaskSetCallbackData;
  using Map = std::map<std::string, std::string>;
  struct Row {
    const char* what;
    std::string hex;
    // The whole map expected after decoding, so a surplus entry fails the comparison as well.
    Map want;
  };
  // Within an entry the reader goes by the field number alone: 08 announces a varint for the key,
  // yet the bytes after it are read as a length and a text. A missing key or value reads as the
  // empty text, and other fields in the entry are skipped.
  const Row rows[] = {
      {"no key", "4a 03 12 01 76", {{"", "v"}}},
      {"key with the varint wire type", "4a 05 08 01 6b 12 00", {{"k", ""}}},
      {"field 3 inside the entry", "4a 07 18 01 0a 01 6b 12 00", {{"k", ""}}},
      {"no value", "4a 03 0a 01 6b", {{"k", ""}}},
      {"second value wins", "4a 06 0a 01 6b 12 01 31 4a 06 0a 01 6b 12 01 32", {{"k", "2"}}},
      {"two elements, b first", "4a 06 0a 01 62 12 01 32 4a 06 0a 01 61 12 01 31", {{"a", "1"}, {"b", "2"}}},
  };
  for (const auto& r : rows) EXPECT_EQ(DecodedHex<CB>(r.hex).header, r.want) << r.what;
  // Either order of two entries reads as the same map, and encodes to one of the two orders.
  CB two = DecodedHex<CB>(rows[5].hex);
  // The input has b before a. The check accepts either order on the way out, so callers should
  // compare decoded maps and not the bytes of a map with several entries.
  std::string hex = MarshalHex(two);
  EXPECT_TRUE(hex == rows[5].hex || hex == "4a 06 0a 01 61 12 01 31 4a 06 0a 01 62 12 01 32") << hex;
  // The other maps follow the same rules.
  EXPECT_EQ(DecodedHex<ProvisionTaskData_AksMaintenanceConfigMetadata>("12 06 0a 01 6b 12 01 31 12 06 0a 01 6b 12 01 32")
                .desired_config,
            (Map{{"k", "2"}}));
  // An entry without a value still creates its key, with the empty text as the value.
  EXPECT_EQ(DecodedHex<ProvisionTaskData_AksMaintenanceConfigMetadata>("12 03 0a 01 6b").desired_config, (Map{{"k", ""}}));
  EXPECT_EQ(DecodedHex<ProvisionTaskData_ClusterUpdateTagsMetadata>("1a 06 0a 01 6b 12 01 31 1a 06 0a 01 6b 12 01 32").untags,
            (Map{{"k", "2"}}));
  // An entry that has only a value is stored under the empty key, for the pool's tags as for the
  // headers.
  EXPECT_EQ(DecodedHex<ProvisionTaskData_NodepoolEditMetadata>("62 03 12 01 76").tags, (Map{{"", "v"}}));
  // The method's empty value is the empty text, which nothing writes.
  EXPECT_EQ(DecodedHex<CB>("").method, "");
}

// Operations may arrive as single varints (key 28) or as packed runs (key 2a), also mixed within
// one input, and are collected into one list in the order they appear.
TEST(TasksetBinary, PackedOperations) {
  using CU = ProvisionTaskData_ClusterUpdateMetadata;
  struct Row {
    const char* what;
    std::string hex;
    // The list holds plain 32-bit numbers and not enumeration values, which is why numbers without
    // a name can be kept.
    std::vector<int32_t> want;
  };
  // 85 80 80 80 10 holds 5 in its lowest seven bits and 16 shifted left by 28, that is 2^32 + 5.
  // Narrowing to 32 bits drops the upper part and leaves 5 without an error. An empty run adds
  // nothing, and two runs are joined.
  const Row rows[] = {
      {"two single values", "28 67 28 65", {103, 101}},
      {"a run and a single value", "2a 01 67 28 65", {103, 101}},
      {"2^32 + 5", "28 85 80 80 80 10", {5}},
      {"-1", "2a 0a " + kMinusOne, {-1}},
      {"unnamed 77", "2a 01 4d", {77}},
      {"empty run", "2a 00", {}},
      {"two runs", "2a 02 0e 0e 2a 01 00", {14, 14, 0}},
  };
  for (const auto& r : rows) {
    auto got = DecodedHex<CU>(r.hex);
    EXPECT_EQ(got.operations, r.want) << r.what;
  }
  // Whatever form was read, writing uses the packed one: two single values of 4 bytes in all
  // become one run, 2a 02 67 65.
  EXPECT_EQ(MarshalHex(DecodedHex<CU>("28 67 28 65")), "2a 02 67 65");
  CU held;
  held.operations = {1};
  // The run is added behind the 1 that the record holds already; decoding does not start the list
  // anew.
  ASSERT_TRUE(held.Unmarshal(Unhex("2a 01 65")));
  EXPECT_EQ(held.operations, (std::vector<int32_t>{1, 101}));
  // What was read before a failure stays.
  CU partial;
  // 28 01 is read in full. The run after it announces three bytes and has one, so decoding fails
  // there.
  EXPECT_FALSE(partial.Unmarshal(Unhex("28 01 2a 03 02")));
  // Only the first element is checked; what the broken run may have left behind it is not fixed by
  // this test.
  EXPECT_EQ(partial.operations.front(), 1);
  // A name needs a cast from the stored number to the enumeration; 101 gives the blueprint update.
  EXPECT_EQ(String(static_cast<Op>(held.operations[1])), "BlueprintUpdation");
}

// ---------------------------------------------------------------------------------------------
// JSON, text and column forms.

TEST(TasksetJson, EmptyRecordsWriteOnlyTheirAlwaysKeys) {
  // Most fields are left out of the JSON when empty, but a few keys appear regardless: the task
  // set's reason, the task's duration, and the enabled flag of the add-on profile and the sharing.
  // In the binary form the same zero values write nothing.
  struct Row {
    const char* what;
    std::string got, want;
  };
  const Row rows[] = {
      {"task set", Json(ProvisionTaskSetData{}), R"({"reason":null})"},
      {"task", Json(PT{}), R"({"duration":0})"},
      {"config", Json(ClusterConfigData{}), "{}"},
      {"config log", Json(ClusterConfigLogData{}), "{}"},
      {"condition", Json(ReconcilerConditionsData{}), "{}"},
      {"callback", Json(ProvisionTaskSetCallbackData{}), "{}"},
      {"template row", Json(ClusterTemplateInfoDBData{}), "{}"},
      {"power state", Json(ProvisionTaskData_UpdateAksClusterPowerStateMetadata{}), "{}"},
      {"add-on profile", Json(AksManagedClusterAddonProfile{}), R"({"enabled":false})"},
      {"sharing", Json(ProvisionTaskData_Sharing{}), R"({"enabled":false})"},
      {"sharing update", Json(ProvisionTaskData_UpdateClusterSharingMetadata{}), "{}"},
      {"combined update", Json(ProvisionTaskData_ClusterUpdateMetadata{}), "{}"},
      {"node pool", Json(ProvisionTaskData_NodepoolEditMetadata{}), "{}"},
  };
  // The row's name goes with the failure, since many of the expected texts are the same.
  for (const auto& r : rows) EXPECT_EQ(r.got, r.want) << r.what;
}

// The record's own JSON form with fields filled in, first as exact text and then read back. Keys
// are the schema's names, enumerations are numbers, and the keys come in field order.
TEST(TasksetJson, KeysAndValues) {
  struct Row {
    const char* what;
    std::string got, want;
  };
  ProvisionTaskSetData ts;
  // The reason list is set to one element, so its key shows a list here, where an empty task set
  // shows null.
  ts.reason = {"a"};
  ts.status = ProvisionTaskSetData_ProvisionTaskSetStatus::PROVISION_TASKSET_STATUS_FAILED;
  PT task;
  task.metadata.emplace().metadata = "x";
  task.operation = Op::TestOperation;
  // 2.5 is exact in binary, so its text does not depend on how doubles are rounded for printing.
  task.duration = 2.5;
  task.status_reason = {"r"};
  ProvisionTaskData_NodegroupUpdatingSpotMetadata spot;
  // An empty wrapper is written as {}, without the zero it stands for, while the second wrapper
  // shows its number. Presence is what the reader has to go by.
  spot.on_demand_base_capacity_obj.emplace();
  spot.spot_instance_pools_obj.emplace().spot_instance_pools = 2;
  ProvisionTaskData_UpdateAksClusterPowerStateMetadata power;
  power.edge_name = "e1";
  power.code = AksPowerStateCode::Stopped;
  // This field's name is already in camel case in the schema, and so it stays next to edge_name in
  // the expected text.
  power.conditionType = ConditionsType::ClusterStopped;
  ProvisionTaskData_ClusterUpdateMetadata update;
  // 77 has no name. It is written as a number like 103, so the list reads back without loss.
  update.operations = {103, 77};
  update.labels["env"] = "prod";
  update.blueprint.emplace().name = "bp";
  ProvisionTaskData_AksControlPlaneEditMetadata edit;
  edit.enable_workload_identity.emplace();
  // Only the true switch shows its value; the false one above is an empty object and still differs
  // from an absent key.
  edit.enable_oidc_issuer_profile.emplace().value = true;
  ProvisionTaskSetCallbackData cb;
  // The headers are put in with b first and come out sorted by key, which makes the text the same
  // on every run.
  cb.header["b"] = "2";
  cb.header["a"] = "1";
  cb.method = "POST";
  ProvisionTaskData_ClusterCreationMetadata creation;
  creation.ct_info.emplace().version = "v1";
  ProvisionTaskData_PelvoNodeSshConfig ssh;
  ssh.privateKeyPath = "/k";
  // The passphrase is part of this form, so the JSON of such a record must be kept out of logs;
  // the compact text form is the one that omits it.
  ssh.passphrase = "pw";
  const Row rows[] = {
      {"task set", Json(ts), R"({"status":4,"reason":["a"]})"},
      {"task", Json(task),
       R"({"operation":999,"metadata":{"metadata":"x"},"duration":2.5,"status_reason":["r"]})"},
      {"spot wrappers", Json(spot), R"({"on_demand_base_capacity_obj":{},"spot_instance_pools_obj":{"spot_instance_pools":2}})"},
      {"power state", Json(power), R"({"edge_name":"e1","code":1,"conditionType":3})"},
      {"combined update", Json(update),
       R"({"labels":{"env":"prod"},"blueprint":{"name":"bp"},"operations":[103,77]})"},
      {"switches", Json(edit), R"({"enable_workload_identity":{},"enable_oidc_issuer_profile":{"value":true}})"},
      {"callback", Json(cb), R"({"header":{"a":"1","b":"2"},"method":"POST"})"},
      {"template inside a creation", Json(creation), R"({"ct_info":{"version":"v1"}})"},
      {"ssh keeps its passphrase", Json(ssh), R"({"privateKeyPath":"/k","passphrase":"pw"})"},
  };
  for (const auto& r : rows) EXPECT_EQ(r.got, r.want) << r.what;
  // Each reads back to the same binary form.
  auto back = [](const auto& r) {
    // The lambda takes its argument as a const reference, so decay removes both and gives a fresh
    // writable record of the same type.
    std::decay_t<decltype(r)> b;
    auto ok = b.UnmarshalJSON(Json(r));
    // A successful result has no error to print, hence the choice before the text is taken.
    EXPECT_TRUE(ok.has_value()) << (ok ? "" : ok.error().Text());
    // Compares encoded bytes, which also tells present but empty sub-records from absent ones.
    return MarshalHex(b) == MarshalHex(r);
  };
  EXPECT_TRUE(back(ts));
  EXPECT_TRUE(back(task));
  EXPECT_TRUE(back(spot));
  EXPECT_TRUE(back(power));
  EXPECT_TRUE(back(update));
  EXPECT_TRUE(back(edit));
  EXPECT_TRUE(back(cb));
  EXPECT_TRUE(back(creation));
  EXPECT_TRUE(back(ssh));
}

// A document read twice into one record holds its lists and maps once: reading replaces them.
TEST(TasksetJson, ReadingTwiceHoldsOneCopy) {
  // Binary decoding appends to lists, as shown above, whereas reading JSON replaces them. The
  // document has a map, a list of numbers and a sub-record, and is read twice into one record.
  const char* doc = R"({"labels":{"a":"1"},"operations":[103,77],"blueprint":{"name":"n"}})";
  ProvisionTaskData_ClusterUpdateMetadata update;
  ASSERT_TRUE(update.UnmarshalJSON(doc));
  ASSERT_TRUE(update.UnmarshalJSON(doc));
  // Appending would give four operations after the second reading; the two of the document are
  // expected.
  EXPECT_EQ(update.operations, (std::vector<int32_t>{103, 77}));
  EXPECT_EQ(update.labels.size(), 1u);
  // The same for a list of texts and a list of records, where a repeated taint would show up as a
  // second element.
  const char* node = R"({"operations":["x"],"taints":[{"key":"k"}],"labels":{"a":""}})";
  ProvisionTaskData_NodeUpdateMetadata n;
  ASSERT_TRUE(n.UnmarshalJSON(node));
  ASSERT_TRUE(n.UnmarshalJSON(node));
  EXPECT_EQ(n.operations.size(), 1u);
  EXPECT_EQ(n.taints.size(), 1u);
  // A list of a top-level record, read twice, keeps its two reasons.
  const char* ts = R"({"reason":["a","b"]})";
  ProvisionTaskSetData set;
  ASSERT_TRUE(set.UnmarshalJSON(ts));
  ASSERT_TRUE(set.UnmarshalJSON(ts));
  EXPECT_EQ(set.reason.size(), 2u);
}

// The compact form is meant for reading: fields in number order, each followed by a space, texts
// in quotes, sub-records in angle brackets, and enumerations by name where there is one. An empty
// record gives an empty text.
TEST(TasksetText, CompactTextForm) {
  ClusterConfigData config;
  config.edge_name = "e1";
  config.trash = true;
  config.config_format = ConfigFormat::TOVIK_EKSCTL_YAML;
  // The id is set last and still comes first, because it is field 1. Its own content is printed by
  // the same rules, with the space before the closing bracket.
  config.id.emplace().id = 5;
  EXPECT_EQ(config.String(), R"(id:<id:5 > edge_name:"e1" trash:true config_format:TOVIK_EKSCTL_YAML )");
  EXPECT_EQ(ClusterConfigData{}.String(), "");
  ProvisionTaskSetCallbackData cb;
  // Each entry is printed as a record with key and value, sorted by key, so the order of insertion
  // does not show.
  cb.header["b"] = "2";
  cb.header["a"] = "1";
  // Quotes and line breaks in a text are escaped, which keeps the whole record on one line.
  cb.body = "a\"b\n";
  EXPECT_EQ(cb.String(), R"(header:<key:"a" value:"1" > header:<key:"b" value:"2" > body:"a\"b\n" )");
  PT task;
  // A present but empty sub-record is visible as metadata:<>, so the text also tells it from an
  // absent one.
  task.metadata.emplace();
  // 0.1 has no exact binary form; the text is the short decimal 0.1 and not a long expansion.
  task.duration = 0.1;
  EXPECT_EQ(task.String(), "metadata:<> duration:0.1 ");
  ProvisionTaskData_UpdateAksClusterPowerStateMetadata power;
  power.conditionType = ConditionsType::ClusterRunning;
  power.code = AksPowerStateCode::Deleted;
  EXPECT_EQ(power.String(), "code:Deleted conditionType:ClusterRunning ");
  ProvisionTaskData_ClusterUpdateMetadata update;
  // The list is packed on the wire but printed element by element, each with the field's name. 105
  // has a name, and 500 is printed as a number.
  update.operations = {105, 500};
  EXPECT_EQ(update.String(), "operations:ClusterUpdation operations:500 ");
  // The SSH passphrase stays out of the text form (the binary and JSON forms keep it).
  ProvisionTaskData_PelvoNodeSshConfig ssh;
  ssh.port = "22";
  // A recognisable value, so that the search in the encoded bytes at the end can find it.
  ssh.passphrase = "pass-secret";
  EXPECT_EQ(ssh.String(), R"(port:"22" )");
  ProvisionTaskData_NodeUpdateMetadata node;
  // The omission has to hold when the record sits inside another one, since whole node updates are
  // printed too.
  node.ssh = ssh;
  EXPECT_EQ(node.String(), R"(ssh:<port:"22" > )");
  // Shows that the passphrase is left out by the text form and not lost from the record. If
  // encoding failed, value_or gives an empty text and the search finds nothing, so the check fails
  // as it should.
  EXPECT_NE(ssh.Marshal().value_or("").find("pass-secret"), std::string::npos);
}

// Getters may be called through an empty Ptr and answer as an empty record would: zero numbers,
// empty texts and lists, the zero value of an enumeration. Code can therefore read through a chain
// of records that may be absent without testing every link.
TEST(TasksetRecords, GettersOfAbsentRecords) {
  record::Ptr<PT> task;
  EXPECT_EQ(task->GetOperation(), Op::ClusterCreation);
  EXPECT_EQ(task->GetStatus(), ProvisionTaskData_ProvisionTaskStatus::PROVISION_TASK_STATUS_NONE);
  EXPECT_EQ(task->GetTaskType(), ProvisionTaskData_ProvisionTaskType::TaskTypeNone);
  EXPECT_EQ(task->GetDuration(), 0.0);
  // A sub-record of an absent record is itself absent, so the result can be tested, or read
  // further in the same way.
  EXPECT_FALSE(task->GetMetadata());
  EXPECT_TRUE(task->GetStatusReason().empty());
  record::Ptr<ProvisionTaskSetData> ts;
  EXPECT_EQ(ts->GetStatus(), ProvisionTaskSetData_ProvisionTaskSetStatus::PROVISION_TASKSET_STATUS_NONE);
  EXPECT_TRUE(ts->GetReason().empty());
  record::Ptr<ClusterConfigLogData> log;
  EXPECT_EQ(log->GetConfigFormat(), ConfigFormat::CONFIG_FORMAT_NONE);
  EXPECT_EQ(log->GetPreviousConfig(), "");
  // An id follows the rule for sub-records: it is reported as absent, not as an id of zero.
  EXPECT_FALSE(log->GetEdgeId());
  record::Ptr<ProvisionTaskSetCallbackData> cb;
  EXPECT_TRUE(cb->GetHeader().empty());
  EXPECT_EQ(cb->GetMethod(), "");
  record::Ptr<ProvisionTaskData_ClusterUpdateMetadata> update;
  EXPECT_TRUE(update->GetOperations().empty());
  EXPECT_FALSE(update->GetBlueprint());
  EXPECT_FALSE(update->GetSystemComponentsPlacement());
  record::Ptr<ProvisionTaskData_UpdateAksClusterPowerStateMetadata> power;
  // Absence reads as Running, the zero value of the codes. Code that must tell the two apart has
  // to test the Ptr itself.
  EXPECT_EQ(power->GetCode(), AksPowerStateCode::Running);
  EXPECT_EQ(power->GetConditionType(), ConditionsType::CloudInfoSynced);
  record::Ptr<ProvisionTaskData_NodegroupUpdatingSpotMetadata> spot;
  EXPECT_FALSE(spot->GetOnDemandBaseCapacityObj());
  EXPECT_EQ(spot->GetSpotAllocationStratergy(), "");
  record::Ptr<ProvisionTaskData_SecretsEncryptionCreationMetadata> secrets;
  EXPECT_FALSE(secrets->GetEncryptExistingSecrets());
  record::Ptr<ClusterTemplateInfoDBData> row;
  EXPECT_FALSE(row->GetTemplateProjectId());
  EXPECT_FALSE(row->GetTrash());
  // A present getter gives the record's own map.
  ProvisionTaskSetCallbackData held;
  held.header["a"] = "b";
  // Equal addresses mean that the getter returns a reference and copies nothing, so later changes
  // to the record are seen through it.
  EXPECT_EQ(&held.GetHeader(), &held.header);
}

// The stored records' columns: names (the task's task set id is task_set_id), the not-null and
// array marks; the metadata records have none.
TEST(TasksetRecords, Columns) {
  struct Col {
    const record::MessageTable* t;
    // The field is named by its schema number, so the row still holds if the field's name in the
    // code changes.
    int32_t number;
    const char* column;
    // The marks expected in the field's flags, for a column that must not be NULL and for one of
    // an array type.
    bool notnull, array;
  };
  // A sample from each stored record, chosen where the records differ. partner_id, for one, is
  // not-null for the task set but not for the cluster configuration, while project_id is the other
  // way round.
  const Col cols[] = {
      {&ProvisionTaskSetData::kTable, 4, "partner_id", true, false},
      {&ProvisionTaskSetData::kTable, 2, "project_id", false, false},
      {&ProvisionTaskSetData::kTable, 10, "reason", false, true},
      {&ProvisionTaskSetData::kTable, 13, "expires_at", true, false},
      {&PT::kTable, 2, "task_set_id", true, false},
      {&PT::kTable, 9, "operation", true, false},
      {&PT::kTable, 10, "metadata", false, false},
      {&PT::kTable, 16, "duration", false, false},
      {&PT::kTable, 18, "status_reason", false, true},
      {&PT::kTable, 21, "cloud_error_message_id", false, false},
      {&ClusterConfigData::kTable, 3, "project_id", true, false},
      {&ClusterConfigData::kTable, 4, "partner_id", false, false},
      {&ClusterConfigData::kTable, 12, "config_format", true, false},
      {&ClusterConfigLogData::kTable, 14, "previous_config", false, false},
      {&ReconcilerConditionsData::kTable, 6, "failure_count", true, false},
      {&ReconcilerConditionsData::kTable, 17, "expired", true, false},
      {&ReconcilerConditionsData::kTable, 11, "resource_id", false, false},
      {&ProvisionTaskSetCallbackData::kTable, 9, "header", false, false},
      {&ProvisionTaskSetCallbackData::kTable, 10, "method", true, false},
      {&ProvisionTaskSetCallbackData::kTable, 5, "partner_id", true, false},
      {&ProvisionTaskSetCallbackData::kTable, 3, "project_id", false, false},
      {&ClusterTemplateInfoDBData::kTable, 12, "template_project_id", true, false},
      {&ClusterTemplateInfoDBData::kTable, 11, "partner_id", false, false},
      {&ClusterTemplateInfoLogData::kTable, 11, "previous_snapshot_id", true, false},
  };
  for (const auto& c : cols) {
    SCOPED_TRACE(std::string(c.t->full_name()) + " " + std::to_string(c.number));
    const auto* f = record::FindField(*c.t, c.number);
    // Stops here if the table lacks the number, since the field is dereferenced right after.
    ASSERT_NE(f, nullptr);
    EXPECT_STREQ(record::FieldColumn(*c.t, *f), c.column);
    EXPECT_EQ((f->flags & record::kNotNull) != 0, c.notnull);
    EXPECT_EQ((f->flags & record::kArray) != 0, c.array);
    // Only the callback's method has a column default: "method,notnull,default:'POST'".
    const char* def = record::ColumnDefault(*c.t, *f);
    // 10 is the method's number in the callback, and that number means another field in the other
    // tables, so the table has to be compared as well.
    if (c.t == &ProvisionTaskSetCallbackData::kTable && c.number == 10) {
      ASSERT_NE(def, nullptr);
      // The default is kept as SQL text, with its quotes, and not as the bare value.
      EXPECT_STREQ(def, "'POST'");
    } else {
      EXPECT_EQ(def, nullptr);
    }
  }
  // The default belongs to the column alone: an empty method is the empty text in every form.
  ProvisionTaskSetCallbackData cb;
  // The encoded record shows field 11 alone. The method is neither filled in nor written as POST,
  // so a reader of these forms sees it as empty.
  cb.body = "b";
  EXPECT_EQ(MarshalHex(cb), "5a 01 62");
  EXPECT_EQ(Json(cb), R"({"body":"b"})");
  // A task's row, and the metadata records without columns.
  PT task;
  // The field is called taskset_id in the code while its column is task_set_id, and the lookups
  // below check that only the column's name is used in a row.
  task.taskset_id.emplace().hash_id = "x";
  task.status_reason = {"a", "b"};
  auto row = record::Columns(PT::kTable, &task);
  ASSERT_TRUE(row) << row.error().Text();
  std::map<std::string, std::optional<std::string>> by_name;
  // Collected by name, so the checks do not depend on the order of the columns.
  for (const auto& c : *row) by_name[c.name] = c.value;
  EXPECT_EQ(by_name.count("task_set_id"), 1u);
  EXPECT_EQ(by_name.count("taskset_id"), 0u);
  // Two fields are set and 22 columns come back, so unset fields appear in the row as well.
  EXPECT_EQ(row->size(), 22u);
  ProvisionTaskData_NodepoolEditMetadata pool;
  pool.edge_name = "e";
  // A record without columns is not an error: the call succeeds with an empty row. A caller
  // building a statement has to expect that.
  auto none = record::Columns(ProvisionTaskData_NodepoolEditMetadata::kTable, &pool);
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
  AksManagedClusterAddonProfile profile;
  profile.enabled = true;
  // The profile is declared at file level and not inside the task, and it has no columns either.
  auto none2 = record::Columns(AksManagedClusterAddonProfile::kTable, &profile);
  ASSERT_TRUE(none2);
  EXPECT_TRUE(none2->empty());
}

// Merging a source record: non-empty values replace, sub-records merge, lists append, maps put.
TEST(TasksetRecords, Merge) {
  // Covers the four rules with one record type: the name is a plain value, the blueprint a
  // sub-record, the operations a list and the labels a map.
  ProvisionTaskData_ClusterUpdateMetadata dst, src;
  dst.edge_name = "a";
  dst.operations = {1};
  dst.labels["k"] = "1";
  dst.blueprint.emplace().name = "n";
  // The source leaves its edge name empty, and an empty value does not count as a change.
  src.operations = {2};
  src.labels["k"] = "2";
  src.labels["j"] = "3";
  src.blueprint.emplace().version = "v";
  // The destination comes before the source. The source is read only, and the destination is
  // changed in place.
  record::Merge(ProvisionTaskData_ClusterUpdateMetadata::kTable, &dst, &src);
  EXPECT_EQ(dst.edge_name, "a");
  // The source's operations are added behind the destination's, so merging the same source a
  // second time would repeat them.
  EXPECT_EQ(dst.operations, (std::vector<int32_t>{1, 2}));
  // k is in both maps and takes the source's value; j exists only in the source and is added,
  // which makes two labels.
  EXPECT_EQ(dst.labels.at("k"), "2");
  EXPECT_EQ(dst.labels.size(), 2u);
  // The name comes from the destination and the version from the source, so the blueprint was
  // merged field by field and not replaced as a whole.
  EXPECT_EQ(dst.blueprint->name, "n");
  EXPECT_EQ(dst.blueprint->version, "v");
}

}  // namespace taskset_records_test
}  // namespace tkctl::edge
