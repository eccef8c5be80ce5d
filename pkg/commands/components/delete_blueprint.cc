// `delete blueprint`: blueprints by name, or one on the typed road with the global v3 flag.
#include "pkg/apps/blueprint/blueprint.h"
#include "pkg/apps/delivery/delete.h"
#include "pkg/commands/common.h"
#include "pkg/commands/components/common.h"
#include "pkg/commands/registry.h"
#include "pkg/runtime/log/log.h"

namespace tkctl::commands {
namespace {

class DeleteBlueprintOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    // The typed road deletes one blueprint: further names would silently stay.
    if (Given(cmd, "v3")) return cli::ExactArgs(1)(cmd, args);
    return {};
  }

  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    factory_.Logger().Debugf("Start [%s %s]", cmd.CommandPath(), args[0]);
    if (Given(cmd, "v3")) return delivery::BlueprintV3Delete(factory_.Call(cmd), args[0]);
    return DeleteNamedInProject(factory_, cmd, args, blueprint::DeleteBlueprint);
  }
};
TKCTL_REGISTER_OPTIONS(DeleteBlueprintOptions);

}  // namespace
}  // namespace tkctl::commands
