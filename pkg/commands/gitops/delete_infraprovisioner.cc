// `delete infraprovisioner <name>...`: provisioners deleted by name, in order, until the
// first failure; with --v3 the first name's current-kind provisioner.
#include "pkg/commands/gitops/common.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"
#include "pkg/infra/infraprovisioner/infraprovisioner.h"

namespace tkctl::commands::gitops {
namespace {

class DeleteInfraProvisionerOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    if (V3Given(cmd)) return ::tkctl::infraprovisioner::InfraProvisionerV3Delete(factory_.Call(cmd), args[0], "");
    auto project = GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    return DeleteEach(factory_, args, [&](const std::string& name) {
      return ::tkctl::infraprovisioner::DeleteInfraProvisioner(factory_.Config(), name, *project);
    });
  }
};

TKCTL_REGISTER_OPTIONS(DeleteInfraProvisionerOptions);

}  // namespace
}  // namespace tkctl::commands::gitops
