// A current-form bare-metal (Pelvo) cluster document applied on the typed road: its new nodes
// checked over SSH (reachable, reporting their host name, holding their private address), the
// document applied, the installer commands the platform generated for the cluster fetched,
// and the installer run on every new node at the same time, five tries each.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "pkg/infra/clusterctl/node_runner.h"
#include "pkg/hub/client/dynamic/dynamic.h"
#include "utils/error.h"

namespace tkctl::hub {
class Hub;
}

namespace tkctl::pelvo {

// Where the typed Pelvo road runs: node settings (lines, known hosts, clock) and its bounds.
struct ApplyEnv {
  clusterctl::NodeEnv node{};
  std::chrono::seconds settle{30};  // between the apply and the request for installer commands
  std::chrono::milliseconds check_dial{std::chrono::seconds(60)};
  std::chrono::milliseconds installer_dial{std::chrono::seconds(180)};
};

// The caller wraps a failure as "cluster Apply failed.\nUpstream Error details: %s".
utils::Result<void> ApplyPelvoV3Cluster(const ApplyEnv& env, const hub::client::options::Context& ctx,
                                        const std::shared_ptr<hub::client::dynamic::Client>& client,
                                        const hub::Hub& cluster);

// The architecture names the platform's installer commands use ("amd64", "arm64"); others
// unchanged.
std::string MapArch(const std::string& arch);

}  // namespace tkctl::pelvo
