// `delete eksaddon`: an EKS managed add-on of a cluster, its Kubernetes resources kept
// with --preserve.
#include "pkg/commands/registry.h"
#include "pkg/infra/eksaddon/eksaddon.h"

namespace tkctl::commands {
namespace {

class deleteEKSAddOnOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    cmd.Flags().StringVar(&name, "name", "", "", "Name of the addon");
    cmd.Flags().BoolVar(&preserve, "preserve", "", false,
                        "Delete the addon from the API but preserve its Kubernetes resources");
    (void)cmd.MarkFlagRequired("name");
  }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    return eksaddon::Delete(factory_.Logger(), factory_.Config(), args[0], name, preserve, factory_.Call(cmd).Out);
  }

 private:
  std::string name;
  bool preserve = false;
};

TKCTL_REGISTER_OPTIONS(deleteEKSAddOnOptions);

}  // namespace
}  // namespace tkctl::commands
