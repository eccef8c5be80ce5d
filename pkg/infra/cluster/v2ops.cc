#include "pkg/infra/cluster/v2ops.h"

#include "pkg/infra/cluster/rest.h"
#include "pkg/services/config/config.h"
#include "pkg/services/models/debug_command.h"

namespace tkctl::cluster {
namespace {

std::string ClusterPath(const std::string& project, const std::string& cluster_name) {
  return "/v2/infra/project/" + Seg(project) + "/cluster/" + Seg(cluster_name);
}

}  // namespace

utils::Result<std::string> RequestConditionStatus(const config::Config& cfg, const std::string& cluster_name,
                                                  const std::string& project, const std::string& condition) {
  return cfg.GetAppAuthProfile().AuthAndRequest(
      ClusterPath(project, cluster_name) + "/conditionstatus?clusterCondition=" + Q(condition), "GET", std::nullopt);
}

utils::Result<std::string> RequestDebugCommand(const config::Config& cfg, const std::string& cluster_name,
                                               const std::string& project, const std::string& command,
                                               const std::string& context) {
  auto body = documents::RecordBodyOfJSON(models::DebugCommandRequestJSON(command, context));
  if (!body) return std::unexpected(body.error());
  return cfg.GetAppAuthProfile().AuthAndRequest(ClusterPath(project, cluster_name) + "/debug", "POST", *body);
}

utils::Result<std::string> RequestTerminate(const config::Config& cfg, const std::string& cluster_name,
                                            const std::string& project) {
  return cfg.GetAppAuthProfile().AuthAndRequest(ClusterPath(project, cluster_name) + "/terminate", "POST",
                                                std::nullopt);
}

}  // namespace tkctl::cluster
