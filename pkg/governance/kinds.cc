// The governance kinds: API version, decoder (mismatch text, artifacts), table and the texts
// of each.
#include <array>

#include "pkg/governance/governance.h"
#include "utils/jsonpath/jsonpath.h"

namespace tkctl::governance {
namespace {

constexpr std::string_view kSystem = "system.plexora/v3";
constexpr std::string_view kMesh = "servicemesh.plexora/v3";
constexpr std::string_view kSecurity = "security.plexora/v3";
constexpr std::string_view kOPA = "opa.plexora/v3";
constexpr std::string_view kTags = "tags.plexora/v3";
constexpr std::string_view kIntegrations = "integrations.plexora/v3";

hub::client::road::DecodeSpec Spec(std::string_view word, std::string_view kind, bool artifacts = false) {
  return {word, {kind}, artifacts};
}

Kind Row(std::string_view kind, std::string_view api_version, hub::client::road::DecodeSpec decode,
         const printer::StaticViewRow* view) {
  return {.kind = kind, .api_version = api_version, .decode = std::move(decode), .view = view};
}

// A kind whose decoding once echoed the whole document (profiles and stores hold cloud
// credentials) says "<kind> <name>" instead.
Kind Said(Kind row) {
  row.say_decoded = true;
  return row;
}

// After an OPA policy is sent, applied or not: "aaa" and the names of its constraints, as
// "[c1 c2]".
void SayConstraints(const Connection& conn, const hub::Hub& object) {
  std::string names;
  if (auto json = ToJSON(object)) {
    const auto list = utils::jsonpath::Get(*json, "spec.constraintList");
    if (list && list->is_array())
      for (const auto& entry : *list) names += (names.empty() ? "" : " ") + utils::jsonpath::ValueText(entry, "name");
  }
  hub::client::road::Say(conn, "aaa [" + names + "]");
}

const std::array<Kind, 31>& Kinds() {
  static const std::array<Kind, 31> kinds = [] {
    Kind org_alerts = Row("OrganizationAlertConfiguration", kSystem,
                          {"organization alert configuration", {"OrganizationAlertConfiguration"}, false, {}, true},
                          &kOrganizationAlertConfigurationView);
    org_alerts.get_failure_line = true;
    Kind opa_policy = Said(Row("OPAPolicy", kOPA, Spec("policy", "OPAPolicy"), &kOPAPolicyView));
    opa_policy.after_apply = SayConstraints;
    Kind constraint = Row("OPAConstraint", kOPA, Spec("constraint", "OPAConstraint", true), &kOPAConstraintView);
    constraint.version_required = "please provide version name for the constraint";
    Kind tag_group = Row("TagGroup", kTags, {"taggroup", {"TagGroup"}, false, "unable to decode taggroup from file %s"},
                         &kTagGroupView);
    tag_group.get_log = "TagGroupV3Get";
    tag_group.get_log_object = "tagGroup";
    Kind secret_group =
        Row("SecretGroup", "gitops.plexora/v3", {"secret group", {"SecretGroup"}, false, {}, true}, &kSecretGroupView);
    secret_group.need_project_always = true;
    Kind alerts = Row("AlertConfiguration", "settings.plexora/v3",
                      {"alert configuration", {"AlertConfiguration"}, false, {}, true}, &kAlertConfigurationView);
    alerts.apply_banner = "Applying alertconfig";
    alerts.get_failure_line = true;
    return std::array<Kind, 31>{{
        Row("CustomRole", kSystem, Spec("custom role", "CustomRole"), &kCustomRoleView),
        Row("BreakGlassAccess", kSystem, Spec("breakGlassAccess", "BreakGlassAccess"), &kBreakGlassAccessView),
        Row("HOVUPolicy", kSystem, Spec("hovu policy", "HOVUPolicy"), &kHOVUPolicyView),
        Row("HOVURule", kSystem, Spec("hovuRule", "HOVURule", true), &kHOVURuleView),
        Said(Row("ChargebackGroup", kSystem, Spec("profile", "ChargebackGroup"), &kChargebackGroupView)),
        Said(Row("ChargebackShare", kSystem, Spec("profile", "ChargebackShare"), &kChargebackShareView)),
        Said(Row("ChargebackCommonServicesPolicy", kSystem, Spec("policy", "ChargebackCommonServicesPolicy"),
                 &kChargebackCommonServicesPolicyView)),
        Said(Row("ChargebackGroupReport", kSystem, Spec("profile", "ChargebackGroupReport"),
                 &kChargebackGroupReportView)),
        org_alerts,
        Said(Row("MeshProfile", kMesh, Spec("profile", "MeshProfile"), &kMeshProfileView)),
        Said(Row("ClusterMeshPolicy", kMesh, Spec("policy", "ClusterMeshPolicy"), &kClusterMeshPolicyView)),
        Said(Row("ClusterMeshRule", kMesh, Spec("rule", "ClusterMeshRule", true), &kClusterMeshRuleView)),
        Said(Row("NamespaceMeshPolicy", kMesh, Spec("policy", "NamespaceMeshPolicy"), &kNamespaceMeshPolicyView)),
        Said(Row("NamespaceMeshRule", kMesh, Spec("rule", "NamespaceMeshRule", true), &kNamespaceMeshRuleView)),
        Said(Row("NetworkPolicyProfile", kSecurity, Spec("profile", "NetworkPolicyProfile"),
                 &kNetworkPolicyProfileView)),
        Said(Row("ClusterNetworkPolicy", kSecurity, Spec("policy", "ClusterNetworkPolicy"),
                 &kClusterNetworkPolicyView)),
        Said(Row("ClusterNetworkPolicyRule", kSecurity, Spec("rule", "ClusterNetworkPolicyRule", true),
                 &kClusterNetworkPolicyRuleView)),
        Said(Row("NamespaceNetworkPolicy", kSecurity, Spec("policy", "NamespaceNetworkPolicy"),
                 &kNamespaceNetworkPolicyView)),
        Said(Row("NamespaceNetworkPolicyRule", kSecurity, Spec("rule", "NamespaceNetworkPolicyRule", true),
                 &kNamespaceNetworkPolicyRuleView)),
        opa_policy,
        constraint,
        Said(Row("OPAConstraintTemplate", kOPA, Spec("constrainttemplate", "OPAConstraintTemplate", true),
                 &kOPAConstraintTemplateView)),
        Said(Row("OPAProfile", kOPA, Spec("profile", "OPAProfile"), &kOPAProfileView)),
        Said(Row("CostProfile", "cost.plexora/v3", Spec("profile", "CostProfile"), &kCostProfileView)),
        tag_group,
        Row("ProjectTagsAssociation", kTags, Spec("project tag association", "ProjectTagsAssociation"),
            &kProjectTagsAssociationView),
        Said(Row("SecretProviderClass", kIntegrations, Spec("secretProviderClass", "SecretProviderClass", true),
                 &kSecretProviderClassView)),
        Row("SecretSealer", kIntegrations, Spec("secretsealer", "SecretSealer"), &kSecretSealerView),
        secret_group,
        Row("Project", kSystem, Spec("project", "Project"), &kProjectView),
        alerts,
    }};
  }();
  return kinds;
}

}  // namespace

const Kind* FindKind(std::string_view kind) {
  for (const auto& k : Kinds())
    if (k.kind == kind) return &k;
  return nullptr;
}

}  // namespace tkctl::governance
