// `create credential aws` and `update credential aws`: an AWS credential from a role (ARN and
// external id) or an access key, for cluster provisioning or data backup. Create writes it in
// the configured project; update changes one of the project the project flag names, and
// needs at least one flag.
#include "pkg/commands/credentials/common.h"
#include "pkg/commands/kind_verb.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"

namespace tkctl::commands::credentials {
namespace {

using AWSRoleSend = utils::Result<models::CloudProvider> (*)(const config::Config&, const std::string&,
                                                            const std::string&, const std::string&,
                                                            const std::string&, int);
using AWSKeySend = utils::Result<models::CloudProvider> (*)(const config::Config&, const std::string&,
                                                           const std::string&, const std::string&,
                                                           const std::string&, int, const std::string&);

// What create and update differ in: the help texts, the requests, and where the project and
// the checks come from.
struct AWSCredentialRow {
  KeyTexts texts;
  AWSRoleSend role;
  AWSKeySend key;
  bool update;
};

class AWSCredentialOptions : public FactoryOptions {
 public:
  AWSCredentialOptions(Factory& factory, const AWSCredentialRow& row) : FactoryOptions(factory), row_(row) {}
  void AddFlags(cli::Command& cmd) override {
    AddAWSCredTypeFlag(cmd, &cred_type_);
    AddKeyFlags(cmd, secrets_, key_, row_.texts);
  }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args&) override {
    if (auto r = secrets_.Resolve(cmd, factory_.Call(cmd).In, factory_.Env()); !r) return r;
    if (!row_.update) return AccessKeyRule(cmd);
    for (const char* name : {"role-arn", "access-key", "secret-key", "cred-type", "session-token"})
      if (Given(cmd, name)) return {};
    return utils::Fail("must provide one of the flags to update credentials");
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    auto& cfg = factory_.Config();
    std::string project = cfg.ProjectID;
    if (row_.update) {
      auto flagged = GetProjectIdFromFlagAndConfig(factory_, cmd);
      if (!flagged) return std::unexpected(flagged.error());
      project = *flagged;
    }
    auto purpose = AWSPurpose(cred_type_);
    if (!purpose) return std::unexpected(purpose.error());
    if (!key_.role_arn.empty())
      return Discard(row_.role(cfg, args[0], project, key_.role_arn, key_.external_id, *purpose));
    return Discard(row_.key(cfg, args[0], project, key_.access_key, key_.secret_key, *purpose, key_.session_token));
  }

 private:
  const AWSCredentialRow& row_;
  SecretFlags secrets_;
  KeyFlags key_;
  std::string cred_type_;
};

constexpr AWSCredentialRow kCreateCredentialAWS{KeyTexts::kAWSCreate, cloudprovider::CreateAWSCloudRoleCredentials,
                                                cloudprovider::CreateAWSCloudAccessKeyCredentials, false};
using CreateCredentialAWSOptions = OfKind<AWSCredentialOptions, kCreateCredentialAWS>;
TKCTL_REGISTER_OPTIONS(CreateCredentialAWSOptions);

constexpr AWSCredentialRow kUpdateCredentialAWS{KeyTexts::kAWSUpdate, cloudprovider::UpdateAWSCloudRoleCredentials,
                                                cloudprovider::UpdateAWSCloudAccessKeyCredentials, true};
using UpdateCredentialAWSOptions = OfKind<AWSCredentialOptions, kUpdateCredentialAWS>;
TKCTL_REGISTER_OPTIONS(UpdateCredentialAWSOptions);

}  // namespace
}  // namespace tkctl::commands::credentials
