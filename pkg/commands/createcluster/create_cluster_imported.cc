// `create cluster imported`: registers an existing cluster with the platform (a cluster
// record of type "imported" at a checked location) and prints its bootstrap manifest on
// standard output, from flags or from a cluster file.
#include "pkg/commands/createcluster/cluster_file.h"
#include "pkg/commands/createcluster/cluster_flows.h"
#include "pkg/commands/project_flag.h"
#include "pkg/services/documents/cluster_yaml.h"
#include "pkg/apps/blueprint/blueprint.h"
#include "pkg/infra/cluster/lookup.h"
#include "pkg/infra/cluster/register.h"
#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"
#include "pkg/infra/location/location.h"
#include "pkg/runtime/log/log.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::createcluster {
namespace {

using utils::gofmt::Sprintf;

// A blueprint that is not global must be published.
utils::Result<void> CheckBlueprint(commands::Factory& factory, const std::string& blueprint,
                                   const std::string& project) {
  auto& logger = factory.Logger();
  logger.Debugf("check if blueprint %s is published and exists", blueprint);
  auto global = blueprint::IsGlobalBlueprint(factory.Config(), blueprint, project);
  if (global && *global) return {};
  auto published = blueprint::CheckPublished(factory.Config(), blueprint, project);
  if (!published) return std::unexpected(published.error());
  if (!*published) {
    logger.Debugf("blueprint %s is not published", blueprint);
    return utils::Fail(Sprintf("blueprint %s is not published", blueprint));
  }
  return {};
}

// The manifest the user applies to the cluster, exactly as the platform holds it.
utils::Result<void> PrintBootstrap(commands::Factory& factory, std::ostream& out, const std::string& name,
                                   const std::string& project) {
  auto manifest = tkctl::cluster::GetBootstrapFile(factory.Config(), name, project);
  if (!manifest) return std::unexpected(manifest.error());
  out << *manifest << "\n";
  return {};
}

class CreateClusterImportedOptions : public commands::FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  void AddFlags(cli::Command& cmd) override {
    cmd.PersistentFlags().StringVar(&type_, "type", "", "", "type of imported cluster aks|gke|openshift");
    cmd.PersistentFlags().StringVar(&location_, "location", "l", "sanjose-us",
                                    "Location to set. Will cause the command to error out if the location doesn't exist");
  }

  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    return commands::FileOrWords(cmd, args, cli::ExactArgs(1));
  }

  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    auto project = commands::GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    if (cmd.Flags().Changed("config-file")) return importClusterConfigFile(cmd, factory_);

    const std::string& name = args[0];
    if (cmd.Flags().Changed("blueprint")) {
      auto blueprint = cmd.Flags().GetString("blueprint");
      if (!blueprint) return std::unexpected(blueprint.error());
      if (auto ok = CheckBlueprint(factory_, *blueprint, *project); !ok) return ok;
    }
    auto blueprint = cmd.Flags().GetString("blueprint");
    const std::string bp = blueprint ? *blueprint : "default";
    auto location = cmd.Flags().GetString("location");
    if (!location) return std::unexpected(location.error());
    if (auto found = location::GetLocation(factory_.Config(), *location); !found) return std::unexpected(found.error());

    auto type = cmd.Flags().GetString("type");
    const std::string kind = type ? *type : "";
    utils::Result<std::string> created;
    if (kind.empty()) {
      created = tkctl::cluster::NewImportCluster(factory_.Config(), name, bp, *location, *project, "");
    } else if (kind == "aks") {
      created = tkctl::cluster::NewImportClusterAKS(factory_.Config(), name, bp, *location, *project, "");
    } else if (kind == "gke") {
      created = tkctl::cluster::NewImportClusterGKE(factory_.Config(), name, bp, *location, *project, "");
    } else if (kind == "openshift") {
      created = tkctl::cluster::NewImportClusterOpenshift(factory_.Config(), name, bp, *location, *project, "");
    } else {
      return utils::Fail(Sprintf("imported cluster type %s is not supported", kind));
    }
    if (!created) return std::unexpected(created.error());
    return PrintBootstrap(factory_, factory_.Call(cmd).Out, name, *project);
  }

 private:
  std::string type_;
  std::string location_;
};

TKCTL_REGISTER_OPTIONS(CreateClusterImportedOptions);

}  // namespace

utils::Result<void> importClusterConfigFile(cli::Command& cmd, commands::Factory& factory) {
  auto project = commands::GetProjectIdFromFlagAndConfig(factory, cmd);
  if (!project) return std::unexpected(project.error());
  auto content = ReadClusterFile(factory.Logger(), cmd);
  if (!content) return std::unexpected(content.error());
  auto file = documents::DecodeClusterYamlConfig(*content);
  if (!file) return std::unexpected(file.error());
  factory.Logger().Debugf("Unmarshalled struct: {%s %s %s %s %s}", file->kind, file->metadata.name,
                          file->metadata.project, file->spec.type, file->spec.location);
  if (file->kind != "Cluster")
    return utils::Fail(Sprintf("please provide a correct yaml config for resource cluster, kind was %s", file->kind));
  if (file->spec.type != "imported")
    return utils::Fail(Sprintf("cluster types in file is not imported, type is %s", file->spec.type));
  const std::string blueprint = file->spec.blueprint.empty() ? "default" : file->spec.blueprint;
  if (!file->metadata.project.empty()) {
    project = config::GetProjectIdByNameInConfig(factory.Config(), file->metadata.project);
    if (!project) return std::unexpected(project.error());
  }
  if (auto ok = CheckBlueprint(factory, blueprint, *project); !ok) return ok;
  if (file->spec.location.empty()) return utils::Fail("location is required");
  if (auto found = location::GetLocation(factory.Config(), file->spec.location); !found) return std::unexpected(found.error());
  auto created = tkctl::cluster::NewImportCluster(factory.Config(), file->metadata.name, blueprint, file->spec.location,
                                                  *project, file->spec.blueprintversion);
  if (!created) return std::unexpected(created.error());
  return PrintBootstrap(factory, factory.Call(cmd).Out, file->metadata.name, *project);
}

}  // namespace tkctl::commands::createcluster
