#include "pkg/terminate/terminate.h"

#include "pkg/cluster/rest.h"
#include "pkg/log/log.h"

namespace tkctl::terminate {

utils::Result<std::string> TerminateClusterOperation(const std::string& cluster_name, const std::string& project) {
  auto reply = cluster::AppProfile().AuthAndRequest(
      "/v2/infra/project/" + cluster::Seg(project) + "/cluster/" + cluster::Seg(cluster_name) + "/terminate", "POST",
      std::nullopt);
  if (reply) return reply;
  log::GetLogger().Error("error occurred while terminating cluster operations:" + reply.error().Text());
  return utils::Fail("error occurred while terminating cluster operations: " + reply.error().Text());
}

}  // namespace tkctl::terminate
