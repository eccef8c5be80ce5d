// The candidate files of the infra group's delivery kinds: the File records of each spec that
// may carry embedded contents, in the order the artifact operations search them.
#pragma once

#include "proto/types/hub/commonpb/companions.h"
#include "proto/types/hub/infrapb/addon.rec.h"
#include "proto/types/hub/infrapb/addon_override.rec.h"
#include "proto/types/hub/infrapb/clusterquota_override.rec.h"
#include "proto/types/hub/infrapb/namespace.rec.h"

namespace tkctl::types::hub::infrapb {

// The artifact's files, the alert manager's four included.
commonpb::FileRefs ArtifactCandidates(Addon& addon);
// The uploaded values file; the file of `repo` stays in its repository.
commonpb::FileRefs ArtifactCandidates(AddonOverride& override);
commonpb::FileRefs ArtifactCandidates(ClusterQuotaOverride& override);
// The uploaded namespace file; the repository member's path is not a candidate.
commonpb::FileRefs ArtifactCandidates(Namespace& ns);

}  // namespace tkctl::types::hub::infrapb
