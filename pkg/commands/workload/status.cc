// `workload status`: where a workload is published, cluster by cluster.
#include "pkg/commands/workload/common.h"

#include <set>

#include "pkg/commands/registry.h"
#include "pkg/services/documents/helpers.h"
#include "pkg/services/printer/view.h"
#include "proto/models/workload.rec.h"
#include "utils/gofmt/gofmt.h"
#include "utils/url.h"

namespace tkctl::commands::workload {
namespace {

using utils::gofmt::Sprintf;

class WorkloadStatusOptions : public StaticCommand {
 public:
  using StaticCommand::StaticCommand;

 protected:
  void Execute(cli::Command& cmd, const cli::Args& args) override {
    const std::string& name = args[0];
    documents::ShowDeprecatedMessageOutput("Deprecated, please use 'tkctl status workload' from now on",
                                           OutputFormat(cmd), Out(cmd));
    auto project = GetProjectIdFromFlagAndConfig(cmd, factory_);
    if (!project) return Fail("Failed to list workloads", project.error());
    auto reply = Profile().AuthAndRequest(
        Sprintf("/v2/config/project/%s/aggregate/status/%s", utils::PathSegment(*project), utils::PathSegment(name)), "GET", std::nullopt);
    if (!reply) {
      if (IsNotFound(reply.error())) {
        Out(cmd) << "Workload is not published.\n";
        return;
      }
      return Fail(Sprintf("Failed to get workload published status for workload %s. Was the workload published?", name),
                  reply.error());
    }
    // The reply is the workload's aggregate status: one that does not read as that record
    // ends the run before anything is printed, its exit record holding the message and the
    // reader's error as every other failure of the command does.
    models::WorkloadAggregateStatus status;
    if (auto read = status.UnmarshalJSON(*reply); !read)
      return Fail(Sprintf("Internal CLI error. Error: %s", read.error().Text()), read.error());
    // The rows are this command's own result, always written with its "result" list, an
    // empty one as [].
    Json rows = Json::array();
    std::set<std::string> named;
    auto add = [&](const std::string& cluster, const char* state, const std::string& info) {
      Json row = Json::object();
      if (!cluster.empty()) row["name"] = cluster;
      row["status"] = state;
      if (!info.empty()) row["info"] = info;
      rows.push_back(std::move(row));
      named.insert(cluster);
    };
    for (const auto& c : status.ReadyClusters) add(c.ClusterName, "Ready", "");
    for (const auto& c : status.FailedClusters) add(c.ClusterName, "Failed", c.Reason);
    for (const auto& c : status.AssignedClusters)
      if (!named.count(c.ClusterName)) add(c.ClusterName, "Asssigned", "");
    auto text = utils::json::Marshal(Json{{"result", rows}});
    if (!text) return Fail(Sprintf("Failed to parse the result. Error: %s", text.error().Text()));
    auto layout = ResultRowsLayout({{"CLUSTER", "name"}, {"PUBLISH STATUS", "status"}, {"MORE INFO", "info"}});
    const auto form = printer::ParseForm(OutputFormat(cmd), printer::Dialect::kWordsOrLetters);
    if (auto printed = printer::PrintReply(form, *text, {.table = layout, .logger = &Log()}, Out(cmd)); !printed) return Fail("", printed.error());
    Log().Info(Sprintf("End [%s %s]", cmd.CommandPath(), name));
  }
};

TKCTL_REGISTER_OPTIONS(WorkloadStatusOptions);

}  // namespace
}  // namespace tkctl::commands::workload
