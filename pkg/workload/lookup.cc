#include "pkg/workload/lookup.h"

#include "pkg/cli/command.h"
#include "pkg/config/config.h"
#include "pkg/documents/helpers.h"
#include "pkg/exit/exit.h"
#include "pkg/log/log.h"
#include "utils/gofmt/gofmt.h"
#include "utils/url.h"

namespace tkctl::workload {
namespace {

using utils::json::Value;

// The `field` values of the list's workloads whose `by` key equals the reference. The
// values are gathered only from workloads that carry the field, and the match must be
// one text.
utils::Result<std::string> Pick(const Value& reply, const char* by, const std::string& reference, const char* field) {
  Value found = Value::array();
  if (reply.is_object() && reply.contains("result") && reply["result"].is_array())
    for (const auto& w : reply["result"]) {
      if (!w.is_object() || !w.contains(by) || !w[by].is_string() || w[by].get<std::string>() != reference) continue;
      if (w.contains(field)) found.push_back(w[field]);
    }
  if (found.size() != 1) return utils::Fail("Ref object matches more than one element");
  if (!found[0].is_string()) return utils::Fail("Ref id is not of a string type");
  return found[0].get<std::string>();
}

utils::Result<std::string> Lookup(std::string_view text, const std::string& reference, const char* field) {
  auto reply = utils::json::Parse(text);
  if (!reply) return std::unexpected(reply.error());
  auto by_name = Pick(*reply, "name", reference, field);
  if (by_name) return by_name;
  log::GetLogger().Debugf("Ref check failed %s", by_name.error().Text());
  auto by_id = Pick(*reply, "id", reference, field);
  if (by_id) return by_id;
  log::GetLogger().Debugf("Ref check failed %s", by_id.error().Text());
  return utils::Fail(utils::gofmt::Sprintf("Failed to find a match with %s", reference));
}

utils::Result<ProjectAndWorkload> ProjectAndRef(cli::Command& cmd, const std::string& reference, bool with_type) {
  auto project = config::GetProjectIdFromFlagAndConfig(cmd);
  if (!project) {
    exit::SetExitWithError(project.error(), 1,
                           "Project by name is not present (or you don't have access to it yet). Please use valid "
                           "project.");
    return std::unexpected(project.error());
  }
  ProjectAndWorkload out{.ProjectID = *project, .WorkloadID = "", .Type = ""};
  utils::Result<void> done;
  if (with_type) {
    auto found = GetWorkloadIdAndTypeFromName(&cmd, *project, reference);
    if (found) std::tie(out.WorkloadID, out.Type) = *found;
    else done = std::unexpected(found.error());
  } else {
    auto found = GetWorkloadIdFromName(&cmd, *project, reference);
    if (found) out.WorkloadID = *found;
    else done = std::unexpected(found.error());
  }
  if (!done) {
    exit::SetExitWithError(done.error(), 1, "Failed to determine the workload id");
    return std::unexpected(done.error());
  }
  return out;
}

output::OutputListSpec Layout(const Value& reply, std::vector<output::ColumnSpec> columns) {
  const int count = GetCount(reply);
  log::GetLogger().Debugf("count = %d", count);
  return {.NRows = count, .Base = "$.result[%d]", .Columns = std::move(columns)};
}

}  // namespace

utils::Result<std::string> ListWorkloads(const cli::Command* cmd, const std::string& project_id) {
  std::string path = "/config/v1/projects/" + utils::PathSegment(project_id) + "/workloads/list/basic_info/";
  if (cmd) path = documents::AddListGlobalScope(*cmd, documents::AddPagenationToRequestWithCmd(*cmd, path));
  return config::GetConfig().GetAppAuthProfile().AuthAndRequest(path, "GET", std::nullopt);
}

utils::Result<std::string> Ref(std::string_view reply, const std::string& reference) {
  return Lookup(reply, reference, "id");
}

utils::Result<std::string> Type(std::string_view reply, const std::string& reference) {
  return Lookup(reply, reference, "type");
}

utils::Result<std::string> GetWorkloadIdFromName(const cli::Command* cmd, const std::string& project_id,
                                                 const std::string& reference) {
  auto list = ListWorkloads(cmd, project_id);
  if (!list) {
    exit::SetExitWithError(list.error(), 1, "Failed to list workloads");
    return std::unexpected(list.error());
  }
  return Ref(*list, reference);
}

utils::Result<std::pair<std::string, std::string>> GetWorkloadIdAndTypeFromName(const cli::Command* cmd,
                                                                                const std::string& project_id,
                                                                                const std::string& reference) {
  auto list = ListWorkloads(cmd, project_id);
  if (!list) {
    exit::SetExitWithError(list.error(), 1, "Failed to list workloads");
    return std::unexpected(list.error());
  }
  auto id = Ref(*list, reference);
  if (!id) return std::unexpected(id.error());
  auto type = Type(*list, reference);
  if (!type) return std::unexpected(type.error());
  return std::pair{*id, *type};
}

utils::Result<ProjectAndWorkload> GetProjectIdAndWorkloadId(cli::Command& cmd, const std::string& reference) {
  return ProjectAndRef(cmd, reference, false);
}

utils::Result<ProjectAndWorkload> GetProjectIdAndWorkloadIdAndType(cli::Command& cmd, const std::string& reference) {
  return ProjectAndRef(cmd, reference, true);
}

utils::Result<Value> GetWorkloadAsMap(const std::string& project_id, const std::string& workload_id) {
  const std::string path =
      "/config/v1/projects/" + utils::PathSegment(project_id) + "/workloads/" + utils::PathSegment(workload_id) + "/";
  auto reply = config::GetConfig().GetAppAuthProfile().AuthAndRequest(path, "GET", std::nullopt);
  if (!reply) {
    exit::SetExitWithError(reply.error(), 1,
                           utils::gofmt::Sprintf("Failed to GET workload with ID %s, resp %s", workload_id, ""));
    return std::unexpected(reply.error());
  }
  auto decoded = utils::json::Parse(*reply);
  if (!decoded || !decoded->is_object()) return Value::object();
  return *decoded;
}

int GetCount(const Value& reply) {
  if (!reply.is_object() || !reply.contains("result")) {
    log::GetLogger().Debugf("Failed to get 'count' from workload basic info result %s", "unknown key result");
    return 0;
  }
  if (!reply["result"].is_array()) {
    log::GetLogger().Infof("Failed to covert 'result' into array type");
    return 0;
  }
  return static_cast<int>(reply["result"].size());
}

output::OutputListSpec NewWorkloadListSpec(const Value& reply) {
  return Layout(reply, {{"NAME", "name"}, {"NAMESPACE", "namespace"}, {"TYPE", "type"}, {"STATE", "state"}, {"ID", "id"}});
}

output::OutputListSpec NewWorkloadPublishStatusSpec(const Value& reply) {
  return Layout(reply, {{"CLUSTER", "name"}, {"PUBLISH STATUS", "status"}, {"MORE INFO", "info"}});
}

output::OutputListSpec NewWorkloadPublishStatusSummarySpec(const Value& reply) {
  return Layout(reply, {{"PUBLISH STATUS", "status"}});
}

}  // namespace tkctl::workload
