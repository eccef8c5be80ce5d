// The cluster condition and debug-command calls of the cluster commands that decode their
// replies (the v2 infrastructure service, with the process-wide configuration) into the
// infrastructure API's reply records.
#pragma once

#include <string>

#include "proto/rpc/infraapiserver/cluster.rec.h"
#include "utils/error.h"

namespace tkctl::config {
struct Config;
}

namespace tkctl::clusterctl {

// The condition's status with the platform's suggested debug actions; a failed request is
// "error fetching cluster condition status", a reply that is not the record its reader's error.
utils::Result<rpc::infraapiserver::ClusterConditionResponse> GetClusterConditionStatus(const config::Config& cfg,
                                                                                       const std::string& cluster_name,
                                                                                       const std::string& project,
                                                                                       const std::string& condition);
// The output of the command the platform ran on the cluster.
utils::Result<std::string> ExecuteDebugCommand(const config::Config& cfg, const std::string& cluster_name,
                                               const std::string& project, const std::string& command,
                                               const std::string& context);

}  // namespace tkctl::clusterctl
