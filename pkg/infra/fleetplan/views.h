// The table rows of fleet plans, their jobs and their targets (see pkg/services/printer/view.h for how
// a kind declares its row). Plans are read from their typed record; jobs and targets from the
// items of the platform's replies, where a member that is absent or not a text is an empty cell.
#pragma once

#include <string>

#include "pkg/services/printer/view.h"
#include "proto/types/hub/infrapb/fleetplan.rec.h"

namespace tkctl::fleetplan {

namespace view_cells {
std::string PlanName(const types::hub::infrapb::FleetPlan& plan);
// The fleet's labels as compact JSON, keys sorted; "" without labels.
std::string PlanFleetLabels(const types::hub::infrapb::FleetPlan& plan);
std::string JobName(const utils::json::Value& job);
std::string JobState(const utils::json::Value& job);
std::string JobReason(const utils::json::Value& job);
std::string TargetName(const utils::json::Value& target);
std::string TargetProject(const utils::json::Value& target);
// A job's targets carry the target as their resource.
std::string JobTargetName(const utils::json::Value& job_target);
std::string JobTargetProject(const utils::json::Value& job_target);
}  // namespace view_cells

inline constinit const printer::StaticViewRow kFleetPlanRow{[] {
  return printer::ViewRow{{
      printer::RecordColumn<&view_cells::PlanName>("fleetplan name"),
      printer::RecordColumn<&view_cells::PlanFleetLabels>("fleet labels"),
  }};
}};

inline constinit const printer::StaticViewRow kFleetPlanJobRow{[] {
  return printer::ViewRow{{
      {"Job Name", {}, &view_cells::JobName},
      {"State", {}, &view_cells::JobState},
      {"Reason", {}, &view_cells::JobReason},
  }};
}};

inline constinit const printer::StaticViewRow kFleetPlanTargetRow{[] {
  return printer::ViewRow{{
      {"Name", {}, &view_cells::TargetName},
      {"Project", {}, &view_cells::TargetProject},
  }};
}};

inline constinit const printer::StaticViewRow kFleetPlanJobTargetRow{[] {
  return printer::ViewRow{{
      {"Name", {}, &view_cells::JobTargetName},
      {"Project", {}, &view_cells::JobTargetProject},
  }};
}};

}  // namespace tkctl::fleetplan
