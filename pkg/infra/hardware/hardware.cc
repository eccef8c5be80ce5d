#include "pkg/infra/hardware/hardware.h"

#include "pkg/infra/cluster/rest.h"
#include "pkg/services/config/config.h"
#include "pkg/runtime/log/log.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::hardware {
namespace {

using utils::gofmt::Sprintf;

std::string HardwarePath(const std::string& cluster, const std::string& project_id) {
  return Sprintf("/v2/infra/project/%s/cluster/%s/hardware", cluster::Seg(project_id), cluster::Seg(cluster));
}
std::string MachinePath(const std::string& cluster, const std::string& project_id, const std::string& hostname) {
  return HardwarePath(cluster, project_id) + "/" + cluster::Seg(hostname);
}

// One request; a failure is logged ("error occurred while <doing> hardware:" and the cause)
// and returned as "error while <doing> hardware: <cause>".
utils::Result<std::string> Send(log::Logger& logger, const config::Config& cfg, const char* doing,
                                const std::string& path, const std::string& method,
                                const authprofile::Profile::Body& body) {
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(path, method, body);
  if (!reply) {
    logger.Error(Sprintf("error occurred while %s hardware:", doing) + reply.error().Text());
    return utils::Fail(Sprintf("error while %s hardware: %s", doing, reply.error().Text()));
  }
  return reply;
}

}  // namespace

utils::Result<std::string> CreateHardware(log::Logger& logger, const config::Config& cfg, const std::string& cluster,
                                          const std::string& project_id,
                                          const std::vector<models::Hardware>& machines) {
  models::HardwareCreateRequest request;
  request.HardwareConfig = machines;
  auto body = cluster::Body(request);
  if (!body) return std::unexpected(body.error());
  return Send(logger, cfg, "creating", HardwarePath(cluster, project_id), "POST", *body);
}

utils::Result<std::string> UpdateHardware(log::Logger& logger, const config::Config& cfg, const std::string& cluster,
                                          const std::string& project_id,
                                          const models::Hardware& machine) {
  auto body = cluster::Body(machine);
  if (!body) return std::unexpected(body.error());
  return Send(logger, cfg, "updating", MachinePath(cluster, project_id, machine.HostName), "PUT", *body);
}

utils::Result<std::string> GetHardware(log::Logger& logger, const config::Config& cfg, const std::string& cluster,
                                       const std::string& project_id,
                                       const std::string& hostname) {
  return Send(logger, cfg, "fetching", MachinePath(cluster, project_id, hostname), "GET", std::nullopt);
}

utils::Result<std::string> ListHardware(log::Logger& logger, const config::Config& cfg, const std::string& cluster,
                                        const std::string& project_id) {
  return Send(logger, cfg, "listing", HardwarePath(cluster, project_id), "GET", std::nullopt);
}

utils::Result<std::string> DeleteHardware(log::Logger& logger, const config::Config& cfg, const std::string& cluster,
                                          const std::string& project_id,
                                          const std::string& hostname) {
  return Send(logger, cfg, "deleting", MachinePath(cluster, project_id, hostname), "DELETE", std::nullopt);
}

}  // namespace tkctl::hardware
