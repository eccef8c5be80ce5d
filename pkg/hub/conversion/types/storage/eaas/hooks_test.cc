// Hooks: the type and failure rules, options with their renamed fields, approvals, and the
// per-provider hooks at every level of presence.
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/storage/eaas/fixture_testing.h"
#include "pkg/hub/conversion/types/storage/eaas/hooks.h"

namespace tkctl::hub::storage::eaas {
namespace hooks_test {

using testing::FromJson;

constexpr std::string_view kHubHook = R"({"name":"h","description":"d","type":"container","timeoutSeconds":300,
  "onFailure":"Continue","dependsOn":["a","b"],"executeOnce":true,
  "agents":[{"name":"ag","version":"1","versionState":"x"}],"agentPools":[{"name":"pool"}],
  "skipConfig":{"condition":"c","skipOnDestroy":true},
  "options":{"notification":{},
    "approval":{"type":"internal","internal":{"emails":["a@x"]}},
    "script":{"script":"echo","envvars":{"K":"V"},"cpuLimitMilli":"500","memoryLimitMB":"64","successCondition":"ok"},
    "container":{"image":"img","arguments":["-a"],"commands":["run"],"envvars":{"E":"1"},"workingDirPath":"/w",
      "cpuLimitMilli":"1","memoryLimitMB":"2","successCondition":"s"},
    "http":{"endpoint":"https://x","method":"POST","headers":{"h":"v"},"body":"b","successCondition":"200",
      "insecure":true,"caCert":"pem"}}})";

TEST(EaasHooks, HookBothWaysWithRenamedOptionFields) {
  auto h = FromJson<eaaspb::Hook>(kHubHook);
  const eaaspb::Hook before = h;
  ev1::Hook s = toSpokeHook(h);
  EXPECT_EQ(h, before);
  EXPECT_EQ(s.type, ev1::HookType::HOOK_TYPE_CONTAINER);
  EXPECT_EQ(s.onFailure, ev1::OnFailureCondition::ON_FAILURE_CONDITION_CONTINUE);
  EXPECT_EQ(s.timeoutSeconds, 300);
  EXPECT_EQ(s.options->script->env_vars.at("K"), "V");
  EXPECT_EQ(s.options->script->memory_limit_mb, "64");
  EXPECT_EQ(s.options->container->working_dir_path, "/w");
  EXPECT_EQ(s.options->http->ca_cert, "pem");
  EXPECT_EQ(s.options->http->success_condition, "200");
  ASSERT_TRUE(s.options->notification);  // an empty record stays present
  EXPECT_EQ(s.options->approval->type, cv1::ApprovalType::APPROVAL_TYPE_INTERNAL);

  const ev1::Hook stored = s;
  eaaspb::Hook back = toHubHook(s);
  EXPECT_EQ(s, stored);
  // Not carried: the references' version state; the failure text comes back in lower case.
  eaaspb::Hook want = before;
  want.onFailure = "continue";
  want.agents[0].versionState.clear();
  EXPECT_EQ(back, want) << back.String() << "\n" << want.String();
}

TEST(EaasHooks, TypeAndFailureRules) {
  struct Case {
    const char* hub;
    int32_t stored;
    const char* back;
  } cases[] = {{"workflowHandler", 6, "workflowHandler"}, {"driver", 6, "workflowHandler"}, {"DRIVER", 6, "workflowHandler"},
               {"WorkflowHandler", 0, "unspecified"},     {"workflowhandler", 0, "unspecified"}, {"Approval", 1, "approval"},
               {"http", 5, "http"},                       {"", 0, "unspecified"}};
  for (const auto& c : cases) {
    eaaspb::Hook h;
    h.type = c.hub;
    ev1::Hook s = toSpokeHook(h);
    EXPECT_EQ(static_cast<int32_t>(s.type), c.stored) << c.hub;
    EXPECT_EQ(toHubHook(s).type, c.back) << c.hub;
    EXPECT_EQ(toHubHook(s).onFailure, "unspecified");
  }
  ev1::Hook undeclared;
  undeclared.type = static_cast<ev1::HookType>(9);
  EXPECT_EQ(toHubHook(undeclared).type, "9");
  EXPECT_EQ(static_cast<int32_t>(toSpokeHook(toHubHook(undeclared)).type), 0);

  // Approvals: the field-less records are not carried.
  auto a = FromJson<eaaspb::Hook>(R"({"options":{"approval":{"type":"jira","jira":{},"email":{}}}})");
  ev1::Hook s = toSpokeHook(a);
  EXPECT_EQ(s.options->approval->type, cv1::ApprovalType::APPROVAL_TYPE_JIRA);
  EXPECT_FALSE(s.options->approval->jira);
  EXPECT_FALSE(s.options->approval->email);
  EXPECT_FALSE(s.options->approval->internal);
  EXPECT_FALSE(s.options->script);
  EXPECT_TRUE(toSpokeHooks({}).empty());

  // One handler reference: the workflow handler wins over the driver and comes back alone.
  auto both = FromJson<eaaspb::Hook>(R"({"type":"workflowHandler","driver":{"name":"drv"},"workflowHandler":{"name":"wh"}})");
  ev1::Hook sb = toSpokeHook(both);
  EXPECT_EQ(sb.driver->name, "wh");
  eaaspb::Hook hb = toHubHook(sb);
  EXPECT_EQ(hb.workflowHandler->name, "wh");
  EXPECT_FALSE(hb.driver);
  both.workflowHandler.reset();
  EXPECT_EQ(toSpokeHook(both).driver->name, "drv");
  both.driver.reset();
  EXPECT_FALSE(toSpokeHook(both).driver);
}

TEST(EaasHooks, ProviderHooksPresenceAtEveryLevel) {
  auto s = FromJson<ev1::ResourceTemplateProviderHooks>(R"({
    "terraform":{"deploy":{"init":{"before":[{"name":"b1","type":"HOOK_TYPE_SCRIPT"}],"after":[{"name":"a1"}]},"output":{}}},
    "HCPTerraform":{"destroy":{"destroy":{"after":[{"name":"x"}]}}},
    "system":{"deploy":{"apply":{}},"destroy":{}},
    "pulumi":{"deploy":{"up":{"before":[{"name":"p"}]}}}})");
  const ev1::ResourceTemplateProviderHooks before = s;
  auto h = toHubProviderHooks(s);
  EXPECT_EQ(s, before);
  ASSERT_TRUE(h.terraform && h.terraform->deploy);
  EXPECT_FALSE(h.terraform->destroy);
  const auto& init = *h.terraform->deploy->init;
  EXPECT_EQ(init.before.at(0).type, "script");
  EXPECT_EQ(init.after.at(0).name, "a1");
  ASSERT_TRUE(h.terraform->deploy->output);  // a present step with no hooks
  EXPECT_TRUE(h.terraform->deploy->output->before.empty());
  EXPECT_FALSE(h.terraform->deploy->plan);
  ASSERT_TRUE(h.hcpTerraform && h.hcpTerraform->destroy && h.hcpTerraform->destroy->destroy);
  EXPECT_EQ(h.hcpTerraform->destroy->destroy->after.at(0).name, "x");
  ASSERT_TRUE(h.system && h.system->deploy && h.system->deploy->apply && h.system->destroy);
  EXPECT_FALSE(h.system->destroy->destroy);
  EXPECT_FALSE(h.openTofu);
  EXPECT_FALSE(h.pulumi);  // not carried

  auto back = toSpokeProviderHooks(h);
  ev1::ResourceTemplateProviderHooks want = before;
  want.pulumi.reset();
  EXPECT_EQ(back, want) << back.String() << "\n" << want.String();

  // Only pulumi: a present record with every member absent.
  eaaspb::ResourceTemplateProviderHooks only;
  only.pulumi.emplace().deploy.emplace();
  EXPECT_EQ(toSpokeProviderHooks(only), ev1::ResourceTemplateProviderHooks());
}

}  // namespace hooks_test
}  // namespace tkctl::hub::storage::eaas
