// `create trigger -f <file>`: an older trigger document checked and created.
#include "pkg/apps/trigger/trigger.h"
#include "pkg/commands/gitops/common.h"
#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"

namespace tkctl::commands::gitops {
namespace {

class CreateTriggerOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  void AddFlags(cli::Command& cmd) override {
    AddYamlConfigFlagVar(&file_, cmd, "Use this flag to create a trigger using a YAML file");
  }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    return RequireFile(cmd, args, "please provide config file for creating a trigger. ", cmd.Example);
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args&) override {
    auto bytes = ReadResourceFile(factory_.Logger(), file_);
    if (!bytes) return std::unexpected(bytes.error());
    auto& cfg = factory_.Config();
    return ::tkctl::trigger::SendTriggerDocument(cfg, cfg.ProjectID, *bytes, ::tkctl::trigger::TriggerDocumentUse::kCreate,
                                                 cmd.OutOrStderr());
  }

 private:
  std::string file_;
};

TKCTL_REGISTER_OPTIONS(CreateTriggerOptions);

}  // namespace
}  // namespace tkctl::commands::gitops
