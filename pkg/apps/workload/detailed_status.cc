#include "pkg/apps/workload/detailed_status.h"

#include <algorithm>
#include <map>
#include <vector>

#include "pkg/runtime/log/log.h"
#include "pkg/runtime/record/json.h"
#include "pkg/runtime/record/json_document.h"
#include "pkg/services/authprofile/signer.h"
#include "pkg/services/printer/printer.h"
#include "proto/models/workload.rec.h"
#include "proto/types/hub/appspb/apps.clients.h"
#include "utils/gofmt/gofmt.h"
#include "utils/json/kind.h"
#include "utils/url.h"
#include "utils/yaml/yaml.h"
#include "utils/strings.h"

namespace tkctl::workload {
namespace {

using utils::gofmt::Sprintf;
using Json = utils::json::Value;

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

// The text after the first "Error:", up to the next one.
std::string ErrorReason(const std::string& status) {
  const auto start = status.find("Error:") + 6;
  const auto next = status.find("Error:", start);
  return std::string(utils::Trim(std::string_view(status).substr(start, next == std::string::npos ? std::string::npos : next - start)));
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

using ClusterSummaries = std::vector<std::pair<std::string, std::vector<models::WorkloadObjectClusterSummary>>>;

// The detailed status reply: an object whose members are lists of cluster summaries, each
// summary read by its record's reader. A reply that is not such an object (a member that is
// not a list, an entry that does not read) fails whole, so that nothing of it is shown and no
// request is built from it. Null reads as no lists, a null member as an empty list; a key
// given twice keeps its last list, in the place the key first stood.
utils::Result<ClusterSummaries> DecodeClusterSummaries(std::string_view body) {
  const auto& table = models::WorkloadObjectClusterSummary::kTable;
  record::json::Document doc;
  auto raw = doc.ScanWhole(body);
  if (!raw) return std::unexpected(raw.error());
  ClusterSummaries out;
  if (*raw == "null") return out;
  if (raw->front() != '{')
    return utils::Failf("json: cannot unmarshal {} into Go value of type map[string][]models.{}",
                        utils::json::KindName(*raw), table.error_name());
  record::json::DocumentScope scope(&doc);
  auto read = record::json::ForEachMember(*raw, [&](std::string_view key, std::string_view value) -> utils::Result<void> {
    std::vector<models::WorkloadObjectClusterSummary> list;
    if (value != "null") {
      if (value.front() != '[')
        return utils::Failf("json: cannot unmarshal {} into Go value of type []models.{}",
                            utils::json::KindName(value), table.error_name());
      auto elements = record::json::Elements(value);
      if (!elements) return std::unexpected(elements.error());
      for (std::string_view e : *elements)
        if (auto one = list.emplace_back().UnmarshalJSON(e); !one) return one;
    }
    auto same = std::find_if(out.begin(), out.end(), [&](const auto& member) { return member.first == key; });
    if (same != out.end()) {
      same->second = std::move(list);
    } else {
      out.emplace_back(std::string(key), std::move(list));
    }
    return {};
  });
  if (!read) return std::unexpected(read.error());
  return out;
}

// The reply of one query run on the cluster's side.
utils::Result<std::string> Events(const config::Config& cfg, const std::string& project, const std::string& cluster,
                                  const std::string& args) {
  return cfg.GetAppAuthProfile().AuthAndRequest(Sprintf("/v2/debug/kubectlview/project/%s/cluster/%s?cargs=%s",
                                                        utils::PathSegment(project), utils::PathSegment(cluster),
                                                        utils::QueryEscape(Base64URL(args))),
                                                "GET", std::nullopt);
}

}  // namespace

utils::Result<void> CheckTypedWorkload(const hub::client::factory::TypedCall& call, const std::string& project_name,
                                       const std::string& name) {
  if (project_name.empty()) return utils::Fail("failed to determine the project name");
  auto got = call.client->AppsV3().Workload().Status(call.context, {.Name = name, .Project = project_name});
  if (!got) return std::unexpected(got.error());
  return {};
}

utils::Result<void> PrintDetailedStatus(const config::Config& cfg, log::Logger& logger, std::ostream& out,
                                        const DetailedStatusRequest& request) {
  const std::string& project = request.project;
  const std::string& name = request.name;
  logger.Infow("status workload --detailed URL arguments", "Project ID", project, "Workload Name", name,
               "Cluster Names", request.clusters);
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(
      Sprintf("/v2/scheduler/project/%s/workload/%s/status?clusterName=%s", utils::PathSegment(project),
              utils::PathSegment(name), utils::QueryEscape(request.clusters)),
      "GET", std::nullopt);
  if (!reply) return std::unexpected(reply.error());

  const bool format_given = request.format_given;
  const std::string& format = request.format;
  Json json_doc = Json::object(), yaml_doc = Json::object();
  printer::ViewTable table(kWorkloadObjectRow);
  auto object_row = [](const std::string& cluster, const std::string& object, const std::string& ns,
                       const std::string& condition) {
    return Json{{"clusterName", cluster}, {"objectName", object}, {"namespace", ns}, {"condition", condition}};
  };
  std::map<std::string, std::vector<std::string>> namespaces;  // cluster -> namespaces, first seen first

  // A reply that does not read yields no summaries and no error: the tables are printed
  // empty and no events are asked for.
  auto summaries = DecodeClusterSummaries(*reply);
  if (!summaries) summaries.emplace();
  for (const auto& member : *summaries) {
    for (const auto& summary : member.second) {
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
        logger.Warnf("namespace %q of cluster %s is not a valid namespace name; its events are not fetched", ns,
                     cluster);
        events = Sprintf("Events not fetched: %q is not a valid namespace name", ns);
        decoded = events;
      } else {
        auto first = Events(cfg, project, cluster, "get events -n " + ns);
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
            auto again = Events(cfg, project, cluster, Sprintf("get events -n %s -o %s", ns, format));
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
    const auto form = printer::ParseForm(format, printer::Dialect::kWords);
    auto [handled, printed] = printer::PrintRecord(form, printer::RecordForms{json_doc, yaml_doc}, out);
    if (!handled) return utils::Fail(printer::kUnsupportedFormat);
    return printed;
  }
  events_table.Print(out);
  return {};
}

}  // namespace tkctl::workload
