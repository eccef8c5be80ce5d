// The cluster record of the v2 infrastructure service, read by its record's reader: one
// cluster of the vSphere, GKE and EKS Anywhere bare-metal types by name.
#pragma once

#include <string>

#include "proto/types/infra/v2/cluster.rec.h"
#include "utils/error.h"

namespace tkctl::config {
struct Config;
}

namespace tkctl::cluster {

using V2Cluster = types::infra::v2::Cluster;

// The v2 record of a cluster (the same request for each of the three types): a failed
// request is the transport's error, a reply that is not the record its reader's error.
utils::Result<V2Cluster> GetGkeCluster(const config::Config& cfg, const std::string& name, const std::string& project);
utils::Result<V2Cluster> GetEksaBMCluster(const config::Config& cfg, const std::string& name,
                                          const std::string& project);
utils::Result<V2Cluster> GetVsphereCluster(const config::Config& cfg, const std::string& name,
                                           const std::string& project);

}  // namespace tkctl::cluster
