// The creation of node groups in existing clusters: `create node-pool aks` adds an AKS node
// pool, `create node-group eks` (and its parent `create node-group`, which shares the one
// options object) an EKS node group. Either is described by flags (positional arguments
// group name and cluster name) or by a configuration file (`config-file`, no arguments),
// and can be followed to completion with the global wait flag.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "pkg/infra/cluster/aks/params.h"
#include "pkg/commands/aks/pool_flags.h"
#include "pkg/commands/cloudcluster/eks_node_flags.h"
#include "pkg/commands/factory.h"
#include "pkg/commands/options.h"

namespace tkctl::commands {

class CreateNodePoolAKSOptions : public FactoryOptions, public aks::AksPoolSettings<int64_t> {
 public:
  explicit CreateNodePoolAKSOptions(Factory& factory);
  void AddFlags(cli::Command& cmd) override;
  utils::Result<void> Validate(cli::Command& cmd, const std::vector<std::string>& args) override;
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override;

 private:
  utils::Result<void> runFile(cli::Command& cmd);
  cluster::aks::AksAgentPoolParams& pool() { return params.aks_nodepool_params->front(); }
  // No cluster parameters and one agent pool, which the flags fill.
  cluster::aks::AksParams params;
  std::string configFile;
};

class CreateNodegroupEKSOptions : public FactoryOptions, public cloudcluster::EksNodeSettings<int64_t> {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override;
  utils::Result<void> Validate(cli::Command& cmd, const std::vector<std::string>& args) override;
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override;

  std::string Description;
  std::map<std::string, std::string> Tags;
  std::string NodeInstanceRoleArn;
  std::string YamlConfigPath;

 private:
  utils::Result<void> runFile(cli::Command& cmd);
  utils::Result<void> runFlags(cli::Command& cmd, const std::vector<std::string>& args);
  bool config_flag_added_ = false;
};

}  // namespace tkctl::commands
