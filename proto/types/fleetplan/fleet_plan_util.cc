#include "proto/types/fleetplan/fleet_plan_util.h"

#include "pkg/runtime/record/local_time.h"
#include "utils/clock.h"

namespace tkctl::types::fleetplan {

record::Time FleetPlanClockNow() { return record::LocalTime(utils::SystemClock().Now()); }

utils::Result<void> BeforeInsert(FleetPlan& plan, const FleetPlanNowFn& now) {
  record::Time t = now();
  plan.metadata.createdAt = t;
  if (!plan.metadata.modifiedAt) plan.metadata.modifiedAt = t;
  return {};
}

utils::Result<void> BeforeUpdate(FleetPlan& plan, const FleetPlanNowFn& now) {
  plan.metadata.modifiedAt = now();
  return {};
}

}  // namespace tkctl::types::fleetplan
