#include "pkg/infra/debug/debug.h"

#include "pkg/infra/cluster/v2ops.h"
#include "pkg/runtime/log/log.h"

namespace tkctl::debug {
namespace {

// A failed request is logged at error level (visible at the default level) and returned
// as a new error naming what failed.
utils::Result<std::string> Checked(log::Logger& logger, utils::Result<std::string> reply, const char* logged,
                                   const char* returned) {
  if (reply) return reply;
  logger.Error(std::string(logged) + reply.error().Text());
  return utils::Fail(std::string(returned) + reply.error().Text());
}

}  // namespace

utils::Result<std::string> DebugClusterConditions(log::Logger& logger, const config::Config& cfg,
                                                  const std::string& cluster_name, const std::string& project,
                                                  const std::string& condition) {
  return Checked(logger, cluster::RequestConditionStatus(cfg, cluster_name, project, condition),
                 "error occurred while fetching condition status:", "error occurred while fetching condition status: ");
}

utils::Result<std::string> ExecuteClusterCommands(log::Logger& logger, const config::Config& cfg,
                                                  const std::string& cluster_name, const std::string& project,
                                                  const std::string& command, const std::string& context) {
  return Checked(logger, cluster::RequestDebugCommand(cfg, cluster_name, project, command, context),
                 "error occurred while executing cluster debug command :",
                 "error occurred while executing cluster debug command: ");
}

}  // namespace tkctl::debug
