// What the secret commands share: the connection of a run, the project a command names
// (its --project flag, else the configured one).
#pragma once

#include <string>

#include "pkg/commands/factory.h"
#include "pkg/governance/governance.h"
#include "pkg/hub/client/factory/factory.h"
#include "pkg/runtime/cli/command.h"

namespace tkctl::commands::secrets {

// The project id the run names: --project resolved through the platform, else the configured
// one; a failure carries the exit record of an unknown project.
utils::Result<std::string> SecretsProjectId(const context::Call& run);

}  // namespace tkctl::commands::secrets
