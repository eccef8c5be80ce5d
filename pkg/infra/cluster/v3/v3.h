// The client of the current Cluster kind (infra.plexora/v3) as the cluster commands use it:
// one cluster or a project's clusters shown as a table, JSON or YAML, a cluster's
// configuration as YAML, power control and power state, cloud events, and the task sets the
// platform ran for a cluster. Every operation builds its own typed client.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "pkg/services/context/call.h"
#include "proto/models/cluster.rec.h"
#include "utils/error.h"

namespace tkctl::hub::client::road {
class RowRegistration;
}

namespace tkctl::cluster {

// The cluster table has the columns "name", "created at", "ownership", "type", "blueprint",
// "provision status"; every cluster gets a row once its project and its record on the REST
// road are found, looked up cluster by cluster in list order, and nothing is asked after the
// first failure. A cluster whose project or record cannot be read prints the line "error
// getting project id for project name %s: %v" or "error getting cluster %s: %v" on standard
// output instead of the table and fails with that text. Projects are looked up through the
// run's configuration, and ownership is seen from its project.

// The ownership lines and a one-row table, or JSON/YAML with the output flag.
utils::Result<void> GetV3Cluster(const context::Call& run, const std::string& project, const std::string& name);
// The project's clusters: a table, or a JSON/YAML list.
utils::Result<void> GetV3Clusters(const context::Call& run, const std::string& project);
// The cluster without its status, as YAML; the output flag is refused.
utils::Result<void> GetV3ClusterConfig(const context::Call& run, const std::string& project, const std::string& name);

utils::Result<void> StartCluster(const context::Call& run, const std::string& name, const std::string& project);
utils::Result<void> StopCluster(const context::Call& run, const std::string& name, const std::string& project);

// Each prints the platform's reply on standard output.
utils::Result<void> GetClusterCloudEvents(const context::Call& run, const std::string& name, const std::string& project);
utils::Result<void> GetNodegroupCloudEvents(const context::Call& run, const std::string& nodegroup, const std::string& name,
                                            const std::string& project);
utils::Result<void> GetAddonCloudEvents(const context::Call& run, const std::string& addon, const std::string& name,
                                        const std::string& project);
utils::Result<void> GetProvisionCloudEvents(const context::Call& run, const std::string& name, const std::string& project);

// The latest task set the platform ran for the cluster, or for GKE clusters the status.
utils::Result<void> GetClusterTaskset(const context::Call& run, const std::string& name, const std::string& project);

// After an apply: every last task set as a list, or for GKE clusters the status.
utils::Result<void> PrintAppliedClusterTasksets(const context::Call& run, std::ostream& out, const std::string& name,
                                                const std::string& project);

// A task-set or status text pretty-printed with a line break; text that is not JSON fails
// naming the cluster.
utils::Result<void> printV3Taskset(std::ostream& out, std::string_view text, const std::string& cluster);

// The "created at" cell: a status time as "2006-01-02 15:04:05.999999999 +0000 UTC".
std::string FormatCreatedAt(int64_t seconds, int32_t nanos);

// The registration of the cluster's row (road/rows.h), which the program's list of
// registrations names.
extern const hub::client::road::RowRegistration kClusterRows;

}  // namespace tkctl::cluster
