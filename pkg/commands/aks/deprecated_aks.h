// The older AKS commands of the `deprecated` group, which work through the local az tool:
// an AKS cluster is created (from flags, or as an ARM template deployment from a cluster
// file), its credentials fetched, the cluster registered on the platform as an imported
// cluster and the platform's bootstrap manifest applied to it with kubectl; clusters are
// deleted from the platform and then from Azure (a failed Azure deletion fails the command,
// naming what is left where); a node pool is added to a cluster. A step that fails after
// Azure or the platform holds something starts the removal of what was created, and the
// command ends with the step's error.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "pkg/commands/factory.h"
#include "pkg/commands/options.h"

namespace tkctl::commands::aks {

// The options objects of the three commands, for a command tree built by hand (the tree
// itself makes them by their registered type names).
std::shared_ptr<CmdOptions> NewDeprecatedCreateClusterAKSOptions(Factory& factory);
std::shared_ptr<CmdOptions> NewDeprecatedDeleteClusterOptions(Factory& factory);
std::shared_ptr<CmdOptions> NewDeprecatedUpdateClusterAKSAddnodepoolOptions(Factory& factory);

// Groups `addnodepool` only; wired to no command.
class DeprecatedUpdateClusterAKSOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  utils::Result<void> Run(cli::Command&, const std::vector<std::string>&) override { return {}; }
};

// The arguments of the az calls, from the commands' flags.
std::vector<std::string> deprecatedPrepareAKSCreateArgs(const cli::Command& cmd, const std::string& name,
                                                        const std::string& resource_group);
std::vector<std::string> prepareAKSAddNodePoolCreateArgs(const cli::Command& cmd, const std::string& name,
                                                         const std::string& resource_group);

}  // namespace tkctl::commands::aks
