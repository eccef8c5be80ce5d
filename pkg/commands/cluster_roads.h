// The cluster-creation roads of the cloud providers (pkg/infra/clustercreate) as the commands
// call them: what they run on taken from the factory, and the file roads' settings read from
// the command line. `create cluster <type> -f` and `create cluster -f` hand a file of that
// type to the same road, so both call these.
#pragma once

#include <string>

#include "pkg/commands/factory.h"
#include "pkg/commands/project_flag.h"
#include "pkg/infra/clustercreate/aks.h"
#include "pkg/infra/clustercreate/eks.h"
#include "pkg/infra/clustercreate/gke.h"
#include "pkg/runtime/cli/command.h"
#include "utils/error.h"

namespace tkctl::commands {

// The program's configuration, logger, clock, environment and configuration directory, and
// the call's output.
inline clustercreate::RoadEnv RoadOf(Factory& factory, const cli::Command& cmd) {
  return {.config = &factory.Config(), .logger = &factory.Logger(), .out = &factory.Call(cmd).Out,
          .clock = &factory.Clock(), .env = &factory.Env(), .config_dir = factory.Context().ConfigDir};
}

// The `config-file` flag of the command or of an ancestor: its value and whether it stood
// on the command line (false when no command defines it).
struct ConfigFileFlag {
  std::string path;
  bool given = false;
};
inline ConfigFileFlag ConfigFile(cli::Command& cmd) {
  cli::Flag* flag = cmd.Flags().Lookup("config-file");
  if (flag == nullptr) return {};
  auto path = cmd.Flags().GetString("config-file");
  return {path.value_or(""), flag->changed};
}

// The EKS file road; the project is read only once the file's cluster document has passed
// its checks.
inline utils::Result<void> eksClusterConfigFile(cli::Command& cmd, Factory& factory) {
  std::string path = ConfigFile(cmd).path;
  auto wait = cmd.Flags().GetBool("wait");
  if (!wait) return std::unexpected(wait.error());
  return clustercreate::eksClusterConfigFile(
      RoadOf(factory, cmd), {.path = path, .wait = *wait, .project = [&cmd, &factory] { return GetProjectIdFromFlagAndConfig(factory, cmd); }});
}

inline utils::Result<void> gkeClusterConfigFile(cli::Command& cmd, Factory& factory) {
  auto project = GetProjectIdFromFlagAndConfig(factory, cmd);
  if (!project) return std::unexpected(project.error());
  return clustercreate::gkeClusterConfigFile(RoadOf(factory, cmd), *project, ConfigFile(cmd).path);
}

inline utils::Result<void> handleCreateClusterAKSConfigFile(cli::Command& cmd, Factory& factory) {
  auto project = GetProjectIdFromFlagAndConfig(factory, cmd);
  if (!project) return std::unexpected(project.error());
  auto path = cmd.Flags().GetString("config-file");
  if (!path) return std::unexpected(path.error());
  auto wait = cmd.Flags().GetBool("wait");
  if (!wait) return std::unexpected(wait.error());
  return clustercreate::handleCreateClusterAKSConfigFile(RoadOf(factory, cmd), *project, *path, *wait);
}

}  // namespace tkctl::commands
