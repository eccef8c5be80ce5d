// `set blueprintversion`: a blueprint version enabled or disabled.
#include "pkg/apps/blueprint/blueprint.h"
#include "pkg/commands/common.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"
#include "pkg/runtime/log/log.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands {
namespace {

using utils::gofmt::Sprintf;

class SetBlueprintVersionOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    if (Given(cmd, "v3")) return utils::Fail("this command is not yet supported by --v3");
    return cli::ExactArgs(3)(cmd, args);
  }

  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    factory_.Logger().Debugf("Start [%s %s]", cmd.CommandPath(), ArgList(args));
    auto project = commands::GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    auto& cfg = factory_.Config();
    auto version = blueprint::GetBlueprintVersionSnapshot(cfg, args[0], args[1], *project);
    if (!version) return std::unexpected(version.error());
    const std::string& action = args[2];
    const bool enabled = version->BlueprintSnapshotSpec.Enabled;
    auto& out = factory_.Call(cmd).Out;
    if (action != "enable" && action != "disable")
      return utils::Fail(Sprintf("wrong option given. See example: %s", cmd.Example));
    if ((action == "enable") == enabled) {
      out << Sprintf("Blueprint %s version %s is already %sd\n", args[0], args[1], action);
      return {};
    }
    if (auto done = blueprint::UpdateBlueprintVersionStatus(cfg, *project, version->TovikMeta.Name, action); !done)
      return done;
    out << Sprintf("Blueprint %s version %s is successfully %sd\n", args[0], args[1], action);
    return {};
  }
};
TKCTL_REGISTER_OPTIONS(SetBlueprintVersionOptions);

}  // namespace
}  // namespace tkctl::commands
