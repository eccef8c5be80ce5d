/*
 * Sends the requests that change existing clusters, each through the auth profile of the
 * configuration passed in, and keeps no state between calls. Deletion is the one operation that
 * looks the cluster up first, since it is given a name but needs the type and perhaps the id; the
 * others work from the id, name, selector or record the caller supplies. Share and Convert hold
 * the request that the functions of a pair have in common. Depending on the operation, a failed
 * request comes back with its own error or wrapped in a CrudErr.
 */
#include "pkg/infra/cluster/change.h"

#include <fmt/format.h>

#include <algorithm>

#include "pkg/infra/cluster/lookup.h"
#include "pkg/infra/cluster/rest.h"
#include "pkg/infra/cluster/v2cluster.h"
#include "pkg/runtime/rerror/rerror.h"
#include "pkg/services/config/config.h"
#include "proto/models/dataprotection.rec.h"

namespace tkctl::cluster {
namespace {

// User agents of automation tools that the platform wants to see on updates.
constexpr std::string_view kKnownUserAgents[] = {"terraform"};

// The result ends in a slash, so callers append a verb or a query directly: "p1" and "k5d0x2y"
// give /edge/v1/projects/p1/edges/k5d0x2y/.
std::string EdgePath(const std::string& project, const std::string& id) {
  return "/edge/v1/projects/" + Seg(project) + "/edges/" + Seg(id) + "/";
}

// Drops the reply's text for callers that report only success, and passes a failure's error on
// unchanged.
utils::Result<void> Done(const utils::Result<std::string>& reply) {
  if (!reply) return std::unexpected(reply.error());
  return {};
}

utils::Result<std::string> Share(const config::Config& cfg, const std::string& verb, const std::string& id,
                                 const std::string& project, const std::string& share_mode,
                                 const std::vector<std::string>& project_ids, const std::string& user_agent,
                                 const std::string& external) {
  // Starting from an array rather than null makes modes other than "CUSTOM" send "projects":[];
  // project ids given with such a mode are ignored without an error.
  nlohmann::ordered_json projects = nlohmann::ordered_json::array();
  if (share_mode == "CUSTOM") {
    // The double braces make an object out of each id, so "a" is added as {"project_id":"a"}.
    for (const auto& p : project_ids) projects.push_back({{"project_id", p}});
  }
  nlohmann::ordered_json body = {{"projects", projects}, {"shareMode", share_mode}};
  // Both query fields are sent even when empty, as in ?user_agent=&cluster_sharing_external=.
  std::string path =
      EdgePath(project, id) + verb + "/?user_agent=" + Q(user_agent) + "&cluster_sharing_external=" + Q(external);
  return cfg.GetAppAuthProfile().AuthAndRequest(path, "POST", body);
}

// Serialises the metadata, sends it as a PATCH and hands the reply's text back as it came.
utils::Result<std::string> Convert(const config::Config& cfg, const std::string& id, const std::string& project,
                                   const models::ImportClusterMetadata& meta) {
  auto body = Body(meta);
  if (!body) return std::unexpected(body.error());
  return cfg.GetAppAuthProfile().AuthAndRequest(EdgePath(project, id) + "converttomanaged/", "PATCH", *body);
}

}  // namespace

utils::Result<void> DeleteCluster(const config::Config& cfg, const std::string& name, const std::string& project,
                                  bool force, const std::string& user_agent) {
  // The type in the record picks the road below, and the edge road is addressed by id, not by
  // name.
  auto rec = GetAddressedCluster(cfg, name, project, "");
  if (!rec) return std::unexpected(rec.error());
  utils::Result<std::string> reply;
  if (IsV2ClusterType(rec->ClusterType)) {
    // Refused after the look-up but before a DELETE is sent, so the cluster is untouched.
    if (force) return utils::Fail("force flag not supported yet");
    // This road names the cluster by its name, and the user agent is not passed on.
    reply = cfg.GetAppAuthProfile().AuthAndRequest("/v2/infra/project/" + Seg(project) + "/cluster/" + Seg(rec->Name),
                                                   "DELETE", std::nullopt);
  } else {
    // The query always opens with user_agent, even an empty one, which is why force can be joined
    // on with "&".
    std::string path = EdgePath(project, rec->ID) + "?user_agent=" + Q(user_agent);
    if (force) path += "&force=true";
    reply = cfg.GetAppAuthProfile().AuthAndRequest(path, "DELETE", std::nullopt);
  }
  // Replaces the error of either road with a general one. The name and reason are left blank, so
  // the text reads "operation delete on resource  of type cluster", with two spaces.
  if (!reply) return utils::Fail(rerror::CrudErr{.Type = "cluster", .Name = "", .Op = "delete", .Reason = ""});
  return {};
}

utils::Result<void> UpdateCluster(const config::Config& cfg, const models::ClusterDetails& cluster,
                                  const std::string& user_agent) {
  // The record is sent back to its own place: one that names no project or id has none.
  if (cluster.ProjectID.empty() || cluster.ID.empty()) {
    return utils::Fail(rerror::CrudErr{
        .Type = "cluster", .Name = cluster.Name, .Op = "update", .Reason = "the record names no project_id or id"});
  }
  std::string path = EdgePath(cluster.ProjectID, cluster.ID);
  // The whole string has to match: "terraform" adds the query, while "terraform/1" or "Terraform"
  // would leave the path bare.
  if (std::find(std::begin(kKnownUserAgents), std::end(kKnownUserAgents), user_agent) != std::end(kKnownUserAgents)) {
    path += "?user_agent=" + Q(user_agent);
  }
  // The body is the complete record, not a set of changes, so fields the caller left blank are
  // sent from a blank record too.
  auto body = Body(cluster);
  if (!body) return std::unexpected(body.error());
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(path, "PUT", *body);
  if (!reply) {
    // Unlike deletion, this keeps the cluster's name and puts the request's own error text in the
    // reason.
    return utils::Fail(
        rerror::CrudErr{.Type = "cluster", .Name = cluster.Name, .Op = "update", .Reason = reply.error().Text()});
  }
  return {};
}

utils::Result<void> PublishClusterBlueprint(const config::Config& cfg, const std::string& name,
                                            const std::string& project, bool force_sync) {
  // A null JSON value is still a body: without force the request carries the text null, whereas
  // the std::nullopt used for deletion sends none.
  nlohmann::ordered_json body = nullptr;
  if (force_sync) body = {{"Metadata", {{"ForceSync", true}}}};
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(
      "/v2/scheduler/project/" + Seg(project) + "/cluster/" + Seg(name) + "/blueprint/publish", "POST", body);
  if (!reply) {
    return utils::Fail(rerror::CrudErr{.Type = "cluster", .Name = name, .Op = "update blueprint", .Reason = ""});
  }
  return {};
}

// The selector is not evaluated here; it goes to the platform as text, and the reply's body is
// discarded.
utils::Result<void> AddClustersToFleet(const config::Config& cfg, const std::string& fleet, const std::string& selector,
                                       const std::string& project) {
  nlohmann::ordered_json body = {{"fleet", fleet}, {"selector", selector}};
  return Done(cfg.GetAppAuthProfile().AuthAndRequest("/v2/scheduler/project/" + Seg(project) + "/addclusterstofleet",
                                                     "POST", body));
}

// Sends the same body as AddClustersToFleet; only the last part of the path differs.
utils::Result<void> RemoveClustersFromFleet(const config::Config& cfg, const std::string& fleet,
                                            const std::string& selector, const std::string& project) {
  nlohmann::ordered_json body = {{"fleet", fleet}, {"selector", selector}};
  return Done(cfg.GetAppAuthProfile().AuthAndRequest(
      "/v2/scheduler/project/" + Seg(project) + "/removeclustersfromfleet", "POST", body));
}

utils::Result<void> UpdateClusterAlertNotification(const config::Config& cfg, const models::ClusterDetails& cluster,
                                                   bool alerts_enabled, bool child_override_allowed) {
  models::ClusterAlertNotificationParams p;
  p.MetaData.Name = "Cluster Alert Config";
  // The display name is built from the cluster's id, which is also what the path uses; the
  // cluster's name appears only in an error.
  p.MetaData.Displayname = fmt::format("Alert Configuration for Cluster {}", cluster.ID);
  p.ChildOverrideAllowed = child_override_allowed;
  // The enabled flag travels as the text "true" or "false", while the override flag above is a
  // real boolean.
  p.AlertSettings.AlertNotificationEnabled = alerts_enabled ? "true" : "false";
  auto body = Body(p);
  if (!body) return std::unexpected(body.error());
  auto reply =
      cfg.GetAppAuthProfile().AuthAndRequest("/event/v1/cluster/" + Seg(cluster.ID) + "/alertconfig", "PUT", *body);
  if (!reply)
    return utils::Fail(rerror::CrudErr{.Type = "cluster", .Name = cluster.Name, .Op = "update", .Reason = ""});
  return {};
}

utils::Result<std::string> AssignClusterToProjects(const config::Config& cfg, const std::string& id,
                                                   const std::string& project, const std::string& share_mode,
                                                   const std::vector<std::string>& project_ids,
                                                   const std::string& user_agent, const std::string& external) {
  // The verb is the only difference from UnassignClusterFromProjects, so a change to Share affects
  // both.
  return Share(cfg, "assignprojects", id, project, share_mode, project_ids, user_agent, external);
}

utils::Result<std::string> UnassignClusterFromProjects(const config::Config& cfg, const std::string& id,
                                                       const std::string& project, const std::string& share_mode,
                                                       const std::vector<std::string>& project_ids,
                                                       const std::string& user_agent, const std::string& external) {
  return Share(cfg, "unassignprojects", id, project, share_mode, project_ids, user_agent, external);
}

// The EKS form: it fills the region and the resources to skip, and leaves the resource group
// unset, which is sent as an empty text.
utils::Result<std::string> ConvertClusterToManaged(const config::Config& cfg, const std::string& id,
                                                   const std::string& source_cluster, const std::string& region,
                                                   const std::string& project, const std::string& provider_id,
                                                   const std::string& skip_import_resources) {
  models::ImportClusterMetadata m;
  m.ProviderID = provider_id;
  m.Region = region;
  m.SourceCluster = source_cluster;
  m.SkipImportResources = skip_import_resources;
  return Convert(cfg, id, project, m);
}

// The AKS form: it fills the resource group in place of a region. The region is then sent empty,
// and the unset skip_import_resources does not appear in the body.
utils::Result<std::string> ConvertAKSClusterToManaged(const config::Config& cfg, const std::string& id,
                                                      const std::string& source_cluster,
                                                      const std::string& resource_group, const std::string& project,
                                                      const std::string& provider_id) {
  models::ImportClusterMetadata m;
  m.ProviderID = provider_id;
  m.SourceCluster = source_cluster;
  m.ResourceGroupName = resource_group;
  return Convert(cfg, id, project, m);
}

}  // namespace tkctl::cluster
