// `get trigger [name]`: one trigger or the first 50 of the project.
#include "pkg/apps/trigger/trigger.h"
#include "pkg/commands/gitops/common.h"
#include "pkg/commands/project_flag.h"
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
    auto project = GetProjectIdFromFlagAndConfig(cmd);
    if (!project) return std::unexpected(project.error());
    if (args.size() == 1) {
      auto one = ::tkctl::trigger::GetTrigger(factory_.Config(), args[0], *project);
      if (!one) return std::unexpected(one.error());
      return PrintOneRecord(cmd, *one, ::tkctl::trigger::PrintTriggers);
    }
    auto page = ::tkctl::trigger::ListTriggers(factory_.Config(), *project, kTriggerPage, 0);
    if (!page) return std::unexpected(page.error());
    return PrintRecords(cmd, *page, ::tkctl::trigger::PrintTriggers);
  }
};

TKCTL_REGISTER_OPTIONS(GetTriggerOptions);

}  // namespace
}  // namespace tkctl::commands::gitops
