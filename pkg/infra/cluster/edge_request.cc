/*
 * Turns a cluster name into a request under that cluster's edge path: WriteBelowCluster goes
 * through RequestBelowCluster, which resolves the name to an ID and sends with the app profile,
 * and an error at either step travels back unchanged.
 */
#include "pkg/infra/cluster/edge_request.h"

#include <ostream>

#include "pkg/infra/cluster/lookup.h"
#include "pkg/infra/cluster/rest.h"
#include "pkg/services/config/config.h"

namespace tkctl::cluster {

std::string EdgeSubPath(const std::string& project_id, const std::string& cluster_id, std::string_view suffix) {
  // Both ids pass through Seg, but the suffix is appended as it stands, so slashes or a query in
  // it survive.
  return "/edge/v1/projects/" + Seg(project_id) + "/edges/" + Seg(cluster_id) + "/" + std::string(suffix);
}

utils::Result<std::string> RequestBelowCluster(const config::Config& cfg, const std::string& cluster,
                                               const std::string& project_id, std::string_view suffix,
                                               const std::string& method, const authprofile::Profile::Body& body) {
  auto details = GetAddressedCluster(cfg, cluster, project_id, "");
  // A failed lookup ends here, so the caller's method and body are not sent.
  if (!details) return std::unexpected(details.error());
  return cfg.GetAppAuthProfile().AuthAndRequest(EdgeSubPath(project_id, details->ID, suffix), method, body);
}

utils::Result<void> WriteBelowCluster(const config::Config& cfg, const std::string& cluster, std::string_view suffix,
                                      const std::string& method, const authprofile::Profile::Body& body,
                                      std::string_view success, std::ostream& out) {
  auto reply = RequestBelowCluster(cfg, cluster, cfg.ProjectID, suffix, method, body);
  if (!reply) return std::unexpected(reply.error());
  out << success << "\n";
  return {};
}

}  // namespace tkctl::cluster
