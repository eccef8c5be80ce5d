// `delete agent <name>...`: agents deleted by name, in order, until the first failure; with
// --v3 the first name's current-kind agent.
#include "pkg/apps/agent/agent.h"
#include "pkg/apps/agent/v3.h"
#include "pkg/commands/gitops/common.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"

namespace tkctl::commands::gitops {
namespace {

class DeleteAgentOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    if (V3Given(cmd)) return ::tkctl::agent::AgentV3Delete(factory_.Call(cmd), args[0], "");
    auto project = GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    return DeleteEach(factory_, args, [&](const std::string& name) {
      return ::tkctl::agent::DeleteAgent(factory_.Config(), name, *project);
    });
  }
};

TKCTL_REGISTER_OPTIONS(DeleteAgentOptions);

}  // namespace
}  // namespace tkctl::commands::gitops
