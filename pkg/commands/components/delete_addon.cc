// `delete addon`: add-ons by name, or the one a resource file names.
#include "pkg/apps/addon/addon.h"
#include "pkg/commands/common.h"
#include "pkg/commands/file_checks.h"
#include "pkg/commands/registry.h"
#include "pkg/runtime/log/log.h"
#include "pkg/services/config/config.h"
#include "pkg/services/documents/helpers.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands {
namespace {

using utils::gofmt::Sprintf;

class DeleteAddonOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  void AddFlags(cli::Command& cmd) override {
    AddYamlConfigFlagVar(&YamlConfigPath, cmd, "Use this flag to delete a addon using a YAML file");
  }

  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    if (Given(cmd, "v3")) {
      if (Given(cmd, "config-file")) {
        if (auto there = FileMustExist(YamlConfigPath); !there) return there;
        if (args.size() > 1) return cli::ExactArgs(1)(cmd, args);
        // Only the file's add-on is deleted: a name beside it would be ignored.
        if (!args.empty()) return std::unexpected(OnlyTheFile(cmd.Example));
      }
      return {};
    }
    return cli::MinimumNArgs(1)(cmd, args);
  }

  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    if (Given(cmd, "v3")) {
      if (args.empty())
        documents::ShowDeprecatedMessageOutput(
            "Deprecated, please use 'tkctl delete addon version -f <path-to-addon-version-yaml>' from now on",
            FlagText(cmd, "output"), factory_.Call(cmd).Out);
      if (!YamlConfigPath.empty()) return addon::AddonV3Delete(factory_.Logger(), factory_.Config(), YamlConfigPath);
    } else {
      factory_.Logger().Debugf("Start [%s %s]", cmd.CommandPath(), args[0]);
    }
    auto& cfg = factory_.Config();
    auto& log = factory_.Logger();
    for (const auto& name : args) {
      log.Debug("trying to delete using system workload api");
      auto deleted = addon::DeleteAddon(log, cfg, name, cfg.ProjectID);
      if (deleted) {
        log.Infof("Deleted %s", name);
        continue;
      }
      if (!DoesNotExist(deleted.error()))
        return utils::Fail(Sprintf("Could not delete addon %s, due to %s", name, deleted.error().Text()));
      log.Debug("trying to delete using managed addon api");
      if (addon::DeleteManagedAddon(cfg, name, cfg.ProjectID)) continue;
      log.Debugf("failed; systemworkload api error: %s", deleted.error().Text());
      return utils::Fail(Sprintf("addon %s does not exist", name));
    }
    return {};
  }

  std::string YamlConfigPath;
};

}  // namespace

TKCTL_REGISTER_OPTIONS(DeleteAddonOptions);

}  // namespace tkctl::commands
