// The operation waits of the cluster commands: each turns a cluster operation that the
// platform runs in the background (creation, node-group creation, deletion of clusters and
// node groups, upgrade, conversion to a managed cluster, stop and start) into a blocking
// call that polls the platform on a 30-second tick until the operation reports success or
// failure, for at most 7201 seconds. Progress goes to the logger (debug and info level);
// nothing is printed on standard output. The project is the platform's project id, except
// for the power-state wait, which reads through the typed road and takes the project name.
#pragma once

#include <string>
#include <vector>

#include "pkg/infra/wait/ticker.h"
#include "proto/models/cluster.rec.h"
#include "utils/error.h"

namespace tkctl::config {
struct Config;
}

namespace tkctl::wait {

utils::Result<void> WaitForCreateCluster(const config::Config& cfg, const std::string& name, const std::string& project,
                                         const Options& options);
// Waits until every requested node group is listed and none is still pending or in
// progress; one failed group fails the wait once the others have finished.
utils::Result<void> WaitForCreateNodeGroup(const config::Config& cfg, const std::string& name,
                                           const std::string& project, const std::vector<std::string>& nodegroups,
                                           const Options& options);
utils::Result<void> WaitForDeleteCluster(const config::Config& cfg, const std::vector<std::string>& names,
                                         const std::string& project, const Options& options);
utils::Result<void> WaitForDeleteNodegroup(const config::Config& cfg, const std::string& nodegroup,
                                           const std::string& name, const std::string& project, const Options& options);
utils::Result<void> WaitForUpgrade(const config::Config& cfg, const std::string& name, const std::string& project,
                                   const Options& options);
utils::Result<void> WaitForTakeover(const config::Config& cfg, const std::string& name, const std::string& project,
                                    const Options& options);
// operation: "stop" or "start". The power state is read through the configuration's typed
// client; debug switches its request trace on.
utils::Result<void> WaitForClusterStopStart(const config::Config& cfg, bool debug, const std::string& name,
                                            const std::string& project_name, const std::string& operation,
                                            const Options& options);

// True when some element, trimmed of surrounding white space, equals the trimmed text.
bool contains(const std::vector<std::string>& list, const std::string& text);

// True when a cluster condition has the status "Failed" (logged at warning level).
bool hasAnyClusterConditionFailed(const models::ClusterDetails& cluster, log::Logger& logger);

}  // namespace tkctl::wait
