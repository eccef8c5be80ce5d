#include "pkg/infra/clusterctl/apply.h"

#include <fmt/format.h>

#include <ostream>
#include <map>

#include "pkg/infra/cluster/reply.h"
#include "pkg/infra/cluster/rest.h"
#include "pkg/infra/cluster/v2cluster.h"
#include "pkg/infra/clusterctl/distribute.h"
#include "pkg/infra/clusterctl/readers.h"
#include "pkg/runtime/record/json.h"

namespace tkctl::clusterctl {

// The reply formatter lives with the cluster client, below this folder.
using cluster::printClusterCTLResponse;
using cluster::prettyError;

namespace {

constexpr std::string_view kInstallerFailed = "Installer failed to run on nodes";

wait::Outcome Failed(std::string text, utils::Error e) { return {std::move(text), std::unexpected(std::move(e))}; }

// The v2 road: the document encoded in a JSON body, with the gateway (EKS Anywhere on
// bare metal) or the cluster template (GKE) it names.
wait::Outcome ApplyV2(log::Logger& logger, const config::Config& config, const std::string& project,
                      const std::string& type, const std::string& cluster_name, const std::string& document,
                      std::ostream& out) {
  logger.Debugw("v2 cluster", "Infra-API", "infra-apiserver");
  nlohmann::ordered_json spec = {{"clusterType", type}, {"config", record::json::Base64(document)}};
  if (type == "Eksa_bm") {
    auto gateway = getGatewayName(document);
    if (!gateway) return Failed("", gateway.error());
    if (!gateway->empty()) {
      spec["gatewayName"] = *gateway;
    } else {
      auto id = getGatewayID(document);
      if (!id) return Failed("", id.error());
      if (id->empty()) return Failed("", utils::Error("invalid resource: No gateway name or ID specified in spec"));
      spec["gatewayID"] = *id;
    }
  } else if (type == "Gke") {
    auto ref = findClusterTemplateFromConfigFileBytes(document);
    if (!ref) return Failed("", ref.error());
    if (!ref->first.empty() && !ref->second.empty()) {
      spec["clusterTemplateRef"] = {{"name", ref->first}, {"version", ref->second}};
      spec["inputType"] = 2;
      spec["shortConfig"] = document;
    }
  }
  std::string path = "/v2/infra/project/" + cluster::Seg(project) + "/clusterctl";
  logger.Debugw("uri", "uri", path);
  auto reply = config.GetAppAuthProfile().AuthAndRequest(path, "POST", nlohmann::ordered_json{{"spec", spec}});
  if (!reply) return Failed("", reply.error());
  printClusterCTLResponse(cluster_name, *reply, out);
  return {*reply, {}};
}

}  // namespace

wait::Outcome Apply(log::Logger& logger, const config::Config& config, const std::string& cluster_name,
                    const std::string& document, const ApplyFlags& flags, std::ostream& out,
                    const ApplyEnv& env) {
  SshNodeWork over_ssh(env.node);
  NodeWork& nodes = env.nodes != nullptr ? *env.nodes : over_ssh;

  std::map<std::string, std::string> query;
  if (flags.dry_run) query["dry_run"] = "true";
  query["user_agent"] = flags.user_agent;
  if (!flags.external_sharing.empty()) query["cluster_sharing_external"] = flags.external_sharing;

  // A project the document names but that cannot be resolved falls back to the configured
  // one; the failure is only logged.
  std::string project = config.ProjectID;
  auto named = findProjectIDFromConfigFileBytes(config, document);
  if (named && !named->empty()) project = *named;
  if (named) {
    logger.Debugw("Project ID", "id", project);
  } else {
    logger.Debugw("Project ID", "id", project, "err", named.error().Text());
  }

  std::string type;
  auto found = findClusterTypeFromConfigFileBytes(document);
  if (found) {
    type = *found;
    logger.Debugw("clusterType ", "clusterType", type);
  } else {
    logger.Debugw("clusterType ", "clusterType", type, "err", found.error().Text());
    if (found.error().Text() != kNoType) return Failed("", found.error());
  }

  const bool pelvo = type == "pelvo";
  if (pelvo) {
    if (auto r = nodes.PreValidateConfig(config, project, document); !r) return Failed("", r.error());
  }

  if (flags.pre_checks) {
    if (!pelvo) return {"", {}};
    auto copied = nodes.CopyFilesToNodes(config, "", project, document, flags.force, true, false, std::nullopt);
    if (copied.error) return Failed(copied.text, *copied.error);
    printClusterCTLResponse(cluster_name, copied.text, out);
    if (!copied.all_succeeded) return Failed(copied.text, utils::Error(std::string(kInstallerFailed)));
    return {copied.text, {}};
  }

  if (cluster::IsV2ClusterType(type)) return ApplyV2(logger, config, project, type, cluster_name, document, out);

  // Documents can hold node credentials and keys: the log names the document by its size.
  logger.Debugw("ClusterCTL request", "cluster", cluster_name, "dryRun", flags.dry_run, "config",
                fmt::format("<{} bytes>", document.size()));
  std::string path = "/edge/v1/projects/" + cluster::Seg(project) + "/clusterctl/";
  auto sent = config.GetAppAuthProfile().AuthAndPostData(path, "POST", "application/yaml", query, document);
  std::string reply = sent ? *sent : std::string();
  bool apply_failed = false;
  std::optional<utils::Error> apply_error;
  if (!sent) {
    const std::string text = sent.error().Text();
    bool provisioning = text.find("partially provisioned") != std::string::npos ||
                        text.find("Active Provisioning is in progress") != std::string::npos;
    if (!(pelvo && provisioning)) return Failed(reply, utils::Error(prettyError(text)));
    apply_failed = true;
    apply_error = sent.error();
  }
  if (!(pelvo && !flags.dry_run)) printClusterCTLResponse(cluster_name, reply, out);

  bool success = true;
  std::optional<utils::Error> failure_detail;
  if (pelvo && !flags.dry_run) {
    auto copied = nodes.CopyFilesToNodes(config, reply, project, document, flags.force, false, apply_failed, apply_error);
    if (copied.error) return Failed(copied.text, *copied.error);
    printClusterCTLResponse(cluster_name, copied.text, out);
    reply = copied.text;
    success = copied.all_succeeded;
    failure_detail = copied.detail;
    // The node work has taken the refusal into account: its outcome is the apply's.
    apply_error.reset();
  }
  if (flags.wait && success) {
    wait::Options options = env.wait;
    options.logger = &logger;
    config::Config in_project = config;
    in_project.ProjectID = project;
    return wait::WaitForApply(in_project, reply, options);
  }
  if (!success) {
    std::string failed(kInstallerFailed);
    return Failed(reply, failure_detail ? failure_detail->Wrap(std::move(failed)) : utils::Error(std::move(failed)));
  }
  if (apply_error) return Failed(reply, *apply_error);
  return {reply, {}};
}

wait::Outcome Status(log::Logger& logger, const config::Config& config, const std::string& task_set_id,
                     std::ostream& out) {
  logger.Debugw("ClusterCTL Status request", "Task Set ID", task_set_id);
  std::string path =
      "/edge/v1/projects/" + cluster::Seg(config.ProjectID) + "/clusterctl/taskset/" + cluster::Seg(task_set_id) + "/";
  auto reply = config.GetAppAuthProfile().AuthAndRequest(path, "GET", std::nullopt);
  if (!reply) return Failed("", reply.error());
  printClusterCTLResponse("", *reply, out);
  return {std::move(*reply), {}};
}

}  // namespace tkctl::clusterctl
