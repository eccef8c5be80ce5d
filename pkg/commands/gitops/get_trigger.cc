// `get trigger [name]`: one trigger or the first 50 of the project.
#include "pkg/apps/trigger/trigger.h"
#include "pkg/commands/gitops/common.h"
#include "pkg/commands/registry.h"

namespace tkctl::commands::gitops {
namespace {

// The list shows one page of this many triggers.
constexpr long long kTriggerPage = 50;

class GetTriggerOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    return cli::MaximumNArgs(1)(cmd, args);
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    auto& cfg = factory_.Config();
    return GetOneOrPage(
        cmd, args,
        [&](const std::string& name, const std::string& project) {
          return ::tkctl::trigger::GetTrigger(cfg, name, project);
        },
        [&](const std::string& project) { return ::tkctl::trigger::ListTriggers(cfg, project, kTriggerPage, 0); },
        ::tkctl::trigger::PrintTriggers);
  }
};

TKCTL_REGISTER_OPTIONS(GetTriggerOptions);

}  // namespace
}  // namespace tkctl::commands::gitops
