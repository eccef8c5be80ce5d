// `create cluster gke`: a GKE cluster made by the local gcloud tool (from flags, or as a
// Deployment Manager deployment from a cluster file), then registered on the platform as an
// imported cluster whose bootstrap manifest kubectl applies to the new cluster. A step that
// fails after the cluster exists starts the removal of what this run made, and the error
// names what could not be removed.
#pragma once

#include <string>
#include <vector>

#include "pkg/commands/factory.h"
#include "pkg/commands/options.h"

namespace tkctl::commands::cloudcluster {

class CreateClusterGKEOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  void AddFlags(cli::Command& cmd) override;
  utils::Result<void> Validate(cli::Command& cmd, const std::vector<std::string>& args) override;
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override;
};

// The flags road: the command line's settings handed to the creation road.
utils::Result<void> handleGKEClusterCLI(cli::Command& cmd, Factory& factory, const std::vector<std::string>& args);

// The arguments of gcloud's cluster create call from the command's flags.
std::vector<std::string> prepareGKECreateArgs(cli::Command& cmd, const std::string& name,
                                              const std::string& gcp_project);

}  // namespace tkctl::commands::cloudcluster
