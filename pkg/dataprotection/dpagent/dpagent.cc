/*
 * Manages data-protection agents through REST calls below one project path. Create and Update turn
 * a credential name into its numbers, fill an agent record and send it; Deploy and UnDeploy share
 * one check of the agent and clusters before they post the cluster list. Names are checked first,
 * so a bad one is refused before the changing request goes out. No state is kept between calls:
 * the project and access profile come from the configuration passed in.
 */
#include "pkg/dataprotection/dpagent/dpagent.h"

#include <algorithm>

#include "pkg/infra/cloudprovider/cloudprovider.h"
#include "pkg/infra/cluster/lookup.h"
#include "pkg/infra/cluster/rest.h"
#include "pkg/infra/cluster/rest_records.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::dpagent {
namespace {

namespace records = cluster::records;

using utils::gofmt::Sprintf;

// Project and agent names go through cluster::Seg before they become path segments; callers append
// the agent's segment and the action to this.
std::string Base(const std::string& project) {
  return "/v2/config/project/" + cluster::Seg(project) + "/dataprotection";
}

// Empty parts are kept: "a,,b" gives three entries and an empty text gives one empty entry. With
// trim, "a, b" gives "a" and "b"; without it the second is " b".
std::vector<std::string> Split(const std::string& s, bool trim) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    size_t at = s.find(',', start);
    // For the last part find gives npos; the length is then far too large and substr cuts it at
    // the end of the text.
    std::string part = s.substr(start, at - start);
    if (trim) {
      const char* ws = " \t\r\n\v\f";
      auto b = part.find_first_not_of(ws);
      part = b == std::string::npos ? "" : part.substr(b, part.find_last_not_of(ws) - b + 1);
    }
    out.push_back(std::move(part));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return out;
}

// The zeros stand for no credential, the result of an empty name.
struct Credential {
  long long provider = 0;
  long long int_id = 0;
};

utils::Result<Credential> FindCredential(const config::Config& cfg, const std::string& name) {
  // An empty name is valid and skips the lookup, so the record is sent with provider "0" and
  // credential id 0.
  if (name.empty()) return Credential{};
  auto found = cloudprovider::GetCloudProvider(cfg, name, cfg.ProjectID);
  // Whatever made the lookup fail, the caller sees this message, not the underlying error.
  if (!found) return utils::Fail(Sprintf("cloudCredentials %s does not exist", name));
  return Credential{found->Provider, found->IntID};
}

// The checks shared by Deploy and UnDeploy. The agent comes first, so when both it and a cluster
// are wrong the agent is named.
utils::Result<std::vector<std::string>> Targets(log::Logger& logger, const config::Config& cfg,
                                                const std::string& name, const std::vector<std::string>& clusters) {
  logger.Debugf("name: %s, clusterName: %s", name, Bracketed(clusters));
  // A failed read for any reason is reported as a missing agent. An empty name skips this read.
  if (!name.empty() && !Get(logger, cfg, name)) return utils::Fail(Sprintf("agent name %s does not exist", name));
  return CheckClusters(cfg, clusters);
}

}  // namespace

std::string Bracketed(const std::vector<std::string>& names) {
  std::string out = "[";
  // The space goes before each name but the first: two names give "[a b]", none gives "[]".
  for (size_t i = 0; i < names.size(); ++i) out += (i ? " " : "") + names[i];
  return out + "]";
}

// Stops at the first unknown cluster and names it. Order and duplicates are kept; each non-empty
// name costs one lookup.
utils::Result<std::vector<std::string>> CheckClusters(const config::Config& cfg, const std::vector<std::string>& names) {
  std::vector<std::string> out;
  for (const auto& n : names) {
    if (n.empty()) continue;
    if (!cluster::GetCluster(cfg, n, cfg.ProjectID, "")) return utils::Fail(Sprintf("cluster %s does not exist", n));
    out.push_back(n);
  }
  // Also catches a list made up of empty names, such as the one left by {"", ""}.
  if (out.empty()) return utils::Fail("at least one cluster name is required");
  return out;
}

// Resolves the credential, fetches the offered versions, picks one, then posts the new record;
// each step returns its error before the next begins.
utils::Result<void> Create(log::Logger& logger, const config::Config& cfg, const AgentArgs& args, std::ostream& out) {
  logger.Debugf("name: %s, cloudCredentials: %s", args.name, args.cloud_credentials);
  auto cred = FindCredential(cfg, args.cloud_credentials);
  if (!cred) return std::unexpected(cred.error());
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest("/v2/config/dataprotection/versions", "GET", std::nullopt);
  if (!reply) return std::unexpected(reply.error());
  auto offered = cluster::Decode<models::SupportedDataProtectionVersions>(*reply);
  if (!offered) return utils::Fail(offered.error().Wrap("failed to parse response"));
  std::vector<std::string> names;
  std::string default_version;
  for (const auto& v : offered->SupportedDataProtectionVersions_) {
    names.push_back(v.VersionName);
    // If several versions are marked as default, the last one wins; if none is, default_version
    // stays empty.
    if (v.DefaultVersion) default_version = v.VersionName;
  }
  std::string version = args.version;
  if (version.empty()) {
    out << "Creating dp-agent with default version  " << default_version << "\n";
    version = default_version;
  } else if (std::find(names.begin(), names.end(), version) == names.end()) {
    // The match is exact and case-sensitive, and the message lists the offered names in the
    // platform's order.
    return utils::Fail(Sprintf("Version: %s is not supported, Supported Versions: %s", version, Bracketed(names)));
  }

  models::DataProtection agent;
  agent.TovikMeta.Name = args.name;
  auto& spec = agent.DataProtectionSpec;
  spec.Image.Repository = "velero/velero";
  spec.Image.Tag = version;
  spec.Image.PullPolicy = "IfNotPresent";
  // The provider is a number in the credential but text in the agent record.
  spec.Provider = std::to_string(cred->provider);
  spec.CloudCredentialsID = cred->int_id;
  // Restic does not run beside an Azure credential.
  spec.DeployRestic = cred->provider == 3 ? false : args.enable_onprem;
  spec.Restic.PodVolumePath = "/var/lib/kubelet/pods";
  spec.Restic.Privileged = true;
  // An empty argument becomes a list with one empty string, not an empty list.
  spec.OptionalFeatures = Split(args.optional_features, true);
  spec.CustomerKey = args.customer_key;
  return records::SendRecord(cfg, Base(cfg.ProjectID), "POST", agent,
                             "Request submitted successfully to create data agent(s).", out);
}

// A read, change and write of the whole record: starting from the stored agent keeps the settings
// that are not assigned here. A change made by someone else between the read and the PUT can be
// overwritten.
utils::Result<void> Update(log::Logger& logger, const config::Config& cfg, const AgentArgs& args, std::ostream& out) {
  logger.Debugf("name: %s, cloudCredentials: %s", args.name, args.cloud_credentials);
  auto cred = FindCredential(cfg, args.cloud_credentials);
  if (!cred) return std::unexpected(cred.error());
  auto agent = Get(logger, cfg, args.name);
  if (!agent) return std::unexpected(agent.error());
  // Clears the status that came with the read, so the old one is not sent back as part of the
  // update.
  agent->DataProtectionStatus = {};
  agent->TovikMeta.Name = args.name;
  agent->DataProtectionSpec.Provider = std::to_string(cred->provider);
  agent->DataProtectionSpec.CloudCredentialsID = cred->int_id;
  agent->DataProtectionSpec.DeployRestic = args.enable_onprem;
  return records::SendRecord(cfg, Base(cfg.ProjectID) + "/" + cluster::Seg(args.name), "PUT", *agent,
                             "Request submitted successfully to update the data agent.", out);
}

// The logger is not used; Update and Targets call this too, the latter just to learn whether the
// agent exists.
utils::Result<models::DataProtection> Get(log::Logger&, const config::Config& cfg, const std::string& name) {
  return records::Get<models::DataProtection>(cfg, Base(cfg.ProjectID) + "/" + cluster::Seg(name), name);
}

utils::Result<std::pair<std::vector<models::DataProtection>, int>> ListDataProtection(const config::Config& cfg,
                                                                                      int limit, int offset) {
  return records::List<models::DataProtectionList>(cfg, Base(cfg.ProjectID), limit, offset,
                                                   "data protection agents", "dataprotection");
}

utils::Result<void> Delete(log::Logger&, const config::Config& cfg, const std::string& name, std::ostream& out) {
  return records::Send(cfg, Base(cfg.ProjectID) + "/" + cluster::Seg(name), "DELETE", std::nullopt,
                       "Request submitted successfully to delete data agent.", out);
}

utils::Result<void> Deploy(log::Logger& logger, const config::Config& cfg, const std::string& name,
                           const std::vector<std::string>& clusters, std::ostream& out) {
  auto targets = Targets(logger, cfg, name, clusters);
  if (!targets) return std::unexpected(targets.error());
  // The inner pair makes nlohmann build an object, {"clusters":["a","b"]}, rather than an array.
  // It holds the checked names, without the empty ones.
  nlohmann::ordered_json body = {{"clusters", *targets}};
  return records::Send(cfg, Base(cfg.ProjectID) + "/" + cluster::Seg(name) + "/deploy", "POST", body,
                       "Request submitted successfully to deploy data agent(s) to cluster.", out);
}

utils::Result<void> UnDeploy(log::Logger& logger, const config::Config& cfg, const std::string& name,
                             const std::vector<std::string>& clusters, std::ostream& out) {
  auto targets = Targets(logger, cfg, name, clusters);
  if (!targets) return std::unexpected(targets.error());
  // Printed before the request, so the list appears even when the request then fails.
  out << Bracketed(*targets) << "\n";
  nlohmann::ordered_json body = {{"clusters", *targets}};
  return records::Send(cfg, Base(cfg.ProjectID) + "/" + cluster::Seg(name) + "/undeploy", "POST", body,
                       "Request submitted successfully to undeploy data agent(s) to cluster.", out);
}

// Works on the project_id argument, not the configuration's project, and checks neither the agent
// nor the clusters beforehand; errors from the platform come back through the reply.
utils::Result<void> UpgradeDPAgent(const config::Config& cfg, const std::string& name, const std::string& project_id,
                                   const std::string& version, const std::string& clusters, const std::string& features,
                                   const std::string& customer_key) {
  models::UpgradeDataProtectionRequest req;
  req.TovikMeta.Name = name;
  req.Version = version;
  // Without this test Split would turn an empty text into one empty cluster name; as it is,
  // Clusters keeps its initial value.
  if (!clusters.empty()) req.Clusters = Split(clusters, false);
  req.OptionalFeatures = Split(features, true);
  req.CustomerKey = customer_key;
  auto body = cluster::Body(req);
  if (!body) return std::unexpected(body.error());
  // Sent directly, with the reply text dropped on success, which is what keeps this call silent.
  auto reply =
      cfg.GetAppAuthProfile().AuthAndRequest(Base(project_id) + "/" + cluster::Seg(name) + "/upgrade", "POST", *body);
  if (!reply) return std::unexpected(reply.error());
  return {};
}

}  // namespace tkctl::dpagent
