// The `config` group: install a configuration file, show the merged configuration,
// choose the default project.
#include <memory>

#include "cmd/cmd.h"
#include "pkg/commands/config.h"

namespace tkctl::cmd {
namespace {

CommandPtr Bound(std::string use, std::string short_help, std::string long_help,
                 std::shared_ptr<commands::CmdOptions> options) {
  auto cmd = std::make_unique<cli::Command>(std::move(use), std::move(short_help), std::move(long_help));
  commands::BindOptions(*cmd, std::move(options));
  return cmd;
}

}  // namespace

CommandPtr newConfigCmd(log::Logger*, config::Config*) {
  auto config = NewGroup("config", "Manage configuration of the CLI utility", "Manage configuration of the CLI utility");
  config->AddCommand(Bound("init", "import config", "import config", std::make_shared<commands::ConfigInitOptions>()));
  config->AddCommand(Bound("show", "display current config", "display current config",
                           std::make_shared<commands::ConfigShowOptions>()));
  auto set = NewGroup("set", "Set tkctl config", "Set various parameters of tkctl config");
  set->AddCommand(Bound("project <project name>", "set the project to be used",
                        "set the project under which all applicable tkctl command will be executed",
                        std::make_shared<commands::ConfigSetProjectOptions>()));
  config->AddCommand(std::move(set));
  return config;
}

}  // namespace tkctl::cmd
