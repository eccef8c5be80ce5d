/*
 * Turns a request for a managed Azure cluster into two REST calls: a POST that creates the edge
 * record and a PUT that starts its provisioning. The settings source, the blueprint and the cloud
 * credential are settled before the POST, so a failure in one of them creates no record. The id in
 * the POST's reply links the two calls, as the path of the second is built from it.
 */
#include "pkg/infra/cluster/aks/create.h"

#include "pkg/apps/blueprint/blueprint.h"
#include "pkg/infra/cluster/providers.h"
#include "pkg/infra/cluster/rest.h"
#include "pkg/services/config/config.h"
#include "pkg/runtime/log/log.h"
#include "proto/models/edge.rec.h"

namespace tkctl::cluster::aks {

utils::Result<void> NewAKSCluster(log::Logger& logger, const config::Config& cfg, const std::string& name,
                                  const std::string& blueprint,
                                  const std::string& blueprint_version, const std::string& cloud_credentials,
                                  const AksParams* params, const std::string& project, const std::string& config) {
  // Together the two checks leave exactly one source. A non-null params counts as set even when
  // its fields are all empty.
  if (params == nullptr && config.empty()) return utils::Fail("aks params and config cannot be unset together");
  if (params != nullptr && !config.empty()) return utils::Fail("aks params and config cannot be set together");

  models::EdgeProviderParams provider_params;
  auto& data = provider_params.EdgeProviderParamsData;
  if (params != nullptr) {
    // Marshalling comes before the POST, so a spot price that JSON cannot carry ends the call with
    // no record made.
    auto json = MarshalAksParams(*params);
    if (!json) return std::unexpected(json.error());
    data.ParamsType = models::ParamsType::PARAMS_JSON_STRING;
    data.Params = *json;
  } else {
    // The file's text goes unparsed into Data, while the JSON form goes into Params; ParamsType is
    // set along with whichever field is filled.
    data.ParamsType = models::ParamsType::CLUSTER_CONFIG_FILE;
    data.Data = config;
  }

  if (auto ok = blueprint::CheckForNewCluster(cfg, blueprint, blueprint_version, project, nullptr); !ok) return ok;
  auto credential = GetCloudProvider(cfg, cloud_credentials, project);
  if (!credential) return std::unexpected(credential.error());

  models::Edge edge;
  edge.EdgeData.Name = name;
  edge.EdgeData.ProviderId = credential->ID;
  edge.EdgeData.AutoCreate = true;
  edge.EdgeData.ClusterType = "azure-aks";
  edge.EdgeData.ClusterBlueprint = blueprint;
  edge.EdgeData.ClusterBlueprintVersion = blueprint_version;
  edge.EdgeData.ProjectId = project;
  edge.EdgeData.ProvisionParams = {{"environmentProvider", "AZURE"}, {"kubernetesProvider", "AKS"},
                                   {"provisionEnvironment", "CLOUD"}, {"provisionPackageType", ""},
                                   {"provisionType", "CREATE"},       {"state", "PROVISION"}};
  // The move empties provider_params, and data refers into it, so neither may be read after this
  // line.
  edge.EdgeProviderParams = std::move(provider_params);
  edge.ProviderType = credential->Provider;

  auto body = Body(edge);
  if (!body) return std::unexpected(body.error());
  const std::string edges = "/edge/v1/projects/" + Seg(project) + "/edges/";
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(edges, "POST", *body);
  if (!reply) return std::unexpected(reply.error());
  auto created = Decode<models::Edge>(*reply);
  if (!created) return std::unexpected(created.error());
  // The id comes from the reply and is about to become a path segment, so it is checked before the
  // PUT path is built.
  if (auto named = Addressable(created->EdgeData.Id, "cluster id"); !named) return named;

  // The PUT carries an empty JSON object as its body. With project "p1" and id "k5" its path is
  // /edge/v1/projects/p1/edges/k5/provision/.
  auto provisioned =
      cfg.GetAppAuthProfile().AuthAndRequest(edges + Seg(created->EdgeData.Id) + "/provision/", "PUT",
                                             nlohmann::ordered_json::object());
  if (!provisioned) {
    // The record exists now but nothing will build it: tell the user what is left behind
    // (the error itself stays the request's own).
    logger.Warnf("cluster %s was created but its provisioning could not be started; delete it with "
                  "'tkctl delete cluster %s' before trying again",
                  name, name);
    return std::unexpected(provisioned.error());
  }
  return {};
}

}  // namespace tkctl::cluster::aks
