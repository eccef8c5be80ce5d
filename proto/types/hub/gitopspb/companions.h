// What the GitOps group's records share beyond their fields: the error of a pipeline member that
// cannot be told apart. (The secret variables of a provisioner and a pipeline are facts of
// their schemas: a variable's value is `secret_when` its type says "Secure".)
#pragma once

#include "utils/error.h"

namespace tkctl::types::hub::gitopspb {

// The error every unknown stage, trigger or provisioner type and every pipeline member that
// cannot be told apart is built on ("invalid stage: <detail>"); test for it with Is().
const utils::Error& ErrInvalidStage();

}  // namespace tkctl::types::hub::gitopspb
