// The dispatch tables: every row's key in its place, and every wired typed row names a
// kind that the hub schemes know.
#include <gtest/gtest.h>

#include <set>

#include "pkg/commands/apply/delivery_rows.h"
#include "pkg/commands/apply/typed_road.h"
#include "pkg/commands/apply/walk.h"
#include "pkg/hub/conversion/types/schemes.h"

namespace tkctl::commands::apply {
namespace {

constexpr std::string_view kApplyKeys[] = {
    "Project", "Addon", "Blueprint", "AlertConfiguration", "OrganizationAlertConfiguration", "SecretSealer",
    "Namespace", "Workload", "WorkloadTemplate", "InfraProvisionerv2", "InfraProvisioner", "Repositoryv2",
    "Repository", "Pipelinev2", "Pipeline", "Triggerv2", "Agentv2", "Agent", "ClusterTemplate",
    "ClusterTemplateSnapshot", "SecretStore", "ClusterV1", "Cluster",
    // The second table.
    "OPAConstraintTemplate", "OPAConstraint", "OPAPolicy", "OPAProfile", "Catalog", "SecretProviderClass",
    "NetworkPolicyProfile", "MeshProfile", "ClusterNetworkPolicy", "ClusterMeshRule", "ClusterNetworkPolicyRule",
    "ClusterMeshPolicy", "NamespaceNetworkPolicy", "NamespaceMeshRule", "NamespaceNetworkPolicyRule",
    "NamespaceMeshPolicy", "ContainerRegistry", "CostProfile", "Credentials", "ChargebackGroup",
    "ChargebackGroupReport", "ChargebackShare", "TagGroup", "ProjectTagsAssociation", "FleetPlan",
    "ChargebackCommonServicesPolicy", "Override", "AddonOverride", "ClusterQuotaOverride", "HOVURule", "HOVUPolicy",
    "CustomRole", "Environment", "EnvironmentTemplate", "ResourceTemplate", "ConfigContext", "Driver",
    "WorkflowHandler", "BreakGlassAccess", "AgentPool"};

constexpr std::string_view kDeleteKeys[] = {
    "Pipelinev2", "Pipeline", "Trigger", "Workload", "WorkloadTemplate", "Agentv2", "Agent", "SecretStore",
    "Repositoryv2", "Repository", "InfraProvisionerv2", "InfraProvisioner", "OPAConstraintTemplate", "OPAConstraint",
    "OPAPolicy", "SecretProviderClass", "NetworkPolicyProfile", "ClusterNetworkPolicy", "ClusterNetworkPolicyRule",
    "NamespaceNetworkPolicy", "NamespaceNetworkPolicyRule", "Namespace", "Cluster", "ClusterTemplate",
    "ClusterTemplateSnapshot", "Blueprint", "Addon", "Catalog", "Credentials", "Project", "ContainerRegistry"};

bool KindRegistered(std::string_view kind) {
  for (const auto& [gvk, type] : hub::types::AllScheme().AllKnownHubs())
    if (gvk.Kind == kind) return true;
  return false;
}

TEST(ApplyTable, RowsInOrder) {
  auto rows = ApplyTable();
  ASSERT_EQ(rows.size(), std::size(kApplyKeys));
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(kApplyKeys[i]);
    EXPECT_EQ(rows[i].number, static_cast<int>(i + 1));
    EXPECT_EQ(rows[i].key, kApplyKeys[i]);
    EXPECT_EQ(rows[i].second_table, i >= 23);
    // Only the cluster roads honour a dry run; every other row names itself in the notice.
    EXPECT_EQ(rows[i].dry_run_word.empty(), rows[i].key == "ClusterV1" || rows[i].key == "Cluster");
    if (rows[i].on_error == OnError::kPrints) {
      EXPECT_TRUE(rows[i].reason_format.text.ends_with("%s\n"));
    }
    EXPECT_EQ(rows[i].ends_walk, rows[i].key == "Cluster");
  }
  std::set<std::string_view> prints;
  for (const auto& row : rows)
    if (row.on_error == OnError::kPrints) prints.insert(row.key);
  EXPECT_EQ(prints, (std::set<std::string_view>{"InfraProvisionerv2", "Repositoryv2", "Pipelinev2", "Triggerv2",
                                                "Agentv2", "ClusterTemplate", "ClusterTemplateSnapshot",
                                                "SecretStore"}));
}

TEST(DeleteTable, RowsInOrder) {
  auto rows = DeleteTable();
  ASSERT_EQ(rows.size(), std::size(kDeleteKeys));
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(kDeleteKeys[i]);
    EXPECT_EQ(rows[i].number, static_cast<int>(i + 1));
    EXPECT_EQ(rows[i].key, kDeleteKeys[i]);
    EXPECT_TRUE(rows[i].failure_format.text.ends_with("Reason: %s\n"));
    // Rows whose line names the document alone: the project and container registry rows.
    if (!rows[i].debug_format.text.empty()) {
      EXPECT_EQ(rows[i].debug_format.operands, rows[i].key == "Project" || rows[i].key == "ContainerRegistry" ? 1u : 2u);
    }
  }
}

TEST(Tables, TypedRowsNameRegisteredKinds) {
  for (const auto& row : ApplyTable()) {
    if (row.apply != TypedApply && row.apply != ApplyDelivery && row.apply != ApplyDeliveryPlain &&
        row.apply != ApplySecretSealer)
      continue;
    SCOPED_TRACE(row.key);
    EXPECT_TRUE(KindRegistered(row.key));
  }
  for (const auto& row : DeleteTable()) {
    if (row.remove != TypedDelete && row.remove != RemoveDelivery) continue;
    SCOPED_TRACE(row.key);
    EXPECT_TRUE(KindRegistered(row.key));
  }
}

}  // namespace
}  // namespace tkctl::commands::apply
