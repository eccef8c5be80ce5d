// Actions on a running bare-metal cluster through the cluster kind's sub-endpoints: a node
// action (cordon, uncordon, drain) on one node, and the lifetime of the installer
// certificates. Both first learn the cluster's type from the edge records and refuse any
// cluster that is not bare-metal before a request reaches the typed client.
#pragma once

#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "pkg/services/config/config.h"
#include "pkg/runtime/log/log.h"
#include "proto/models/edge.rec.h"
#include "utils/error.h"

namespace tkctl::pelvo {

// The edge records of a project matching a search text (the platform's own search; callers
// pick the record whose name equals what they look for).
utils::Result<std::vector<models::EdgeData>> GetEdge(const config::Config& cfg, const std::string& search);

struct NodeActionRequest {
  std::string cluster;
  std::string node;
  std::string action;  // "cordon", "uncordon" or "drain"
  bool ignore_daemonsets = false;
  bool delete_emptydir_data = false;
  bool force = false;
  int64_t grace_period = -1;  // seconds; negative: the platform's default
};

// Sends the node action and prints its outcome on out.
// The typed client is the configuration's; debug switches its request trace on.
utils::Result<void> CreateNodeAction(bool debug, log::Logger& logger, const config::Config& cfg,
                                     const NodeActionRequest& req, std::ostream& out);

// Asks the platform to configure the installer certificates with a lifetime in days.
utils::Result<void> CreateQuillopCertConfiguration(bool debug, log::Logger& logger,
                                                   const config::Config& cfg, const std::string& cluster,
                                                   int64_t ttl_days, std::ostream& out);

}  // namespace tkctl::pelvo
