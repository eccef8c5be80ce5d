/*
 * Passes the optional parts of a secret provider class to the shared commonpb helpers. Each step
 * down tests its pointer first: a missing spec, artifact or upload gives an empty file list, and
 * without a spec the hydration gets a null sharing.
 */
#include "proto/types/hub/integrationspb/companions.h"

namespace tkctl::types::hub::integrationspb {

commonpb::FileRefs ArtifactCandidates(SecretProviderClass& spc) {
  commonpb::FileRefs out;
  SecretProviderClassSpec* spec = spc.spec.get();
  commonpb::ArtifactSpec* artifact = spec ? spec->artifact.get() : nullptr;
  if (artifact && artifact->uploadedYAML) commonpb::AddFiles(artifact->uploadedYAML.get()->paths, out);
  return out;
}

utils::Result<void> HydrateProject(SecretProviderClass& spc, const commonpb::ProjectHydrator& hydrator) {
  commonpb::SharingSpec* sharing = spc.spec ? spc.spec.get()->sharing.get() : nullptr;
  return commonpb::HydrateProject(spc.metadata, sharing, commonpb::HydrationWalk::kSharingTested, hydrator,
                                  commonpb::HydrationErrors::kWrapped);
}

}  // namespace tkctl::types::hub::integrationspb
