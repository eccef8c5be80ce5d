// `workload status`: where a workload is published, cluster by cluster.
#include "pkg/commands/workload/common.h"

#include <set>

#include "pkg/commands/registry.h"
#include "pkg/services/documents/helpers.h"
#include "pkg/services/printer/view.h"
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
        Sprintf("/v2/config/project/%s/aggregate/status/%s", *project, utils::PathSegment(name)), "GET", std::nullopt);
    if (!reply) {
      if (IsNotFound(reply.error())) {
        Out(cmd) << "Workload is not published.\n";
        return;
      }
      return Fail(Sprintf("Failed to get workload published status for workload %s. Was the workload published?", name),
                  reply.error());
    }
    auto status = utils::json::Parse(*reply);
    if (!status || !status->is_object())
      return Fail(Sprintf("Internal CLI error. Error: %s",
                          status ? std::string("the status reply is not a JSON object") : status.error().Text()));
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
    auto each = [&](const char* list, auto fn) {
      auto it = status->find(list);
      if (it == status->end() || !it->is_array()) return;
      for (const auto& e : *it) fn(TextOf(e, "clusterName"), TextOf(e, "reason"));
    };
    each("readyClusters", [&](const std::string& c, const std::string&) { add(c, "Ready", ""); });
    each("failedClusters", [&](const std::string& c, const std::string& reason) { add(c, "Failed", reason); });
    each("assignedClusters", [&](const std::string& c, const std::string&) {
      if (!named.count(c)) add(c, "Asssigned", "");
    });
    auto text = utils::json::Marshal(Json{{"result", rows}});
    if (!text) return Fail(Sprintf("Failed to parse the result. Error: %s", text.error().Text()));
    auto layout = ResultRowsLayout({{"CLUSTER", "name"}, {"PUBLISH STATUS", "status"}, {"MORE INFO", "info"}});
    const auto form = printer::ParseForm(OutputFormat(cmd), printer::Dialect::kWordsOrLetters);
    if (auto printed = printer::PrintReply(form, *text, {.table = layout, .logger = &Log()}, Out(cmd)); !printed) return Fail("", printed.error());
    Log().Info(Sprintf("End [%s %s]", cmd.CommandPath(), name));
  }

 private:
  static std::string TextOf(const Json& e, const char* key) {
    if (!e.is_object()) return "";
    auto it = e.find(key);
    return it != e.end() && it->is_string() ? it->get<std::string>() : "";
  }
};

TKCTL_REGISTER_OPTIONS(WorkloadStatusOptions);

}  // namespace
}  // namespace tkctl::commands::workload
