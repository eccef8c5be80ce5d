// `create identity-mappings`: an IAM role or user mapped to Kubernetes groups and a user
// name, or an account added, in an EKS cluster's identity mappings.
#include <string>
#include <vector>

#include "pkg/commands/clusterparts/common.h"
#include "pkg/commands/registry.h"
#include "pkg/infra/iamidentitymapping/iamidentitymapping.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands {
namespace {

class createIdentityMappingOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    auto& f = cmd.Flags();
    f.StringVar(&arn, "arn", "", "", "The ARN of the IAM user/role to add");
    f.StringSliceVar(&group, "group", "", {}, "The list of kubenetes groups to map the user/role to");
    f.StringVar(&username, "username", "", "", "The user name within Kubernetes to map to the IAM user");
    f.StringVar(&account, "account", "", "", "The IAM account id to add");
  }
  utils::Result<void> Validate(cli::Command&, const std::vector<std::string>&) override { return CheckMappingARN(arn); }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    return iamidentitymapping::Create(factory_.Logger(), factory_.Config(), args[0], arn, username, group, account,
                                      factory_.Call(cmd).Out);
  }

 private:
  std::string arn, username, account;
  std::vector<std::string> group;
};

TKCTL_REGISTER_OPTIONS(createIdentityMappingOptions);

}  // namespace
}  // namespace tkctl::commands
