/*
 * Picks the project id for a command: a given name is looked up, and a failure there ends the call
 * even when the config holds an id.
 */
#include "pkg/services/config/config.h"
#include "pkg/runtime/exit/exit.h"

namespace tkctl::config {

utils::Result<std::string> ResolveProjectId(const Config& cfg, const std::string& name, bool fall_back_to_config) {
  std::string id;
  if (!name.empty()) {
    auto found = GetProjectIdByNameInConfig(cfg, name);
    if (!found) return std::unexpected(exit::WithExit(found.error(), 1, "Project not found"));
    id = *found;
  }
  // Only an empty name gets here without an id, as a look-up that succeeds gives a non-empty one.
  if (id.empty() && fall_back_to_config) id = cfg.ProjectID;
  if (id.empty())
    return utils::Fail(
        "project context couldn't be determined. Please use --project argument or init tkctl with the project context "
        "using \"tkctl config set project <project name>\"");
  return id;
}

}  // namespace tkctl::config
