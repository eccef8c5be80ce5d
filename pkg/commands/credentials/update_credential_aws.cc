// `update credential aws`: a credential of the project the project flag names changed to a
// role (ARN and external id) or an access key; at least one flag must be given.
#include "pkg/commands/credentials/common.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"

namespace tkctl::commands::credentials {
namespace {

class UpdateCredentialAWSOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    AddAWSCredTypeFlag(cmd, &cred_type_);
    AddKeyFlags(cmd, secrets_, key_, KeyTexts::kAWSUpdate);
  }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args&) override {
    if (auto r = secrets_.Resolve(cmd, factory_.Streams().in); !r) return r;
    for (const char* name : {"role-arn", "access-key", "secret-key", "cred-type", "session-token"})
      if (Given(cmd, name)) return {};
    return utils::Fail("must provide one of the flags to update credentials");
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    auto project = GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    auto purpose = AWSPurpose(cred_type_);
    if (!purpose) return std::unexpected(purpose.error());
    auto& cfg = factory_.Config();
    if (!key_.role_arn.empty())
      return Discard(cloudprovider::UpdateAWSCloudRoleCredentials(cfg, args[0], *project, key_.role_arn,
                                                                  key_.external_id, *purpose));
    return Discard(cloudprovider::UpdateAWSCloudAccessKeyCredentials(cfg, args[0], *project, key_.access_key,
                                                                     key_.secret_key, *purpose, key_.session_token));
  }

 private:
  SecretFlags secrets_;
  KeyFlags key_;
  std::string cred_type_;
};
TKCTL_REGISTER_OPTIONS(UpdateCredentialAWSOptions);

}  // namespace
}  // namespace tkctl::commands::credentials
