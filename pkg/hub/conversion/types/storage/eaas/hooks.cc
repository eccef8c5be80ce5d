#include "pkg/hub/conversion/types/storage/eaas/hooks.h"

#include "pkg/hub/conversion/types/storage/eaas/driverconfig.h"

namespace tkctl::hub::storage::eaas {
namespace {

constexpr auto approvalInto = [](const auto& in, auto& out) {
  ByName(cv1::ApprovalType_table, in.type, out.type);
  WhenPresent(in.internal, out.internal, sameNamedInto);  // the emails
  // The field-less email, jira and pull-request records are not carried.
};

// What a script and a container hook both run with: environment, limits, success condition.
constexpr auto runInto = [](const auto& in, auto& out) {
  TK_PAIR(envvars, env_vars)
  TK_PAIR(cpuLimitMilli, cpu_limit_milli)
  TK_PAIR(memoryLimitMB, memory_limit_mb)
  TK_PAIR(successCondition, success_condition)
};

constexpr auto scriptInto = [](const auto& in, auto& out) {
  CopySameNamed(in, out);  // the script
  runInto(in, out);
};

constexpr auto containerInto = [](const auto& in, auto& out) {
  CopySameNamed(in, out);  // the image, arguments and commands
  TK_PAIR(workingDirPath, working_dir_path)
  runInto(in, out);
};

constexpr auto httpInto = [](const auto& in, auto& out) {
  CopySameNamed(in, out);  // the endpoint, method, headers, body and insecure flag
  TK_PAIR(successCondition, success_condition)
  TK_PAIR(caCert, ca_cert)
};

constexpr auto hookOptionsInto = [](const auto& in, auto& out) {
  WhenPresent(in.approval, out.approval, approvalInto);
  WhenPresent(in.notification, out.notification, [](const auto&, auto&) {});
  WhenPresent(in.script, out.script, scriptInto);
  WhenPresent(in.container, out.container, containerInto);
  WhenPresent(in.http, out.http, httpInto);
};

void hookTypeInto(ev1::HookType in, std::string& out) {
  if (in == ev1::HookType::HOOK_TYPE_DRIVER) out = "workflowHandler";
  else ByName(ev1::HookType_table, in, out);
}
void hookTypeInto(const std::string& in, ev1::HookType& out) {
  if (in == "workflowHandler") out = ev1::HookType::HOOK_TYPE_DRIVER;
  else ByName(ev1::HookType_table, in, out);
}

// The name, description, time-out, dependencies, execute-once flag, skip condition and the
// agents' and agent pools' names and versions go by the same-named copy.
constexpr auto hookInto = [](const auto& in, auto& out) {
  CopySameNamed(in, out, {"type", "options", "onFailure", "driver", "agents.versionState", "agentPools.versionState"});
  hookTypeInto(in.type, out.type);
  WhenPresent(in.options, out.options, hookOptionsInto);
  ByName(ev1::OnFailureCondition_table, in.onFailure, out.onFailure);
  // One handler reference: the hub workflowHandler, else its driver, is the stored driver,
  // which comes back as the hub workflowHandler.
  if constexpr (requires { in.workflowHandler; }) {
    out.driver = toSpokeWorkflowHandlerCompoundRef(in.workflowHandler ? in.workflowHandler : in.driver);
  } else {
    out.workflowHandler = toHubWorkflowHandlerCompoundRef(in.driver);
  }
};

// One lifecycle step: its before and after hooks.
constexpr auto stepInto = [](const auto& in, auto& out) {
  ListInto(in.before, out.before, hookInto);
  ListInto(in.after, out.after, hookInto);
};

// A deploy or destroy record of any provider: the steps it has.
constexpr auto phaseInto = [](const auto& in, auto& out) {
  if constexpr (requires { in.init; }) WhenPresent(in.init, out.init, stepInto);
  if constexpr (requires { in.plan; }) WhenPresent(in.plan, out.plan, stepInto);
  if constexpr (requires { in.apply; }) WhenPresent(in.apply, out.apply, stepInto);
  if constexpr (requires { in.output; }) WhenPresent(in.output, out.output, stepInto);
  if constexpr (requires { in.destroy; }) WhenPresent(in.destroy, out.destroy, stepInto);
};

constexpr auto providerInto = [](const auto& in, auto& out) {
  WhenPresent(in.deploy, out.deploy, phaseInto);
  WhenPresent(in.destroy, out.destroy, phaseInto);
};

constexpr auto providerHooksInto = [](const auto& in, auto& out) {
  WhenPresent(in.terraform, out.terraform, providerInto);
  WhenPresent(in.openTofu, out.openTofu, providerInto);
  if constexpr (requires { in.hcpTerraform; }) WhenPresent(in.hcpTerraform, out.HCPTerraform, providerInto);
  else WhenPresent(in.HCPTerraform, out.hcpTerraform, providerInto);
  WhenPresent(in.system, out.system, providerInto);
  // The pulumi member is not carried.
};

}  // namespace

eaaspb::Hook toHubHook(const ev1::Hook& in) { return FilledBy<eaaspb::Hook>(in, hookInto); }

ev1::Hook toSpokeHook(const eaaspb::Hook& in) { return FilledBy<ev1::Hook>(in, hookInto); }

std::vector<ev1::Hook> toSpokeHooks(const std::vector<eaaspb::Hook>& in) { return MapList<ev1::Hook>(in, toSpokeHook); }

eaaspb::ResourceTemplateProviderHooks toHubProviderHooks(const ev1::ResourceTemplateProviderHooks& in) {
  return FilledBy<eaaspb::ResourceTemplateProviderHooks>(in, providerHooksInto);
}

ev1::ResourceTemplateProviderHooks toSpokeProviderHooks(const eaaspb::ResourceTemplateProviderHooks& in) {
  return FilledBy<ev1::ResourceTemplateProviderHooks>(in, providerHooksInto);
}

}  // namespace tkctl::hub::storage::eaas
