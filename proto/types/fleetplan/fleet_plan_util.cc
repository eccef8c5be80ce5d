/*
 * Stamps a plan's metadata times in place from the caller's clock, leaving the write itself to the
 * caller.
 */
#include "proto/types/fleetplan/fleet_plan_util.h"

namespace tkctl::types::fleetplan {

utils::Result<void> BeforeInsert(FleetPlan& plan, const FleetPlanNowFn& now) {
  record::Time t = now();
  plan.metadata.createdAt = t;
  // Tests presence, so a held time survives, even an old one.
  if (!plan.metadata.modifiedAt) plan.metadata.modifiedAt = t;
  return {};
}

utils::Result<void> BeforeUpdate(FleetPlan& plan, const FleetPlanNowFn& now) {
  plan.metadata.modifiedAt = now();
  return {};
}

}  // namespace tkctl::types::fleetplan
