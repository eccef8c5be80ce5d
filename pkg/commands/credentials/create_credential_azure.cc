// `create credential azure`: a service principal's credential for cluster provisioning or
// data backup, in the project the project flag names.
#include "pkg/commands/credentials/common.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::credentials {
namespace {

using utils::gofmt::Sprintf;

class CreateCredentialAzureOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    cmd.PersistentFlags().StringVar(&cred_type_, "cred-type", "", "",
                                    "Credentials Type. Valid values are: \"cluster-provisioning\" or \"data-backup\"");
    Require(cmd, "cred-type");
    AddAzureFlags(cmd, secrets_, azure_);
  }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args&) override {
    if (auto r = secrets_.Resolve(cmd, factory_.Call(cmd).In, factory_.Env()); !r) return r;
    if (Purpose(cred_type_) == 0)
      return utils::Fail(Sprintf("credential type can be either %s or %s", kDataBackup, kClusterProvisioning));
    return CheckAzureIDs(azure_);
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    auto project = GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    return Discard(cloudprovider::CreateAzureCloudCredentials(factory_.Config(), args[0], *project, azure_.client_id,
                                                              azure_.client_secret, Purpose(cred_type_),
                                                              azure_.subscription_id, azure_.tenant_id));
  }

 private:
  SecretFlags secrets_;
  AzureFlags azure_;
  std::string cred_type_;
};
TKCTL_REGISTER_OPTIONS(CreateCredentialAzureOptions);

}  // namespace
}  // namespace tkctl::commands::credentials
