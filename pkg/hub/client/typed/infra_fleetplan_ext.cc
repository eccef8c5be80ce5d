#include "pkg/hub/client/typed/infra_fleetplan_ext.h"

#include "proto/types/hub/infrapb/infra.clients.h"
#include "pkg/hub/conversion/types/hub/infra/fleetplan.h"

namespace tkctl::hub::client::typed {

FleetPlanExtClient::FleetPlanExtClient(std::shared_ptr<dynamic::Client> dynamic)
    : ext_(std::move(dynamic), std::string(InfraClient::kAPIVersion), "FleetPlan",
           hub::infra::FleetPlanMixin::GetExtApis()) {}

#define TK_FLEETPLAN_EXT(Name) \
  FleetPlanExtClient::Reply FleetPlanExtClient::Name(const Ctx& ctx, const Opts& o) const { return ext_.Call(ctx, #Name, o); }

TK_FLEETPLAN_EXT(ExecuteFleetPlan)
TK_FLEETPLAN_EXT(GetTargets)
TK_FLEETPLAN_EXT(GetJobStatus)
TK_FLEETPLAN_EXT(CancelJob)
TK_FLEETPLAN_EXT(GetJobs)
TK_FLEETPLAN_EXT(GetJobTargets)
TK_FLEETPLAN_EXT(GetTargetOperations)
TK_FLEETPLAN_EXT(CreateOrUpdateFleetPlan)
TK_FLEETPLAN_EXT(GetJobConfig)
#undef TK_FLEETPLAN_EXT

FleetPlanExtClient NewFleetPlanExtClient(std::shared_ptr<dynamic::Client> dynamic) {
  return FleetPlanExtClient(std::move(dynamic));
}

}  // namespace tkctl::hub::client::typed
