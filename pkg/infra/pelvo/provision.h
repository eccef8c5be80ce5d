// Provisioning a bare-metal (Pelvo) cluster from a cluster file: the current form
// (`infra.plexora/v3`) creates the cluster record on the edge service, installs the node
// installer on every node over SSH, checks the registered nodes' host names against the
// file, approves and configures them, starts provisioning and, when asked, waits.
#pragma once

#include <string>
#include <string_view>

#include "pkg/infra/pelvo/node_ops.h"
#include "utils/error.h"

namespace tkctl::config {
struct Config;
}
namespace tkctl::log {
class Logger;
}

namespace tkctl::pelvo {

// What a provisioning run needs from outside: the node-operation settings (SSH, clock,
// where lines go), the configuration (installer hosts by profile, the signed requests) and
// the logger; both set by the caller.
struct ProvisionEnv {
  OpsEnv ops{};
  const config::Config* config = nullptr;
  log::Logger* logger = nullptr;
  std::chrono::seconds settle{60};  // the pause that lets installed nodes register
};

utils::Result<void> pelvoClusterConfigFileV3(const ProvisionEnv& env, std::string_view bytes,
                                             const std::string& project, bool force, bool wait);

}  // namespace tkctl::pelvo
