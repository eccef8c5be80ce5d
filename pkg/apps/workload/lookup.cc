/*
 * Turns a workload reference, a name or an id, into the id and type that later requests need, and
 * describes how workload replies are laid out as tables. The lookups share one path: resolve the
 * project, fetch the list, parse it, then match by name and after that by id. Functions that take
 * the reply text work on a list already fetched, while those that take a call send the request
 * themselves. Failed requests get an exit record with code 1 here, and a failed match gets its
 * record only in ProjectAndRef.
 */
#include "pkg/apps/workload/lookup.h"

#include "pkg/services/config/config.h"
#include "pkg/services/documents/helpers.h"
#include "pkg/runtime/exit/exit.h"
#include "pkg/runtime/log/log.h"
#include "utils/gofmt/gofmt.h"
#include "utils/url.h"

namespace tkctl::workload {
namespace {

using utils::json::Value;

// The `field` values of the list's workloads whose `by` key equals the reference. The
// values are gathered only from workloads that carry the field, and the match must be
// one text.
utils::Result<std::string> Pick(const Value& reply, const char* by, const std::string& reference, const char* field) {
  // Exactly one value may remain, so no match and several matches both fail. Entries without the
  // field do not count: of two workloads named "web" where one has no id, the other's id is
  // returned.
  Value found = Value::array();
  if (reply.is_object() && reply.contains("result") && reply["result"].is_array())
    for (const auto& w : reply["result"]) {
      // Malformed entries are skipped and do not fail the lookup. The order of the tests matters:
      // the key is read only once it is known to exist, and taken as text only once it is a
      // string.
      if (!w.is_object() || !w.contains(by) || !w[by].is_string() || w[by].get<std::string>() != reference) continue;
      if (w.contains(field)) found.push_back(w[field]);
    }
  if (found.size() != 1) return utils::Fail("Ref object matches more than one element");
  if (!found[0].is_string()) return utils::Fail("Ref id is not of a string type");
  return found[0].get<std::string>();
}

// A name wins over an id: if one workload is named "w1" and another has the id "w1", the named one
// is chosen. The id is also tried when the name is ambiguous, so two workloads named "web" remain
// reachable by their ids. The reasons of both attempts go to the debug log only; the caller gets
// one general error.
utils::Result<std::string> Lookup(log::Logger& logger, const Value& reply, const std::string& reference,
                                  const char* field) {
  auto by_name = Pick(reply, "name", reference, field);
  if (by_name) return by_name;
  logger.Debugf("Ref check failed %s", by_name.error().Text());
  auto by_id = Pick(reply, "id", reference, field);
  if (by_id) return by_id;
  logger.Debugf("Ref check failed %s", by_id.error().Text());
  return utils::Fail(utils::gofmt::Sprintf("Failed to find a match with %s", reference));
}

utils::Result<ProjectAndWorkload> ProjectAndRef(const context::Call& call, const documents::ListQuery& query,
                                                const std::string& reference, bool with_type) {
  auto project = config::ResolveProjectId(call.Config, call.Globals.Project, true);
  if (!project)
    return std::unexpected(exit::WithExit(project.error(), 1,
                                          "Project by name is not present (or you don't have access to it yet). "
                                          "Please use valid project."));
  ProjectAndWorkload out{.ProjectID = *project, .WorkloadID = "", .Type = ""};
  // Starts as success and is overwritten by whichever branch fails, so both kinds of lookup get
  // the same exit record below.
  utils::Result<void> done;
  if (with_type) {
    // Here a workload whose type cannot be read fails as a whole, even if its id was found.
    auto found = GetWorkloadIdAndTypeFromName(call, query, *project, reference);
    if (found) std::tie(out.WorkloadID, out.Type) = *found;
    else done = std::unexpected(found.error());
  } else {
    auto found = GetWorkloadIdFromName(call, query, *project, reference);
    if (found) out.WorkloadID = *found;
    else done = std::unexpected(found.error());
  }
  if (!done) return std::unexpected(exit::WithExit(done.error(), 1, "Failed to determine the workload id"));
  return out;
}

// The %d in the base path stands for the row's index in "result", and the count limits it: three
// workloads give rows 0 to 2. A reply without a usable "result" gives count 0 and so a table
// without rows.
printer::ViewRow Layout(log::Logger& logger, const Value& reply, std::vector<printer::ViewColumn> columns) {
  const int count = GetCount(logger, reply);
  logger.Debugf("count = %d", count);
  return {.columns = std::move(columns), .base = "$.result[%d]", .count = count};
}

// Used for ids only; a type goes through Lookup directly and may be empty.
utils::Result<std::string> RefIn(log::Logger& logger, const Value& reply, const std::string& reference) {
  auto id = Lookup(logger, reply, reference, "id");
  // The id goes into the paths of the requests that follow: an empty one names no workload.
  if (id && id->empty()) return utils::Fail(utils::gofmt::Sprintf("the workload %s has an empty id", reference));
  return id;
}

}  // namespace

// Returns the reply's text unparsed. The query's paging is applied to the path first and its scope
// is added to that result, so the lookups built on this see only the workloads the query lets
// through.
utils::Result<std::string> ListWorkloads(const context::Call& call, const documents::ListQuery& query,
                                         const std::string& project_id) {
  const std::string path = documents::AddListGlobalScope(
      query, documents::AddPagenationToRequest(
                 query, "/config/v1/projects/" + utils::PathSegment(project_id) + "/workloads/list/basic_info/"));
  return call.Config.GetAppAuthProfile().AuthAndRequest(path, "GET", std::nullopt);
}

// A reply that is not JSON fails with the parser's own error, before any matching.
utils::Result<std::string> Ref(log::Logger& logger, std::string_view reply, const std::string& reference) {
  auto read = utils::json::Parse(reply);
  if (!read) return std::unexpected(read.error());
  return RefIn(logger, *read, reference);
}

utils::Result<std::string> Type(log::Logger& logger, std::string_view reply, const std::string& reference) {
  auto read = utils::json::Parse(reply);
  if (!read) return std::unexpected(read.error());
  return Lookup(logger, *read, reference, "type");
}

// Parses once for both values. The id is required, but the type is stored as its own result, so a
// caller can use the id when the type is missing and has to check `type` before reading it.
utils::Result<RefAndType> GetRefAndType(log::Logger& logger, std::string_view reply, const std::string& reference) {
  auto read = utils::json::Parse(reply);
  if (!read) return std::unexpected(read.error());
  auto id = RefIn(logger, *read, reference);
  if (!id) return std::unexpected(id.error());
  return RefAndType{.id = std::move(*id), .type = Lookup(logger, *read, reference, "type")};
}

// Only the failed request gets an exit record here; a reference that does not match comes back as
// a plain error, so a caller can treat it as an answer, as GetV2Workload does.
utils::Result<std::string> GetWorkloadIdFromName(const context::Call& call, const documents::ListQuery& query,
                                                 const std::string& project_id, const std::string& reference) {
  auto list = ListWorkloads(call, query, project_id);
  if (!list) return std::unexpected(exit::WithExit(list.error(), 1, "Failed to list workloads"));
  return Ref(call.Logger, *list, reference);
}

utils::Result<std::pair<std::string, std::string>> GetWorkloadIdAndTypeFromName(const context::Call& call,
                                                                                const documents::ListQuery& query,
                                                                                const std::string& project_id,
                                                                                const std::string& reference) {
  auto list = ListWorkloads(call, query, project_id);
  if (!list) return std::unexpected(exit::WithExit(list.error(), 1, "Failed to list workloads"));
  auto found = GetRefAndType(call.Logger, *list, reference);
  if (!found) return std::unexpected(found.error());
  // The pair has no room for a missing type, so the error kept inside the result becomes the error
  // of the whole call.
  if (!found->type) return std::unexpected(found->type.error());
  return std::pair{std::move(found->id), std::move(*found->type)};
}

// `Type` stays empty in this result; a caller that needs it takes the variant below, which also
// fails when the type is not found.
utils::Result<ProjectAndWorkload> GetProjectIdAndWorkloadId(const context::Call& call,
                                                            const documents::ListQuery& query,
                                                            const std::string& reference) {
  return ProjectAndRef(call, query, reference, false);
}

utils::Result<ProjectAndWorkload> GetProjectIdAndWorkloadIdAndType(const context::Call& call,
                                                                   const documents::ListQuery& query,
                                                                   const std::string& reference) {
  return ProjectAndRef(call, query, reference, true);
}

utils::Result<Value> GetWorkloadAsMap(const context::Call& call, const std::string& project_id,
                                      const std::string& workload_id) {
  const std::string path =
      "/config/v1/projects/" + utils::PathSegment(project_id) + "/workloads/" + utils::PathSegment(workload_id) + "/";
  auto reply = call.Config.GetAppAuthProfile().AuthAndRequest(path, "GET", std::nullopt);
  if (!reply)
    return std::unexpected(exit::WithExit(
        reply.error(), 1, utils::gofmt::Sprintf("Failed to GET workload with ID %s, resp %s", workload_id, "")));
  auto decoded = utils::json::Parse(*reply);
  // Only a failed request is an error. A reply that is not JSON, or is JSON but not an object,
  // becomes an empty object, so callers can look up keys directly but must expect them to be
  // absent.
  if (!decoded || !decoded->is_object()) return Value::object();
  return *decoded;
}

// A reply of the wrong shape counts as 0 and is only logged, so listing goes on with no rows. The
// elements themselves are not examined: an entry that the lookups would skip is still counted.
int GetCount(log::Logger& logger, const Value& reply) {
  if (!reply.is_object() || !reply.contains("result")) {
    logger.Debugf("Failed to get 'count' from workload basic info result %s", "unknown key result");
    return 0;
  }
  if (!reply["result"].is_array()) {
    logger.Infof("Failed to covert 'result' into array type");
    return 0;
  }
  return static_cast<int>(reply["result"].size());
}

// The second text of each pair is a key inside one element of "result"; ID comes from the same key
// that the lookups return.
printer::ViewRow NewWorkloadListSpec(log::Logger& logger, const Value& reply) {
  return Layout(logger, reply, {{"NAME", "name"}, {"NAMESPACE", "namespace"}, {"TYPE", "type"}, {"STATE", "state"}, {"ID", "id"}});
}

// Expects the publish states in a "result" array too, one element per cluster, since the base path
// and the count are shared with the workload list.
printer::ViewRow NewWorkloadPublishStatusSpec(log::Logger& logger, const Value& reply) {
  return Layout(logger, reply, {{"CLUSTER", "name"}, {"PUBLISH STATUS", "status"}, {"MORE INFO", "info"}});
}

// Shows the status alone, still with one row per element of "result": nothing is grouped or added
// up here.
printer::ViewRow NewWorkloadPublishStatusSummarySpec(log::Logger& logger, const Value& reply) {
  return Layout(logger, reply, {{"PUBLISH STATUS", "status"}});
}

}  // namespace tkctl::workload
