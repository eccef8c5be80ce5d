#include "pkg/commands/workload/common.h"

#include <cstdio>

#include "pkg/apps/workload/lookup.h"
#include "pkg/services/config/config.h"
#include "pkg/runtime/exit/exit.h"
#include "utils/gofmt/gofmt.h"
#include "utils/url.h"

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
  if (auto flag = cmd.Flags().GetString("project"); flag && !flag->empty()) {
    auto found = config::GetProjectIdByNameInConfig(factory.Config(), *flag);
    if (!found) return utils::Fail(found.error());
    if (!found->empty()) return *found;
  }
  // No name: the configured project, or the refusal that names none.
  return config::ResolveProjectId(factory.Config(), "", true);
}

utils::Result<std::string> ListWorkloads(commands::Factory& factory, const std::string& project_id) {
  auto profile = factory.Config().GetAppAuthProfile();
  return profile.AuthAndRequest(WorkloadsPath(project_id) + "list/basic_info/", "GET", std::nullopt);
}

std::string WorkloadsPath(const std::string& project_id) {
  return "/config/v1/projects/" + utils::PathSegment(project_id) + "/workloads/";
}

std::string WorkloadPath(const std::string& project_id, const std::string& id) {
  return WorkloadsPath(project_id) + utils::PathSegment(id) + "/";
}

utils::Result<WorkloadRef> GetProjectIdAndWorkloadId(cli::Command& cmd, commands::Factory& factory,
                                                     const std::string& name) {
  auto project = GetProjectIdFromFlagAndConfig(cmd, factory);
  if (!project) return utils::Fail(project.error());
  auto list = ListWorkloads(factory, *project);
  if (!list) return utils::Fail(list.error());
  auto found = ::tkctl::workload::GetRefAndType(factory.Logger(), *list, name);
  if (!found) return utils::Fail(found.error());
  // Only `workload show` reads the type, to keep quiet about a NativeHelm workload's missing view.
  return WorkloadRef{*project, std::move(found->id), found->type.value_or("")};
}

printer::LayoutFn ResultRowsLayout(std::vector<printer::ViewColumn> columns) {
  return [columns](const printer::Value& reply) {
    printer::ViewRow spec{.columns = columns, .base = "$.result[%d]"};
    if (reply.is_object() && reply.contains("result") && reply["result"].is_array())
      spec.count = static_cast<int>(reply["result"].size());
    return spec;
  };
}

void AddIgnoredWait(cli::Command& cmd, std::int64_t* target, const char* process) {
  cmd.Flags().Int64Var(target, "wait", "w", 0,
                       utils::gofmt::Sprintf(
                           "Wait <Seconds> for completion. The default value is 0 (i.e. none-blocking). Any value "
                           "less than 0 halts the process indefinitely until either (1) the %s process finalizes or "
                           "(2) 5 minutes passes.",
                           process));
  if (auto hidden = cmd.Flags().MarkHidden("wait"); !hidden)
    std::printf("Error hiding flag:\n%s\n", hidden.error().Text().c_str());
}

std::optional<WorkloadRef> StaticCommand::WorkloadOf(cli::Command& cmd, const std::string& name) {
  auto ref = GetProjectIdAndWorkloadId(cmd, factory_, name);
  if (!ref) {
    Fail("Failed to determine the workload id", ref.error());
    return std::nullopt;
  }
  return *ref;
}

void WorkloadActionOptions::Execute(cli::Command& cmd, const cli::Args& args) {
  using utils::gofmt::Sprintf;
  const std::string& name = args[0];
  Out(cmd) << action_.deprecation << "\n";
  Log().Info(Sprintf("Start [%s %s]", cmd.CommandPath(), name));
  auto ref = WorkloadOf(cmd, name);
  if (!ref) return;
  authprofile::Profile::Body body;
  if (action_.empty_body) body = Json("");
  auto reply = Profile().AuthAndRequest(WorkloadPath(ref->project_id, ref->id) + action_.tail, action_.method, body);
  if (!reply) return Fail(Sprintf(action_.failure, name), reply.error());
  if (std::string_view(action_.method) == "POST" && std::string_view(action_.tail) == "unpublish/") {
    Log().Infof("End [%s %s] result: %s", cmd.CommandPath(), name, *reply);
  } else {
    Log().Info(Sprintf("End [%s %s]", cmd.CommandPath(), name));
  }
}

}  // namespace tkctl::commands::workload
