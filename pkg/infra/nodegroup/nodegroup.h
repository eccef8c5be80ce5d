// Node groups of EKS clusters and node pools of AKS clusters on the edge service: creation
// in two steps (the add request stores the group and answers with its id, the provision
// request starts the work), the AKS pool update that edits the pool's stored parameters or
// cluster file, and the EKS operations (drain, uncordon, delete, scale, spot settings,
// labels, tags, upgrade). Users name clusters, so every operation looks its cluster up by
// name first; none waits and none retries.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "proto/models/edge.rec.h"
#include "utils/error.h"

namespace tkctl::log {
class Logger;
}
namespace tkctl::config {
struct Config;
}

namespace tkctl::nodegroup {

// What an AKS pool update changes (never sent as it is). With ScalingType "auto" the caller
// gives MinCount and MaxCount, with "manual" Count; Mode and UpgradeMaximumSurge empty
// change nothing.
struct AKSNodePoolUpdateInfo {
  std::optional<int64_t> Count{}, MinCount{}, MaxCount{};
  std::string ScalingType{};
  std::string Mode{};
  std::string UpgradeMaximumSurge{};
};

// Every operation logs on the command's logger and signs its requests with the
// configuration's profile.
//
// Exactly one of the pool's cluster file (bytes) and its parameters (the JSON text of the
// AKS parameter record) must be given.
utils::Result<void> NewAKSNodePool(const std::string& project_id, const std::string& cluster, const std::string& pool,
                                   const std::string& config_file, const std::optional<std::string>& params_json,
                                   log::Logger& logger, const config::Config& cfg);
// Prints its summary lines on `out`, then edits the pool's stored form and provisions it.
utils::Result<void> UpdateAKSNodePool(const std::string& project_id, const std::string& cluster, const std::string& pool,
                                      const AKSNodePoolUpdateInfo& info, log::Logger& logger, const config::Config& cfg,
                                      std::ostream& out);
// The created group as the platform returned it.
utils::Result<models::Nodegroup> NewEksNodegroup(const models::NodegroupData& group, const std::string& cluster,
                                                 const std::string& project_id, log::Logger& logger,
                                                 const config::Config& cfg);

utils::Result<void> DrainEksNodegroup(const std::string& group, const std::string& cluster,
                                      const std::string& project_id, log::Logger& logger, const config::Config& cfg);
utils::Result<void> UnCordonEksNodegroup(const std::string& group, const std::string& cluster,
                                         const std::string& project_id, log::Logger& logger,
                                         const config::Config& cfg);
utils::Result<void> DeleteEksNodegroup(const std::string& group, const std::string& cluster,
                                       const std::string& project_id, log::Logger& logger, const config::Config& cfg);
utils::Result<void> ScaleEksNodegroup(const std::string& group, const std::string& cluster,
                                      const std::string& desired, const std::string& project_id, log::Logger& logger,
                                      const config::Config& cfg);
// The spot settings of an EKS node group. The two on-demand figures go as null when unset;
// unset spot pools are left out.
struct SpotConfiguration {
  std::string max_price;
  std::optional<int64_t> on_demand_base_capacity;
  std::string allocation_strategy;
  std::vector<std::string> instance_types;
  std::optional<int64_t> on_demand_percentage_above_base;
  std::optional<int64_t> spot_instance_pools;
};
utils::Result<void> UpdateNodegroupSpotConfiguration(const std::string& group, const std::string& cluster,
                                                     const std::string& project_id, const SpotConfiguration& spot,
                                                     log::Logger& logger, const config::Config& cfg);
utils::Result<void> UpdateNodegroupLabels(const std::string& group, const std::string& cluster,
                                          const std::map<std::string, std::string>& labels,
                                          const std::string& project_id, log::Logger& logger,
                                          const config::Config& cfg);
utils::Result<void> UpdateNodegroupTags(const std::string& group, const std::string& cluster,
                                        const std::map<std::string, std::string>& tags, const std::string& project_id,
                                        log::Logger& logger, const config::Config& cfg);
// Through the transport of `cfg`. An image id on a group that uses an EKS-optimized AMI
// (its node_ami_family is set) is refused before any request.
utils::Result<void> UpgradeNodegroup(const std::string& project_id, const std::string& cluster,
                                     const std::string& group, const std::string& version, bool image_update,
                                     const std::string& image_id, bool retry, bool check_override, log::Logger& logger,
                                     const config::Config& cfg);

// The upgrade request of an EKS group (`eks`: with its image id and override check) or an
// AKS pool (version and image update only), shared by UpgradeNodegroup and the node-pool
// client.
utils::Result<void> UpgradeGroupOrPool(const std::string& project_id, const std::string& cluster,
                                       const std::string& group, const std::string& version, bool image_update,
                                       const std::string& image_id, bool retry, bool check_override, bool eks,
                                       log::Logger& logger, const config::Config& cfg);

// The editors of a pool's stored form: its cluster file (YAML; spec.internal is dropped) and
// its parameters (JSON).
utils::Result<std::string> updateAKSNodepoolConfig(const std::string& yaml_text, const AKSNodePoolUpdateInfo& info);
utils::Result<std::string> updateAKSNodepoolParams(const std::string& json_text, const AKSNodePoolUpdateInfo& info);

}  // namespace tkctl::nodegroup
