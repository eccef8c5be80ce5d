/*
 * Creates, provisions and changes EKS clusters through REST calls below a project's edge path.
 * NewEksCluster works in stages on one record: a POST makes it, the decoded reply is filled in, a
 * PUT stores it, an optional PUT adds labels and a last PUT provisions it. A failure stops at that
 * stage without undoing the earlier ones. The endpoint and upgrade functions look up an existing
 * cluster by name and send a single POST, while extractClusterInfoFromConfigFile only reads YAML
 * text.
 */
#include "pkg/infra/cluster/eks/eks.h"

#include "pkg/infra/cluster/providers.h"
#include "pkg/infra/cluster/lookup.h"
#include "pkg/infra/cluster/rest.h"
#include "pkg/services/config/config.h"
#include "proto/models/cluster.rec.h"
#include "utils/yaml/yaml.h"

namespace tkctl::cluster::eks {
namespace {

using nlohmann::ordered_json;

std::string EdgePath(const std::string& project, const std::string& id) {
  return "/edge/v1/projects/" + Seg(project) + "/edges/" + Seg(id) + "/";
}

}  // namespace

EksCreation NewEksCluster(const config::Config& cfg, const std::string& name, const std::string& description,
                          const std::string& blueprint, const std::string& blueprint_version,
                          const std::optional<std::map<std::string, std::string>>& labels,
                          const EksClusterParams& params) {
  log::Logger dropped([](std::string_view) {}, [] { return std::int64_t{0}; });
  log::Logger& logger = params.logger != nullptr ? *params.logger : dropped;
  EksCreation out;
  // Returns a copy of `out`, so the record as filled so far goes back beside the error; `edge`
  // stays absent until the first POST is answered.
  auto fail = [&](utils::Error e) {
    out.error = std::move(e);
    return out;
  };
  // Exactly one of `params` and `config` must be set: both empty fails here, both filled fails at
  // the next check.
  if (params.params.empty() && params.config.empty())
    return fail(utils::Error("Internal Error: EKS Params and Config params cannot be unset"));
  if (!params.params.empty() && !params.config.empty())
    return fail(utils::Error("Internal Error: EKS Params and Config cannot be set together"));
  if (blueprint.empty()) return fail(utils::Error("blueprint name cannot be empty"));

  // Looked up before anything is created, so a failed lookup leaves no new record on the platform.
  auto credential = GetCloudProvider(cfg, params.cloud_credential, params.project_id);
  if (!credential) return fail(credential.error());

  models::ClusterConfig create;
  create.Name = name;
  create.Description = description;
  create.ClusterType = "aws-eks";
  create.ClusterProvisionParams.EnvProvide = "AWS";
  create.ClusterProvisionParams.KubernetesProvider = "EKS";
  create.ClusterProvisionParams.ProvisionEnvironment = "CLOUD";
  create.ClusterProvisionParams.ProvisionType = "CREATE";
  create.ClusterProvisionParams.State = "CONFIG";
  auto body = Body(create);
  if (!body) return fail(body.error());
  auto reply =
      cfg.GetAppAuthProfile().AuthAndRequest("/edge/v1/projects/" + Seg(params.project_id) + "/edges/", "POST", *body);
  if (!reply) return fail(reply.error());
  logger.Info("Created Cluster object");

  // Emplaced before decoding, so an undecodable reply still hands back an `edge`, the sign that
  // the POST was answered. The references below point into `out`, so each change shows in the
  // result.
  models::Edge& edge = out.edge.emplace();
  if (auto decoded = edge.UnmarshalJSON(*reply); !decoded) return fail(decoded.error());
  auto& data = edge.EdgeData;
  // Rewrites a state the reply already carries; without a "state" entry none is added.
  if (auto state = data.ProvisionParams.find("state"); state != data.ProvisionParams.end()) {
    logger.Debugf("Previous cluster state: %s, setting to PROVISION", state->second);
    state->second = "PROVISION";
  }
  // Both region forms end up alike: "us-west-2" becomes "aws/us-west-2", and "aws/us-west-2" is
  // kept.
  std::string metro = params.region.starts_with("aws/") ? params.region : "aws/" + params.region;
  logger.Debugf("Setting cluster metro: %s", metro);
  edge.Metro.emplace().MetroData.Name = metro;
  logger.Debug("Setting auto_create to true");
  data.AutoCreate = true;
  logger.Debugf("Setting cluster blueprint: %s", blueprint);
  data.ClusterBlueprint = blueprint;
  logger.Debugf("Setting cluster blueprint verison: %s", blueprint_version);
  data.ClusterBlueprintVersion = blueprint_version;
  logger.Debugf("Setting cluster providerType: %d", credential->Provider);
  edge.ProviderType = credential->Provider;
  logger.Debugf("Setting cluster providerId: %s", credential->ID);
  data.ProviderId = credential->ID;
  auto& provider_params = edge.EdgeProviderParams.emplace().EdgeProviderParamsData;
  // The checks at the top left one source filled, and ParamsType must agree with it:
  // PARAMS_JSON_STRING goes with Params, CLUSTER_CONFIG_FILE with Data.
  if (!params.params.empty()) {
    logger.Debugf("Setting cluster edge_provider_params.params: %s", params.params);
    provider_params.ParamsType = models::ParamsType::PARAMS_JSON_STRING;
    provider_params.Params = params.params;
  } else {
    // A configuration file may carry more than settings: its size is enough for the log.
    logger.Debugf("Setting cluster edge_provider_params.data: <%d bytes>", static_cast<long long>(params.config.size()));
    provider_params.ParamsType = models::ParamsType::CLUSTER_CONFIG_FILE;
    provider_params.Data = params.config;
  }

  logger.Info("Updated Cluster object");
  auto record = Body(edge);
  if (!record) return fail(record.error());
  // The id comes from the reply and becomes part of every later path, so it is checked first; a
  // refusal leaves the record created but not updated.
  if (auto named = Addressable(data.Id, "cluster id"); !named) return fail(named.error());
  std::string path = EdgePath(params.project_id, data.Id);
  if (auto updated = cfg.GetAppAuthProfile().AuthAndRequest(path, "PUT", *record); !updated)
    return fail(updated.error());

  // Absent and empty labels both skip this request. If it fails, the cluster stays unprovisioned.
  if (labels && !labels->empty()) {
    logger.Info("Adding labels to cluster object");
    ordered_json label_body = ordered_json::object();
    for (const auto& [k, v] : *labels) label_body[k] = v;
    if (auto added = cfg.GetAppAuthProfile().AuthAndRequest(path + "labels/", "PUT", label_body); !added)
      return fail(added.error());
  }

  logger.Info("Provisioning Cluster object");
  auto provisioned = cfg.GetAppAuthProfile().AuthAndRequest(path + "provision/", "PUT", ordered_json::object());
  logger.Info("Finished provisioning Cluster object");
  if (!provisioned) return fail(provisioned.error());
  return out;
}

utils::Result<void> UpdateEndpointCluster(const config::Config& cfg, const std::string& name,
                                          const std::string& project, bool private_access, bool public_access,
                                          log::Logger& logger) {
  auto cluster = GetAddressedCluster(cfg, name, project, "");
  if (!cluster) return std::unexpected(cluster.error());
  logger.Debugf("Project ID: %s", project);
  logger.Debugf("Cluster ID: %s", cluster->ID);
  // Only true flags enter the body: private access alone gives {"private_access":true}, and two
  // false flags send {}.
  ordered_json body = ordered_json::object();
  if (private_access) body["private_access"] = true;
  if (public_access) body["public_access"] = true;
  auto reply =
      cfg.GetAppAuthProfile().AuthAndRequest(EdgePath(project, cluster->ID) + "updateclusterendpoints/", "POST", body);
  if (!reply) return std::unexpected(reply.error());
  logger.Debugf("Cluster Name: %s", name);
  return {};
}

utils::Result<void> UpgradeClusterEks(const config::Config& cfg, const std::string& name, const std::string& version,
                                      const std::string& project, const std::string& scope, bool retry,
                                      const std::vector<std::string>& nodegroups, log::Logger& logger) {
  auto cluster = GetAddressedCluster(cfg, name, project, "");
  if (!cluster) return std::unexpected(cluster.error());
  logger.Debugf("Project ID: %s", project);
  logger.Debugf("Cluster ID: %s", cluster->ID);

  // Three cases shape the request. "control-plane-only" ignores `nodegroups`; a cluster of type
  // "manual" passes them on unchecked and names no component, whatever the other scope; otherwise
  // the scope picks the component and the names are checked against the cluster's record.
  std::string component;
  std::vector<std::string> groups;
  if (scope == "control-plane-only") {
    component = "control plane";
  } else if (cluster->ClusterType == "manual") {
    groups = nodegroups;
  } else {
    if (scope == "both") component = "control plane and nodegroups";
    if (scope == "node-pools-only" || scope == "node-groups-only") component = "nodegroups";
    // No names given means every node group of the record; the loop below then has nothing to do.
    if (nodegroups.empty()) {
      for (const auto& g : cluster->Nodegroups) groups.push_back(g.NodegroupData.Name);
    }
    for (const auto& wanted : nodegroups) {
      // Names must match exactly, and the first miss returns before the upgrade is requested. A
      // name given twice is sent twice.
      bool found = false;
      for (const auto& g : cluster->Nodegroups) found = found || g.NodegroupData.Name == wanted;
      if (!found) return utils::Fail("nodegroup/nodepool " + wanted + " not found in the cluster");
      groups.push_back(wanted);
    }
  }

  ordered_json body = ordered_json::object();
  // Empty values are left out: version "1.29" with "control-plane-only" gives
  // {"version_name":"1.29","upgrade_component":"control plane"}.
  if (!version.empty()) body["version_name"] = version;
  if (!component.empty()) body["upgrade_component"] = component;
  if (!groups.empty()) body["nodegroups"] = groups;
  logger.Infow("Upgrading cluster:", "upgradeInfo", body.dump());

  std::string path = EdgePath(project, cluster->ID) + "kubeupgrade/";
  if (retry) path += "?retry=true";
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(path, "POST", body);
  if (!reply) return std::unexpected(reply.error());
  logger.Debugf("%s", *reply);
  return {};
}

utils::Result<EksClusterInfo> extractClusterInfoFromConfigFile(std::string_view document) {
  auto doc = utils::yaml::Load(document);
  if (!doc) return std::unexpected(doc.error().Wrap("Error unmarshalling EKS configuration YAML"));
  // A document that is a list or a scalar gets the same error as one without metadata, and so does
  // metadata that is not a mapping.
  auto md = doc->is_object() ? doc->find("metadata") : doc->end();
  if (!doc->is_object() || md == doc->end() || !md->is_object())
    return utils::Fail("Error in EKS configuration YAML: Metadata cannot be empty");
  // A missing value and one that is not a string both become empty, so `name: [a]` fails the check
  // below just as an absent name does.
  auto text = [&](const char* key) {
    auto it = md->find(key);
    return it != md->end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  EksClusterInfo info{text("name"), text("region")};
  if (info.name.empty()) return utils::Fail("Error in EKS configuration YAML: Name cannot be empty");
  if (info.region.empty()) return utils::Fail("Error in EKS configuration YAML: Region cannot be empty");
  return info;
}

}  // namespace tkctl::cluster::eks
