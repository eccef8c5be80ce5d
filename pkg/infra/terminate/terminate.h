// Termination of the operation running on a cluster (a cluster-spec apply, node scaling or
// an upgrade): the platform stops it and rolls the cluster back to its last stable state.
// The reply text comes back as received.
#pragma once

#include <string>

#include "utils/error.h"

namespace tkctl::log {
class Logger;
}
namespace tkctl::config {
struct Config;
}

namespace tkctl::terminate {

// The request is signed with the configuration's app profile. A failure is logged on
// `logger` at error level and returned.
utils::Result<std::string> TerminateClusterOperation(log::Logger& logger, const config::Config& cfg,
                                                     const std::string& cluster_name, const std::string& project);

}  // namespace tkctl::terminate
