// The file roads of the cloud cluster types that `create cluster -f` hands a file to.
#include "pkg/commands/createcluster/cluster_flows.h"
#include "pkg/commands/cloudcluster/create_cluster_eks.h"
#include "pkg/commands/cloudcluster/create_cluster_gke.h"

namespace tkctl::commands::createcluster {

utils::Result<void> eksClusterConfigFile(cli::Command& cmd, commands::Factory& factory) {
  return commands::cloudcluster::eksClusterConfigFile(cmd, factory);
}

utils::Result<void> gkeClusterConfigFile(cli::Command& cmd, commands::Factory& factory) {
  return commands::cloudcluster::gkeClusterConfigFile(cmd, factory);
}

}  // namespace tkctl::commands::createcluster
