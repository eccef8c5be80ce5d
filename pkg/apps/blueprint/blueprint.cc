#include "pkg/apps/blueprint/blueprint.h"

#include "utils/json/nlohmann.h"

#include "pkg/services/authprofile/profile.h"
#include "pkg/services/config/config.h"
#include "pkg/services/documents/older.h"
#include "pkg/apps/delivery/reply_name.h"
#include "pkg/apps/delivery/share.h"
#include "pkg/runtime/log/log.h"
#include "utils/gofmt/gofmt.h"
#include "utils/url.h"

namespace tkctl::blueprint {
namespace {

using nlohmann::ordered_json;
using utils::gofmt::Sprintf;

constexpr long long kPage = 50;

std::string Project(const std::string& project_id) { return "/v2/config/project/" + utils::PathSegment(project_id); }
std::string One(const std::string& project_id, const std::string& name) {
  return Project(project_id) + "/blueprint/" + utils::PathSegment(name);
}

utils::Error Missing(const utils::Error& err, const std::string& name) {
  if (err.Is(authprofile::ErrResourceDoesNotExist)) return utils::Error(Sprintf("blueprint %s does not exist", name));
  return err;
}

utils::Result<std::string> Request(const config::Config& cfg, const std::string& path, const char* method,
                                   const authprofile::Profile::Body& body = std::nullopt) {
  return cfg.GetAppAuthProfile().AuthAndRequest(path, method, body);
}

utils::Result<void> Done(const utils::Result<std::string>& reply, const std::string& name) {
  if (!reply) return std::unexpected(Missing(reply.error(), name));
  return {};
}

std::string SnapshotsPath(const std::string& project_id, const std::string& name, long long limit, long long offset) {
  return One(project_id, name) + Sprintf("/snapshot?options.limit=%d&options.offset=%d", limit, offset);
}

}  // namespace

utils::Result<void> ValidateType(const std::string& type) {
  if (type == "custom" || type == "golden") return {};
  return utils::Fail(Sprintf("valid types are [%s]", "custom, golden"));
}

utils::Result<void> CreateBlueprint(const config::Config& cfg, const std::string& name, const std::string& project_id,
                                    const std::string& type) {
  if (name.empty()) return utils::Fail("cannot provide empty blueprint name");
  models::Blueprint bp;
  bp.TovikMeta.Name = name;
  bp.BlueprintSpec.ExcludedSystemComponents.emplace_back().Name = "kubevirt";
  bp.BlueprintSpec.Type = type == "custom" ? "CustomBlueprint" : type == "golden" ? "GoldenBlueprint" : "";
  auto body = documents::RecordBody(bp);
  if (!body) return std::unexpected(body.error());
  auto reply = Request(cfg, Project(project_id) + "/blueprint", "POST", *body);
  if (!reply) return std::unexpected(reply.error());
  return {};
}

utils::Result<models::Blueprint> GetBlueprint(const config::Config& cfg, const std::string& name,
                                              const std::string& project_id) {
  auto reply = Request(cfg, One(project_id, name), "GET");
  if (!reply) return GetBlueprintDefault(cfg, name, project_id);
  return documents::ReadReply<models::Blueprint>(*reply);
}

utils::Result<models::Blueprint> GetBlueprintDefault(const config::Config& cfg, const std::string& name,
                                                     const std::string& project_id) {
  auto reply = Request(cfg, One(project_id, name) + "/snapshot", "GET");
  if (!reply) return std::unexpected(Missing(reply.error(), name));
  return documents::ReadReply<models::Blueprint>(*reply);
}

utils::Result<void> DeleteBlueprint(const config::Config& cfg, const std::string& name, const std::string& project_id) {
  return Done(Request(cfg, One(project_id, name), "DELETE"), name);
}

utils::Result<std::vector<models::Blueprint>> GetGlobalBlueprints(const config::Config& cfg,
                                                                  const std::string& project_id) {
  auto reply = Request(cfg, Project(project_id) + "/blueprint?globalScope=true", "GET");
  if (!reply) return std::unexpected(reply.error());
  models::BlueprintList list;
  if (auto decoded = list.UnmarshalJSON(*reply); !decoded)
    return utils::Fail(Sprintf("there was an error while unmarshalling: %s", decoded.error().Text()));
  return std::move(list.Items);
}

utils::Result<bool> IsGlobalBlueprint(const config::Config& cfg, const std::string& name,
                                      const std::string& project_id) {
  auto all = GetGlobalBlueprints(cfg, project_id);
  if (!all) return std::unexpected(all.error());
  for (const auto& bp : *all)
    if (bp.TovikMeta.Name == name) return true;
  return false;
}

utils::Result<bool> CheckPublished(const config::Config& cfg, const std::string& name, const std::string& project_id) {
  auto bp = GetBlueprint(cfg, name, project_id);
  if (!bp) return std::unexpected(bp.error());
  auto it = bp->TovikMeta.Labels.find("corvane/published");
  return it != bp->TovikMeta.Labels.end() && it->second == "true";
}

utils::Result<void> PublishBlueprint(const config::Config& cfg, const std::string& name, const std::string& version,
                                     const std::string& description, const std::string& project_id) {
  const ordered_json body = {{"snapshotDisplayName", version}, {"snapshotDescription", description}};
  return Done(Request(cfg, One(project_id, name) + "/publish", "POST", body), name);
}

utils::Result<void> PublishBlueprintToFleet(const config::Config& cfg, const std::string& name,
                                            const std::string& version, const std::string& project_id) {
  return Done(Request(cfg, One(project_id, name) + "/publishtofleet", "POST", ordered_json{{"version", version}}), name);
}

utils::Result<void> UpdateBlueprintVersionStatus(const config::Config& cfg, const std::string& project_id,
                                                 const std::string& snapshot, const std::string& action) {
  // The snapshot's name comes from the platform's listing and goes into the path.
  if (auto named = delivery::NameFromReply(snapshot, "blueprint", "version"); !named)
    return std::unexpected(named.error());
  auto reply = Request(cfg, Project(project_id) + "/blueprint/-/snapshot/" + utils::PathSegment(snapshot) + "/" +
                                utils::PathSegment(action),
                       "POST");
  if (!reply) return std::unexpected(reply.error());
  return {};
}

utils::Result<std::vector<models::BlueprintSnapshot>> GetBlueprintSnapshots(const config::Config& cfg,
                                                                            const std::string& name,
                                                                            const std::string& project_id) {
  auto reply = Request(cfg, SnapshotsPath(project_id, name, kPage, 0), "GET");
  if (!reply) return std::unexpected(Missing(reply.error(), name));
  // A page that does not read whole still gives what it could read.
  models::BlueprintSnapshotList first;
  (void)first.UnmarshalJSON(*reply);
  std::vector<models::BlueprintSnapshot> out = std::move(first.Items);
  if (first.Metadata.Count <= kPage) return out;
  // The rest in one page; its keys carry the "options." prefix like the first page's, which
  // is what the platform pages by.
  auto rest = Request(cfg, SnapshotsPath(project_id, name, first.Metadata.Count - kPage, kPage), "GET");
  if (!rest) return std::unexpected(Missing(rest.error(), name));
  models::BlueprintSnapshotList more;
  (void)more.UnmarshalJSON(*rest);
  for (auto& s : more.Items) out.push_back(std::move(s));
  return out;
}

utils::Result<models::BlueprintSnapshot> GetBlueprintVersionSnapshot(const config::Config& cfg,
                                                                     const std::string& name,
                                                                     const std::string& version,
                                                                     const std::string& project_id) {
  auto all = GetBlueprintSnapshots(cfg, name, project_id);
  if (!all) return std::unexpected(all.error());
  for (auto& s : *all)
    if (s.TovikMeta.DisplayName == version) return std::move(s);
  return utils::Fail("blueprint version does not exist");
}

utils::Result<VersionState> CheckVersionPublishedAndEnabled(const config::Config& cfg, const std::string& name,
                                                            const std::string& version, const std::string& project_id) {
  auto all = GetBlueprintSnapshots(cfg, name, project_id);
  if (!all) return std::unexpected(all.error());
  for (const auto& s : *all)
    if (s.TovikMeta.DisplayName == version) return VersionState{true, s.BlueprintSnapshotSpec.Enabled};
  return VersionState{};
}

utils::Result<void> CheckForNewCluster(const config::Config& cfg, const std::string& name, const std::string& version,
                                       const std::string& project_id, log::Logger* logger) {
  if (logger != nullptr) logger->Debugf("check if blueprint %s is published and exists", name);
  if (auto global = IsGlobalBlueprint(cfg, name, project_id); global && *global) {
    if (!version.empty()) return utils::Fail("blueprint version cannot be specified for default blueprint");
    return {};
  }
  auto published = CheckPublished(cfg, name, project_id);
  if (!published) return std::unexpected(published.error());
  if (!*published) {
    if (logger != nullptr) logger->Debugf("blueprint %s is not published", name);
    return utils::Fail(Sprintf("blueprint %s is not published", name));
  }
  if (version.empty()) return {};
  auto state = CheckVersionPublishedAndEnabled(cfg, name, version, project_id);
  if (!state) return std::unexpected(state.error());
  if (!state->found) return utils::Fail(Sprintf("blueprint %s version %s is not published", name, version));
  if (!state->enabled) return utils::Fail(Sprintf("blueprint %s version %s is disabled", name, version));
  return {};
}

std::string GetBlueprintFleetJobStatusUri(const std::string& name, const std::string& job_id,
                                          const std::string& project_id, long long limit, long long offset) {
  if (!job_id.empty())
    return One(project_id, name) + "/job/" + utils::PathSegment(job_id) +
           Sprintf("?options.limit=%d&options.offset=%d", limit, offset);
  return One(project_id, name) + Sprintf("/job?options.limit=%d&options.offset=%d&options.order=DESC", limit, offset);
}

utils::Result<std::vector<models::BlueprintFleetJob>> GetBlueprintFleetJobStatus(const config::Config& cfg,
                                                                                 const std::string& name,
                                                                                 const std::string& job_id,
                                                                                 const std::string& project_id) {
  auto reply = Request(cfg, GetBlueprintFleetJobStatusUri(name, job_id, project_id, kPage, 0), "GET");
  if (!reply) return std::unexpected(reply.error());
  if (!job_id.empty()) {
    models::BlueprintFleetJob job;
    if (auto decoded = job.UnmarshalJSON(*reply); !decoded) return std::unexpected(decoded.error());
    return std::vector<models::BlueprintFleetJob>{std::move(job)};
  }
  models::BlueprintFleetJobList first;
  (void)first.UnmarshalJSON(*reply);
  std::vector<models::BlueprintFleetJob> out = std::move(first.Items);
  if (first.Metadata.Count <= kPage) return out;
  auto rest = Request(cfg, GetBlueprintFleetJobStatusUri(name, "", project_id, first.Metadata.Count - kPage, kPage), "GET");
  if (!rest) return std::unexpected(rest.error());
  models::BlueprintFleetJobList more;
  (void)more.UnmarshalJSON(*rest);
  for (auto& j : more.Items) out.push_back(std::move(j));
  return out;
}

utils::Result<std::vector<models::BlueprintSummary>> GetBlueprintSummary(const config::Config& cfg,
                                                                         const std::string& project_id) {
  std::vector<models::BlueprintSummary> out;
  for (long long offset = 0;; offset += kPage) {
    auto reply = Request(cfg,
                         Project(project_id) +
                             Sprintf("/aggregate/blueprint?options.limit=%d&options.offset=%d", kPage, offset) +
                             "&options.order=DESC&options.orderBy=created_at",
                         "GET");
    if (!reply) return std::unexpected(reply.error());
    models::BlueprintSummaryList page;
    if (auto decoded = page.UnmarshalJSON(*reply); !decoded) return std::unexpected(decoded.error());
    // A page without items ends the walk whatever the count says.
    if (page.Items.empty()) break;
    for (auto& s : page.Items) out.push_back(std::move(s));
    if (offset + kPage >= page.Metadata.Count) break;
  }
  return out;
}

utils::Result<std::string> AssignBlueprintToProjects(const config::Config& cfg, const std::string& name,
                                                     const std::string& project_id, const std::string& share_mode,
                                                     const std::vector<std::string>& projects) {
  return Request(cfg, One(project_id, name) + "/assignproject", "POST", delivery::SharePayload(share_mode, projects));
}

utils::Result<std::string> UnassignBlueprintFromProjects(const config::Config& cfg, const std::string& name,
                                                         const std::string& project_id, const std::string& share_mode,
                                                         const std::vector<std::string>& projects) {
  return Request(cfg, One(project_id, name) + "/unassignproject", "POST", delivery::SharePayload(share_mode, projects));
}

}  // namespace tkctl::blueprint
