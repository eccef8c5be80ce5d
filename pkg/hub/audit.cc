/*
 * Turns an operation's outcome into one audit detail; a non-null error pointer alone decides
 * between the success and failure wording.
 */
#include "pkg/hub/audit.h"

#include <string>

namespace tkctl::hub {

std::vector<AuditEventDetail> OutcomeDetails(const AuditWords& words, AuditedOperation op, const AuditScope& scope,
                                             const utils::Error* error) {
  const bool apply = op == AuditedOperation::kApply;
  const std::string verb = apply ? "apply" : "delete";
  AuditEventDetail d;
  // For example, event "configcontext" with an apply and no error gives
  // "configcontext.apply.success".
  d.EventType = std::string(words.event) + "." + verb + (error ? ".failure" : ".success");
  d.Detail.Message = std::string(words.title) + " " + scope.GetName() + " " +
                     (error ? verb + " failed" : std::string(apply ? "applied" : "deleted"));
  d.Detail.Meta = {{"name", scope.GetName()}, {"project", scope.GetProjectName()}};
  return {d};
}

}  // namespace tkctl::hub
