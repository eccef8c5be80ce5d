// The tables of the policy groups' governance kinds: service mesh, network security, OPA and
// cost.
#include "pkg/governance/views.h"

namespace tkctl::governance {
namespace {

// The columns of the rule-like kinds after their name and version.
const Column kArtifactType{"Artifact Type", "spec.artifact.type"};
const Column kArtifactFiles{"Artifact Files", "", ArtifactFiles};
const Column kRepository{"Repository", "", ArtifactRepository};

View RuleView(const char* version_heading) {
  return {{{"Rule name", "metadata.name"}, {version_heading, "spec.version"}, kArtifactType, kArtifactFiles, kRepository}};
}

// "current" stands for the OPA release the platform installs by default.
std::string OPAVersion(const Value& object) {
  auto spec = object.find("spec");
  if (spec == object.end() || !spec->is_object()) return "";
  const std::string version = spec->value("opaVersion", "");
  return version == "current" ? "3.7.1" : version;
}

const View kMeshPolicy{{{"Policy Name", "metadata.name"}, {"Version Name", "spec.version"}}};
const View kNetworkPolicy{{{"Policy Name", "metadata.name"},
                           {"Version Name", "spec.version"},
                           {"Rules(version)", "", EachWithVersion("spec.rules", "name", "version")}}};
const View kProfile{{{"Profile Name", "metadata.name"}, {"Version Name", "spec.version"}}};

}  // namespace

const View kMeshProfileView = kProfile;
const View kClusterMeshPolicyView = kMeshPolicy;
const View kNamespaceMeshPolicyView = kMeshPolicy;
// The cluster rule tables write "Version Name", the namespace rule tables "Version name".
const View kClusterMeshRuleView = RuleView("Version Name");
const View kNamespaceMeshRuleView = RuleView("Version name");

const View kNetworkPolicyProfileView = kProfile;
const View kClusterNetworkPolicyView = kNetworkPolicy;
const View kNamespaceNetworkPolicyView = kNetworkPolicy;
const View kClusterNetworkPolicyRuleView = RuleView("Version Name");
const View kNamespaceNetworkPolicyRuleView = RuleView("Version name");

const View kOPAPolicyView{{{"Policy Name", "metadata.name"},
                           {"Version Name", "spec.version"},
                           {"Constraints", "", EachLine("spec.constraintList", "name")}}};
const View kOPAConstraintView{{{"Constraint name", "metadata.name"},
                               {"Version", "spec.version"},
                               kArtifactType,
                               kArtifactFiles,
                               kRepository}};
const View kOPAConstraintTemplateView{
    {{"Constraint Template name", "metadata.name"}, kArtifactType, kArtifactFiles, kRepository}};
const View kOPAProfileView{{{"Profile name", "metadata.name"}, {"Version", "spec.version"}, {"OPA Version", "", OPAVersion}}};

const View kCostProfileView{
    {{"Profile Name", "metadata.name"}, {"Version Name", "spec.version"}, {"Provider Type", "spec.providerType"}}};

}  // namespace tkctl::governance
