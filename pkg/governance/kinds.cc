// The governance kinds: each kind's generated facts, with its decoder (mismatch text,
// artifacts), table and texts.
#include <array>

#include "pkg/governance/governance.h"
#include "pkg/hub/client/road/rows.h"
#include "pkg/governance/facts.h"
#include "utils/jsonpath/jsonpath.h"

namespace tkctl::governance {
namespace {

namespace typed = hub::client::typed;

namespace road = hub::client::road;

// A kind's row: its decoder (the word of its mismatch text, whether it loads local files) and
// its table.
Kind Row(const typed::KindFacts& facts, std::string_view word, const printer::StaticViewRow* view,
         bool artifacts = false) {
  // The row keeps the addresses of the facts and the view, so both must outlive the table. The
  // decode values are given by position, word first and then artifacts, so the order of those two
  // members matters here.
  return {.facts = &facts, .decode = {word, artifacts}, .view = view};
}

// A kind whose decoding once echoed the whole document (profiles and stores hold cloud
// credentials) says "<kind> <name>" instead.
Kind Said(Kind row) {
  // This replaces the whole apply part, so anything set in it earlier is lost. Settings of a
  // kind's own, such as the OPA policy's after hook, must be made once Said has returned.
  row.apply = road::kSaysDecoded;
  return row;
}

// After an OPA policy is sent, applied or not: "aaa" and the names of its constraints, as
// "[c1 c2]".
void SayConstraints(std::ostream& out, const hub::Hub& object) {
  // Stays empty when the object has no JSON form, or when the constraint list is absent or not an
  // array; the line then reads "aaa []".
  std::string names;
  if (auto json = ToJSON(object)) {
    const auto list = utils::jsonpath::Get(*json, "spec.constraintList");
    // The space goes in front of a name only once there is text before it, so c1 and c2 give "c1
    // c2" with none at either end.
    if (list && list->is_array())
      for (const auto& entry : *list) names += (names.empty() ? "" : " ") + utils::jsonpath::ValueText(entry, "name");
  }
  road::Say(out, "aaa [" + names + "]");
}

// The alert configurations' decode failures read "unable to decode file '%s', <cause>", and a
// failed get is told on its output too.
Kind Alerts(const typed::KindFacts& facts, std::string_view word, const printer::StaticViewRow* view) {
  // Row has no parameter for the comma form, so the row is spelled out here.
  Kind row{.facts = &facts, .decode = {.word = word, .comma_cause = true}, .view = view};
  row.texts.get_failure_line = true;
  return row;
}

// The table is built on the first call and kept, so every caller gets the same rows and pointers
// into them stay good after the call returns.
const std::array<Kind, 31>& Kinds() {
  static const std::array<Kind, 31> kinds = [] {
    Kind org_alerts =
        Alerts(typed::OrganizationAlertConfigurationFacts, "organization alert configuration",
               &kOrganizationAlertConfigurationView);
    Kind opa_policy = Said(Row(typed::OPAPolicyFacts, "policy", &kOPAPolicyView));
    // Set after Said, which would otherwise overwrite it.
    opa_policy.apply.after = SayConstraints;
    Kind constraint = Row(typed::OPAConstraintFacts, "constraint", &kOPAConstraintView, true);
    constraint.apply.version_required = "please provide version name for the constraint";
    // Spelled out because Row cannot set a mismatch text of its own; the %s stands for the file.
    Kind tag_group{.facts = &typed::TagGroupFacts,
                   .decode = {.word = "taggroup", .mismatch = "unable to decode taggroup from file %s"},
                   .view = &kTagGroupView,
                   .texts = {.get_log = "TagGroupV3Get", .get_log_object = "tagGroup"}};
    // Takes the comma form of the decode failure as the alert kinds do, but not their get failure
    // line, so Alerts does not fit.
    Kind secret_group{.facts = &typed::SecretGroupFacts,
                      .decode = {.word = "secret group", .comma_cause = true},
                      .view = &kSecretGroupView,
                      .project = {.always = true}};
    Kind alerts = Alerts(typed::AlertConfigurationFacts, "alert configuration", &kAlertConfigurationView);
    // Only this alert kind gets a banner; the organization one goes without.
    alerts.apply.banner = "Applying alertconfig";
    // The named rows are copied in, so they must be complete by now. The size is written out in
    // three places: a row too many fails to compile, but a row too few leaves an empty one at the
    // end. Words such as "profile" and "policy" recur, so a word does not identify a row.
    return std::array<Kind, 31>{{
        Row(typed::CustomRoleFacts, "custom role", &kCustomRoleView),
        Row(typed::BreakGlassAccessFacts, "breakGlassAccess", &kBreakGlassAccessView),
        Row(typed::HOVUPolicyFacts, "hovu policy", &kHOVUPolicyView),
        Row(typed::HOVURuleFacts, "hovuRule", &kHOVURuleView, true),
        Said(Row(typed::ChargebackGroupFacts, "profile", &kChargebackGroupView)),
        Said(Row(typed::ChargebackShareFacts, "profile", &kChargebackShareView)),
        Said(Row(typed::ChargebackCommonServicesPolicyFacts, "policy", &kChargebackCommonServicesPolicyView)),
        Said(Row(typed::ChargebackGroupReportFacts, "profile", &kChargebackGroupReportView)),
        org_alerts,
        Said(Row(typed::MeshProfileFacts, "profile", &kMeshProfileView)),
        Said(Row(typed::ClusterMeshPolicyFacts, "policy", &kClusterMeshPolicyView)),
        Said(Row(typed::ClusterMeshRuleFacts, "rule", &kClusterMeshRuleView, true)),
        Said(Row(typed::NamespaceMeshPolicyFacts, "policy", &kNamespaceMeshPolicyView)),
        Said(Row(typed::NamespaceMeshRuleFacts, "rule", &kNamespaceMeshRuleView, true)),
        Said(Row(typed::NetworkPolicyProfileFacts, "profile", &kNetworkPolicyProfileView)),
        Said(Row(typed::ClusterNetworkPolicyFacts, "policy", &kClusterNetworkPolicyView)),
        Said(Row(typed::ClusterNetworkPolicyRuleFacts, "rule", &kClusterNetworkPolicyRuleView, true)),
        Said(Row(typed::NamespaceNetworkPolicyFacts, "policy", &kNamespaceNetworkPolicyView)),
        Said(Row(typed::NamespaceNetworkPolicyRuleFacts, "rule", &kNamespaceNetworkPolicyRuleView, true)),
        opa_policy,
        constraint,
        Said(Row(typed::OPAConstraintTemplateFacts, "constrainttemplate", &kOPAConstraintTemplateView, true)),
        Said(Row(typed::OPAProfileFacts, "profile", &kOPAProfileView)),
        Said(Row(typed::CostProfileFacts, "profile", &kCostProfileView)),
        tag_group,
        Row(typed::ProjectTagsAssociationFacts, "project tag association", &kProjectTagsAssociationView),
        Said(Row(typed::SecretProviderClassFacts, "secretProviderClass", &kSecretProviderClassView, true)),
        Row(typed::SecretSealerFacts, "secretsealer", &kSecretSealerView),
        secret_group,
        Row(typed::ProjectFacts, "project", &kProjectView),
        alerts,
    }};
  }();
  return kinds;
}

}  // namespace

// A function is handed over instead of the rows; the span it returns views the static array, so it
// does not dangle.
const road::RowRegistration kGovernanceRows([]() -> std::span<const Kind> { return Kinds(); });

const Kind* FindKind(std::string_view kind) {
  return road::FindRowIn(kind, Kinds());
}

// Starts from a kind's facts where FindKind starts from its name, and returns a Result, so callers
// must check for failure before using the row.
utils::Result<const Kind*> RowOf(const typed::KindFacts& kind) { return road::RowOf(kind, Kinds(), "governance"); }

}  // namespace tkctl::governance
