// The fleet-plan row of `apply -f`: each FleetPlan document goes to the fleet-plan client.
#pragma once

#include <string>

#include "pkg/commands/apply/walk.h"

namespace tkctl::commands::apply {

utils::Result<void> ApplyFleetPlan(WalkContext& ctx, const ApplyRow& row, const std::string& document);

}  // namespace tkctl::commands::apply
