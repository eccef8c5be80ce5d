// The candidate files of the apps group's kinds: the File records of each spec that may carry
// embedded contents, in the order the artifact operations search them.
#pragma once

#include "proto/types/hub/appspb/override.rec.h"
#include "proto/types/hub/appspb/workload.rec.h"
#include "proto/types/hub/appspb/workloadtemplate.rec.h"
#include "proto/types/hub/commonpb/companions.h"

namespace tkctl::types::hub::appspb {

// The artifact's uploaded chart and values files, uploaded YAML files, or the values files of
// a catalog or Helm-repository chart; a managed alert manager has none here.
commonpb::FileRefs ArtifactCandidates(Workload& workload);
commonpb::FileRefs ArtifactCandidates(WorkloadTemplate& workload_template);
// The uploaded values file; the file of `repo` stays in its repository.
commonpb::FileRefs ArtifactCandidates(Override& override);

}  // namespace tkctl::types::hub::appspb
