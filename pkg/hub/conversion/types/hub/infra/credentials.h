// The companion operations of the Credentials kind (infra.plexora/v3): project hydration with
// sharing, the sealed secret (its one candidate file) and the visit of its secret fields. Its
// registration rows are generated; include infra.h for the group.
#pragma once

#include "pkg/hub/companions.h"
#include "pkg/hub/kind.h"
#include "proto/types/hub/infrapb/credentials_ops.h"

namespace tkctl::hub::infra {

namespace infrapb = ::tkctl::types::hub::infrapb;

// Credentials resolve the projects they are shared with even when sharing is disabled.
class Credentials : public Kind<infrapb::Credentials>,
                    public HydratePart<Credentials, HydrationWalk::kSharing>,
                    public ArtifactPart<Credentials>,
                    public SealedSecretPart<Credentials>,
                    public SecretPart<Credentials> {
 public:
  using Kind::Kind;
  ~Credentials() override;
};

}  // namespace tkctl::hub::infra
