// `update infraprovisioner -f <file>`: an older provisioner document created or replaced;
// with --v3 a current-kind provisioner applied.
#include "pkg/commands/gitops/common.h"
#include "pkg/commands/registry.h"
#include "pkg/infra/infraprovisioner/document.h"
#include "pkg/infra/infraprovisioner/infraprovisioner.h"
#include "pkg/services/config/config.h"

namespace tkctl::commands::gitops {
namespace {

// Sends a provisioner file down one of two roads chosen by --v3. Validate asks for the file before
// Run starts, and both roads use the path that the flag stored.
class UpdateInfraProvisionerOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  void AddFlags(cli::Command& cmd) override {
    AddYamlConfigFlagVar(&file_, cmd, "Use this flag to update a infra provisioner using a YAML file");
  }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    return RequireFile(cmd, args, "please provide config file for creating a infra provisioner. ", cmd.Example);
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args&) override {
    // The current road takes the path itself, so this branch must return before the file is read
    // for the older road.
    if (V3Given(cmd)) return ::tkctl::infraprovisioner::InfraProvisionerV3Apply(factory_.Call(cmd), file_);
    auto bytes = ReadResourceFile(factory_.Logger(), file_);
    if (!bytes) return std::unexpected(bytes.error());
    auto& cfg = factory_.Config();
    // The false here marks an update; the create row in send_documents.cc passes true to the same
    // function. The configured project goes along as the one to use unless the document names its
    // own.
    return ::tkctl::infraprovisioner::SendInfraProvisionerDocument(cfg, cfg.ProjectID, *bytes, false,
                                                                   cmd.OutOrStderr());
  }

 private:
  std::string file_;
};

TKCTL_REGISTER_OPTIONS(UpdateInfraProvisionerOptions);

}  // namespace
}  // namespace tkctl::commands::gitops
