// The AKS flow of `create cluster -f`: files of spec type "aks" take the road of
// `create cluster aks -f`.
#include "cmd/cluster_flows.h"
#include "pkg/commands/aks/create_cluster_aks.h"

namespace tkctl::cmd::cluster {

utils::Result<void> handleCreateClusterAKSConfigFile(cli::Command& cmd, commands::Factory& factory) {
  return commands::aks::handleCreateClusterAKSConfigFile(cmd, factory);
}

}  // namespace tkctl::cmd::cluster
