// The node-group and node-pool commands of existing clusters: show (a placeholder), delete,
// scale, labels and tags, spot configuration and upgrade of an EKS node group or AKS node
// pool, and drain and uncordon of a whole node group. Each takes the group's name and the
// cluster's name as its first two arguments and the project from the project flag or the
// configuration; deletion and upgrades can be waited for with the global wait flag.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "pkg/commands/factory.h"
#include "pkg/commands/options.h"

namespace tkctl::commands {

class GetNodeGroupOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override;
};

class DeleteNodeGroupOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override;
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override;

 private:
  bool Force = false;
};

class ScaleNodeGroupEKSOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override;
  utils::Result<void> Validate(cli::Command& cmd, const std::vector<std::string>& args) override;
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override;

 private:
  std::string DesiredNode;
};

class UpdateNodegroupOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override;
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override;

 private:
  std::map<std::string, std::string> Labels, Tags;
};

class UpdateNodegroupSpotConfigurationOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override;
  utils::Result<void> Validate(cli::Command& cmd, const std::vector<std::string>& args) override;
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override;

 private:
  std::vector<std::string> InstanceTypes;
  std::string MaxPrice;
  int64_t OnDemandBaseCapacityFlag = 0, OnDemandPercentageAboveBaseCapacityFlag = 0, SpotInstancePoolsFlag = 0;
  std::optional<int64_t> OnDemandBaseCapacity, OnDemandPercentageAboveBaseCapacity, SpotInstancePools;
  std::string SpotAllocationStrategy;
};

// `upgrade node-group` (eks) and `upgrade node-pool`.
class UpgradeNodegroupOptions : public FactoryOptions {
 public:
  explicit UpgradeNodegroupOptions(Factory& factory, bool eks = true) : FactoryOptions(factory), eks_(eks) {}
  void AddFlags(cli::Command& cmd) override;
  utils::Result<void> Validate(cli::Command& cmd, const std::vector<std::string>& args) override;
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override;

 private:
  bool eks_;
  std::string versionName, imageID;
  bool imageUpdate = false, retry = false, checkOverride = false;
};

class upgradeNodepoolOptions : public UpgradeNodegroupOptions {
 public:
  explicit upgradeNodepoolOptions(Factory& factory) : UpgradeNodegroupOptions(factory, false) {}
};

// `update node-pool aks`: the scaling, mode or maximum surge of an AKS node pool.
class UpdateNodepoolAKSOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override;
  utils::Result<void> Validate(cli::Command& cmd, const std::vector<std::string>& args) override;
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override;

 private:
  int64_t count = 0, minCount = 0, maxCount = 0;
  std::string scalingType, mode, maximumSurge;
  std::optional<int64_t> updateCount, updateMinCount, updateMaxCount;
};

// The maximum surge of a pool upgrade: a node count above 0, or a percentage 1..100 ("33%").
utils::Result<void> validateUpgradeMaximumSurge(const std::string& surge);

// `drain node-group` and `uncordon node-group`.
class DrainNodeGroupEKSOptions : public FactoryOptions {
 public:
  explicit DrainNodeGroupEKSOptions(Factory& factory, bool drain = true) : FactoryOptions(factory), drain_(drain) {}
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override;

 private:
  bool drain_;
};

class UnCordonNodeGroupEKSOptions : public DrainNodeGroupEKSOptions {
 public:
  explicit UnCordonNodeGroupEKSOptions(Factory& factory) : DrainNodeGroupEKSOptions(factory, false) {}
};

}  // namespace tkctl::commands
