#include "pkg/hub/conversion/types/hub/eaas/audit.h"

#include <map>
#include <string>

#include "proto/types/hub/commonpb/companions.h"

namespace tkctl::hub::eaas {
namespace {

std::map<std::string, std::string> Facts(const AuditScope& scope) {
  return {{"name", scope.GetName()}, {"project", scope.GetProjectName()}};
}

std::string Param(const AuditScope& scope, const char* key) {
  auto params = scope.GetURLParams();
  auto it = params.find(key);
  return it == params.end() ? "" : it->second;
}

AuditEventDetail Detail(std::string event, std::string message, std::map<std::string, std::string> meta) {
  AuditEventDetail d;
  d.EventType = std::move(event);
  d.Detail.Message = std::move(message);
  d.Detail.Meta = std::move(meta);
  return d;
}

}  // namespace

std::vector<AuditEventDetail> VersionDetails(const AuditWords& words, std::string_view suffix,
                                             std::string_view method, const AuditScope& scope,
                                             const utils::Error* error) {
  if (suffix != "/versions/{version}") return {};
  const bool apply = method == "PUT";
  if (!apply && method != "DELETE") return {};
  const std::string verb = apply ? "apply" : "delete";
  const std::string outcome = error ? verb + " failed" : std::string(apply ? "applied" : "deleted");
  return {Detail(std::string(words.event) + ".version." + verb + (error ? ".failure" : ".success"),
                 std::string(words.title) + " " + scope.GetName() + " version " + Param(scope, "version") + " " +
                     outcome,
                 Facts(scope))};
}

std::vector<AuditEventDetail> EnvironmentDetails(AuditedOperation op, const AuditScope& scope,
                                                 const utils::Error* error) {
  const std::string name = scope.GetName();
  const bool apply = op == AuditedOperation::kApply;
  if (!error) {
    return {apply ? Detail("environment.apply.success", "Environment " + name + " applied", Facts(scope))
                  : Detail("environment.delete.success", "Environment " + name + " deleted", Facts(scope))};
  }
  // The platform reports a publish or a destroy it went on with as a failure of code 100.
  if (static_cast<int>(::tkctl::types::hub::commonpb::CodeOf(*error)) == 100) {
    return {apply ? Detail("environment.publish.success", "Environment " + name + " published", Facts(scope))
                  : Detail("environment.destroy.success", "Environment " + name + " destroyed", Facts(scope))};
  }
  return {apply ? Detail("environment.apply.failure", "Environment " + name + " apply failed", Facts(scope))
                : Detail("environment.delete.failure", "Environment " + name + " delete failed", Facts(scope))};
}

std::vector<AuditEventDetail> EnvironmentExtDetails(std::string_view suffix, const AuditScope& scope,
                                                    const utils::Error* error) {
  struct Row {
    std::string_view suffix;
    const char* event;     // between "environment." and ".success|failure"
    const char* done;      // message after the name on success
    const char* failed;    // ... on failure
    const char* param;     // URL parameter after the name, or null
    bool all_params;       // every URL parameter joins the facts
  };
  static constexpr Row kRows[] = {
      {"/destroy", "destroy", "destroyed", "destroy failed", nullptr, false},
      {"/publish", "publish", "published", "publish failed", nullptr, false},
      {"/release-lock", "release.lock", "lock released", "lock release failed", nullptr, false},
      {"/action/{action}", "action", "submitted", "submit failed", "action", false},
      {"/events/{event_id}/cancel", "cancel", "cancelled", "cancel failed", nullptr, true},
      {"/events/{event_id}/activity/{activity_id}/approve", "activity.approval.approve", "activity approved",
       "activity approve failed", "activity_id", true},
      {"/events/{event_id}/activity/{activity_id}/deny", "activity.approval.deny", "activity denied",
       "activity deny failed", "activity_id", true},
  };
  for (const Row& row : kRows) {
    if (row.suffix != suffix) continue;
    std::string message = "Environment " + scope.GetName() + " ";
    // The action's name comes after the word action; the activity's before its words.
    if (row.param && std::string_view(row.event) == "action") {
      message += std::string("action ") + Param(scope, row.param) + " ";
    } else if (row.param) {
      message += Param(scope, row.param) + " ";
    }
    message += error ? row.failed : row.done;
    auto meta = Facts(scope);
    if (row.all_params)
      for (auto& [k, v] : scope.GetURLParams()) meta[k] = v;
    return {Detail(std::string("environment.") + row.event + (error ? ".failure" : ".success"), std::move(message),
                   std::move(meta))};
  }
  return {};
}

}  // namespace tkctl::hub::eaas
