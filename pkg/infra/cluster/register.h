// Registering clusters on the older REST road: imported clusters of each provider and
// bare-metal (Pelvo) records on the edge service, the Pelvo configuration update, and the
// vSphere creation on the v2 infrastructure service.
#pragma once

#include <map>
#include <string>

#include "pkg/infra/cluster/v2record.h"
#include "pkg/runtime/log/log.h"
#include "proto/models/edge.rec.h"
#include "utils/error.h"

namespace tkctl::config {
struct Config;
}

namespace tkctl::cluster {

// Each request is signed with the configuration's app profile. Each of these posts a
// cluster configuration record with its provider's provisioning parameters and returns the
// reply text (the new record).
utils::Result<std::string> NewImportCluster(const config::Config& cfg, const std::string& name,
                                            const std::string& blueprint, const std::string& location,
                                            const std::string& project, const std::string& blueprint_version);
utils::Result<std::string> NewImportClusterOpenshift(const config::Config& cfg, const std::string& name,
                                                     const std::string& blueprint, const std::string& location,
                                                     const std::string& project, const std::string& blueprint_version);
utils::Result<std::string> NewImportClusterAKS(const config::Config& cfg, const std::string& name,
                                               const std::string& blueprint, const std::string& location,
                                               const std::string& project, const std::string& blueprint_version);
utils::Result<std::string> NewImportClusterGKE(const config::Config& cfg, const std::string& name,
                                               const std::string& blueprint, const std::string& location,
                                               const std::string& project, const std::string& blueprint_version);
// What a bare-metal (Pelvo) record sets beyond an imported one.
struct PelvoSettings {
  std::map<std::string, std::string> storage_class_map;
  std::string k8s_version;
  std::string os;
  std::string default_storage_class;
};
utils::Result<std::string> NewImportClusterPELVO(const config::Config& cfg, const std::string& name,
                                                 const std::string& blueprint, const std::string& location,
                                                 const std::string& project, const PelvoSettings& pelvo,
                                                 const std::string& blueprint_version);
// Sends the whole record back to its place (its project_id and id).
utils::Result<std::string> NewImportClusterPELVOConfig(const config::Config& cfg, const models::Edge& edge);

// Creates a vSphere cluster from its configuration text and starts its provisioning.
utils::Result<V2Cluster> NewVsphereCluster(const config::Config& cfg, const std::string& config,
                                           const std::string& project, log::Logger& logger);

}  // namespace tkctl::cluster
