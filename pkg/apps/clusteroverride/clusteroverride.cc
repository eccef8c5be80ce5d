/*
 * Turns each override operation into a request below "/v2/config/project/" that the config's app
 * auth profile sends. GetEndpointSuffixFromType picks the collection, and Base and One build the
 * path from it. Create and update hand a whole record to documents::SendReadBack, while get, list,
 * delete and share call the profile themselves. Delete, and update of a stored override, go
 * through GetClusterOverride first, so its second read and its error wording apply to them too.
 * Nothing is kept between calls, and a failure returns as the error of the Result.
 */
#include "pkg/apps/clusteroverride/clusteroverride.h"

#include "utils/json/nlohmann.h"

#include "pkg/services/authprofile/profile.h"
#include "pkg/services/config/config.h"
#include "pkg/services/documents/older.h"
#include "pkg/apps/delivery/share.h"
#include "pkg/services/hashid/hashid.h"
#include "pkg/runtime/rerror/rerror.h"
#include "utils/gofmt/gofmt.h"
#include "utils/url.h"

namespace tkctl::clusteroverride {
namespace {

using nlohmann::ordered_json;
using utils::gofmt::Sprintf;

// The suffix goes in as it is, so it has to be one of the fixed words, not user input. Project
// "p1" with "addons" gives "/v2/config/project/p1/overrides/addons".
std::string Base(const std::string& project_id, const std::string& suffix) {
  return "/v2/config/project/" + utils::PathSegment(project_id) + "/overrides/" + suffix;
}

// The name is escaped to stay one path segment: "a b" ends the path as "/a%20b".
std::string One(const std::string& project_id, const std::string& suffix, const std::string& name) {
  return Base(project_id, suffix) + "/" + utils::PathSegment(name);
}

// One field that is set is enough to count as a placement, AutoPublish alone included. A field
// added to PlacementSpec needs a test here too, or a placement that uses only that field is
// refused as missing.
bool EmptyPlacement(const models::PlacementSpec& p) {
  return p.PlacementType.empty() && p.ClusterSelector.empty() && p.DriftAction.empty() && p.ClusterLabels.empty() &&
         p.NodeGroupingKeys.empty() && p.Fleets.empty() && !p.AutoPublish;
}

// Common path of assign and unassign, which differ only in `action`, the last segment of the path.
utils::Result<types::config::ClusterOverride> Share(const config::Config& cfg, const std::string& name,
                                                    const std::string& type, const std::string& project_id,
                                                    const std::string& share_mode,
                                                    const std::vector<std::string>& projects, const char* action) {
  // This has to be tested apart from the type check below, because the quota type has a valid
  // suffix and would pass it.
  if (type == "ClusterOverrideTypeClusterQuota") return utils::Fail("cannot share/unshare cluster quota override type");
  auto suffix = GetEndpointSuffixFromType(type);
  if (!suffix) return std::unexpected(suffix.error());
  // The projects are passed whatever the mode is; SharePayload decides whether they are sent. For
  // "ALL" the payload carries an empty list.
  auto reply = cfg.GetAppAuthProfile().AuthAndRequestFullResponse(One(project_id, *suffix, name) + "/" + action,
                                                                  "POST", delivery::SharePayload(share_mode, projects));
  if (!reply) return std::unexpected(reply.error());
  return documents::ReadReply<types::config::ClusterOverride>(reply->body);
}

}  // namespace

// The "Setting" types share the endpoint of their plain type. An empty type is refused as well, so
// a caller that allows one, such as GetClusterOverride, must handle it before calling.
utils::Result<std::string> GetEndpointSuffixFromType(const std::string& type) {
  if (type == "ClusterOverrideTypeWorkload" || type == "ClusterOverrideTypeWorkloadSetting") return std::string("workloads");
  if (type == "ClusterOverrideTypeAddon" || type == "ClusterOverrideTypeAddonSetting") return std::string("addons");
  if (type == "ClusterOverrideTypeClusterQuota") return std::string("clusterquotas");
  return utils::Fail(
      "invalid cluster override type; supported types are 'ClusterOverrideTypeWorkload', 'ClusterOverrideTypeAddon', "
      "'ClusterOverrideTypeWorkloadSetting', 'ClusterOverrideTypeAddonSetting' and 'ClusterOverrideTypeClusterQuota'");
}

// The checks run in the order project id, type, placement, and the first to fail gives the error.
// All of them come before SendReadBack, so a refused create sends nothing.
utils::Result<void> CreateClusterOverride(const config::Config& cfg, const std::string& name,
                                          const std::string& project_id, const models::ClusterOverrideSpec& spec) {
  auto number = hashid::IDFromString(project_id);
  if (!number) return std::unexpected(number.error());
  models::ClusterOverride record;
  record.TovikMeta.Name = name;
  record.TovikMeta.DisplayName = name;
  // The project appears in two forms: decoded to its number in the record, and as the given string
  // in the path.
  record.TovikMeta.RequestMeta.ProjectID = *number;
  record.ClusterOverrideSpec = spec;
  auto suffix = GetEndpointSuffixFromType(spec.Type);
  if (!suffix) return std::unexpected(suffix.error());
  if (EmptyPlacement(spec.ClusterPlacement)) return utils::Fail("missing placement detail in the cluster override");
  return documents::SendReadBack(cfg, Base(project_id, *suffix), "POST", record);
}

utils::Result<models::ClusterOverride> GetClusterOverride(const config::Config& cfg, const std::string& name,
                                                          const std::string& project_id, const std::string& type) {
  std::string suffix = "workloads";
  if (!type.empty()) {
    auto s = GetEndpointSuffixFromType(type);
    if (!s) return std::unexpected(s.error());
    suffix = *s;
  }
  const auto profile = cfg.GetAppAuthProfile();
  auto reply = profile.AuthAndRequest(One(project_id, suffix, name), "GET", std::nullopt);
  // The retry hangs on this piece of the platform's error text; if the wording differs, the first
  // error is returned instead. It runs at most once and goes to "addons" whatever type was asked
  // for.
  if (!reply && reply.error().Text().find("unexpected cluster override type") != std::string::npos)
    reply = profile.AuthAndRequest(One(project_id, "addons", name), "GET", std::nullopt);
  // Covers both reads: after a retry, `reply` holds the second answer, so the second error is the
  // one reported.
  if (!reply)
    return utils::Fail(Sprintf("error occurred while fetching cluster override: %s", reply.error().Text()));
  models::ClusterOverride record;
  if (!record.UnmarshalJSON(*reply)) return utils::Fail(utils::Error(rerror::CrudErr{"cluster-override", name, "get", ""}));
  return record;
}

utils::Result<std::vector<models::OverrideSummary>> ListClusterOverrides(const config::Config& cfg,
                                                                         const std::string& project_id,
                                                                         const std::string& type, long long limit,
                                                                         long long offset) {
  // Zero passes for both values; only negative ones stop here, before the type is looked at.
  if (limit < 0 || offset < 0)
    return utils::Fail(Sprintf("provided limit (%d) or offset (%d) cannot be negative", limit, offset));
  auto suffix = GetEndpointSuffixFromType(type);
  if (!suffix) return std::unexpected(suffix.error());
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(
      Base(project_id, *suffix) + Sprintf("?limit=%d&offset=%d", limit, offset), "GET", std::nullopt);
  if (!reply)
    return utils::Fail(Sprintf("there was an error while fetching cluster overrides: %s", reply.error().Text()));
  models::ClusterOverrideList list;
  if (!list.UnmarshalJSON(*reply)) return utils::Fail(utils::Error(rerror::CrudErr{"cluster-override", "", "list", ""}));
  // Items is a member of a local, so without the move the whole page would be copied into the
  // Result.
  return std::move(list.Items);
}

utils::Result<void> UpdateClusterOverride(const config::Config& cfg, const std::string& name,
                                          const std::string& project_id,
                                          const std::vector<models::ProjectOverrides>& projects, bool fresh,
                                          const models::ClusterOverrideSpec& spec) {
  models::ClusterOverride record;
  // Reading first keeps stored fields that the caller doesn't pass, such as the metadata's id. A
  // fresh record starts from defaults and costs no GET.
  if (!fresh) {
    auto stored = GetClusterOverride(cfg, name, project_id, spec.Type);
    if (!stored) return std::unexpected(stored.error());
    record = std::move(*stored);
  }
  auto suffix = GetEndpointSuffixFromType(spec.Type);
  if (!suffix) return std::unexpected(suffix.error());
  auto number = hashid::IDFromString(project_id);
  if (!number) return std::unexpected(number.error());
  record.TovikMeta.RequestMeta.ProjectID = *number;
  record.ClusterOverrideSpec = spec;
  // The list is replaced, not merged: projects missing from the argument are missing from the
  // record sent, and an empty argument empties it.
  record.ClusterOverrideStatus.Projects = projects;
  return documents::SendReadBack(cfg, One(project_id, *suffix, name), "PUT", record);
}

utils::Result<void> DeleteClusterOverride(const config::Config& cfg, const std::string& name,
                                          const std::string& project_id, const std::string& type, std::ostream& out) {
  auto stored = GetClusterOverride(cfg, name, project_id, type);
  if (!stored) return std::unexpected(stored.error());
  // GetClusterOverride accepts an empty type but this doesn't, so an empty type ends here, after
  // the read but before anything is printed or deleted.
  auto suffix = GetEndpointSuffixFromType(type);
  if (!suffix) return std::unexpected(suffix.error());
  // Written before the request goes out, so the line appears even when the DELETE then fails.
  out << Sprintf("Deleting cluster override %s of --type - %s \n", stored->TovikMeta.Name, type);
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(One(project_id, *suffix, stored->TovikMeta.Name), "DELETE",
                                                      std::nullopt);
  if (!reply) return std::unexpected(reply.error());
  return {};
}

utils::Result<types::config::ClusterOverride> AssignClusterOverrideToProjects(
    const config::Config& cfg, const std::string& name, const std::string& type, const std::string& project_id,
    const std::string& share_mode, const std::vector<std::string>& projects) {
  return Share(cfg, name, type, project_id, share_mode, projects, "assignprojects");
}

utils::Result<types::config::ClusterOverride> UnassignClusterOverrideFromProjects(
    const config::Config& cfg, const std::string& name, const std::string& type, const std::string& project_id,
    const std::string& share_mode, const std::vector<std::string>& projects) {
  return Share(cfg, name, type, project_id, share_mode, projects, "unassignprojects");
}

utils::Result<void> ShareClusterOverride(const config::Config& cfg, const std::string& name, const std::string& type,
                                         const std::string& project_id, const std::string& share_mode,
                                         const std::vector<std::string>& projects, bool assign) {
  // The reply is still parsed into the record, so a reply that can't be read counts as a failure
  // here as well.
  auto shared = Share(cfg, name, type, project_id, share_mode, projects, assign ? "assignprojects" : "unassignprojects");
  if (!shared) return std::unexpected(shared.error());
  return {};
}

}  // namespace tkctl::clusteroverride
