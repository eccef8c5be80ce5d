// `create blueprint`: a custom or golden blueprint by name, or the one a resource file
// describes; on the typed road with the global v3 flag.
#include "pkg/apps/blueprint/blueprint.h"
#include "pkg/apps/delivery/apply.h"
#include "pkg/commands/common.h"
#include "pkg/commands/config_document.h"
#include "pkg/commands/registry.h"
#include "pkg/runtime/log/log.h"
#include "pkg/services/config/config.h"

namespace tkctl::commands {
namespace {

class CreateBlueprintOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    cmd.Flags().StringVar(&type_, "type", "t", "custom",
                          "provide the type of blueprint you want to create - \"custom\" or \"golden\"");
    AddYamlConfigFlagVar(&YamlConfigPath, cmd, "Use this flag to create a blueprint using a YAML file");
  }

  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    return FileOrWords(cmd, args, cli::ExactArgs(1), SeeExamples(cmd.Example));
  }

  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    if (auto ok = blueprint::ValidateType(type_); !ok) return ok;
    factory_.Logger().Debugf("Start [%s %s]", cmd.CommandPath(), ArgList(args));
    if (Given(cmd, "v3")) return delivery::BlueprintV3Apply(factory_.Call(cmd), args, YamlConfigPath);
    auto& cfg = factory_.Config();
    std::string project_id = cfg.ProjectID;
    if (!Given(cmd, "config-file")) return blueprint::CreateBlueprint(cfg, args[0], project_id, type_);
    auto read = ReadProjectDocument(factory_.Logger(), cfg, YamlConfigPath, project_id);
    if (!read) return std::unexpected(read.error());
    return blueprint::CreateBlueprint(cfg, Text(read->doc, {"metadata", "name"}), read->project_id, type_);
  }

  std::string YamlConfigPath;

 private:
  std::string type_;
};
TKCTL_REGISTER_OPTIONS(CreateBlueprintOptions);

}  // namespace
}  // namespace tkctl::commands
