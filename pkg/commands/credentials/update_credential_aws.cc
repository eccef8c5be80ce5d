// `update credential aws`: a credential of the project the project flag names changed to a
// role (ARN and external id) or an access key; at least one flag must be given.
#include "pkg/commands/credentials/common.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::credentials {
namespace {

using utils::gofmt::Sprintf;

class UpdateCredentialAWSOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    AddCredTypeFlag(cmd, &cred_type_, "Either \"cluster-provisioning\" or \"data-backup\" (Required)");
    AddKeyFlags(cmd, secrets_, key_,
                {.role_arn = "AWS Role ARN. Cannot be used with the rest of flags",
                 .external_id = "External ID. Cannot be used with AWS IAM Access Key",
                 .access_key = "AWS IAM Access Key. Cannot be used with Role ARN",
                 .secret_key = "AWS IAM Secret Access Key. Cannot be used with Role ARN",
                 .session_token = "Session Token. Cannot be used with Role ARN"});
  }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args&) override {
    if (auto r = secrets_.Resolve(cmd, factory_.Streams().in); !r) return r;
    for (const char* name : {"role-arn", "access-key", "secret-key", "cred-type", "session-token"})
      if (Given(cmd, name)) return {};
    return utils::Fail("must provide one of the flags to update credentials");
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    auto project = GetProjectIdFromFlagAndConfig(cmd);
    if (!project) return std::unexpected(project.error());
    const int purpose = Purpose(cred_type_);
    if (purpose == 0) return utils::Fail(Sprintf("Credential type can be either %s or %s", kDataBackup, kClusterProvisioning));
    auto& cfg = factory_.Config();
    if (!key_.role_arn.empty())
      return Discard(cloudprovider::UpdateAWSCloudRoleCredentials(cfg, args[0], *project, key_.role_arn,
                                                                  key_.external_id, purpose));
    return Discard(cloudprovider::UpdateAWSCloudAccessKeyCredentials(cfg, args[0], *project, key_.access_key,
                                                                     key_.secret_key, purpose, key_.session_token));
  }

 private:
  SecretFlags secrets_;
  KeyFlags key_;
  std::string cred_type_;
};
TKCTL_REGISTER_OPTIONS(UpdateCredentialAWSOptions);

}  // namespace
}  // namespace tkctl::commands::credentials
