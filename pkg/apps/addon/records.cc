/*
 * Creates, reads, downloads and publishes single add-on records through the config's auth profile.
 * Path builds each address, and Decode turns a reply into a record while letting a request error
 * through unchanged, so a call can be wrapped in it directly. DownloadAddon returns the whole
 * reply and PublishAddon the bare reply text; the other functions return decoded records. No state
 * is kept between calls.
 */
#include "pkg/apps/addon/records.h"

#include "utils/json/nlohmann.h"

#include "pkg/services/authprofile/profile.h"
#include "pkg/services/config/config.h"
#include "pkg/services/documents/older.h"
#include "pkg/runtime/rerror/rerror.h"
#include "utils/url.h"

namespace tkctl::addon {
namespace {

// An empty name gives the path of the collection, used for creating; a given name is escaped and
// added, so "web" in project p1 becomes /v2/config/project/p1/addon/web.
std::string Path(const std::string& project_id, const char* collection, const std::string& name = "") {
  std::string p = "/v2/config/project/" + utils::PathSegment(project_id) + "/" + collection;
  return name.empty() ? p : p + "/" + utils::PathSegment(name);
}

// Takes the result of a request rather than its text, so a failed request skips decoding and keeps
// its own error.
template <class Record>
utils::Result<Record> Decode(const utils::Result<std::string>& reply) {
  if (!reply) return std::unexpected(reply.error());
  Record r;
  if (auto decoded = r.UnmarshalJSON(*reply); !decoded) return std::unexpected(decoded.error());
  return r;
}

}  // namespace

utils::Result<models::Addon> CreateAddon(const config::Config& cfg, const std::string& ns, const std::string& name,
                                         const std::string& project_id,
                                         const std::map<std::string, std::string>& labels,
                                         const std::string& artifact_type) {
  models::Addon addon;
  addon.Metadata.Name = name;
  addon.Metadata.Labels = labels;
  addon.Spec.Namespace = ns;
  addon.Spec.ArtifactType = artifact_type;
  auto body = documents::RecordBody(addon);
  // If the record cannot be turned into a body, this returns before a request is made.
  if (!body) return std::unexpected(body.error());
  return Decode<models::Addon>(cfg.GetAppAuthProfile().AuthAndRequest(Path(project_id, "addon"), "POST", *body));
}

utils::Result<authprofile::Reply> DownloadAddon(const config::Config& cfg, const std::string& name,
                                                const std::string& revision, const std::string& file,
                                                const std::string& project_id, authprofile::BodyWriter writer) {
  // Exactly one parameter is sent. A given revision wins and the file name is then ignored.
  const std::string query = revision.empty() ? "?file=" + utils::QueryEscape(file)
                                             : "?revision=" + utils::QueryEscape(revision);
  const std::string path = Path(project_id, "addon", name) + "/download" + query;
  // The writer is tested before it is moved away; without one, the full reply comes back with its
  // body held in memory.
  if (writer) return cfg.GetAppAuthProfile().AuthAndDownloadWithHeaders(path, "GET", std::nullopt, {}, std::move(writer));
  return cfg.GetAppAuthProfile().AuthAndRequestFullResponse(path, "GET", std::nullopt);
}

utils::Result<models::Addon> GetAddon(const config::Config& cfg, const std::string& name,
                                      const std::string& project_id) {
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(Path(project_id, "addon", name), "GET", std::nullopt);
  // Checked apart from Decode so that a request error keeps its own text; only a reply that fails
  // to decode becomes the CrudErr below.
  if (!reply) return std::unexpected(reply.error());
  auto addon = Decode<models::Addon>(reply);
  if (!addon) return std::unexpected(utils::Error(rerror::CrudErr{"addon", name, "GetAddons", ""}));
  return addon;
}

utils::Result<models::ManagedAddon> GetManagedAddon(const config::Config& cfg, const std::string& name,
                                                    const std::string& project_id) {
  return Decode<models::ManagedAddon>(
      cfg.GetAppAuthProfile().AuthAndRequest(Path(project_id, "managedAddon", name), "GET", std::nullopt));
}

utils::Result<models::ManagedAddon> CreateManagedAddon(const config::Config& cfg, const std::string& name,
                                                       const std::string& project_id) {
  // In nlohmann's initializer lists, a list of pairs that each start with a string becomes an
  // object, so the inner double braces matter: with single braces {"name", name} would be an
  // array.
  const nlohmann::ordered_json body = {{"metadata", {{"name", name}}}, {"spec", {{"type", "Alertmanager"}}}};
  return Decode<models::ManagedAddon>(
      cfg.GetAppAuthProfile().AuthAndRequest(Path(project_id, "managedAddon"), "POST", body));
}

utils::Result<std::string> PublishAddon(const config::Config& cfg, const std::string& name,
                                        const std::string& display_name, const std::string& description,
                                        const std::string& project_id) {
  const nlohmann::ordered_json body = {{"snapshotDisplayName", display_name}, {"snapshotDescription", description}};
  // The reply is returned as it came, without being decoded.
  return cfg.GetAppAuthProfile().AuthAndRequest(Path(project_id, "addon", name) + "/publish", "POST", body);
}

}  // namespace tkctl::addon
