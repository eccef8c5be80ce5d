// The provisioning flows that `create cluster -f` chooses between by the file's
// `apiVersion` and spec type. Each flow reads the cluster file named by the command's
// `config-file` flag for itself; the dispatcher only picks one and, for some, waits.
#pragma once

#include "pkg/cli/command.h"
#include "pkg/commands/factory.h"
#include "utils/error.h"

namespace tkctl::cmd::cluster {

utils::Result<void> importClusterConfigFile(cli::Command& cmd, commands::Factory& factory);
utils::Result<void> pelvoClusterConfigFile(cli::Command& cmd, commands::Factory& factory);
utils::Result<void> gkeClusterConfigFile(cli::Command& cmd, commands::Factory& factory);
utils::Result<void> handleCreateClusterAKSConfigFile(cli::Command& cmd, commands::Factory& factory);
utils::Result<void> eksClusterConfigFile(cli::Command& cmd, commands::Factory& factory);

}  // namespace tkctl::cmd::cluster
