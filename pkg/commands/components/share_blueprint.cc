// `share blueprint`: a blueprint shared with all projects, chosen ones, or none.
#include "pkg/apps/blueprint/blueprint.h"
#include "pkg/commands/components/share_options.h"
#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"

namespace tkctl::commands {
namespace {

class ShareBlueprintOptions : public ShareOptionsBase {
 public:
  explicit ShareBlueprintOptions(Factory& f) : ShareOptionsBase(f, "blueprint") {}

  utils::Result<void> Run(cli::Command&, const cli::Args& args) override {
    auto& cfg = factory_.Config();
    auto bp = blueprint::GetBlueprint(cfg, args[0], cfg.ProjectID);
    if (!bp) return std::unexpected(bp.error());
    return ShareWith(blueprint::AssignBlueprintToProjects, blueprint::UnassignBlueprintFromProjects, bp->TovikMeta.Name,
                     bp->BlueprintSpec.ShareMode,
                     "Blueprint %s is shared across all projects. If you want to unassign, use \"share blueprint "
                     "%s --none\" command and then assign to the required projects.");
  }
};
TKCTL_REGISTER_OPTIONS(ShareBlueprintOptions);

}  // namespace
}  // namespace tkctl::commands
