// The create, get and delete commands of the governance kinds, one table per verb: access
// (break-glass access, custom roles, the zero-trust kubectl access policies and rules), OPA
// constraints, templates and policies, the installation profiles a blueprint names, the
// chargeback kinds, tags, the mesh and network policies and rules, and secret provider classes.
//
// Create is from files only for the access kinds, OPA constraints and templates and secret
// provider classes (create also serves the update verb of the access kinds); the other kinds are
// also created from a bare name (a policy or profile in the configured project). The mesh and
// network kinds are created through `apply -f`. Deleting a network policy or rule from a file
// uses the file's project; a mesh policy or rule is deleted in the configured project. A tag
// kind's reads (and the tag group's delete) use the typed client's own user agent and carry the
// command's debug switch.
#include "pkg/commands/governance/members.h"
#include "pkg/commands/governance/samples.h"
#include "pkg/commands/governance/typed_family.h"
#include "pkg/commands/kind_table.h"
#include "pkg/governance/facts.h"

namespace tkctl::commands::governance {
namespace {

namespace typed = hub::client::typed;

// The OPA profile's client always checks certificates and sends its own user agent.
constexpr Road kOPAProfileRoad{.plain_client = true};
constexpr Road kTagPlainRoad{.plain_client = true, .debug_context = true};

// The help of -f and the refusals most deletes share.
constexpr std::string_view kConstraintUsage = "Use this flag to create a constraint using a YAML file";
constexpr char kPolicyRefusal[] = "please provide config file or name for deleting a policy. See examples: \n%s";
constexpr char kRuleRefusal[] = "please provide config file or name for deleting a rule. See examples: \n%s";
constexpr char kProfileRefusal[] = "please provide config file or name for deleting a profile. See examples: \n%s";

constexpr Named<CreateMember> kCreates[] = {
    // Access: break-glass access, custom roles and the zero-trust kubectl access policies and
    // rules.
    {members::CreateBreakGlassAccessOptions,
     {.kind = &typed::BreakGlassAccessFacts,
      .noun = "breakGlassAccess",
      .sample = samples::kBreakGlassAccess,
      .file_only = "breakGlassAccess"}},
    {members::CreateCustomRoleOptions,
     {.kind = &typed::CustomRoleFacts,
      .noun = "customrole",
      .sample = samples::kCustomRole,
      .file_only = "customrole"}},
    {members::CreateHOVUPolicyOptions,
     {.kind = &typed::HOVUPolicyFacts,
      .noun = "hovupolicy",
      .sample = samples::kHOVUPolicy,
      .file_only = "hovupolicy"}},
    {members::CreateHOVURuleOptions,
     {.kind = &typed::HOVURuleFacts,
      .noun = "hovurule",
      .sample = samples::kHOVURule,
      .file_only = "hovurule"}},
    // OPA constraints, constraint templates and policies.
    {members::CreateConstraintOptions,
     {.kind = &typed::OPAConstraintFacts,
      .noun = "constraint",
      .sample = samples::kOPAConstraint,
      .file_only = "constraint"}},
    {members::CreateConstraintTemplateOptions,
     {.kind = &typed::OPAConstraintTemplateFacts,
      .noun = "constraint",
      .sample = samples::kOPAConstraintTemplate,
      .file_only = "constrainttemplate"}},
    {members::CreatePolicyOptions,
     {.kind = &typed::OPAPolicyFacts,
      .noun = "policy",
      .sample = samples::kOPAPolicy,
      .named_project = true}},
    // The installation profiles a blueprint names.
    {members::CreateCostProfileOptions,
     {.kind = &typed::CostProfileFacts,
      .noun = "cost profile",
      .sample = samples::kCostProfile,
      .named_project = true}},
    {members::CreateMeshProfileOptions,
     {.kind = &typed::MeshProfileFacts,
      .noun = "mesh profile",
      .sample = samples::kMeshProfile,
      .named_project = true}},
    {members::CreateNetworkPolicyProfileOptions,
     {.kind = &typed::NetworkPolicyProfileFacts,
      .noun = "network profile",
      .sample = samples::kNetworkPolicyProfile,
      .named_project = true}},
    {members::CreateProfileOptions,
     {.kind = &typed::OPAProfileFacts,
      .noun = "profile",
      .sample = samples::kOPAProfile,
      .named_project = true,
      .road = kOPAProfileRoad}},
    // Chargeback groups, shares, the common-services policy and a group's reports.
    {members::CreateChargebackGroupOptions,
     {.kind = &typed::ChargebackGroupFacts,
      .noun = "chargeback group",
      .sample = samples::kChargebackGroup}},
    {members::CreateChargebackShareOptions,
     {.kind = &typed::ChargebackShareFacts,
      .noun = "chargeback group",
      .sample = samples::kChargebackShare}},
    // Tag groups and project tag associations.
    {members::CreateTagGroupOptions,
     {.kind = &typed::TagGroupFacts,
      .noun = "tag-group",
      .sample = samples::kTagGroup,
      .named_description = false}},
    {members::CreateProjTagAssocOptions,
     {.kind = &typed::ProjectTagsAssociationFacts,
      .noun = "project tag assoc",
      .sample = samples::kProjectTagsAssociation}},
    // Secret provider classes.
    {members::CreateSecretProviderClassOptions,
     {.kind = &typed::SecretProviderClassFacts,
      .noun = "constraint",
      .sample = samples::kSecretProviderClass,
      .file_only = "constraint"}},
};
TKCTL_REGISTER_EACH(CreateTypedOptions, kCreates);

constexpr Named<GetMember> kGets[] = {
    // Access: break-glass access, custom roles and the zero-trust kubectl access policies and
    // rules.
    {members::GetBreakGlassAccessOptions, {.kind = &typed::BreakGlassAccessFacts}},
    {members::GetCustomRoleOptions, {.kind = &typed::CustomRoleFacts, .list = GetMember::kNewestFirst}},
    {members::GetHOVUPolicyOptions, {.kind = &typed::HOVUPolicyFacts}},
    {members::GetHOVURuleOptions, {.kind = &typed::HOVURuleFacts}},
    // OPA constraints, constraint templates and policies.
    {members::GetConstraintOptions, {.kind = &typed::OPAConstraintFacts}},
    {members::GetConstraintTemplateOptions, {.kind = &typed::OPAConstraintTemplateFacts}},
    {members::GetPolicyOptions, {.kind = &typed::OPAPolicyFacts}},
    // The installation profiles a blueprint names.
    {members::GetCostProfileOptions, {.kind = &typed::CostProfileFacts}},
    {members::GetMeshProfileOptions, {.kind = &typed::MeshProfileFacts}},
    {members::GetNetworkPolicyProfileOptions, {.kind = &typed::NetworkPolicyProfileFacts}},
    {members::GetProfileOptions, {.kind = &typed::OPAProfileFacts, .road = kOPAProfileRoad}},
    // Chargeback groups, shares, the common-services policy and a group's reports.
    // A group is shown with its status, which counts the reports generated.
    {members::GetChargebackGroupOptions, {.kind = &typed::ChargebackGroupFacts, .status = true}},
    // The platform keeps one share setting: listing reads it.
    {members::GetChargebackShareOptions, {.kind = &typed::ChargebackShareFacts, .list = GetMember::kOneGet}},
    {members::GetChargebackGroupReportOptions, {.kind = &typed::ChargebackGroupReportFacts}},
    {members::GetChargebackCommonServicesPolicyOptions, {.kind = &typed::ChargebackCommonServicesPolicyFacts}},
    // Tag groups and project tag associations.
    {members::GetTagGroupOptions, {.kind = &typed::TagGroupFacts, .road = kTagPlainRoad}},
    {members::GetProjTagAssocOptions, {.kind = &typed::ProjectTagsAssociationFacts, .road = kTagPlainRoad}},
    // The cluster and namespace mesh and network policies and rules.
    {members::GetClusterMeshPolicyOptions, {.kind = &typed::ClusterMeshPolicyFacts}},
    {members::GetClusterMeshRuleOptions, {.kind = &typed::ClusterMeshRuleFacts}},
    {members::GetClusterNetworkPolicyOptions, {.kind = &typed::ClusterNetworkPolicyFacts}},
    {members::GetClusterNetworkPolicyRuleOptions, {.kind = &typed::ClusterNetworkPolicyRuleFacts}},
    {members::GetNamespaceMeshPolicyOptions, {.kind = &typed::NamespaceMeshPolicyFacts}},
    {members::GetNamespaceMeshRuleOptions, {.kind = &typed::NamespaceMeshRuleFacts}},
    {members::GetNamespaceNetworkPolicyOptions, {.kind = &typed::NamespaceNetworkPolicyFacts}},
    {members::GetNamespaceNetworkPolicyRuleOptions, {.kind = &typed::NamespaceNetworkPolicyRuleFacts}},
    // Secret provider classes.
    // The list is always the table.
    {members::GetSecretProviderClassOptions, {.kind = &typed::SecretProviderClassFacts, .list = GetMember::kTableOnly}},
};
TKCTL_REGISTER_EACH(GetTypedOptions, kGets);

constexpr Named<DeleteMember> kDeletes[] = {
    // Access: break-glass access, custom roles and the zero-trust kubectl access policies and
    // rules.
    {members::DeleteBreakGlassAccessOptions,
     {.kind = &typed::BreakGlassAccessFacts,
      .usage = "Use this flag to delete a breakglassaccess using a YAML file",
      .refusal = "please provide config file or name for deleting a breakglassaccess. See examples: \n%s",
      .sample = samples::kBreakGlassAccess}},
    {members::DeleteCustomRoleOptions,
     {.kind = &typed::CustomRoleFacts,
      .usage = "Use this flag to delete a customrole using a YAML file",
      .refusal = "please provide config file or name for deleting a customrole. See examples: \n%s",
      .sample = samples::kCustomRole}},
    {members::DeleteHOVUPolicyOptions,
     {.kind = &typed::HOVUPolicyFacts,
      .usage = "Use this flag to delete a hovupolicy using a YAML file",
      .refusal = "please provide config file or name for deleting a hovupolicy. See examples: \n%s",
      .sample = samples::kHOVUPolicy}},
    {members::DeleteHOVURuleOptions,
     {.kind = &typed::HOVURuleFacts,
      .usage = "Use this flag to delete a hovurule using a YAML file",
      .refusal = "please provide config file or name for deleting a hovurule. See examples: \n%s",
      .sample = samples::kHOVURule}},
    // OPA constraints, constraint templates and policies.
    {members::DeleteConstraintOptions,
     {.kind = &typed::OPAConstraintFacts,
      .usage = "Use this flag to delete a constraint using a YAML file",
      .refusal = "please provide config file or name for deleting a constraint. See examples: \n%s",
      .sample = samples::kOPAConstraint,
      .file_project = true}},
    {members::DeleteConstraintTemplateOptions,
     {.kind = &typed::OPAConstraintTemplateFacts,
      .usage = kConstraintUsage,
      .refusal = "please provide config file or name for deleting a constraint template. See examples: \n%s",
      .sample = samples::kOPAConstraint,
      .file_project = true}},
    {members::DeletePolicyOptions,
     {.kind = &typed::OPAPolicyFacts,
      .usage = kConstraintUsage,
      .refusal = kPolicyRefusal,
      .sample = samples::kOPAConstraint,
      .file_project = true}},
    // The installation profiles a blueprint names.
    {members::DeleteCostProfileOptions,
     {.kind = &typed::CostProfileFacts,
      .usage = kConstraintUsage,
      .refusal = kProfileRefusal,
      .sample = samples::kCostProfile}},
    {members::DeleteMeshProfileOptions,
     {.kind = &typed::MeshProfileFacts,
      .usage = kConstraintUsage,
      .refusal = kProfileRefusal,
      .sample = samples::kMeshProfile}},
    {members::DeleteNetworkPolicyProfileOptions,
     {.kind = &typed::NetworkPolicyProfileFacts,
      .usage = kConstraintUsage,
      .refusal = kPolicyRefusal,
      .sample = samples::kNetworkPolicyProfile,
      .file_project = true}},
    {members::DeleteProfileOptions,
     {.kind = &typed::OPAProfileFacts,
      .usage = kConstraintUsage,
      .refusal = kPolicyRefusal,
      .sample = samples::kOPAConstraint,
      .road = kOPAProfileRoad}},
    // Chargeback groups, shares, the common-services policy and a group's reports.
    {members::DeleteChargebackGroupOptions,
     {.kind = &typed::ChargebackGroupFacts,
      .usage = kConstraintUsage,
      .refusal = kProfileRefusal,
      .sample = samples::kChargebackGroup}},
    {members::DeleteChargebackCommonServicesPolicyOptions,
     {.kind = &typed::ChargebackCommonServicesPolicyFacts,
      .usage = kConstraintUsage,
      .refusal = kPolicyRefusal,
      .sample = samples::kChargebackCommonServicesPolicy}},
    // Tag groups and project tag associations.
    {members::DeleteTagGroupOptions,
     {.kind = &typed::TagGroupFacts,
      .usage = "Use this flag to delete a taggroup using a YAML file",
      .refusal = "please provide config file or name to delete a taggroup. See examples: \n%s",
      .sample = samples::kTagGroup,
      .file_project = true,
      .road = kTagPlainRoad}},
    {members::DeleteProjTagAssocOptions,
     {.kind = &typed::ProjectTagsAssociationFacts,
      .usage = "Use this flag to delete project tag association using a YAML file",
      .refusal = "please provide config file or name to delete project tag assoc. See examples: \n%s",
      .sample = samples::kProjectTagsAssociation,
      .file_project = true,
      .road = {.debug_context = true}}},
    // The cluster and namespace mesh and network policies and rules.
    {members::DeleteClusterMeshPolicyOptions,
     {.kind = &typed::ClusterMeshPolicyFacts,
      .usage = kConstraintUsage,
      .refusal = kPolicyRefusal,
      .sample = samples::kClusterMeshPolicy}},
    {members::DeleteClusterMeshRuleOptions,
     {.kind = &typed::ClusterMeshRuleFacts,
      .usage = kConstraintUsage,
      .refusal = kRuleRefusal,
      .sample = samples::kClusterMeshRule}},
    {members::DeleteClusterNetworkPolicyOptions,
     {.kind = &typed::ClusterNetworkPolicyFacts,
      .usage = kConstraintUsage,
      .refusal = kPolicyRefusal,
      .sample = samples::kClusterNetworkPolicy,
      .file_project = true}},
    {members::DeleteClusterNetworkPolicyRuleOptions,
     {.kind = &typed::ClusterNetworkPolicyRuleFacts,
      .usage = kConstraintUsage,
      .refusal = kPolicyRefusal,
      .sample = samples::kClusterNetworkPolicyRule,
      .file_project = true}},
    {members::DeleteNamespaceMeshPolicyOptions,
     {.kind = &typed::NamespaceMeshPolicyFacts,
      .usage = kConstraintUsage,
      .refusal = kPolicyRefusal,
      .sample = samples::kNamespaceMeshPolicy}},
    {members::DeleteNamespaceMeshRuleOptions,
     {.kind = &typed::NamespaceMeshRuleFacts,
      .usage = kConstraintUsage,
      .refusal = kRuleRefusal,
      .sample = samples::kNamespaceMeshRule}},
    {members::DeleteNamespaceNetworkPolicyOptions,
     {.kind = &typed::NamespaceNetworkPolicyFacts,
      .usage = kConstraintUsage,
      .refusal = kPolicyRefusal,
      .sample = samples::kNamespaceNetworkPolicy,
      .file_project = true}},
    {members::DeleteNamespaceNetworkPolicyRuleOptions,
     {.kind = &typed::NamespaceNetworkPolicyRuleFacts,
      .usage = kConstraintUsage,
      .refusal = kPolicyRefusal,
      .sample = samples::kNamespaceNetworkPolicyRule,
      .file_project = true}},
    // Secret provider classes.
    {members::DeleteSecretProviderClassOptions,
     {.kind = &typed::SecretProviderClassFacts,
      .usage = "Use this flag to delete a secret provider class using a YAML file",
      .refusal = "please provide config file or name for deleting a secret provider class. See examples: \n%s",
      .sample = samples::kSecretProviderClass,
      .file_project = true}},
};
TKCTL_REGISTER_EACH(DeleteTypedOptions, kDeletes);

}  // namespace
}  // namespace tkctl::commands::governance
