// The tables of the governance kinds as data: each view is a printer view row of columns, a
// heading and where its cell comes from in the kind's typed record: a typed path (the dotted
// JSON path of the cell, resolved against the record's field tables) or, for the cells that
// are computed (names, lists one per line, artifact summaries, group states), a named record
// column. Each row is read from the record itself: no JSON form of it is written and read
// back. Every row has one cell per heading. The tag tables list one row per tag and are drawn
// in the writer's merged box layout instead of the plain one.
#pragma once

#include <string>

#include "pkg/services/printer/view.h"
#include "utils/json/json.h"

namespace tkctl::governance {

using Value = utils::json::Value;
using Item = printer::RecordItem;

// Named cells, of a record of any kind.
// The name in its metadata.
std::string NameCell(const Item& item);
// The column of that name under the heading.
printer::ViewColumn NameColumn(std::string heading);
// The `name` of each entry of the list of records at `path` (dotted), each followed by a line
// break; with `version`, "<name>(<version>)".
printer::RecordCellFunction EachName(std::string path);
printer::RecordCellFunction EachNameWithVersion(std::string path);
// Of spec.artifact: its type; the artifact summary (empty unless its type is "Yaml"; the first
// Git path's name for YAML in a Git repository; else the one-line text form of the uploaded
// YAML files, "<nil>" when there are none); the repository when it is YAML in a Git
// repository, else empty.
std::string ArtifactTypeCell(const Item& item);
std::string ArtifactFiles(const Item& item);
std::string ArtifactRepository(const Item& item);
// The switches of an alert configuration (of the organization or the project) that are on, in
// the one-line text form ("cluster:true pod:true"); its e-mail addresses, each followed by
// ", ".
std::string AlertSwitches(const Item& item);
std::string AlertEmails(const Item& item);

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
