// What the GitOps group's kinds do beyond their fields: the secret variables of a provisioner
// and a pipeline, with the paths a secret-field visitor is told. A variable is secret by its
// type, a value of the data rather than a fact of the schema, so these two walks are written
// by hand (the kinds' schemas name this header as their `secret_walk`).
#pragma once

#include <string_view>

#include "proto/types/hub/commonpb/companions.h"
#include "proto/types/hub/commonpb/secrets.h"
#include "proto/types/hub/gitopspb/infra_provisioner.rec.h"
#include "proto/types/hub/gitopspb/pipeline.rec.h"

namespace tkctl::types::hub::gitopspb {

// The error every unknown stage, trigger or provisioner type and every pipeline member that
// cannot be told apart is built on ("invalid stage: <detail>"); test for it with Is().
const utils::Error& ErrInvalidStage();

// A variable holds a secret when its type says "Secure", in any letter case: a value marked
// "secure" is no less secret.
bool IsSecure(const KeyValue& variable);

// The secure input, environment and backend variables, in that order, as
// "config.inputVars.<key>", "config.envVars.<key>" and "config.backendVars.<key>".
commonpb::SecretSlots SecretSlots(InfraProvisioner& provisioner);

// The secure variables of the Terraform actions of a pipeline's provisioner stages, as
// "stages.<stage>.config.action.inputVars.<key>" (then envVars, then backendVars).
commonpb::SecretSlots SecretSlots(Pipeline& pipeline);

}  // namespace tkctl::types::hub::gitopspb
