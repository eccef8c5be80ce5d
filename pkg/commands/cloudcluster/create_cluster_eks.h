// `create cluster eks`: an Amazon EKS cluster made by the platform from the user's cloud
// credential. From flags, the settings become the EKS provider parameters sent with the new
// cluster record; from a file (the parent's `config-file`), either a cluster document with
// an EKS configuration document sent whole, or a current-form Cluster document handed to
// the declarative cluster apply. With the global `wait` flag the command then waits for
// the cluster.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/commands/eks_node_flags.h"
#include "pkg/commands/factory.h"
#include "pkg/commands/options.h"

namespace tkctl::commands::cloudcluster {

class CreateClusterEKSOptions : public FactoryOptions, public EksNodeSettings<int> {
 public:
  using FactoryOptions::FactoryOptions;

  void AddFlags(cli::Command& cmd) override;
  utils::Result<void> Validate(cli::Command& cmd, const std::vector<std::string>& args) override;
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override;

  std::string Region, Version, Blueprint, Description;
  std::map<std::string, std::string> Tags;
  std::string ClusterEndpointAccess, NetworkCidr, NatMode;
  std::vector<std::string> ClusterAvailabilityZones, VpcPrivateSubnets, VpcPublicSubnets;

 private:
  utils::Result<void> handleEKSClusterCLI(cli::Command& cmd, const std::vector<std::string>& args);
};

}  // namespace tkctl::commands::cloudcluster
