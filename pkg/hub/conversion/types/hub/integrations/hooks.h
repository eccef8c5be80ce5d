// The companion operations of the integrations group's kinds (integrations.plexora/v3), over
// the generated records with the Hub operations: project hydration, status, version and
// artifact access as each kind has them. Their registration rows are generated; include
// integrations.h for the group.
#pragma once

#include "pkg/hub/companions.h"
#include "pkg/hub/kind.h"
#include "proto/types/hub/integrationspb/companions.h"
#include "proto/types/hub/integrationspb/secret_sealer.rec.h"
#include "proto/types/hub/integrationspb/secret_store.rec.h"

namespace tkctl::hub::integrations {

namespace integrationspb = ::tkctl::types::hub::integrationspb;

// A secret store resolves its own project only; it has a status.
class SecretStore : public Kind<integrationspb::SecretStore>,
                    public HydratePart<SecretStore, HydrationWalk::kOwnProject> {
 public:
  using Kind::Kind;
  ~SecretStore() override;
};

// A sealer resolves the projects it is shared with even when sharing is disabled.
class SecretSealer : public Kind<integrationspb::SecretSealer>,
                     public HydratePart<SecretSealer, HydrationWalk::kSharing>,
                     public VersionPart<SecretSealer> {
 public:
  using Kind::Kind;
  ~SecretSealer() override;
};

// A secret provider class refuses a disabled sharing that lists projects and wraps its
// hydrator's errors (see integrationspb::HydrateProject); its candidates are its uploaded YAML
// files.
class SecretProviderClass : public Kind<integrationspb::SecretProviderClass>,
                            public ArtifactPart<SecretProviderClass> {
 public:
  using Kind::Kind;
  ~SecretProviderClass() override;
  utils::Result<void> HydrateProject(const ProjectHydrator& hydrator) {
    return integrationspb::HydrateProject(Rec(), hydrator);
  }
};

}  // namespace tkctl::hub::integrations
