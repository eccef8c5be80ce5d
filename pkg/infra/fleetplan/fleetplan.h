// Fleet plans (kind FleetPlan of infra.plexora/v3) on the typed road: apply, get, list and
// delete of plans, and the plan's sub-endpoints (execute, targets, jobs, the targets and
// status of a job, cancel). Every operation builds its own client from the configuration,
// sends one request in the configuration's project and prints its result itself: tables,
// JSON or YAML on the call's output, reply bodies as received.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/services/context/call.h"
#include "pkg/services/documents/helpers.h"
#include "pkg/hub/hub.h"
#include "utils/error.h"

namespace tkctl::hub::client::road {
class RowRegistration;
struct KindRoad;
}

namespace tkctl::fleetplan {

// Applies the plan of `document` (a document of a resource file, already split and
// rendered); without one, the plan of the file `file_name`. A document of another kind
// prints "FleetPlan not supported" and applies nothing. On success prints
// "fleetplan/<name> applied" (no line end).
utils::Result<void> FleetPlanV3Apply(const context::Call& run, const std::string& file_name, std::string_view document);

// Get and list on the typed road (hub::client::road::Get, List: the limit and offset bound the
// listing): failures read "failed to get fleetplan: %s, %s" and "failed to get fleetplan list
// for project: %s err: %s" with the cause; a plan printed whole is not masked.
extern const hub::client::road::KindRoad kFleetPlanRoad;
// The registration of its row (road/rows.h), which the program's list of registrations names.
extern const hub::client::road::RowRegistration kFleetPlanRows;
utils::Result<void> FleetPlanV3Delete(const context::Call& run, const std::string& name);
utils::Result<void> FleetPlanV3Execute(const context::Call& run, const std::string& name);
// args: plan name, optional job name.
utils::Result<void> FleetPlanV3GetTargets(const context::Call& run, const std::vector<std::string>& args);
// args: plan name.
utils::Result<void> FleetPlanV3GetJobs(const context::Call& run, const std::vector<std::string>& args);
// args: plan name, job name.
utils::Result<void> FleetPlanV3GetJobStatus(const context::Call& run, const std::vector<std::string>& args);
utils::Result<void> FleetPlanV3Cancel(const context::Call& run, const std::vector<std::string>& args);

// "unable to decode file '%s': <cause>", "unable to find fleetplan in file '%s'".
utils::Result<std::unique_ptr<hub::Hub>> DecodeV3FleetPlanFromBinary(const std::string& file_name,
                                                                     std::string_view document);
utils::Result<std::unique_ptr<hub::Hub>> DecodeV3FleetPlan(const std::string& file_name);

// The tables: "fleetplan name" / "fleet labels" (the labels as compact JSON, keys sorted);
// "Job Name" / "State" / "Reason"; "Name" / "Project". A reply that does not decode prints
// the headers alone.
void PrintV3FleetPlans(const std::vector<const hub::Hub*>& plans, std::ostream& out);
void PrintV3FleetPlanJobs(std::string_view body, std::ostream& out);
void PrintV3FleetPlanTargets(std::string_view body, std::ostream& out);
void PrintV3FleetPlanJobTargets(std::string_view body, std::ostream& out);

}  // namespace tkctl::fleetplan
