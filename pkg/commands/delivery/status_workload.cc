// `status workload`: how far a workload has got on its clusters. The default view is one
// row per cluster, the summary view one state for the whole workload, and the detailed
// view the workload's Kubernetes objects on each cluster with their latest condition,
// followed by the events of the namespaces those objects live in (pkg/apps/workload).
#include <algorithm>
#include <map>

#include "pkg/services/authprofile/profile.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"
#include "pkg/commands/delivery/common.h"
#include "pkg/services/config/config.h"
#include "pkg/hub/client/factory/factory.h"
#include "pkg/runtime/log/log.h"
#include "pkg/services/printer/view.h"
#include "pkg/runtime/rerror/rerror.h"
#include "pkg/apps/workload/detailed_status.h"
#include "pkg/apps/workload/lookup.h"
#include "proto/models/workload.rec.h"
#include "proto/types/hub/appspb/apps.clients.h"
#include "utils/gofmt/gofmt.h"
#include "utils/url.h"

namespace tkctl::commands::delivery {
namespace {

using utils::gofmt::Sprintf;

// The per-cluster rows of the default view, and whether the placement matched no cluster.
struct ClusterRows {
  // In the order BuildRows adds them: ready clusters, then failed, then those in progress.
  std::vector<models::ClusterPublishStatus> rows;
  // Each row is counted in exactly one of these, so their sum is the number of rows.
  int ready = 0, failed = 0, in_progress = 0;
  // `scheduled` without `any_assigned` is how Default recognises a placement that matched nothing.
  bool scheduled = false, any_assigned = false;
};

// Merges the status lists into rows. For example, ready {a, b}, drifted {b}, failed {c} and
// assigned {a, b, c, d} give a "Ready", b "Ready(Drifted)", c "Failed" and d "InProgress", with
// counts of 2, 1 and 1.
ClusterRows BuildRows(const models::WorkloadAggregateStatus& status) {
  ClusterRows out;
  for (const auto& c : status.Conditions)
    if (c.Type == "WorkloadSnapshotSchedule" && c.Status == "Success") out.scheduled = true;
  // Looks at the rows as they stand at the time of the call, so it also sees those the last loop
  // has just added, and a cluster assigned twice gets one in-progress row.
  auto listed = [&](const std::string& name) {
    return std::any_of(out.rows.begin(), out.rows.end(), [&](const auto& r) { return r.Name == name; });
  };
  for (const auto& c : status.ReadyClusters) {
    // Drift only changes the label: the cluster still counts as ready, and a drifted cluster
    // missing from the ready list gets no row from it.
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
  // This loop has to come last. It treats a cluster as in progress when neither list above has
  // given it a row, so running it earlier would show finished clusters as in progress.
  for (const auto& c : status.AssignedClusters) {
    // Set before the skip below, so that an assigned cluster which is already ready or failed
    // still shows that the placement matched.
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

// Any ready cluster outweighs the others: 2 ready and 1 failed is "PartiallyReady", while 0 ready,
// 1 in progress and 3 failed is "InProgress". All zeros would give "Failed", but Default returns
// before that when there are no rows.
std::string SummaryState(const ClusterRows& r) {
  if (r.ready > 0) return r.in_progress == 0 && r.failed == 0 ? "Ready" : "PartiallyReady";
  if (r.in_progress > 0) return "InProgress";
  return "Failed";
}

class StatusWorkloadOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  void AddFlags(cli::Command& cmd) override {
    // The flags write straight into this object's members, so it must outlive the parsing of the
    // command line.
    cmd.PersistentFlags().BoolVar(&summary_, "summary", "s", false, "Show workload status summary");
    cmd.PersistentFlags().BoolVar(&detailed_, "detailed", "", false, "Show detailed workload status");
    cmd.PersistentFlags().StringVar(&clusters_, "clusters", "", "", "Filter workload status for cluster names mentioned");
  }


  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    const std::string& name = args[0];
    auto project = commands::GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return utils::Fail("failed to list workloads");
    // Tested first, so --detailed wins when --summary is given too.
    if (detailed_) return Detailed(cmd, *project, name);
    return Default(cmd, *project, name);
  }

 private:
  authprofile::Profile Profile() { return factory_.Config().GetAppAuthProfile(); }

  utils::Result<void> Default(cli::Command& cmd, const std::string& project, const std::string& name) {
    // The status is asked for by the workload's name, so no id look-up is needed unless the
    // request fails.
    auto reply = Profile().AuthAndRequest(
        Sprintf("/v2/config/project/%s/aggregate/status/%s", utils::PathSegment(project), utils::PathSegment(name)),
        "GET", std::nullopt);
    if (!reply) {
      // Only this error text leads on to the look-up below; any other failure ends here with the
      // hint about publishing.
      if (reply.error().Text().find("resource does not exist") == std::string::npos)
        return utils::Fail(
            Sprintf("Failed to get workload published status for workload %s. Was the workload published?", name));
      // "Does not exist" may mean an unknown workload or one that has no status yet. The look-up
      // by name decides: an unknown one is a not-found error, a known one prints NOT READY and the
      // command succeeds.
      if (auto known = workload::GetWorkloadIdFromName(factory_.Call(cmd), ReadListQuery(cmd), project, name); !known) {
        factory_.RecordExit(known.error());
        return std::unexpected(utils::Error(rerror::ResourceNotFound{"workload", name}));
      }
      factory_.Call(cmd).Out << "NOT READY\n";
      return {};
    }
    models::WorkloadAggregateStatus status;
    if (auto decoded = status.UnmarshalJSON(*reply); !decoded) return std::unexpected(decoded.error());
    const auto rows = BuildRows(status);
    // Tested before the empty-rows case: a placement without a match usually leaves no rows
    // either, and would otherwise be reported as still being published.
    if (rows.scheduled && !rows.any_assigned) return utils::Fail("no clusters match the workload placement");
    if (rows.rows.empty()) return utils::Fail(Sprintf("Workload %s is still being published", name));

    // Each branch below sets both of these together, as the layout has to fit the JSON it will be
    // given.
    utils::Result<std::string> encoded;
    printer::LayoutFn layout;
    if (summary_) {
      models::ClusterPublishStatusSummaryResult result;
      // The summary is a result list holding a single entry for the whole workload.
      result.Result.emplace_back().Status = SummaryState(rows);
      encoded = result.MarshalJSON();
      // std::ref keeps the bound logger a reference; bind_front would otherwise try to store a
      // copy.
      layout = std::bind_front(workload::NewWorkloadPublishStatusSummarySpec, std::ref(factory_.Logger()));
    } else {
      models::ClusterPublishStatusResult result;
      result.Result = rows.rows;
      encoded = result.MarshalJSON();
      layout = std::bind_front(workload::NewWorkloadPublishStatusSpec, std::ref(factory_.Logger()));
    }
    if (!encoded) return utils::Fail(Sprintf("failed to parse the result. Error: %s", encoded.error().Text()));
    const auto form = printer::ParseForm(ReadGlobalOptions(cmd).Output, printer::Dialect::kWordsOrLetters);
    if (auto printed = printer::PrintReply(form, *encoded, {.table = layout, .logger = &factory_.Logger()},
                                           factory_.Call(cmd).Out);
        !printed)
      return printed;
    Log().Infof("End [%s %s]", cmd.CommandPath(), name);
    return {};
  }

  utils::Result<void> Detailed(cli::Command& cmd, const std::string& project, const std::string& name) {
    auto& out = factory_.Call(cmd).Out;
    auto known = workload::GetWorkloadIdAndTypeFromName(factory_.Call(cmd), ReadListQuery(cmd), project, name);
    // The failure is recorded but not returned, since the workload may still be found on the typed
    // road below.
    if (!known) factory_.RecordExit(known.error());
    // Ends with a notice and success, not an error. Only the exact type "Helm" is stopped here.
    if (known && known->second == "Helm") {
      out << "Helm2 workload type is not supported yet.\n";
      return {};
    }
    if (!known) {
      // The typed road knows the workload: a failure here ends the command.
      Log().Infow("checking if the workload is a v3 one", "Workload Name", name);
      // The same client as every typed call: the configured certificate check holds here too.
      namespace factory = hub::client::factory;
      auto call = factory::Connect(factory::RunConnection(factory_.Call(cmd)), hub::client::typed::AppsClient::kAPIVersion);
      if (!call) return std::unexpected(call.error());
      if (auto typed = workload::CheckTypedWorkload(*call, factory_.Config().ProjectName, name); !typed) return typed;
    }
    // Asks whether the user gave the flag, not what it holds, so that a default output format is
    // not taken for a choice; the format is passed on empty in that case.
    const bool format_given = cmd.Flags().Changed("output");
    return workload::PrintDetailedStatus(
        factory_.Config(), Log(), out,
        {.project = project,
         .name = name,
         .clusters = clusters_,
         .format_given = format_given,
         .format = format_given ? cmd.Flags().GetString("output").value_or("") : ""});
  }

  bool summary_ = false;
  bool detailed_ = false;
  std::string clusters_;
};

}  // namespace

TKCTL_REGISTER_OPTIONS(StatusWorkloadOptions);

}  // namespace tkctl::commands::delivery
