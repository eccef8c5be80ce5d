// What the integrations group's kinds do beyond their fields: the candidate files of a secret
// provider class (its uploaded YAML files only) and its project hydration, which checks a
// disabled sharing and words its errors in its own way.
#pragma once

#include "proto/types/hub/commonpb/companions.h"
#include "proto/types/hub/integrationspb/secret_provider_class.rec.h"

namespace tkctl::types::hub::integrationspb {

commonpb::FileRefs ArtifactCandidates(SecretProviderClass& spc);

// As commonpb::HydrateProject with the disabled-sharing test, but a hydrator failure is wrapped
// as "unable to hydrate metadata: <error>" or "unable to hydrate sharing project: <error>"
// (the error keeps its cause and code) rather than turned into a status error.
utils::Result<void> HydrateProject(SecretProviderClass& spc, const commonpb::ProjectHydrator& hydrator);

}  // namespace tkctl::types::hub::integrationspb
