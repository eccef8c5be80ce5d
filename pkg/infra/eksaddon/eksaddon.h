// The managed add-ons of an EKS cluster on the edge service: create, update, delete and the
// listing (returned unparsed). Writing operations print one success line on `out`.
#pragma once

#include <optional>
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

namespace tkctl::eksaddon {

// `policy_arns` is sent whenever given, even empty; force and wait always.
utils::Result<void> Create(log::Logger& logger, const config::Config& cfg, const std::string& cluster,
                           const std::string& name, const std::string& version, const std::string& role_arn,
                           const std::optional<std::vector<std::string>>& policy_arns, bool force, bool wait,
                           std::ostream& out);
utils::Result<void> Update(log::Logger& logger, const config::Config& cfg, const std::string& cluster,
                           const std::string& name, const std::string& version, const std::string& role_arn,
                           const std::optional<std::vector<std::string>>& policy_arns, bool force, bool wait,
                           std::ostream& out);
utils::Result<void> Delete(log::Logger& logger, const config::Config& cfg, const std::string& cluster,
                           const std::string& name, bool preserve, std::ostream& out);
utils::Result<std::string> Get(log::Logger& logger, const config::Config& cfg, const std::string& cluster);

}  // namespace tkctl::eksaddon
