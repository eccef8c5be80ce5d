// The facts of the governance kinds (access, policies, profiles, chargeback, tags, mesh and
// network policies, alerts, secret stores) as their tables name them: declared here rather
// than read from the groups' client headers, which parse every record and kind class of nine
// groups (a CPU-second or more of each unit) for the address of a constant. A name that
// drifted from its definition fails the link.
#pragma once

#include "pkg/hub/client/typed/facts.h"

namespace tkctl::hub::client::typed {

extern const KindFacts AlertConfigurationFacts;
extern const KindFacts BreakGlassAccessFacts;
extern const KindFacts ChargebackCommonServicesPolicyFacts;
extern const KindFacts ChargebackGroupFacts;
extern const KindFacts ChargebackGroupReportFacts;
extern const KindFacts ChargebackShareFacts;
extern const KindFacts ClusterMeshPolicyFacts;
extern const KindFacts ClusterMeshRuleFacts;
extern const KindFacts ClusterNetworkPolicyFacts;
extern const KindFacts ClusterNetworkPolicyRuleFacts;
extern const KindFacts CostProfileFacts;
extern const KindFacts CustomRoleFacts;
extern const KindFacts HOVUPolicyFacts;
extern const KindFacts HOVURuleFacts;
extern const KindFacts MeshProfileFacts;
extern const KindFacts NamespaceMeshPolicyFacts;
extern const KindFacts NamespaceMeshRuleFacts;
extern const KindFacts NamespaceNetworkPolicyFacts;
extern const KindFacts NamespaceNetworkPolicyRuleFacts;
extern const KindFacts NetworkPolicyProfileFacts;
extern const KindFacts OPAConstraintFacts;
extern const KindFacts OPAConstraintTemplateFacts;
extern const KindFacts OPAPolicyFacts;
extern const KindFacts OPAProfileFacts;
extern const KindFacts OrganizationAlertConfigurationFacts;
extern const KindFacts ProjectFacts;
extern const KindFacts ProjectTagsAssociationFacts;
extern const KindFacts SecretGroupFacts;
extern const KindFacts SecretProviderClassFacts;
extern const KindFacts SecretSealerFacts;
extern const KindFacts SecretStoreFacts;
extern const KindFacts TagGroupFacts;

}  // namespace tkctl::hub::client::typed
