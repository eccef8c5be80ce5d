// The AKS flow of `create cluster -f`: files of spec type "aks" take the road of
// `create cluster aks -f`.
#include "pkg/commands/createcluster/cluster_flows.h"
#include "pkg/commands/aks/create_cluster_aks.h"

namespace tkctl::commands::createcluster {

utils::Result<void> handleCreateClusterAKSConfigFile(cli::Command& cmd, commands::Factory& factory) {
  return commands::aks::handleCreateClusterAKSConfigFile(cmd, factory);
}

}  // namespace tkctl::commands::createcluster
