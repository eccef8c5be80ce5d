/*
 * Sends the terminate request and passes a successful reply through unchanged; on failure the
 * request's error text is put behind a fixed prefix, both in the log and in the returned error.
 */
#include "pkg/infra/terminate/terminate.h"

#include "pkg/infra/cluster/v2ops.h"
#include "pkg/runtime/log/log.h"

namespace tkctl::terminate {

utils::Result<std::string> TerminateClusterOperation(log::Logger& logger, const config::Config& cfg,
                                                     const std::string& cluster_name, const std::string& project) {
  auto reply = cluster::RequestTerminate(cfg, cluster_name, project);
  if (reply) return reply;
  logger.Error("error occurred while terminating cluster operations:" + reply.error().Text());
  return utils::Fail("error occurred while terminating cluster operations: " + reply.error().Text());
}

}  // namespace tkctl::terminate
