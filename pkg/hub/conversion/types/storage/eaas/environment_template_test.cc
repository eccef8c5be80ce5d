// The environment template conversion's parts: the spec fields both ways, the resource
// references (embedded resource specs, environment resources, overrides), the status with its
// versions and entity overrides.
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/storage/eaas/fixture_testing.h"
#include "pkg/hub/conversion/types/storage/eaas/environment_template.h"
#include "proto/eaas/types/v1/entityoverrides.rec.h"

namespace tkctl::hub::storage::eaas {
namespace environment_template_test {

using testing::FromJson;

constexpr std::string_view kHubSpec = R"({"version":"v1","iconURL":"i","readme":"r","versionState":"ACTIVE",
  "variables":[{"name":"v","valueType":"text","value":"x"}],
  "agents":[{"name":"a","version":"1"}],"agentPools":[{"name":"p"}],
  "agentOverride":{"type":"restricted","restrictedAgents":["a"],"required":true},
  "agentPoolOverride":{"type":"NotAllowed","restrictedAgentPools":["p"]},
  "sharing":{"enabled":true,"projects":[{"name":"*"}]},
  "triggerOnChange":false,
  "runAsUser":{"id":"u","options":{"override":{"type":"allowed"}}},
  "hooks":{"onInit":[{"name":"i","type":"script","onFailure":"continue"}],"onFailure":[{"name":"f"},{"name":"g"}]}})";

TEST(EaasEnvironmentTemplate, SpecFieldsBothWays) {
  auto h = FromJson<eaaspb::EnvironmentTemplateSpec>(kHubSpec);
  ASSERT_TRUE(h.triggerOnChange);
  const eaaspb::EnvironmentTemplateSpec before = h;
  ev1::EnvironmentTemplateSpec s;
  envTemplateSpecFieldsInto(h, s);
  EXPECT_EQ(h, before);
  EXPECT_EQ(s.versionState, cv1::VersionState::VERSION_STATE_ACTIVE);
  EXPECT_EQ(s.agentOverride->type, ev1::AgentOverrideType::AGENT_OVERRIDE_TYPE_RESTRICTED);
  EXPECT_EQ(s.agentPoolOverride->type, ev1::AgentPoolOverrideType::AGENT_POOL_OVERRIDE_TYPE_NOTALLOWED);
  ASSERT_TRUE(s.triggerOnChange);  // present with false stays present
  EXPECT_FALSE(s.triggerOnChange->value);
  EXPECT_FALSE(s.allowNewInputsDuringPublish);  // absent stays absent
  EXPECT_EQ(s.runAsUser->options->override->type, cv1::UserMetaOverrideType::USER_META_OVERRIDE_TYPE_ALLOWED);
  ASSERT_TRUE(s.hooks);
  EXPECT_EQ(s.hooks->onInit.at(0).type, ev1::HookType::HOOK_TYPE_SCRIPT);
  EXPECT_EQ(s.hooks->onFailure.size(), 2u);
  EXPECT_TRUE(s.hooks->onSuccess.empty());

  const ev1::EnvironmentTemplateSpec stored = s;
  eaaspb::EnvironmentTemplateSpec back;
  envTemplateSpecFieldsInto(s, back);
  EXPECT_EQ(s, stored);
  eaaspb::EnvironmentTemplateSpec want = before;
  want.versionState = "active";
  want.agentPoolOverride.get()->type = "notallowed";
  want.hooks.get()->onFailure[0].onFailure = "unspecified";
  want.hooks.get()->onFailure[1].onFailure = "unspecified";
  want.hooks.get()->onFailure[0].type = "unspecified";
  want.hooks.get()->onFailure[1].type = "unspecified";
  EXPECT_EQ(back, want) << back.String() << "\n" << want.String();

  // A version state that names none is stored as 0 and reads back as "unspecified".
  h.versionState = "published";
  envTemplateSpecFieldsInto(h, s);
  EXPECT_EQ(s.versionState, cv1::VersionState::VERSION_STATE_UNSPECIFIED);
  envTemplateSpecFieldsInto(s, back);
  EXPECT_EQ(back.versionState, "unspecified");
}

TEST(EaasEnvironmentTemplate, ResourceReferences) {
  auto s = FromJson<ev1::EnvironmentResourceCompoundRef>(R"({"type":"RESOURCE_TYPE_DYNAMIC","kind":"ResourceTemplate",
    "name":"rt","resourceOptions":{"dedicated":true,"version":"v3","system":true},
    "dependsOn":[{"name":"d1","version":"2"}],
    "resourceSpec":{"variables":[{"name":"x","valueType":"VARIABLE_VALUE_TYPE_JSON",
      "options":{"schema":{"jsonschema":{"t":1}},"override":{"type":"VARIABLE_OVERRIDE_TYPE_ALLOWED","selectors":["s"]}}}]},
    "environmentResources":{"resourceDetails":[{"name":"n","type":"t","workloadId":"w","workloadName":"wn",
      "output":{"o":1}}]},
    "overrides":{}})");
  const ev1::EnvironmentResourceCompoundRef before = s;
  auto h = toHubResourceRef(s);
  ASSERT_TRUE(h) << h.error().Text();
  EXPECT_EQ(s, before);
  EXPECT_EQ(h->type, "dynamic");
  EXPECT_EQ(h->dependsOn[0].version, "2");
  EXPECT_TRUE(h->resourceOptions->system);
  // The embedded resource spec as the resource conversion gives it: no schema, no selectors.
  ASSERT_TRUE(h->resourceSpec);
  const auto& v = h->resourceSpec->variables.at(0);
  EXPECT_EQ(v.valueType, "json");
  EXPECT_FALSE(v.options->schema);
  EXPECT_TRUE(v.options->override->selectors.empty());
  EXPECT_EQ(v.options->override->type, "allowed");
  // Environment resources: metadata present (empty name without stored metadata), details copied.
  ASSERT_TRUE(h->environmentResources && h->environmentResources->metadata);
  EXPECT_EQ(h->environmentResources->metadata->name, "");
  const auto& d = h->environmentResources->resourceDetails.at(0);
  EXPECT_EQ(d.workloadName, "wn");
  EXPECT_EQ(*d.output, *s.environmentResources->resourceDetails[0].output);
  EXPECT_FALSE(h->overrides);  // overrides without values
  EXPECT_FALSE(h->templateSpec);

  // Towards the store the embedded specs and environment resources are not carried.
  eaaspb::EnvironmentResourceCompoundRef hub = *h;
  hub.templateSpec.emplace();
  hub.overrides.emplace().values.emplace().fields["k"] = record::Value::Number(1);
  auto back = toSpokeResourceRef(hub);
  EXPECT_EQ(back.type, ev1::ResourceType::RESOURCE_TYPE_DYNAMIC);
  EXPECT_FALSE(back.templateSpec);
  EXPECT_FALSE(back.resourceSpec);
  EXPECT_FALSE(back.environmentResources);
  ASSERT_TRUE(back.overrides && back.overrides->values);
  EXPECT_EQ(*back.overrides->values, *hub.overrides->values);
  hub.overrides.get()->values.reset();
  EXPECT_FALSE(toSpokeResourceRef(hub).overrides);
  hub.type = "Static";
  EXPECT_EQ(toSpokeResourceRef(hub).type, ev1::ResourceType::RESOURCE_TYPE_STATIC);
}

TEST(EaasEnvironmentTemplate, StatusVersionsAndEntityOverrides) {
  EXPECT_FALSE(toEnvTemplateHubStatus({}));
  EXPECT_FALSE(toEnvTemplateSpokeStatus({}));
  record::Ptr<ev1::EnvironmentTemplateStatus> empty = ev1::EnvironmentTemplateStatus{};
  auto h = toEnvTemplateHubStatus(empty);
  ASSERT_TRUE(h && h->versions);  // always present
  EXPECT_TRUE(h->versions->items.empty());
  EXPECT_FALSE(h->versions->metadata);
  EXPECT_FALSE(h->commonStatus);
  EXPECT_TRUE(h->entityOverrides.empty());

  record::Ptr<ev1::EnvironmentTemplateStatus> s = FromJson<ev1::EnvironmentTemplateStatus>(R"({
    "versions":{"metadata":{"count":"2","limit":"10"},"items":[{"name":"v1"},{"name":"v2","createdAt":{"seconds":"5","nanos":1000000001}}]},
    "commonStatus":{"conditionType":"Publish","conditionStatus":"CONDITION_STATUS_OK"},
    "overrides":[{"metadata":{"name":"env1","description":"d","project":"p"},
      "variables":[{"name":"v","valueType":"VARIABLE_VALUE_TYPE_HCL","options":{"immutable":true,"schema":{},
        "override":{"type":"VARIABLE_OVERRIDE_TYPE_RESTRICTED","selectors":["s"],"displayOverridden":true,
          "restrictedKeyValues":{"k":"v"}}}}],
      "envVars":[{"key":"K","options":{"schema":{},"override":{"displayOverridden":true,"restrictedKeyValues":{"k":"v"}}}}],
      "files":[{"path":"/only/path"},{"name":"n","path":"/p","options":{"schema":{},"override":{"type":"FILE_OVERRIDE_TYPE_NOTALLOWED"}}}],
      "agent":{"type":"AGENT_OVERRIDE_TYPE_ALLOWED","restrictedAgents":["a"]},
      "schedules":[{"timesOptedOut":3}],"runAsUser":{"id":"u"}}]})");
  const ev1::EnvironmentTemplateStatus before = *s;
  h = toEnvTemplateHubStatus(s);
  EXPECT_EQ(*s, before);
  ASSERT_EQ(h->versions->items.size(), 2u);
  ASSERT_TRUE(h->versions->items[0].created_at);  // absent: the epoch
  EXPECT_EQ(h->versions->items[0].created_at->seconds, 0);
  EXPECT_EQ(h->versions->items[1].created_at->seconds, 6);
  EXPECT_EQ(h->versions->items[1].created_at->nanos, 1);
  EXPECT_EQ(h->versions->metadata->count, 2);
  EXPECT_EQ(h->versions->metadata->limit, 10);
  EXPECT_EQ(h->commonStatus->conditionStatus, commonpb::ConditionStatus::StatusOK);
  ASSERT_EQ(h->entityOverrides.size(), 1u);
  const auto& o = h->entityOverrides[0];
  EXPECT_EQ(o.metadata->name, "env1");
  EXPECT_EQ(o.metadata->description, "d");
  EXPECT_EQ(o.metadata->project, "");
  const auto& vo = *o.variables.at(0).options;
  EXPECT_FALSE(vo.schema);
  EXPECT_TRUE(vo.immutable);
  EXPECT_EQ(vo.override->selectors, (std::vector<std::string>{"s"}));
  EXPECT_FALSE(vo.override->displayOverridden);  // lost for variables
  EXPECT_TRUE(vo.override->restrictedKeyValues.empty());
  const auto& eo = *o.envVars.at(0).options;
  EXPECT_FALSE(eo.schema);
  EXPECT_TRUE(eo.override->displayOverridden);  // kept for environment variables
  EXPECT_EQ(eo.override->restrictedKeyValues.at("k"), "v");
  ASSERT_EQ(o.files.size(), 2u);
  EXPECT_EQ(o.files[0].name, "/only/path");
  EXPECT_EQ(o.files[0].mountPath, "");
  EXPECT_EQ(o.files[1].name, "n");
  EXPECT_EQ(o.files[1].mountPath, "");
  EXPECT_FALSE(o.files[1].options->schema);
  EXPECT_EQ(o.files[1].options->override->type, "notallowed");
  EXPECT_EQ(o.agent->type, "allowed");
  EXPECT_FALSE(o.agentPool);
  EXPECT_TRUE(o.schedules.empty());  // not written

  // Back to the store: versions and status, no entity overrides.
  auto back = toEnvTemplateSpokeStatus(h);
  EXPECT_TRUE(back->overrides.empty());
  EXPECT_EQ(back->versions->items[1].created_at->seconds, 6);
  EXPECT_EQ(back->versions->items[0].created_at->seconds, 0);
  ASSERT_TRUE(back->commonStatus);
  EXPECT_EQ(back->commonStatus->conditionType, "Publish");
  record::Ptr<eaaspb::EnvironmentTemplateStatus> noversions = eaaspb::EnvironmentTemplateStatus{};
  EXPECT_TRUE(toEnvTemplateSpokeStatus(noversions)->versions);
}

}  // namespace environment_template_test
}  // namespace tkctl::hub::storage::eaas
