// `share blueprint`: a blueprint shared with all projects, chosen ones, or none.
#include "pkg/apps/blueprint/blueprint.h"
#include "pkg/commands/components/share_options.h"
#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands {
namespace {

using utils::gofmt::Sprintf;

class ShareBlueprintOptions : public ShareOptionsBase {
 public:
  explicit ShareBlueprintOptions(Factory& f) : ShareOptionsBase(f, "blueprint") {}

  utils::Result<void> Run(cli::Command&, const cli::Args& args) override {
    auto& cfg = factory_.Config();
    auto bp = blueprint::GetBlueprint(cfg, args[0], cfg.ProjectID);
    if (!bp) return std::unexpected(bp.error());
    const std::string name = bp->TovikMeta.Name;
    auto send = [&](bool assign, const std::string& mode, const std::vector<std::string>& ids) -> utils::Result<void> {
      auto reply = assign ? blueprint::AssignBlueprintToProjects(cfg, name, cfg.ProjectID, mode, ids)
                          : blueprint::UnassignBlueprintFromProjects(cfg, name, cfg.ProjectID, mode, ids);
      if (!reply) return std::unexpected(reply.error());
      return {};
    };
    return Share(send, bp->BlueprintSpec.ShareMode,
                 Sprintf("Blueprint %s is shared across all projects. If you want to unassign, use \"share blueprint "
                         "%s --none\" command and then assign to the required projects.",
                         name, name));
  }
};
TKCTL_REGISTER_OPTIONS(ShareBlueprintOptions);

}  // namespace
}  // namespace tkctl::commands
