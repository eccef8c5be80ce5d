// ClusterMeshRule and NamespaceMeshRule <-> their stored records: the version's content is the
// rule's artifact (a WorkloadArtifact between the version spec and the hub ArtifactSpec).
#include "pkg/hub/conversion/types/storage/artifactutil/artifact.h"
#include "pkg/hub/conversion/types/storage/servicemesh/convertors.h"

namespace tkctl::hub::storage::servicemesh {
namespace {

template <class Spec>
Result<void> ruleToHub(Spec& hub, const config::MeshRuleVersionSpec& v, const std::string& name) {
  artifactutil::WorkloadArtifact a;
  a.ArtifactType = v.artifactType;
  a.ArtifactFiles = v.artifactFiles;
  a.Extra = v.extra;
  a.RepositoryRef = v.repositoryRef;
  hub.artifact = a.ToArtifactSpec(name);  // absent for a type without a hub form
  return {};
}

// The hub's artifact, when it has one, into the new version spec; the rule and workload names
// stay empty.
Result<void> ruleToSpoke(const commonpb::ArtifactSpec* artifact, config::MeshRuleVersionSpec& v) {
  artifactutil::WorkloadArtifact a;
  if (artifact != nullptr) {
    if (auto r = a.FromArtifactSpec(artifact); !r) return utils::Fail(r.error().Wrap("unable to convert to artifact spec"));
  }
  v.artifactType = a.ArtifactType;
  v.repositoryRef = a.RepositoryRef;
  v.extra = a.Extra;
  v.artifactFiles = std::move(a.ArtifactFiles);
  return {};
}

}  // namespace

Result<void> clustermeshruleConvertor::toHubContent(servicemeshpb::ClusterMeshRuleSpec& hub,
                                                    const config::MeshRuleVersionSpec& v) {
  return ruleToHub(hub, v, Bound()->Object->metadata.name);
}

Result<void> clustermeshruleConvertor::toSpokeContent(const servicemeshpb::ClusterMeshRule& hub,
                                                      config::MeshRuleVersionSpec& v) {
  return ruleToSpoke(hub.spec->artifact.get(), v);
}

Result<void> namespacemeshruleConvertor::toHubContent(servicemeshpb::NamespaceMeshRuleSpec& hub,
                                                      const config::MeshRuleVersionSpec& v) {
  return ruleToHub(hub, v, Bound()->Object->metadata.name);
}

Result<void> namespacemeshruleConvertor::toSpokeContent(const servicemeshpb::NamespaceMeshRule& hub,
                                                        config::MeshRuleVersionSpec& v) {
  return ruleToSpoke(hub.spec->artifact.get(), v);
}

}  // namespace tkctl::hub::storage::servicemesh
