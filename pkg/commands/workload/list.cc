// `workload list`: the project's workloads as a list (deprecated for `get workload`).
#include "pkg/commands/workload/common.h"

#include "pkg/commands/registry.h"
#include "pkg/services/documents/helpers.h"
#include "pkg/services/printer/view.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::workload {
namespace {

using utils::gofmt::Sprintf;

// Fetches the project's list once and leaves the choice of output form to the printer; the layout
// here serves the table form.
class WorkloadListOptions : public StaticCommand {
 public:
  using StaticCommand::StaticCommand;

 protected:
  void Execute(cli::Command& cmd, const cli::Args&) override {
    Log().Info(Sprintf("Start [%s]", cmd.CommandPath()));
    documents::ShowDeprecatedMessageOutput("Deprecated, please use 'tkctl get workload' from now on",
                                           OutputFormat(cmd), Out(cmd));
    auto project = GetProjectIdFromFlagAndConfig(cmd, factory_);
    // A failed project look-up is carried over as a failed list, so both cases end in the one Fail
    // below, with the original error attached.
    auto list = project ? ListWorkloads(factory_, *project) : utils::Result<std::string>(utils::Fail(project.error()));
    if (!list) return Fail("Failed to list workloads", list.error());
    // Each pair is a column heading and the member of a "result" row that fills it.
    auto layout = ResultRowsLayout({{"NAME", "name"}, {"NAMESPACE", "namespace"}, {"TYPE", "type"}, {"STATE", "state"}, {"ID", "id"}});
    const auto form = printer::ParseForm(OutputFormat(cmd), printer::Dialect::kWordsOrLetters);
    // The message is empty because the printer's error is the whole report. The return also skips
    // the "End" log line.
    if (auto printed = printer::PrintReply(form, *list, {.table = layout, .logger = &Log()}, Out(cmd)); !printed) return Fail("", printed.error());
    Log().Info(Sprintf("End [%s]", cmd.CommandPath()));
  }
};

TKCTL_REGISTER_OPTIONS(WorkloadListOptions);

}  // namespace
}  // namespace tkctl::commands::workload
