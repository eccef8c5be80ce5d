// Workload deletes: by name over the signed REST transport, and the typed road's delete,
// which first makes sure the platform knows the workload through the typed client.
#pragma once

#include <string>

#include "pkg/services/context/call.h"
#include "utils/error.h"

namespace tkctl::config {
struct Config;
}

namespace tkctl::hub::client::road {
class RowRegistration;
}

namespace tkctl::workload {

// Resolves the project name (a failure carries the exit record "Project not found") and sends DELETE /v2/config/project/<id>/workload/<name>; "Failed to delete
// workload %s" when the platform refuses.
utils::Result<void> DeleteWorkloadV2(const config::Config& cfg, const std::string& project_name,
                                     const std::string& name);

// The typed status of the workload in the call's configured project, then the REST delete.
// A workload the platform does not know is not deleted further.
utils::Result<void> WorkloadV3Delete(const context::Call& run, const std::string& name);

// The registration of the workload's row (road/rows.h): the delivery row with the delete
// above, registered here, where the delete is. The program's list of registrations names it.
extern const hub::client::road::RowRegistration kWorkloadRow;

}  // namespace tkctl::workload
