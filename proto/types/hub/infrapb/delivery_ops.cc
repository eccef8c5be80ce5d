/*
 * Builds, for a delivery kind's record, the list of files in its spec that may carry contents.
 * Each overload starts from an empty list and returns it as it is when the spec is absent, so a
 * bare record is no error.
 */
#include "proto/types/hub/infrapb/delivery_ops.h"

namespace tkctl::types::hub::infrapb {

commonpb::FileRefs ArtifactCandidates(Addon& addon) {
  commonpb::FileRefs out;
  if (AddonSpec* spec = addon.spec.get()) {
    commonpb::AddArtifactFiles(spec->artifact.get(), commonpb::AlertManagerFiles::kListed, out);
  }
  return out;
}

commonpb::FileRefs ArtifactCandidates(AddonOverride& override) {
  commonpb::FileRefs out;
  if (AddonOverrideSpec* spec = override.spec.get()) commonpb::AddFile(spec->valuesPath, out);
  return out;
}

commonpb::FileRefs ArtifactCandidates(ClusterQuotaOverride& override) {
  commonpb::FileRefs out;
  if (ClusterQuotaOverrideSpec* spec = override.spec.get()) commonpb::AddFile(spec->valuesPath, out);
  return out;
}

commonpb::FileRefs ArtifactCandidates(Namespace& ns) {
  commonpb::FileRefs out;
  // The upload is tested before its path is read, as a namespace may have none.
  if (NamespaceSpec* spec = ns.spec.get(); spec != nullptr && spec->uploaded) {
    commonpb::AddFile(spec->uploaded.get()->path, out);
  }
  return out;
}

}  // namespace tkctl::types::hub::infrapb
