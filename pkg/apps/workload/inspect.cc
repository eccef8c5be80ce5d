/*
 * Finds one workload by its exact name in the project's list, fetches its aggregate status and
 * prints a row per cluster state. GetV2Workload drives this: the list is read first, so an unknown
 * name ends the run before a status request, and that summary supplies the namespace and type of
 * the rows. The status is flattened into states, split into parallel cluster and status vectors,
 * and handed to PrintWorkload, whose table and JSON or YAML forms share one row builder.
 */
#include "pkg/apps/workload/inspect.h"

#include <set>

#include "pkg/services/authprofile/profile.h"
#include "pkg/services/config/config.h"
#include "pkg/services/printer/printer.h"
#include "pkg/services/printer/view.h"
#include "pkg/runtime/rerror/rerror.h"
#include "pkg/apps/workload/lookup.h"
#include "utils/gofmt/gofmt.h"
#include "utils/url.h"

namespace tkctl::workload {
namespace {

using utils::gofmt::Sprintf;
using utils::json::Value;

// A workload on each cluster it was published to; the rows of the JSON and YAML forms too.
constinit const printer::StaticViewRow kWorkloadStatusRow{[] {
  // Each pair is a column title and the key it shows; the keys must stay equal to the ones Row
  // writes, or the column finds no value.
  return printer::ViewRow{{
      {"Name", "name"},
      {"Namespace", "namespace"},
      {"Cluster Name", "clusterName"},
      {"Status", "status"},
      {"Type", "type"},
  }};
}};

// An empty value leaves its key out instead of storing "": the Not Ready row has cluster "", so
// its JSON form carries no clusterName.
Value Row(const std::string& name, const std::string& ns, const std::string& cluster, const std::string& status,
          const std::string& type) {
  Value row = Value::object();
  auto put = [&](const char* key, const std::string& v) {
    if (!v.empty()) row[key] = v;
  };
  put("name", name);
  put("namespace", ns);
  put("clusterName", cluster);
  put("status", status);
  put("type", type);
  return row;
}

}  // namespace

// Ids are not compared and the first match is taken. The search covers just what the query's page
// returns, so a workload beyond it counts as not found.
utils::Result<models::WorkloadBasicInfo> GetWorkloadBasicInfo(const context::Call& call,
                                                              const documents::ListQuery& query,
                                                              const std::string& project_id, const std::string& name) {
  auto reply = ListWorkloads(call, query, project_id);
  if (!reply) return std::unexpected(reply.error());
  models::WorkloadBasicInfoList list;
  if (auto decoded = list.UnmarshalJSON(*reply); !decoded) return std::unexpected(decoded.error());
  for (auto& info : list.Result)
    if (info.Name == name) return std::move(info);
  return utils::Fail(Sprintf("could not find workload %s", name));
}

std::vector<models::ClusterPublishStatus> GetClusterWorkloadStatus(const models::WorkloadAggregateStatus& status) {
  std::vector<models::ClusterPublishStatus> out;
  // Drift only changes the text of a ready cluster, so those names are gathered first. Ready a, b
  // with drifted b, failed c and assigned a, b, c, d give a Ready, b Ready (Drifted), c Failed, d
  // In Progress. Only the assigned list is checked against `seen`, so a cluster both ready and
  // failed gets two entries.
  std::set<std::string> drifted, seen;
  for (const auto& c : status.DriftedClusters) drifted.insert(c.ClusterName);
  auto add = [&](const std::string& cluster, const char* state) {
    models::ClusterPublishStatus s;
    s.Name = cluster;
    s.Status = state;
    out.push_back(std::move(s));
    seen.insert(cluster);
  };
  for (const auto& c : status.ReadyClusters) add(c.ClusterName, drifted.count(c.ClusterName) ? "Ready (Drifted)" : "Ready");
  for (const auto& c : status.FailedClusters) add(c.ClusterName, "Failed");
  for (const auto& c : status.AssignedClusters)
    if (!seen.count(c.ClusterName)) add(c.ClusterName, "In Progress");
  return out;
}

std::string DisplayType(const std::string& platform_type) {
  if (platform_type == "NativeHelm" || platform_type == "HelmInGitRepo" || platform_type == "HelmInHelmRepo")
    return "Helm3";
  if (platform_type == "NativeYaml" || platform_type == "YamlInGitRepo") return "Yaml";
  return platform_type;
}

utils::Result<void> PrintWorkload(const context::Call& call, const std::string& name, const std::string& ns,
                                  const std::string& type, const std::vector<std::string>& clusters,
                                  const std::vector<std::string>& statuses) {
  // One index reads both vectors below, so unequal lengths are refused before anything is printed.
  if (clusters.size() != statuses.size()) return utils::Fail("unable to display workloads");
  const std::string shown = DisplayType(type);
  if (call.Globals.OutputGiven) {
    Value rows = Value::array();
    for (size_t i = 0; i < clusters.size(); ++i) rows.push_back(Row(name, ns, clusters[i], statuses[i], shown));
    const auto form = printer::ParseForm(call.Globals.Output, printer::Dialect::kWords);
    auto [handled, printed] = printer::PrintRecord(form, rows, call.Out);
    if (!handled) return utils::Fail(printer::kUnsupportedFormat);
    return printed;
  }
  printer::ViewTable table(kWorkloadStatusRow);
  for (size_t i = 0; i < clusters.size(); ++i) table.Add(Row(name, ns, clusters[i], statuses[i], shown));
  table.Print(call.Out);
  return {};
}

utils::Result<void> GetV2Workload(const context::Call& call, const documents::ListQuery& query,
                                  const std::string& name) {
  // Without a project the list below fails and says why.
  const std::string project_id = config::ResolveProjectId(call.Config, call.Globals.Project, true).value_or("");
  auto info = GetWorkloadBasicInfo(call, query, project_id, name);
  if (!info) return std::unexpected(info.error());
  auto show = [&](const std::vector<std::string>& clusters, const std::vector<std::string>& statuses) {
    return PrintWorkload(call, name, info->Namespace, info->Type, clusters, statuses);
  };
  const std::string path =
      "/v2/config/project/" + utils::PathSegment(project_id) + "/aggregate/status/" + utils::PathSegment(name);
  auto reply = call.Config.GetAppAuthProfile().AuthAndRequest(path, "GET", std::nullopt);
  if (!reply) {
    // A missing status is recognised by the error's kind or, failing that, by its text; other
    // failures, such as a 500, end here.
    if (!reply.error().Is(authprofile::ErrResourceDoesNotExist) &&
        reply.error().Text().find("resource does not exist") == std::string::npos)
      return utils::Fail(Sprintf("Failed to get workload %s. Was the workload published?", name));
    // The list is read again to tell an unpublished workload from one that is gone; only a
    // reference that still resolves gets the Not Ready row.
    if (!GetWorkloadIdFromName(call, query, project_id, name))
      return std::unexpected(utils::Error(rerror::ResourceNotFound{"workload", name}));
    return show({""}, {"Not Ready"});
  }
  models::WorkloadAggregateStatus status;
  if (auto decoded = status.UnmarshalJSON(*reply); !decoded) return std::unexpected(decoded.error());
  const auto states = GetClusterWorkloadStatus(status);
  // A status that decodes but lists no ready, failed or assigned cluster is shown like a missing
  // one.
  if (states.empty()) return show({""}, {"Not Ready"});
  std::vector<std::string> clusters, statuses;
  for (const auto& s : states) {
    clusters.push_back(s.Name);
    statuses.push_back(s.Status);
  }
  return show(clusters, statuses);
}

}  // namespace tkctl::workload
