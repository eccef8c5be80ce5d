// `share addon`: an add-on shared with all projects, some, or none.
#include "pkg/apps/addon/listing.h"
#include "pkg/apps/addon/records.h"
#include "pkg/commands/components/share_options.h"
#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands {
namespace {

using utils::gofmt::Sprintf;

class ShareAddonOptions : public ShareOptionsBase {
 public:
  explicit ShareAddonOptions(Factory& f) : ShareOptionsBase(f, "addon") {}

  utils::Result<void> Run(cli::Command&, const cli::Args& args) override {
    auto& cfg = factory_.Config();
    const std::string project = cfg.ProjectID;
    const std::string& name = args[0];
    auto sender = [&](bool managed, const std::string& target) {
      return [&cfg, project, managed, target](bool assign, const std::string& mode,
                                              const std::vector<std::string>& ids) -> utils::Result<void> {
        auto reply = addon::ShareAddon(cfg, managed, assign ? "assignproject" : "unassignproject", target, project, mode,
                                       ids);
        if (!reply) return std::unexpected(reply.error());
        return {};
      };
    };
    if (addon::GetManagedAddon(cfg, name, project)) return Share(sender(true, name), "", "");
    auto a = addon::GetAddon(cfg, name, project);
    if (!a) return std::unexpected(a.error());
    const std::string target = a->Metadata.Name;
    if (auto named = NamedInReply(target); !named) return named;
    return Share(sender(false, target), a->Spec.ShareMode,
                 Sprintf("addon %s is shared across all projects. If you want to unassign, use \"share addon %s --none\" "
                         "command and then assign to the required projects.",
                         target, target));
  }
};

}  // namespace

TKCTL_REGISTER_OPTIONS(ShareAddonOptions);

}  // namespace tkctl::commands
