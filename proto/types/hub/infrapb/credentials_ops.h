// What the Credentials kind does beyond its fields: its one candidate file (the sealed-secret
// file) and the secret-bearing fields of the credentials it holds, with the paths a
// secret-field visitor is told.
#pragma once

#include "proto/types/hub/commonpb/companions.h"
#include "proto/types/hub/commonpb/secrets.h"
#include "proto/types/hub/infrapb/credentials.rec.h"

namespace tkctl::types::hub::infrapb {

commonpb::FileRefs ArtifactCandidates(Credentials& credentials);

// The fields of the set member, in order. The paths are fixed texts that peers rely on, so a
// role's ARN goes by "credentials.secretKey" and a vSphere password by
// "credentials.clientSecret"; an SSH key's pass phrase is visited after the key.
commonpb::SecretSlots SecretSlots(Credentials& credentials);

}  // namespace tkctl::types::hub::infrapb
