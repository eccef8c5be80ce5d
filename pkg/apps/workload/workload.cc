#include "pkg/apps/workload/workload.h"

#include "pkg/services/config/config.h"
#include "pkg/hub/client/factory/factory.h"
#include "pkg/runtime/exit/exit.h"
#include "utils/gofmt/gofmt.h"
#include "utils/url.h"
#include "proto/types/hub/appspb/apps.clients.h"

namespace tkctl::workload {

utils::Result<void> DeleteWorkloadV2(const config::Config& cfg, const std::string& project_name,
                                     const std::string& name) {
  auto project_id = config::GetProjectIdByNameInConfig(cfg, project_name);
  if (!project_id) return std::unexpected(exit::WithExit(project_id.error(), 1, "Project not found"));
  const std::string path = "/v2/config/project/" + utils::PathSegment(*project_id) + "/workload/" + utils::PathSegment(name);
  if (!cfg.GetAppAuthProfile().AuthAndRequest(path, "DELETE", std::nullopt))
    return utils::Fail(utils::gofmt::Sprintf("Failed to delete workload %s", name));
  return {};
}

utils::Result<void> WorkloadV3Delete(const context::Call& run, const std::string& name) {
  const config::Config& cfg = run.Config;
  auto call = hub::client::factory::Connect(hub::client::factory::RunConnection(run), "apps.plexora/v3");
  if (!call) return std::unexpected(call.error());
  auto status = call->client->AppsV3().Workload().Status(call->context, {.Name = name, .Project = cfg.ProjectName});
  if (!status) return std::unexpected(status.error());
  return DeleteWorkloadV2(cfg, cfg.ProjectName, name);
}

}  // namespace tkctl::workload
