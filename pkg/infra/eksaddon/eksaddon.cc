#include "pkg/infra/eksaddon/eksaddon.h"

#include "pkg/infra/cluster/edge_request.h"
#include "pkg/services/config/config.h"
#include "pkg/runtime/log/log.h"

namespace tkctl::eksaddon {
namespace {

using Json = nlohmann::ordered_json;

Json AddonBody(const std::string& name, const std::string& version, const std::string& role_arn,
               const std::optional<std::vector<std::string>>& policy_arns, bool force, bool wait) {
  Json body = Json::object();
  if (!name.empty()) body["name"] = name;
  if (!version.empty()) body["version"] = version;
  if (!role_arn.empty()) body["serviceAccountRoleARN"] = role_arn;
  if (policy_arns) body["attachPolicyARNs"] = *policy_arns;
  body["force"] = force;
  body["wait"] = wait;
  return body;
}

void LogInputs(log::Logger& logger, const std::string& cluster, const std::string& name, const std::string& version,
               const std::string& role_arn, bool force, bool wait) {
  logger.Debugf("cluster: %s, addon: %s, version: %s, service account role ARN: %s, force: %t, wait: %t", cluster, name, version, role_arn, force, wait);
}

}  // namespace

utils::Result<void> Create(log::Logger& logger, const config::Config& cfg, const std::string& cluster,
                           const std::string& name, const std::string& version, const std::string& role_arn,
                           const std::optional<std::vector<std::string>>& policy_arns, bool force, bool wait,
                           std::ostream& out) {
  LogInputs(logger, cluster, name, version, role_arn, force, wait);
  return cluster::WriteBelowCluster(cfg, cluster, "addons", "POST",
                                    AddonBody(name, version, role_arn, policy_arns, force, wait),
                                    "Request submitted successfully to create EKS Managed Addons.", out);
}

utils::Result<void> Update(log::Logger& logger, const config::Config& cfg, const std::string& cluster,
                           const std::string& name, const std::string& version, const std::string& role_arn,
                           const std::optional<std::vector<std::string>>& policy_arns, bool force, bool wait,
                           std::ostream& out) {
  LogInputs(logger, cluster, name, version, role_arn, force, wait);
  return cluster::WriteBelowCluster(cfg, cluster, "addons", "PUT",
                                    AddonBody(name, version, role_arn, policy_arns, force, wait),
                                    "Request submitted successfully to update EKS Managed Addon.", out);
}

utils::Result<void> Delete(log::Logger&, const config::Config& cfg, const std::string& cluster,
                           const std::string& name, bool preserve, std::ostream& out) {
  Json body = {{"name", name}, {"preserve", preserve}};
  return cluster::WriteBelowCluster(cfg, cluster, "addons", "DELETE", body,
                                    "Request submitted successfully to delete EKS Managed Addon.", out);
}

utils::Result<std::string> Get(log::Logger&, const config::Config& cfg, const std::string& cluster) {
  return cluster::RequestBelowCluster(cfg, cluster, cfg.ProjectID, "addons", "GET", std::nullopt);
}

}  // namespace tkctl::eksaddon
