// `create cluster`: with a cluster file (-f) it chooses the provisioning flow by the file's
// apiVersion and spec type, runs it, and waits for the new cluster after the flows that do
// not wait by themselves when --wait is set.
#include "pkg/commands/cluster_roads.h"
#include "pkg/commands/common.h"
#include "pkg/commands/createcluster/cluster_file.h"
#include "pkg/commands/createcluster/cluster_flows.h"
#include "pkg/commands/project_flag.h"
#include "pkg/services/documents/cluster_yaml.h"
#include "pkg/commands/registry.h"
#include "pkg/hub/client/typed/infra_cluster_ext.h"
#include "pkg/services/config/config.h"
#include "pkg/runtime/log/log.h"
#include "pkg/infra/wait/waits.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::createcluster {
namespace {

using utils::gofmt::Sprintf;

class CreateClusterOptions : public commands::FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  void AddFlags(cli::Command& cmd) override {
    cmd.PersistentFlags().StringVar(&blueprint_, "blueprint", "b", "default",
                                    "Blueprint to apply. Will cause the command to error out if the blueprint "
                                    "doesn't exist. Defaults to 'default' blueprint.");
    commands::AddYamlConfigFlagVar(&yaml_config_path_, cmd, "Use this flag to create a cluster using a YAML file");
  }

  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    if (commands::FileGiven(cmd)) return commands::NoWordBesideFile(cmd, args);
    if (auto n = cli::ExactArgs(1)(cmd, args); !n) return n;
    if (args[0] != "imported" && args[0] != "gke" && args[0] != "pelvo")
      return utils::Fail(Sprintf("other cluster types except for [imported|gke] is not supported, type is %s", args[0]));
    return {};
  }

  utils::Result<void> Run(cli::Command& cmd, const cli::Args&) override {
    if (!cmd.Flags().Changed("config-file")) return {};
    return clusterConfigFile(cmd);
  }

 private:
  utils::Result<void> clusterConfigFile(cli::Command& cmd) {
    auto content = ReadClusterFile(factory_.Logger(), cmd);
    if (!content) return std::unexpected(content.error());
    const bool wait = BoolFlag(cmd, "wait");
    auto probe = ReadClusterFileProbe(*content);
    if (!probe) return std::unexpected(probe.error());
    // The current form of a Pelvo file resolves its project and waits by itself.
    if (probe->apiVersion == hub::client::typed::InfraAPIVersion() && probe->type == "pelvo")
      return pelvoClusterConfigFile(cmd, factory_);
    auto file = documents::DecodeClusterYamlConfig(*content);
    if (!file) return std::unexpected(file.error());

    auto project = commands::GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    if (!file->metadata.project.empty()) {
      project = config::GetProjectIdByNameInConfig(factory_.Config(), file->metadata.project);
      if (!project) return std::unexpected(project.error());
    }
    factory_.Logger().Debugf("Unmarshalled struct: {%s %s %s %s %s}", file->kind, file->metadata.name,
                             file->metadata.project, file->spec.type, file->spec.location);
    if (file->kind != "Cluster")
      return utils::Fail(Sprintf("please provide a correct yaml config for resource cluster, kind was %s", file->kind));

    const std::string& type = file->spec.type;
    utils::Result<void> done;
    if (type == "imported") return importClusterConfigFile(cmd, factory_);
    if (type == "gke") return commands::gkeClusterConfigFile(cmd, factory_);
    if (type == "aks") {
      done = commands::handleCreateClusterAKSConfigFile(cmd, factory_);
    } else if (type == "eks" || type == "aws-eks") {
      done = commands::eksClusterConfigFile(cmd, factory_);
    } else if (type == "pelvo") {
      done = pelvoClusterConfigFile(cmd, factory_);
    } else {
      return utils::Fail(
          Sprintf("other cluster types except for [imported|aks|gke|eks] is not supported yet, type is %s", type));
    }
    if (!done) return done;
    if (wait)
      return wait::WaitForCreateCluster(factory_.Config(), file->metadata.name, *project,
                                        {.clock = &factory_.Clock(), .logger = &factory_.Logger(), .timing = {}});
    return {};
  }

  std::string blueprint_;
  std::string yaml_config_path_;
};

TKCTL_REGISTER_OPTIONS(CreateClusterOptions);

}  // namespace
}  // namespace tkctl::commands::createcluster
