// The tables of the governance kinds as data: each view is a row of columns, a heading and
// either the dotted JSON path of its cell in the object's JSON form or, for the few cells
// that are computed (lists one per line, artifact summaries, group states), a named cell
// function over that JSON. One printer reads every view; every row has one cell per heading.
// The tag tables are drawn in the writer's merged box layout instead of the plain one.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/services/printer/table.h"
#include "utils/json/json.h"

namespace tkctl::governance {

using Value = utils::json::Value;
using Cell = std::function<std::string(const Value& object)>;

struct Column {
  std::string heading;
  std::string path;  // dotted JSON path of the cell, when `cell` is empty
  Cell cell = {};
  // Merged views only: the column's text in the heading row above its own, and its
  // alignment and column merging.
  std::string group = {};
  printer::ColumnConfig layout = {};
};
struct View {
  std::vector<Column> columns;
  // When set, the dotted path of a list: one row per entry, read as {"metadata": the
  // object's metadata, "item": the entry} (tag groups list one row per tag).
  std::string each = {};
  // Drawn with the light box style: a first heading row of the columns' groups and a second
  // of their headings, equal neighbouring cells of a row drawn as one (the group headings and
  // every body row), a line between every two rows, and a blank line after the table.
  bool merged = false;
};

// The rows of one object (one, or one per entry of `each`), one cell per column.
std::vector<std::vector<std::string>> ViewRows(const View& view, const Value& object);
// The table of the objects (their JSON forms), in order, through the one table writer.
void PrintView(const View& view, const std::vector<Value>& objects, std::ostream& out);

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
extern const View kCustomRoleView, kBreakGlassAccessView, kHOVUPolicyView, kHOVURuleView, kChargebackGroupView,
    kChargebackShareView, kChargebackCommonServicesPolicyView, kChargebackGroupReportView,
    kOrganizationAlertConfigurationView;                                     // system
extern const View kProjectView;                                              // system: projects
extern const View kMeshProfileView, kClusterMeshPolicyView, kNamespaceMeshPolicyView, kClusterMeshRuleView,
    kNamespaceMeshRuleView;                                                  // servicemesh
extern const View kNetworkPolicyProfileView, kClusterNetworkPolicyView, kNamespaceNetworkPolicyView,
    kClusterNetworkPolicyRuleView, kNamespaceNetworkPolicyRuleView;          // security
extern const View kOPAPolicyView, kOPAConstraintView, kOPAConstraintTemplateView, kOPAProfileView;  // opa
extern const View kCostProfileView;                                          // cost
extern const View kTagGroupView, kProjectTagsAssociationView;                // tags
extern const View kSecretProviderClassView, kSecretSealerView;               // integrations
extern const View kSecretGroupView;                                          // gitops
extern const View kAlertConfigurationView;                                   // settings

}  // namespace tkctl::governance
