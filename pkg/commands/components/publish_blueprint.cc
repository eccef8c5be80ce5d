// `publish blueprint`: a blueprint version published to the blueprint's fleet.
#include "pkg/apps/blueprint/blueprint.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands {
namespace {

using utils::gofmt::Sprintf;

class PublishBlueprintOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    auto project = commands::GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return utils::Fail("failed to determine the project id");
    if (auto done = blueprint::PublishBlueprintToFleet(factory_.Config(), args[0], args[1], *project); !done)
      return utils::Fail(Sprintf("failed to publish blueprint (%s) due to error: %s", args[0], done.error().Text()));
    return {};
  }
};
TKCTL_REGISTER_OPTIONS(PublishBlueprintOptions);

}  // namespace
}  // namespace tkctl::commands
