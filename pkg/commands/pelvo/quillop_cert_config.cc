// `create installer-cert-configure <cluster>`: the lifetime in days of a bare-metal
// cluster's installer certificates.
#include <cstdint>
#include <string>
#include <vector>

#include "pkg/runtime/cli/command.h"
#include "pkg/commands/factory.h"
#include "pkg/commands/options.h"
#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"
#include "pkg/infra/pelvo/node_action.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands {
namespace {

class createQuillopCertConfigOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  std::string name;
  std::int64_t installer_ttl = 0;

  void AddFlags(cli::Command& cmd) override {
    cmd.Flags().Int64Var(&installer_ttl, "installer-ttl", "", 0, "Custom TTL for installer");
    (void)cmd.MarkFlagRequired("installer-ttl");
  }

  utils::Result<void> Validate(cli::Command&, const std::vector<std::string>&) override {
    if (installer_ttl <= 0) return utils::Fail("Please enter the valid installer_ttl");
    return {};
  }

  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    name = args[0];
    return pelvo::CreateQuillopCertConfiguration(ReadGlobalOptions(cmd).Debug, factory_.Logger(), factory_.Config(), name, installer_ttl,
                                                 factory_.Call(cmd).Out);
  }
};

TKCTL_REGISTER_OPTIONS(createQuillopCertConfigOptions);

}  // namespace
}  // namespace tkctl::commands
