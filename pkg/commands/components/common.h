// What the blueprint, add-on and workload template commands share: the typed road of their
// get commands (with --v3, GetOneOrAll) and the deletion of named objects on the REST road.
#pragma once

#include <string>

#include "pkg/commands/factory.h"
#include "pkg/commands/get_one_or_all.h"
#include "pkg/runtime/cli/command.h"
#include "pkg/services/config/config.h"
#include "pkg/services/context/call.h"
#include "utils/error.h"

namespace tkctl::commands {

// The names deleted in turn from the project of the project flag (else the configured one),
// each logged as deleted; the first failure ends the command.
using DeleteInProject = utils::Result<void> (*)(const config::Config& cfg, const std::string& name,
                                                const std::string& project_id);
utils::Result<void> DeleteNamedInProject(Factory& factory, cli::Command& cmd, const cli::Args& names,
                                         DeleteInProject remove);

}  // namespace tkctl::commands
