// WorkloadTemplate <-> the stored config WorkloadTemplate (registered without a wrapper):
// metadata, the artifact and sharing.
#include "pkg/hub/conversion/types/storage/apps/convertors.h"
#include "pkg/hub/conversion/types/storage/artifactutil/spec_fields.h"
#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/resourceutil/share_resource.h"

namespace tkctl::hub::storage::apps {

Result<void> workloadTemplateConvertor::To(appspb::WorkloadTemplate& hub, config::WorkloadTemplate& s) {
  auto& spec = *hub.spec.get();
  MergeSameNamed(s, hub, NotCarried<workloadTemplateConvertor>());
  // The metadata; no label key is removed.
  MetaToHub(s.metadata, *hub.metadata.get(), false);
  // The artifact; a stored type without a hub form gives none.
  auto a = artifactutil::FromSpecFields(s.spec);
  a.CatalogRef = s.spec.catalogRef;
  spec.artifact = a.ToArtifactSpec(s.metadata.name);
  // The sharing.
  if (auto sharing = resourceutil::SharingOf(s.spec.shareMode, s.metadata.requestMeta.projectID, s.spec.projects))
    spec.sharing = std::move(*sharing);
  return {};
}

Result<void> workloadTemplateConvertor::From(const appspb::WorkloadTemplate& hub, config::WorkloadTemplate& s) {
  const auto& spec = *hub.spec;
  MergeSameNamed(hub, s, NotCarried<workloadTemplateConvertor>());
  // The metadata.
  MetaFromHub(*hub.metadata, s.metadata);
  // The artifact; the metadata stays written when it fails.
  artifactutil::WorkloadArtifact a;
  if (auto r = a.FromArtifactSpec(spec.artifact.get()); !r)
    return std::unexpected(r.error().Wrap(artifactutil::kArtifactSpecError));
  artifactutil::ToSpecFields(a, s.spec);
  s.spec.catalogRef = a.CatalogRef;
  // The sharing.
  resourceutil::FromSharing(spec.sharing.get(), hub.metadata->projectID, s.spec.shareMode, s.spec.projects);
  return {};
}

}  // namespace tkctl::hub::storage::apps
