// Workload references on the REST road: a workload named by its name or its id is found in
// the project's workload list; one workload's record as JSON; the table layouts of the
// workload list and of the publish states.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "pkg/output/print.h"
#include "utils/error.h"
#include "utils/json/json.h"

namespace tkctl::cli {
class Command;
}

namespace tkctl::workload {

// GET /config/v1/projects/<project>/workloads/list/basic_info/, with the command's paging and
// global-scope flags when a command is given; the reply text.
utils::Result<std::string> ListWorkloads(const cli::Command* cmd, const std::string& project_id);

// The id (Ref) or the type (Type) of the one workload of the list reply whose name is the
// reference, else of the one whose id is the reference; names are compared as they are,
// never through a query text. "Failed to find a match with %s" when neither finds one.
utils::Result<std::string> Ref(std::string_view reply, const std::string& reference);
utils::Result<std::string> Type(std::string_view reply, const std::string& reference);

// The list, then Ref (and Type); a list failure also sets the pending exit record
// "Failed to list workloads".
utils::Result<std::string> GetWorkloadIdFromName(const cli::Command* cmd, const std::string& project_id,
                                                 const std::string& reference);
utils::Result<std::pair<std::string, std::string>> GetWorkloadIdAndTypeFromName(const cli::Command* cmd,
                                                                                const std::string& project_id,
                                                                                const std::string& reference);

struct ProjectAndWorkload {
  std::string ProjectID, WorkloadID, Type;
};
// The command's project (flag, else configuration) and the workload the reference names.
// Failures set the pending exit record; the type is filled only by the second form.
utils::Result<ProjectAndWorkload> GetProjectIdAndWorkloadId(cli::Command& cmd, const std::string& reference);
utils::Result<ProjectAndWorkload> GetProjectIdAndWorkloadIdAndType(cli::Command& cmd, const std::string& reference);

// GET /config/v1/projects/<project>/workloads/<id>/ as a JSON object (empty when the reply
// is not one); a failure sets the pending exit record.
utils::Result<utils::json::Value> GetWorkloadAsMap(const std::string& project_id, const std::string& workload_id);

// The number of elements of the reply's "result" list, 0 without one.
int GetCount(const utils::json::Value& reply);

output::OutputListSpec NewWorkloadListSpec(const utils::json::Value& reply);
output::OutputListSpec NewWorkloadPublishStatusSpec(const utils::json::Value& reply);
output::OutputListSpec NewWorkloadPublishStatusSummarySpec(const utils::json::Value& reply);

}  // namespace tkctl::workload
