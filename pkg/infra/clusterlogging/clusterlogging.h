// The control-plane log types of an EKS cluster on the edge service.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "utils/error.h"

namespace tkctl::log {
class Logger;
}
namespace tkctl::config {
struct Config;
}

namespace tkctl::clusterlogging {

// Turns on exactly the given log types (none: all off) and prints the success line.
utils::Result<void> Set(log::Logger& logger, const config::Config& cfg, const std::string& cluster,
                        const std::vector<std::string>& types, std::ostream& out);

}  // namespace tkctl::clusterlogging
