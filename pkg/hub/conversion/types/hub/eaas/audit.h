// The audit details the environment-manager kinds give for an apply, a delete or a
// sub-endpoint call beyond the common outcome details (pkg/hub/audit.h): the version
// sub-endpoint of the template kinds and the environment's own. The details read only the
// scope, never the object.
#pragma once

#include <string_view>
#include <vector>

#include "pkg/hub/audit.h"
#include "pkg/hub/hub.h"

namespace tkctl::hub::eaas {

// The version sub-endpoint of a template kind: for the suffix "/versions/{version}" with the
// method "PUT" or "DELETE" (compared exactly) one detail "<kind>.version.apply|delete.
// success|failure", "<title> <name> version <version> applied|deleted|apply failed|delete
// failed" with the scope's URL parameter version (empty when missing); nothing otherwise.
std::vector<AuditEventDetail> VersionDetails(const AuditWords& words, std::string_view suffix,
                                             std::string_view method, const AuditScope& scope,
                                             const utils::Error* error);

// An environment's apply or delete: success gives "environment.apply|delete.success"; a
// failure carrying the status code 100 stands for a publish or a destroy that went through
// ("environment.publish.success", "environment.destroy.success"); any other failure gives
// "environment.apply|delete.failure" so that no failed change goes unaudited.
std::vector<AuditEventDetail> EnvironmentDetails(AuditedOperation op, const AuditScope& scope,
                                                 const utils::Error* error);

// An environment's sub-endpoint call, by its exact path suffix: destroy, publish, release-lock,
// action (with the URL parameter action), cancel, approve and deny (with activity_id; these
// three add every URL parameter to the facts). Any other suffix, "/deploy" included, gives
// nothing.
std::vector<AuditEventDetail> EnvironmentExtDetails(std::string_view suffix, const AuditScope& scope,
                                                    const utils::Error* error);

}  // namespace tkctl::hub::eaas
