#include "pkg/commands/components/common.h"

#include "pkg/commands/project_flag.h"
#include "pkg/runtime/log/log.h"

namespace tkctl::commands {

utils::Result<void> DeleteNamedInProject(Factory& factory, cli::Command& cmd, const cli::Args& names,
                                         DeleteInProject remove) {
  auto project = GetProjectIdFromFlagAndConfig(factory, cmd);
  if (!project) return std::unexpected(project.error());
  for (const auto& name : names) {
    if (auto done = remove(factory.Config(), name, *project); !done) return done;
    factory.Logger().Infof("Deleted %s", name);
  }
  return {};
}

}  // namespace tkctl::commands
