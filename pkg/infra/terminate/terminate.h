// Termination of the operation running on a cluster (a cluster-spec apply, node scaling or
// an upgrade): the platform stops it and rolls the cluster back to its last stable state.
// The reply text comes back as received.
#pragma once

#include <string>

#include "utils/error.h"

namespace tkctl::log {
class Logger;
}

namespace tkctl::terminate {

// A failure is logged on `logger` at error level and returned.
utils::Result<std::string> TerminateClusterOperation(log::Logger& logger, const std::string& cluster_name,
                                                     const std::string& project);

}  // namespace tkctl::terminate
