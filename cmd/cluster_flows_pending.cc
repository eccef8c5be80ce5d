// Flows of cluster types whose provisioning is being built on other branches; each is
// removed from this file when its real flow lands, and the file with the last of them.
#include "cmd/cluster_flows.h"

namespace tkctl::cmd::cluster {

utils::Result<void> handleCreateClusterAKSConfigFile(cli::Command&, commands::Factory&) {
  return utils::Fail("aks cluster provisioning is not built yet");
}

}  // namespace tkctl::cmd::cluster
