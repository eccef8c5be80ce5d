#include "pkg/infra/clustercreate/eks.h"

#include "pkg/apps/blueprint/blueprint.h"
#include "pkg/infra/clustercreate/cloud_tool.h"
#include "pkg/infra/clusterctl/apply.h"
#include "pkg/infra/clusterctl/collate.h"
#include "pkg/hub/client/typed/infra_cluster_ext.h"
#include "pkg/services/documents/cluster_yaml.h"
#include "pkg/services/documents/documents.h"
#include "utils/gofmt/gofmt.h"
#include "utils/yaml/yaml.h"

namespace tkctl::clustercreate {

using utils::gofmt::Sprintf;

utils::Result<void> CreateEksCluster(const RoadEnv& env, const std::string& name, const std::string& description,
                                     const std::string& blueprint, const std::string& blueprint_version,
                                     const std::optional<std::map<std::string, std::string>>& labels,
                                     const cluster::eks::EksClusterParams& params, bool wait) {
  auto made = cluster::eks::NewEksCluster(*env.config, name, description, blueprint, blueprint_version, labels, params);
  // A creation that failed after the platform made the record leaves it there.
  if (made.error) return std::unexpected(made.edge ? LeftOnPlatform(*made.error, name) : *made.error);
  return WaitIfAsked(env, wait, name, params.project_id);
}

utils::Result<void> eksClusterConfigUnified(const RoadEnv& env, std::string_view document, bool wait) {
  auto grouped = documents::SplitYamlAndGetListByKind(*env.logger, document, false);
  if (!grouped) return std::unexpected(grouped.error());
  const auto& clusters = grouped->Get("Cluster");
  if (clusters.empty()) return {};
  auto apply_one = [&](const std::string& name, const std::string& text) -> utils::Result<std::string> {
    clusterctl::ApplyEnv apply_env;
    apply_env.wait = env.Wait();
    apply_env.node.out = env.out;
    apply_env.node.clock = env.clock;
    apply_env.node.env = env.env;
    auto out = clusterctl::Apply(*env.logger, *env.config, name, text, {.wait = wait}, *env.out, apply_env);
    if (!out.status) return std::unexpected(out.status.error());
    return out.text;
  };
  auto result =
      clusterctl::clusterCTL(*env.logger, clusters, grouped->Get("ClusterConfig"), grouped->owners, apply_one);
  return clusterctl::ErrorsAsOne(result.errors);
}

utils::Result<void> eksClusterConfigFile(const RoadEnv& env, const EksFileRequest& request) {
  auto& logger = *env.logger;
  auto bytes = documents::ReadYAMLFileContents(logger, request.path);
  if (!bytes) return std::unexpected(bytes.error());
  auto docs = documents::SplitYAML(*bytes);
  if (!docs) return std::unexpected(docs.error());
  if (docs->empty()) return utils::Fail("TKCTL config YAML and EKS configuration YAML required");

  auto first = utils::yaml::Load(docs->front());
  if (!first) return std::unexpected(first.error());
  auto top = [&](const char* key) {
    auto it = first->is_object() ? first->find(key) : first->end();
    return first->is_object() && it != first->end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  if (top("apiVersion") == hub::client::typed::InfraAPIVersion() && top("kind") == "Cluster")
    return eksClusterConfigUnified(env, docs->front(), request.wait);

  if (docs->size() < 2) return utils::Fail("TKCTL config YAML and EKS configuration YAML required");
  auto doc = documents::DecodeClusterYamlConfig(docs->front());
  if (!doc) return std::unexpected(doc.error());
  logger.Debugf("Unmarshalled clusterYamlConfig struct: %s", documents::Describe(*doc));
  if (doc->kind != "Cluster")
    return utils::Fail(Sprintf("please provide a correct yaml config for resource cluster, kind was %s", doc->kind));
  if (doc->spec.type != "eks") return utils::Fail(Sprintf("cluster types is not eks, type is %s", doc->spec.type));
  if (doc->spec.blueprint.empty()) doc->spec.blueprint = "default";
  if (doc->spec.cloudprovider.empty()) return utils::Fail("Cloud Provider cannot be empty");

  auto project = DocumentProject(*env.config, request.project(), doc->metadata.project);
  if (!project) return std::unexpected(project.error());
  if (auto ok = blueprint::CheckForNewCluster(*env.config, doc->spec.blueprint, doc->spec.blueprintversion, *project,
                                              env.logger);
      !ok)
    return ok;

  auto info = cluster::eks::extractClusterInfoFromConfigFile((*docs)[1]);
  if (!info) return std::unexpected(info.error());
  if (info->name != doc->metadata.name)
    return utils::Fail(Sprintf("Cluster name in YAML file and EKS config file mismatch: %s %s", info->name,
                               doc->metadata.name));

  return CreateEksCluster(env, doc->metadata.name, "TKCTL Created EKS Cluster", doc->spec.blueprint,
                          doc->spec.blueprintversion, doc->metadata.labels,
                          {.cloud_credential = doc->spec.cloudprovider,
                           .project_id = *project,
                           .config = *bytes,
                           .region = info->region,
                           .logger = &logger},
                          request.wait);
}

}  // namespace tkctl::clustercreate
