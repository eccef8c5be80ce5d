// What the repository and registry kinds do beyond their fields: the candidate files of a
// repository (its CA certificate, then its sealed-secret file) and the secret-bearing fields of
// both kinds with the paths a secret-field visitor is told.
#pragma once

#include "proto/types/hub/commonpb/companions.h"
#include "proto/types/hub/commonpb/secrets.h"
#include "proto/types/hub/integrationspb/container_registry.rec.h"
#include "proto/types/hub/integrationspb/repository.rec.h"

namespace tkctl::types::hub::integrationspb {

commonpb::FileRefs ArtifactCandidates(Repository& repository);

// The password or private key of the credentials the spec record holds, then the webhook
// secret the server reported.
commonpb::SecretSlots SecretSlots(Repository& repository);
// The secret of the credentials the spec record holds.
commonpb::SecretSlots SecretSlots(ContainerRegistry& registry);

}  // namespace tkctl::types::hub::integrationspb
