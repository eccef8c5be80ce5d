/*
 * Turns each template operation into one REST path and one request. Base and One build the paths,
 * escaping each part. Create, update and list hand their path to the documents helpers, while get,
 * delete and sharing call the app auth profile directly. A failed request comes back as an error
 * value that the caller must check, and nothing is kept between calls.
 */
#include "pkg/apps/workloadtemplate/workloadtemplate.h"

#include "utils/json/nlohmann.h"

#include "pkg/services/authprofile/profile.h"
#include "pkg/apps/delivery/share.h"
#include "pkg/services/config/config.h"
#include "pkg/services/documents/older.h"
#include "pkg/runtime/rerror/rerror.h"
#include "utils/url.h"

namespace tkctl::workloadtemplate {
namespace {

std::string Base(const std::string& project_id) {
  return "/v2/config/project/" + utils::PathSegment(project_id) + "/workloadtemplate";
}
// The name is escaped before it is joined, so "a b" in project "p1" gives
// "/v2/config/project/p1/workloadtemplate/a%20b". Pass raw names: one that is already escaped
// would be escaped again.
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
  // The POST goes to the collection path, so the new template's name travels only inside the
  // record.
  return documents::SendReadBack(cfg, Base(project_id), "POST", t);
}

// Name comes before project here, but create and update take the project first. Both are strings,
// so a swapped pair still compiles.
utils::Result<models::WorkloadTemplate> GetWorkloadTemplate(const config::Config& cfg, const std::string& name,
                                                            const std::string& project_id) {
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(One(project_id, name), "GET", std::nullopt);
  if (!reply) return std::unexpected(reply.error());
  return documents::ReadReply<models::WorkloadTemplate>(*reply);
}

utils::Result<std::vector<models::WorkloadTemplate>> ListWorkloadTemplates(const config::Config& cfg,
                                                                           const std::string& project_id,
                                                                           long long limit, long long offset) {
  // The limit fills the first placeholder and the offset the second: 5 and 0 give
  // "options.limit=5&options.offset=0".
  return documents::ListOlderPage<models::WorkloadTemplateList>(
      cfg, Base(project_id), "?options.limit=%d&options.offset=%d", limit, offset,
      "there was an error while fetching workload templates", rerror::CrudErr{"workloadtemplate", "", "list", ""});
}

utils::Result<void> UpdateWorkloadTemplate(const config::Config& cfg, const std::string& project_id,
                                           const models::WorkloadTemplate& t) {
  // The path comes from the record itself, so changing the name in t before the call aims the PUT
  // at another template's path.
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
  // The action is appended after One has escaped the name, which keeps its slash a path separator.
  return Share(cfg, One(project_id, name) + "/assignprojects", share_mode, projects);
}

utils::Result<std::string> UnassignWorkloadTemplateFromProjects(const config::Config& cfg, const std::string& name,
                                                                const std::string& project_id,
                                                                const std::string& share_mode,
                                                                const std::vector<std::string>& projects) {
  return Share(cfg, One(project_id, name) + "/unassignprojects", share_mode, projects);
}

}  // namespace tkctl::workloadtemplate
