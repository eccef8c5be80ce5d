// GKE clusters made by the local gcloud tool (from the create call the command's flags make,
// or as a Deployment Manager deployment from a cluster file), then registered on the
// platform as imported clusters whose bootstrap manifest kubectl applies to the new
// cluster. A step that fails after the cluster exists starts the removal of what this run
// made, and the error names what could not be removed.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "pkg/infra/clustercreate/road.h"
#include "utils/error.h"

namespace tkctl::clustercreate {

// What the flags road takes from the command line: the cluster, the platform's project and
// blueprint (checked only when given), the location, the gcloud project with its zone or
// region, and gcloud's cluster create arguments.
struct GkeFlagsRequest {
  std::string name;
  std::string project;
  std::string blueprint;
  bool check_blueprint = false;
  std::string location;
  std::string region, zone, gcp_project;
  std::vector<std::string> create_args;
};
utils::Result<void> handleGKEClusterCLI(const RoadEnv& env, const GkeFlagsRequest& request);

// The file road; project: the id the command chose (a project named in the file replaces it).
utils::Result<void> gkeClusterConfigFile(const RoadEnv& env, const std::string& project, const std::string& path);

// "k=v" for every entry, "," between them.
std::string flattenKeyValues(const std::map<std::string, std::string>& m, const std::string& separator);

}  // namespace tkctl::clustercreate
