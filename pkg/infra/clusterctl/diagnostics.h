// The cluster condition and debug-command calls of the cluster commands that decode their
// replies (the v2 infrastructure service, with the process-wide configuration).
#pragma once

#include <string>
#include <vector>

#include "utils/error.h"

namespace tkctl::config {
struct Config;
}

namespace tkctl::clusterctl {

struct ConditionDebugAction {
  std::string action, output, status, message;
};
struct ClusterConditionResponse {
  std::string status, clusterCondition, message;
  std::vector<ConditionDebugAction> ConditionDebugActions;
};

utils::Result<ClusterConditionResponse> GetClusterConditionStatus(const config::Config& cfg,
                                                                  const std::string& cluster_name,
                                                                  const std::string& project,
                                                                  const std::string& condition);
// The output of the command the platform ran on the cluster.
utils::Result<std::string> ExecuteDebugCommand(const config::Config& cfg, const std::string& cluster_name,
                                               const std::string& project, const std::string& command,
                                               const std::string& context);

}  // namespace tkctl::clusterctl
