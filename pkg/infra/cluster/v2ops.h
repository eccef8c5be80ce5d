// Requests to the v2 infrastructure service about one cluster, as sent by the diagnostics,
// termination and declarative-apply clients: the status of a named condition, a debug
// command the platform runs on the cluster, and the termination of the running operation.
// Each is signed with the configuration's app profile and returns the reply text or the
// transport's error; callers name their own failures.
#pragma once

#include <string>

#include "utils/error.h"

namespace tkctl::config {
struct Config;
}

namespace tkctl::cluster {

utils::Result<std::string> RequestConditionStatus(const config::Config& cfg, const std::string& cluster_name,
                                                  const std::string& project, const std::string& condition);
// Body: {"command": ..., "context": ...}, both always present.
utils::Result<std::string> RequestDebugCommand(const config::Config& cfg, const std::string& cluster_name,
                                               const std::string& project, const std::string& command,
                                               const std::string& context);
utils::Result<std::string> RequestTerminate(const config::Config& cfg, const std::string& cluster_name,
                                            const std::string& project);

}  // namespace tkctl::cluster
