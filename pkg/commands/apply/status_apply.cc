#include "pkg/commands/apply/status_apply.h"

#include "pkg/authprofile/profile.h"
#include "pkg/commands/registry.h"
#include "pkg/config/config.h"
#include "pkg/commands/apply/cluster_v3.h"
#include "pkg/log/log.h"
#include "utils/gofmt/gofmt.h"
#include "utils/url.h"

namespace tkctl::commands {

using utils::gofmt::Sprintf;

TKCTL_REGISTER_OPTIONS(StatusApplyOptions);

utils::Result<void> StatusApplyOptions::Validate(cli::Command&, const std::vector<std::string>& args) {
  if (args.size() != 1) return utils::Fail(Sprintf("accepts %d arg(s), received %d", 1, args.size()));
  return {};
}

utils::Result<void> StatusApplyOptions::Run(cli::Command&, const std::vector<std::string>& args) {
  const config::Config& cfg = factory_.Config();
  const std::string& id = args.at(0);
  factory_.Logger().Debugw("ClusterCTL Status request", "Task Set ID", id);
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(
      Sprintf("/edge/v1/projects/%s/clusterctl/taskset/%s/", utils::PathSegment(cfg.ProjectID), utils::PathSegment(id)),
      "GET", std::nullopt);
  if (!reply) return std::unexpected(reply.error());
  apply::PrintReply(factory_.Streams().out, *reply);
  return {};
}

}  // namespace tkctl::commands
