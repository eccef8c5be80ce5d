// `create credential minio`: a MinIO credential from a role (ARN and external id, both or
// neither) or an access key, in the configured project.
#include "pkg/commands/credentials/common.h"
#include "pkg/commands/registry.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::credentials {
namespace {

using utils::gofmt::Sprintf;

class CreateCredentialMinioOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    AddKeyFlags(cmd, secrets_, key_, KeyTexts::kMinio);
  }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args&) override {
    if (auto r = secrets_.Resolve(cmd, factory_.Call(cmd).In, factory_.Env()); !r) return r;
    if (Given(cmd, "role-arn") != Given(cmd, "external-id"))
      return utils::Fail(Sprintf("must provide flag --%s with flag --%s", "role-arn", "external-id"));
    return AccessKeyRule(cmd);
  }
  utils::Result<void> Run(cli::Command&, const cli::Args& args) override {
    auto& cfg = factory_.Config();
    if (!key_.role_arn.empty())
      return Discard(cloudprovider::CreateMinioCloudRoleCredentials(cfg, args[0], cfg.ProjectID, key_.role_arn,
                                                                    key_.external_id));
    return Discard(cloudprovider::CreateMinioCloudAccessKeyCredentials(cfg, args[0], cfg.ProjectID, key_.access_key,
                                                                       key_.secret_key, key_.session_token));
  }

 private:
  SecretFlags secrets_;
  KeyFlags key_;
};
TKCTL_REGISTER_OPTIONS(CreateCredentialMinioOptions);

}  // namespace
}  // namespace tkctl::commands::credentials
