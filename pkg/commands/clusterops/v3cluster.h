// The current Cluster kind as the cluster commands show it: one cluster with its status
// (sharing lines and table, or JSON/YAML), a project's clusters, a cluster's document
// without its status, and its last task set.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "pkg/cli/command.h"
#include "pkg/commands/factory.h"
#include "utils/error.h"
#include "utils/json/json.h"

namespace tkctl::commands::clusterops {

utils::Result<void> GetV3Cluster(cli::Command& cmd, Factory& factory, const std::string& project,
                                 const std::string& name);
utils::Result<void> GetV3Clusters(cli::Command& cmd, Factory& factory, const std::string& project);
utils::Result<void> GetV3ClusterConfig(cli::Command& cmd, Factory& factory, const std::string& project,
                                       const std::string& name);
// For a GKE cluster its whole status, otherwise the first of its last task sets.
utils::Result<void> GetClusterTaskset(cli::Command& cmd, Factory& factory, const std::string& name,
                                      const std::string& project);

// The cluster table: one row for every cluster (whatever its type), each after a look-up of
// its project and of its record on the REST road; a failed look-up prints its message on
// out and no table.
void PrintV3Clusters(const std::vector<utils::json::Value>& clusters, std::ostream& out);

}  // namespace tkctl::commands::clusterops
