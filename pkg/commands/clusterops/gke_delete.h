// Deleting the Google Cloud cluster behind a GKE cluster with the local gcloud tool, run
// from an argument vector (never through a shell).
#pragma once

#include <string>

#include "pkg/log/log.h"
#include "utils/error.h"

namespace tkctl::commands::clusterops {

// gcloud container clusters delete <name> --project <project> (--zone <zone> | --region
// <region>) [--async] [--quiet]; the zone wins when both are given. A failure reads
// "<error> <combined output>".
utils::Result<void> GkeDeleteCluster(log::Logger& logger, const std::string& name, const std::string& gcp_project,
                                     const std::string& zone, const std::string& region, bool async, bool quiet);

}  // namespace tkctl::commands::clusterops
