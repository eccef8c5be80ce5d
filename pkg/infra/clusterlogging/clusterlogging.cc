#include "pkg/infra/clusterlogging/clusterlogging.h"

#include "pkg/infra/cluster/edge_request.h"
#include "pkg/services/config/config.h"

namespace tkctl::clusterlogging {

utils::Result<void> Set(log::Logger&, const config::Config& cfg, const std::string& cluster,
                        const std::vector<std::string>& types, std::ostream& out) {
  nlohmann::ordered_json body = {{"enableTypes", types}};
  return cluster::WriteBelowCluster(cfg, cluster, "setclusterlogging/", "PUT", body,
                                    "Request submitted successfully to set cluster logging.", out);
}

}  // namespace tkctl::clusterlogging
