// The command tree: the root command and the builders of its top-level commands. Each
// verb builder gets the process-wide logger and the process-wide configuration record
// (filled in place by the root's pre-run hook before any command runs).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "pkg/cli/command.h"
#include "pkg/log/log.h"

namespace tkctl::config {
struct Config;
}

namespace tkctl::cmd {

using CommandPtr = std::unique_ptr<cli::Command>;

// Builds the tree and runs it on the arguments (without the program name). An error has
// already been printed; the caller exits with code 1.
utils::Result<void> Execute(const std::vector<std::string>& args);

CommandPtr newRootCmd();

// The settings-file hook run before every command (see settings.cc).
void InitSettingsFile();

// Top-level commands, in the order the root adds them.
CommandPtr newCreateCmd(log::Logger* logger, config::Config* config);
CommandPtr newConvert2ManagedCmd(log::Logger* logger, config::Config* config);
CommandPtr newDeleteCmd(log::Logger* logger, config::Config* config);
CommandPtr newDrainCmd(log::Logger* logger, config::Config* config);
CommandPtr newCordonCmd(log::Logger* logger, config::Config* config);
CommandPtr newUnCordonCmd(log::Logger* logger, config::Config* config);
CommandPtr newScaleCmd(log::Logger* logger, config::Config* config);
CommandPtr newGetCmd(log::Logger* logger, config::Config* config);
CommandPtr newUpdateCmd(log::Logger* logger, config::Config* config);
CommandPtr newUpgradeCmd(log::Logger* logger, config::Config* config);
CommandPtr newPublishCmd(log::Logger* logger, config::Config* config);
CommandPtr newStatusCmd(log::Logger* logger, config::Config* config);
CommandPtr newUnpublishCmd(log::Logger* logger, config::Config* config);
CommandPtr newValidateCmd(log::Logger* logger, config::Config* config);
CommandPtr newDownloadCmd(log::Logger* logger, config::Config* config);
CommandPtr newCompletionCmd(log::Logger* logger, config::Config* config);
CommandPtr newActivateCmd(log::Logger* logger, config::Config* config);
CommandPtr newDeactivateCmd(log::Logger* logger, config::Config* config);
CommandPtr newShareCmd(log::Logger* logger, config::Config* config);
CommandPtr newStartCmd(log::Logger* logger, config::Config* config);
CommandPtr newStopCmd(log::Logger* logger, config::Config* config);
CommandPtr newApplyFileCmd(log::Logger* logger, config::Config* config);
CommandPtr newVersionCmd();
CommandPtr newGenerateCmd(log::Logger* logger, config::Config* config);
CommandPtr newScheduleCmd(log::Logger* logger, config::Config* config);
CommandPtr newSetCmd(log::Logger* logger, config::Config* config);
CommandPtr newDeployCmd(log::Logger* logger, config::Config* config);
CommandPtr newUndeployCmd(log::Logger* logger, config::Config* config);
CommandPtr newDestroyCmd(log::Logger* logger, config::Config* config);
CommandPtr newExecuteCmd(log::Logger* logger, config::Config* config);
CommandPtr newGetTargetsCmd(log::Logger* logger, config::Config* config);
CommandPtr newCancelCmd(log::Logger* logger, config::Config* config);
CommandPtr newGetJobsCmd(log::Logger* logger, config::Config* config);
CommandPtr newDeprecatedCmd(log::Logger* logger, config::Config* config);
CommandPtr newWorkloadCmd(log::Logger* logger, config::Config* config);
CommandPtr newConfigCmd(log::Logger* logger, config::Config* config);
CommandPtr newKubeconfigCmd(log::Logger* logger, config::Config* config);
CommandPtr newDebugCmd(log::Logger* logger);
CommandPtr newTerminateCmd(log::Logger* logger);
CommandPtr newGetCloudEventsCmd(log::Logger* logger, config::Config* config);
CommandPtr newMigrateCmd(log::Logger* logger, config::Config* config);
CommandPtr newMigrateAccessEntryCmd(log::Logger* logger, config::Config* config);

// A command that only groups sub-commands: no run function, so naming it prints its help.
CommandPtr NewGroup(std::string use, std::string short_help, std::string long_help,
                    std::vector<std::string> aliases = {});

}  // namespace tkctl::cmd
