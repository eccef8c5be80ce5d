#include "pkg/apps/addon/addon.h"

#include "pkg/apps/addon/records.h"
#include "pkg/services/authprofile/profile.h"
#include "pkg/services/config/config.h"
#include "pkg/runtime/log/log.h"
#include "pkg/apps/delivery/get_list.h"
#include "pkg/hub/client/road/rows.h"
#include "utils/quote.h"
#include "utils/url.h"

namespace tkctl::addon {
namespace {

// A refused delete is told by the platform's own "error" text, read from the reply as the
// delete's error record; a reply that is no such record gives the reason it could not be read.
utils::Result<void> Delete(const config::Config& cfg, const char* collection, const std::string& name,
                           const std::string& project_id) {
  const std::string path = "/v2/config/project/" + utils::PathSegment(project_id) + "/" + collection + "/" +
                           utils::PathSegment(name);
  authprofile::Reply reply;
  if (cfg.GetAppAuthProfile().AuthAndRequestFullResponse(path, "DELETE", std::nullopt, &reply)) return {};
  models::DeleteAddonErrorResponse refused;
  if (auto read = refused.UnmarshalJSON(reply.body); !read) return std::unexpected(read.error());
  return utils::Fail(utils::QuoteBody(refused.Error));
}

}  // namespace

// Only an add-on that can be read is deleted.
utils::Result<void> DeleteAddon(log::Logger& logger, const config::Config& cfg, const std::string& name, const std::string& project_id) {
  auto addon = GetAddon(cfg, name, project_id);
  if (!addon) {
    logger.Debug("Cannot delete non-exisitent resource");
    return std::unexpected(addon.error());
  }
  return Delete(cfg, "addon", name, project_id);
}

utils::Result<void> DeleteManagedAddon(const config::Config& cfg, const std::string& name,
                                       const std::string& project_id) {
  return Delete(cfg, "managedAddon", name, project_id);
}

namespace {

// The road's add-on delete, in the named project. Every caller of the row hands over its
// logger.
utils::Result<void> DeleteInProject(const config::Config& cfg, log::Logger* logger, const std::string& name,
                                    const std::string& project_name) {
  auto project_id = config::GetProjectIdByNameInConfig(cfg, project_name);
  if (!project_id) return std::unexpected(project_id.error());
  auto deleted = DeleteAddon(*logger, cfg, name, *project_id);
  if (deleted) return {};
  // Only an add-on that is not there as an ordinary one may be the managed add-on of that
  // name: a refused delete (one still in use, say) is the answer, and deleting a managed
  // add-on of the same name after it would remove the wrong thing.
  if (!deleted.error().Is(authprofile::ErrResourceDoesNotExist)) return deleted;
  return DeleteManagedAddon(cfg, name, *project_id);
}

const hub::client::road::KindRoad& AddonRoad() {
  static const auto row = hub::client::road::DeletingOlder(delivery::kAddonRoad, DeleteInProject);
  return row;
}

}  // namespace

const hub::client::road::RowRegistration kAddonRow(AddonRoad);

utils::Result<void> AddonV3DeleteWithName(log::Logger& logger, const config::Config& cfg, const std::string& name,
                                          const std::string& project_name) {
  // The project is the one named, the empty name included: a delete never reaches the
  // configured project in place of one its caller did not name.
  return DeleteInProject(cfg, &logger, name, project_name);
}

utils::Result<void> AddonV3Delete(log::Logger& logger, const config::Config& cfg, const std::string& path) {
  return hub::client::road::DeleteOlderFile(cfg, &logger, AddonRoad(), path);
}

}  // namespace tkctl::addon
