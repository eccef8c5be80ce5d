// Requests below one cluster's edge record ("/edge/v1/projects/<project id>/edges/<cluster
// id>/..."), the cluster looked up by name first since users name clusters: the requests of
// the clients that manage a cluster's parts (node groups, EKS add-ons, IAM service accounts,
// identity mappings, logging).
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "pkg/services/authprofile/profile.h"
#include "utils/error.h"

namespace tkctl::config {
struct Config;
}

namespace tkctl::cluster {

// "/edge/v1/projects/<project id>/edges/<cluster id>/" followed by `suffix` (whose own
// segments the caller encodes).
std::string EdgeSubPath(const std::string& project_id, const std::string& cluster_id, std::string_view suffix);

// Looks the cluster up by name (its error comes back unchanged), then sends one request below
// its edge path; both signed with the configuration's app profile. The reply body, or the
// transport's error unchanged.
utils::Result<std::string> RequestBelowCluster(const config::Config& cfg, const std::string& cluster,
                                               const std::string& project_id, std::string_view suffix,
                                               const std::string& method, const authprofile::Profile::Body& body);

// The same request below the cluster in the configuration's project; once it is answered,
// `success` is written to `out` as one line (the reply body is not shown).
utils::Result<void> WriteBelowCluster(const config::Config& cfg, const std::string& cluster, std::string_view suffix,
                                      const std::string& method, const authprofile::Profile::Body& body,
                                      std::string_view success, std::ostream& out);

}  // namespace tkctl::cluster
