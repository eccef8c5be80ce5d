// `get repository [name]`: one repository or the first 50 of the project; with --v3 the
// current kind's get or list.
#include "pkg/apps/delivery/get_list.h"
#include "pkg/apps/repository/repository.h"
#include "pkg/apps/repository/views.h"
#include "pkg/commands/gitops/common.h"
#include "pkg/commands/registry.h"

namespace tkctl::commands::gitops {
namespace {

// The older road's list shows one page of this many repositories.
constexpr long long kRepositoryPage = 50;

class GetRepositoryOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    return cli::MaximumNArgs(1)(cmd, args);
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    if (V3Given(cmd)) {
      if (args.size() == 1) return ::tkctl::delivery::Get(factory_.Call(cmd), ::tkctl::delivery::kRepositoryRoad, args[0]);
      return ::tkctl::delivery::ListAll(factory_.Call(cmd), ::tkctl::delivery::kRepositoryRoad);
    }
    auto& cfg = factory_.Config();
    return GetOneOrPage(
        cmd, args,
        [&](const std::string& name, const std::string& project) {
          return ::tkctl::repository::GetRepository(cfg, name, project);
        },
        [&](const std::string& project) { return ::tkctl::repository::ListRepos(cfg, project, kRepositoryPage, 0); },
        ::tkctl::repository::PrintRepos);
  }
};

TKCTL_REGISTER_OPTIONS(GetRepositoryOptions);

}  // namespace
}  // namespace tkctl::commands::gitops
