// The wait that follows a declarative cluster apply: first the task set that the apply
// reply names, then, when the task set created a cluster, that cluster until it is ready
// (and, for a bare-metal cluster, until its blueprint has synced). Both phases share one
// tick and one time limit.
#pragma once

#include <string>
#include <utility>

#include "pkg/services/config/config.h"
#include "pkg/infra/wait/ticker.h"
#include "proto/models/cluster.rec.h"
#include "utils/error.h"

namespace tkctl::wait {

// A reply text beside the outcome.
struct Outcome {
  std::string text;
  utils::Result<void> status;
};

// The configuration gives the project id and the transport of the task-set poll. The text
// of the outcome is the apply reply until a task-set status has been fetched, then the last
// task-set reply (empty when that request failed).
Outcome WaitForApply(const config::Config& config, const std::string& reply, const Options& options);

// "SYNCED", "SYNC_INPROGRESS" or "SYNC_FAILED" (with the error naming each failed step)
// from the cluster's five blueprint conditions.
std::pair<std::string, utils::Result<void>> getEdgeBlueprintStatus(const models::ClusterDetails& cluster);

}  // namespace tkctl::wait
