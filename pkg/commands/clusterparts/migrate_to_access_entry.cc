// `migrate-to-access-entry`: an EKS cluster's IAM identities moved from the aws-auth
// config map to access entries, with the target authentication mode.
#include "pkg/commands/registry.h"
#include "pkg/infra/accessentry/accessentry.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands {
namespace {

using utils::gofmt::Sprintf;

class migrateAEOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    // The default is itself an accepted mode, so leaving the flag out passes Validate.
    cmd.Flags().StringVar(&targetAuthenticationMode, "target-authentication-mode", "", "API_AND_CONFIG_MAP",
                          "specify target authentication mode");
  }
  utils::Result<void> Validate(cli::Command&, const std::vector<std::string>&) override {
    // Compared exactly and with case, so "api" is refused. It runs ahead of the migration, so a
    // mistyped mode changes nothing on the cluster.
    if (targetAuthenticationMode != "API_AND_CONFIG_MAP" && targetAuthenticationMode != "API")
      return utils::Fail(Sprintf("%s must be one of <API_AND_CONFIG_MAP, API>", "target-authentication-mode"));
    return {};
  }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    // The clock and the output stream come from the factory, so the migration needs no global
    // state for either.
    auto migrated = accessentry::MigrateToAccessEntry(ReadGlobalOptions(cmd).Debug, factory_.Logger(), factory_.Config(), args[0],
                                                      targetAuthenticationMode, factory_.Clock(), factory_.Call(cmd).Out);
    // Only the error is carried over, since Run's own result holds no value.
    if (!migrated) return std::unexpected(migrated.error());
    return {};
  }

 private:
  // Has no initialiser of its own; the default lives in the flag declaration above.
  std::string targetAuthenticationMode;
};

TKCTL_REGISTER_OPTIONS(migrateAEOptions);

}  // namespace
}  // namespace tkctl::commands
