#include "pkg/apps/workload/workload.h"

#include "pkg/services/config/config.h"
#include "pkg/apps/delivery/get_list.h"
#include "pkg/hub/client/road/road.h"
#include "pkg/hub/client/road/rows.h"
#include "pkg/runtime/exit/exit.h"
#include "utils/gofmt/gofmt.h"
#include "utils/url.h"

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

namespace {

utils::Result<void> DeleteOlder(const config::Config& cfg, log::Logger*, const std::string& name,
                                const std::string& project) {
  return DeleteWorkloadV2(cfg, project, name);
}

// The workload's status is read through the typed client before the REST delete.
const hub::client::road::KindRoad& WorkloadRoad() {
  static const auto row = hub::client::road::DeletingOlder(delivery::kWorkloadRoad, DeleteOlder, true);
  return row;
}

}  // namespace

const hub::client::road::RowRegistration kWorkloadRow(WorkloadRoad);

utils::Result<void> WorkloadV3Delete(const context::Call& run, const std::string& name) {
  return hub::client::road::Delete(run, WorkloadRoad(), name, "");
}

}  // namespace tkctl::workload
