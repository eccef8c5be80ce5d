#include "pkg/commands/secrets/common.h"

#include <sys/stat.h>

#include "pkg/runtime/exit/exit.h"
#include "pkg/services/config/config.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::secrets {

utils::Result<std::string> SecretsProjectId(const context::Call& run) {
  auto id = config::ResolveProjectId(run.Config, run.Globals.Project, true);
  if (!id)
    return std::unexpected(exit::WithExit(id.error(), 1,
                                          "Project by name is not present (or you don't have access to it yet). "
                                          "Please use valid project."));
  return id;
}

utils::Result<void> SecretsFileExists(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return utils::Fail(utils::gofmt::Sprintf("file %s does not exist", path));
  return {};
}

}  // namespace tkctl::commands::secrets
