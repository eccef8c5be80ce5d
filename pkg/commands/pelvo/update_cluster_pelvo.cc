// `update cluster pelvo`: given a cluster name, switches a bare-metal cluster to another
// blueprint or blueprint version and publishes it again; given an older-form cluster file,
// brings the running cluster in line with the file (upgrade, node configuration, new nodes).
#include <string>
#include <vector>

#include "pkg/runtime/cli/command.h"
#include "pkg/infra/cluster/change.h"
#include "pkg/infra/cluster/lookup.h"
#include "pkg/commands/factory.h"
#include "pkg/commands/options.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"
#include "pkg/infra/pelvo/update_form.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands {
namespace {

using utils::gofmt::Sprintf;

class UpdateClusterPELVOOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  std::string Blueprint;
  std::string Blueprintversion;
  std::string YamlConfigPath;
  bool Force = false;

  void AddFlags(cli::Command& cmd) override {
    cmd.PersistentFlags().StringVar(&Blueprint, "blueprint", "b", "",
                                    "Blueprint to apply. Will cause the command to error out if the blueprint doesn't exist.");
    cmd.PersistentFlags().StringVar(&Blueprintversion, "blueprint-version", "", "", "Blueprint Version");
    AddYamlConfigFlagVar(&YamlConfigPath, cmd, "Use this flag to create a cluster using a YAML file");
    cmd.PersistentFlags().BoolVar(&Force, "force", "", false, "force");
  }

  utils::Result<void> Validate(cli::Command& cmd, const std::vector<std::string>& args) override {
    if (!YamlConfigPath.empty()) {
      if (!args.empty()) return utils::Fail(Sprintf("unknown command %q for %q", args[0], cmd.CommandPath()));
      return {};
    }
    return cli::ExactArgs(1)(cmd, args);
  }

  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    const bool force = cmd.Flags().Changed("force") && Force;
    auto project = commands::GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    if (!YamlConfigPath.empty()) {
      pelvo::OlderFormEnv env;
      env.ops.node.out = &factory_.Call(cmd).Out;
      env.ops.node.clock = &factory_.Clock();
      env.ops.node.env = &factory_.Env();
      env.wait.clock = &factory_.Clock();
      env.wait.logger = &factory_.Logger();
      env.config = &factory_.Config();
      return pelvo::UpdatepelvoClusterConfigFile(env, YamlConfigPath, *project, force);
    }
    auto c = cluster::GetCluster(factory_.Config(), args[0], *project, "");
    if (!c) return utils::Fail(Sprintf("Failed to GetCluster : %s", c.error().Text()));
    if (!cmd.Flags().Changed("blueprint")) return {};
    if (c->ClusterBlueprint == Blueprint && c->ClusterBlueprintVersion == Blueprintversion) {
      factory_.Call(cmd).Out << "Cluster Blueprint Name is same as provided now\n";
      return {};
    }
    c->ClusterBlueprint = Blueprint;
    if (!Blueprintversion.empty()) c->ClusterBlueprintVersion = Blueprintversion;
    if (auto r = cluster::UpdateCluster(factory_.Config(), *c, ""); !r) {
      return utils::Fail(Sprintf("cluster was not updated, error %s", r.error().Text()));
    }
    if (auto r = cluster::PublishClusterBlueprint(factory_.Config(), args[0], *project, false); !r) {
      return utils::Fail(Sprintf("cluster was not published, error %s", r.error().Text()));
    }
    return {};
  }
};

TKCTL_REGISTER_OPTIONS(UpdateClusterPELVOOptions);

}  // namespace
}  // namespace tkctl::commands
