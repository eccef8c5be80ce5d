// `migrate-to-pod-identity`: an EKS cluster's IAM service accounts moved to pod identity
// associations.
#include "pkg/commands/registry.h"
#include "pkg/infra/podidentityassociation/podidentityassociation.h"

namespace tkctl::commands {
namespace {

class migratePIOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    // An omitted flag means true, so keeping the provider takes an explicit false.
    cmd.Flags().BoolVar(&remove_oidc, "remove-oidc-provider", "", true,
                        "flag to remove existing oidc provider in trust policy");
  }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    // The value goes on unchecked, since either setting is valid; that is why this command has no
    // Validate.
    auto migrated = podidentityassociation::Migrate(factory_.Logger(), factory_.Config(), args[0], remove_oidc,
                                                    factory_.Clock(), factory_.Call(cmd).Out);
    if (!migrated) return std::unexpected(migrated.error());
    return {};
  }

 private:
  // Holds the same default as the flag above; change the two together.
  bool remove_oidc = true;
};

TKCTL_REGISTER_OPTIONS(migratePIOptions);

}  // namespace
}  // namespace tkctl::commands
