// The table rows of fleet plans, their jobs and their targets (see pkg/services/printer/view.h for how
// a kind declares its row). Plans, jobs and targets are read from their typed records (the
// replies' items); a record the path to a column does not reach leaves the cell empty.
#pragma once

#include <string>

#include "pkg/services/printer/view.h"
#include "proto/types/hub/infrapb/fleetplan.rec.h"

namespace tkctl::fleetplan {

namespace view_cells {
std::string PlanName(const types::hub::infrapb::FleetPlan& plan);
// The fleet's labels as compact JSON, keys sorted; "" without labels.
std::string PlanFleetLabels(const types::hub::infrapb::FleetPlan& plan);
std::string JobName(const types::hub::infrapb::FleetPlanJob& job);
std::string JobState(const types::hub::infrapb::FleetPlanJob& job);
std::string JobReason(const types::hub::infrapb::FleetPlanJob& job);
std::string TargetName(const types::hub::infrapb::Target& target);
std::string TargetProject(const types::hub::infrapb::Target& target);
// A job's targets carry the target as their resource.
std::string JobTargetName(const types::hub::infrapb::TargetStatusInfo& job_target);
std::string JobTargetProject(const types::hub::infrapb::TargetStatusInfo& job_target);
}  // namespace view_cells

inline constinit const printer::StaticViewRow kFleetPlanRow{[] {
  return printer::ViewRow{{
      printer::RecordColumn<&view_cells::PlanName>("fleetplan name"),
      printer::RecordColumn<&view_cells::PlanFleetLabels>("fleet labels"),
  }};
}};

inline constinit const printer::StaticViewRow kFleetPlanJobRow{[] {
  return printer::ViewRow{{
      printer::RecordColumn<&view_cells::JobName>("Job Name"),
      printer::RecordColumn<&view_cells::JobState>("State"),
      printer::RecordColumn<&view_cells::JobReason>("Reason"),
  }};
}};

inline constinit const printer::StaticViewRow kFleetPlanTargetRow{[] {
  return printer::ViewRow{{
      printer::RecordColumn<&view_cells::TargetName>("Name"),
      printer::RecordColumn<&view_cells::TargetProject>("Project"),
  }};
}};

inline constinit const printer::StaticViewRow kFleetPlanJobTargetRow{[] {
  return printer::ViewRow{{
      printer::RecordColumn<&view_cells::JobTargetName>("Name"),
      printer::RecordColumn<&view_cells::JobTargetProject>("Project"),
  }};
}};

}  // namespace tkctl::fleetplan
