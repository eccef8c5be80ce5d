// `get blueprint`: a summary of the project's blueprints, or one blueprint's ownership,
// placement and versions; on the typed road with the global v3 flag.
#include "pkg/apps/blueprint/blueprint.h"
#include "pkg/apps/delivery/get_list.h"
#include "pkg/services/share/share.h"
#include "pkg/commands/common.h"
#include "pkg/commands/components/views.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"
#include "pkg/commands/components/common.h"
#include "pkg/services/config/config.h"
#include "pkg/services/printer/printer.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands {
namespace {

using utils::gofmt::Sprintf;

// The fleets a blueprint is placed on ("N/A" without a fleet placement).
std::string FleetValues(const models::Blueprint& bp) {
  const auto& placement = bp.BlueprintSpec.Placement;
  if (!placement || placement->PlacementType != "ClusterFleet") return "N/A";
  return Join(placement->Fleets, ", ");
}

class GetBlueprintOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    if (Given(cmd, "v3")) return GetOneOrAll(factory_.Call(cmd), delivery::kBlueprintRoad, args);
    auto project = commands::GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    auto& cfg = factory_.Config();
    if (args.empty()) return Summary(cmd, cfg, *project);

    auto bp = blueprint::GetBlueprint(cfg, args[0], *project);
    if (!bp) return std::unexpected(bp.error());
    std::vector<share::ProjectID> shared;
    for (const auto& p : bp->BlueprintStatus.BlueprintProjectShareList) shared.emplace_back(HashText(p.ProjectID.ID));
    auto versions = blueprint::GetBlueprintSnapshots(cfg, args[0], *project);
    if (!versions) return std::unexpected(versions.error());
    if (Given(cmd, "output")) return PrintJsonOrYaml(cmd, FormsOf(*versions), factory_.Call(cmd).Out);
    auto owner = share::GetOwnershipDetails(factory_.Config(), *project, bp->TovikMeta.RequestMeta.ProjectID,
                                            bp->BlueprintSpec.ShareMode,
                                            shared);
    share::PrintOwnershipDetails(owner.ownership, owner.details, factory_.Call(cmd).Out);
    auto& out = factory_.Call(cmd).Out;
    out << "FLEET VALUES: " << FleetValues(*bp) << "\n";
    out << Sprintf("LAST PUBLISHED JOB ID: %d\n", bp->BlueprintStatus.LastPublishedRevision);
    const auto& placement = bp->BlueprintSpec.Placement;
    out << "AUTO PUBLISH: " << (placement && placement->AutoPublish ? "ENABLED" : "DISABLED") << "\n";
    printer::RecordRows rows;
    for (const auto& v : *versions) rows.Add(v);
    rows.Print(kBlueprintVersionRow, out);
    return {};
  }

 private:
  utils::Result<void> Summary(cli::Command& cmd, config::Config& cfg, const std::string& project) {
    auto summaries = blueprint::GetBlueprintSummary(cfg, project);
    if (!summaries) return std::unexpected(summaries.error());
    if (Given(cmd, "output")) return PrintJsonOrYaml(cmd, FormsOf(*summaries), factory_.Call(cmd).Out);
    printer::RecordRows rows;
    for (const auto& s : *summaries)
      rows.Add(s, {{"ownership", share::GetOwnershipType(project, HashText(s.ProjectID.ID))}});
    rows.Print(kBlueprintSummaryRow, factory_.Call(cmd).Out);
    return {};
  }
};
TKCTL_REGISTER_OPTIONS(GetBlueprintOptions);

}  // namespace
}  // namespace tkctl::commands
