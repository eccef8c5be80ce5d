// Calls to the sub-endpoints of the current Cluster kind (project by name): any of them by
// name with its path parameters and body, and the power control that starts and stops a
// cluster (its reply is not read).
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "pkg/hub/client/options/options.h"
#include "utils/error.h"

namespace tkctl::cli {
class Command;
}

namespace tkctl::cluster {

utils::Result<hub::client::options::ExtResponse> CallClusterSubEndpoint(
    const cli::Command* cmd, std::string_view endpoint, const std::string& name, const std::string& project_name,
    std::map<std::string, std::string> url_params = {}, std::string body = "");

// Action "Running".
utils::Result<void> StartCluster(const cli::Command* cmd, const std::string& name, const std::string& project_name);
// Action "Stopped".
utils::Result<void> StopCluster(const cli::Command* cmd, const std::string& name, const std::string& project_name);

}  // namespace tkctl::cluster
