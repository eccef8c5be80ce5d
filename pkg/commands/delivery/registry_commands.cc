// The get command of container registries: registries exist only in their current form, so
// it always takes the typed road; one name gets that registry, none lists them all.
#include "pkg/commands/registry.h"
#include "pkg/apps/delivery/get_list.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::delivery {
namespace {

class GetContainerRegistryOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    if (args.size() == 1)
      return ::tkctl::hub::client::road::Get(factory_.Call(cmd), ::tkctl::delivery::kContainerRegistryRoad, args[0]);
    return ::tkctl::hub::client::road::ListAll(factory_.Call(cmd), ::tkctl::delivery::kContainerRegistryRoad);
  }
};

}  // namespace

TKCTL_REGISTER_OPTIONS(GetContainerRegistryOptions);

}  // namespace tkctl::commands::delivery
