// The typed road of the delivery kinds: a fresh typed client per operation (the
// configuration's key, an impersonated user's included), the group client of the object's
// API version, and the apply and delete of a decoded object through it.
#pragma once

#include <string>

#include "pkg/services/context/call.h"
#include "pkg/hub/hub.h"
#include "utils/error.h"

namespace tkctl::delivery {

// Apply with fail-on-exists off. `plain_context`: the calls carry no debug value.
utils::Result<void> ApplyV3(const context::Call& run, const hub::Hub& object, bool plain_context = false);

// Delete of the object's name in its project, or in `fallback_project` when it names none.
utils::Result<void> DeleteV3(const context::Call& run, hub::Hub& object, const std::string& fallback_project);

}  // namespace tkctl::delivery
