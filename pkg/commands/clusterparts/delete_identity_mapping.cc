// `delete identity-mappings`: an IAM role or user mapping, or an account, of an EKS
// cluster's identity mappings, after a confirmation unless --yes.
#include "pkg/commands/confirm.h"
#include "pkg/commands/registry.h"
#include "pkg/infra/iamidentitymapping/iamidentitymapping.h"

namespace tkctl::commands {
namespace {

class deleteIdentityMappingOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    auto& f = cmd.Flags();
    f.StringVar(&arn, "arn", "", "", "ID of role/user ARN");
    f.StringVar(&account, "account", "", "", "IAM account to be deleted");
    AddYesFlag(f, &yes);
  }
  utils::Result<void> Run(cli::Command&, const std::vector<std::string>& args) override {
    if (!yes && !AskToGoOn(factory_)) return {};
    return iamidentitymapping::Delete(factory_.Logger(), factory_.Config(), args[0], arn, account, factory_.Streams().out);
  }

 private:
  std::string arn, account;
  bool yes = false;
};

TKCTL_REGISTER_OPTIONS(deleteIdentityMappingOptions);

}  // namespace
}  // namespace tkctl::commands
