#include "pkg/infra/clustercreate/gke_delete.h"

#include <vector>

#include "pkg/infra/clustercreate/cloud_tool.h"

namespace tkctl::clustercreate {

utils::Result<void> gkeDeleteCluster(log::Logger& logger, const utils::Environment& env, const std::string& name, const std::string& gcp_project,
                                     const std::string& zone, const std::string& region, bool async, bool quiet) {
  std::vector<std::string> args = {"container", "clusters", "delete", name, "--project", gcp_project};
  if (!zone.empty()) {
    args.insert(args.end(), {"--zone", zone});
  } else if (!region.empty()) {
    args.insert(args.end(), {"--region", region});
  }
  if (async) args.push_back("--async");
  if (quiet) args.push_back("--quiet");
  logger.Debugf("delete cluster 'gcloud %s'", DebugArgs(args));
  auto ran = RunTool(env, "gcloud", args);
  if (!ran) return std::unexpected(ran.error());
  return {};
}

}  // namespace tkctl::clustercreate
