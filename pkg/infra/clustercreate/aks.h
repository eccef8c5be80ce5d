// AKS clusters that the platform builds in the user's Azure subscription: the creation of the
// record (from the parameter record of the flags, or the whole text of a cluster file) and
// the optional wait, and the file road of a cluster file of spec type "aks".
#pragma once

#include <string>

#include "pkg/infra/cluster/aks/params.h"
#include "pkg/infra/clustercreate/road.h"
#include "utils/error.h"

namespace tkctl::clustercreate {

// Creates the record (params or the file's text, config, describe the cluster), then waits
// when asked.
utils::Result<void> CreateAksCluster(const RoadEnv& env, const std::string& name, const std::string& blueprint,
                                     const std::string& blueprint_version, const std::string& cloud_credentials,
                                     const cluster::aks::AksParams* params, const std::string& project,
                                     const std::string& config, bool wait);

// The file road; project: the id the command chose (a project named in the file replaces it).
utils::Result<void> handleCreateClusterAKSConfigFile(const RoadEnv& env, const std::string& project,
                                                     const std::string& path, bool wait);

}  // namespace tkctl::clustercreate
