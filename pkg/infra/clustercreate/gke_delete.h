// Deleting a Google Cloud cluster with the local gcloud tool, run from an argument vector
// (never through a shell). `delete cluster --type gke` uses it, and so does the clean-up of
// a `create cluster gke` that failed after gcloud made the cluster.
#pragma once

#include <string>

#include "pkg/runtime/log/log.h"
#include "utils/environment.h"
#include "utils/error.h"

namespace tkctl::clustercreate {

// gcloud container clusters delete <name> --project <project> (--zone <zone> | --region
// <region>) [--async] [--quiet]; the zone wins when both are given. A failure reads
// "<failure> <output tail>" ("exit status 1 ERROR: ...").
utils::Result<void> gkeDeleteCluster(log::Logger& logger, const utils::Environment& env, const std::string& name, const std::string& gcp_project,
                                     const std::string& zone, const std::string& region, bool async, bool quiet);

}  // namespace tkctl::clustercreate
