// Cluster diagnostics: the status of one named condition of a cluster, and a diagnostic
// command the platform runs on a cluster. Each is one request to the v2 infrastructure
// service; the reply text comes back as received, for the command to decode and print.
#pragma once

#include <string>

#include "utils/error.h"

namespace tkctl::log {
class Logger;
}
namespace tkctl::config {
struct Config;
}

namespace tkctl::debug {

// Each request is signed with the configuration's app profile. A failed request is logged
// on `logger` at error level and returned naming what failed.
utils::Result<std::string> DebugClusterConditions(log::Logger& logger, const config::Config& cfg,
                                                  const std::string& cluster_name, const std::string& project,
                                                  const std::string& condition);
utils::Result<std::string> ExecuteClusterCommands(log::Logger& logger, const config::Config& cfg,
                                                  const std::string& cluster_name, const std::string& project,
                                                  const std::string& command, const std::string& context);

}  // namespace tkctl::debug
