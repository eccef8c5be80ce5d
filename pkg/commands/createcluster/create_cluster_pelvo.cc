// `create cluster pelvo` and the Pelvo file entry of `create cluster -f`: the file is
// checked and read, and its apiVersion chooses the current or the older provisioning form.
#include "pkg/commands/common.h"
#include "pkg/commands/createcluster/cluster_file.h"
#include "pkg/commands/createcluster/cluster_flows.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"
#include "pkg/hub/client/typed/infra_cluster_ext.h"
#include "pkg/services/config/config.h"
#include "pkg/infra/pelvo/provision.h"

namespace tkctl::commands::createcluster {
namespace {

class CreateClusterPELVOOptions : public commands::FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  void AddFlags(cli::Command& cmd) override {
    // Kept for the command line's sake; no flow reads it.
    cmd.PersistentFlags().StringVar(&type_, "type", "", "", "type of imported cluster aks|gke");
    cmd.PersistentFlags().BoolVar(&force_, "force", "", false, "force");
  }

  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    return commands::FileOrWords(cmd, args, cli::ExactArgs(1));
  }

  utils::Result<void> Run(cli::Command& cmd, const cli::Args&) override {
    if (!cmd.Flags().Changed("config-file")) return {};
    return pelvoClusterConfigFile(cmd, factory_);
  }

 private:
  std::string type_;
  bool force_ = false;
};

TKCTL_REGISTER_OPTIONS(CreateClusterPELVOOptions);

}  // namespace

utils::Result<void> pelvoClusterConfigFile(cli::Command& cmd, commands::Factory& factory) {
  auto project = commands::GetProjectIdFromFlagAndConfig(factory, cmd);
  if (!project) return std::unexpected(project.error());
  const bool wait = BoolFlag(cmd, "wait");
  // `create cluster` itself has no force flag: its Pelvo files run with force off.
  const bool force = BoolFlag(cmd, "force");
  auto content = ReadClusterFile(factory.Logger(), cmd);
  if (!content) return std::unexpected(content.error());
  auto probe = ReadClusterFileProbe(*content);
  if (!probe) return std::unexpected(probe.error());
  if (probe->apiVersion == hub::client::typed::InfraAPIVersion()) {
    pelvo::ProvisionEnv env;
    env.ops.node.out = &factory.Call(cmd).Out;
    env.ops.node.clock = &factory.Clock();
    env.ops.node.env = &factory.Env();
    env.config = &factory.Config();
    env.logger = &factory.Logger();
    return pelvo::pelvoClusterConfigFileV3(env, *content, *project, force, wait);
  }
  return pelvoClusterConfigFileV2(factory, factory.Call(cmd).Out, *content, *project, force, wait);
}

}  // namespace tkctl::commands::createcluster
