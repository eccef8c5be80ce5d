// `get infraprovisioner [name]`: one provisioner or the first 50 of the project; with --v3
// the current kind's get or list.
#include "pkg/apps/delivery/get_list.h"
#include "pkg/commands/gitops/common.h"
#include "pkg/commands/registry.h"
#include "pkg/infra/infraprovisioner/infraprovisioner.h"
#include "pkg/infra/infraprovisioner/rest_views.h"

namespace tkctl::commands::gitops {
namespace {

// The older road's list shows one page of this many provisioners.
constexpr int kInfraProvisionerPage = 50;

class GetInfraProvisionerOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    return cli::MaximumNArgs(1)(cmd, args);
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    if (V3Given(cmd)) {
      namespace road = ::tkctl::delivery;
      if (args.size() == 1) return road::Get(factory_.Call(cmd), ::tkctl::infraprovisioner::kInfraProvisionerRoad, args[0]);
      return road::ListAll(factory_.Call(cmd), ::tkctl::infraprovisioner::kInfraProvisionerRoad);
    }
    const config::Config& cfg = factory_.Config();
    return GetOneOrPage(
        cmd, args,
        [&cfg](const std::string& name, const std::string& project) {
          return ::tkctl::infraprovisioner::GetInfraProvisioner(cfg, name, project);
        },
        [&cfg](const std::string& project) -> utils::Result<std::vector<models::InfraProvisioner>> {
          auto page = ::tkctl::infraprovisioner::ListInfraProvisioners(cfg, project, kInfraProvisionerPage, 0);
          if (!page) return std::unexpected(page.error());
          return std::move(page->first);
        },
        ::tkctl::infraprovisioner::PrintInfraProvisioners);
  }
};

TKCTL_REGISTER_OPTIONS(GetInfraProvisionerOptions);

}  // namespace
}  // namespace tkctl::commands::gitops
