// The whole of config.proto: the descriptor that the records register equals, record for
// record, what the protocol-buffers compiler makes of the schema file, and no declared record
// is left without fields unless it is one whose status or parameters have none by design.
#include <google/protobuf/descriptor.pb.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "pkg/record/registry.h"
#include "pkg/record/testing/testutil.h"
#include "proto/types/config/config.rec.h"
#include "proto/types/config/config_record_order.h"

namespace tkctl::types::config {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace config_file_test {

// Records whose families are filled on other branches and still declared by name only here.
// Empty this list as those families arrive: a record named here that has fields fails the
// test, so that the list never outlives them.
const std::set<std::string> kNotYetFilled = {
    "SecretStoreSummary", "SecretStoreSummaryViewList", "SecretStore", "SecretStoreSpec",
    "SecretStoreConfig", "VaultSecretStoreConfig", "CsiAwsSecretStoreConfig", "CsiAwsCluster",
    "SecretProviderClassMeta", "CsiAwsIrsa", "VaultCluster", "SecretStoreStatus",
    "SecretStoreWorkloadCondition", "SecretStoreProcessDetails", "VaultDetails",
    "VaultClusterDetails", "SecretStoreList", "ContainerRegistry", "ContainerRegistryList",
    "ContainerRegistrySpec", "IntegrationEndpoint", "IntegrationEndpointList",
    "IntegrationEndpointSpec", "IntegrationEndpointConfig", "AWSS3Config", "ElasticSearchConfig",
    "Credential", "UserPass", "AWSCredential", "GCPCredential", "AzureCredential",
    "ProjectRepository", "Repository", "AgentRef", "RepositorySpec", "WebhookConfig",
    "RepositoryStatus", "RepoCredentials", "RepoUserPassCredentials", "RepoSSHCredentials",
    "RepositoryList", "RepositorySummaryView", "RepositorySummaryViewList", "AgentSpec",
    "AgentConfig", "AgentConfigEnvironment", "KubernetesLimits", "DockerLimits",
    "DockerAgentConfig", "KubernetesAgentConfig", "HealthCheck", "AgentStatus", "Agent",
    "ProjectAgent", "AgentList", "AgentSummaryView", "AgentSummaryViewList", "AgentVersionSpec",
    "AgentVersion", "AgentVersionList", "AgentPoolList", "ProjectAgentPool", "AgentPoolStatus",
    "AgentPoolSpec", "AgentPool", "AgentPoolAgent", "DataProtection", "Image", "VolumeMount",
    "InitContainer", "Restic", "DataProtectionSpec", "SupportedDataProtectionVersion",
    "DataProtectionVersionInfo", "DataProtectionStatus", "DataProtectionList",
    "SupportedDataProtectionVersions", "DataProtectionPolicy", "DataProtectionPolicySpec",
    "DataProtectionPolicyList", "DataProtectionLocationSpec", "DataProtectionLocationStatus",
    "DataProtectionLocationList", "DataProtectionLocation", "DataProtectionRef",
    "WorkloadTemplateSpec", "WorkloadTemplate", "WorkloadTemplateList", "ProjectWorkloadTemplate",
    "OPAConstraintTemplate", "OPAConstraintTemplateList", "OPAConstraintTemplateSpec",
    "OPAConstraintTemplateStatus", "OPAConstraintSpec", "OPAConstraintStatus", "OPAConstraint",
    "OPAConstraintVersion", "OPAConstraintVersionStatus", "OPAConstraintVersionSpec",
    "OPAConstraintVersionList", "OPAConstraintList", "Violations", "OPAProfile", "OPAProfileRef",
    "OPAProfileSpec", "OPAProfileStatus", "OPAProfileVersion", "OPAProfileList",
    "OPAProfileVersionList", "OPAProfileVersionSpec", "OPAProfileVersionStatus",
    "ProjectOPAProfile", "OPAProfileSummaryView", "OPAProfileSummaryViewList", "OPAPolicy",
    "OPAPolicySpec", "OPAPolicyStatus", "OPAPolicyVersion", "OPAPolicyList", "OPAPolicyVersionList",
    "OPAPolicyVersionSpec", "OPAPolicyVersionStatus", "OPAPolicyConstraint", "OPASyncObject",
    "OPAExcludedNamespaces", "OPAInstallationParams", "OPASetting", "OPASettingSpec",
    "ProjectOPAPolicy", "OPAPolicySummaryView", "OPAPolicySummaryViewList", "ProjectAddon",
    "AddonLabels", "AddonLabel", "AddonSummary", "AddonSummaryList", "SecretSealer",
    "SecretSealerSpec", "SecretSealerStatus", "ProjectSecretSealer", "SecretSealerRevision",
    "SecretSealerList", "CatalogView", "Catalog", "HelmRepoCatalog", "RepositoryMeta",
    "CatalogSpec", "CatalogStatus", "CatalogList", "CatalogViewList", "ProjectCatalog",
    "CatalogSettingList", "CatalogSetting", "CatalogSettingSpec", "CatalogApp", "CatalogAppStatus",
    "CatalogAppList", "HelmChartMaintainer", "HelmChartVersionFiles", "HelmChartVersionList",
    "HelmChartVersion", "CatalogHelmChart", "SecretProviderClass", "SecretProviderClassList",
    "SecretProviderClassSummaryView", "SecretProviderClassSummaryViewList",
    "SecretProviderClassSpec", "SecretObject", "SecretObjectData", "SecretProviderClassParameters",
    "SecretProviderClassStatus", "AWSSecretParameters", "AWSSecretParameterObject",
    "AWSJMESPathEntry", "ProjectSecretProviderClass", "NetworkPolicyProfile",
    "NetworkPolicyProfileSpec", "NetworkPolicyProfileStatus", "NetworkPolicyProfileVersion",
    "NetworkPolicyProfileList", "NetworkPolicyProfileVersionList",
    "NetworkPolicyProfileVersionSpec", "NetworkPolicyProfileVersionStatus",
    "ProjectNetworkPolicyProfile", "NetworkPolicyProfileSummaryView",
    "NetworkPolicyProfileSummaryViewList", "CiliumInstallationParams", "NetworkPolicyRuleSpec",
    "NetworkPolicyRuleVersionSpec", "NetworkPolicyRuleVersionStatus", "ClusterNetworkPolicyRule",
    "ClusterNetworkPolicyRuleStatus", "ClusterNetworkPolicyRuleVersion",
    "ClusterNetworkPolicyRuleList", "ClusterNetworkPolicyRuleVersionList",
    "ProjectClusterNetworkPolicyRule", "ClusterNetworkPolicyRuleSummaryView",
    "ClusterNetworkPolicyRuleSummaryViewList", "ClusterNetworkPolicyRuleRef",
    "NamespaceNetworkPolicyRule", "NamespaceNetworkPolicyRuleStatus",
    "NamespaceNetworkPolicyRuleVersion", "NamespaceNetworkPolicyRuleList",
    "NamespaceNetworkPolicyRuleVersionList", "ProjectNamespaceNetworkPolicyRule",
    "NamespaceNetworkPolicyRuleSummaryView", "NamespaceNetworkPolicyRuleSummaryViewList",
    "NamespaceNetworkPolicyRuleRef", "ClusterNetworkPolicy", "ClusterNetworkPolicySpec",
    "ClusterNetworkPolicyStatus", "ClusterNetworkPolicyVersion", "ClusterNetworkPolicyList",
    "ClusterNetworkPolicyVersionList", "ClusterNetworkPolicyVersionSpec",
    "ClusterNetworkPolicyVersionStatus", "ProjectClusterNetworkPolicy",
    "ClusterNetworkPolicySummaryView", "ClusterNetworkPolicySummaryViewList",
    "NetworkPolicyRuleAssociation", "NamespaceNetworkPolicy", "NamespaceNetworkPolicySpec",
    "NamespaceNetworkPolicyStatus", "NamespaceNetworkPolicyVersion", "NamespaceNetworkPolicyList",
    "NamespaceNetworkPolicyVersionList", "NamespaceNetworkPolicyVersionSpec",
    "NamespaceNetworkPolicyVersionStatus", "ProjectNamespaceNetworkPolicy",
    "NamespaceNetworkPolicySummaryView", "NamespaceNetworkPolicySummaryViewList",
    "NamespaceAndNetworkPolicy", "NamespaceNetworkPolicyRuleAssociation", "MeshProfile",
    "MeshProfileSpec", "MeshProfileStatus", "MeshProfileVersion", "MeshProfileList",
    "MeshProfileVersionList", "MeshProfileVersionSpec", "MeshProfileVersionStatus",
    "ProjectMeshProfile", "MeshProfileSummaryView", "MeshProfileSummaryViewList",
    "MeshInstallationParams", "SupportedMeshVersion", "SupportedMeshVersions", "MeshProfilePolicy",
    "MeshRuleSpec", "MeshRuleVersionSpec", "MeshRuleVersionStatus", "ClusterMeshRule",
    "ClusterMeshRuleStatus", "ClusterMeshRuleVersion", "ClusterMeshRuleList",
    "ClusterMeshRuleVersionList", "ProjectClusterMeshRule", "ClusterMeshRuleSummaryView",
    "ClusterMeshRuleSummaryViewList", "ClusterMeshRuleRef", "ClusterMeshPolicy",
    "ClusterMeshPolicySpec", "ClusterMeshPolicyStatus", "ClusterMeshPolicyVersion",
    "ClusterMeshPolicyList", "ClusterMeshPolicyVersionList", "ClusterMeshPolicyVersionSpec",
    "ClusterMeshPolicyVersionStatus", "ClusterMeshPolicyRuleAssociation",
    "ProjectClusterMeshPolicy", "ClusterMeshPolicySummaryView", "ClusterMeshPolicySummaryViewList",
    "NamespaceMeshRule", "NamespaceMeshRuleStatus", "NamespaceMeshRuleVersion",
    "NamespaceMeshRuleList", "NamespaceMeshRuleVersionList", "ProjectNamespaceMeshRule",
    "NamespaceMeshRuleSummaryView", "NamespaceMeshRuleSummaryViewList", "NamespaceMeshRuleRef",
    "NamespaceMeshPolicy", "NamespaceMeshPolicySpec", "NamespaceMeshPolicyStatus",
    "NamespaceMeshPolicyVersion", "NamespaceMeshPolicyList", "NamespaceMeshPolicyVersionList",
    "NamespaceMeshPolicyVersionSpec", "NamespaceMeshPolicyVersionStatus",
    "NamespaceMeshPolicyRuleAssociation", "ProjectNamespaceMeshPolicy",
    "NamespaceMeshPolicySummaryView", "NamespaceMeshPolicySummaryViewList",
};

// Records that have no fields by design: statuses and parameters whose presence alone says
// something. They stay empty for good.
const std::set<std::string> kEmptyByDesign = {
    "CanaryPlanSpec", "BlueGreenPlanSpec", "PSPStatus", "BlueprintSnapshotStatus", "PlacementStatus",
    "DataProtectionPolicyStatus", "AgentVersionStatus", "ContainerRegistryStatus",
    "IntegrationEndpointStatus", "CatalogSettingStatus", "VaultSecretParameters", "ChargebackShareStatus",
};

constexpr const char* kPackage = "corvane.config.types.v2.";

TEST(ConfigFile, EveryDeclaredRecordHasFieldsUnlessEmptyByDesign) {
  size_t records = 0;
  for (const char* name : kRecordOrder) {
    SCOPED_TRACE(name);
    const auto* t = record::FindMessage(kPackage + std::string(name));
    ASSERT_NE(t, nullptr);
    ++records;
    if (kEmptyByDesign.count(name)) {
      EXPECT_EQ(t->field_count, 0) << "declared empty by design, but has fields";
    } else if (kNotYetFilled.count(name)) {
      EXPECT_EQ(t->field_count, 0) << "filled now: take it off the list of records not yet filled";
    } else {
      EXPECT_GT(t->field_count, 0) << "declared by name only";
    }
  }
  EXPECT_EQ(records, 493u);
  for (const auto& name : kNotYetFilled) EXPECT_FALSE(kEmptyByDesign.count(name)) << name;
}

// The registered descriptor names the file and its imports by their registered names; apart
// from those it is protoc's, record for record and enumeration for enumeration.
TEST(ConfigFile, RegisteredDescriptorIsProtocs) {
  google::protobuf::FileDescriptorProto ours;
  auto raw = record::Gunzip(record::Describe(File::kTable).gz);
  ASSERT_TRUE(raw.has_value()) << raw.error().Text();
  ASSERT_TRUE(ours.ParseFromString(*raw));

  auto args = record::testutil::ProtocArgs();
  args.insert(args.end(), {"--descriptor_set_out=/dev/stdout", "types/config/config.proto"});
  auto set = record::testutil::RunProcess(args, "");
  ASSERT_EQ(set.exit_code, 0) << set.err;
  google::protobuf::FileDescriptorSet files;
  ASSERT_TRUE(files.ParseFromString(set.out));
  ASSERT_EQ(files.file_size(), 1);
  google::protobuf::FileDescriptorProto theirs = files.file(0);

  ASSERT_EQ(ours.message_type_size(), theirs.message_type_size());
  EXPECT_EQ(ours.message_type_size(), 493);
  for (int i = 0; i < theirs.message_type_size(); ++i) {
    const auto& want = theirs.message_type(i);
    SCOPED_TRACE(want.name());
    EXPECT_EQ(ours.message_type(i).SerializeAsString(), want.SerializeAsString())
        << "protoc:\n" << want.DebugString() << "\nregistered:\n" << ours.message_type(i).DebugString();
  }
  ASSERT_EQ(ours.enum_type_size(), theirs.enum_type_size());
  for (int i = 0; i < theirs.enum_type_size(); ++i) {
    SCOPED_TRACE(theirs.enum_type(i).name());
    EXPECT_EQ(ours.enum_type(i).SerializeAsString(), theirs.enum_type(i).SerializeAsString());
  }
  // The rest of the file: its name and imports renamed as registered.
  EXPECT_EQ(ours.name(), "config.proto");
  theirs.set_name(ours.name());
  ASSERT_EQ(ours.dependency_size(), theirs.dependency_size());
  for (int i = 0; i < theirs.dependency_size(); ++i) theirs.set_dependency(i, ours.dependency(i));
  EXPECT_EQ(ours.SerializeAsString(), theirs.SerializeAsString());
}

}  // namespace config_file_test
}  // namespace tkctl::types::config
