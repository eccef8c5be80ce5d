/*
 * Deletes ordinary and managed add-ons by sending a DELETE to a path built from project id,
 * collection and name. Both kinds share one helper and differ only in the collection segment.
 * Callers that hold a resource file or a project name come in one step earlier: the file is
 * decoded to a name and project, and the project name is resolved to the id the path needs. A
 * failure in either step is returned before a delete is sent.
 */
#include "pkg/addon/addon.h"

#include "pkg/config/config.h"
#include "pkg/delivery/decode.h"
#include "utils/url.h"

namespace tkctl::addon {
namespace {

utils::Result<void> Delete(const config::Config& cfg, const char* collection, const std::string& name,
                           const std::string& project_id) {
  // Project p1, collection addon and name web give /v2/config/project/p1/addon/web.
  const std::string path = "/v2/config/project/" + utils::PathSegment(project_id) + "/" + collection + "/" +
                           utils::PathSegment(name);
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(path, "DELETE", std::nullopt);
  if (!reply) return std::unexpected(reply.error());
  return {};
}

}  // namespace

utils::Result<void> DeleteAddon(const config::Config& cfg, const std::string& name, const std::string& project_id) {
  return Delete(cfg, "addon", name, project_id);
}

utils::Result<void> DeleteManagedAddon(const config::Config& cfg, const std::string& name,
                                       const std::string& project_id) {
  return Delete(cfg, "managedAddon", name, project_id);
}

utils::Result<void> AddonV3DeleteWithName(const config::Config& cfg, const std::string& name,
                                          const std::string& project_name) {
  // An empty project falls back to the configured one: looking the empty text up as a
  // project name would pick whatever project the search returns first.
  auto project_id = config::GetProjectIdByNameInConfig(cfg, project_name.empty() ? cfg.ProjectName : project_name);
  if (!project_id) return std::unexpected(project_id.error());
  if (DeleteAddon(cfg, name, *project_id)) return {};
  return DeleteManagedAddon(cfg, name, *project_id);
}

utils::Result<void> AddonV3Delete(const config::Config& cfg, const std::string& path) {
  auto object = delivery::DecodeV3File(delivery::kAddon, path);
  if (!object) return std::unexpected(object.error());
  const auto* md = (*object)->GetMetadata();
  return AddonV3DeleteWithName(cfg, md ? md->name : "", md ? md->project : "");
}

}  // namespace tkctl::addon
