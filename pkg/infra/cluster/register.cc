#include "pkg/infra/cluster/register.h"

#include "pkg/infra/cluster/rest.h"
#include "pkg/infra/cluster/v2cluster.h"
#include "pkg/services/config/config.h"
#include "proto/models/cluster.rec.h"

namespace tkctl::cluster {
namespace {

std::string EdgesCollectionPath(const std::string& project) { return "/edge/v1/projects/" + Seg(project) + "/edges/"; }

template <class T>
utils::Result<std::string> Post(const config::Config& cfg, const std::string& path, const T& record) {
  auto body = Body(record);
  if (!body) return std::unexpected(body.error());
  return cfg.GetAppAuthProfile().AuthAndRequest(path, "POST", *body);
}

// `p`: the environment provider, Kubernetes provider, environment, package type, provision
// type and state, in that order.
utils::Result<std::string> Import(const config::Config& cfg, const models::ProvisionParams& p, const std::string& name,
                                  const std::string& blueprint, const std::string& location, const std::string& project,
                                  const std::string& blueprint_version) {
  models::ClusterConfig c;
  c.Name = name;
  c.ClusterType = "imported";
  c.ClusterProvisionParams = p;
  c.ClusterBlueprint = blueprint;
  c.BlueprintVersion = blueprint_version;
  c.Metro.Name = location;
  return Post(cfg, EdgesCollectionPath(project), c);
}

}  // namespace

utils::Result<std::string> NewImportCluster(const config::Config& cfg, const std::string& name,
                                            const std::string& blueprint, const std::string& location,
                                            const std::string& project, const std::string& blueprint_version) {
  return Import(cfg, {"", "", "", "", "", ""}, name, blueprint, location, project, blueprint_version);
}

utils::Result<std::string> NewImportClusterOpenshift(const config::Config& cfg, const std::string& name,
                                                     const std::string& blueprint, const std::string& location,
                                                     const std::string& project, const std::string& blueprint_version) {
  return Import(cfg, {"", "OPENSHIFT", "ONPREM", "", "IMPORT", "PROVISION"}, name, blueprint, location, project,
                blueprint_version);
}

utils::Result<std::string> NewImportClusterAKS(const config::Config& cfg, const std::string& name,
                                               const std::string& blueprint, const std::string& location,
                                               const std::string& project, const std::string& blueprint_version) {
  return Import(cfg, {"AZURE", "AKS", "CLOUD", "", "CREATE", "PROVISION"}, name, blueprint, location, project,
                blueprint_version);
}

utils::Result<std::string> NewImportClusterGKE(const config::Config& cfg, const std::string& name,
                                               const std::string& blueprint, const std::string& location,
                                               const std::string& project, const std::string& blueprint_version) {
  return Import(cfg, {"GCP", "GKE", "CLOUD", "", "CREATE", "PROVISION"}, name, blueprint, location, project,
                blueprint_version);
}

utils::Result<std::string> NewImportClusterPELVO(const config::Config& cfg, const std::string& name,
                                                 const std::string& blueprint, const std::string& location,
                                                 const std::string& project, const PelvoSettings& pelvo,
                                                 const std::string& blueprint_version) {
  models::ClusterPELVOConfig c;
  c.Name = name;
  c.ClusterType = "manual";
  c.ClusterProvisionParams = {"", "PELVO", "ONPREM", "LINUX", "CREATE", "CONFIG"};
  c.ClusterBlueprint = blueprint;
  c.BlueprintVersion = blueprint_version;
  c.Metro.Name = location;
  for (const auto& [k, v] : pelvo.storage_class_map) c.StorageClassMap[k] = v;
  c.ProvisionK8S = pelvo.k8s_version;
  c.ProvisionOs = pelvo.os;
  c.DefaultStorageClass = pelvo.default_storage_class;
  return Post(cfg, EdgesCollectionPath(project), c);
}

utils::Result<std::string> NewImportClusterPELVOConfig(const config::Config& cfg, const models::Edge& edge) {
  if (auto named = Addressable(edge.EdgeData.ProjectId, "project id"); !named) return std::unexpected(named.error());
  if (auto named = Addressable(edge.EdgeData.Id, "cluster id"); !named) return std::unexpected(named.error());
  auto body = Body(edge);
  if (!body) return std::unexpected(body.error());
  return cfg.GetAppAuthProfile().AuthAndRequest(
      EdgesCollectionPath(edge.EdgeData.ProjectId) + Seg(edge.EdgeData.Id) + "/", "PUT", *body);
}

utils::Result<V2Cluster> NewVsphereCluster(const config::Config& cfg, const std::string& config,
                                           const std::string& project, log::Logger& logger) {
  std::string base = "/v2/infra/project/" + Seg(project) + "/cluster";
  nlohmann::ordered_json body = {{"spec", {{"clusterType", std::string(V2ClusterTypeName(1))}, {"config", config}}}};
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(base, "POST", body);
  if (!reply) return std::unexpected(reply.error());
  auto rec = Decode<V2Cluster>(*reply);
  if (!rec) return std::unexpected(rec.error());
  if (auto named = Addressable(rec->metadata.name, "cluster name"); !named) return std::unexpected(named.error());
  // The record carries the whole configuration file, which may hold credentials: the log
  // names the cluster only.
  logger.Infow("Provisioning Cluster object", "cluster", rec->metadata.name);
  auto metadata = Body(rec->metadata);
  if (!metadata) return std::unexpected(metadata.error());
  auto provisioned =
      cfg.GetAppAuthProfile().AuthAndRequest(base + "/" + Seg(rec->metadata.name) + "/provisioncluster", "POST", *metadata);
  if (!provisioned) return std::unexpected(provisioned.error());
  if (auto after = rec->UnmarshalJSON(*provisioned); !after) return std::unexpected(after.error());
  logger.Infow("Finished provisioning Cluster object", "cluster", rec->metadata.name);
  return rec;
}

}  // namespace tkctl::cluster
