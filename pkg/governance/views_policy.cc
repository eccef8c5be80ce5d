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

const printer::ViewRow kMeshPolicy{{{"Policy Name", "metadata.name"}, {"Version Name", "spec.version"}}};
const printer::ViewRow kNetworkPolicy{{{"Policy Name", "metadata.name"},
                                       {"Version Name", "spec.version"},
                                       {"Rules(version)", "", EachWithVersion("spec.rules", "name", "version")}}};
const printer::ViewRow kProfile{{{"Profile Name", "metadata.name"}, {"Version Name", "spec.version"}}};

}  // namespace

const printer::ViewRow kMeshProfileView = kProfile;
const printer::ViewRow kClusterMeshPolicyView = kMeshPolicy;
const printer::ViewRow kNamespaceMeshPolicyView = kMeshPolicy;
// The cluster rule tables write "Version Name", the namespace rule tables "Version name".
const printer::ViewRow kClusterMeshRuleView = RuleView("Version Name");
const printer::ViewRow kNamespaceMeshRuleView = RuleView("Version name");

const printer::ViewRow kNetworkPolicyProfileView = kProfile;
const printer::ViewRow kClusterNetworkPolicyView = kNetworkPolicy;
const printer::ViewRow kNamespaceNetworkPolicyView = kNetworkPolicy;
const printer::ViewRow kClusterNetworkPolicyRuleView = RuleView("Version Name");
const printer::ViewRow kNamespaceNetworkPolicyRuleView = RuleView("Version name");

const printer::ViewRow kOPAPolicyView{{{"Policy Name", "metadata.name"},
                                       {"Version Name", "spec.version"},
                                       {"Constraints", "", EachLine("spec.constraintList", "name")}}};
const printer::ViewRow kOPAConstraintView{{{"Constraint name", "metadata.name"},
                                           {"Version", "spec.version"},
                                           kArtifactType,
                                           kArtifactFiles,
                                           kRepository}};
const printer::ViewRow kOPAConstraintTemplateView{
    {{"Constraint Template name", "metadata.name"}, kArtifactType, kArtifactFiles, kRepository}};
const printer::ViewRow kOPAProfileView{{{"Profile name", "metadata.name"}, {"Version", "spec.version"}, {"OPA Version", "", OPAVersion}}};

const printer::ViewRow kCostProfileView{
    {{"Profile Name", "metadata.name"}, {"Version Name", "spec.version"}, {"Provider Type", "spec.providerType"}}};

}  // namespace tkctl::governance
