// The companion operations of the repository and container registry kinds
// (integrations.plexora/v3): project hydration, the sealed secret, the visit of their secret
// fields and, for a repository, its files. Their registration rows are generated; include
// integrations.h for the group.
#pragma once

#include "pkg/hub/companions.h"
#include "pkg/hub/kind.h"
#include "proto/types/hub/integrationspb/repositories.h"

namespace tkctl::hub::integrations {

namespace integrationspb = ::tkctl::types::hub::integrationspb;

// A repository refuses a disabled sharing that lists projects; its candidate files are its CA
// certificate and its sealed-secret file.
class Repository : public Kind<integrationspb::Repository>,
                   public HydratePart<Repository, HydrationWalk::kSharingTested>,
                   public ArtifactPart<Repository>,
                   public SealedSecretPart<Repository>,
                   public SecretPart<Repository> {
 public:
  using Kind::Kind;
  ~Repository() override;
};

// A registry resolves its own project only; it has no files besides its sealed secret.
class ContainerRegistry : public Kind<integrationspb::ContainerRegistry>,
                          public HydratePart<ContainerRegistry, HydrationWalk::kOwnProject>,
                          public SealedSecretPart<ContainerRegistry>,
                          public SecretPart<ContainerRegistry> {
 public:
  using Kind::Kind;
  ~ContainerRegistry() override;
};

}  // namespace tkctl::hub::integrations
