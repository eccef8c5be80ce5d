/*
 * Turns one job request into a POST for each target cluster once the look-ups it depends on have
 * passed. Create checks the targets, reads the source's agent, the target types and the policies,
 * and only then starts to send. A source cluster or a backup name makes the job a restore, and
 * that one flag decides which body fields are filled. Cluster look-ups go through FindEdge, which
 * narrows the search done by GetEdge to one exact name. The job listing is a separate read path,
 * and no state is kept between calls.
 */
#include "pkg/dataprotection/dpjob/dpjob.h"

#include <algorithm>
#include <cctype>

#include "pkg/infra/cluster/rest.h"
#include "pkg/dataprotection/dpagent/dpagent.h"
#include "pkg/dataprotection/dppolicy/dppolicy.h"
#include "pkg/infra/pelvo/node_action.h"
#include "pkg/runtime/rerror/rerror.h"
#include "utils/gofmt/gofmt.h"
#include "proto/models/replies.rec.h"
#include "utils/json/json.h"

namespace tkctl::dpjob {
namespace {

using nlohmann::ordered_json;
using utils::gofmt::Sprintf;

// GetEdge searches by text and can return other clusters than the one asked for, so only an exact
// name counts. The match is moved out of the local result.
utils::Result<models::EdgeData> FindEdge(log::Logger& logger, const config::Config& cfg, const std::string& name) {
  auto found = GetEdge(logger, cfg, name);
  if (!found) return std::unexpected(found.error());
  for (auto& e : found->first) {
    if (e.Name == name) return std::move(e);
  }
  return utils::Fail(Sprintf("clustername %s does not exist", name));
}

// Restic backs up volumes by default except on the managed cloud and imported clusters,
// whose own snapshots serve.
bool ResticDefault(const std::string& cluster_type) {
  return cluster_type != "azure-aks" && cluster_type != "aws-eks" && cluster_type != "imported";
}

}  // namespace

utils::Result<std::string> DeriveBackupPolicy(const std::string& backup, const std::string& source_cluster) {
  std::string rest = backup;
  // An empty source must skip the loop: find("") matches at once and erasing nothing would repeat
  // for ever.
  if (!source_cluster.empty()) {
    for (size_t at; (at = rest.find(source_cluster)) != std::string::npos;) rest.erase(at, source_cluster.size());
  }
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t dash = rest.find('-', start);
    // At the last part dash is npos, and the huge count makes substr run to the end of the text.
    parts.push_back(rest.substr(start, dash - start));
    if (dash == std::string::npos) break;
    start = dash + 1;
  }
  std::string name;
  if (parts.size() > 3) {
    // Written as i + 3 < size to avoid an unsigned subtraction. With five parts, i takes 0 and 1.
    for (size_t i = 0; i + 3 < parts.size(); ++i) name += (i ? "-" : "") + parts[i];
  }
  // Also catches four parts whose first is empty, as in "-a-b-c".
  if (name.empty()) return utils::Fail(Sprintf("cannot find the backup policy of backup %s", backup));
  return name;
}

utils::Result<void> Create(log::Logger& logger, const config::Config& cfg, const JobArgs& args, std::ostream& out) {
  logger.Debugf("name: %s, policy: %s, cluster: %s , schedule: %s", args.name, args.policy,
                dpagent::Bracketed(args.clusters), args.schedule);
  auto targets = dpagent::CheckClusters(cfg, args.clusters);
  if (!targets) return std::unexpected(targets.error());
  const bool restore = !args.restore_from_backup.empty() || !args.source_cluster.empty();
  // No request of the platform carries both; refused rather than one of them dropped.
  if (restore && !args.schedule.empty()) {
    return utils::Fail("a schedule cannot be given together with a source cluster or a backup to restore");
  }

  std::string agent_name;
  if (!args.source_cluster.empty()) {
    auto source = FindEdge(logger, cfg, args.source_cluster);
    if (!source) return std::unexpected(source.error());
    auto it = source->DataProtection.find("agentName");
    // A source without an agent name only brings a warning; the restore goes on with an empty
    // agentName.
    if (it == source->DataProtection.end()) {
      out << "Please make sure agent is running on source cluster\n";
    } else {
      agent_name = it->second;
    }
  }
  // Runs parallel to targets: entry i belongs to target i, and the send loop relies on that.
  std::vector<bool> restic;
  for (const auto& target : *targets) {
    auto edge = FindEdge(logger, cfg, target);
    if (!edge) return std::unexpected(edge.error());
    restic.push_back(ResticDefault(edge->ClusterType));
  }
  // Any failure of this look-up, not just a missing policy, is reported as a policy that does not
  // exist.
  if (!dppolicy::Get(logger, cfg, args.policy)) return utils::Fail(Sprintf("policy %s does not exist", args.policy));

  std::string storage_location;
  // Stays null when there is no backup policy or it lists no snapshot locations, so the body
  // carries null and not an empty list.
  ordered_json snapshot_locations = nullptr;
  std::string backup_policy = args.backup_policy;
  // A given backup policy wins over the derived one. A restore with only a source cluster has
  // neither.
  if (backup_policy.empty() && !args.restore_from_backup.empty()) {
    auto derived = DeriveBackupPolicy(args.restore_from_backup, args.source_cluster);
    if (!derived) return std::unexpected(derived.error());
    backup_policy = *derived;
  }
  if (!backup_policy.empty()) {
    auto found = dppolicy::Get(logger, cfg, backup_policy);
    if (!found) return utils::Fail(Sprintf("policy %s does not exist", backup_policy));
    storage_location = found->DataProtectionPolicySpec.StorageLocation;
    if (!found->DataProtectionPolicySpec.VolumeSnapshotLocations.empty()) {
      snapshot_locations = found->DataProtectionPolicySpec.VolumeSnapshotLocations;
    }
  }

  const std::string path =
      "/v2/config/project/" + cluster::Seg(cfg.ProjectID) + "/dataProtectionPolicy/" + cluster::Seg(args.policy) + "/deploy";
  for (size_t i = 0; i < targets->size(); ++i) {
    // ordered_json keeps the keys in the order they are set here, and the tests compare the raw
    // text.
    ordered_json body;
    body["clusters"] = ordered_json::array({(*targets)[i]});
    body["schedule"] = !restore && !args.schedule.empty();
    body["scheduleCronJob"] = restore ? "" : args.schedule;
    body["restoreFromBackup"] = restore ? args.restore_from_backup : "";
    body["agentName"] = restore ? agent_name : "";
    body["storageLocation"] = restore ? storage_location : "";
    body["snapshotLocations"] = restore ? snapshot_locations : ordered_json(nullptr);
    if (restore) {
      body["source_cluster"] = args.source_cluster;
      body["restoreType"] = args.restore_type;
    } else {
      // Indexing a vector<bool> gives a proxy object, so it is turned into a plain bool before it
      // goes into the JSON.
      body["defaultVolumesToRestic"] = static_cast<bool>(restic[i]);
    }
    auto reply = cfg.GetAppAuthProfile().AuthAndRequest(path, "POST", body);
    // Stops at the first failed target. Requests already sent for earlier targets are not taken
    // back, and the success line is not printed.
    if (!reply) return std::unexpected(reply.error());
  }
  out << "Request submitted successfully to create job(s).\n";
  return {};
}

utils::Result<std::pair<std::vector<models::EdgeData>, int>> GetEdge(log::Logger&, const config::Config& cfg,
                                                                     const std::string& search) {
  auto found = pelvo::GetEdge(cfg, search);
  if (!found) return std::unexpected(found.error());
  // The count is taken before the vector is moved into the result.
  int n = static_cast<int>(found->size());
  return std::make_pair(std::move(*found), n);
}

utils::Result<std::pair<std::vector<models::DataProtectionActivityData>, int>> ListDataProtectionJob(
    const config::Config& cfg, int limit, int offset) {
  if (limit < 0 || offset < 0) {
    return utils::Fail(Sprintf("provided limit (%d) or offset (%d) cannot be negative", limit, offset));
  }
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(
      "/edge/v1/projects/" + cluster::Seg(cfg.ProjectID) +
          Sprintf("/activityjobs/?dataprotection=1&limit=%d&offset=%d", limit, offset),
      "GET", std::nullopt);
  if (!reply) return utils::Fail(reply.error().Wrap("there was an error while fetching data protection jobs"));
  // An empty reply means no jobs; decoding it would give an error instead.
  if (reply->empty()) return std::make_pair(std::vector<models::DataProtectionActivityData>(), 0);
  auto jobs = cluster::Decode<models::DPJobs>(*reply);
  if (!jobs) return utils::Fail(rerror::CrudErr{"dataprotectionjob", "", "list", ""});
  // Counts the results of this page, not a total reported by the platform.
  int n = static_cast<int>(jobs->Results.size());
  return std::make_pair(std::move(jobs->Results), n);
}

}  // namespace tkctl::dpjob
