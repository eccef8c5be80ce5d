#include "pkg/commands/clusterops/gke_delete.h"

#include <vector>

#include "utils/gofmt/gofmt.h"
#include "utils/proc.h"

namespace tkctl::commands::clusterops {

utils::Result<void> GkeDeleteCluster(log::Logger& logger, const std::string& name, const std::string& gcp_project,
                                     const std::string& zone, const std::string& region, bool async, bool quiet) {
  std::vector<std::string> args = {"container", "clusters", "delete", name, "--project", gcp_project};
  if (!zone.empty()) {
    args.insert(args.end(), {"--zone", zone});
  } else if (!region.empty()) {
    args.insert(args.end(), {"--region", region});
  }
  if (async) args.push_back("--async");
  if (quiet) args.push_back("--quiet");
  std::vector<std::string> argv = {"gcloud"};
  argv.insert(argv.end(), args.begin(), args.end());
  logger.Debug(utils::gofmt::Sprintf("delete cluster 'gcloud %s'", utils::proc::Describe(args)));
  auto ran = utils::proc::Run(argv);
  if (!ran) return utils::Fail(utils::gofmt::Sprintf("%s %s", ran.error().Text(), ""));
  if (auto ok = utils::proc::CheckExit("gcloud", *ran); !ok)
    return utils::Fail(utils::gofmt::Sprintf("%s %s", ok.error().Text(), ran->stdout_text + ran->stderr_text));
  return {};
}

}  // namespace tkctl::commands::clusterops
