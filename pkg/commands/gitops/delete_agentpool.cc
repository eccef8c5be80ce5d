// `delete agentpool <name>`: the first name's agent pool deleted in the configured project.
#include "pkg/apps/agent/v3.h"
#include "pkg/commands/gitops/common.h"
#include "pkg/commands/registry.h"

namespace tkctl::commands::gitops {
namespace {

class DeleteAgentPoolOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    return ::tkctl::agent::AgentPoolDelete(factory_.Call(cmd), args[0], "");
  }
};

TKCTL_REGISTER_OPTIONS(DeleteAgentPoolOptions);

}  // namespace
}  // namespace tkctl::commands::gitops
