// The resource template, environment template and environment convertors as a caller gets
// them from the scheme: round trips minus what is not carried, inputs unchanged, embedded specs
// converted by their own convertors, absent parts and the errors of what must be present.
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/storage/eaas/fixture_testing.h"
#include "pkg/hub/conversion/types/storage/eaas/convertors.h"

namespace tkctl::hub::storage::eaas {
namespace convertors_test {

using testing::Fixture;

constexpr std::string_view kResourceTemplate = R"({"apiVersion":"eaas.zenthal/v1","kind":"ResourceTemplate",
  "metadata":{"name":"rt","project":"p","labels":{"corvane/x":"1","a":"b"}},
  "spec":{"version":"v1","provider":"custom","versionState":"draft",
    "providerOptions":{"custom":{"tasks":[{"name":"t","type":"container","onFailure":"continue"}]},
      "workflowHandler":{"name":"wh"}},
    "contexts":[{"name":"ctx"}],
    "artifactDriver":{"name":"drv"},
    "actions":[{"name":"a","type":"deploy"}],
    "secret":{"name":"s"},
    "overrides":{"allowedPaths":["p"]}},
  "status":{"versions":{"items":[{"name":"v1","created_at":"1970-01-01T00:00:05Z"}]},"commonStatus":{"reason":"r"}}})";

TEST(EaasResourceTemplateConvertor, RoundTripThroughTheScheme) {
  Fixture<StorageResourceTemplate, eaaspb::ResourceTemplate> fx;
  auto read = fx.hub->ReadJson(kResourceTemplate, {});
  ASSERT_TRUE(read) << read.error().Text();
  const eaaspb::ResourceTemplate in = fx.rec();
  ASSERT_NO_FATAL_FAILURE(FromHubAsIs(fx));
  const auto& s = fx.object;
  EXPECT_EQ(s.spec->provider, ev1::ResourceProviderType::RESOURCE_PROVIDER_TYPE_CUSTOM);
  EXPECT_EQ(s.spec->artifactDriver->name, "drv");  // the hub driver when no workflow handler
  EXPECT_EQ(s.spec->providerOptions->driver->name, "wh");
  EXPECT_EQ(s.spec->contexts.at(0).name, "ctx");
  EXPECT_EQ(s.spec->actions.at(0).type, ev1::ActionType::ACTION_TYPE_DEPLOY);
  EXPECT_FALSE(s.metadata->labels.contains("corvane/x"));

  fx.object.metadata.get()->createdBy.emplace().id = "creator";
  eaaspb::ResourceTemplate got;
  ASSERT_NO_FATAL_FAILURE(ReadBack(fx, got));
  EXPECT_EQ(got.metadata->createdBy->id, "creator");  // users written by this convertor
  // Not carried: reserved labels, project, secret; the artifact driver comes back as the
  // workflow handler.
  eaaspb::ResourceTemplate want = in;
  auto& md = *want.metadata.get();
  md.labels.erase("corvane/x");
  md.project.clear();
  md.createdBy = got.metadata->createdBy;
  auto& spec = *want.spec.get();
  spec.secret.reset();
  spec.artifactWorkflowHandler = spec.artifactDriver;
  spec.artifactDriver.reset();
  want.status.get()->commonStatus.get()->extra.emplace().data.emplace();  // the stored extra is always present
  EXPECT_EQ(got, want) << got.String() << "\n" << want.String();

  // A hub object without a spec (new objects of the kind start so) gives a stored record
  // without one, and back.
  Fixture<StorageResourceTemplate, eaaspb::ResourceTemplate> bare;
  bare.rec().metadata.get()->name = "n";
  ASSERT_FALSE(bare.rec().spec);
  bare.object.spec.emplace();
  ASSERT_TRUE(bare.conv->ConvertFrom(*bare.hub));
  EXPECT_FALSE(bare.object.spec);
  EXPECT_FALSE(bare.object.status);
  ASSERT_TRUE(bare.conv->ConvertTo(*bare.hub));
  EXPECT_FALSE(bare.rec().spec);
}

constexpr std::string_view kEnvironmentTemplate = R"({"apiVersion":"eaas.zenthal/v1","kind":"EnvironmentTemplate",
  "metadata":{"name":"et","description":"d"},
  "spec":{"version":"v2","versionState":"active","secret":{"name":"s"},
    "resources":[{"type":"dynamic","kind":"ResourceTemplate","name":"rt","dependsOn":[{"name":"x"}],
      "templateSpec":{"provider":"system"},"resourceSpec":{},"environmentResources":{}}],
    "hooks":{"onSuccess":[{"name":"h","type":"approval"}]},
    "contexts":[{"name":"c"}],
    "schedules":[{"name":"s","type":"deploy","cadence":{"cronExpression":"* * * * *"}}],
    "actions":[{"name":"a","type":"workflows"}],
    "triggerOnChange":true},
  "status":{"entityOverrides":[{"metadata":{"name":"e"}}],"commonStatus":{"reason":"r"}}})";

TEST(EaasEnvironmentTemplateConvertor, RoundTripAndEmbeddedSpecs) {
  Fixture<StorageEnvironmentTemplate, eaaspb::EnvironmentTemplate> fx;
  ASSERT_TRUE(fx.hub->ReadJson(kEnvironmentTemplate, {}));
  const eaaspb::EnvironmentTemplate in = fx.rec();
  ASSERT_NO_FATAL_FAILURE(FromHubAsIs(fx));
  const auto& s = fx.object;
  ASSERT_EQ(s.spec->resources.size(), 1u);
  EXPECT_FALSE(s.spec->resources[0].templateSpec);  // passes only towards the hub
  EXPECT_FALSE(s.spec->resources[0].resourceSpec);
  EXPECT_FALSE(s.spec->resources[0].environmentResources);
  EXPECT_TRUE(s.status->overrides.empty());
  EXPECT_EQ(s.spec->schedules.at(0).type, ev1::ScheduleType::SCHEDULE_TYPE_DEPLOY);

  const ev1::EnvironmentTemplate stored = fx.object;
  auto out = fx.FreshHub();
  ASSERT_TRUE(fx.conv->ConvertTo(*out));
  EXPECT_EQ(fx.object, stored);
  auto got = dynamic_cast<eaaspb::EnvironmentTemplate&>(*out);
  eaaspb::EnvironmentTemplate want = in;
  auto& spec = *want.spec.get();
  spec.secret.reset();
  auto& ref = spec.resources[0];
  ref.templateSpec.reset();
  ref.resourceSpec.reset();
  ref.environmentResources.reset();
  spec.hooks.get()->onSuccess[0].onFailure = "unspecified";
  want.status.get()->entityOverrides.clear();
  want.status.get()->versions.emplace();  // always present
  // A status without extra comes back with an empty one (the stored extra is always present).
  want.status.get()->commonStatus.get()->extra.emplace().data.emplace();
  EXPECT_EQ(got, want) << got.String() << "\n" << want.String();

  // Embedded specs of a stored reference: through the resource template and resource
  // conversions.
  auto& stored_ref = fx.object.spec.get()->resources[0];
  stored_ref.templateSpec.emplace().provider = ev1::ResourceProviderType::RESOURCE_PROVIDER_TYPE_SYSTEM;
  stored_ref.templateSpec.get()->providerOptions.emplace().system.emplace().kind =
      ev1::SystemProviderKindType::SYSTEM_PROVIDER_KIND_TYPE_CLUSTER;
  stored_ref.resourceSpec.emplace().variables.emplace_back().name = "v";
  ASSERT_TRUE(fx.conv->ConvertTo(*out));
  const auto& href = dynamic_cast<eaaspb::EnvironmentTemplate&>(*out).spec->resources[0];
  ASSERT_TRUE(href.templateSpec && href.resourceSpec);
  EXPECT_EQ(href.templateSpec->provider, "system");
  EXPECT_EQ(href.templateSpec->providerOptions->system->kind, "cluster");
  EXPECT_EQ(href.resourceSpec->variables.at(0).valueType, "unspecified");

  // A stored record without metadata: an error, the hub object untouched.
  Fixture<StorageEnvironmentTemplate, eaaspb::EnvironmentTemplate> bad;
  bad.rec().metadata.get()->name = "untouched";
  auto r = bad.conv->ConvertTo(*bad.hub);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "metadata is not set");
  EXPECT_EQ(bad.rec().metadata->name, "untouched");
}

constexpr std::string_view kEnvironment = R"({"apiVersion":"eaas.zenthal/v1","kind":"Environment",
  "metadata":{"name":"env","labels":{"corvane/lineage":"l"}},
  "spec":{"template":{"name":"et","version":"v2","versionState":"active","spec":{"version":"v2"}},
    "variables":[{"name":"v","valueType":"text","value":"x"}],"envVars":[{"key":"K"}],
    "files":[{"name":"f"}],"secret":{"name":"s"},"schedule_optouts":[{"name":"n","duration":"1h"}]},
  "status":{"digestedStatus":{"reason":"old"}}})";

TEST(EaasEnvironmentConvertor, RoundTripStatusAndErrors) {
  Fixture<StorageEnvironment, eaaspb::Environment> fx;
  ASSERT_TRUE(fx.hub->ReadJson(kEnvironment, {}));
  auto& status = fx.object.status.emplace();
  status.state = ev1::EnvironmentState::ENVIRONMENT_STATE_ACTIVE;
  auto& ev = status.latest_events.emplace_back();
  ev.action = "deploy";
  auto& wf = ev.workflowDetails.emplace();
  wf.state = "complete";
  wf.completedState = "failed";
  wf.reason = "boom";
  status.actions.emplace_back().name = "act";
  status.schedules.emplace_back().timesOptedOut = 1;
  const ev1::EnvironmentStatus engine_status = status;
  ASSERT_NO_FATAL_FAILURE(FromHubAsIs(fx));
  EXPECT_EQ(*fx.object.status, engine_status);  // the engine's status is left as it was
  EXPECT_EQ(fx.object.spec->template_->versionState, cv1::VersionState::VERSION_STATE_UNSPECIFIED);
  EXPECT_FALSE(fx.object.spec->template_->spec);

  // A stored template with a spec: through the environment template conversion.
  fx.object.spec.get()->template_.get()->spec.emplace().version = "v9";
  fx.object.spec.get()->template_.get()->versionState = cv1::VersionState::VERSION_STATE_ACTIVE;
  const ev1::Environment stored = fx.object;
  auto out = fx.FreshHub();
  ASSERT_TRUE(fx.conv->ConvertTo(*out));
  EXPECT_EQ(fx.object, stored);
  auto got = dynamic_cast<eaaspb::Environment&>(*out);
  EXPECT_EQ(got.spec->template_->spec->version, "v9");
  EXPECT_EQ(got.spec->template_->versionState, "active");
  EXPECT_FALSE(got.spec->secret);
  ASSERT_TRUE(got.status && got.status->digestedStatus);
  EXPECT_EQ(got.status->digestedStatus->conditionStatus, commonpb::ConditionStatus::StatusFailed);
  EXPECT_EQ(got.status->digestedStatus->reason, "boom");
  EXPECT_EQ(got.status->actions.at(0).name, "act");
  EXPECT_EQ(got.status->schedules.at(0).timesOptedOut, 1);
  EXPECT_EQ(got.metadata->labels.at("corvane/lineage"), "l");

  // No stored status: the hub status is cleared.
  fx.object.status.reset();
  ASSERT_TRUE(fx.conv->ConvertTo(*out));
  EXPECT_FALSE(dynamic_cast<eaaspb::Environment&>(*out).status);

  // What must be present.
  Fixture<StorageEnvironment, eaaspb::Environment> bad;
  bad.object.metadata.emplace().name = "e";
  bad.rec().metadata.get()->name = "untouched";
  auto r = bad.conv->ConvertTo(*bad.hub);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "spec is not set");
  EXPECT_EQ(bad.rec().metadata->name, "untouched");
  bad.rec().spec.emplace();
  r = bad.conv->ConvertFrom(*bad.hub);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "spec.template is not set");
  EXPECT_EQ(bad.object.metadata->name, "e");  // nothing written
}

}  // namespace convertors_test
}  // namespace tkctl::hub::storage::eaas
