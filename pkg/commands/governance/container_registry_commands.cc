// The create and delete commands of container registries, whose client is the delivery
// family's.
#include <string>

#include "pkg/apps/delivery/apply.h"
#include "pkg/apps/delivery/delete.h"
#include "pkg/commands/options.h"
#include "pkg/commands/registry.h"

namespace tkctl::commands::governance {
namespace {

// Create and update of a container registry: the registry is always the one in the file; the
// row requires one name, which is not used, and so is the description.
class CreateContainerRegistryOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    cmd.PersistentFlags().StringVar(&description_, "desc", "", "", "Description for the Container Registry. Optional");
    AddYamlConfigFlagVar(&file_, cmd, "Use this flag to create an addon using a YAML file");
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args&) override {
    return ::tkctl::delivery::ContainerRegistryV3Apply(factory_.Call(cmd), file_);
  }

 private:
  std::string description_;
  std::string file_;
};

// Delete of container registries: the first name only (the row requires at least one).
class DeleteContainerRegistryOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    return ::tkctl::delivery::ContainerRegistryV3Delete(factory_.Call(cmd), args.at(0));
  }
};

TKCTL_REGISTER_OPTIONS(CreateContainerRegistryOptions);
TKCTL_REGISTER_OPTIONS(DeleteContainerRegistryOptions);

}  // namespace
}  // namespace tkctl::commands::governance
