// The file roads of the cloud cluster types that `create cluster -f` hands a file to.
#include "cmd/cluster_flows.h"
#include "pkg/commands/cloudcluster/create_cluster_eks.h"
#include "pkg/commands/cloudcluster/create_cluster_gke.h"

namespace tkctl::cmd::cluster {

utils::Result<void> eksClusterConfigFile(cli::Command& cmd, commands::Factory& factory) {
  return commands::cloudcluster::eksClusterConfigFile(cmd, factory);
}

utils::Result<void> gkeClusterConfigFile(cli::Command& cmd, commands::Factory& factory) {
  return commands::cloudcluster::gkeClusterConfigFile(cmd, factory);
}

}  // namespace tkctl::cmd::cluster
