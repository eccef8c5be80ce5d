// `create eksaddon` and `update eksaddon`: an EKS managed add-on of a cluster (the one
// argument) with its version, service account role or policies; one options type serves
// both.
#include <optional>
#include <string>
#include <vector>

#include "pkg/commands/clusterparts/common.h"
#include "pkg/commands/registry.h"
#include "pkg/infra/eksaddon/eksaddon.h"

namespace tkctl::commands {
namespace {

class createEKSAddOnOptions : public FactoryOptions {
 public:
  explicit createEKSAddOnOptions(Factory& factory, bool update = false) : FactoryOptions(factory), update_(update) {}
  void AddFlags(cli::Command& cmd) override {
    auto& f = cmd.Flags();
    f.StringVar(&name, "name", "", "", "Name of the addon");
    f.StringVar(&version, "version", "", "", "Version of Addon");
    f.StringVar(&serviceAccountRoleArn, "service-account-role-arn", "", "", "ARN of service account to be associated with addon");
    f.StringSliceVar(&attachPolicyArn, "attach-policy-arn", "", {}, "ARN of the policies to attach");
    f.BoolVar(&wait, "wait", "", false, "Wait for the addon creation to complete");
    f.BoolVar(&force, "force", "", false, "Force applies the add-on to overwrite an existing add-on");
    (void)cmd.MarkFlagRequired("name");
  }
  // Also: the role ARN must be an ARN, and not given together with policy ARNs.
  utils::Result<void> Validate(cli::Command&, const std::vector<std::string>&) override {
    if (!serviceAccountRoleArn.empty()) {
      if (auto arn = CheckFlagARN(serviceAccountRoleArn, "service account role arn '%s' is not valid: %s"); !arn)
        return arn;
      if (!attachPolicyArn.empty())
        return utils::Fail("only one of service account role arn or attach policy arns needs to be set");
    }
    return {};
  }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    // An empty policy list is left out of the body.
    std::optional<std::vector<std::string>> policies;
    if (!attachPolicyArn.empty()) policies = attachPolicyArn;
    auto& out = factory_.Call(cmd).Out;
    return update_ ? eksaddon::Update(factory_.Logger(), factory_.Config(), args[0], name, version,
                                      serviceAccountRoleArn, policies, force, wait, out)
                   : eksaddon::Create(factory_.Logger(), factory_.Config(), args[0], name, version,
                                      serviceAccountRoleArn, policies, force, wait, out);
  }

 private:
  bool update_;
  std::string name, version, serviceAccountRoleArn;
  std::vector<std::string> attachPolicyArn;
  bool wait = false, force = false;
};

class updateEKSAddOnOptions : public createEKSAddOnOptions {
 public:
  explicit updateEKSAddOnOptions(Factory& factory) : createEKSAddOnOptions(factory, true) {}
};

TKCTL_REGISTER_OPTIONS(createEKSAddOnOptions);
TKCTL_REGISTER_OPTIONS(updateEKSAddOnOptions);

}  // namespace
}  // namespace tkctl::commands
