// `get cluster`: one cluster or all clusters of a project on the older REST road, enriched
// with the cluster's labels, the conditions of the v2 record for the types the platform
// manages through it, and sharing details; with --v3 the current Cluster kind instead.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "pkg/infra/cluster/lookup.h"
#include "pkg/infra/cluster/v2record.h"
#include "pkg/infra/cluster/v3/v3.h"
#include "pkg/infra/cluster/views.h"
#include "pkg/commands/clusterops/common.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"
#include "pkg/runtime/log/log.h"
#include "pkg/services/printer/view.h"
#include "pkg/runtime/record/json.h"
#include "pkg/services/share/share.h"
#include "proto/models/cluster.rec.h"
#include "proto/models/common.rec.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::clusterops {
namespace {

using Json = utils::json::Value;

constexpr const char* kEnvRunLabel = "corvane/envRun";

bool IsGkeType(const std::string& type) { return record::json::EqualFold(type, "Gke"); }

// The provision status shown for a v2 cluster: one text per condition, in stored order.
std::string ConditionText(const cluster::V2Cluster& v2) {
  std::string text;
  for (const auto& c : v2.status.conditions) {
    text += "{Type:" + types::infra::v2::String(c.type) + "\n" + "\nStatus:" + types::common::String(c.status) + " " +
            "\nLastUpdated:" + DefaultTimeText(c.lastUpdated) + " " + "\nReason:" + c.reason + " },\n";
  }
  return text;
}

void RetypeEnvironmentCluster(models::ClusterDetails& c, bool env_run) {
  if (!env_run || c.ClusterType != "imported") return;
  const auto& provider = c.ClusterProvisionParams.KubernetesProvider;
  if (provider == "AKS") c.ClusterType = "azure-aks";
  else if (provider == "EKS") c.ClusterType = "aws-eks";
}

// The record's JSON with extra keys: the row the table's columns pick their cells from.
utils::Result<Json> Row(const models::ClusterDetails& c, const Json& extra) {
  auto json = c.MarshalJSON();
  if (!json) return std::unexpected(json.error());
  auto row = utils::json::Parse(*json);
  if (!row) return std::unexpected(row.error());
  for (auto it = extra.begin(); it != extra.end(); ++it) (*row)[it.key()] = it.value();
  return row;
}

class GetClusterOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  void AddFlags(cli::Command& cmd) override {
    cmd.Flags().StringVar(&selector_, "label-selector", "l", "",
                          "Get clusters with label selector. Usage: tkctl get clusters -l plexora/fleet=fleet-01");
  }

  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    if (V3Given(cmd)) return RunV3(cmd, args);
    auto project = commands::GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    if (!args.empty()) return ShowOne(cmd, *project, args[0]);
    return ShowAll(cmd, *project);
  }

 private:
  utils::Result<void> RunV3(cli::Command& cmd, const std::vector<std::string>& args) {
    const std::string project = factory_.Config().ProjectName;
    if (project.empty()) return utils::Fail("projectname found empty.");
    if (args.size() > 1) return utils::Fail("invalid operation, more than 1 argument found");
    if (args.empty()) return cluster::GetV3Clusters(factory_.Call(cmd), project);
    return cluster::GetV3Cluster(factory_.Call(cmd), project, args[0]);
  }

  utils::Result<void> ShowOne(cli::Command& cmd, const std::string& project, const std::string& name) {
    auto c = cluster::GetCluster(factory_.Config(), name, project, "");
    if (!c) return std::unexpected(c.error());
    const std::string type = c->ClusterType;
    if (type == "Vmware_vsphere" || IsGkeType(type) || record::json::EqualFold(type, "Eksa_bm")) {
      auto v2 = type == "Vmware_vsphere" ? cluster::GetVsphereCluster(factory_.Config(), name, project)
                : IsGkeType(type)        ? cluster::GetGkeCluster(factory_.Config(), name, project)
                                         : cluster::GetEksaBMCluster(factory_.Config(), name, project);
      if (!v2) return std::unexpected(v2.error());
      if (OutputGiven(cmd)) {
        return PrintRecordsJsonOrYaml(OutputFlag(cmd), std::span<const cluster::V2Cluster>(&*v2, 1), false,
                                      factory_.Call(cmd).Out);
      }
      c->Provision.Status = ConditionText(*v2);
      if (IsGkeType(type) && c->Status.empty()) c->Status = "STATUS_NOT_UPDATED_YET";
    }
    auto labels = cluster::GetClusterlabels(factory_.Config(), name, project);
    if (!labels) return std::unexpected(labels.error());
    const bool env_run = labels->count(kEnvRunLabel) > 0;
    RetypeEnvironmentCluster(*c, env_run);
    if (OutputGiven(cmd)) {
      return PrintRecordsJsonOrYaml(OutputFlag(cmd), std::span<const models::ClusterDetails>(&*c, 1), false,
                                    factory_.Call(cmd).Out);
    }
    auto row = Row(*c, Json{{"environment_created", env_run}});
    if (!row) return std::unexpected(row.error());
    std::vector<share::ProjectID> shared;
    for (const auto& p : c->Projects) shared.emplace_back(p.ProjectID);
    auto owner = share::GetOwnershipDetails(factory_.Config(), project, c->ProjectID, c->ShareMode, shared);
    share::PrintOwnershipDetails(owner.ownership, owner.details, factory_.Call(cmd).Out);
    LogRow(*row);
    printer::PrintTable(cluster::kClusterDetailView, std::vector<Json>{std::move(*row)}, factory_.Call(cmd).Out);
    return {};
  }

  utils::Result<void> ShowAll(cli::Command& cmd, const std::string& project) {
    const std::string selector = cmd.Flags().Changed("label-selector") ? selector_ : "";
    auto listing = cluster::ListAllClustersLazily(factory_.Config(), project, selector, "");
    if (!listing) return std::unexpected(listing.error());
    // Each cluster is read from the reply when its turn comes and dropped once printed: a long
    // list is never held decoded, nor printed whole.
    models::ClusterDetails c;
    auto read = [&](size_t i) -> utils::Result<void> {
      if (auto r = listing->Read(i, c); !r) return r;
      std::string shown = c.ClusterType;
      if (shown == "imported" && c.ClusterProvisionParams.KubernetesProvider == "GKE") shown = "gke";
      if (IsGkeType(shown) && c.Provision.Status.empty()) c.Provision.Status = "PROVISION_STATUS_NOT_UPDATED_YET";
      RetypeEnvironmentCluster(c, c.Cluster.TovikMeta.Labels.count(kEnvRunLabel) > 0);
      return {};
    };
    if (OutputGiven(cmd)) {
      return PrintItemsJsonOrYaml(
          OutputFlag(cmd), listing->size(),
          [&](size_t i) -> utils::Result<std::string> {
            if (auto r = read(i); !r) return std::unexpected(r.error());
            return c.MarshalJSON();
          },
          [&](size_t i) -> utils::Result<std::string> {
            if (auto r = read(i); !r) return std::unexpected(r.error());
            return record::PrintYAML(c);
          },
          true, factory_.Call(cmd).Out);
    }
    printer::ViewTable table(cluster::kClusterListView);
    table.Reserve(listing->size());
    for (size_t i = 0; i < listing->size(); ++i) {
      if (auto r = read(i); !r) return r;
      const Json extra{{"ownership", share::GetOwnershipType(project, c.ProjectID)},
                       {"environment_created", c.Cluster.TovikMeta.Labels.count(kEnvRunLabel) > 0}};
      // The debug line shows the whole row; without it, the cells are read from the record.
      if (factory_.Logger().Enabled(log::Level::kDebug)) {
        auto row = Row(c, extra);
        if (!row) return std::unexpected(row.error());
        LogRow(*row);
        table.Add(*row);
        continue;
      }
      table.AddRecord(printer::RecordItem::Of(c, &extra));
    }
    table.Print(factory_.Call(cmd).Out);
    return {};
  }

  // The row's text at debug level; written only when that level is on.
  void LogRow(const Json& row) {
    if (!factory_.Logger().Enabled(log::Level::kDebug)) return;
    auto text = utils::json::Marshal(row);
    factory_.Logger().Debug(text ? *text : "");
  }

  std::string selector_;
};

TKCTL_REGISTER_OPTIONS(GetClusterOptions);

}  // namespace
}  // namespace tkctl::commands::clusterops
