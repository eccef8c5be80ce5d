/*
 * Turns node group and node pool operations into requests below one edge's path. Before an
 * operation sends its change, it resolves the cluster name to the stored record, whose ID goes
 * into that path. Creation runs through AddAndProvision and the one-request EKS operations through
 * Run, while the AKS pool update, the spot update and the upgrade do their own lookup and sending.
 * An error ends the operation and goes back to the caller, so a provision request goes out only
 * after its add or update request has succeeded. Nothing is kept between calls: configuration,
 * logger and output stream come in as parameters.
 */
#include "pkg/infra/nodegroup/nodegroup.h"

#include "pkg/infra/cluster/edge_request.h"
#include "pkg/infra/cluster/lookup.h"
#include "pkg/infra/cluster/rest.h"
#include "pkg/services/config/config.h"
#include "pkg/runtime/log/log.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::nodegroup {
namespace {

using cluster::Seg;
using utils::gofmt::Sprintf;
using Json = nlohmann::ordered_json;

// The result ends in a slash and callers append to it directly: project p1 and cluster id e1 give
// "/edge/v1/projects/p1/edges/e1/". It needs the cluster's ID from the record, not the name the
// user typed.
std::string EdgePath(const std::string& project_id, const std::string& cluster_id) {
  return cluster::EdgeSubPath(project_id, cluster_id, "");
}

// Callers take the ID for the path from this record, and some also read its ClusterType or search
// its Nodegroups. An unknown name is an error, which they hand on unchanged.
utils::Result<models::ClusterDetails> Lookup(const config::Config& cfg, const std::string& cluster,
                                             const std::string& project_id) {
  return cluster::GetAddressedCluster(cfg, cluster, project_id, "");
}

// Path comes before method here, and both are strings, so swapping them still compiles. A body of
// std::nullopt sends no bytes, while an empty JSON object is sent as "{}".
utils::Result<std::string> Send(const config::Config& cfg, const std::string& path, const std::string& method,
                                const authprofile::Profile::Body& body) {
  return cfg.GetAppAuthProfile().AuthAndRequest(path, method, body);
}

// The add request of a new group, then its provision request.
utils::Result<models::Nodegroup> AddAndProvision(const std::string& project_id, const std::string& cluster,
                                                 const Json& group, log::Logger& logger,
                                                 const config::Config& cfg) {
  auto details = Lookup(cfg, cluster, project_id);
  if (!details) return std::unexpected(details.error());
  logger.Info("Started nodegroup provision.");
  // Kept in a variable because the provision path extends it: ".../addnodegroup/" for the add,
  // then ".../addnodegroup/ng-np9/provision/" for a group whose id is ng-np9.
  const std::string add = EdgePath(project_id, details->ID) + "addnodegroup/";
  auto reply = Send(cfg, add, "POST", group);
  if (!reply) return std::unexpected(reply.error());
  logger.Info("Created nodegroup object.");
  logger.Debug("resp: ", *reply);
  // The id is known only from this reply. From here on an error leaves the group stored but not
  // provisioned, since nothing below undoes the add.
  auto created = cluster::Decode<models::Nodegroup>(*reply);
  if (!created) return std::unexpected(created.error());
  const auto& id = created->NodegroupData.Id;
  // A missing id and an empty one are treated alike, because the provision path cannot name the
  // group without it.
  if (!id || id->empty()) return utils::Fail("response did not contain nodegroup identifier");
  auto provisioned = Send(cfg, add + Seg(*id) + "/provision/", "POST", Json::object());
  if (!provisioned) return std::unexpected(provisioned.error());
  logger.Info("Started nodegroup provision in the background.");
  // This is the group as the add reply described it; the provision reply is checked for failure
  // and then dropped.
  return created;
}

// The family of one-request EKS operations: look up, log, send, ignore the reply.
struct Simple {
  // Callers fill this struct by position, so the order of the fields matters. This text is logged
  // once the lookup has succeeded and before the request goes out.
  const char* info;
  const char* method;
  std::string suffix;  // below the edge's path
  // std::nullopt for operations whose path says everything, such as drain and uncordon.
  authprofile::Profile::Body body;
  // Asks Run for two debug lines with the project and cluster ids before the request; scale,
  // labels and tags set it.
  bool log_ids = false;
};

// The group name is used here for the debug line alone. The caller must already have put it into
// the suffix or the body, or the request will not name the group.
utils::Result<void> Run(const Simple& op, const std::string& group, const std::string& cluster,
                        const std::string& project_id, log::Logger& logger, const config::Config& cfg,
                        bool log_group = true) {
  auto details = Lookup(cfg, cluster, project_id);
  if (!details) return std::unexpected(details.error());
  if (op.log_ids) {
    logger.Debugf("project id: %s", project_id);
    logger.Debugf("cluster id: %s", details->ID);
  }
  logger.Info(op.info);
  auto reply = Send(cfg, EdgePath(project_id, details->ID) + op.suffix, op.method, op.body);
  if (!reply) return std::unexpected(reply.error());
  // Reached only after the request succeeded. Deletion passes false and so leaves this line out.
  if (log_group) logger.Debugf("nodegroup: %s", group);
  return {};
}

// An empty map leaves the key out altogether, so the body is "{}" and not {"tags":{}}. std::map
// iterates in key order, so labels given as b=2, a=1 go out as {"labels":{"a":"1","b":"2"}}.
Json StringMap(const char* key, const std::map<std::string, std::string>& m) {
  Json body = Json::object();
  if (!m.empty()) {
    Json inner = Json::object();
    for (const auto& [k, v] : m) inner[k] = v;
    body[key] = std::move(inner);
  }
  return body;
}

// The pointer leads into `details`, so it is valid only while that record lives and its list is
// unchanged. Names are compared exactly, the first match wins, and null means there is none.
const models::Nodegroup* FindGroup(const models::ClusterDetails& details, const std::string& name) {
  for (const auto& ng : details.Nodegroups) {
    if (ng.NodegroupData.Name == name) return &ng;
  }
  return nullptr;
}

}  // namespace

utils::Result<void> NewAKSNodePool(const std::string& project_id, const std::string& cluster, const std::string& pool,
                                   const std::string& config_file, const std::optional<std::string>& params_json,
                                   log::Logger& logger, const config::Config& cfg) {
  // Both checks come before the lookup, so a wrong combination costs no request. The parameters
  // count as given when the optional is set, even to an empty string; the file counts as given
  // when it is not empty.
  if (!params_json && config_file.empty()) return utils::Fail("both config file and params cannot be empty");
  if (params_json && !config_file.empty()) return utils::Fail("both config file and params cannot be specified together");
  models::Nodegroup group;
  group.NodegroupData.Name = pool;
  auto& params = group.NodegroupProviderParams.mutable_get()->NodegroupProviderParamsData;
  if (params_json) {
    params.Params = *params_json;
    // The type records which of the two texts holds the pool. UpdateAKSNodePool reads it back to
    // choose the editor, so text and type must be set together.
    params.ParamsType = models::ParamsType::PARAMS_JSON_STRING;
  } else {
    params.Data = config_file;
    params.ParamsType = models::ParamsType::CLUSTER_CONFIG_FILE;
  }
  // Encoded before the lookup, so a pool that cannot be encoded is reported without any request.
  auto body = cluster::Body(group);
  if (!body) return std::unexpected(body.error());
  auto created = AddAndProvision(project_id, cluster, *body, logger, cfg);
  if (!created) return std::unexpected(created.error());
  return {};
}

utils::Result<models::Nodegroup> NewEksNodegroup(const models::NodegroupData& group, const std::string& cluster,
                                                 const std::string& project_id, log::Logger& logger,
                                                 const config::Config& cfg) {
  // Here the group data itself is the body, whereas the AKS path encodes a whole Nodegroup with
  // the provider parameters inside.
  auto body = cluster::Body(group);
  if (!body) return std::unexpected(body.error());
  return AddAndProvision(project_id, cluster, *body, logger, cfg);
}

utils::Result<void> UpdateAKSNodePool(const std::string& project_id, const std::string& cluster, const std::string& pool,
                                      const AKSNodePoolUpdateInfo& info, log::Logger& logger, const config::Config& cfg,
                                      std::ostream& out) {
  // An unset count prints as nothing, so it can be told apart from a 0.
  auto number = [](const std::optional<int64_t>& n) { return n ? std::to_string(*n) : std::string(); };
  out << "Project ID: " << project_id << "\n"
      << "Cluster Name: " << cluster << "\n"
      << "Nodepool Name: " << pool << "\n";
  // Any other scaling type, the empty one included, prints no scaling lines.
  if (info.ScalingType == "auto") {
    out << "Auto Scaling\n\tMin Count: " << number(info.MinCount) << "\n\tMax Count: " << number(info.MaxCount) << "\n";
  } else if (info.ScalingType == "manual") {
    out << "Manual Scaling\n\tCount: " << number(info.Count) << "\n";
  }
  out << "Mode: " << info.Mode << "\n"
      << "Surge: " << info.UpgradeMaximumSurge << "\n";
  // Pushes the summary out before the requests start, so it is visible while they run and also
  // when the update is refused.
  out.flush();

  auto details = Lookup(cfg, cluster, project_id);
  if (!details) return std::unexpected(details.error());
  // Decided by the stored record, and before the pool search, so an EKS cluster gets this message
  // even when the pool name is unknown too.
  if (details->ClusterType != "azure-aks") return utils::Fail("operation valid only on AKS clusters");
  const models::Nodegroup* found = FindGroup(*details, pool);
  if (found == nullptr) return utils::Fail(Sprintf("node pool with name \"%s\" not found in cluster \"%s\"", pool, cluster));
  // A copy, because `found` points to a const record. The whole entry is sent back, so what the
  // editors leave alone goes back as it was read.
  models::Nodegroup entry = *found;
  // Must come before mutable_get() below, so that a pool without stored parameters is reported and
  // not edited.
  if (!entry.NodegroupProviderParams) return utils::Fail(Sprintf("no params present for node pool: %s", pool));
  if (!entry.NodegroupData.Id || entry.NodegroupData.Id->empty())
    return utils::Fail(Sprintf("no identifier present for node pool: %s", pool));
  auto& params = entry.NodegroupProviderParams.mutable_get()->NodegroupProviderParamsData;
  // Everything but the cluster file type goes to the parameters editor, including a stored type of
  // 0. An editor's error returns before the PUT, leaving the stored pool as it was.
  if (params.ParamsType == models::ParamsType::CLUSTER_CONFIG_FILE) {
    auto edited = updateAKSNodepoolConfig(params.Data, info);
    if (!edited) return std::unexpected(edited.error());
    params.Data = std::move(*edited);
  } else {
    auto edited = updateAKSNodepoolParams(params.Params, info);
    if (!edited) return std::unexpected(edited.error());
    params.Params = std::move(*edited);
  }
  auto body = cluster::Body(entry);
  if (!body) return std::unexpected(body.error());
  // Both requests build on this path: for pool id n1 the PUT goes to ".../addnodegroup/n1/" and
  // the provision to ".../addnodegroup/n1/provision/".
  const std::string path = EdgePath(project_id, details->ID) + "addnodegroup/" + Seg(*entry.NodegroupData.Id) + "/";
  logger.Info("Started nodegroup update.");
  auto updated = Send(cfg, path, "PUT", *body);
  if (!updated) return std::unexpected(updated.error());
  logger.Info("Updated nodegroup object.");
  logger.Debug("resp: ", *updated);
  logger.Info("Invoking nodegroup provision.");
  // The PUT stores the edited form and this request starts the work on it. If this one fails, the
  // edited form stays stored, as nothing here puts the old one back.
  auto provisioned = Send(cfg, path + "provision/", "POST", Json::object());
  if (!provisioned) return std::unexpected(provisioned.error());
  logger.Debug("resp: ", *provisioned);
  return {};
}

// The group name goes straight into the path and is not looked up in the cluster's record, unlike
// in UpgradeGroupOrPool, so an unknown group is left for the service to judge.
utils::Result<void> DrainEksNodegroup(const std::string& group, const std::string& cluster,
                                      const std::string& project_id, log::Logger& logger, const config::Config& cfg) {
  return Run({"Draining nodegroup .", "POST", "drainnodegroup/" + Seg(group) + "/", std::nullopt}, group, cluster,
             project_id, logger, cfg);
}

utils::Result<void> UnCordonEksNodegroup(const std::string& group, const std::string& cluster,
                                         const std::string& project_id, log::Logger& logger,
                                         const config::Config& cfg) {
  return Run({"uncordon nodegroup .", "POST", "uncordonnodegroup/" + Seg(group) + "/", std::nullopt}, group, cluster,
             project_id, logger, cfg);
}

utils::Result<void> DeleteEksNodegroup(const std::string& group, const std::string& cluster,
                                       const std::string& project_id, log::Logger& logger, const config::Config& cfg) {
  // The body repeats the cluster by the name the caller gave, while the path carries its ID.
  Json body = {{"cluster_name", cluster}, {"name", group}};
  return Run({"Deleting nodegroup .", "DELETE", "deletenodegroup/" + Seg(group) + "/", body}, group, cluster,
             project_id, logger, cfg, false);
}

utils::Result<void> ScaleEksNodegroup(const std::string& group, const std::string& cluster,
                                      const std::string& desired, const std::string& project_id, log::Logger& logger,
                                      const config::Config& cfg) {
  Json body = Json::object();
  if (!group.empty()) body["nodeGroupName"] = group;
  // Capacity stays text and is not parsed: "07" is sent as "07". An empty value is left out, as is
  // an empty group name above.
  if (!desired.empty()) body["nodeGroupDesiredCapacity"] = desired;
  return Run({"Scaling nodegroup .", "POST", "scalenodegroup/", body, true}, group, cluster, project_id, logger, cfg);
}

utils::Result<void> UpdateNodegroupSpotConfiguration(const std::string& group, const std::string& cluster,
                                                     const std::string& project_id, const SpotConfiguration& spot,
                                                     log::Logger& logger, const config::Config& cfg) {
  Json body = Json::object();
  body["instance_types"] = spot.instance_types;
  body["max_price"] = spot.max_price;
  // Both arms are written as Json because the conditional needs one common type for a number and
  // null.
  body["on_demand_base_capacity"] = spot.on_demand_base_capacity ? Json(*spot.on_demand_base_capacity) : Json(nullptr);
  body["on_demand_percentage_above_base_capacity"] =
      spot.on_demand_percentage_above_base ? Json(*spot.on_demand_percentage_above_base) : Json(nullptr);
  if (spot.spot_instance_pools) body["spot_instance_pools"] = *spot.spot_instance_pools;
  body["spot_allocation_strategy"] = spot.allocation_strategy;
  body["node_group_name"] = group;
  // The same steps as Run, but with a second info line once the reply is in.
  auto details = Lookup(cfg, cluster, project_id);
  if (!details) return std::unexpected(details.error());
  logger.Info("Started nodegroup spot update.");
  auto reply = Send(cfg, EdgePath(project_id, details->ID) + "updatespotnodegroup/", "POST", body);
  if (!reply) return std::unexpected(reply.error());
  logger.Info("Finished updating spot configuration for nodegroup.");
  return {};
}

utils::Result<void> UpdateNodegroupLabels(const std::string& group, const std::string& cluster,
                                          const std::map<std::string, std::string>& labels,
                                          const std::string& project_id, log::Logger& logger,
                                          const config::Config& cfg) {
  // An empty label map still sends the request, with "{}" as its body.
  return Run({"Updating nodegroup labels.", "POST", "nodegroup/" + Seg(group) + "/updatelabels/",
              StringMap("labels", labels), true},
             group, cluster, project_id, logger, cfg);
}

utils::Result<void> UpdateNodegroupTags(const std::string& group, const std::string& cluster,
                                        const std::map<std::string, std::string>& tags, const std::string& project_id,
                                        log::Logger& logger, const config::Config& cfg) {
  return Run({"Updating nodegroup tags .", "POST", "nodegroup/" + Seg(group) + "/updatetags/", StringMap("tags", tags),
              true},
             group, cluster, project_id, logger, cfg);
}

utils::Result<void> UpgradeGroupOrPool(const std::string& project_id, const std::string& cluster,
                                       const std::string& group, const std::string& version, bool image_update,
                                       const std::string& image_id, bool retry, bool check_override, bool eks,
                                       log::Logger& logger, const config::Config& cfg) {
  auto details = Lookup(cfg, cluster, project_id);
  if (!details) return std::unexpected(details.error());
  // The group must appear in the cluster's record, which also supplies the AMI family for the next
  // check.
  const models::Nodegroup* found = FindGroup(*details, group);
  if (found == nullptr) return utils::Fail(Sprintf("error finding nodegroup %s in cluster %s", group, cluster));
  // Applies to EKS only; for an AKS pool the image id is ignored here and below.
  if (eks && !image_id.empty() && !found->NodegroupData.NodeAmiFamily.empty()) {
    return utils::Fail(Sprintf("cannot specify an image id within the launch template, since your nodegroup: %s, is "
                               "configured to use an EKS optimized AMI, use --image-update",
                               group));
  }
  // Only what was asked for goes in: an image update alone gives {"image_update":true}, and no
  // request at all gives "{}".
  Json body = Json::object();
  if (!version.empty()) body["version_name"] = version;
  if (image_update) body["image_update"] = true;
  if (eks && !image_id.empty()) body["image_id"] = image_id;
  if (eks && check_override) body["check_override"] = true;
  std::string path = EdgePath(project_id, details->ID) + "upgradenodegroup/" + Seg(group) + "/";
  // The retry wish travels in the query, after the path's final slash, and not in the body;
  // nothing is repeated here.
  if (retry) path += "?retry=true";
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(path, "POST", body);
  // Starts out as success. The outcome is held here and not returned at once, so that the debug
  // line is written for success and failure alike.
  utils::Result<void> result;
  if (!reply) result = std::unexpected(reply.error());
  logger.Debugf("Upgrade to version %v or image %v: %v", version, image_update,
                result ? utils::gofmt::Arg(nullptr) : utils::gofmt::Arg(result.error()));
  return result;
}

utils::Result<void> UpgradeNodegroup(const std::string& project_id, const std::string& cluster,
                                     const std::string& group, const std::string& version, bool image_update,
                                     const std::string& image_id, bool retry, bool check_override, log::Logger& logger,
                                     const config::Config& cfg) {
  return UpgradeGroupOrPool(project_id, cluster, group, version, image_update, image_id, retry, check_override, true,
                            logger, cfg);
}

}  // namespace tkctl::nodegroup
