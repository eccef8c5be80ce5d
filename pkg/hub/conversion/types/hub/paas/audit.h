// The audit details of the PaaS kinds' sub-endpoint calls: a compute instance's and a service's
// publish, destroy and force-remove (by path suffix, whatever the method), and the workspace's
// thirteen audited (suffix, method) pairs, which name their object from the scope, a URL
// parameter or the request body. A call no row names gives no detail. The details read only the
// scope, never the object.
#pragma once

#include <string_view>
#include <vector>

#include "pkg/hub/audit.h"
#include "pkg/hub/hub.h"

namespace tkctl::hub::paas {

// The kinds whose sub-endpoint calls are audited.
enum class AuditedKind { kComputeInstance, kService, kWorkspace };

std::vector<AuditEventDetail> ExtDetails(AuditedKind kind, std::string_view suffix, std::string_view method,
                                         const AuditScope& scope, const utils::Error* error);

// An apply or a delete whose two texts name the kind differently ("ComputeProfile ... applied",
// "Computeprofile ... deleted").
std::vector<AuditEventDetail> OutcomeDetails(const AuditWords& apply, const AuditWords& del, AuditedOperation op,
                                             const AuditScope& scope, const utils::Error* error);

}  // namespace tkctl::hub::paas
