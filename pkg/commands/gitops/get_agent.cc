// `get agent [name]`: one agent or the first 50 of the project; with --v3 the current kind's
// get or list.
#include "pkg/apps/agent/agent.h"
#include "pkg/apps/agent/v3.h"
#include "pkg/apps/delivery/get_list.h"
#include "pkg/commands/gitops/common.h"
#include "pkg/commands/registry.h"

namespace tkctl::commands::gitops {
namespace {

// The older road's list shows one page of this many agents.
constexpr long long kAgentPage = 50;

class GetAgentOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    return cli::MaximumNArgs(1)(cmd, args);
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    if (V3Given(cmd)) {
      if (args.size() == 1) return ::tkctl::delivery::Get(factory_.Call(cmd), ::tkctl::agent::kAgentRoad, args[0]);
      return ::tkctl::delivery::ListAll(factory_.Call(cmd), ::tkctl::agent::kAgentRoad);
    }
    auto& cfg = factory_.Config();
    return GetOneOrPage(
        cmd, args,
        [&](const std::string& name, const std::string& project) {
          return ::tkctl::agent::GetAgent(cfg, name, project);
        },
        [&](const std::string& project) { return ::tkctl::agent::ListAgents(cfg, project, kAgentPage, 0); },
        ::tkctl::agent::PrintAgentRecords);
  }
};

TKCTL_REGISTER_OPTIONS(GetAgentOptions);

}  // namespace
}  // namespace tkctl::commands::gitops
