// One call to a sub-endpoint of the current Cluster kind (project by name), by the
// sub-endpoint's name, with its path parameters and body; the raw reply comes back.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "pkg/hub/client/dynamic/options.h"
#include "utils/error.h"

namespace tkctl::config {
struct Config;
}

namespace tkctl::cluster {

// The typed client is the configuration's; debug switches its request trace on.
utils::Result<hub::client::options::ExtResponse> CallClusterSubEndpoint(
    const config::Config& cfg, bool debug, std::string_view endpoint, const std::string& name, const std::string& project_name,
    std::map<std::string, std::string> url_params = {}, std::string body = "");

}  // namespace tkctl::cluster
