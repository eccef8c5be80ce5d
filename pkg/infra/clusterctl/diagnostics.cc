#include "pkg/infra/clusterctl/diagnostics.h"

#include "pkg/infra/cluster/rest.h"
#include "pkg/infra/cluster/v2ops.h"

namespace tkctl::clusterctl {

utils::Result<rpc::infraapiserver::ClusterConditionResponse> GetClusterConditionStatus(const config::Config& cfg,
                                                                                       const std::string& cluster_name,
                                                                                       const std::string& project,
                                                                                       const std::string& condition) {
  // The cluster's name comes from its record: an empty one would address no cluster.
  if (cluster_name.empty()) return utils::Fail("error fetching cluster condition status");
  auto reply = cluster::RequestConditionStatus(cfg, cluster_name, project, condition);
  if (!reply) return utils::Fail("error fetching cluster condition status");
  return cluster::Decode<rpc::infraapiserver::ClusterConditionResponse>(*reply);
}

utils::Result<std::string> ExecuteDebugCommand(const config::Config& cfg, const std::string& cluster_name,
                                               const std::string& project, const std::string& command,
                                               const std::string& context) {
  if (cluster_name.empty()) return utils::Fail("error executing the debug command");
  auto reply = cluster::RequestDebugCommand(cfg, cluster_name, project, command, context);
  if (!reply) return utils::Fail("error executing the debug command");
  auto resp = cluster::Decode<rpc::infraapiserver::DebugCmdResponse>(*reply);
  if (!resp) return std::unexpected(resp.error());
  return std::move(resp->output);
}

}  // namespace tkctl::clusterctl
