// Amazon EKS clusters made by the platform from the user's cloud credential: the creation of
// the record (from flags or a file) and the optional wait, and the file road: a cluster
// document with an EKS configuration document sent whole, or a current-form Cluster document
// handed to the declarative cluster apply.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "pkg/infra/cluster/eks/eks.h"
#include "pkg/infra/clustercreate/road.h"
#include "utils/error.h"

namespace tkctl::clustercreate {

// Creates the record with the parameters (params.project_id its project), then waits when
// asked. A failure after the platform made the record says it is left there.
utils::Result<void> CreateEksCluster(const RoadEnv& env, const std::string& name, const std::string& description,
                                     const std::string& blueprint, const std::string& blueprint_version,
                                     const std::optional<std::map<std::string, std::string>>& labels,
                                     const cluster::eks::EksClusterParams& params, bool wait);

// What the file road reads from the command line: the file, the `wait` switch, and the
// project the command names, asked for only once the file's cluster document has passed its
// checks.
struct EksFileRequest {
  std::string path;
  bool wait = false;
  std::function<utils::Result<std::string>()> project;
};
utils::Result<void> eksClusterConfigFile(const RoadEnv& env, const EksFileRequest& request);

// The current form: the first document handed to the declarative cluster apply.
utils::Result<void> eksClusterConfigUnified(const RoadEnv& env, std::string_view document, bool wait);

}  // namespace tkctl::clustercreate
