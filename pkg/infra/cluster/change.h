// Changing cluster records on the older REST road: deletion (edge or v2 road by type),
// record update, blueprint publishing, fleet membership, alert notifications, sharing with
// projects and the takeover of imported EKS and AKS clusters as managed ones.
#pragma once

#include <string>
#include <vector>

#include "proto/models/cluster.rec.h"
#include "utils/error.h"

namespace tkctl::config {
struct Config;
}

namespace tkctl::cluster {

utils::Result<void> DeleteCluster(const config::Config& cfg, const std::string& name, const std::string& project,
                                  bool force, const std::string& user_agent);
// The user agent reaches the path only when it is a known automation agent ("terraform").
utils::Result<void> UpdateCluster(const config::Config& cfg, const models::ClusterDetails& cluster,
                                  const std::string& user_agent);
utils::Result<void> PublishClusterBlueprint(const config::Config& cfg, const std::string& name,
                                            const std::string& project, bool force_sync);
utils::Result<void> AddClustersToFleet(const config::Config& cfg, const std::string& fleet, const std::string& selector,
                                       const std::string& project);
utils::Result<void> RemoveClustersFromFleet(const config::Config& cfg, const std::string& fleet,
                                            const std::string& selector, const std::string& project);
utils::Result<void> UpdateClusterAlertNotification(const config::Config& cfg, const models::ClusterDetails& cluster,
                                                   bool alerts_enabled, bool child_override_allowed);
// Sharing: the project ids are sent only with the share mode "CUSTOM".
utils::Result<std::string> AssignClusterToProjects(const config::Config& cfg, const std::string& id,
                                                   const std::string& project, const std::string& share_mode,
                                                   const std::vector<std::string>& project_ids,
                                                   const std::string& user_agent, const std::string& external);
utils::Result<std::string> UnassignClusterFromProjects(const config::Config& cfg, const std::string& id,
                                                       const std::string& project, const std::string& share_mode,
                                                       const std::vector<std::string>& project_ids,
                                                       const std::string& user_agent, const std::string& external);
utils::Result<std::string> ConvertClusterToManaged(const config::Config& cfg, const std::string& id,
                                                   const std::string& source_cluster, const std::string& region,
                                                   const std::string& project, const std::string& provider_id,
                                                   const std::string& skip_import_resources);
utils::Result<std::string> ConvertAKSClusterToManaged(const config::Config& cfg, const std::string& id,
                                                      const std::string& source_cluster,
                                                      const std::string& resource_group, const std::string& project,
                                                      const std::string& provider_id);

}  // namespace tkctl::cluster
