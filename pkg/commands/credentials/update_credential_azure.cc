// `update credential azure`: the service principal of a credential of the project the
// project flag names.
#include "pkg/commands/credentials/common.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"

namespace tkctl::commands::credentials {
namespace {

class UpdateCredentialAzureOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override { AddAzureFlags(cmd, secrets_, azure_); }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args&) override {
    if (auto r = secrets_.Resolve(cmd, factory_.Call(cmd).In, factory_.Env()); !r) return r;
    return CheckAzureIDs(azure_);
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    auto project = GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    return Discard(cloudprovider::UpdateAzureCloudCredentials(factory_.Config(), args[0], *project, azure_.client_id,
                                                              azure_.client_secret, azure_.subscription_id,
                                                              azure_.tenant_id));
  }

 private:
  SecretFlags secrets_;
  AzureFlags azure_;
};
TKCTL_REGISTER_OPTIONS(UpdateCredentialAzureOptions);

}  // namespace
}  // namespace tkctl::commands::credentials
