// `update trigger -f <file>`: the spec of an existing trigger replaced from an older trigger document.
#include "pkg/apps/trigger/trigger.h"
#include "pkg/commands/gitops/common.h"
#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"

namespace tkctl::commands::gitops {
namespace {

// Reads the trigger document named by -f and sends its bytes to the platform in update mode.
// Validate hands the arguments to RequireFile together with the command's example text; Run then
// reads the file through the factory's logger and returns a read error unchanged, so nothing is
// sent when reading fails.
class UpdateTriggerOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  void AddFlags(cli::Command& cmd) override {
    AddYamlConfigFlagVar(&file_, cmd, "Use this flag to update a trigger using a YAML file");
  }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    return RequireFile(cmd, args, "please provide config file for updating a trigger. ", cmd.Example);
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args&) override {
    auto bytes = ReadResourceFile(factory_.Logger(), file_);
    if (!bytes) return std::unexpected(bytes.error());
    auto& cfg = factory_.Config();
    // The target project is the configuration's ProjectID, which the root's pre-run hook replaces
    // when --project is given.
    return ::tkctl::trigger::SendTriggerDocument(cfg, cfg.ProjectID, *bytes, ::tkctl::trigger::TriggerDocumentUse::kUpdate,
                                                 cmd.OutOrStderr());
  }

 private:
  std::string file_;
};

TKCTL_REGISTER_OPTIONS(UpdateTriggerOptions);

}  // namespace
}  // namespace tkctl::commands::gitops
