// `create cluster aks`: asks the platform to build an AKS cluster in the user's Azure
// subscription. The settings come from flags bound to the AKS parameter record (one
// cluster-parameter record, one default node pool), or, with the parent's `config-file`,
// from a cluster file whose whole text the platform reads. Nothing runs in Azure from here;
// with `wait` the command blocks until the platform reports the cluster ready.
#pragma once

#include <memory>

#include "pkg/commands/factory.h"
#include "pkg/commands/options.h"

namespace tkctl::commands::aks {

// The options object of the command, for a command tree built by hand (the tree itself
// makes it by its registered type name).
std::shared_ptr<CmdOptions> NewCreateClusterAKSOptions(Factory& factory);

}  // namespace tkctl::commands::aks
