// Audit details of the cluster's sub-endpoints: five Pelvo operations (installer certificate,
// platform version, cluster and node kubelet arguments, node actions) leave one detail each.
#include <chrono>
#include <ctime>
#include <ostream>
#include <string>

#include <fmt/format.h>

#include "pkg/hub/conversion/types/hub/infra/infra.h"

namespace tkctl::hub::infra {
namespace {

// The line, after the local time of the scope's clock.
void LogLine(std::ostream& out, utils::Clock& clock, const std::string& text) {
  std::time_t now = std::chrono::system_clock::to_time_t(clock.Now());
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y/%m/%d %H:%M:%S", &local);
  out << stamp << " " << text << "\n";
}

std::string Param(const AuditScope& scope, const std::string& name) {
  auto params = scope.GetURLParams();
  auto it = params.find(name);
  return it == params.end() ? std::string() : it->second;
}

std::string ArgumentList(const std::map<std::string, std::string>& args) {
  std::string out;
  for (const auto& [k, v] : args) {
    if (!out.empty()) out += ", ";
    out += k + "=" + v;
  }
  return out;
}

// Reads the body into the record; false (after the log line) when it cannot be read.
template <class R>
bool ReadBody(const AuditScope& scope, R& record, std::ostream& log) {
  auto r = record.UnmarshalJSON(scope.GetBody());
  if (!r) {
    LogLine(log, scope.GetClock(), fmt::format("Error unmarshalling body: {}", r.error().Text()));
    return false;
  }
  return true;
}

}  // namespace

std::vector<AuditEventDetail> ClusterMixin::GetAuditExtDetails(std::string_view path_suffix, std::string_view,
                                                          const AuditScope& scope, const utils::Error* call_error,
                                                          std::ostream* log) {
  if (call_error != nullptr) return {};
  std::ostream& out = log ? *log : scope.GetDiagnostics();
  const std::string cluster = scope.GetName();
  AuditEventDetail d;
  d.Detail.Meta = {{"name", cluster}, {"project", scope.GetProjectName()}};

  if (path_suffix == "/installerconfig") {
    infrapb::QuillopCertConfigure body;
    if (!ReadBody(scope, body, out)) return {};
    d.EventType = "cluster.installercert.renewed.success";
    d.Detail.Message =
        fmt::format("Installer certificate has been renewed in the cluster {} for {} days", cluster, body.installer_ttl);
  } else if (path_suffix == "/platformversion") {
    infrapb::ClusterPlatformVersion body;
    if (!ReadBody(scope, body, out)) return {};
    d.EventType = "cluster.platformversion.update.triggered";
    d.Detail.Message = fmt::format(
        "Platform version have been update triggered in cluster {} with the following version: {}", cluster,
        body.platform_version);
  } else if (path_suffix == "/kubeletextraargs") {
    infrapb::ClusterKubeletExtraArgs body;
    if (!ReadBody(scope, body, out)) return {};
    d.EventType = "cluster.kubeletargs.update.triggered";
    d.Detail.Message =
        body.kubelet_extra_args.empty()
            ? fmt::format("Kubelet arguments have been update triggered in cluster {}", cluster)
            : fmt::format("Kubelet arguments have been update triggered in cluster {} with the following configuration: {}",
                          cluster, ArgumentList(body.kubelet_extra_args));
  } else if (path_suffix == "/nodes/{node_name}/kubeletextraargs") {
    infrapb::NodeKubeletExtraArgs body;
    if (!ReadBody(scope, body, out)) return {};
    const std::string node = Param(scope, "node_name");
    d.EventType = "cluster.node.kubeletargs.update.triggered";
    d.Detail.Message =
        body.kubelet_extra_args.empty()
            ? fmt::format("Kubelet arguments for node {} have been update triggered in cluster {}", node, cluster)
            : fmt::format(
                  "Kubelet arguments for node {} have been update triggered in cluster {} with the following "
                  "configuration: {}",
                  node, cluster, ArgumentList(body.kubelet_extra_args));
  } else if (path_suffix == "/nodes/{node_name}/actions/{action_name}") {
    const std::string action = Param(scope, "action_name");
    d.EventType = fmt::format("cluster.node.{}", action);
    d.Detail.Message = fmt::format("Node {} has been {}ed in cluster {}", Param(scope, "node_name"), action, cluster);
  } else {
    return {};
  }
  return {std::move(d)};
}

}  // namespace tkctl::hub::infra
