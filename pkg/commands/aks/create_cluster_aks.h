// `create cluster aks`: asks the platform to build an AKS cluster in the user's Azure
// subscription. The settings come from flags bound to the AKS parameter record (one
// cluster-parameter record, one default node pool), or, with the parent's `config-file`,
// from a cluster file whose whole text the platform reads. Nothing runs in Azure from here;
// with `wait` the command blocks until the platform reports the cluster ready.
#pragma once

#include <string>
#include <vector>

#include "pkg/infra/cluster/aks/params.h"
#include "pkg/commands/aks/pool_flags.h"
#include "pkg/commands/factory.h"
#include "pkg/commands/options.h"

namespace tkctl::commands::aks {

class CreateClusterAKSOptions : public FactoryOptions, public AksPoolSettings<int> {
 public:
  explicit CreateClusterAKSOptions(Factory& factory);

  void AddFlags(cli::Command& cmd) override;
  utils::Result<void> Validate(cli::Command& cmd, const std::vector<std::string>& args) override;
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override;

 private:
  utils::Result<void> handleCreateClusterAKSCLI(cli::Command& cmd);
  std::string blueprintName;
  std::string blueprintVersion;
  std::string cloudCredentials;
  cluster::aks::AksParams params;
  // The optional settings: copied into the record only when their flag was given.
  bool enableRBAC = false, enableAzureAD = false, enableHTTPAppRouting = false, enablePrivateCluster = false,
       enableAzurePolicy = false, windowsEnableCSIProxy = false;
};

// The file road, shared with `create cluster -f` for files of spec type "aks".
utils::Result<void> handleCreateClusterAKSConfigFile(cli::Command& cmd, Factory& factory);

}  // namespace tkctl::commands::aks
