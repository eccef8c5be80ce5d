// `create idp`: an identity provider for an e-mail domain; prints the values to configure
// at the provider.
#include "pkg/commands/org/idp_args.h"
#include "pkg/commands/registry.h"
#include "pkg/governance/org/org.h"
#include "pkg/runtime/log/log.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::org {
namespace {

// Gathers the positional words into one IdpFields value, checks it and sends it. Words 0 to 3 are
// read unconditionally, so Run needs at least four. The group attribute is taken only when there
// are exactly five, and is otherwise empty.
class CreateIDpOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override { BindEncryptSaml(cmd, &EncryptSaml); }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    factory_.Logger().Debugf("Start [%s]", cmd.CommandPath());
    ::tkctl::org::IdpFields idp{.name = args[0], .type = args[1], .domain = args[2], .admin = args[3],
                                .group_attribute = args.size() == 5 ? args[4] : "",
                                .encrypt = EncryptSamlGiven(cmd, EncryptSaml)};
    // The checks run from type to domain to administrator, and the first failure is returned as it
    // is, before anything is sent.
    if (auto ok = CheckIdpType(idp.type); !ok) return ok;
    if (auto ok = CheckIdpDomain(idp.domain); !ok) return ok;
    if (idp.admin.find(idp.domain) == std::string::npos)
      return utils::Fail(utils::gofmt::Sprintf("IDP admin username %s must be in the same domain as configured for IDP %s",
                                               idp.admin, idp.domain));
    // The call gets the run's output stream because it writes its result there itself.
    return ::tkctl::org::CreateIdp(factory_.Config(), idp, factory_.Call(cmd).Out);
  }

 private:
  // Bound to the flag in AddFlags. Run does not use it directly but passes it through
  // EncryptSamlGiven together with the command.
  bool EncryptSaml = false;
};

TKCTL_REGISTER_OPTIONS(CreateIDpOptions);

}  // namespace
}  // namespace tkctl::commands::org
