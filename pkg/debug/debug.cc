#include "pkg/debug/debug.h"

#include "pkg/cluster/rest.h"
#include "pkg/log/log.h"
#include "proto/models/user.rec.h"

namespace tkctl::debug {
namespace {

// A failed request is logged at error level (visible at the default level) and returned
// as a new error naming what failed.
utils::Result<std::string> Checked(utils::Result<std::string> reply, const char* logged, const char* returned) {
  if (reply) return reply;
  log::GetLogger().Error(std::string(logged) + reply.error().Text());
  return utils::Fail(std::string(returned) + reply.error().Text());
}

std::string ClusterPath(const std::string& project, const std::string& cluster_name) {
  return "/v2/infra/project/" + cluster::Seg(project) + "/cluster/" + cluster::Seg(cluster_name);
}

}  // namespace

utils::Result<std::string> DebugClusterConditions(const std::string& cluster_name, const std::string& project,
                                                  const std::string& condition) {
  auto reply = cluster::AppProfile().AuthAndRequest(
      ClusterPath(project, cluster_name) + "/conditionstatus?clusterCondition=" + cluster::Q(condition), "GET",
      std::nullopt);
  return Checked(std::move(reply), "error occurred while fetching condition status:",
                 "error occurred while fetching condition status: ");
}

utils::Result<std::string> ExecuteClusterCommands(const std::string& cluster_name, const std::string& project,
                                                  const std::string& command, const std::string& context) {
  models::DebugCommandRequest req;
  req.Command = command;
  req.Context = context;
  auto body = cluster::Body(req);
  if (!body) return std::unexpected(body.error());
  auto reply = cluster::AppProfile().AuthAndRequest(ClusterPath(project, cluster_name) + "/debug", "POST", *body);
  return Checked(std::move(reply), "error occurred while executing cluster debug command :",
                 "error occurred while executing cluster debug command: ");
}

}  // namespace tkctl::debug
