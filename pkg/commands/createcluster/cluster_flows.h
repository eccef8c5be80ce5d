// The provisioning flows that `create cluster -f` chooses between by the file's
// `apiVersion` and spec type. Each flow reads the cluster file named by the command's
// `config-file` flag for itself; the dispatcher only picks one and, for some, waits.
#pragma once

#include "pkg/runtime/cli/command.h"
#include "pkg/commands/factory.h"
#include "utils/error.h"

namespace tkctl::commands::createcluster {

utils::Result<void> importClusterConfigFile(cli::Command& cmd, commands::Factory& factory);
utils::Result<void> pelvoClusterConfigFile(cli::Command& cmd, commands::Factory& factory);

// The older form of a Pelvo cluster file (any apiVersion but the current one): the file's
// bytes, the project id and the force and wait switches, run on the call's output and the
// factory's clock, logger and configuration.
utils::Result<void> pelvoClusterConfigFileV2(commands::Factory& factory, std::ostream& out, const std::string& bytes,
                                             const std::string& project, bool force, bool wait);

}  // namespace tkctl::commands::createcluster
