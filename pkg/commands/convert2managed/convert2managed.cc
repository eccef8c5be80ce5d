// `convert2managed cluster eks|aks`: asks the platform to take over an imported cluster, so
// that it manages the cluster's life cycle from then on. The platform works in the
// background; with --wait the command follows the takeover to its end.
#include <string>
#include <vector>

#include "pkg/runtime/cli/command.h"
#include "pkg/infra/cloudprovider/cloudprovider.h"
#include "pkg/infra/cluster/change.h"
#include "pkg/infra/cluster/lookup.h"
#include "pkg/commands/factory.h"
#include "pkg/commands/options.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"
#include "pkg/infra/wait/waits.h"

namespace tkctl::commands {
namespace {

// What both conversions share; where the cluster lives (the AWS region or the Azure resource
// group, each with its own flag and message) and the request differ.
class Convert2ManagedBase : public FactoryOptions {
 public:
  Convert2ManagedBase(Factory& factory, const char* location_flag, const char* location_missing)
      : FactoryOptions(factory), location_flag_(location_flag), location_missing_(location_missing) {}

  std::string ClusterName;
  std::string SourceClusterName;
  std::string Credential;
  std::string ProjectID;

  utils::Result<void> Validate(cli::Command& cmd, const std::vector<std::string>& args) override {
    if (args.size() != 1) return utils::Fail("please provide the cluster name");
    auto source = cmd.Flags().GetString("source-cluster");
    if (!source) return std::unexpected(source.error());
    SourceClusterName = *source;
    if (SourceClusterName.empty()) return utils::Fail("source cluster name is required");
    auto location = cmd.Flags().GetString(location_flag_);
    if (!location) return std::unexpected(location.error());
    location_ = *location;
    if (location_.empty()) return utils::Fail(location_missing_);
    auto credential = cmd.Flags().GetString("credential");
    if (!credential) return std::unexpected(credential.error());
    Credential = *credential;
    if (Credential.empty()) return utils::Fail("credential is required");
    ClusterName = args[0];
    return {};
  }

  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>&) override {
    auto project = commands::GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    ProjectID = *project;
    auto wait = cmd.Flags().GetBool("wait");
    if (!wait) return std::unexpected(wait.error());
    auto cluster = cluster::GetAddressedCluster(factory_.Config(), ClusterName, ProjectID, "");
    if (!cluster) return std::unexpected(cluster.error());
    auto provider = cloudprovider::GetCloudProvider(factory_.Config(), Credential, ProjectID);
    if (!provider) return std::unexpected(provider.error());
    if (auto sent = Convert(cluster->ID, provider->ID); !sent) return std::unexpected(sent.error());
    if (!*wait) return {};
    wait::Options options;
    options.clock = &factory_.Clock();
    options.logger = &factory_.Logger();
    return wait::WaitForTakeover(factory_.Config(), ClusterName, ProjectID, options);
  }

 protected:
  virtual utils::Result<std::string> Convert(const std::string& cluster_id, const std::string& provider_id) = 0;

  const char* location_flag_;
  const char* location_missing_;
  std::string location_;  // bound to the location flag
};

class Convert2ManagedClusterEksOptions : public Convert2ManagedBase {
 public:
  explicit Convert2ManagedClusterEksOptions(Factory& factory)
      : Convert2ManagedBase(factory, "region", "region is required") {}

  std::string Ignore;

  void AddFlags(cli::Command& cmd) override {
    cmd.Flags().StringVar(&SourceClusterName, "source-cluster", "", "", "Provide the Cluster Name");
    cmd.Flags().StringVar(&location_, "region", "", "us-west-2", "AWS Region on which the cluster belongs");
    cmd.Flags().StringVar(&Credential, "credential", "", "", "Provide the AWS credential");
    cmd.Flags().StringVar(&Ignore, "ignore", "", "",
                          "Provide comma seperated resources which needs to be ignored during import");
  }

 protected:
  // The ignore list goes as typed: the platform splits it.
  utils::Result<std::string> Convert(const std::string& cluster_id, const std::string& provider_id) override {
    return cluster::ConvertClusterToManaged(factory_.Config(), cluster_id, SourceClusterName, location_, ProjectID,
                                            provider_id, Ignore);
  }
};

class Convert2ManagedClusterAksOptions : public Convert2ManagedBase {
 public:
  explicit Convert2ManagedClusterAksOptions(Factory& factory)
      : Convert2ManagedBase(factory, "resource-group", "resource group name is required") {}

  void AddFlags(cli::Command& cmd) override {
    cmd.Flags().StringVar(&SourceClusterName, "source-cluster", "", "", "Provide the Cluster Name");
    cmd.Flags().StringVar(&location_, "resource-group", "", "", "Resource Group Name on Azure");
    cmd.Flags().StringVar(&Credential, "credential", "", "", "Provide the Azure credential");
  }

 protected:
  utils::Result<std::string> Convert(const std::string& cluster_id, const std::string& provider_id) override {
    return cluster::ConvertAKSClusterToManaged(factory_.Config(), cluster_id, SourceClusterName, location_, ProjectID,
                                               provider_id);
  }
};

TKCTL_REGISTER_OPTIONS(Convert2ManagedClusterEksOptions);
TKCTL_REGISTER_OPTIONS(Convert2ManagedClusterAksOptions);

}  // namespace
}  // namespace tkctl::commands
