// `delete trigger <name>...`: triggers deleted by name, in order, until the first failure.
#include "pkg/apps/trigger/trigger.h"
#include "pkg/commands/gitops/common.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"

namespace tkctl::commands::gitops {
namespace {

class DeleteTriggerOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    auto project = GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    return DeleteEach(factory_, args, [&](const std::string& name) {
      return ::tkctl::trigger::DeleteTrigger(factory_.Config(), name, *project);
    });
  }
};

TKCTL_REGISTER_OPTIONS(DeleteTriggerOptions);

}  // namespace
}  // namespace tkctl::commands::gitops
