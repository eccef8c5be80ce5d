#include "pkg/commands/secrets/common.h"

#include "pkg/runtime/exit/exit.h"
#include "pkg/services/config/config.h"

namespace tkctl::commands::secrets {

utils::Result<std::string> SecretsProjectId(const context::Call& run) {
  auto id = config::ResolveProjectId(run.Config, run.Globals.Project, true);
  if (!id)
    return std::unexpected(exit::WithExit(id.error(), 1,
                                          "Project by name is not present (or you don't have access to it yet). "
                                          "Please use valid project."));
  return id;
}

}  // namespace tkctl::commands::secrets
