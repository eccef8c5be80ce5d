// The tables of the policy groups' governance kinds: service mesh, network security, OPA and
// cost.
#include "pkg/governance/views.h"

namespace tkctl::governance {
namespace {

// The columns of the rule-like kinds after their name and version.
const printer::ViewColumn kArtifactType{"Artifact Type", "spec.artifact.type"};
const printer::ViewColumn kArtifactFiles{"Artifact Files", "", ArtifactFiles};
const printer::ViewColumn kRepository{"Repository", "", ArtifactRepository};

printer::ViewRow RuleView(const char* version_heading) {
  return {{{"Rule name", "metadata.name"}, {version_heading, "spec.version"}, kArtifactType, kArtifactFiles, kRepository}};
}

// "current" stands for the OPA release the platform installs by default.
std::string OPAVersion(const Value& object) {
  auto spec = object.find("spec");
  if (spec == object.end() || !spec->is_object()) return "";
  const std::string version = spec->value("opaVersion", "");
  return version == "current" ? "3.7.1" : version;
}

constinit const printer::StaticViewRow kMeshPolicy{[] {
  return printer::ViewRow{{{"Policy Name", "metadata.name"}, {"Version Name", "spec.version"}}};
}};
constinit const printer::StaticViewRow kNetworkPolicy{[] {
  return printer::ViewRow{{{"Policy Name", "metadata.name"},
                           {"Version Name", "spec.version"},
                           {"Rules(version)", "", EachWithVersion("spec.rules", "name", "version")}}};
}};
constinit const printer::StaticViewRow kProfile{[] {
  return printer::ViewRow{{{"Profile Name", "metadata.name"}, {"Version Name", "spec.version"}}};
}};

}  // namespace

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

constinit const printer::StaticViewRow kOPAPolicyView{[] {
  return printer::ViewRow{{{"Policy Name", "metadata.name"},
                           {"Version Name", "spec.version"},
                           {"Constraints", "", EachLine("spec.constraintList", "name")}}};
}};
constinit const printer::StaticViewRow kOPAConstraintView{[] {
  return printer::ViewRow{
      {{"Constraint name", "metadata.name"}, {"Version", "spec.version"}, kArtifactType, kArtifactFiles, kRepository}};
}};
constinit const printer::StaticViewRow kOPAConstraintTemplateView{[] {
  return printer::ViewRow{{{"Constraint Template name", "metadata.name"}, kArtifactType, kArtifactFiles, kRepository}};
}};
constinit const printer::StaticViewRow kOPAProfileView{[] {
  return printer::ViewRow{
      {{"Profile name", "metadata.name"}, {"Version", "spec.version"}, {"OPA Version", "", OPAVersion}}};
}};

constinit const printer::StaticViewRow kCostProfileView{[] {
  return printer::ViewRow{
      {{"Profile Name", "metadata.name"}, {"Version Name", "spec.version"}, {"Provider Type", "spec.providerType"}}};
}};

}  // namespace tkctl::governance
