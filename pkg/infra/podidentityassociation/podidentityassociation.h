// The migration of an EKS cluster's IAM roles for service accounts to pod identity
// associations: started on the edge service, then followed on the cluster's provisioning
// status until it completes, fails or the time limit passes.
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

namespace tkctl::podidentityassociation {

// The reply of the start request once the cluster reports the migration complete; a failed
// migration prints its reason and ends with an error.
utils::Result<std::string> Migrate(log::Logger& logger, const config::Config& cfg, const std::string& cluster,
                                   bool remove_oidc, utils::Clock& clock, std::ostream& out);

}  // namespace tkctl::podidentityassociation
