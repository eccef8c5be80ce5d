// The resource template conversion's parts: provider options chosen by the provider name, the
// Terraform family with volumes and wrapped flags, the spec fields, the status.
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/storage/eaas/fixture_testing.h"
#include "pkg/hub/conversion/types/storage/eaas/resource_template.h"

namespace tkctl::hub::storage::eaas {
namespace resource_template_test {

using testing::FromJson;

constexpr std::string_view kHubSpec = R"({"version":"v1","provider":"terraform","versionState":"Active",
  "providerOptions":{
    "terraform":{"version":"1.5","useSystemStateStore":true,"varFiles":["a.tfvars"],"backendConfigs":["b"],
      "refresh":false,"lockTimeoutSeconds":30,"pluginDirs":["p"],"targetResources":["t"],"timeoutSeconds":60,
      "withTerraformCloud":false,"backendType":"terraform_cloud",
      "volumes":[{"usePVC":true,"mountPath":"/data","pvcSizeGB":"10","pvcStorageClass":"fast","enableBackupAndRestore":true},
                 {"mountPath":"/tmp"}]},
    "openTofu":{"version":"dropped"},"pulumi":{}},
  "repositoryOptions":{"name":"repo","branch":"main","directoryPath":"/tf"},
  "variables":[{"name":"v","valueType":"hcl","value":"1"}],
  "hooks":{"onInit":[{"name":"i","type":"http"}],"provider":{"terraform":{"deploy":{"plan":{"after":[{"name":"p"}]}}}}},
  "agents":[{"name":"a"}],"agentPools":[{"name":"ap","version":"2"}],
  "sharing":{"enabled":true,"projects":[{"name":"p2"}]},
  "overrides":{"allowedPaths":["spec.x"]}})";

TEST(EaasResourceTemplate, SpecFieldsHubToStoredToHub) {
  auto h = FromJson<eaaspb::ResourceTemplateSpec>(kHubSpec);
  const eaaspb::ResourceTemplateSpec before = h;
  ev1::ResourceTemplateSpec s;
  resourceTemplateSpecFieldsInto(h, s);
  EXPECT_EQ(h, before);
  EXPECT_EQ(s.provider, ev1::ResourceProviderType::RESOURCE_PROVIDER_TYPE_TERRAFORM);
  EXPECT_EQ(s.versionState, cv1::VersionState::VERSION_STATE_ACTIVE);
  const auto& tf = *s.providerOptions->terraform;
  EXPECT_EQ(tf.backendType, ev1::TerraformBackendType::TERRAFORM_BACKEND_TYPE_TERRAFORM_CLOUD);
  ASSERT_TRUE(tf.refresh);  // present with false stays present
  EXPECT_FALSE(tf.refresh->value);
  EXPECT_FALSE(tf.lock);
  ASSERT_EQ(tf.volumes.size(), 2u);
  EXPECT_EQ(tf.volumes[0].pvc_size_gb, "10");
  EXPECT_TRUE(tf.volumes[0].enable_backup_and_restore);
  EXPECT_TRUE(tf.volumes[0].use_pvc->value);
  EXPECT_FALSE(tf.volumes[1].use_pvc);
  EXPECT_FALSE(s.providerOptions->openTofu);  // not the named provider's
  EXPECT_FALSE(s.providerOptions->pulumi);
  EXPECT_EQ(s.hooks->onInit[0].type, ev1::HookType::HOOK_TYPE_HTTP);
  ASSERT_TRUE(s.hooks->provider && s.hooks->provider->terraform);

  const ev1::ResourceTemplateSpec stored = s;
  eaaspb::ResourceTemplateSpec back;
  resourceTemplateSpecFieldsInto(s, back);
  EXPECT_EQ(s, stored);
  eaaspb::ResourceTemplateSpec want = before;
  want.versionState = "active";
  want.providerOptions.get()->openTofu.reset();
  want.providerOptions.get()->pulumi.reset();
  for (auto& hk : want.hooks.get()->provider.get()->terraform.get()->deploy.get()->plan.get()->after) {
    hk.type = "unspecified";
    hk.onFailure = "unspecified";
  }
  want.hooks.get()->onInit[0].onFailure = "unspecified";
  EXPECT_EQ(back, want) << back.String() << "\n" << want.String();
}

TEST(EaasResourceTemplate, ProviderNameChoosesTheOptions) {
  // Towards the store the hub text is compared as it stands: "Terraform" stores provider 1 but
  // no terraform options.
  auto h = FromJson<eaaspb::ResourceTemplateSpec>(
      R"({"provider":"Terraform","providerOptions":{"terraform":{"version":"1"},"pulumi":{}}})");
  ev1::ResourceTemplateSpec s;
  resourceTemplateSpecFieldsInto(h, s);
  EXPECT_EQ(s.provider, ev1::ResourceProviderType::RESOURCE_PROVIDER_TYPE_TERRAFORM);
  ASSERT_TRUE(s.providerOptions);
  EXPECT_EQ(*s.providerOptions, ev1::ResourceTemplateProviderOptions());

  struct Case {
    const char* provider;
    bool pulumi, custom;
  } cases[] = {{"pulumi", true, false}, {"custom", false, true}, {"none", false, false}};
  auto opts = FromJson<eaaspb::ResourceTemplateProviderOptions>(
      R"({"pulumi":{},"custom":{"tasks":[{"name":"t","type":"script"}],"reverseOnDestroy":true},"terragrunt":{}})");
  for (const auto& c : cases) {
    auto out = toSpokeProviderOptions(c.provider, opts);
    EXPECT_EQ(bool(out.pulumi), c.pulumi) << c.provider;
    EXPECT_EQ(bool(out.custom), c.custom) << c.provider;
    EXPECT_FALSE(out.terragrunt) << c.provider;
  }
  auto custom = toSpokeProviderOptions("custom", opts);
  EXPECT_TRUE(custom.custom->reverseOnDestroy);
  EXPECT_EQ(custom.custom->tasks.at(0).type, ev1::HookType::HOOK_TYPE_SCRIPT);

  // Towards the hub the stored provider's text form names the options: a defined provider
  // always selects its own; an undefined number selects none.
  auto st = FromJson<ev1::ResourceTemplateSpec>(R"({"provider":"RESOURCE_PROVIDER_TYPE_OPENTOFU",
    "providerOptions":{"terraform":{"version":"x"},"openTofu":{"version":"1.6","backendType":"OPEN_TOFU_BACKEND_TYPE_CUSTOM"}}})");
  eaaspb::ResourceTemplateSpec hub;
  resourceTemplateSpecFieldsInto(st, hub);
  EXPECT_EQ(hub.provider, "opentofu");
  EXPECT_FALSE(hub.providerOptions->terraform);
  EXPECT_EQ(hub.providerOptions->openTofu->backendType, "custom");
  EXPECT_FALSE(hub.providerOptions->openTofu->refresh);  // absent, not false
  st.provider = static_cast<ev1::ResourceProviderType>(9);
  resourceTemplateSpecFieldsInto(st, hub);
  EXPECT_EQ(hub.provider, "9");
  EXPECT_EQ(*hub.providerOptions, eaaspb::ResourceTemplateProviderOptions());
  // System kinds by name.
  auto sys = toHubProviderOptions("system", FromJson<ev1::ResourceTemplateProviderOptions>(
                                                R"({"system":{"kind":"SYSTEM_PROVIDER_KIND_TYPE_BLUEPRINT"}})"));
  EXPECT_EQ(sys.system->kind, "blueprint");
}

TEST(EaasResourceTemplate, OverridesAndStatus) {
  eaaspb::ResourceTemplateSpec h;
  h.overrides.emplace();
  ev1::ResourceTemplateSpec s;
  resourceTemplateSpecFieldsInto(h, s);
  EXPECT_FALSE(s.overrides);  // no paths: absent
  EXPECT_EQ(s.versionState, cv1::VersionState::VERSION_STATE_UNSPECIFIED);

  EXPECT_FALSE(toResourceTemplateHubStatus({}));
  record::Ptr<ev1::ResourceTemplateStatus> st = ev1::ResourceTemplateStatus{};
  auto hs = toResourceTemplateHubStatus(st);
  ASSERT_TRUE(hs && hs->versions);
  EXPECT_TRUE(hs->versions->items.empty());
  EXPECT_FALSE(hs->versions->metadata);
  st = FromJson<ev1::ResourceTemplateStatus>(
      R"({"versions":{"items":[{"name":"v1"}]},"commonStatus":{"reason":"r"}})");
  hs = toResourceTemplateHubStatus(st);
  EXPECT_EQ(hs->versions->items[0].created_at->seconds, 0);
  EXPECT_EQ(hs->commonStatus->reason, "r");
  auto back = toResourceTemplateSpokeStatus(hs);
  EXPECT_EQ(back->versions->items[0].name, "v1");
  EXPECT_EQ(back->commonStatus->reason, "r");
}

}  // namespace resource_template_test
}  // namespace tkctl::hub::storage::eaas
