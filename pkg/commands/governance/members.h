// The names the command tree (the cmd/ tables) knows the governance members by: the names of
// their options types, each spelled once, as the identifier that stands for it. A row of the
// tree and the entry of a verb's table (members.cc) both name a member through these, so
// that a misspelt name does not compile.
#pragma once

#include "pkg/commands/member_names.h"

namespace tkctl::commands::governance::members {

TKCTL_MEMBER_NAME(CreateBreakGlassAccessOptions);
TKCTL_MEMBER_NAME(CreateCustomRoleOptions);
TKCTL_MEMBER_NAME(CreateHOVUPolicyOptions);
TKCTL_MEMBER_NAME(CreateHOVURuleOptions);
TKCTL_MEMBER_NAME(CreateConstraintOptions);
TKCTL_MEMBER_NAME(CreateConstraintTemplateOptions);
TKCTL_MEMBER_NAME(CreatePolicyOptions);
TKCTL_MEMBER_NAME(CreateCostProfileOptions);
TKCTL_MEMBER_NAME(CreateMeshProfileOptions);
TKCTL_MEMBER_NAME(CreateNetworkPolicyProfileOptions);
TKCTL_MEMBER_NAME(CreateProfileOptions);
TKCTL_MEMBER_NAME(CreateChargebackGroupOptions);
TKCTL_MEMBER_NAME(CreateChargebackShareOptions);
TKCTL_MEMBER_NAME(CreateTagGroupOptions);
TKCTL_MEMBER_NAME(CreateProjTagAssocOptions);
TKCTL_MEMBER_NAME(CreateSecretProviderClassOptions);
TKCTL_MEMBER_NAME(GetBreakGlassAccessOptions);
TKCTL_MEMBER_NAME(GetCustomRoleOptions);
TKCTL_MEMBER_NAME(GetHOVUPolicyOptions);
TKCTL_MEMBER_NAME(GetHOVURuleOptions);
TKCTL_MEMBER_NAME(GetConstraintOptions);
TKCTL_MEMBER_NAME(GetConstraintTemplateOptions);
TKCTL_MEMBER_NAME(GetPolicyOptions);
TKCTL_MEMBER_NAME(GetCostProfileOptions);
TKCTL_MEMBER_NAME(GetMeshProfileOptions);
TKCTL_MEMBER_NAME(GetNetworkPolicyProfileOptions);
TKCTL_MEMBER_NAME(GetProfileOptions);
TKCTL_MEMBER_NAME(GetChargebackGroupOptions);
TKCTL_MEMBER_NAME(GetChargebackShareOptions);
TKCTL_MEMBER_NAME(GetChargebackGroupReportOptions);
TKCTL_MEMBER_NAME(GetChargebackCommonServicesPolicyOptions);
TKCTL_MEMBER_NAME(GetTagGroupOptions);
TKCTL_MEMBER_NAME(GetProjTagAssocOptions);
TKCTL_MEMBER_NAME(GetClusterMeshPolicyOptions);
TKCTL_MEMBER_NAME(GetClusterMeshRuleOptions);
TKCTL_MEMBER_NAME(GetClusterNetworkPolicyOptions);
TKCTL_MEMBER_NAME(GetClusterNetworkPolicyRuleOptions);
TKCTL_MEMBER_NAME(GetNamespaceMeshPolicyOptions);
TKCTL_MEMBER_NAME(GetNamespaceMeshRuleOptions);
TKCTL_MEMBER_NAME(GetNamespaceNetworkPolicyOptions);
TKCTL_MEMBER_NAME(GetNamespaceNetworkPolicyRuleOptions);
TKCTL_MEMBER_NAME(GetSecretProviderClassOptions);
TKCTL_MEMBER_NAME(DeleteBreakGlassAccessOptions);
TKCTL_MEMBER_NAME(DeleteCustomRoleOptions);
TKCTL_MEMBER_NAME(DeleteHOVUPolicyOptions);
TKCTL_MEMBER_NAME(DeleteHOVURuleOptions);
TKCTL_MEMBER_NAME(DeleteConstraintOptions);
TKCTL_MEMBER_NAME(DeleteConstraintTemplateOptions);
TKCTL_MEMBER_NAME(DeletePolicyOptions);
TKCTL_MEMBER_NAME(DeleteCostProfileOptions);
TKCTL_MEMBER_NAME(DeleteMeshProfileOptions);
TKCTL_MEMBER_NAME(DeleteNetworkPolicyProfileOptions);
TKCTL_MEMBER_NAME(DeleteProfileOptions);
TKCTL_MEMBER_NAME(DeleteChargebackGroupOptions);
TKCTL_MEMBER_NAME(DeleteChargebackCommonServicesPolicyOptions);
TKCTL_MEMBER_NAME(DeleteTagGroupOptions);
TKCTL_MEMBER_NAME(DeleteProjTagAssocOptions);
TKCTL_MEMBER_NAME(DeleteClusterMeshPolicyOptions);
TKCTL_MEMBER_NAME(DeleteClusterMeshRuleOptions);
TKCTL_MEMBER_NAME(DeleteClusterNetworkPolicyOptions);
TKCTL_MEMBER_NAME(DeleteClusterNetworkPolicyRuleOptions);
TKCTL_MEMBER_NAME(DeleteNamespaceMeshPolicyOptions);
TKCTL_MEMBER_NAME(DeleteNamespaceMeshRuleOptions);
TKCTL_MEMBER_NAME(DeleteNamespaceNetworkPolicyOptions);
TKCTL_MEMBER_NAME(DeleteNamespaceNetworkPolicyRuleOptions);
TKCTL_MEMBER_NAME(DeleteSecretProviderClassOptions);

}  // namespace tkctl::commands::governance::members
