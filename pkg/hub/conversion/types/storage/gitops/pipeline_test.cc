// Pipeline: round trip, inputs unchanged, metadata, the stage graph, sharing, the active flag, the
// append rule of the bound records, and the triggers with the webhook status they give.
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/hub/gitops/gitops.h"
#include "pkg/hub/conversion/types/storage/gitops/fixture_testing.h"
#include "pkg/hub/conversion/types/storage/gitops/pipeline_parts.h"
#include "pkg/runtime/log/redact.h"
#include "utils/json/json.h"

namespace tkctl::hub::storage::gitops {
namespace pipeline_test {

using Rec = gitopspb::Pipeline;
using Fixture = ConvertorFixture<StoragePipeline, Rec>;
using pipeline::TriggerType;

const std::string kOwner = ProjectIDText(10);
const std::string kOther = ProjectIDText(11);

gitopspb::StageSpec Stage(const std::string& name, const std::string& type) {
  gitopspb::StageSpec s;
  s.name = name;
  s.type = type;
  return s;
}

gitopspb::NextStage Next(const std::string& name, int32_t weight) {
  gitopspb::NextStage n;
  n.name = name;
  n.weight = weight;
  return n;
}

// A hub pipeline in the form ConvertTo writes, so that a round trip gives it back.
Rec GoodHub() {
  Rec h;
  h.metadata = OwnedMeta("deploy");
  auto& spec = h.spec.emplace();
  auto approval = Stage("A", "Approval");
  auto& ap = approval.approval.emplace();
  ap.type = "Email";
  ap.timeout = "1h30m0s";
  ap.approvers.emplace_back().userName = "u1";
  ap.approvers.back().ssoUser = true;
  approval.next = {Next("B", 2), Next("C", 1)};
  gitopspb::PreConditionSpec pre;
  pre.type = "Expression";
  pre.expression = "ctx.ok";
  approval.preConditions.push_back(pre);
  gitopspb::VariableSpec v;
  v.name = "n";
  v.type = "Number";
  v.value = "3";
  approval.variables.push_back(v);
  auto deploy = Stage("B", "DeployWorkload");
  deploy.workload.emplace().workload = "web";
  deploy.workload.get()->useRevisionFromWebhookTriggerEvent = true;
  auto sync = Stage("C", "SystemSync");
  auto& ss = sync.systemSync.emplace();
  ss.gitToSystemSync = true;
  ss.includedResources.emplace_back().name = "Addon";
  ss.sourceRepo.emplace().repository = "r";
  ss.sourceRepo.get()->path = NamedFile("p");
  spec.stages = {approval, deploy, sync};
  v.type = "Boolean";
  v.value = "true";
  spec.variables = {v};
  gitopspb::TriggerSpec cron;
  cron.type = "Cron";
  cron.name = "nightly";
  cron.cron.emplace().cronExpression = "0 1 * * *";
  auto& git = cron.cron.get()->git.emplace();
  git.repository = "repo";
  git.revision = "main";
  git.paths = {NamedFile("a/b")};
  gitopspb::TriggerSpec hook;
  hook.type = "Webhook";
  hook.name = "push";
  hook.variables = {v};
  auto& hg = hook.webhook.emplace().git.emplace();
  hg.provider = "Gitlab";
  hg.repository = "repo";
  hg.revision = "dev";
  spec.triggers = {cron, hook};
  spec.sharing = SharedWith({kOther});
  spec.active = true;
  return h;
}

TEST(Pipeline, HubToStoredToHub) {
  Fixture fx;
  const Rec in = GoodHub();
  std::vector<pipeline::Trigger> triggers;
  Rec got = RoundTrip(fx, in, [&] {
    const auto& s = fx.object;
    EXPECT_EQ(s.metadata.annotations.at("corvane/description"), "d");
    ASSERT_EQ(s.spec.stages.size(), 3u);
    ASSERT_EQ(s.spec.edges.size(), 2u);
    EXPECT_EQ(s.spec.edges[0].source, "A");
    EXPECT_EQ(s.spec.edges[0].target, "B");
    EXPECT_EQ(s.spec.edges[1].weight, 1);
    EXPECT_EQ(s.spec.shareMode, pipeline::ShareMode::CUSTOM);
    ASSERT_EQ(s.status.projects.size(), 2u);
    EXPECT_EQ(s.status.projects[0].projectID, kOther);
    EXPECT_EQ(s.status.projects[1].projectID, kOwner);
    EXPECT_EQ(s.status.projects[1].pipelineID, "");
    EXPECT_EQ(s.status.status, pipeline::PipelineStatusType::Activated);
    ASSERT_EQ(fx.wrapper.Triggers.size(), 2u);
    EXPECT_EQ(fx.wrapper.Triggers[0].spec.triggerType, TriggerType::PeriodicSCMTrigger);
    EXPECT_EQ(fx.wrapper.Triggers[1].spec.triggerConfig.webhook->configType, pipeline::WebhookTriggerConfigType::Gitlab);

    // Back, with the owning project the platform keeps in the request metadata.
    fx.object.metadata.requestMeta.projectID = 10;
    fx.object.metadata.ID = "pid";
    triggers = fx.wrapper.Triggers;
  });
  EXPECT_EQ(fx.wrapper.Triggers, triggers);
  EXPECT_EQ(got.metadata->id, "pid");
  got.metadata.get()->id.clear();
  ASSERT_TRUE(got.status);
  EXPECT_EQ(*got.status, commonpb::Status());  // no webhook extras yet
  got.status.reset();
  EXPECT_EQ(WithoutModifiedAt(got), in);
}

TEST(Pipeline, StoredMetadata) {
  Fixture fx;
  fx.object.metadata.name = "p";
  fx.object.metadata.createdAt = record::Time::Unix(100, 5);
  fx.object.metadata.annotations = {{"corvane/description", "d"}, {"a", "b"}};
  fx.object.metadata.requestMeta.projectID = 10;
  const auto before = fx.object;
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(fx.object, before);  // the description key stays in the stored annotations
  const auto& md = *fx.rec().metadata;
  EXPECT_EQ(md.description, "d");
  EXPECT_EQ(md.annotations, (std::map<std::string, std::string>{{"a", "b"}}));
  EXPECT_EQ(md.modifiedAt->seconds, 100);  // no modifiedAt: the creation time
  EXPECT_EQ(md.modifiedAt->nanos, 5);
  EXPECT_EQ(md.projectID, kOwner);
  EXPECT_FALSE(md.createdAt);

  Fixture none;
  ASSERT_TRUE(none.conv->ConvertTo(*none.hub));
  EXPECT_EQ(none.rec().metadata->description, "");
  EXPECT_TRUE(none.rec().metadata->annotations.empty());
  EXPECT_EQ(none.rec().metadata->modifiedAt->seconds, -62135596800);

  // A description without annotations is not stored.
  Fixture back;
  back.rec().metadata.get()->description = "d";
  ASSERT_TRUE(back.conv->ConvertFrom(*back.hub));
  EXPECT_TRUE(back.object.metadata.annotations.empty());
}

TEST(Pipeline, StageGraph) {
  Fixture fx;
  for (const char* n : {"A", "B", "C"}) {
    pipeline::PipelineStageSpec st;
    st.name = n;
    fx.object.spec.stages.push_back(st);
  }
  auto edge = [](const char* from, const char* to, int32_t w) {
    pipeline::PipelineStageEdge e;
    e.source = from;
    e.target = to;
    e.weight = w;
    return e;
  };
  fx.object.spec.edges = {edge("A", "B", 2), edge("A", "C", 1), edge("X", "A", 5)};
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  const auto& stages = fx.rec().spec->stages;
  ASSERT_EQ(stages.size(), 3u);
  EXPECT_EQ(stages[0].next, (std::vector<gitopspb::NextStage>{Next("B", 2), Next("C", 1)}));
  EXPECT_TRUE(stages[1].next.empty());
  EXPECT_TRUE(stages[2].next.empty());

  Fixture back;
  back.SetHub(fx.rec());
  ASSERT_TRUE(back.conv->ConvertFrom(*back.hub));
  ASSERT_EQ(back.object.spec.edges.size(), 2u);
  EXPECT_EQ(back.object.spec.edges[0], edge("A", "B", 2));
  EXPECT_EQ(back.object.spec.edges[1], edge("A", "C", 1));

  // Stages sharing a name each get the edge.
  Fixture twins;
  twins.object.spec.stages = {fx.object.spec.stages[0], fx.object.spec.stages[0]};
  twins.object.spec.edges = {edge("A", "B", 2)};
  ASSERT_TRUE(twins.conv->ConvertTo(*twins.hub));
  EXPECT_EQ(twins.rec().spec->stages[0].next.size(), 1u);
  EXPECT_EQ(twins.rec().spec->stages[1].next.size(), 1u);
}

TEST(Pipeline, SharingBothWays) {
  pipeline::ProjectPipeline own, other;
  own.projectID = kOwner;
  other.projectID = kOther;
  struct ToCase {
    const char* name;
    pipeline::ShareMode mode;
    std::vector<pipeline::ProjectPipeline> rows;
    bool present;
    std::vector<std::string> names, ids;
  } to_cases[] = {
      {"all", pipeline::ShareMode::ALL, {own}, true, {"*"}, {""}},
      {"custom, owner only", pipeline::ShareMode::CUSTOM, {own}, false, {}, {}},
      {"custom", pipeline::ShareMode::CUSTOM, {own, other}, true, {""}, {kOther}},
      {"not set", pipeline::ShareMode::ShareModeNotSet, {other}, false, {}, {}},
  };
  for (const auto& c : to_cases) {
    SCOPED_TRACE(c.name);
    Fixture fx;
    fx.object.metadata.requestMeta.projectID = 10;
    fx.object.spec.shareMode = c.mode;
    fx.object.status.projects = c.rows;
    ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
    const auto* sh = fx.rec().spec->sharing.get();
    ASSERT_EQ(sh != nullptr, c.present);
    if (!sh) continue;
    EXPECT_TRUE(sh->enabled);
    ASSERT_EQ(sh->projects.size(), c.names.size());
    for (size_t i = 0; i < c.names.size(); ++i) {
      EXPECT_EQ(sh->projects[i].name, c.names[i]);
      EXPECT_EQ(sh->projects[i].id, c.ids[i]);
    }
  }

  struct FromCase {
    const char* name;
    bool present, enabled;
    std::vector<std::pair<std::string, std::string>> projects;  // name, id
    pipeline::ShareMode mode;
    std::vector<std::string> rows;
  } from_cases[] = {
      {"all and p2", true, true, {{"*", ""}, {"", kOther}}, pipeline::ShareMode::ALL, {}},
      {"p2", true, true, {{"", kOther}}, pipeline::ShareMode::CUSTOM, {kOther, kOwner}},
      {"disabled", true, false, {{"", kOther}}, pipeline::ShareMode::CUSTOM, {kOwner}},
      {"absent", false, false, {}, pipeline::ShareMode::ShareModeNotSet, {}},
  };
  for (const auto& c : from_cases) {
    SCOPED_TRACE(c.name);
    Fixture fx;
    auto& h = fx.rec();
    h.metadata.get()->projectID = kOwner;
    if (c.present) {
      auto& sh = h.spec.get()->sharing.emplace();
      sh.enabled = c.enabled;
      for (const auto& [n, id] : c.projects) {
        sh.projects.emplace_back().name = n;
        sh.projects.back().id = id;
      }
    }
    ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
    EXPECT_EQ(fx.object.spec.shareMode, c.mode);
    std::vector<std::string> rows;
    for (const auto& r : fx.object.status.projects) rows.push_back(r.projectID);
    EXPECT_EQ(rows, c.rows);
  }
}

TEST(Pipeline, ActiveFlagAndTheAppendRule) {
  Fixture fx;
  fx.rec().spec.get()->active = false;
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  EXPECT_EQ(fx.object.status.status, pipeline::PipelineStatusType::Deactivated);
  fx.rec().spec.get()->active = true;
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  EXPECT_EQ(fx.object.status.status, pipeline::PipelineStatusType::Activated);
  // Stored Deactivated leaves the hub flag as it was.
  Fixture to;
  ASSERT_TRUE(to.conv->ConvertTo(*to.hub));
  EXPECT_FALSE(to.rec().spec->active);

  // The conversion appends to the lists the bound records already hold: two stages, one
  // variable, one sharing row and one trigger stay first.
  Fixture held;
  pipeline::PipelineStageSpec old;
  old.name = "old1";
  held.object.spec.stages.push_back(old);
  old.name = "old2";
  held.object.spec.stages.push_back(old);
  held.object.spec.variables.emplace_back().name = "oldvar";
  held.object.status.projects.emplace_back().projectID = "oldrow";
  held.wrapper.Triggers.emplace_back().metadata.name = "oldtrigger";
  Rec in = GoodHub();
  held.SetHub(in);
  ASSERT_TRUE(held.conv->ConvertFrom(*held.hub));
  const auto& s = held.object.spec;
  ASSERT_EQ(s.stages.size(), 5u);
  EXPECT_EQ(s.stages[0].name, "old1");
  EXPECT_EQ(s.stages[1].name, "old2");
  EXPECT_EQ(s.stages[2].name, "A");
  ASSERT_EQ(s.variables.size(), 2u);
  EXPECT_EQ(s.variables[0].name, "oldvar");
  ASSERT_EQ(held.object.status.projects.size(), 3u);
  EXPECT_EQ(held.object.status.projects[0].projectID, "oldrow");
  ASSERT_EQ(held.wrapper.Triggers.size(), 3u);
  EXPECT_EQ(held.wrapper.Triggers[0].metadata.name, "oldtrigger");
  // A second conversion into the same records appends again.
  ASSERT_TRUE(held.conv->ConvertFrom(*held.hub));
  EXPECT_EQ(held.object.spec.stages.size(), 8u);
  EXPECT_EQ(held.object.spec.edges.size(), 4u);
}

TEST(Pipeline, InitChecksTheWrapperItself) {
  auto conv = types::ProjectScheme().NewConvertorForSpoke(StoragePipeline::StaticType());
  ASSERT_TRUE(conv);
  auto r = (*conv)->Init(StoragePipeline::StaticType(), nullptr);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "invalid Type: storage pipeline is nil");
  EXPECT_TRUE(r.error().Is(ErrInvalidType()));
  // A wrapper without its pipeline is refused the same way (the conversions need it).
  StoragePipeline empty;
  empty.Triggers.emplace_back();
  r = (*conv)->Init(StoragePipeline::StaticType(), &empty);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "invalid Type: storage pipeline is nil");
  // ConvertFrom reaches the caller's wrapper.
  pipeline::Pipeline p;
  StoragePipeline w;
  w.Object = &p;
  ASSERT_TRUE((*conv)->Init(StoragePipeline::StaticType(), &w));
  auto hub = types::ProjectScheme().NewForSpoke(StoragePipeline::StaticType());
  ASSERT_TRUE(hub);
  dynamic_cast<Rec&>(**hub).spec.get()->triggers.emplace_back().name = "t";
  ASSERT_TRUE((*conv)->ConvertFrom(**hub));
  ASSERT_EQ(w.Triggers.size(), 1u);
  EXPECT_EQ(w.Triggers[0].metadata.name, "t");
}

// ----- triggers --------------------------------------------------------------------------------

pipeline::Trigger StoredTrigger(const char* name, TriggerType type) {
  pipeline::Trigger t;
  t.metadata.name = name;
  t.spec.triggerType = type;
  t.spec.repositoryRef = "repo";
  return t;
}

TEST(PipelineTrigger, StoredToHub) {
  // Manual: no hub trigger, but its webhook extra is listed in the status.
  auto manual = StoredTrigger("m", TriggerType::ManualTrigger);
  manual.status.extra.webHook.emplace().webHookURL = "https://hooks/m";
  EXPECT_FALSE(ToTriggerSpec(manual));
  for (auto t : {TriggerType::TriggerTypeNotSet, TriggerType::PeriodicTrigger, TriggerType::InternalTrigger})
    EXPECT_FALSE(ToTriggerSpec(StoredTrigger("x", t)));

  auto hook = StoredTrigger("h", TriggerType::WebhookTrigger);
  hook.spec.triggerConfig.webhook.emplace().configType = pipeline::WebhookTriggerConfigType::Bitbucket;
  hook.spec.repositoryConfig.git.emplace().revision = "main";
  hook.spec.repositoryConfig.git.get()->paths = {"x/y", "z"};
  hook.spec.variables.emplace_back().name = "v";
  auto h = ToTriggerSpec(hook);
  ASSERT_TRUE(h);
  EXPECT_EQ(h->type, "Webhook");
  EXPECT_EQ(h->name, "h");
  ASSERT_EQ(h->variables.size(), 1u);
  EXPECT_EQ(h->variables[0].type, "String");
  ASSERT_TRUE(h->webhook && h->webhook->git);
  EXPECT_EQ(h->webhook->git->provider, "Bitbucket");
  EXPECT_EQ(h->webhook->git->repository, "repo");
  EXPECT_EQ(h->webhook->git->revision, "main");
  ASSERT_EQ(h->webhook->git->paths.size(), 2u);
  EXPECT_EQ(h->webhook->git->paths[0].name, "x/y");
  EXPECT_FALSE(h->cron);

  // The same trigger with a Helm repository: a webhook member without repository.
  auto helm_hook = hook;
  helm_hook.spec.repositoryConfig.git.reset();
  helm_hook.spec.repositoryConfig.helm.emplace().chartName = "c";
  h = ToTriggerSpec(helm_hook);
  ASSERT_TRUE(h && h->webhook);
  EXPECT_FALSE(h->webhook->git);
  EXPECT_FALSE(h->webhook->helm);

  // Periodic SCM without its configuration: type, name and variables only.
  auto cron = StoredTrigger("c", TriggerType::PeriodicSCMTrigger);
  cron.spec.repositoryConfig.git.emplace();
  h = ToTriggerSpec(cron);
  ASSERT_TRUE(h);
  EXPECT_EQ(h->type, "Cron");
  EXPECT_FALSE(h->cron);
  EXPECT_FALSE(h->webhook);

  // With it and a Helm repository.
  cron.spec.repositoryConfig.git.reset();
  cron.spec.repositoryConfig.helm.emplace().chartName = "chart";
  cron.spec.repositoryConfig.helm.get()->revision = "1.2.3";
  cron.spec.triggerConfig.periodicSCM.emplace().cronExpression = "@daily";
  cron.spec.triggerConfig.periodicSCM.get()->periodicity = 60;
  h = ToTriggerSpec(cron);
  ASSERT_TRUE(h && h->cron && h->cron->helm);
  EXPECT_EQ(h->cron->cronExpression, "@daily");
  EXPECT_EQ(h->cron->helm->repository, "repo");
  EXPECT_EQ(h->cron->helm->chartName, "chart");
  EXPECT_EQ(h->cron->helm->chartVersion, "1.2.3");

  // Providers outside the table give the empty text.
  hook.spec.triggerConfig.webhook.get()->configType = static_cast<pipeline::WebhookTriggerConfigType>(9);
  EXPECT_EQ(ToTriggerSpec(hook)->webhook->git->provider, "");
}

TEST(PipelineTrigger, HubToStored) {
  gitopspb::TriggerSpec cron;
  cron.type = "Cron";
  cron.name = "c";
  auto& git = cron.cron.emplace().git.emplace();
  git.provider = "Github";
  git.repository = "repo";
  git.revision = "v1";
  git.paths = {NamedFile("a"), NamedFile("b/c")};
  const auto s = FromTriggerSpec(cron);
  EXPECT_EQ(s.metadata.name, "c");
  EXPECT_EQ(s.spec.triggerType, TriggerType::PeriodicSCMTrigger);
  EXPECT_EQ(s.spec.repositoryRef, "repo");
  ASSERT_TRUE(s.spec.repositoryConfig.git);
  EXPECT_EQ(s.spec.repositoryConfig.git->revision, "v1");
  EXPECT_EQ(s.spec.repositoryConfig.git->paths, (std::vector<std::string>{"a", "b/c"}));
  ASSERT_TRUE(s.spec.triggerConfig.periodicSCM);
  EXPECT_EQ(s.spec.triggerConfig.periodicSCM->periodicity, 0);
  EXPECT_EQ(s.spec.pipelineRef, "");
  EXPECT_FALSE(s.status.extra.webHook);
  // Back: the same repository, revision and paths, the provider empty.
  auto back = ToTriggerSpec(s);
  ASSERT_TRUE(back && back->cron && back->cron->git);
  git.provider.clear();
  EXPECT_EQ(*back->cron->git, git);

  // "cron" in lower case is no type: stored as 0 and gone on the way back.
  cron.type = "cron";
  const auto lower = FromTriggerSpec(cron);
  EXPECT_EQ(lower.spec.triggerType, TriggerType::TriggerTypeNotSet);
  EXPECT_FALSE(lower.spec.triggerConfig.periodicSCM);
  EXPECT_EQ(lower.spec.repositoryRef, "");
  EXPECT_FALSE(ToTriggerSpec(lower));

  // Webhook: the provider by name; a Helm member is not stored.
  gitopspb::TriggerSpec hook;
  hook.type = "Webhook";
  hook.webhook.emplace().git.emplace().provider = "AzureRepos";
  EXPECT_EQ(FromTriggerSpec(hook).spec.triggerConfig.webhook->configType, pipeline::WebhookTriggerConfigType::AzureRepos);
  hook.webhook.get()->git.get()->provider = "github";
  EXPECT_EQ(FromTriggerSpec(hook).spec.triggerConfig.webhook->configType,
            pipeline::WebhookTriggerConfigType::WebhookTriggerConfigTypeNotSet);
  hook.webhook.get()->git.reset();
  hook.webhook.get()->helm.emplace().repository = "charts";
  const auto helm = FromTriggerSpec(hook);
  ASSERT_TRUE(helm.spec.triggerConfig.webhook);
  EXPECT_FALSE(helm.spec.repositoryConfig.helm);
  EXPECT_EQ(helm.spec.repositoryRef, "");
  hook.webhook.reset();
  EXPECT_FALSE(FromTriggerSpec(hook).spec.triggerConfig.webhook);
}

TEST(PipelineTrigger, WebhookStatus) {
  Fixture fx;
  auto first = StoredTrigger("one", TriggerType::WebhookTrigger);
  auto& w = first.status.extra.webHook.emplace();
  w.webHookURL = "https://hooks/1?a=1&b=<2>";
  w.webHookSecret = "s3cr\xff";  // not UTF-8: the byte comes out as U+FFFD
  auto second = StoredTrigger("two", TriggerType::ManualTrigger);
  second.status.extra.webHook.emplace();
  auto third = StoredTrigger("three", TriggerType::WebhookTrigger);  // no extra: not listed
  fx.wrapper.Triggers = {first, second, third};
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  const auto& st = *fx.rec().status;
  EXPECT_EQ(st.conditionType, "");
  EXPECT_FALSE(st.lastUpdated);
  ASSERT_TRUE(st.extra && st.extra->data);
  auto json = st.extra->data->MarshalJSON();
  ASSERT_TRUE(json);
  record::Struct want;
  ASSERT_TRUE(want.UnmarshalJSON(
      "{\"triggers\":[{\"name\":\"one\",\"webhookURL\":\"https://hooks/1?a=1&b=<2>\","
      "\"webhookSecret\":\"s3cr\xef\xbf\xbd\"},{\"name\":\"two\"}]}"));
  EXPECT_EQ(*st.extra->data, want) << *json;
  // The secret is data of the status: the hub object's text form masks it, its JSON and binary
  // forms carry it as it is, and the object printed to its user has it blanked.
  const std::string text = fx.rec().String();
  EXPECT_EQ(text.find("s3cr"), std::string::npos) << text;
  EXPECT_NE(text.find("key:\"webhookSecret\" value:<string_value:\"*****\" >"), std::string::npos) << text;
  EXPECT_NE(text.find("https://hooks/1"), std::string::npos) << text;
  auto binary = fx.rec().Marshal();
  ASSERT_TRUE(binary);
  gitopspb::Pipeline back;
  ASSERT_TRUE(back.Unmarshal(*binary));
  EXPECT_EQ(*back.status->extra->data, want);
  auto whole = fx.rec().MarshalJSON();
  ASSERT_TRUE(whole);
  EXPECT_NE(whole->find("s3cr\xef\xbf\xbd"), std::string::npos) << *whole;
  auto shown = utils::json::Parse(*whole);
  ASSERT_TRUE(shown);
  EXPECT_TRUE(log::MayRedactBySchema(*whole, gitopspb::Pipeline::kTable));
  EXPECT_TRUE(log::RedactBySchema(*shown, gitopspb::Pipeline::kTable));
  EXPECT_EQ(shown->dump().find("s3cr"), std::string::npos) << shown->dump();
  EXPECT_EQ((*shown)["status"]["extra"]["data"]["triggers"][0]["webhookSecret"], "[redacted]");
  EXPECT_EQ((*shown)["status"]["extra"]["data"]["triggers"][0]["webhookURL"], "https://hooks/1?a=1&b=<2>");
  // Only the manual trigger has no hub form.
  EXPECT_EQ(fx.rec().spec->triggers.size(), 2u);

  // Without webhook extras: the empty status.
  Fixture none;
  none.wrapper.Triggers = {third};
  ASSERT_TRUE(none.conv->ConvertTo(*none.hub));
  EXPECT_EQ(*none.rec().status, commonpb::Status());
}

}  // namespace pipeline_test
}  // namespace tkctl::hub::storage::gitops

namespace tkctl::hub::storage::gitops {
namespace registration_test {

using Fixture = ConvertorFixture<StoragePipeline, gitopspb::Pipeline>;

// The five rows register on a fresh scheme right after the group's hub kinds, each kind with its
// own stored type; the system and fake schemes have none of them.
TEST(GitopsRegistration, RowsOnAFreshSchemeAndInTheProgramSchemes) {
  Scheme s;
  ASSERT_TRUE(::tkctl::hub::gitops::AddToScheme(s));
  ASSERT_TRUE(AddToScheme(s));
  const std::pair<const TypeInfo*, const char*> rows[] = {
      {&StoragePipeline::StaticType(), "Pipeline"},
      {&InfraProvisionerRecord::StaticType(), "InfraProvisioner"},
      {&StorageAgent::StaticType(), "Agent"},
      {&StorageAgentPool::StaticType(), "AgentPool"},
      {&StorageSecretGroup::StaticType(), "SecretGroup"},
  };
  for (const auto& [type, kind] : rows) {
    SCOPED_TRACE(kind);
    ASSERT_TRUE(s.IsSpokeRegistered(*type));
    auto hub = s.NewForSpoke(*type);
    ASSERT_TRUE(hub);
    EXPECT_EQ((*hub)->GetKind(), kind);
    EXPECT_EQ((*hub)->GetApiVersion(), "gitops.plexora/v3");
    EXPECT_TRUE(types::AllScheme().IsSpokeRegistered(*type));
    EXPECT_TRUE(types::ProjectScheme().IsSpokeRegistered(*type));
    EXPECT_FALSE(types::SystemScheme().IsSpokeRegistered(*type));
    EXPECT_FALSE(types::FakeScheme().IsSpokeRegistered(*type));
  }
  EXPECT_EQ(InfraProvisionerRecord::StaticType().DisplayName(), "*infraprovisioner.InfraProvisioner");

  // A bound convertor refuses a hub object without its metadata or spec and writes nothing.
  Fixture fx;
  fx.rec().spec.reset();
  auto r = fx.conv->ConvertFrom(*fx.hub);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "spec is not set");
  r = fx.conv->ConvertTo(*fx.hub);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "spec is not set");
  EXPECT_FALSE(fx.rec().status);
  fx.rec().metadata.reset();
  r = fx.conv->ConvertFrom(*fx.hub);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "metadata is not set");
  EXPECT_EQ(fx.object, pipeline::Pipeline());
  EXPECT_TRUE(fx.wrapper.Triggers.empty());
  EXPECT_EQ(StoragePipeline::StaticType().DisplayName(), "*gitops.StoragePipeline");
}

}  // namespace registration_test
}  // namespace tkctl::hub::storage::gitops
