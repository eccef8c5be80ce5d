// The migration of an EKS cluster's IAM identities to access entries: started through the
// Cluster kind's sub-endpoint on the typed road, then followed on the cluster's
// provisioning status until it completes, fails or the time limit passes.
#pragma once

#include <ostream>
#include <string>

#include "utils/clock.h"
#include "utils/error.h"

namespace tkctl::log {
class Logger;
}
namespace tkctl::config {
struct Config;
}

namespace tkctl::accessentry {

// "Completed" once the cluster reports the migration complete; a failed migration prints its
// reason and ends with an error.
// The configuration's typed client; debug switches its request trace on.
utils::Result<std::string> MigrateToAccessEntry(bool debug, log::Logger& logger,
                                                const config::Config& cfg, const std::string& cluster,
                                                const std::string& target_mode, utils::Clock& clock,
                                                std::ostream& out);

}  // namespace tkctl::accessentry
