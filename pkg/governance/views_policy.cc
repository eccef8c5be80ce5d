// The tables of the policy groups' governance kinds: service mesh, network security, OPA and
// cost.
#include "pkg/governance/views.h"
#include "proto/types/hub/opapb/opa_profile.rec.h"

namespace tkctl::governance {
namespace {

// The columns of the rule-like kinds after their name and version.
const printer::ViewColumn kArtifactType{"Artifact Type", "", nullptr, ArtifactTypeCell};
const printer::ViewColumn kArtifactFiles{"Artifact Files", "", nullptr, ArtifactFiles};
const printer::ViewColumn kRepository{"Repository", "", nullptr, ArtifactRepository};

// Builds the row of the four rule views, which differ only in how the version heading is written;
// the artifact columns are copied from the constants above.
printer::ViewRow RuleView(const char* version_heading) {
  return {{NameColumn("Rule name"), {version_heading, "spec.version"}, kArtifactType, kArtifactFiles, kRepository}};
}

// "current" stands for the OPA release the platform installs by default.
std::string OPAVersion(const types::hub::opapb::OPAProfile& r) {
  // The match is exact, so another version, or an empty one, is shown as the record holds it.
  const std::string& version = r.spec->opaVersion;
  return version == "current" ? "3.7.1" : version;
}

// Shared by the cluster and namespace mesh policy views. constinit needs constant initialization,
// so the object keeps the lambda and the row itself is built later, when it is asked for.
constinit const printer::StaticViewRow kMeshPolicy{[] {
  return printer::ViewRow{{NameColumn("Policy Name"), {"Version Name", "spec.version"}}};
}};
// Shared by both network policy views. A rule "deny-all" of version "v1" adds the line
// "deny-all(v1)" to the last cell.
constinit const printer::StaticViewRow kNetworkPolicy{[] {
  return printer::ViewRow{{NameColumn("Policy Name"),
                           {"Version Name", "spec.version"},
                           {"Rules(version)", "", nullptr, EachNameWithVersion("spec.rules")}}};
}};
// Shared by the mesh and network profile views; a changed column here changes both tables.
constinit const printer::StaticViewRow kProfile{[] {
  return printer::ViewRow{{NameColumn("Profile Name"), {"Version Name", "spec.version"}}};
}};

}  // namespace

// Each exported view converts a shared row into a fresh ViewRow of its own.
constinit const printer::StaticViewRow kMeshProfileView{[] { return printer::ViewRow(kProfile); }};
constinit const printer::StaticViewRow kClusterMeshPolicyView{[] { return printer::ViewRow(kMeshPolicy); }};
constinit const printer::StaticViewRow kNamespaceMeshPolicyView{[] { return printer::ViewRow(kMeshPolicy); }};
// The cluster rule tables write "Version Name", the namespace rule tables "Version name".
constinit const printer::StaticViewRow kClusterMeshRuleView{[] { return RuleView("Version Name"); }};
constinit const printer::StaticViewRow kNamespaceMeshRuleView{[] { return RuleView("Version name"); }};

constinit const printer::StaticViewRow kNetworkPolicyProfileView{[] { return printer::ViewRow(kProfile); }};
constinit const printer::StaticViewRow kClusterNetworkPolicyView{[] { return printer::ViewRow(kNetworkPolicy); }};
constinit const printer::StaticViewRow kNamespaceNetworkPolicyView{[] { return printer::ViewRow(kNetworkPolicy); }};
constinit const printer::StaticViewRow kClusterNetworkPolicyRuleView{[] { return RuleView("Version Name"); }};
constinit const printer::StaticViewRow kNamespaceNetworkPolicyRuleView{[] { return RuleView("Version name"); }};

// Constraints are listed by name alone, without the versions that network policies show for their
// rules.
constinit const printer::StaticViewRow kOPAPolicyView{[] {
  return printer::ViewRow{{NameColumn("Policy Name"),
                           {"Version Name", "spec.version"},
                           {"Constraints", "", nullptr, EachName("spec.constraintList")}}};
}};
// Written out instead of using RuleView, because both the name and the version headings differ.
constinit const printer::StaticViewRow kOPAConstraintView{[] {
  return printer::ViewRow{
      {NameColumn("Constraint name"), {"Version", "spec.version"}, kArtifactType, kArtifactFiles, kRepository}};
}};
// The one artifact table here without a version column.
constinit const printer::StaticViewRow kOPAConstraintTemplateView{[] {
  return printer::ViewRow{{NameColumn("Constraint Template name"), kArtifactType, kArtifactFiles, kRepository}};
}};
// The OPA version needs a computed column, since a plain path would print "current" as it stands.
constinit const printer::StaticViewRow kOPAProfileView{[] {
  return printer::ViewRow{
      {NameColumn("Profile name"), {"Version", "spec.version"}, printer::RecordColumn<&OPAVersion>("OPA Version")}};
}};

constinit const printer::StaticViewRow kCostProfileView{[] {
  return printer::ViewRow{
      {NameColumn("Profile Name"), {"Version Name", "spec.version"}, {"Provider Type", "spec.providerType"}}};
}};

}  // namespace tkctl::governance
