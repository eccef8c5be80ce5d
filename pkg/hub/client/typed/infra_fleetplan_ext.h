// The sub-endpoint client of the FleetPlan kind (infra.plexora/v3): one method per named
// operation below a fleet plan's object path (execute, the plan's targets, its jobs with their
// status, targets, target operations, configuration and cancellation, and the plan's
// create-or-update on the object path itself). The calls are the kind's own sub-endpoint
// declarations (FleetPlanMixin::GetExtApis), so what the client sends and what the kind
// describes stay one table. Each method sends one request through the dynamic client and
// returns the raw reply; the caller encodes any request body and decodes the reply itself
// (FleetPlanJob, FleetPlanTargets, FleetPlanJobStatus, FleetPlanJobList, TargetsStatusInfoList,
// ResourceStatusInfos, FleetPlanJobConfig).
#pragma once

#include <memory>

#include "pkg/hub/client/dynamic/dynamic.h"
#include "pkg/hub/client/dynamic/options.h"
#include "pkg/hub/client/typed/kind.h"

namespace tkctl::hub::client::typed {

class FleetPlanExtClient {
 public:
  using Reply = utils::Result<options::ExtResponse>;
  using Ctx = options::Context;
  using Opts = options::ExtOptions;

  explicit FleetPlanExtClient(std::shared_ptr<dynamic::Client> dynamic);

  Reply ExecuteFleetPlan(const Ctx& ctx, const Opts& o) const;  // POST /execute
  Reply GetTargets(const Ctx& ctx, const Opts& o) const;        // GET /targets
  // UrlParams of the job calls: job_name.
  Reply GetJobStatus(const Ctx& ctx, const Opts& o) const;   // GET /jobs/{job_name}/status
  Reply CancelJob(const Ctx& ctx, const Opts& o) const;      // POST /jobs/{job_name}/cancel
  Reply GetJobs(const Ctx& ctx, const Opts& o) const;        // GET /jobs
  Reply GetJobTargets(const Ctx& ctx, const Opts& o) const;  // GET /jobs/{job_name}/targets
  // GET /jobs/{job_name}/targets/{target_name}/operations; QueryParams: project (its name).
  Reply GetTargetOperations(const Ctx& ctx, const Opts& o) const;
  Reply CreateOrUpdateFleetPlan(const Ctx& ctx, const Opts& o) const;  // PUT on the object path
  Reply GetJobConfig(const Ctx& ctx, const Opts& o) const;             // GET /jobs/{job_name}/config

  // The kind's sub-endpoints in their declared order.
  const ExtClient::Rows& Endpoints() const { return ext_.Endpoints(); }

 private:
  ExtClient ext_;
};

FleetPlanExtClient NewFleetPlanExtClient(std::shared_ptr<dynamic::Client> dynamic);

}  // namespace tkctl::hub::client::typed
