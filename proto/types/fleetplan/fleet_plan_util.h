// The table record of a stored fleet plan: a FleetPlanData mapped to the table
// fleetsrv_fleet_plan, with the insert and update hooks that the storage layer calls before it
// writes a row.
#pragma once

#include <functional>
#include <string_view>

#include "pkg/runtime/record/local_time.h"
#include "pkg/runtime/record/record.h"
#include "proto/types/fleetplan/fleetplan.rec.h"
#include "utils/error.h"

namespace tkctl::types::fleetplan {

// One stored plan. It adds no members: its binary, JSON, text and column forms are those of the
// FleetPlanData it is, and it is not registered under a name of its own. `status` has no column,
// so a plan read back from the table has none.
struct FleetPlan : FleetPlanData {
  static constexpr std::string_view kTableName = "fleetsrv_fleet_plan";
  // A row read from the table may carry columns the record lacks; they are ignored.
  static constexpr bool kDiscardUnknownColumns = true;
};

// The clock the hooks stamp with, handed in by their caller (record::LocalNow of its clock: its
// time in the local zone).
using FleetPlanNowFn = std::function<record::Time()>;

// Before a row is inserted: createdAt is set to the current time (read once), replacing what
// it held; modifiedAt takes the same instant only when absent. Nothing is validated and the
// display name and deletion time are left alone. Never fails.
utils::Result<void> BeforeInsert(FleetPlan& plan, const FleetPlanNowFn& now);

// Before a row is updated: modifiedAt is set to the current time; createdAt stays. Never fails.
utils::Result<void> BeforeUpdate(FleetPlan& plan, const FleetPlanNowFn& now);

}  // namespace tkctl::types::fleetplan
