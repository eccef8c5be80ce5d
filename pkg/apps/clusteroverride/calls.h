// The cluster override client on the signed REST transport: an override of a workload, an
// add-on or a cluster quota in a project, created, read, listed a page at a time, updated,
// deleted, and shared with other projects. The override's type picks the endpoint; types
// are checked before any request.
#pragma once

#include <iostream>
#include <string>
#include <vector>

#include "proto/models/namespace.rec.h"
#include "utils/error.h"

namespace tkctl::config {
struct Config;
}

// Named here, not included: the schema records' header is over a megabyte (some 2 CPU-seconds
// of each unit that parses it), and the commands only need the outcome of a share.
// clusteroverride.h adds the record for callers that read the share's reply.
namespace tkctl::types::config {
struct ClusterOverride;
}

namespace tkctl::clusteroverride {

// "workloads", "addons" or "clusterquotas"; any other type (case counts) is refused.
utils::Result<std::string> GetEndpointSuffixFromType(const std::string& type);

// Refused without a placement ("missing placement detail in the cluster override").
utils::Result<void> CreateClusterOverride(const config::Config& cfg, const std::string& name,
                                          const std::string& project_id, const models::ClusterOverrideSpec& spec);

// An empty type reads below "workloads"; an override the platform keeps as an add-on's is
// read again below "addons".
utils::Result<models::ClusterOverride> GetClusterOverride(const config::Config& cfg, const std::string& name,
                                                          const std::string& project_id, const std::string& type);

// One page, in the platform's order.
utils::Result<std::vector<models::OverrideSummary>> ListClusterOverrides(const config::Config& cfg,
                                                                         const std::string& project_id,
                                                                         const std::string& type, long long limit,
                                                                         long long offset);

// Replaces the spec and the project list of the stored override (of a new record when
// `fresh`) and PUTs it.
utils::Result<void> UpdateClusterOverride(const config::Config& cfg, const std::string& name,
                                          const std::string& project_id,
                                          const std::vector<models::ProjectOverrides>& projects, bool fresh,
                                          const models::ClusterOverrideSpec& spec);

// Reads the override first, tells on `out` what it deletes, then deletes it.
utils::Result<void> DeleteClusterOverride(const config::Config& cfg, const std::string& name,
                                          const std::string& project_id, const std::string& type,
                                          std::ostream& out);

// Shares with (or stops sharing with) the projects; the project list is sent only for the
// share mode "CUSTOM". Cluster-quota overrides are never shared.
utils::Result<types::config::ClusterOverride> AssignClusterOverrideToProjects(
    const config::Config& cfg, const std::string& name, const std::string& type, const std::string& project_id,
    const std::string& share_mode, const std::vector<std::string>& projects);
utils::Result<types::config::ClusterOverride> UnassignClusterOverrideFromProjects(
    const config::Config& cfg, const std::string& name, const std::string& type, const std::string& project_id,
    const std::string& share_mode, const std::vector<std::string>& projects);
// Either of the two (`assign` or not) where only the outcome counts.
utils::Result<void> ShareClusterOverride(const config::Config& cfg, const std::string& name, const std::string& type,
                                         const std::string& project_id, const std::string& share_mode,
                                         const std::vector<std::string>& projects, bool assign);

}  // namespace tkctl::clusteroverride
