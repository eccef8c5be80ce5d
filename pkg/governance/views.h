// The tables of the governance kinds as data: each view is a printer view row of columns, a
// heading and either the dotted JSON path of its cell in the object's JSON form or, for the
// few cells that are computed (lists one per line, artifact summaries, group states), a named
// cell function over that JSON. The printer's view table reads every view; every row has one
// cell per heading. The tag tables list one row per tag and are drawn in the writer's merged
// box layout instead of the plain one.
#pragma once

#include <string>

#include "pkg/services/printer/view.h"
#include "utils/json/json.h"

namespace tkctl::governance {

using Value = utils::json::Value;
using Cell = printer::CellFunction;

// Named cells.
// The `member` of each entry of the list at `path`, each followed by a line break.
Cell EachLine(std::string path, std::string member);
// "<member>(<second>)" of each entry of the list at `path`, each followed by a line break.
Cell EachWithVersion(std::string path, std::string member, std::string second);
// The artifact summary of spec.artifact: empty unless its type is "Yaml"; the first Git path's
// name for YAML in a Git repository; else the one-line text form of the uploaded YAML files
// ("<nil>" when there are none).
std::string ArtifactFiles(const Value& object);
// The repository of spec.artifact when it is YAML in a Git repository; empty otherwise.
std::string ArtifactRepository(const Value& object);
// The switches of an alert configuration that are on, in the one-line text form
// ("cluster:true pod:true"); its e-mail addresses, each followed by ", ".
std::string AlertSwitches(const Value& object);
std::string AlertEmails(const Value& object);

// The views, one file per API group.
extern const printer::StaticViewRow kCustomRoleView, kBreakGlassAccessView, kHOVUPolicyView, kHOVURuleView,
    kChargebackGroupView, kChargebackShareView, kChargebackCommonServicesPolicyView, kChargebackGroupReportView,
    kOrganizationAlertConfigurationView;           // system
extern const printer::StaticViewRow kProjectView;  // system: projects
extern const printer::StaticViewRow kMeshProfileView, kClusterMeshPolicyView, kNamespaceMeshPolicyView,
    kClusterMeshRuleView, kNamespaceMeshRuleView;  // servicemesh
extern const printer::StaticViewRow kNetworkPolicyProfileView, kClusterNetworkPolicyView, kNamespaceNetworkPolicyView,
    kClusterNetworkPolicyRuleView, kNamespaceNetworkPolicyRuleView;  // security
extern const printer::StaticViewRow kOPAPolicyView, kOPAConstraintView, kOPAConstraintTemplateView,
    kOPAProfileView;                                                              // opa
extern const printer::StaticViewRow kCostProfileView;                             // cost
extern const printer::StaticViewRow kTagGroupView, kProjectTagsAssociationView;   // tags
extern const printer::StaticViewRow kSecretProviderClassView, kSecretSealerView;  // integrations
extern const printer::StaticViewRow kSecretGroupView;                             // gitops
extern const printer::StaticViewRow kAlertConfigurationView;                      // settings

}  // namespace tkctl::governance
