// Read-only views of a cluster's surroundings: the cloud events of a cluster, its node
// groups, add-ons and provisioning (`cloudevents ...`), the last task set run on it
// (`get clustertaskset`), the upgrade insights of an EKS cluster and the locations
// clusters can be placed in. The events and insights are the platform's reply bodies,
// printed as they come.
#include <algorithm>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "pkg/commands/clusterops/common.h"
#include "pkg/commands/clusterops/views.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"
#include "pkg/infra/cluster/subendpoint.h"
#include "pkg/infra/cluster/v3/v3.h"
#include "pkg/infra/location/location.h"
#include "pkg/services/printer/printer.h"
#include "pkg/runtime/record/record.h"

namespace tkctl::commands::clusterops {
namespace {

// One sub-endpoint of the named cluster through the typed road; the reply body and a line
// break on the call's output.
utils::Result<void> PrintClusterSubEndpoint(Factory& factory, const cli::Command& cmd, std::string_view endpoint,
                                            const std::string& cluster, const std::string& project,
                                            std::map<std::string, std::string> params = {}) {
  auto reply = cluster::CallClusterSubEndpoint(factory.Config(), ReadGlobalOptions(cmd).Debug, endpoint, cluster, project, std::move(params));
  if (!reply) return std::unexpected(reply.error());
  factory.Call(cmd).Out << reply->Body << "\n";
  return {};
}

// The four cloud-event commands: the cluster client's call, and whether a second name (node
// group or add-on) comes before the cluster's.
struct EventsKind {
  bool two_names;
  utils::Result<void> (*of_cluster)(const context::Call&, const std::string&, const std::string&);
  utils::Result<void> (*of_part)(const context::Call&, const std::string&, const std::string&, const std::string&);
};

template <const EventsKind& kKind>
class CloudEventsOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    const std::string project = factory_.Config().ProjectName;
    if (!kKind.two_names) return kKind.of_cluster(factory_.Call(cmd), args[0], project);
    return kKind.of_part(factory_.Call(cmd), args[0], args[1], project);
  }
};

constexpr EventsKind kClusterEvents{false, cluster::GetClusterCloudEvents, nullptr};
constexpr EventsKind kNodegroupEvents{true, nullptr, cluster::GetNodegroupCloudEvents};
constexpr EventsKind kAddonEvents{true, nullptr, cluster::GetAddonCloudEvents};
constexpr EventsKind kProvisionEvents{false, cluster::GetProvisionCloudEvents, nullptr};

class GetClusterCloudeventsOptions : public CloudEventsOptions<kClusterEvents> {
  using CloudEventsOptions::CloudEventsOptions;
};
class GetNodegroupCloudeventsOptions : public CloudEventsOptions<kNodegroupEvents> {
  using CloudEventsOptions::CloudEventsOptions;
};
class GetAddonCloudeventsOptions : public CloudEventsOptions<kAddonEvents> {
  using CloudEventsOptions::CloudEventsOptions;
};
class GetProvisionCloudeventsOptions : public CloudEventsOptions<kProvisionEvents> {
  using CloudEventsOptions::CloudEventsOptions;
};

class getEKSUpgradeInsightsOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override { cmd.Flags().StringVar(&id_, "id", "", "", "Id of insight"); }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    const std::string project = factory_.Config().ProjectName;
    if (project.empty()) return utils::Fail("projectname found empty");
    if (!id_.empty())
      return PrintClusterSubEndpoint(factory_, cmd, "ClusterInsightDetails", args[0], project, {{"insight_id", id_}});
    return PrintClusterSubEndpoint(factory_, cmd, "ClusterUpgradeInsights", args[0], project);
  }

 private:
  std::string id_;
};

class GetClusterTasksetOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    auto flag = commands::GetProjectNameFromFlagAndConfig(cmd);
    if (!flag) return std::unexpected(flag.error());
    const std::string project = flag->empty() ? factory_.Config().ProjectName : *flag;
    return cluster::GetClusterTaskset(factory_.Call(cmd), args[0], project);
  }
};

class GetLocationOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  // Every location is listed; a word after the command names nothing it could show.
  utils::Result<void> Validate(cli::Command& cmd, const std::vector<std::string>& args) override {
    return cli::NoArgs()(cmd, args);
  }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>&) override {
    auto locations = location::ListAllLocation(factory_.Config());
    if (!locations) return std::unexpected(locations.error());
    if (OutputGiven(cmd))
      return PrintRecordsJsonOrYaml(OutputFlag(cmd), std::span(std::as_const(*locations)), true, factory_.Call(cmd).Out);
    std::vector<models::Location> sorted = *locations;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const models::Location& a, const models::Location& b) { return a.Name < b.Name; });
    printer::RecordRows rows;
    for (const auto& l : sorted) rows.Add(l);
    rows.Print(kLocationRow, factory_.Call(cmd).Out);
    return {};
  }
};

TKCTL_REGISTER_OPTIONS(GetClusterCloudeventsOptions);
TKCTL_REGISTER_OPTIONS(GetNodegroupCloudeventsOptions);
TKCTL_REGISTER_OPTIONS(GetAddonCloudeventsOptions);
TKCTL_REGISTER_OPTIONS(GetProvisionCloudeventsOptions);
TKCTL_REGISTER_OPTIONS(getEKSUpgradeInsightsOptions);
TKCTL_REGISTER_OPTIONS(GetClusterTasksetOptions);
TKCTL_REGISTER_OPTIONS(GetLocationOptions);

}  // namespace
}  // namespace tkctl::commands::clusterops
