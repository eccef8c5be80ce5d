// `delete repository <name>...`: repositories deleted by name, in order, until the first
// failure; with --v3 the first name's current-kind repository.
#include "pkg/apps/delivery/delete.h"
#include "pkg/apps/repository/repository.h"
#include "pkg/commands/gitops/common.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"

namespace tkctl::commands::gitops {
namespace {

class DeleteRepositoryOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    factory_.Logger().Debugf("Start [%s %s]", cmd.CommandPath(), args[0]);
    if (V3Given(cmd)) {
      auto call = factory_.Call(cmd);
      return ::tkctl::delivery::RepositoryV3Delete(call, args[0], call.Config.ProjectName);
    }
    auto project = GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    return DeleteEach(factory_, args, [&](const std::string& name) {
      return ::tkctl::repository::DeleteRepository(factory_.Config(), name, *project);
    });
  }
};

TKCTL_REGISTER_OPTIONS(DeleteRepositoryOptions);

}  // namespace
}  // namespace tkctl::commands::gitops
