#include "pkg/commands/apply/fleetplan_rows.h"

#include "pkg/infra/fleetplan/fleetplan.h"

namespace tkctl::commands::apply {

utils::Result<void> ApplyFleetPlan(WalkContext& ctx, const ApplyRow&, const std::string& document) {
  // The document itself, not the file: the file may hold other documents and, on the
  // template road, the text before its values were filled in.
  return fleetplan::FleetPlanV3Apply(ctx.factory.Call(ctx.cmd), ctx.file_path, document);
}

}  // namespace tkctl::commands::apply
