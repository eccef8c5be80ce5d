// `status blueprint`: the fleet-publish jobs of a blueprint, or one job's status.
#include "pkg/apps/blueprint/blueprint.h"
#include "pkg/commands/common.h"
#include "pkg/commands/components/views.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"
#include "pkg/services/printer/printer.h"

namespace tkctl::commands {
namespace {

// Queries by blueprint, with no paging or filtering of its own; the printed form is chosen only
// once the records are in.
class BlueprintFleetJobStatusOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    auto project = commands::GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return utils::Fail("failed to determine the project id");
    // Relies on args[0] being there as the blueprint name. A second argument picks one job;
    // without it an empty string goes in its place.
    auto jobs = blueprint::GetBlueprintFleetJobStatus(factory_.Config(), args[0], args.size() > 1 ? args[1] : "", *project);
    if (!jobs) return std::unexpected(jobs.error());
    // The output flag returns the records themselves, so the cell functions in views.h shape only
    // the table.
    if (Given(cmd, "output")) return PrintJsonOrYaml(cmd, FormsOf(*jobs), factory_.Call(cmd).Out);
    printer::RecordRows rows;
    for (const auto& job : *jobs) rows.Add(job);
    rows.Print(kBlueprintJobRow, factory_.Call(cmd).Out);
    return {};
  }
};
TKCTL_REGISTER_OPTIONS(BlueprintFleetJobStatusOptions);

}  // namespace
}  // namespace tkctl::commands
