// Workload references on the REST road: a workload named by its name or its id is found in
// the project's workload list; one workload's record as JSON; the table layouts of the
// workload list and of the publish states.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "pkg/services/context/call.h"
#include "pkg/services/documents/helpers.h"
#include "pkg/services/printer/view.h"
#include "utils/error.h"
#include "utils/json/json.h"

namespace tkctl::log {
class Logger;
}

namespace tkctl::workload {

// GET /config/v1/projects/<project>/workloads/list/basic_info/ with the query's paging and
// scope; the reply text.
utils::Result<std::string> ListWorkloads(const context::Call& call, const documents::ListQuery& query,
                                         const std::string& project_id);

// The id (Ref) or the type (Type) of the one workload of the list reply whose name is the
// reference, else of the one whose id is the reference; names are compared as they are,
// never through a query text. "Failed to find a match with %s" when neither finds one, and
// an id that is the empty text is refused. The logger gets the reason each look-up failed at
// debug level.
utils::Result<std::string> Ref(log::Logger& logger, std::string_view reply, const std::string& reference);
utils::Result<std::string> Type(log::Logger& logger, std::string_view reply, const std::string& reference);
// Ref, then Type of the same reference, from one read of the reply: Ref's failure is the
// result's; Type's is kept beside the id, for the callers that can go on without a type.
struct RefAndType {
  std::string id;
  utils::Result<std::string> type;
};
utils::Result<RefAndType> GetRefAndType(log::Logger& logger, std::string_view reply, const std::string& reference);

// The list, then Ref (and Type); a list failure carries the exit record "Failed to list
// workloads".
utils::Result<std::string> GetWorkloadIdFromName(const context::Call& call, const documents::ListQuery& query,
                                                 const std::string& project_id, const std::string& reference);
utils::Result<std::pair<std::string, std::string>> GetWorkloadIdAndTypeFromName(const context::Call& call,
                                                                                const documents::ListQuery& query,
                                                                                const std::string& project_id,
                                                                                const std::string& reference);

struct ProjectAndWorkload {
  std::string ProjectID, WorkloadID, Type;
};
// The call's project (its --project, else the configuration) and the workload the
// reference names. Failures carry their exit record; the type is filled only by the second
// form.
utils::Result<ProjectAndWorkload> GetProjectIdAndWorkloadId(const context::Call& call,
                                                            const documents::ListQuery& query,
                                                            const std::string& reference);
utils::Result<ProjectAndWorkload> GetProjectIdAndWorkloadIdAndType(const context::Call& call,
                                                                   const documents::ListQuery& query,
                                                                   const std::string& reference);

// GET /config/v1/projects/<project>/workloads/<id>/ as a JSON object (empty when the reply
// is not one); a failure carries its exit record.
utils::Result<utils::json::Value> GetWorkloadAsMap(const context::Call& call, const std::string& project_id,
                                                   const std::string& workload_id);

// The number of elements of the reply's "result" list, 0 without one; the logger hears why
// there was none.
int GetCount(log::Logger& logger, const utils::json::Value& reply);

// The layouts log their row count at debug level; bind a logger to make a printer::LayoutFn.
printer::ViewRow NewWorkloadListSpec(log::Logger& logger, const utils::json::Value& reply);
printer::ViewRow NewWorkloadPublishStatusSpec(log::Logger& logger, const utils::json::Value& reply);
printer::ViewRow NewWorkloadPublishStatusSummarySpec(log::Logger& logger, const utils::json::Value& reply);

}  // namespace tkctl::workload
