// What the GitOps group's kinds do beyond their fields: the one candidate file of a provisioner
// or secret group (its sealed-secret file) and their secret values, with the paths a
// secret-field visitor is told.
#pragma once

#include <string_view>

#include "proto/types/hub/commonpb/companions.h"
#include "proto/types/hub/commonpb/secrets.h"
#include "proto/types/hub/gitopspb/infra_provisioner.rec.h"
#include "proto/types/hub/gitopspb/pipeline.rec.h"
#include "proto/types/hub/gitopspb/secret_group.rec.h"

namespace tkctl::types::hub::gitopspb {

// The error every unknown stage, trigger or provisioner type and every pipeline member that
// cannot be told apart is built on ("invalid stage: <detail>"); test for it with Is().
const utils::Error& ErrInvalidStage();

// A variable holds a secret when its type says "Secure", in any letter case: a value marked
// "secure" is no less secret.
bool IsSecure(const KeyValue& variable);

commonpb::FileRefs ArtifactCandidates(InfraProvisioner& provisioner);

// The secure input, environment and backend variables, in that order, as
// "config.inputVars.<key>", "config.envVars.<key>" and "config.backendVars.<key>".
commonpb::SecretSlots SecretSlots(InfraProvisioner& provisioner);

// A secret group's one candidate file is its sealed-secret file; its secrets are visited in
// order as "secret.0", "secret.1" ...
commonpb::FileRefs ArtifactCandidates(SecretGroup& group);
commonpb::SecretSlots SecretSlots(SecretGroup& group);

// A pipeline's one candidate file is its sealed-secret file; its secret fields are the secure
// variables of the Terraform actions of its provisioner stages, as
// "stages.<stage>.config.action.inputVars.<key>" (then envVars, then backendVars).
commonpb::FileRefs ArtifactCandidates(Pipeline& pipeline);
commonpb::SecretSlots SecretSlots(Pipeline& pipeline);

}  // namespace tkctl::types::hub::gitopspb
