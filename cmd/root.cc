#include <memory>

#include "cmd/cmd.h"
#include "pkg/commands/global.h"
#include "pkg/config/config.h"
#include "pkg/output/exit.h"

namespace tkctl::cmd {

CommandPtr NewGroup(std::string use, std::string short_help, std::string long_help, std::vector<std::string> aliases) {
  auto cmd = std::make_unique<cli::Command>(std::move(use), std::move(short_help), std::move(long_help));
  cmd->Aliases = std::move(aliases);
  return cmd;
}

CommandPtr newRootCmd() {
  log::Logger* logger = &log::GetLogger();
  config::Config* config = &config::GetConfig();

  auto root = std::make_unique<cli::Command>("tkctl", "A CLI tool to manage resources.",
                                             "A CLI tool to manage resources.");
  auto global = std::make_shared<commands::GlobalOptions>(logger, config);
  global->AddFlags(*root);
  root->PersistentPreRunE = [g = global.get()](cli::Command& cmd, const cli::Args& args) { return g->Run(cmd, args); };
  root->Own(global);
  root->PersistentPostRunE = [](cli::Command&, const cli::Args&) -> utils::Result<void> { output::Exit(); };
  // A flag that cannot be parsed: the failing command's help, then the error.
  root->FlagErrorFunc = [](cli::Command& cmd, const utils::Error& err) {
    cmd.Help();
    return err;
  };
  root->OnInitialize(InitSettingsFile);

  root->AddCommand(newCreateCmd(logger, config));
  root->AddCommand(newConvert2ManagedCmd(logger, config));
  root->AddCommand(newDeleteCmd(logger, config));
  root->AddCommand(newDrainCmd(logger, config));
  root->AddCommand(newCordonCmd(logger, config));
  root->AddCommand(newUnCordonCmd(logger, config));
  root->AddCommand(newScaleCmd(logger, config));
  root->AddCommand(newGetCmd(logger, config));
  root->AddCommand(newUpdateCmd(logger, config));
  root->AddCommand(newUpgradeCmd(logger, config));
  root->AddCommand(newPublishCmd(logger, config));
  root->AddCommand(newStatusCmd(logger, config));
  root->AddCommand(newUnpublishCmd(logger, config));
  root->AddCommand(newValidateCmd(logger, config));
  root->AddCommand(newDownloadCmd(logger, config));
  root->AddCommand(newCompletionCmd(logger, config));
  root->AddCommand(newActivateCmd(logger, config));
  root->AddCommand(newDeactivateCmd(logger, config));
  root->AddCommand(newShareCmd(logger, config));
  root->AddCommand(newStartCmd(logger, config));
  root->AddCommand(newStopCmd(logger, config));
  root->AddCommand(newApplyFileCmd(logger, config));
  root->AddCommand(newVersionCmd());
  root->AddCommand(newGenerateCmd(logger, config));
  root->AddCommand(newScheduleCmd(logger, config));
  root->AddCommand(newSetCmd(logger, config));
  root->AddCommand(newDeployCmd(logger, config));
  root->AddCommand(newUndeployCmd(logger, config));
  root->AddCommand(newDestroyCmd(logger, config));
  root->AddCommand(newExecuteCmd(logger, config));
  root->AddCommand(newGetTargetsCmd(logger, config));
  root->AddCommand(newCancelCmd(logger, config));
  root->AddCommand(newGetJobsCmd(logger, config));
  root->AddCommand(newDeprecatedCmd(logger, config));
  root->AddCommand(newWorkloadCmd(logger, config));
  root->AddCommand(newConfigCmd(logger, config));
  root->AddCommand(newKubeconfigCmd(logger, config));
  root->AddCommand(newDebugCmd(logger));
  root->AddCommand(newTerminateCmd(logger));
  root->AddCommand(newGetCloudEventsCmd(logger, config));
  root->AddCommand(newMigrateCmd(logger, config));
  root->AddCommand(newMigrateAccessEntryCmd(logger, config));
  return root;
}

utils::Result<void> Execute(const std::vector<std::string>& args) {
  // The tree lives until the process ends: the post-run hook exits from inside it.
  static CommandPtr root = newRootCmd();
  return root->Execute(args);
}

}  // namespace tkctl::cmd
