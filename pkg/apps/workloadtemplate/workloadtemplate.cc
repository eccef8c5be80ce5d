#include "pkg/apps/workloadtemplate/workloadtemplate.h"

#include <nlohmann/json.hpp>

#include "pkg/services/authprofile/profile.h"
#include "pkg/apps/delivery/share.h"
#include "pkg/services/config/config.h"
#include "pkg/services/documents/older.h"
#include "pkg/runtime/rerror/rerror.h"
#include "utils/gofmt/gofmt.h"
#include "utils/url.h"

namespace tkctl::workloadtemplate {
namespace {

using utils::gofmt::Sprintf;

std::string Base(const std::string& project_id) {
  return "/v2/config/project/" + utils::PathSegment(project_id) + "/workloadtemplate";
}
std::string One(const std::string& project_id, const std::string& name) {
  return Base(project_id) + "/" + utils::PathSegment(name);
}

utils::Result<std::string> Share(const config::Config& cfg, const std::string& path, const std::string& share_mode,
                                 const std::vector<std::string>& projects) {
  return cfg.GetAppAuthProfile().AuthAndRequest(path, "POST", delivery::SharePayload(share_mode, projects));
}

}  // namespace

utils::Result<void> CreateWorkloadTemplate(const config::Config& cfg, const std::string& project_id,
                                           const models::WorkloadTemplate& t) {
  return documents::SendReadBack(cfg, Base(project_id), "POST", t);
}

utils::Result<models::WorkloadTemplate> GetWorkloadTemplate(const config::Config& cfg, const std::string& name,
                                                            const std::string& project_id) {
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(One(project_id, name), "GET", std::nullopt);
  if (!reply) return std::unexpected(reply.error());
  return documents::ReadReply<models::WorkloadTemplate>(*reply);
}

utils::Result<std::vector<models::WorkloadTemplate>> ListWorkloadTemplates(const config::Config& cfg,
                                                                           const std::string& project_id,
                                                                           long long limit, long long offset) {
  if (limit < 0 || offset < 0)
    return utils::Fail(Sprintf("provided limit (%d) or offset (%d) cannot be negative", limit, offset));
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(
      Base(project_id) + Sprintf("?options.limit=%d&options.offset=%d", limit, offset), "GET", std::nullopt);
  if (!reply)
    return utils::Fail(Sprintf("there was an error while fetching workload templates: %s", reply.error().Text()));
  models::WorkloadTemplateList list;
  if (!list.UnmarshalJSON(*reply)) return utils::Fail(utils::Error(rerror::CrudErr{"workloadtemplate", "", "list", ""}));
  return std::move(list.Items);
}

utils::Result<void> UpdateWorkloadTemplate(const config::Config& cfg, const std::string& project_id,
                                           const models::WorkloadTemplate& t) {
  return documents::SendReadBack(cfg, One(project_id, t.TovikMeta.Name), "PUT", t);
}

utils::Result<void> DeleteWorkloadTemplate(const config::Config& cfg, const std::string& name,
                                           const std::string& project_id) {
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(One(project_id, name), "DELETE", std::nullopt);
  if (!reply) return std::unexpected(reply.error());
  return {};
}

utils::Result<std::string> AssignWorkloadTemplateFromProjects(const config::Config& cfg, const std::string& name,
                                                              const std::string& project_id,
                                                              const std::string& share_mode,
                                                              const std::vector<std::string>& projects) {
  return Share(cfg, One(project_id, name) + "/assignprojects", share_mode, projects);
}

utils::Result<std::string> UnassignWorkloadTemplateFromProjects(const config::Config& cfg, const std::string& name,
                                                                const std::string& project_id,
                                                                const std::string& share_mode,
                                                                const std::vector<std::string>& projects) {
  return Share(cfg, One(project_id, name) + "/unassignprojects", share_mode, projects);
}

}  // namespace tkctl::workloadtemplate
