// The bare-metal hardware inventory of a cluster on the v2 infrastructure service: create
// (several machines at once), update, get, list and delete of the machines a bare-metal
// cluster is built from. Replies come back as the platform's text; the hardware commands
// decode and print them.
#pragma once

#include <string>
#include <vector>

#include "proto/models/edge.rec.h"
#include "utils/error.h"

namespace tkctl::config {
struct Config;
}
namespace tkctl::log {
class Logger;
}

namespace tkctl::hardware {

// Every operation takes the cluster name, then the project id. Host names and cluster names
// are percent-encoded into their path segments, so a name can never address another path.
// A failure is logged at error level and returned as "error while <doing> hardware: <cause>".
utils::Result<std::string> CreateHardware(log::Logger& logger, const config::Config& cfg, const std::string& cluster,
                                          const std::string& project_id,
                                          const std::vector<models::Hardware>& machines);
utils::Result<std::string> UpdateHardware(log::Logger& logger, const config::Config& cfg, const std::string& cluster,
                                          const std::string& project_id,
                                          const models::Hardware& machine);
utils::Result<std::string> GetHardware(log::Logger& logger, const config::Config& cfg, const std::string& cluster,
                                       const std::string& project_id,
                                       const std::string& hostname);
utils::Result<std::string> ListHardware(log::Logger& logger, const config::Config& cfg, const std::string& cluster,
                                        const std::string& project_id);
utils::Result<std::string> DeleteHardware(log::Logger& logger, const config::Config& cfg, const std::string& cluster,
                                          const std::string& project_id,
                                          const std::string& hostname);

}  // namespace tkctl::hardware
