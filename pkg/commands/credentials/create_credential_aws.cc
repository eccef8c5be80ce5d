// `create credential aws`: an AWS credential from a role (ARN and external id) or an access
// key, for cluster provisioning or data backup, in the configured project.
#include "pkg/commands/credentials/common.h"
#include "pkg/commands/registry.h"

namespace tkctl::commands::credentials {
namespace {

class CreateCredentialAWSOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    AddAWSCredTypeFlag(cmd, &cred_type_);
    AddKeyFlags(cmd, secrets_, key_, KeyTexts::kAWSCreate);
  }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args&) override {
    if (auto r = secrets_.Resolve(cmd, factory_.Streams().in); !r) return r;
    return AccessKeyRule(cmd);
  }
  utils::Result<void> Run(cli::Command&, const cli::Args& args) override {
    auto purpose = AWSPurpose(cred_type_);
    if (!purpose) return std::unexpected(purpose.error());
    auto& cfg = factory_.Config();
    if (!key_.role_arn.empty())
      return Discard(cloudprovider::CreateAWSCloudRoleCredentials(cfg, args[0], cfg.ProjectID, key_.role_arn,
                                                                  key_.external_id, *purpose));
    return Discard(cloudprovider::CreateAWSCloudAccessKeyCredentials(cfg, args[0], cfg.ProjectID, key_.access_key,
                                                                     key_.secret_key, *purpose, key_.session_token));
  }

 private:
  SecretFlags secrets_;
  KeyFlags key_;
  std::string cred_type_;
};
TKCTL_REGISTER_OPTIONS(CreateCredentialAWSOptions);

}  // namespace
}  // namespace tkctl::commands::credentials
