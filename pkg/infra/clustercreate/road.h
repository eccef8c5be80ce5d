// What the cluster-creation roads of the cloud providers share: what they run on (the
// configuration requests are signed with, the logger, the stream the user reads, the clock
// of the pauses and waits, the configuration directory that holds their private files), the project a cluster document names, and the wait for a new
// cluster.
#pragma once

#include <ostream>
#include <string>

#include "pkg/infra/wait/ticker.h"
#include "pkg/runtime/log/log.h"
#include "pkg/services/config/config.h"
#include "utils/clock.h"
#include "utils/environment.h"
#include "utils/error.h"

namespace tkctl::clustercreate {

struct RoadEnv {
  const config::Config* config = nullptr;
  log::Logger* logger = nullptr;
  std::ostream* out = nullptr;
  utils::Clock* clock = nullptr;
  const utils::Environment* env = nullptr;
  // The CLI context's configuration directory: the tools' kubeconfig and manifest files are
  // made in it.
  std::string config_dir;

  // The waits' settings: this clock and logger, the standard pace.
  wait::Options Wait() const;
};

// The project id the command chose (its failure passed on), replaced by the id of the
// document's project when it names one.
utils::Result<std::string> DocumentProject(const config::Config& cfg, utils::Result<std::string> project,
                                           const std::string& document_project);

// With wait set, blocks until the platform reports the cluster ready. The record stays on
// the platform whatever the wait ends with: a failed or timed-out wait says so, and how to
// remove it.
utils::Result<void> WaitIfAsked(const RoadEnv& env, bool wait, const std::string& name, const std::string& project);

}  // namespace tkctl::clustercreate
