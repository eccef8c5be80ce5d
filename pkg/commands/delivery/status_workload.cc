// `status workload`: how far a workload has got on its clusters. The default view is one
// row per cluster, the summary view one state for the whole workload, and the detailed
// view the workload's Kubernetes objects on each cluster with their latest condition,
// followed by the events of the namespaces those objects live in.
#include <algorithm>
#include <map>
#include <set>

#include "pkg/services/authprofile/profile.h"
#include "pkg/services/authprofile/signer.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"
#include "pkg/commands/delivery/common.h"
#include "pkg/commands/delivery/views.h"
#include "pkg/services/config/config.h"
#include "pkg/hub/client/factory/factory.h"
#include "pkg/runtime/log/log.h"
#include "pkg/services/output/print.h"
#include "pkg/services/printer/printer.h"
#include "pkg/services/printer/view.h"
#include "pkg/runtime/rerror/rerror.h"
#include "pkg/apps/workload/lookup.h"
#include "proto/models/workload.rec.h"
#include "utils/gofmt/gofmt.h"
#include "utils/url.h"
#include "utils/yaml/yaml.h"
#include "proto/types/hub/appspb/apps.clients.h"

namespace tkctl::commands::delivery {
namespace {

using utils::gofmt::Sprintf;
using Json = utils::json::Value;

// The per-cluster rows of the default view, and whether the placement matched no cluster.
struct ClusterRows {
  std::vector<models::ClusterPublishStatus> rows;
  int ready = 0, failed = 0, in_progress = 0;
  bool scheduled = false, any_assigned = false;
};

ClusterRows BuildRows(const models::WorkloadAggregateStatus& status) {
  ClusterRows out;
  for (const auto& c : status.Conditions)
    if (c.Type == "WorkloadSnapshotSchedule" && c.Status == "Success") out.scheduled = true;
  auto listed = [&](const std::string& name) {
    return std::any_of(out.rows.begin(), out.rows.end(), [&](const auto& r) { return r.Name == name; });
  };
  for (const auto& c : status.ReadyClusters) {
    const bool drifted = std::any_of(status.DriftedClusters.begin(), status.DriftedClusters.end(),
                                     [&](const auto& d) { return d.ClusterName == c.ClusterName; });
    models::ClusterPublishStatus row;
    row.Name = c.ClusterName;
    row.Status = drifted ? "Ready(Drifted)" : "Ready";
    out.rows.push_back(row);
    ++out.ready;
  }
  for (const auto& c : status.FailedClusters) {
    models::ClusterPublishStatus row;
    row.Name = c.ClusterName;
    row.Status = "Failed";
    row.Info = c.Reason;
    out.rows.push_back(row);
    ++out.failed;
  }
  for (const auto& c : status.AssignedClusters) {
    if (c.Reason == "assigned") out.any_assigned = true;
    if (listed(c.ClusterName)) continue;
    models::ClusterPublishStatus row;
    row.Name = c.ClusterName;
    row.Status = "InProgress";
    out.rows.push_back(row);
    ++out.in_progress;
  }
  return out;
}

std::string SummaryState(const ClusterRows& r) {
  if (r.ready > 0) return r.in_progress == 0 && r.failed == 0 ? "Ready" : "PartiallyReady";
  if (r.in_progress > 0) return "InProgress";
  return "Failed";
}

// A Kubernetes namespace name: a DNS label of lower-case letters, digits and '-', at most
// 63 characters, starting and ending with a letter or digit.
bool IsDNSLabel(std::string_view s) {
  if (s.empty() || s.size() > 63 || s.front() == '-' || s.back() == '-') return false;
  return std::all_of(s.begin(), s.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; });
}

std::string Base64URL(std::string_view text) {
  std::string out = authprofile::Base64(text);
  std::replace(out.begin(), out.end(), '+', '-');
  std::replace(out.begin(), out.end(), '/', '_');
  return out;
}

std::string Trim(std::string_view s) {
  const auto b = s.find_first_not_of(" \t\r\n\v\f");
  if (b == std::string_view::npos) return "";
  return std::string(s.substr(b, s.find_last_not_of(" \t\r\n\v\f") - b + 1));
}

// The text after the first "Error:", up to the next one.
std::string ErrorReason(const std::string& status) {
  const auto start = status.find("Error:") + 6;
  const auto next = status.find("Error:", start);
  return Trim(std::string_view(status).substr(start, next == std::string::npos ? std::string::npos : next - start));
}

bool Later(const record::Time& a, const record::Time& b) {
  return a.seconds != b.seconds ? a.seconds > b.seconds : a.nanos > b.nanos;
}

// The condition updated last (the first of those updated at the same time), in compact
// JSON; "-" without conditions.
std::string LatestCondition(const models::ObjectsSummaries& object) {
  const auto& conditions = object.ObjectStatus.Conditions;
  if (conditions.empty()) return "-";
  const models::ObjectConditions* latest = &conditions.front();
  for (const auto& c : conditions)
    if (Later(c.LastUpdateTime, latest->LastUpdateTime)) latest = &c;
  return latest->MarshalJSON().value_or("-");
}

// A record in its two printed forms.
template <class R>
printer::RecordForms FormsOf(const R& rec) {
  printer::RecordForms forms;
  forms.json = utils::json::Parse(rec.MarshalJSON().value_or("null")).value_or(Json());
  forms.yaml = utils::yaml::Load(rec.MarshalYAML().value_or("null")).value_or(Json());
  return forms;
}

class StatusWorkloadOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  void AddFlags(cli::Command& cmd) override {
    cmd.PersistentFlags().BoolVar(&summary_, "summary", "s", false, "Show workload status summary");
    cmd.PersistentFlags().BoolVar(&detailed_, "detailed", "", false, "Show detailed workload status");
    cmd.PersistentFlags().StringVar(&clusters_, "clusters", "", "", "Filter workload status for cluster names mentioned");
  }


  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    const std::string& name = args[0];
    auto project = commands::GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return utils::Fail("failed to list workloads");
    if (detailed_) return Detailed(cmd, *project, name);
    return Default(cmd, *project, name);
  }

 private:
  authprofile::Profile Profile() { return factory_.Config().GetAppAuthProfile(); }

  utils::Result<void> Default(cli::Command& cmd, const std::string& project, const std::string& name) {
    auto reply = Profile().AuthAndRequest(
        Sprintf("/v2/config/project/%s/aggregate/status/%s", utils::PathSegment(project), utils::PathSegment(name)),
        "GET", std::nullopt);
    if (!reply) {
      if (reply.error().Text().find("resource does not exist") == std::string::npos)
        return utils::Fail(
            Sprintf("Failed to get workload published status for workload %s. Was the workload published?", name));
      if (auto known = workload::GetWorkloadIdFromName(factory_.Call(cmd), ReadListQuery(cmd), project, name); !known) {
        factory_.RecordExit(known.error());
        return std::unexpected(utils::Error(rerror::ResourceNotFound{"workload", name}));
      }
      cmd.OutOrStdout() << "NOT READY\n";
      return {};
    }
    models::WorkloadAggregateStatus status;
    if (auto decoded = status.UnmarshalJSON(*reply); !decoded) return std::unexpected(decoded.error());
    const auto rows = BuildRows(status);
    if (rows.scheduled && !rows.any_assigned) return utils::Fail("no clusters match the workload placement");
    if (rows.rows.empty()) return utils::Fail(Sprintf("Workload %s is still being published", name));

    utils::Result<std::string> encoded;
    printer::LayoutFn layout;
    if (summary_) {
      models::ClusterPublishStatusSummaryResult result;
      result.Result.emplace_back().Status = SummaryState(rows);
      encoded = result.MarshalJSON();
      layout = std::bind_front(workload::NewWorkloadPublishStatusSummarySpec, std::ref(factory_.Logger()));
    } else {
      models::ClusterPublishStatusResult result;
      result.Result = rows.rows;
      encoded = result.MarshalJSON();
      layout = std::bind_front(workload::NewWorkloadPublishStatusSpec, std::ref(factory_.Logger()));
    }
    if (!encoded) return utils::Fail(Sprintf("failed to parse the result. Error: %s", encoded.error().Text()));
    if (auto printed = printer::PrintList(ReadGlobalOptions(cmd).Output, *encoded, layout, factory_.Logger(),
                                          cmd.OutOrStdout());
        !printed)
      return printed;
    Log().Infof("End [%s %s]", cmd.CommandPath(), name);
    return {};
  }

  // The typed road knows the workload: a failure here ends the command.
  utils::Result<void> CheckTypedWorkload(const cli::Command& cmd, const std::string& name) {
    Log().Infow("checking if the workload is a v3 one", "Workload Name", name);
    // The same client as every typed call: the configured certificate check holds here too.
    namespace factory = hub::client::factory;
    auto call = factory::Connect(factory::RunConnection(factory_.Call(cmd)), "apps.plexora/v3");
    if (!call) return std::unexpected(call.error());
    const std::string project = factory_.Config().ProjectName;
    if (project.empty()) return utils::Fail("failed to determine the project name");
    auto got = call->client->AppsV3().Workload().Status(call->context, {.Name = name, .Project = project});
    if (!got) return std::unexpected(got.error());
    return {};
  }

  utils::Result<void> Detailed(cli::Command& cmd, const std::string& project, const std::string& name) {
    auto& out = cmd.OutOrStdout();
    auto known = workload::GetWorkloadIdAndTypeFromName(factory_.Call(cmd), ReadListQuery(cmd), project, name);
    if (!known) factory_.RecordExit(known.error());
    if (known && known->second == "Helm") {
      out << "Helm2 workload type is not supported yet.\n";
      return {};
    }
    if (!known)
      if (auto typed = CheckTypedWorkload(cmd, name); !typed) return typed;
    Log().Infow("status workload --detailed URL arguments", "Project ID", project, "Workload Name", name,
                "Cluster Names", clusters_);
    auto reply = Profile().AuthAndRequest(Sprintf("/v2/scheduler/project/%s/workload/%s/status?clusterName=%s",
                                                  utils::PathSegment(project), utils::PathSegment(name),
                                                  utils::QueryEscape(clusters_)),
                                          "GET", std::nullopt);
    if (!reply) return std::unexpected(reply.error());

    const bool format_given = cmd.Flags().Changed("output");
    const std::string format = format_given ? cmd.Flags().GetString("output").value_or("") : "";
    Json json_doc = Json::object(), yaml_doc = Json::object();
    printer::ViewTable table(kWorkloadObjectRow);
    auto object_row = [](const std::string& cluster, const std::string& object, const std::string& ns,
                         const std::string& condition) {
      return Json{{"clusterName", cluster}, {"objectName", object}, {"namespace", ns}, {"condition", condition}};
    };
    std::map<std::string, std::vector<std::string>> namespaces;  // cluster -> namespaces, first seen first

    auto parsed = utils::json::Parse(*reply);
    if (parsed && parsed->is_object())
      for (const auto& [key, list] : parsed->items()) {
        if (!list.is_array()) continue;
        for (const auto& item : list) {
          models::WorkloadObjectClusterSummary summary;
          if (!summary.UnmarshalJSON(item.dump())) continue;
          const std::string& cluster = summary.ClusterName;
          models::WorkloadObjectClusterSummary shown;
          shown.ClusterName = cluster;
          namespaces.erase(cluster);
          if (summary.ClusterStatus.find("Error:") != std::string::npos) {
            const std::string message =
                "Workload status details couldn't be fetched: " + ErrorReason(summary.ClusterStatus);
            table.Add(object_row(cluster, message, "-", "-"));
            shown.ErrorInfo = message;
          } else {
            shown.ObjectsSummaries = summary.ObjectsSummaries;
            auto& seen = namespaces[cluster];
            for (const auto& object : summary.ObjectsSummaries) {
              const std::string ns = object.Namespace.empty() ? "-" : object.Namespace;
              table.Add(object_row(cluster, object.ObjectName, ns, LatestCondition(object)));
              if (ns != "-" && std::find(seen.begin(), seen.end(), ns) == seen.end()) seen.push_back(ns);
            }
          }
          const auto forms = FormsOf(shown);
          json_doc[cluster] = Json{{"status", forms.json}};
          yaml_doc[cluster] = Json{{"status", forms.yaml}};
        }
      }

    if (!format_given) {
      table.Print(out);
      out << "\nEvents: \n";
    }
    printer::ViewTable events_table(kWorkloadEventsRow);
    for (const auto& [cluster, list] : namespaces) {
      for (const auto& ns : list) {
        std::string events;
        Json decoded;
        // The namespace comes from the platform and travels into a kubectl command line on
        // the cluster: only a plain namespace name is sent.
        if (!IsDNSLabel(ns)) {
          Log().Warnf("namespace %q of cluster %s is not a valid namespace name; its events are not fetched", ns,
                      cluster);
          events = Sprintf("Events not fetched: %q is not a valid namespace name", ns);
          decoded = events;
        } else {
          auto first = Events(project, cluster, "get events -n " + ns);
          if (!first) {
            out << "Error\n";
            return std::unexpected(first.error());
          }
          if (first->empty()) {
            events = Sprintf("No events found in %s namespace", ns);
            decoded = events;
          } else {
            events = *first;
            if (format == "json" || format == "yaml") {
              auto again = Events(project, cluster, Sprintf("get events -n %s -o %s", ns, format));
              if (!again) {
                out << "Error\n";
                return std::unexpected(again.error());
              }
              events = *again;
              decoded = format == "json" ? utils::json::Parse(events).value_or(Json())
                                         : utils::yaml::Load(events).value_or(Json());
            }
          }
        }
        events_table.Add(Json{{"cluster", cluster + "(" + ns + ")"}, {"events", events}});
        if (json_doc.contains(cluster)) {
          json_doc[cluster]["events"] = decoded;
          yaml_doc[cluster]["events"] = decoded;
        }
      }
    }
    if (format_given) {
      auto [handled, printed] = printer::PrintOutputJsonOrYaml(format, {json_doc, yaml_doc}, out);
      if (!handled) return utils::Fail(printer::kUnsupportedFormat);
      return printed;
    }
    events_table.Print(out);
    return {};
  }

  // The reply of one query run on the cluster's side.
  utils::Result<std::string> Events(const std::string& project, const std::string& cluster, const std::string& args) {
    return Profile().AuthAndRequest(Sprintf("/v2/debug/kubectlview/project/%s/cluster/%s?cargs=%s",
                                            utils::PathSegment(project), utils::PathSegment(cluster),
                                            utils::QueryEscape(Base64URL(args))),
                                    "GET", std::nullopt);
  }

  bool summary_ = false;
  bool detailed_ = false;
  std::string clusters_;
};

}  // namespace

TKCTL_REGISTER_OPTIONS(StatusWorkloadOptions);

}  // namespace tkctl::commands::delivery
