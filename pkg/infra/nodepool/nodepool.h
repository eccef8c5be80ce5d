// The node pools of AKS clusters: the upgrade of one pool (its Kubernetes version or node
// image) on the edge service. Creating and updating pools is the node-group client's work.
#pragma once

#include <string>

#include "utils/error.h"

namespace tkctl::log {
class Logger;
}
namespace tkctl::config {
struct Config;
}

namespace tkctl::nodepool {

// Through the transport of `cfg`; with retry the request asks the platform to retry a
// failed upgrade ("?retry=true").
utils::Result<void> UpgradeNodepool(const std::string& project_id, const std::string& cluster, const std::string& pool,
                                    const std::string& version, bool image_update, bool retry, log::Logger& logger,
                                    const config::Config& cfg);

}  // namespace tkctl::nodepool
