// `upgrade agent <name>`: asks the platform to upgrade an agent.
#include "pkg/apps/agent/agent.h"
#include "pkg/commands/gitops/common.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"

namespace tkctl::commands::gitops {
namespace {

// Resolves the project from the flag or the configuration, then requests the upgrade of the agent
// named by the first argument. A failed look-up is returned unchanged before any request, and Run
// needs at least one argument present.
class upgradeAgentOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    auto project = GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    return ::tkctl::agent::UpgradeAgent(factory_.Config(), args[0], *project);
  }
};

TKCTL_REGISTER_OPTIONS(upgradeAgentOptions);

}  // namespace
}  // namespace tkctl::commands::gitops
