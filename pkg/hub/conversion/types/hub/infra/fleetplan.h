// The hand-written hooks of the FleetPlan kind of infra.plexora/v3, its own behaviour: its nine
// sub-endpoint declarations (execute, targets, jobs and their status, targets, operations,
// cancel and configuration) and the audit details of its executions, cancellations, applies
// and deletes, whose texts depend on the call. The generator composes the kind's class from
// this mixin and its schema's settings (project hydration); include infra.h for the group.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "pkg/hub/hub.h"

namespace tkctl::hub::infra {

class FleetPlanMixin {
 public:
  // The nine sub-endpoints in their declared order (the same list for every plan).
  static std::vector<std::unique_ptr<ExtApi>> GetExtApis();

  // One detail for an execute or cancel call, selected by the suffix as declared (placeholder
  // included; the method is not looked at); none for any other suffix.
  static std::vector<AuditEventDetail> GetAuditExtDetails(std::string_view path_suffix, std::string_view method,
                                                          const AuditScope& scope, const utils::Error* err);
  // By the scope's request source: "api" records the apply; "tkctl" and "gitfs" record the
  // apply and the execution that follows it; any other source records nothing.
  static std::vector<AuditEventDetail> GetAuditApplyDetails(const AuditScope& scope, const utils::Error* err);
  static std::vector<AuditEventDetail> GetAuditDeleteDetails(const AuditScope& scope, const utils::Error* err);

  // Nothing of a plan is filtered out of its lineage.
  void LineageFilter() {}
};

}  // namespace tkctl::hub::infra
