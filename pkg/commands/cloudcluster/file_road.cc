/*
 * Settles which project a cluster file belongs to and whether its blueprint can be used, before
 * anything is created. DocumentProject yields a project id of the kind CheckBlueprint looks the
 * blueprint up in. The functions only read, so a refusal leaves nothing to undo.
 */
#include "pkg/commands/cloudcluster/file_road.h"

#include "pkg/apps/blueprint/blueprint.h"
#include "pkg/commands/project_flag.h"
#include "pkg/services/config/config.h"
#include "pkg/runtime/log/log.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::cloudcluster {

using utils::gofmt::Sprintf;

utils::Result<std::string> DocumentProject(Factory& factory, cli::Command& cmd, const std::string& document_project) {
  // Resolved even when the document names a project, so a failure here ends the call in either
  // case.
  auto project = commands::GetProjectIdFromFlagAndConfig(factory, cmd);
  if (!project) return project;
  if (document_project.empty()) return project;
  return config::GetProjectIdByNameInConfig(factory.Config(), document_project);
}

utils::Result<void> CheckBlueprint(Factory& factory, const std::string& blueprint, const std::string& version,
                                  const std::string& project) {
  auto& logger = factory.Logger();
  const auto& cfg = factory.Config();
  logger.Debugf("check if blueprint %s is published and exists", blueprint);
  if (auto global = blueprint::IsGlobalBlueprint(cfg, blueprint, project); global && *global) {
    if (!version.empty()) return utils::Fail("blueprint version cannot be specified for default blueprint");
    return {};
  }
  // Unlike the global look-up above, a failure of this one is returned to the caller.
  auto published = blueprint::CheckPublished(cfg, blueprint, project);
  if (!published) return std::unexpected(published.error());
  if (!*published) {
    logger.Debugf("blueprint %s is not published", blueprint);
    return utils::Fail(Sprintf("blueprint %s is not published", blueprint));
  }
  if (version.empty()) return {};
  auto state = blueprint::CheckVersionPublishedAndEnabled(cfg, blueprint, version, project);
  if (!state) return std::unexpected(state.error());
  // Tested before enabled, so an unknown version is reported as not published and not as disabled.
  if (!state->found) return utils::Fail(Sprintf("blueprint %s version %s is not published", blueprint, version));
  if (!state->enabled) return utils::Fail(Sprintf("blueprint %s version %s is disabled", blueprint, version));
  return {};
}

ConfigFileFlag ConfigFile(cli::Command& cmd) {
  cli::Flag* flag = cmd.Flags().Lookup("config-file");
  if (flag == nullptr) return {};
  auto path = cmd.Flags().GetString("config-file");
  // An unreadable value becomes an empty path, while given still tells whether the flag was used.
  return {path.value_or(""), flag->changed};
}

}  // namespace tkctl::commands::cloudcluster
