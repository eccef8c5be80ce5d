// The companion operations of the security group's kinds (project hydration, versions and, for kinds
// carrying an artifact, its uploaded YAML files), from the shared parts of
// pkg/hub/companions.h. Include security.h for the whole group.
#pragma once

#include "pkg/hub/companions.h"
#include "pkg/hub/kind.h"
#include "proto/types/hub/securitypb/clusternetworkpolicy.rec.h"
#include "proto/types/hub/securitypb/clusternetworkpolicyrule.rec.h"
#include "proto/types/hub/securitypb/namespacenetworkpolicy.rec.h"
#include "proto/types/hub/securitypb/namespacenetworkpolicyrule.rec.h"
#include "proto/types/hub/securitypb/networkpolicyprofile.rec.h"

namespace tkctl::types::hub::securitypb {

// The artifact operations see the files of the uploaded-YAML artifact alone.
inline commonpb::FileRefs ArtifactCandidates(ClusterNetworkPolicyRule& r) {
  return commonpb::UploadedYAMLCandidates(r);
}
inline commonpb::FileRefs ArtifactCandidates(NamespaceNetworkPolicyRule& r) {
  return commonpb::UploadedYAMLCandidates(r);
}

}  // namespace tkctl::types::hub::securitypb

namespace tkctl::hub::security {

namespace securitypb = ::tkctl::types::hub::securitypb;

// HydrateProject resolves its project and the projects its sharing lists.
class NetworkPolicyProfile : public Kind<securitypb::NetworkPolicyProfile>,
                             public HydratePart<NetworkPolicyProfile, HydrationWalk::kSharing>,
                             public VersionPart<NetworkPolicyProfile> {
 public:
  using Kind::Kind;
};

// HydrateProject resolves its project and the projects its sharing lists.
class ClusterNetworkPolicy : public Kind<securitypb::ClusterNetworkPolicy>,
                             public HydratePart<ClusterNetworkPolicy, HydrationWalk::kSharing>,
                             public VersionPart<ClusterNetworkPolicy> {
 public:
  using Kind::Kind;
};

// HydrateProject resolves its project and the projects its sharing lists.
class NamespaceNetworkPolicy : public Kind<securitypb::NamespaceNetworkPolicy>,
                               public HydratePart<NamespaceNetworkPolicy, HydrationWalk::kSharing>,
                               public VersionPart<NamespaceNetworkPolicy> {
 public:
  using Kind::Kind;
};

// HydrateProject resolves its project and the projects its sharing lists.
class ClusterNetworkPolicyRule : public Kind<securitypb::ClusterNetworkPolicyRule>,
                                 public HydratePart<ClusterNetworkPolicyRule, HydrationWalk::kSharing>,
                                 public VersionPart<ClusterNetworkPolicyRule>,
                                 public ArtifactPart<ClusterNetworkPolicyRule> {
 public:
  using Kind::Kind;
};

// HydrateProject resolves its project and the projects its sharing lists.
class NamespaceNetworkPolicyRule : public Kind<securitypb::NamespaceNetworkPolicyRule>,
                                   public HydratePart<NamespaceNetworkPolicyRule, HydrationWalk::kSharing>,
                                   public VersionPart<NamespaceNetworkPolicyRule>,
                                   public ArtifactPart<NamespaceNetworkPolicyRule> {
 public:
  using Kind::Kind;
};

}  // namespace tkctl::hub::security
