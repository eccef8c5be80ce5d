// `get agentpool [name]`: one agent pool or all of the project.
#include "pkg/apps/agent/v3.h"
#include "pkg/hub/client/road/road.h"
#include "pkg/commands/gitops/common.h"
#include "pkg/commands/registry.h"

namespace tkctl::commands::gitops {
namespace {

class GetAgentPoolOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    if (args.size() == 1)
      return ::tkctl::hub::client::road::Get(factory_.Call(cmd), ::tkctl::agent::kAgentPoolRoad, args[0]);
    return ::tkctl::hub::client::road::ListAll(factory_.Call(cmd), ::tkctl::agent::kAgentPoolRoad);
  }
};

TKCTL_REGISTER_OPTIONS(GetAgentPoolOptions);

}  // namespace
}  // namespace tkctl::commands::gitops
