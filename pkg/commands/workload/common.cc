#include "pkg/commands/workload/common.h"

#include "pkg/services/config/config.h"
#include "pkg/runtime/exit/exit.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::workload {

using utils::gofmt::Sprintf;

authprofile::Profile StaticCommand::Profile() { return factory_.Config().GetAppAuthProfile(); }

void Fail(std::string message, std::optional<utils::Error> err) {
  if (err) {
    exit::SetExitWithError(std::move(*err), 1, std::move(message));
  } else {
    exit::SetExit(exit::NewExit(1, std::move(message)));
  }
}

std::string OutputFormat(const cli::Command& cmd) {
  auto v = cmd.Flags().GetString("output");
  return v ? *v : "table";
}

bool IsNotFound(const utils::Error& err) {
  return err.Text().find(authprofile::ErrResourceDoesNotExist.Text()) != std::string::npos;
}

utils::Result<std::string> GetProjectIdFromFlagAndConfig(cli::Command& cmd, commands::Factory& factory) {
  std::string id;
  if (auto flag = cmd.Flags().GetString("project"); flag && !flag->empty()) {
    auto found = config::GetProjectIdByNameInConfig(factory.Config(), *flag);
    if (!found) return utils::Fail(found.error());
    id = *found;
  }
  if (id.empty()) id = factory.Config().ProjectID;
  if (id.empty())
    return utils::Fail(
        "project context couldn't be determined. Please use --project argument or init tkctl with the project context "
        "using \"tkctl config set project <project name>\"");
  return id;
}

utils::Result<std::string> ListWorkloads(commands::Factory& factory, const std::string& project_id) {
  auto profile = factory.Config().GetAppAuthProfile();
  return profile.AuthAndRequest(Sprintf("/config/v1/projects/%s/workloads/list/basic_info/", project_id), "GET",
                                std::nullopt);
}

utils::Result<Json> FindWorkload(const std::string& list_reply, const std::string& name) {
  auto list = utils::json::Parse(list_reply);
  if (list && list->is_object()) {
    auto result = list->find("result");
    if (result != list->end() && result->is_array())
      for (const auto& entry : *result)
        if (entry.is_object() && entry.value("name", Json()) == Json(name)) return entry;
  }
  return utils::Fail(Sprintf("Failed to find a match with %s", name));
}

utils::Result<WorkloadRef> GetProjectIdAndWorkloadId(cli::Command& cmd, commands::Factory& factory,
                                                     const std::string& name) {
  auto project = GetProjectIdFromFlagAndConfig(cmd, factory);
  if (!project) return utils::Fail(project.error());
  auto list = ListWorkloads(factory, *project);
  if (!list) return utils::Fail(list.error());
  auto entry = FindWorkload(*list, name);
  if (!entry) return utils::Fail(entry.error());
  auto text = [&](const char* key) {
    auto it = entry->find(key);
    if (it == entry->end()) return std::string();
    return it->is_string() ? it->get<std::string>() : it->dump();
  };
  return WorkloadRef{*project, text("id"), text("type")};
}

}  // namespace tkctl::commands::workload
