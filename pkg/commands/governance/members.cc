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
#include "pkg/commands/governance/samples.h"
#include "pkg/commands/governance/typed_family.h"
#include "pkg/commands/kind_table.h"

namespace tkctl::commands::governance {
namespace {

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
    {"CreateBreakGlassAccessOptions",
     {.kind = "BreakGlassAccess",
      .noun = "breakGlassAccess",
      .sample = samples::kBreakGlassAccess,
      .file_only = "breakGlassAccess"}},
    {"CreateCustomRoleOptions",
     {.kind = "CustomRole",
      .noun = "customrole",
      .sample = samples::kCustomRole,
      .file_only = "customrole"}},
    {"CreateHOVUPolicyOptions",
     {.kind = "HOVUPolicy",
      .noun = "hovupolicy",
      .sample = samples::kHOVUPolicy,
      .file_only = "hovupolicy"}},
    {"CreateHOVURuleOptions",
     {.kind = "HOVURule",
      .noun = "hovurule",
      .sample = samples::kHOVURule,
      .file_only = "hovurule"}},
    // OPA constraints, constraint templates and policies.
    {"CreateConstraintOptions",
     {.kind = "OPAConstraint",
      .noun = "constraint",
      .sample = samples::kOPAConstraint,
      .file_only = "constraint"}},
    {"CreateConstraintTemplateOptions",
     {.kind = "OPAConstraintTemplate",
      .noun = "constraint",
      .sample = samples::kOPAConstraintTemplate,
      .file_only = "constrainttemplate"}},
    {"CreatePolicyOptions",
     {.kind = "OPAPolicy",
      .noun = "policy",
      .sample = samples::kOPAPolicy,
      .named_project = true}},
    // The installation profiles a blueprint names.
    {"CreateCostProfileOptions",
     {.kind = "CostProfile",
      .noun = "cost profile",
      .sample = samples::kCostProfile,
      .named_project = true}},
    {"CreateMeshProfileOptions",
     {.kind = "MeshProfile",
      .noun = "mesh profile",
      .sample = samples::kMeshProfile,
      .named_project = true}},
    {"CreateNetworkPolicyProfileOptions",
     {.kind = "NetworkPolicyProfile",
      .noun = "network profile",
      .sample = samples::kNetworkPolicyProfile,
      .named_project = true}},
    {"CreateProfileOptions",
     {.kind = "OPAProfile",
      .noun = "profile",
      .sample = samples::kOPAProfile,
      .named_project = true,
      .road = kOPAProfileRoad}},
    // Chargeback groups, shares, the common-services policy and a group's reports.
    {"CreateChargebackGroupOptions",
     {.kind = "ChargebackGroup",
      .noun = "chargeback group",
      .sample = samples::kChargebackGroup}},
    {"CreateChargebackShareOptions",
     {.kind = "ChargebackShare",
      .noun = "chargeback group",
      .sample = samples::kChargebackShare}},
    // Tag groups and project tag associations.
    {"CreateTagGroupOptions",
     {.kind = "TagGroup",
      .noun = "tag-group",
      .sample = samples::kTagGroup,
      .named_description = false}},
    {"CreateProjTagAssocOptions",
     {.kind = "ProjectTagsAssociation",
      .noun = "project tag assoc",
      .sample = samples::kProjectTagsAssociation}},
    // Secret provider classes.
    {"CreateSecretProviderClassOptions",
     {.kind = "SecretProviderClass",
      .noun = "constraint",
      .sample = samples::kSecretProviderClass,
      .file_only = "constraint"}},
};
TKCTL_REGISTER_EACH(CreateTypedOptions, kCreates);

constexpr Named<GetMember> kGets[] = {
    // Access: break-glass access, custom roles and the zero-trust kubectl access policies and
    // rules.
    {"GetBreakGlassAccessOptions", {.kind = "BreakGlassAccess"}},
    {"GetCustomRoleOptions", {.kind = "CustomRole", .list = GetMember::kNewestFirst}},
    {"GetHOVUPolicyOptions", {.kind = "HOVUPolicy"}},
    {"GetHOVURuleOptions", {.kind = "HOVURule"}},
    // OPA constraints, constraint templates and policies.
    {"GetConstraintOptions", {.kind = "OPAConstraint"}},
    {"GetConstraintTemplateOptions", {.kind = "OPAConstraintTemplate"}},
    {"GetPolicyOptions", {.kind = "OPAPolicy"}},
    // The installation profiles a blueprint names.
    {"GetCostProfileOptions", {.kind = "CostProfile"}},
    {"GetMeshProfileOptions", {.kind = "MeshProfile"}},
    {"GetNetworkPolicyProfileOptions", {.kind = "NetworkPolicyProfile"}},
    {"GetProfileOptions", {.kind = "OPAProfile", .road = kOPAProfileRoad}},
    // Chargeback groups, shares, the common-services policy and a group's reports.
    // A group is shown with its status, which counts the reports generated.
    {"GetChargebackGroupOptions", {.kind = "ChargebackGroup", .status = true}},
    // The platform keeps one share setting: listing reads it.
    {"GetChargebackShareOptions", {.kind = "ChargebackShare", .list = GetMember::kOneGet}},
    {"GetChargebackGroupReportOptions", {.kind = "ChargebackGroupReport"}},
    {"GetChargebackCommonServicesPolicyOptions", {.kind = "ChargebackCommonServicesPolicy"}},
    // Tag groups and project tag associations.
    {"GetTagGroupOptions", {.kind = "TagGroup", .road = kTagPlainRoad}},
    {"GetProjTagAssocOptions", {.kind = "ProjectTagsAssociation", .road = kTagPlainRoad}},
    // The cluster and namespace mesh and network policies and rules.
    {"GetClusterMeshPolicyOptions", {.kind = "ClusterMeshPolicy"}},
    {"GetClusterMeshRuleOptions", {.kind = "ClusterMeshRule"}},
    {"GetClusterNetworkPolicyOptions", {.kind = "ClusterNetworkPolicy"}},
    {"GetClusterNetworkPolicyRuleOptions", {.kind = "ClusterNetworkPolicyRule"}},
    {"GetNamespaceMeshPolicyOptions", {.kind = "NamespaceMeshPolicy"}},
    {"GetNamespaceMeshRuleOptions", {.kind = "NamespaceMeshRule"}},
    {"GetNamespaceNetworkPolicyOptions", {.kind = "NamespaceNetworkPolicy"}},
    {"GetNamespaceNetworkPolicyRuleOptions", {.kind = "NamespaceNetworkPolicyRule"}},
    // Secret provider classes.
    // The list is always the table.
    {"GetSecretProviderClassOptions", {.kind = "SecretProviderClass", .list = GetMember::kTableOnly}},
};
TKCTL_REGISTER_EACH(GetTypedOptions, kGets);

constexpr Named<DeleteMember> kDeletes[] = {
    // Access: break-glass access, custom roles and the zero-trust kubectl access policies and
    // rules.
    {"DeleteBreakGlassAccessOptions",
     {.kind = "BreakGlassAccess",
      .usage = "Use this flag to delete a breakglassaccess using a YAML file",
      .refusal = "please provide config file or name for deleting a breakglassaccess. See examples: \n%s",
      .sample = samples::kBreakGlassAccess}},
    {"DeleteCustomRoleOptions",
     {.kind = "CustomRole",
      .usage = "Use this flag to delete a customrole using a YAML file",
      .refusal = "please provide config file or name for deleting a customrole. See examples: \n%s",
      .sample = samples::kCustomRole}},
    {"DeleteHOVUPolicyOptions",
     {.kind = "HOVUPolicy",
      .usage = "Use this flag to delete a hovupolicy using a YAML file",
      .refusal = "please provide config file or name for deleting a hovupolicy. See examples: \n%s",
      .sample = samples::kHOVUPolicy}},
    {"DeleteHOVURuleOptions",
     {.kind = "HOVURule",
      .usage = "Use this flag to delete a hovurule using a YAML file",
      .refusal = "please provide config file or name for deleting a hovurule. See examples: \n%s",
      .sample = samples::kHOVURule}},
    // OPA constraints, constraint templates and policies.
    {"DeleteConstraintOptions",
     {.kind = "OPAConstraint",
      .usage = "Use this flag to delete a constraint using a YAML file",
      .refusal = "please provide config file or name for deleting a constraint. See examples: \n%s",
      .sample = samples::kOPAConstraint,
      .file_project = true}},
    {"DeleteConstraintTemplateOptions",
     {.kind = "OPAConstraintTemplate",
      .usage = kConstraintUsage,
      .refusal = "please provide config file or name for deleting a constraint template. See examples: \n%s",
      .sample = samples::kOPAConstraint,
      .file_project = true}},
    {"DeletePolicyOptions",
     {.kind = "OPAPolicy",
      .usage = kConstraintUsage,
      .refusal = kPolicyRefusal,
      .sample = samples::kOPAConstraint,
      .file_project = true}},
    // The installation profiles a blueprint names.
    {"DeleteCostProfileOptions",
     {.kind = "CostProfile",
      .usage = kConstraintUsage,
      .refusal = kProfileRefusal,
      .sample = samples::kCostProfile}},
    {"DeleteMeshProfileOptions",
     {.kind = "MeshProfile",
      .usage = kConstraintUsage,
      .refusal = kProfileRefusal,
      .sample = samples::kMeshProfile}},
    {"DeleteNetworkPolicyProfileOptions",
     {.kind = "NetworkPolicyProfile",
      .usage = kConstraintUsage,
      .refusal = kPolicyRefusal,
      .sample = samples::kNetworkPolicyProfile,
      .file_project = true}},
    {"DeleteProfileOptions",
     {.kind = "OPAProfile",
      .usage = kConstraintUsage,
      .refusal = kPolicyRefusal,
      .sample = samples::kOPAConstraint,
      .road = kOPAProfileRoad}},
    // Chargeback groups, shares, the common-services policy and a group's reports.
    {"DeleteChargebackGroupOptions",
     {.kind = "ChargebackGroup",
      .usage = kConstraintUsage,
      .refusal = kProfileRefusal,
      .sample = samples::kChargebackGroup}},
    {"DeleteChargebackCommonServicesPolicyOptions",
     {.kind = "ChargebackCommonServicesPolicy",
      .usage = kConstraintUsage,
      .refusal = kPolicyRefusal,
      .sample = samples::kChargebackCommonServicesPolicy}},
    // Tag groups and project tag associations.
    {"DeleteTagGroupOptions",
     {.kind = "TagGroup",
      .usage = "Use this flag to delete a taggroup using a YAML file",
      .refusal = "please provide config file or name to delete a taggroup. See examples: \n%s",
      .sample = samples::kTagGroup,
      .file_project = true,
      .road = kTagPlainRoad}},
    {"DeleteProjTagAssocOptions",
     {.kind = "ProjectTagsAssociation",
      .usage = "Use this flag to delete project tag association using a YAML file",
      .refusal = "please provide config file or name to delete project tag assoc. See examples: \n%s",
      .sample = samples::kProjectTagsAssociation,
      .file_project = true,
      .road = {.debug_context = true}}},
    // The cluster and namespace mesh and network policies and rules.
    {"DeleteClusterMeshPolicyOptions",
     {.kind = "ClusterMeshPolicy",
      .usage = kConstraintUsage,
      .refusal = kPolicyRefusal,
      .sample = samples::kClusterMeshPolicy}},
    {"DeleteClusterMeshRuleOptions",
     {.kind = "ClusterMeshRule",
      .usage = kConstraintUsage,
      .refusal = kRuleRefusal,
      .sample = samples::kClusterMeshRule}},
    {"DeleteClusterNetworkPolicyOptions",
     {.kind = "ClusterNetworkPolicy",
      .usage = kConstraintUsage,
      .refusal = kPolicyRefusal,
      .sample = samples::kClusterNetworkPolicy,
      .file_project = true}},
    {"DeleteClusterNetworkPolicyRuleOptions",
     {.kind = "ClusterNetworkPolicyRule",
      .usage = kConstraintUsage,
      .refusal = kPolicyRefusal,
      .sample = samples::kClusterNetworkPolicyRule,
      .file_project = true}},
    {"DeleteNamespaceMeshPolicyOptions",
     {.kind = "NamespaceMeshPolicy",
      .usage = kConstraintUsage,
      .refusal = kPolicyRefusal,
      .sample = samples::kNamespaceMeshPolicy}},
    {"DeleteNamespaceMeshRuleOptions",
     {.kind = "NamespaceMeshRule",
      .usage = kConstraintUsage,
      .refusal = kRuleRefusal,
      .sample = samples::kNamespaceMeshRule}},
    {"DeleteNamespaceNetworkPolicyOptions",
     {.kind = "NamespaceNetworkPolicy",
      .usage = kConstraintUsage,
      .refusal = kPolicyRefusal,
      .sample = samples::kNamespaceNetworkPolicy,
      .file_project = true}},
    {"DeleteNamespaceNetworkPolicyRuleOptions",
     {.kind = "NamespaceNetworkPolicyRule",
      .usage = kConstraintUsage,
      .refusal = kPolicyRefusal,
      .sample = samples::kNamespaceNetworkPolicyRule,
      .file_project = true}},
    // Secret provider classes.
    {"DeleteSecretProviderClassOptions",
     {.kind = "SecretProviderClass",
      .usage = "Use this flag to delete a secret provider class using a YAML file",
      .refusal = "please provide config file or name for deleting a secret provider class. See examples: \n%s",
      .sample = samples::kSecretProviderClass,
      .file_project = true}},
};
TKCTL_REGISTER_EACH(DeleteTypedOptions, kDeletes);

}  // namespace
}  // namespace tkctl::commands::governance
