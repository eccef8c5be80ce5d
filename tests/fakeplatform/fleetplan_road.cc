/*
 * Serves the fleet-plan listing and the calls below one plan from the fake platform's store. The
 * calls below a plan pass through one guard that checks the API key and then the plan, so their
 * handlers may assume a stored plan. Jobs and targets are records of their own under keys built
 * from the plan's name; execute adds a job, cancel rewrites it, and the read routes rebuild their
 * replies from the store on each call.
 */
#include "tests/fakeplatform/fleetplan_road.h"
#include "tests/fakeplatform/replies.h"

namespace tkctl::fakeplatform {
namespace {

using nlohmann::json;

// Captures the project as group 1 and the plan as group 2; groups that a route appends, such as
// the job name, start at 3.
const std::string kPlan = "/apis/infra.plexora/v3/projects/([^/]+)/fleetplans/([^/]+)";

Response PlanNotFound() {
  return Response::Json(404, {{"status_code", 404}, {"details", {{{"error_code", "not_found"}, {"detail", "not found"}}}}});
}

// The store key has no "projects" segment: plan "a" of project "p1" is at
// "apis/infra.plexora/v3/p1/fleetplans/a".
std::string PlanKey(const std::smatch& m) { return "apis/infra.plexora/v3/" + m[1].str() + "/fleetplans/" + m[2].str(); }
// The closing slash keeps the jobs of plan "a" apart from those of plan "ab".
std::string JobsPrefix(const std::smatch& m) { return "fleetjob/" + m[1].str() + "/" + m[2].str() + "/"; }

// Targets are keyed by plan name alone, so plans of the same name in two projects share them.
json Targets(FakePlatform& s, const std::string& plan) {
  json items = json::array();
  for (const auto& key : s.Keys("fleettarget/" + plan + "/")) items.push_back(*s.Get(key));
  return items;
}

// Answers only a request with the platform's API key for a stored plan.
Handler Guarded(std::function<Response(FakePlatform&, const Request&, const std::smatch&)> inner) {
  // The handler is captured by value because the returned function outlives this call.
  return [inner](FakePlatform& s, const Request& req, const std::smatch& m) {
    if (req.Header("X-Api-Key").empty()) return Response::Json(401, {{"status_code", 401}});
    if (!s.Get(PlanKey(m))) return PlanNotFound();
    return inner(s, req, m);
  };
}

}  // namespace

void InstallFleetPlanRoad(FakePlatform& server) {
  // The listing as the platform writes it: a FleetPlanList.
  server.Route("GET", "/apis/infra.plexora/v3/projects/([^/]+)/fleetplans",
               [](FakePlatform& s, const Request& req, const std::smatch& m) {
                 // The listing names no plan, so it cannot use the guard and checks the header
                 // itself.
                 if (req.Header("X-Api-Key").empty()) return Response::Json(401, {{"status_code", 401}});
                 json items = json::array();
                 for (const auto& key : s.Keys("apis/infra.plexora/v3/" + m[1].str() + "/fleetplans/"))
                   items.push_back(*s.Get(key));
                 return Response::Json(200, {{"apiVersion", "infra.plexora/v3"}, {"kind", "FleetPlanList"}, {"items", items}});
               });
  server.Route("POST", kPlan + "/execute", Guarded([](FakePlatform& s, const Request&, const std::smatch& m) {
                 // Numbers the new job from the count of stored ones: with job-1 and job-2 present
                 // it is job-3. Cancelled jobs keep their records and so still count.
                 std::string name = "job-" + std::to_string(s.Keys(JobsPrefix(m)).size() + 1);
                 json job = {{"metadata", {{"name", name}}}, {"fleet_plan_id", m[2].str()}, {"state", "running"},
                             {"reason", ""}};
                 s.Put(JobsPrefix(m) + name, job);
                 return Response::Text(200, job.dump());
               }));
  server.Route("GET", kPlan + "/targets", Guarded([](FakePlatform& s, const Request&, const std::smatch& m) {
                 return Response::Json(200, {{"kind", "Cluster"}, {"items", Targets(s, m[2].str())}});
               }));
  server.Route("GET", kPlan + "/jobs", Guarded([](FakePlatform& s, const Request&, const std::smatch& m) {
                 json items = json::array();
                 for (const auto& key : s.Keys(JobsPrefix(m))) items.push_back(*s.Get(key));
                 return Response::Json(200, {{"metadata", {{"count", items.size()}}}, {"items", items}});
               }));
  server.Route("GET", kPlan + "/jobs/([^/]+)/targets", Guarded([](FakePlatform& s, const Request&, const std::smatch& m) {
                 if (!s.Get(JobsPrefix(m) + m[3].str())) return PlanNotFound();
                 json items = json::array();
                 // The plan's present targets are reported, each as a success whatever the job's
                 // state.
                 for (const auto& t : Targets(s, m[2].str())) items.push_back({{"status", "success"}, {"resource", t}});
                 return Response::Json(200, {{"items", items}});
               }));
  server.Route("GET", kPlan + "/jobs/([^/]+)/status", Guarded([](FakePlatform& s, const Request&, const std::smatch& m) {
                 auto job = s.Get(JobsPrefix(m) + m[3].str());
                 if (!job) return PlanNotFound();
                 return Response::Text(200, json({{"jobStatus", {{"name", m[3].str()}, {"status", (*job)["state"]}}}}).dump());
               }));
  server.Route("POST", kPlan + "/jobs/([^/]+)/cancel", Guarded([](FakePlatform& s, const Request&, const std::smatch& m) {
                 auto job = s.Get(JobsPrefix(m) + m[3].str());
                 if (!job) return PlanNotFound();
                 (*job)["state"] = "cancelled";
                 // Written back under the same key, so that a later status or job listing shows
                 // the cancelled state.
                 s.Put(JobsPrefix(m) + m[3].str(), *job);
                 return Response::Text(200, job->dump());
               }));
}

void PutFleetTarget(FakePlatform& server, const std::string& plan, const std::string& cluster,
                    const std::string& project) {
  server.Put("fleettarget/" + plan + "/" + cluster, {{"name", cluster}, {"project", project}});
}

}  // namespace tkctl::fakeplatform
