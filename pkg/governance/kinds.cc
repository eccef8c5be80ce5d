// The governance kinds: API version, decoder (mismatch text, artifacts) and table of each.
#include <array>

#include "pkg/governance/governance.h"

namespace tkctl::governance {
namespace {

constexpr std::string_view kSystem = "system.plexora/v3";

hub::client::road::DecodeSpec Spec(std::string_view word, std::string_view kind, bool artifacts = false) {
  return {word, {kind}, artifacts};
}

const std::array<Kind, 31>& Kinds() {
  static const std::array<Kind, 31> kinds{{
      {"CustomRole", kSystem, Spec("custom role", "CustomRole"), &kCustomRoleView},
      {"BreakGlassAccess", kSystem, Spec("breakGlassAccess", "BreakGlassAccess"), &kBreakGlassAccessView},
      {"HOVUPolicy", kSystem, Spec("hovu policy", "HOVUPolicy"), &kHOVUPolicyView},
      {"HOVURule", kSystem, Spec("hovuRule", "HOVURule", true), &kHOVURuleView},
      {"ChargebackGroup", kSystem, Spec("profile", "ChargebackGroup"), &kChargebackGroupView},
      {"ChargebackShare", kSystem, Spec("profile", "ChargebackShare"), &kChargebackShareView},
      {"ChargebackCommonServicesPolicy", kSystem, Spec("policy", "ChargebackCommonServicesPolicy"),
       &kChargebackCommonServicesPolicyView},
      {"ChargebackGroupReport", kSystem, Spec("profile", "ChargebackGroupReport"), &kChargebackGroupReportView},
      {"OrganizationAlertConfiguration", kSystem,
       {"organization alert configuration", {"OrganizationAlertConfiguration"}, false, {}, true},
       &kOrganizationAlertConfigurationView, false, {}, {}, {}, {}, true},
      {"MeshProfile", "servicemesh.plexora/v3", Spec("profile", "MeshProfile"), &kMeshProfileView},
      {"ClusterMeshPolicy", "servicemesh.plexora/v3", Spec("policy", "ClusterMeshPolicy"), &kClusterMeshPolicyView},
      {"ClusterMeshRule", "servicemesh.plexora/v3", Spec("rule", "ClusterMeshRule", true), &kClusterMeshRuleView},
      {"NamespaceMeshPolicy", "servicemesh.plexora/v3", Spec("policy", "NamespaceMeshPolicy"),
       &kNamespaceMeshPolicyView},
      {"NamespaceMeshRule", "servicemesh.plexora/v3", Spec("rule", "NamespaceMeshRule", true), &kNamespaceMeshRuleView},
      {"NetworkPolicyProfile", "security.plexora/v3", Spec("profile", "NetworkPolicyProfile"),
       &kNetworkPolicyProfileView},
      {"ClusterNetworkPolicy", "security.plexora/v3", Spec("policy", "ClusterNetworkPolicy"),
       &kClusterNetworkPolicyView},
      {"ClusterNetworkPolicyRule", "security.plexora/v3", Spec("rule", "ClusterNetworkPolicyRule", true),
       &kClusterNetworkPolicyRuleView},
      {"NamespaceNetworkPolicy", "security.plexora/v3", Spec("policy", "NamespaceNetworkPolicy"),
       &kNamespaceNetworkPolicyView},
      {"NamespaceNetworkPolicyRule", "security.plexora/v3", Spec("rule", "NamespaceNetworkPolicyRule", true),
       &kNamespaceNetworkPolicyRuleView},
      {"OPAPolicy", "opa.plexora/v3", Spec("policy", "OPAPolicy"), &kOPAPolicyView},
      {"OPAConstraint", "opa.plexora/v3", Spec("constraint", "OPAConstraint", true), &kOPAConstraintView, false,
       "please provide version name for the constraint"},
      {"OPAConstraintTemplate", "opa.plexora/v3", Spec("constrainttemplate", "OPAConstraintTemplate", true),
       &kOPAConstraintTemplateView},
      {"OPAProfile", "opa.plexora/v3", Spec("profile", "OPAProfile"), &kOPAProfileView},
      {"CostProfile", "cost.plexora/v3", Spec("profile", "CostProfile"), &kCostProfileView},
      {"TagGroup", "tags.plexora/v3", {"taggroup", {"TagGroup"}, false, "unable to decode taggroup from file %s"},
       &kTagGroupView, false, {}, "TagGroupV3Get", "tagGroup"},
      {"ProjectTagsAssociation", "tags.plexora/v3", Spec("project tag association", "ProjectTagsAssociation"),
       &kProjectTagsAssociationView},
      {"SecretProviderClass", "integrations.plexora/v3", Spec("secretProviderClass", "SecretProviderClass", true),
       &kSecretProviderClassView},
      {"SecretSealer", "integrations.plexora/v3", Spec("secretsealer", "SecretSealer"), &kSecretSealerView},
      {"SecretGroup", "gitops.plexora/v3", {"secret group", {"SecretGroup"}, false, {}, true}, &kSecretGroupView,
       true},
      {"Project", kSystem, Spec("project", "Project"), &kProjectView},
      {"AlertConfiguration", "settings.plexora/v3", {"alert configuration", {"AlertConfiguration"}, false, {}, true},
       &kAlertConfigurationView, false, {}, {}, {}, "Applying alertconfig", true},
  }};
  return kinds;
}

}  // namespace

const Kind* FindKind(std::string_view kind) {
  for (const auto& k : Kinds())
    if (k.kind == kind) return &k;
  return nullptr;
}

}  // namespace tkctl::governance
