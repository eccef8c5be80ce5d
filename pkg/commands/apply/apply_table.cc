// The order in which `apply -f` works through a resource file's groups: projects and
// add-ons first, then the delivery, GitOps and template kinds, then clusters; without
// current-form clusters, the policy, cost, tag, override, access and environment kinds
// and agent pools follow (the second table, rows 24 on).
//
// A dry run applies nothing: every row whose operation cannot dry-run prints the notice
// with its type word and skips the document.
#include "pkg/commands/apply/cluster_v1.h"
#include "pkg/commands/apply/cluster_v3.h"
#include "pkg/commands/apply/credentials_rows.h"
#include "pkg/commands/apply/delivery_rows.h"
#include "pkg/commands/apply/provisioner_rows.h"
#include "pkg/commands/apply/fleetplan_rows.h"
#include "pkg/commands/apply/template_rows.h"
#include "pkg/commands/apply/typed_road.h"
#include "pkg/commands/apply/walk.h"

namespace tkctl::commands::apply {
namespace {

constexpr OnError kEnds = OnError::kEnds;
constexpr OnError kPrints = OnError::kPrints;

// A row of the second table: each operation decodes its document, its first error ends
// the command.
constexpr ApplyRow Second(int number, std::string_view key, std::string_view target,
                          ApplyDocumentOp apply = nullptr) {
  return {.number = number, .key = key, .target = target, .on_error = kEnds, .dry_run_word = key,
          .apply = apply, .second_table = true};
}

const ApplyRow kApplyRows[] = {
    {1, "Project", "SystemV3 Project", kEnds, {}, "Project"},
    {2, "Addon", "InfraV3 Addon", kEnds, {}, "Addon", ApplyDelivery},
    {3, "Blueprint", "InfraV3 Blueprint", kEnds, {}, "Blueprint", TypedApply},
    {4, "AlertConfiguration", "SettingsV3 AlertConfiguration", kEnds, {}, "AlertConfiguration"},
    {5, "OrganizationAlertConfiguration", "SystemV3 OrganizationAlertConfiguration", kEnds, {},
     "OrganizationAlertConfiguration"},
    {6, "SecretSealer", "IntegrationsV3 SecretSealer", kEnds, {}, "SecretSealer", ApplySecretSealer},
    {7, "Namespace", "InfraV3 Namespace", kEnds, {}, "Namespace", TypedApply},
    {8, "Workload", "AppsV3 Workload", kEnds, {}, "Workload", ApplyDelivery},
    {9, "WorkloadTemplate", "AppsV3 WorkloadTemplate", kEnds, {}, "WorkloadTemplate", ApplyDelivery},
    {10, "InfraProvisionerv2", "updateInfraProvisioner", kPrints,
     "Failed to create/update infra-provisioner. Reason: %s\n", "InfraProvisioner"},
    {11, "InfraProvisioner", "GitopsV3 InfraProvisioner", kEnds, {}, "InfraProvisionerV3", ApplyInfraProvisionerV3},
    {12, "Repositoryv2", "updateRepository", kPrints, "Failed to create/update repository. Reason: %s\n",
     "Repository"},
    {13, "Repository", "IntegrationsV3 Repository", kEnds, {}, "Repository", ApplyDelivery},
    {14, "Pipelinev2", "updatePipeline", kPrints, "Failed to create/update pipeline. Reason: %s\n", "Pipeline"},
    {15, "Pipeline", "GitopsV3 Pipeline", kEnds, {}, "Pipeline"},
    {16, "Triggerv2", "updateTrigger", kPrints, "Reason: %s\n", "Trigger"},
    {17, "Agentv2", "createAgent", kPrints, "Reason: %s\n", "Agent"},
    {18, "Agent", "GitopsV3 Agent", kEnds, {}, "Agent"},
    {19, "ClusterTemplate", "templateCTL", kPrints, "Reason: %s\n", "ClusterTemplate", ApplyClusterTemplate},
    {20, "ClusterTemplateSnapshot", "templateSnapshotCTL", kPrints, "Reason: %s\n", "ClusterTemplateSnapshot",
     ApplyClusterTemplateSnapshot},
    {21, "SecretStore", "SecretStoreV3ApplyCTL", kPrints, "Reason: %s\n", "SecretStore"},
    {.number = 22, .key = "ClusterV1", .target = "clusterCTL", .on_error = kEnds,
     .apply_group = ApplyOlderFormClusters},
    {.number = 23, .key = "Cluster", .target = "ApplyV3Cluster", .on_error = kEnds, .apply = ApplyV3Cluster,
     .ends_walk = true},
    Second(24, "OPAConstraintTemplate", "ConstrainttemplateV3ApplyCTL"),
    Second(25, "OPAConstraint", "ConstraintV3ApplyCTL"),
    Second(26, "OPAPolicy", "PolicyV3ApplyCTL"),
    Second(27, "OPAProfile", "ProfileV3ApplyCTL"),
    Second(28, "Catalog", "CatalogV3ApplyCTL", ApplyDeliveryPlain),
    Second(29, "SecretProviderClass", "SecretProviderClassV3ApplyCTL"),
    Second(30, "NetworkPolicyProfile", "NetworkPolicyProfileV3ApplyCTL"),
    Second(31, "MeshProfile", "MeshProfileV3ApplyCTL"),
    Second(32, "ClusterNetworkPolicy", "ClusterNetworkPolicyV3ApplyCTL"),
    Second(33, "ClusterMeshRule", "ClusterMeshRuleV3ApplyCTL"),
    Second(34, "ClusterNetworkPolicyRule", "ClusterNetworkPolicyRuleV3ApplyCTL"),
    Second(35, "ClusterMeshPolicy", "ClusterMeshPolicyV3ApplyCTL"),
    Second(36, "NamespaceNetworkPolicy", "NamespaceNetworkPolicyV3ApplyCTL"),
    Second(37, "NamespaceMeshRule", "NamespaceMeshRuleV3ApplyCTL"),
    Second(38, "NamespaceNetworkPolicyRule", "NamespaceNetworkPolicyRuleV3ApplyCTL"),
    Second(39, "NamespaceMeshPolicy", "NamespaceMeshPolicyV3ApplyCTL"),
    Second(40, "ContainerRegistry", "ContainerRegistryV3ApplyCTL", ApplyDeliveryPlain),
    Second(41, "CostProfile", "CostProfileV3ApplyCTL"),
    Second(42, "Credentials", "CredentialsV3ApplyCTL", ApplyCredentials),
    Second(43, "ChargebackGroup", "ChargebackGroupV3ApplyCTL"),
    Second(44, "ChargebackGroupReport", "ChargebackGroupReportV3ApplyCTL"),
    Second(45, "ChargebackShare", "ChargebackShareV3ApplyCTL"),
    Second(46, "TagGroup", "TagGroupV3ApplyCTL"),
    Second(47, "ProjectTagsAssociation", "ProjectTagAssocV3ApplyCTL"),
    Second(48, "FleetPlan", "FleetPlanV3Apply", ApplyFleetPlan),
    Second(49, "ChargebackCommonServicesPolicy", "ChargebackCommonServicesPolicyV3ApplyCTL"),
    Second(50, "Override", "ClusterOverrideV3ApplyCTL", ApplyDeliveryPlain),
    Second(51, "AddonOverride", "ClusterOverrideV3ApplyCTL", ApplyDeliveryPlain),
    Second(52, "ClusterQuotaOverride", "ClusterOverrideV3ApplyCTL", ApplyDeliveryPlain),
    Second(53, "HOVURule", "HOVURuleV3ApplyCTL"),
    Second(54, "HOVUPolicy", "HOVUPolicyV3ApplyCTL"),
    Second(55, "CustomRole", "CustomRoleV3ApplyCTL"),
    Second(56, "Environment", "EnvironmentV1ApplyCTL"),
    Second(57, "EnvironmentTemplate", "EnvironmentTemplateV1ApplyCTL"),
    Second(58, "ResourceTemplate", "ResourceTemplateV1ApplyCTL"),
    Second(59, "ConfigContext", "ConfigContextV1ApplyCTL"),
    Second(60, "Driver", "DriverV1ApplyCTL"),
    Second(61, "WorkflowHandler", "WorkflowHandlerV1ApplyCTL"),
    Second(62, "BreakGlassAccess", "BreakGlassAccessV3ApplyCTL"),
    Second(63, "AgentPool", "AgentPoolApply"),
};

}  // namespace

std::span<const ApplyRow> ApplyTable() { return kApplyRows; }

}  // namespace tkctl::commands::apply
