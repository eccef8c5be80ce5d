// The order in which `delete -f` works through a resource file's groups: what lives in a
// project before the project, container registries last. Every failure is reported in
// the row's line and the next document follows.
#include "pkg/apps/agent/agent.h"
#include "pkg/apps/pipeline/pipeline.h"
#include "pkg/apps/repository/repository.h"
#include "pkg/apps/trigger/trigger.h"
#include "pkg/commands/apply/cluster_v1.h"
#include "pkg/commands/apply/credentials_rows.h"
#include "pkg/commands/apply/delivery_rows.h"
#include "pkg/commands/apply/environment_rows.h"
#include "pkg/commands/apply/governance_rows.h"
#include "pkg/commands/apply/gitops_rows.h"
#include "pkg/commands/apply/provisioner_rows.h"
#include "pkg/commands/apply/template_rows.h"
#include "pkg/commands/apply/typed_road.h"
#include "pkg/commands/apply/org_rows.h"
#include "pkg/commands/apply/walk.h"
#include "pkg/infra/infraprovisioner/infraprovisioner.h"

namespace tkctl::commands::apply {
namespace {

// Each row joins a kind's key with its two message formats, a reader and a remover. Row order is
// deletion order: with a Project, a Cluster and a Workload in one file, the Workload goes first
// and the Project last. The reader turns a document into the DeleteTarget its remover receives, so
// the two must fit: ReadDeliveryOrReport can return a target without an object, which
// RemoveDelivery checks for, while RemoveInConfiguredProject dereferences the object straight
// away. The key also picks the decoder in the delivery, environment and governance rows, so
// changing it changes which kind is looked up there.
const DeleteRow kDeleteRows[] = {
    {"Pipelinev2", "DeletePipeline", {}, "Failed to delete pipeline. Reason: %s\n", ReadHeaderTarget,
     RemoveOlderForm<pipeline::DeletePipeline>},
    {"Pipeline", "PipelineV3DeleteWithName", "delete Pipeline '%s' in project '%s'",
     "Failed to delete pipeline. Reason: %s\n", ReadHeaderTarget, RemovePipelineV3},
    {"Triggerv2", "DeleteTrigger", {}, "Failed to delete trigger. Reason: %s\n", ReadHeaderTarget,
     RemoveOlderForm<trigger::DeleteTrigger>},
    {"Workload", "WorkloadV3DeleteWithName", "delete Workload '%s' in project '%s'",
     "Failed to delete Workload. Reason: %s\n", ReadDelivery, RemoveDelivery},
    {"WorkloadTemplate", "WorkloadtemplateV3Delete", "delete Workloadtemplate '%s' in project '%s'",
     "Failed to delete WorkloadTemplate. Reason: %s\n", ReadDeliveryOrReport, RemoveDelivery},
    {"Agentv2", "DeleteAgent", {}, "Failed to delete agent. Reason: %s\n", ReadHeaderTarget,
     RemoveOlderForm<agent::DeleteAgent>},
    {"Agent", "AgentV3Delete", "delete Agent '%s' in project '%s'", "Failed to delete agent. Reason: %s\n",
     ReadHeaderTarget, RemoveAgentV3},
    {"SecretStore", "SecretStoreV3Delete", "delete SecretStore '%s' in project '%s'",
     "Failed to delete SecretStore. Reason: %s\n", TypedRead, TypedDelete},
    {"Repositoryv2", "DeleteRepository", {}, "Failed to delete repository. Reason: %s\n", ReadHeaderTarget,
     RemoveOlderForm<repository::DeleteRepository>},
    {"Repository", "RepositoryV3Delete", "delete Repository '%s' in project '%s'",
     "Failed to delete Repository. Reason: %s\n", ReadDelivery, RemoveDelivery},
    {"InfraProvisionerv2", "DeleteInfraProvisioner", {}, "Failed to delete infra-provisioner. Reason: %s\n",
     ReadHeaderTarget, RemoveOlderForm<infraprovisioner::DeleteInfraProvisioner>},
    {"InfraProvisioner", "InfraProvisionerV3Delete", "delete InfraProvisioner '%s' in project '%s'",
     "Failed to delete infra-provisionerV3. Reason: %s\n", ReadHeaderTarget, RemoveInfraProvisionerV3},
    {"OPAConstraintTemplate", "ConstrainttemplateV3Delete", "delete OPAConstraintTemplate '%s' in project '%s'",
     "Failed to delete OPAConstraintTemplate. Reason: %s\n",
     ReadGovernance, RemoveGovernance},
    {"OPAConstraint", "ConstraintV3Delete", "delete OPAConstraint '%s' in project '%s'",
     "Failed to delete OPAConstraint. Reason: %s\n",
     ReadGovernance, RemoveGovernance},
    {"OPAPolicy", "PolicyV3Delete", "delete OPAPolicy '%s' in project '%s'",
     "Failed to delete OPAPolicy. Reason: %s\n",
     ReadGovernance, RemoveGovernance},
    {"SecretProviderClass", "SecretProviderClassV3Delete", "delete SecretProviderClass '%s' in project '%s'",
     "Failed to delete SecretProviderClass. Reason: %s\n",
     ReadGovernance, RemoveGovernance},
    {"NetworkPolicyProfile", "NetworkPolicyProfileV3Delete", "delete NetworkPolicyProfile '%s' in project '%s'",
     "Failed to delete NetworkPolicyProfile. Reason: %s\n",
     ReadGovernance, RemoveGovernance},
    {"ClusterNetworkPolicy", "ClusterNetworkPolicyV3Delete", "delete ClusterNetworkPolicy '%s' in project '%s'",
     "Failed to delete ClusterNetworkPolicy. Reason: %s\n",
     ReadGovernance, RemoveGovernance},
    {"ClusterNetworkPolicyRule", "ClusterNetworkPolicyRuleV3Delete",
     "delete ClusterNetworkPolicyRule '%s' in project '%s'", "Failed to delete ClusterNetworkPolicyRule. Reason: %s\n",
     ReadGovernance, RemoveGovernance},
    {"NamespaceNetworkPolicy", "NamespaceNetworkPolicyV3Delete",
     "delete NamespaceNetworkPolicy '%s' in project '%s'", "Failed to delete NamespaceNetworkPolicy. Reason: %s\n",
     ReadGovernance, RemoveGovernance},
    {"NamespaceNetworkPolicyRule", "NamespaceNetworkPolicyRuleV3Delete",
     "delete NamespaceNetworkPolicyRule '%s' in project '%s'",
     "Failed to delete NamespaceNetworkPolicyRule. Reason: %s\n",
     ReadGovernance, RemoveGovernance},
    {"Environment", "EnvironmentV1Delete", "delete Environment '%s' in project '%s'",
     "Failed to delete Environment. Reason: %s\n", ReadEnvironmentKind, RemoveEnvironmentKind},
    {"EnvironmentTemplate", "EnvironmentTemplateV1Delete", "delete EnvironmentTemplate '%s' in project '%s'",
     "Failed to delete EnvironmentTemplate. Reason: %s\n", ReadEnvironmentKind, RemoveEnvironmentKind},
    {"ResourceTemplate", "ResourceTemplateV1Delete", "delete ResourceTemplate '%s' in project '%s'",
     "Failed to delete ResourceTemplate. Reason: %s\n", ReadEnvironmentKind, RemoveEnvironmentKind},
    {"ConfigContext", "ConfigContextV1Delete", "delete ConfigContext '%s' in project '%s'",
     "Failed to delete ConfigContext. Reason: %s\n", ReadEnvironmentKind, RemoveEnvironmentKind},
    {"Driver", "DriverV1Delete", "delete Driver '%s' in project '%s'",
     "Failed to delete Driver. Reason: %s\n", ReadEnvironmentKind, RemoveEnvironmentKind},
    {"WorkflowHandler", "WorkflowHandlerV1Delete", "delete WorkflowHandler '%s' in project '%s'",
     "Failed to delete WorkflowHandler. Reason: %s\n", ReadEnvironmentKind, RemoveEnvironmentKind},
    {"Namespace", "NamespaceV3DeleteWithName", "delete namesapce '%s' in project '%s'",
     "Failed to delete Namespace. Reason: %s\n", ReadDelivery, RemoveNamespace},
    {"Cluster", "DeleteCluster", {}, "Failed to delete cluster. Reason: %s\n", ReadOlderForm,
     RemoveOlderFormCluster},
    {"ClusterTemplate", "DeleteClusterTemplate", {}, "Failed to delete cluster template. Reason: %s\n",
     ReadClusterTemplate, RemoveClusterTemplate},
    {"ClusterTemplateSnapshot", "DeleteClusterTemplateSnapshot", {},
     "Failed to delete cluster template snapshot. Reason: %s\n", ReadClusterTemplateSnapshot,
     RemoveClusterTemplateSnapshot},
    {"Blueprint", "BlueprintV3DeleteWithName", "delete Blueprint '%s' in project '%s'",
     "Failed to delete Blueprint. Reason: %s\n", ReadDelivery, RemoveDelivery},
    {"Addon", "AddonV3DeleteWithName", "delete Addon '%s' in project '%s'", "Failed to delete Addon. Reason: %s\n",
     ReadDelivery, RemoveAddon},
    {"Catalog", "CatalogV3Delete", "delete Catalog '%s' in project '%s'", "Failed to delete Catalog. Reason: %s\n",
     ReadDelivery, RemoveDelivery},
    {"Credentials", "CredentialsV3DeleteWithName", "delete Credential '%s' in project '%s'",
     "Failed to delete Credential. Reason: %s\n", ReadCredentials, RemoveCredentials},
    {"Project", "DeleteProjectByName", "delete  Project '%s'", "Failed to delete Project. Reason: %s\n", TypedRead,
     RemoveProject},
    {"ContainerRegistry", "ContainerRegistryV3Delete", "delete  cr '%s'",
     "Failed to delete ContainerRegistry. Reason: %s\n", ReadDelivery, RemoveInConfiguredProject},
};

}  // namespace

// The span only views the array, with no copy made; the array has static storage duration, so the
// view stays valid for the whole run. Its length comes from the array type, so a row added above
// is picked up without a count to update, and the place where it is inserted decides when its kind
// is deleted relative to the others.
std::span<const DeleteRow> DeleteTable() { return kDeleteRows; }

}  // namespace tkctl::commands::apply
