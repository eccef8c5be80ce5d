// The fleet plan's sub-endpoint declarations, with their OpenAPI descriptions and shared
// parameter definitions, and its audit details.
#include "pkg/hub/conversion/types/hub/infra/fleetplan.h"
#include "pkg/hub/ext_table.h"

#include <array>
#include <map>
#include <string>

#include <fmt/format.h>

namespace tkctl::hub::infra {
namespace {

// The shared parameter definitions, built once.
const std::map<std::string, OpenAPIParameterRef>& FleetPlanParameters() {
  // The table is built on the first call, and the language makes that initialization thread-safe.
  // It is deliberately not freed, so it stays valid until the process ends, even while other
  // statics are being destroyed.
  static const auto* table = [] {
    auto* t = new std::map<std::string, OpenAPIParameterRef>();
    auto add = [&](const char* name, const char* in, const char* description) {
      auto p = std::make_shared<OpenAPIParameter>();
      p->name = name;
      p->in = in;
      // OpenAPI demands that path parameters be required. job_name and target_name are therefore
      // required, and the query parameter project is optional.
      p->required = std::string_view(in) == "path";
      p->description = description;
      (*t)[name] = std::move(p);
    };
    add("job_name", "path", "Job name");
    add("target_name", "path", "Target name");
    add("project", "query", "Project name");
    return t;
  }();
  return *table;
}

// A null reply goes together with a null tag and description. A row with a reply must set both,
// because they are turned into strings, which a null pointer does not allow.
struct FleetPlanRow {
  const char* name;
  const char* method;
  // The execute and cancel suffixes are repeated as literals in GetAuditExtDetails, so a change
  // here must be made there too.
  const char* suffix;
  const char* reply;  // null: an empty description
  const char* tag;
  const char* description;
  // Unused slots are null and are skipped. A name used here must exist in FleetPlanParameters,
  // otherwise at throws when the row is described.
  std::array<const char*, 3> parameters;  // in the order the description lists them
};

// The row order is the order of the declared sub-endpoints. The size is fixed: a tenth row needs a
// new count, while a removed row without one would leave a trailing entry of null pointers.
constexpr std::array<FleetPlanRow, 9> kFleetPlanRows = {{
    {"ExecuteFleetPlan", "POST", "/execute", "FleetPlanJob", "Execute FleetPlan", "Executing FleetPlan", {}},
    {"GetTargets", "GET", "/targets", "FleetPlanTargets", "FleetPlan Targets", "FleetPlan Targets", {}},
    {"GetJobStatus", "GET", "/jobs/{job_name}/status", "FleetPlanJobStatus", "FleetPlan Job Status",
     "FleetPlan Job Status", {"job_name"}},
    {"CancelJob", "POST", "/jobs/{job_name}/cancel", "FleetPlanJob", "FleetPlan Job Cancel", "FleetPlan Job Cancel",
     {"job_name"}},
    {"GetJobs", "GET", "/jobs", "FleetPlanJobList", "FleetPlan Jobs", "FleetPlan Jobs", {}},
    {"GetJobTargets", "GET", "/jobs/{job_name}/targets", "TargetsStatusInfoList", "Targets Status",
     "Targets status info", {"job_name"}},
    {"GetTargetOperations", "GET", "/jobs/{job_name}/targets/{target_name}/operations", "ResourceStatusInfos",
     "Get Operations", "Get operations", {"target_name", "job_name", "project"}},
    {"CreateOrUpdateFleetPlan", "PUT", "", nullptr, nullptr, nullptr, {}},
    {"GetJobConfig", "GET", "/jobs/{job_name}/config", "FleetPlanJobConfig", "FleetPlan Job Config",
     "Get FleetPlan Job", {"job_name"}},
}};

std::shared_ptr<const OpenAPIPathItem> DescribeFleetPlanRow(const FleetPlanRow& r) {
  auto item = std::make_shared<OpenAPIPathItem>();
  // Set ahead of the early return, so a row without a reply still gets its path.
  item->path = r.suffix;
  // This must come before the tag and description are read, as they are null in such a row.
  if (r.reply == nullptr) return item;
  // Only POST and GET rows get this far; the PUT row has no reply and has already returned.
  item->method = std::string_view(r.method) == "POST" ? "post" : "get";
  OpenAPIOperation& op = item->operation;
  op.tags = {r.tag};
  op.description = r.description;
  // For a reply of "FleetPlanJob" the reference becomes "#/components/schemas/FleetPlanJob".
  op.responses["200"] =
      OpenAPIResponse{"success", "application/json", std::string("#/components/schemas/") + r.reply, "", "", ""};
  // The pointers come from the shared table, so two rows that name job_name refer to the same
  // definition object.
  for (const char* p : r.parameters)
    if (p != nullptr) item->parameters.push_back(FleetPlanParameters().at(p));
  return item;
}

// The message is a format string with one placeholder for the plan's name: "FleetPlan {} executed"
// with fp1 gives "FleetPlan fp1 executed". It arrives as a parameter, so it needs fmt::runtime and
// is not checked at compile time; a malformed one throws when used.
AuditEventDetail Detail(const AuditScope& scope, std::string event_type, const char* message) {
  AuditEventDetail d;
  d.EventType = std::move(event_type);
  d.Detail.Message = fmt::format(fmt::runtime(message), scope.GetName());
  d.Detail.Meta = {{"name", scope.GetName()}, {"project", scope.GetProjectName()}};
  return d;
}

}  // namespace

std::vector<std::unique_ptr<ExtApi>> FleetPlanMixin::GetExtApis() {
  return DescribedRowsOf<&DescribeFleetPlanRow>(kFleetPlanRows);
}

std::vector<AuditEventDetail> FleetPlanMixin::GetAuditExtDetails(std::string_view path_suffix, std::string_view,
                                                                 const AuditScope& scope, const utils::Error* err) {
  if (path_suffix == "/execute") {
    // A null error means the call succeeded; this holds for all the audit hooks here.
    return {err ? Detail(scope, "fleetplan.execute.failure", "FleetPlan {} execution failed")
                : Detail(scope, "fleetplan.execute.success", "FleetPlan {} executed")};
  }
  if (path_suffix == "/jobs/{job_name}/cancel") {
    return {err ? Detail(scope, "fleetplan.cancel.failure", "FleetPlan {} cancel failed")
                : Detail(scope, "fleetplan.cancel.success", "FleetPlan {} cancelled")};
  }
  return {};
}

std::vector<AuditEventDetail> FleetPlanMixin::GetAuditApplyDetails(const AuditScope& scope, const utils::Error* err) {
  const std::string source = scope.GetRequestSource();
  // Both outcomes are prepared up front because the branches below combine them differently.
  AuditEventDetail applied = Detail(scope, "fleetplan.apply.success", "FleetPlan {} applied");
  AuditEventDetail failed = Detail(scope, "fleetplan.apply.failure", "FleetPlan {} apply failed");
  if (source == "api") return {err ? failed : applied};
  // The match is exact and case-sensitive, so "TKCTL" records nothing.
  if (source != "tkctl" && source != "gitfs") return {};
  if (!err) return {applied, Detail(scope, "fleetplan.execute.success", "FleetPlan {} executed")};
  // This error means that the plan was stored but its job did not start, so the apply counts as a
  // success and the execution as a failure. The case is recognized by the error's text alone,
  // which ties it to the wording used where the error is raised. It has to be tested before the
  // general failure below.
  if (err->Text().find("Updated FleetPlan but could not execute the job") != std::string::npos) {
    return {applied, Detail(scope, "fleetplan.execute.failure", "FleetPlan {} execute failed")};
  }
  // With any other error the apply itself failed, so no execution is recorded.
  return {failed};
}

std::vector<AuditEventDetail> FleetPlanMixin::GetAuditDeleteDetails(const AuditScope& scope, const utils::Error* err) {
  // Unlike an apply, a delete is recorded whatever the request source.
  return {err ? Detail(scope, "fleetplan.delete.failure", "FleetPlan {} delete failed")
              : Detail(scope, "fleetplan.delete.success", "FleetPlan {} deleted")};
}

}  // namespace tkctl::hub::infra
