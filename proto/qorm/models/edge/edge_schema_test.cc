// The edge records' schema files against protoc and the registries: a filled sample of every
// record agrees with protoc, each registered descriptor is protoc's, and every record, map
// entry and enumeration is registered by its full name (name table only) at its index path.
#include <gtest/gtest.h>

#include "proto/qorm/models/edge/edge.rec.h"
#include "proto/qorm/models/edge/edge_testing.h"
#include "proto/qorm/models/edge/system_components.rec.h"
#include "proto/qorm/models/edge/util.rec.h"

namespace tkctl::edge {
namespace edge_schema_test {

using testing::SchemaFile;

// Order matters in these lists. ExpectSchemaFile compares each top-level record's path index with
// a running count, so a record out of place fails along with those after it. A nested record
// stands right after its parent, whose index it shares, and an enumeration's position in its list
// is its expected index. No record list may be empty, as the first record supplies the file table.
const SchemaFile kFiles[] = {
    {"qorm/models/edge/util.proto", "util.proto", {&BoolValue::kTable}, {}},
    {"qorm/models/edge/system_components.proto",
     "system_components.proto",
     {&DaemonSetOverride::kTable, &SystemComponentsPlacement::kTable},
     {}},
    {"qorm/models/edge/edge.proto",
     "edge.proto",
     {&ProxyConfig::kTable,
      &EdgeData::kTable,
      &NodeData::kTable,
      &EdgeTrafficInfo::kTable,
      &EdgeCredentialsData::kTable,
      &NodeCredentialsData::kTable,
      &InfraCredentialsData::kTable,
      &ServiceImagesData::kTable,
      &EdgeSaltProvisionLogData::kTable,
      &EdgeInfraStatusData::kTable,
      &NodeAddLogData::kTable,
      &OperatorBootstrapData::kTable,
      &EdgeMeta::kTable,
      &ClusterTemplateRef::kTable,
      &OnDemandBaseCapacityWrapper::kTable,
      &OnDemandPercentageAboveBaseCapacityWrapper::kTable,
      &SpotInstancePoolsWrapper::kTable,
      &CloudErrors::kTable,
      &AwsCFStackError::kTable,
      &AwsCFStackError_ErrorDetail::kTable,
      &AwsAsgError::kTable,
      &AwsAsgError_ErrorDetail::kTable,
      &AwsHealthIssueError::kTable,
      &AwsHealthIssueError_ErrorDetail::kTable,
      &Clustercerts::kTable,
      &Nodeleafcerts::kTable,
      &Certs::kTable,
      &UpdateAKSUpgradeProfile::kTable,
      &EditAksControlPlane::kTable,
      &UpdateAksSecurityProfile::kTable,
      &UpdateAksWorkloadIdentity::kTable,
      &UpdateOIDCIssuerProfile::kTable,
      &WorkloadIdentityConfig::kTable,
      &AzureIdentityMetadata::kTable,
      &AzureFederatedIdentityCredentialMetadata::kTable,
      &AzureIdentityRoleAssignment::kTable,
      &AzureIdentityServiceAccount::kTable,
      &AzureServiceAccountMetadata::kTable,
      &AzureIdentityProperties::kTable,
      &AzureIdentityRoleAssignmentProperties::kTable,
      &AzureIdentityServiceAccountProperties::kTable},
     {&Health_table, &EdgeShareMode_table, &Component_table, &CertRotateType_table}},
};

TEST(EdgeSchemaFiles, AgreeWithProtocAndAreRegistered) {
  // A fatal assertion inside ExpectSchemaFile leaves only that call, so the remaining files are
  // still checked, and the helper's trace tells which file failed.
  for (const auto& f : kFiles) testing::ExpectSchemaFile(f);
}

TEST(EdgeSchemaFiles, CountsNamesAndMapEntries) {
  // edge.proto: 38 top-level records, 3 nested ones, 16 map entries, 4 enumerations.
  const auto* edge = EdgeData::kTable.file();
  // The count takes in nested records and the entry records that protoc makes for map fields: 38 +
  // 3 + 16 = 57.
  EXPECT_EQ(edge->message_count, 41 + 16);
  EXPECT_EQ(edge->enum_count, 4);
  // The full name joins parent and nested record with a dot where the C++ type has an underscore,
  // while error_name() gives the last part alone.
  EXPECT_STREQ(AwsCFStackError_ErrorDetail::kTable.full_name(), "qorm.models.edge.AwsCFStackError.ErrorDetail");
  EXPECT_STREQ(AwsAsgError_ErrorDetail::kTable.error_name(), "ErrorDetail");
  EXPECT_STREQ(UpdateAKSUpgradeProfile::kTable.full_name(), "qorm.models.edge.UpdateAKSUpgradeProfile");
  EXPECT_STREQ(Health_table.full_name, "qorm.models.edge.Health");
  // Sixteen of these entries belong to edge.proto, as counted above; the last one belongs to
  // system_components.proto.
  for (const char* entry : {
           "qorm.models.edge.EdgeData.LabelsEntry", "qorm.models.edge.EdgeData.StorageClassMapEntry",
           "qorm.models.edge.EdgeData.UpgradePreferencesEntry", "qorm.models.edge.EdgeData.ProvisionParamsEntry",
           "qorm.models.edge.EdgeData.DataProtectionEntry", "qorm.models.edge.EdgeData.ClusterCidrMapEntry",
           "qorm.models.edge.EdgeData.FeatureSwitchesEntry", "qorm.models.edge.EdgeData.SettingsEntry",
           "qorm.models.edge.NodeData.LabelsEntry", "qorm.models.edge.NodeData.StorageDevicesAllEntry",
           "qorm.models.edge.NodeData.Ipv4InterfacesAllEntry", "qorm.models.edge.NodeData.Ipv4InterfaceEntry",
           "qorm.models.edge.EdgeMeta.LabelsEntry", "qorm.models.edge.AzureIdentityMetadata.TagsEntry",
           "qorm.models.edge.AzureServiceAccountMetadata.AnnotationsEntry",
           "qorm.models.edge.AzureServiceAccountMetadata.LabelsEntry",
           "qorm.models.edge.SystemComponentsPlacement.NodeSelectorEntry"}) {
    const auto* t = record::FindMessage(entry, record::Registry::kNameTable);
    // Fatal, because the flag check below reads through the pointer.
    ASSERT_NE(t, nullptr) << entry;
    EXPECT_TRUE(t->flags & record::kMapEntry) << entry;
  }
  // Descriptor() gives the compressed file and the index path.
  auto d = AwsHealthIssueError_ErrorDetail{}.Descriptor();
  // The path must hold two steps before both are read: the top-level record, then the record
  // nested in it.
  ASSERT_EQ(d.path.size(), 2u);
  // Indexes start at 0 and skip nested records: AwsHealthIssueError is the 21st top-level record
  // of kFiles' edge.proto list, hence 20, and ErrorDetail is its first nested record, hence 0.
  EXPECT_EQ(d.path[0], 20);
  EXPECT_EQ(d.path[1], 0);
  EXPECT_FALSE(d.gz.empty());
  // This is the last of the 38 top-level records, so its index is 37. A record added before it in
  // the schema shifts this number.
  EXPECT_EQ(AzureIdentityServiceAccountProperties{}.Descriptor().path[0], 37);
  // Enumerations are numbered apart from records, so Health starts again at 0 and CertRotateType,
  // the fourth, is 3.
  EXPECT_EQ(record::Describe(Health_table).path[0], 0);
  EXPECT_EQ(record::Describe(CertRotateType_table).path[0], 3);
}

}  // namespace edge_schema_test
}  // namespace tkctl::edge
