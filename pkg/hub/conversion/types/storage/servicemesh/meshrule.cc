// A mesh rule's artifact: a WorkloadArtifact between the rule version spec and the hub
// ArtifactSpec. The version's rule and workload names are neither written nor read.
#include "pkg/hub/conversion/types/storage/artifactutil/spec_fields.h"
#include "pkg/hub/conversion/types/storage/servicemesh/convertors.h"

namespace tkctl::hub::storage::servicemesh {

Result<void> ruleToHub(record::Ptr<commonpb::ArtifactSpec>& out, const config::MeshRuleVersionSpec& v,
                       const std::string& name) {
  out = artifactutil::FromSpecFields(v).ToArtifactSpec(name);  // absent for a type without a hub form
  return {};
}

Result<void> ruleToSpoke(const commonpb::ArtifactSpec* artifact, config::MeshRuleVersionSpec& v) {
  return artifactutil::SpecFieldsFromHub(artifact, v, artifactutil::WithoutArtifact::kEmpty);
}

}  // namespace tkctl::hub::storage::servicemesh
