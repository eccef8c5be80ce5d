// The order in which `apply -f` works through a resource file's groups: projects and
// add-ons first, then the delivery, GitOps and template kinds, then clusters; without
// current-form clusters, the policy, cost, tag, override, access and environment kinds
// and agent pools follow (the second table: the rows after the current-form clusters).
//
// A dry run applies nothing: every row whose operation cannot dry-run prints the notice
// with its type word and skips the document.
#include "pkg/commands/apply/cluster_v1.h"
#include "pkg/commands/apply/cluster_v3.h"
#include "pkg/commands/apply/credentials_rows.h"
#include "pkg/commands/apply/delivery_rows.h"
#include "pkg/commands/apply/environment_rows.h"
#include "pkg/commands/apply/provisioner_rows.h"
#include "pkg/commands/apply/fleetplan_rows.h"
#include "pkg/commands/apply/governance_rows.h"
#include "pkg/commands/apply/gitops_rows.h"
#include "pkg/commands/apply/template_rows.h"
#include "pkg/commands/apply/typed_road.h"
#include "pkg/commands/apply/walk.h"

namespace tkctl::commands::apply {
namespace {

constexpr OnError kEnds = OnError::kEnds;
constexpr OnError kPrints = OnError::kPrints;

// A row of the second table: each operation decodes its document, its first error ends
// the command.
constexpr ApplyRow Second(std::string_view key, std::string_view target, ApplyDocumentOp apply = nullptr) {
  return {.key = key, .target = target, .on_error = kEnds, .dry_run_word = key,
          .apply = apply, .second_table = true};
}

const ApplyRow kApplyRows[] = {
    {"Project", "SystemV3 Project", kEnds, {}, "Project", TypedApply},
    {"Addon", "InfraV3 Addon", kEnds, {}, "Addon", ApplyDelivery},
    {"Blueprint", "InfraV3 Blueprint", kEnds, {}, "Blueprint", TypedApply},
    {"AlertConfiguration", "SettingsV3 AlertConfiguration", kEnds, {}, "AlertConfiguration", TypedApply},
    {"OrganizationAlertConfiguration", "SystemV3 OrganizationAlertConfiguration", kEnds, {},
     "OrganizationAlertConfiguration", TypedApply},
    {"SecretSealer", "IntegrationsV3 SecretSealer", kEnds, {}, "SecretSealer", ApplySecretSealer},
    {"Namespace", "InfraV3 Namespace", kEnds, {}, "Namespace", TypedApply},
    {"Workload", "AppsV3 Workload", kEnds, {}, "Workload", ApplyDelivery},
    {"WorkloadTemplate", "AppsV3 WorkloadTemplate", kEnds, {}, "WorkloadTemplate", ApplyDelivery},
    {"InfraProvisionerv2", "updateInfraProvisioner", kPrints,
     "Failed to create/update infra-provisioner. Reason: %s\n", "InfraProvisioner", ApplyInfraProvisionerV2},
    {"InfraProvisioner", "GitopsV3 InfraProvisioner", kEnds, {}, "InfraProvisionerV3", ApplyInfraProvisionerV3},
    {"Repositoryv2", "updateRepository", kPrints, "Failed to create/update repository. Reason: %s\n",
     "Repository", ApplyRepositoryV2},
    {"Repository", "IntegrationsV3 Repository", kEnds, {}, "Repository", ApplyDelivery},
    {"Pipelinev2", "updatePipeline", kPrints, "Failed to create/update pipeline. Reason: %s\n", "Pipeline",
     ApplyPipelineV2},
    {"Pipeline", "GitopsV3 Pipeline", kEnds, {}, "Pipeline", TypedApply},
    {"Triggerv2", "updateTrigger", kPrints, "Reason: %s\n", "Trigger", ApplyTriggerV2},
    {"Agentv2", "createAgent", kPrints, "Reason: %s\n", "Agent", ApplyAgentV2},
    {"Agent", "GitopsV3 Agent", kEnds, {}, "Agent", TypedApply},
    {"ClusterTemplate", "templateCTL", kPrints, "Reason: %s\n", "ClusterTemplate", ApplyClusterTemplate},
    {"ClusterTemplateSnapshot", "templateSnapshotCTL", kPrints, "Reason: %s\n", "ClusterTemplateSnapshot",
     ApplyClusterTemplateSnapshot},
    {"SecretStore", "SecretStoreV3ApplyCTL", kPrints, "Reason: %s\n", "SecretStore", ApplySecretStore},
    {.key = "ClusterV1", .target = "clusterCTL", .on_error = kEnds,
     .apply_group = ApplyOlderFormClusters},
    {.key = "Cluster", .target = "ApplyV3Cluster", .on_error = kEnds, .apply = ApplyV3Cluster,
     .ends_walk = true},
    Second("OPAConstraintTemplate", "ConstrainttemplateV3ApplyCTL", ApplyGovernance),
    Second("OPAConstraint", "ConstraintV3ApplyCTL", ApplyGovernance),
    Second("OPAPolicy", "PolicyV3ApplyCTL", ApplyGovernance),
    Second("OPAProfile", "ProfileV3ApplyCTL", ApplyGovernance),
    Second("Catalog", "CatalogV3ApplyCTL", ApplyDeliveryPlain),
    Second("SecretProviderClass", "SecretProviderClassV3ApplyCTL", ApplyGovernance),
    Second("NetworkPolicyProfile", "NetworkPolicyProfileV3ApplyCTL", ApplyGovernance),
    Second("MeshProfile", "MeshProfileV3ApplyCTL", ApplyGovernance),
    Second("ClusterNetworkPolicy", "ClusterNetworkPolicyV3ApplyCTL", ApplyGovernance),
    Second("ClusterMeshRule", "ClusterMeshRuleV3ApplyCTL", ApplyGovernance),
    Second("ClusterNetworkPolicyRule", "ClusterNetworkPolicyRuleV3ApplyCTL", ApplyGovernance),
    Second("ClusterMeshPolicy", "ClusterMeshPolicyV3ApplyCTL", ApplyGovernance),
    Second("NamespaceNetworkPolicy", "NamespaceNetworkPolicyV3ApplyCTL", ApplyGovernance),
    Second("NamespaceMeshRule", "NamespaceMeshRuleV3ApplyCTL", ApplyGovernance),
    Second("NamespaceNetworkPolicyRule", "NamespaceNetworkPolicyRuleV3ApplyCTL", ApplyGovernance),
    Second("NamespaceMeshPolicy", "NamespaceMeshPolicyV3ApplyCTL", ApplyGovernance),
    Second("ContainerRegistry", "ContainerRegistryV3ApplyCTL", ApplyDeliveryPlain),
    Second("CostProfile", "CostProfileV3ApplyCTL", ApplyGovernance),
    Second("Credentials", "CredentialsV3ApplyCTL", ApplyCredentials),
    Second("ChargebackGroup", "ChargebackGroupV3ApplyCTL", ApplyGovernance),
    Second("ChargebackGroupReport", "ChargebackGroupReportV3ApplyCTL", ApplyGovernance),
    Second("ChargebackShare", "ChargebackShareV3ApplyCTL", ApplyGovernance),
    Second("TagGroup", "TagGroupV3ApplyCTL", ApplyGovernance),
    Second("ProjectTagsAssociation", "ProjectTagAssocV3ApplyCTL", ApplyGovernance),
    Second("FleetPlan", "FleetPlanV3Apply", ApplyFleetPlan),
    Second("ChargebackCommonServicesPolicy", "ChargebackCommonServicesPolicyV3ApplyCTL", ApplyGovernance),
    Second("Override", "ClusterOverrideV3ApplyCTL", ApplyDeliveryPlain),
    Second("AddonOverride", "ClusterOverrideV3ApplyCTL", ApplyDeliveryPlain),
    Second("ClusterQuotaOverride", "ClusterOverrideV3ApplyCTL", ApplyDeliveryPlain),
    Second("HOVURule", "HOVURuleV3ApplyCTL", ApplyGovernance),
    Second("HOVUPolicy", "HOVUPolicyV3ApplyCTL", ApplyGovernance),
    Second("CustomRole", "CustomRoleV3ApplyCTL", ApplyGovernance),
    Second("Environment", "EnvironmentV1ApplyCTL", ApplyEnvironmentKind),
    Second("EnvironmentTemplate", "EnvironmentTemplateV1ApplyCTL", ApplyEnvironmentKind),
    Second("ResourceTemplate", "ResourceTemplateV1ApplyCTL", ApplyEnvironmentKind),
    Second("ConfigContext", "ConfigContextV1ApplyCTL", ApplyEnvironmentKind),
    Second("Driver", "DriverV1ApplyCTL", ApplyEnvironmentKind),
    Second("WorkflowHandler", "WorkflowHandlerV1ApplyCTL", ApplyEnvironmentKind),
    Second("BreakGlassAccess", "BreakGlassAccessV3ApplyCTL", ApplyGovernance),
    Second("AgentPool", "AgentPoolApply", ApplyAgentPool),
};

}  // namespace

std::span<const ApplyRow> ApplyTable() { return kApplyRows; }

}  // namespace tkctl::commands::apply
