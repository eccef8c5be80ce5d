#include "pkg/commands/project_flag.h"

#include "pkg/runtime/cli/command.h"
#include "pkg/commands/factory.h"
#include "pkg/services/config/config.h"
#include "pkg/runtime/exit/exit.h"

namespace tkctl::commands {
namespace {

utils::Result<std::string> ProjectIdFromFlag(Factory& factory, cli::Command& cmd, bool fall_back_to_config) {
  auto name = GetProjectNameFromFlagAndConfig(cmd);
  if (!name) return name;
  auto id = config::ResolveProjectId(factory.Config(), *name, fall_back_to_config);
  if (!id) factory.RecordExit(id.error());
  return id;
}

}  // namespace

utils::Result<std::string> GetProjectIdFromFlagAndConfig(Factory& factory, cli::Command& cmd) {
  return ProjectIdFromFlag(factory, cmd, true);
}

utils::Result<std::string> GetProjectIdFromFlag(Factory& factory, cli::Command& cmd) {
  return ProjectIdFromFlag(factory, cmd, false);
}

utils::Result<std::string> GetProjectNameFromFlagAndConfig(cli::Command& cmd) {
  auto flag = cmd.Flags().GetString("project");
  if (!flag) {
    exit::SetExitWithError(flag.error(), 1, "Invalid flag/argument passed for project");
    return std::unexpected(flag.error());
  }
  return *flag;
}

}  // namespace tkctl::commands
