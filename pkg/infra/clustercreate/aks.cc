/*
 * Creates AKS cluster records from flag parameters or from a cluster file, both ending in the same
 * create-then-wait step. The file road reads and decodes the YAML, checks type, name and cloud
 * provider in that order, settles the project, and hands everything to CreateAksCluster. The first
 * failure returns at once, so a rejected file never reaches the creation call, and a failed
 * creation is never waited for.
 */
#include "pkg/infra/clustercreate/aks.h"

#include "pkg/infra/cluster/aks/create.h"
#include "pkg/services/documents/cluster_yaml.h"
#include "pkg/services/documents/documents.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::clustercreate {

utils::Result<void> CreateAksCluster(const RoadEnv& env, const std::string& name, const std::string& blueprint,
                                     const std::string& blueprint_version, const std::string& cloud_credentials,
                                     const cluster::aks::AksParams* params, const std::string& project,
                                     const std::string& config, bool wait) {
  auto created = cluster::aks::NewAKSCluster(*env.logger, *env.config, name, blueprint, blueprint_version,
                                             cloud_credentials, params, project, config);
  if (!created) return created;
  return WaitIfAsked(env, wait, name, project);
}

utils::Result<void> handleCreateClusterAKSConfigFile(const RoadEnv& env, const std::string& project,
                                                     const std::string& path, bool wait) {
  auto text = documents::ReadYAMLFileContents(*env.logger, path);
  if (!text) return std::unexpected(text.error());
  auto doc = documents::DecodeClusterYamlConfig(*text);
  if (!doc) return std::unexpected(doc.error());
  if (doc->spec.type != "aks") return utils::Fail(utils::gofmt::Sprintf("cluster types is not aks, type is %s", doc->spec.type));
  if (doc->metadata.name.empty()) return utils::Fail("cluster name is required");
  // An omitted blueprint becomes "default", while an omitted blueprint version is passed on empty.
  std::string blueprint = doc->spec.blueprint.empty() ? "default" : doc->spec.blueprint;
  if (doc->spec.cloudprovider.empty()) return utils::Fail("cloud Provider cannot be empty");
  auto chosen = DocumentProject(*env.config, project, doc->metadata.project);
  if (!chosen) return std::unexpected(chosen.error());
  // The null parameter record goes with the file's text as read: the defaulted blueprint and the
  // chosen project travel as arguments and are not written back into that text.
  return CreateAksCluster(env, doc->metadata.name, blueprint, doc->spec.blueprintversion, doc->spec.cloudprovider,
                          nullptr, *chosen, *text, wait);
}

}  // namespace tkctl::clustercreate
