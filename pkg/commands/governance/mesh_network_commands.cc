// The get and delete commands of the cluster and namespace mesh and network policies and
// rules (they are created through `apply -f`). Deleting a network policy or rule from a file
// uses the file's project; a mesh policy or rule is deleted in the configured project.
#include "pkg/commands/governance/samples.h"
#include "pkg/commands/governance/typed_family.h"
#include "pkg/commands/registry.h"

namespace tkctl::commands::governance {
namespace {

constexpr std::string_view kConstraintUsage = "Use this flag to create a constraint using a YAML file";
constexpr char kPolicyRefusal[] = "please provide config file or name for deleting a policy. See examples: \n%s";
constexpr char kRuleRefusal[] = "please provide config file or name for deleting a rule. See examples: \n%s";

constexpr GetMember kGetClusterMeshPolicy{.kind = "ClusterMeshPolicy"};
constexpr GetMember kGetClusterMeshRule{.kind = "ClusterMeshRule"};
constexpr GetMember kGetClusterNetworkPolicy{.kind = "ClusterNetworkPolicy"};
constexpr GetMember kGetClusterNetworkPolicyRule{.kind = "ClusterNetworkPolicyRule"};
constexpr GetMember kGetNamespaceMeshPolicy{.kind = "NamespaceMeshPolicy"};
constexpr GetMember kGetNamespaceMeshRule{.kind = "NamespaceMeshRule"};
constexpr GetMember kGetNamespaceNetworkPolicy{.kind = "NamespaceNetworkPolicy"};
constexpr GetMember kGetNamespaceNetworkPolicyRule{.kind = "NamespaceNetworkPolicyRule"};

constexpr DeleteMember kDeleteClusterMeshPolicy{.kind = "ClusterMeshPolicy",
                                                .usage = kConstraintUsage,
                                                .refusal = kPolicyRefusal,
                                                .sample = samples::kClusterMeshPolicy};
constexpr DeleteMember kDeleteClusterMeshRule{.kind = "ClusterMeshRule",
                                              .usage = kConstraintUsage,
                                              .refusal = kRuleRefusal,
                                              .sample = samples::kClusterMeshRule};
constexpr DeleteMember kDeleteClusterNetworkPolicy{.kind = "ClusterNetworkPolicy",
                                                   .usage = kConstraintUsage,
                                                   .refusal = kPolicyRefusal,
                                                   .sample = samples::kClusterNetworkPolicy,
                                                   .file_project = true};
constexpr DeleteMember kDeleteClusterNetworkPolicyRule{.kind = "ClusterNetworkPolicyRule",
                                                       .usage = kConstraintUsage,
                                                       .refusal = kPolicyRefusal,
                                                       .sample = samples::kClusterNetworkPolicyRule,
                                                       .file_project = true};
constexpr DeleteMember kDeleteNamespaceMeshPolicy{.kind = "NamespaceMeshPolicy",
                                                  .usage = kConstraintUsage,
                                                  .refusal = kPolicyRefusal,
                                                  .sample = samples::kNamespaceMeshPolicy};
constexpr DeleteMember kDeleteNamespaceMeshRule{.kind = "NamespaceMeshRule",
                                                .usage = kConstraintUsage,
                                                .refusal = kRuleRefusal,
                                                .sample = samples::kNamespaceMeshRule};
constexpr DeleteMember kDeleteNamespaceNetworkPolicy{.kind = "NamespaceNetworkPolicy",
                                                     .usage = kConstraintUsage,
                                                     .refusal = kPolicyRefusal,
                                                     .sample = samples::kNamespaceNetworkPolicy,
                                                     .file_project = true};
constexpr DeleteMember kDeleteNamespaceNetworkPolicyRule{.kind = "NamespaceNetworkPolicyRule",
                                                         .usage = kConstraintUsage,
                                                         .refusal = kPolicyRefusal,
                                                         .sample = samples::kNamespaceNetworkPolicyRule,
                                                         .file_project = true};

using GetClusterMeshPolicyOptions = OfKind<GetTypedOptions, kGetClusterMeshPolicy>;
using GetClusterMeshRuleOptions = OfKind<GetTypedOptions, kGetClusterMeshRule>;
using GetClusterNetworkPolicyOptions = OfKind<GetTypedOptions, kGetClusterNetworkPolicy>;
using GetClusterNetworkPolicyRuleOptions = OfKind<GetTypedOptions, kGetClusterNetworkPolicyRule>;
using GetNamespaceMeshPolicyOptions = OfKind<GetTypedOptions, kGetNamespaceMeshPolicy>;
using GetNamespaceMeshRuleOptions = OfKind<GetTypedOptions, kGetNamespaceMeshRule>;
using GetNamespaceNetworkPolicyOptions = OfKind<GetTypedOptions, kGetNamespaceNetworkPolicy>;
using GetNamespaceNetworkPolicyRuleOptions = OfKind<GetTypedOptions, kGetNamespaceNetworkPolicyRule>;
using DeleteClusterMeshPolicyOptions = OfKind<DeleteTypedOptions, kDeleteClusterMeshPolicy>;
using DeleteClusterMeshRuleOptions = OfKind<DeleteTypedOptions, kDeleteClusterMeshRule>;
using DeleteClusterNetworkPolicyOptions = OfKind<DeleteTypedOptions, kDeleteClusterNetworkPolicy>;
using DeleteClusterNetworkPolicyRuleOptions = OfKind<DeleteTypedOptions, kDeleteClusterNetworkPolicyRule>;
using DeleteNamespaceMeshPolicyOptions = OfKind<DeleteTypedOptions, kDeleteNamespaceMeshPolicy>;
using DeleteNamespaceMeshRuleOptions = OfKind<DeleteTypedOptions, kDeleteNamespaceMeshRule>;
using DeleteNamespaceNetworkPolicyOptions = OfKind<DeleteTypedOptions, kDeleteNamespaceNetworkPolicy>;
using DeleteNamespaceNetworkPolicyRuleOptions = OfKind<DeleteTypedOptions, kDeleteNamespaceNetworkPolicyRule>;

TKCTL_REGISTER_OPTIONS(GetClusterMeshPolicyOptions);
TKCTL_REGISTER_OPTIONS(GetClusterMeshRuleOptions);
TKCTL_REGISTER_OPTIONS(GetClusterNetworkPolicyOptions);
TKCTL_REGISTER_OPTIONS(GetClusterNetworkPolicyRuleOptions);
TKCTL_REGISTER_OPTIONS(GetNamespaceMeshPolicyOptions);
TKCTL_REGISTER_OPTIONS(GetNamespaceMeshRuleOptions);
TKCTL_REGISTER_OPTIONS(GetNamespaceNetworkPolicyOptions);
TKCTL_REGISTER_OPTIONS(GetNamespaceNetworkPolicyRuleOptions);
TKCTL_REGISTER_OPTIONS(DeleteClusterMeshPolicyOptions);
TKCTL_REGISTER_OPTIONS(DeleteClusterMeshRuleOptions);
TKCTL_REGISTER_OPTIONS(DeleteClusterNetworkPolicyOptions);
TKCTL_REGISTER_OPTIONS(DeleteClusterNetworkPolicyRuleOptions);
TKCTL_REGISTER_OPTIONS(DeleteNamespaceMeshPolicyOptions);
TKCTL_REGISTER_OPTIONS(DeleteNamespaceMeshRuleOptions);
TKCTL_REGISTER_OPTIONS(DeleteNamespaceNetworkPolicyOptions);
TKCTL_REGISTER_OPTIONS(DeleteNamespaceNetworkPolicyRuleOptions);

}  // namespace
}  // namespace tkctl::commands::governance
