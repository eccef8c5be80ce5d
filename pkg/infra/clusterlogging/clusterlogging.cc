#include "pkg/infra/clusterlogging/clusterlogging.h"

#include "pkg/infra/cluster/edge_request.h"
#include "pkg/services/config/config.h"

namespace tkctl::clusterlogging {

utils::Result<void> Set(log::Logger&, const config::Config& cfg, const std::string& cluster,
                        const std::vector<std::string>& types, std::ostream& out) {
  nlohmann::ordered_json body = {{"enableTypes", types}};
  auto reply = cluster::RequestBelowCluster(cfg, cluster, cfg.ProjectID, "setclusterlogging/", "PUT", body);
  if (!reply) return std::unexpected(reply.error());
  out << "Request submitted successfully to set cluster logging.\n";
  return {};
}

}  // namespace tkctl::clusterlogging
