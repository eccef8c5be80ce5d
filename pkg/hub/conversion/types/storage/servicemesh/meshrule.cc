// A mesh rule's artifact: a WorkloadArtifact between the rule version spec and the hub
// ArtifactSpec. The version's rule and workload names are neither written nor read.
#include "pkg/hub/conversion/types/storage/artifactutil/artifact.h"
#include "pkg/hub/conversion/types/storage/servicemesh/convertors.h"

namespace tkctl::hub::storage::servicemesh {

Result<void> ruleToHub(record::Ptr<commonpb::ArtifactSpec>& out, const config::MeshRuleVersionSpec& v,
                       const std::string& name) {
  artifactutil::WorkloadArtifact a;
  a.ArtifactType = v.artifactType;
  a.ArtifactFiles = v.artifactFiles;
  a.Extra = v.extra;
  a.RepositoryRef = v.repositoryRef;
  out = a.ToArtifactSpec(name);  // absent for a type without a hub form
  return {};
}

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

}  // namespace tkctl::hub::storage::servicemesh
