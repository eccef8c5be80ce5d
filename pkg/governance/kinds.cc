// The governance kinds: each kind's generated facts, with its decoder (mismatch text,
// artifacts), table and texts.
#include <array>

#include "pkg/governance/governance.h"
#include "pkg/hub/client/road/rows.h"
#include "proto/types/hub/costpb/cost.clients.h"
#include "proto/types/hub/gitopspb/gitops.clients.h"
#include "proto/types/hub/integrationspb/integrations.clients.h"
#include "proto/types/hub/opapb/opa.clients.h"
#include "proto/types/hub/securitypb/security.clients.h"
#include "proto/types/hub/servicemeshpb/servicemesh.clients.h"
#include "proto/types/hub/settingspb/settings.clients.h"
#include "proto/types/hub/systempb/system.clients.h"
#include "proto/types/hub/tagspb/tags.clients.h"
#include "utils/jsonpath/jsonpath.h"

namespace tkctl::governance {
namespace {

namespace typed = hub::client::typed;

// The decoder of a kind's documents: the word of its mismatch text, and whether it loads local
// files.
hub::client::road::DecodeSpec Spec(const typed::KindFacts& facts, std::string_view word, bool artifacts = false) {
  return {word, {facts.kind}, artifacts};
}

Kind Row(const typed::KindFacts& facts, hub::client::road::DecodeSpec decode, const printer::StaticViewRow* view) {
  return {.facts = &facts, .decode = std::move(decode), .view = view};
}

// A kind whose decoding once echoed the whole document (profiles and stores hold cloud
// credentials) says "<kind> <name>" instead.
Kind Said(Kind row) {
  row.say_decoded = true;
  return row;
}

// After an OPA policy is sent, applied or not: "aaa" and the names of its constraints, as
// "[c1 c2]".
void SayConstraints(std::ostream& out, const hub::Hub& object) {
  std::string names;
  if (auto json = ToJSON(object)) {
    const auto list = utils::jsonpath::Get(*json, "spec.constraintList");
    if (list && list->is_array())
      for (const auto& entry : *list) names += (names.empty() ? "" : " ") + utils::jsonpath::ValueText(entry, "name");
  }
  hub::client::road::Say(out, "aaa [" + names + "]");
}

const std::array<Kind, 31>& Kinds() {
  static const std::array<Kind, 31> kinds = [] {
    Kind org_alerts =
        Row(typed::OrganizationAlertConfigurationFacts,
            {"organization alert configuration", {typed::OrganizationAlertConfigurationFacts.kind}, false, {}, true},
            &kOrganizationAlertConfigurationView);
    org_alerts.get_failure_line = true;
    Kind opa_policy = Said(Row(typed::OPAPolicyFacts, Spec(typed::OPAPolicyFacts, "policy"), &kOPAPolicyView));
    opa_policy.after_apply = SayConstraints;
    Kind constraint =
        Row(typed::OPAConstraintFacts, Spec(typed::OPAConstraintFacts, "constraint", true), &kOPAConstraintView);
    constraint.version_required = "please provide version name for the constraint";
    Kind tag_group =
        Row(typed::TagGroupFacts,
            {"taggroup", {typed::TagGroupFacts.kind}, false, "unable to decode taggroup from file %s"}, &kTagGroupView);
    tag_group.get_log = "TagGroupV3Get";
    tag_group.get_log_object = "tagGroup";
    Kind secret_group = Row(typed::SecretGroupFacts, {"secret group", {typed::SecretGroupFacts.kind}, false, {}, true},
                            &kSecretGroupView);
    secret_group.need_project_always = true;
    Kind alerts =
        Row(typed::AlertConfigurationFacts,
            {"alert configuration", {typed::AlertConfigurationFacts.kind}, false, {}, true}, &kAlertConfigurationView);
    alerts.apply_banner = "Applying alertconfig";
    alerts.get_failure_line = true;
    return std::array<Kind, 31>{{
        Row(typed::CustomRoleFacts, Spec(typed::CustomRoleFacts, "custom role"), &kCustomRoleView),
        Row(typed::BreakGlassAccessFacts, Spec(typed::BreakGlassAccessFacts, "breakGlassAccess"),
            &kBreakGlassAccessView),
        Row(typed::HOVUPolicyFacts, Spec(typed::HOVUPolicyFacts, "hovu policy"), &kHOVUPolicyView),
        Row(typed::HOVURuleFacts, Spec(typed::HOVURuleFacts, "hovuRule", true), &kHOVURuleView),
        Said(Row(typed::ChargebackGroupFacts, Spec(typed::ChargebackGroupFacts, "profile"), &kChargebackGroupView)),
        Said(Row(typed::ChargebackShareFacts, Spec(typed::ChargebackShareFacts, "profile"), &kChargebackShareView)),
        Said(Row(typed::ChargebackCommonServicesPolicyFacts, Spec(typed::ChargebackCommonServicesPolicyFacts, "policy"),
                 &kChargebackCommonServicesPolicyView)),
        Said(Row(typed::ChargebackGroupReportFacts, Spec(typed::ChargebackGroupReportFacts, "profile"),
                 &kChargebackGroupReportView)),
        org_alerts,
        Said(Row(typed::MeshProfileFacts, Spec(typed::MeshProfileFacts, "profile"), &kMeshProfileView)),
        Said(
            Row(typed::ClusterMeshPolicyFacts, Spec(typed::ClusterMeshPolicyFacts, "policy"), &kClusterMeshPolicyView)),
        Said(Row(typed::ClusterMeshRuleFacts, Spec(typed::ClusterMeshRuleFacts, "rule", true), &kClusterMeshRuleView)),
        Said(Row(typed::NamespaceMeshPolicyFacts, Spec(typed::NamespaceMeshPolicyFacts, "policy"),
                 &kNamespaceMeshPolicyView)),
        Said(Row(typed::NamespaceMeshRuleFacts, Spec(typed::NamespaceMeshRuleFacts, "rule", true),
                 &kNamespaceMeshRuleView)),
        Said(Row(typed::NetworkPolicyProfileFacts, Spec(typed::NetworkPolicyProfileFacts, "profile"),
                 &kNetworkPolicyProfileView)),
        Said(Row(typed::ClusterNetworkPolicyFacts, Spec(typed::ClusterNetworkPolicyFacts, "policy"),
                 &kClusterNetworkPolicyView)),
        Said(Row(typed::ClusterNetworkPolicyRuleFacts, Spec(typed::ClusterNetworkPolicyRuleFacts, "rule", true),
                 &kClusterNetworkPolicyRuleView)),
        Said(Row(typed::NamespaceNetworkPolicyFacts, Spec(typed::NamespaceNetworkPolicyFacts, "policy"),
                 &kNamespaceNetworkPolicyView)),
        Said(Row(typed::NamespaceNetworkPolicyRuleFacts, Spec(typed::NamespaceNetworkPolicyRuleFacts, "rule", true),
                 &kNamespaceNetworkPolicyRuleView)),
        opa_policy,
        constraint,
        Said(Row(typed::OPAConstraintTemplateFacts, Spec(typed::OPAConstraintTemplateFacts, "constrainttemplate", true),
                 &kOPAConstraintTemplateView)),
        Said(Row(typed::OPAProfileFacts, Spec(typed::OPAProfileFacts, "profile"), &kOPAProfileView)),
        Said(Row(typed::CostProfileFacts, Spec(typed::CostProfileFacts, "profile"), &kCostProfileView)),
        tag_group,
        Row(typed::ProjectTagsAssociationFacts, Spec(typed::ProjectTagsAssociationFacts, "project tag association"),
            &kProjectTagsAssociationView),
        Said(Row(typed::SecretProviderClassFacts, Spec(typed::SecretProviderClassFacts, "secretProviderClass", true),
                 &kSecretProviderClassView)),
        Row(typed::SecretSealerFacts, Spec(typed::SecretSealerFacts, "secretsealer"), &kSecretSealerView),
        secret_group,
        Row(typed::ProjectFacts, Spec(typed::ProjectFacts, "project"), &kProjectView),
        alerts,
    }};
  }();
  return kinds;
}

const hub::client::road::RowRegistration kGovernanceRows([]() -> std::span<const Kind> { return Kinds(); });

}  // namespace

const Kind* FindKind(std::string_view kind) {
  for (const auto& k : Kinds())
    if (k.facts->kind == kind) return &k;
  return nullptr;
}

}  // namespace tkctl::governance
