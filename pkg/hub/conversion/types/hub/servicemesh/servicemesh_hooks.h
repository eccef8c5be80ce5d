// The companion operations of the servicemesh group's kinds (project hydration, versions and, for kinds
// carrying an artifact, its uploaded YAML files), from the shared parts of
// pkg/hub/companions.h. Include servicemesh.h for the whole group.
#pragma once

#include "pkg/hub/companions.h"
#include "pkg/hub/kind.h"
#include "proto/types/hub/servicemeshpb/clustermeshpolicy.rec.h"
#include "proto/types/hub/servicemeshpb/clustermeshrule.rec.h"
#include "proto/types/hub/servicemeshpb/meshprofile.rec.h"
#include "proto/types/hub/servicemeshpb/namespacemeshpolicy.rec.h"
#include "proto/types/hub/servicemeshpb/namespacemeshrule.rec.h"

namespace tkctl::types::hub::servicemeshpb {

// The artifact operations see the files of the uploaded-YAML artifact alone.
inline commonpb::FileRefs ArtifactCandidates(ClusterMeshRule& r) {
  return commonpb::UploadedYAMLCandidates(r);
}
inline commonpb::FileRefs ArtifactCandidates(NamespaceMeshRule& r) {
  return commonpb::UploadedYAMLCandidates(r);
}

}  // namespace tkctl::types::hub::servicemeshpb

namespace tkctl::hub::servicemesh {

namespace servicemeshpb = ::tkctl::types::hub::servicemeshpb;

// HydrateProject resolves its project and the projects its sharing lists.
class MeshProfile : public Kind<servicemeshpb::MeshProfile>,
                    public HydratePart<MeshProfile, HydrationWalk::kSharing>, public VersionPart<MeshProfile> {
 public:
  using Kind::Kind;
};

// HydrateProject resolves its project and the projects its sharing lists.
class ClusterMeshPolicy : public Kind<servicemeshpb::ClusterMeshPolicy>,
                          public HydratePart<ClusterMeshPolicy, HydrationWalk::kSharing>,
                          public VersionPart<ClusterMeshPolicy> {
 public:
  using Kind::Kind;
};

// HydrateProject resolves its project and the projects its sharing lists.
class NamespaceMeshPolicy : public Kind<servicemeshpb::NamespaceMeshPolicy>,
                            public HydratePart<NamespaceMeshPolicy, HydrationWalk::kSharing>,
                            public VersionPart<NamespaceMeshPolicy> {
 public:
  using Kind::Kind;
};

// HydrateProject resolves its project and the projects its sharing lists.
class ClusterMeshRule : public Kind<servicemeshpb::ClusterMeshRule>,
                        public HydratePart<ClusterMeshRule, HydrationWalk::kSharing>,
                        public VersionPart<ClusterMeshRule>, public ArtifactPart<ClusterMeshRule> {
 public:
  using Kind::Kind;
};

// HydrateProject resolves its project and the projects its sharing lists.
class NamespaceMeshRule : public Kind<servicemeshpb::NamespaceMeshRule>,
                          public HydratePart<NamespaceMeshRule, HydrationWalk::kSharing>,
                          public VersionPart<NamespaceMeshRule>, public ArtifactPart<NamespaceMeshRule> {
 public:
  using Kind::Kind;
};

}  // namespace tkctl::hub::servicemesh
