/*
 * Collects references to the files that a workload, template or override names; a record without a
 * spec yields an empty list.
 */
#include "proto/types/hub/appspb/companions.h"

namespace tkctl::types::hub::appspb {

commonpb::FileRefs ArtifactCandidates(Workload& workload) {
  commonpb::FileRefs out;
  if (WorkloadSpec* spec = workload.spec.get()) {
    // The artifact goes in as a raw pointer, null when absent.
    commonpb::AddArtifactFiles(spec->artifact.get(), commonpb::AlertManagerFiles::kNone, out);
  }
  return out;
}

commonpb::FileRefs ArtifactCandidates(WorkloadTemplate& workload_template) {
  commonpb::FileRefs out;
  if (WorkloadTemplateSpec* spec = workload_template.spec.get()) {
    commonpb::AddArtifactFiles(spec->artifact.get(), commonpb::AlertManagerFiles::kNone, out);
  }
  return out;
}

commonpb::FileRefs ArtifactCandidates(Override& override) {
  commonpb::FileRefs out;
  // An override names its file directly in valuesPath, without an artifact around it.
  if (OverrideSpec* spec = override.spec.get()) commonpb::AddFile(spec->valuesPath, out);
  return out;
}

}  // namespace tkctl::types::hub::appspb
