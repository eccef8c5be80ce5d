#include "pkg/infra/debug/debug.h"

#include "pkg/infra/cluster/v2ops.h"
#include "pkg/runtime/log/log.h"

namespace tkctl::debug {
namespace {

// A failed request is logged at error level (visible at the default level) and returned
// as a new error naming what failed.
utils::Result<std::string> Checked(utils::Result<std::string> reply, const char* logged, const char* returned) {
  if (reply) return reply;
  log::GetLogger().Error(std::string(logged) + reply.error().Text());
  return utils::Fail(std::string(returned) + reply.error().Text());
}

}  // namespace

utils::Result<std::string> DebugClusterConditions(const std::string& cluster_name, const std::string& project,
                                                  const std::string& condition) {
  return Checked(cluster::RequestConditionStatus(cluster_name, project, condition),
                 "error occurred while fetching condition status:", "error occurred while fetching condition status: ");
}

utils::Result<std::string> ExecuteClusterCommands(const std::string& cluster_name, const std::string& project,
                                                  const std::string& command, const std::string& context) {
  return Checked(cluster::RequestDebugCommand(cluster_name, project, command, context),
                 "error occurred while executing cluster debug command :",
                 "error occurred while executing cluster debug command: ");
}

}  // namespace tkctl::debug
