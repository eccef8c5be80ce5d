// The environment conversion's parts: the spec both ways (round trip minus what is not carried,
// inputs unchanged), the digested-status table and the events copied into the status.
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/storage/eaas/fixture_testing.h"
#include "pkg/hub/conversion/types/storage/eaas/environment.h"

namespace tkctl::hub::storage::eaas {
namespace environment_test {

using commonpb::ConditionStatus;

using testing::FromJson;

constexpr std::string_view kHubSpec = R"({
  "template":{"name":"t1","version":"v2","versionState":"active","spec":{"version":"x"}},
  "sharing":{"enabled":true,"projects":[{"name":"p1","id":"i1"}]},
  "variables":[{"name":"v","valueType":"json","value":"{}","options":{"mask":true,"description":"d"}}],
  "secret":{"name":"s"},
  "agents":[{"name":"a1","version":"1","versionState":"x","systemCatalog":true}],
  "agentPools":[{"name":"pool"}],
  "reconcile_resources":[{"name":"r1","version":"3"}],
  "envVars":[{"key":"K","value":"V","options":{"override":{"type":"allowed","selectors":["s"]}}}],
  "files":[{"name":"f","mountPath":"/m","data":"ZGF0YQ=="}],
  "schedule_optouts":[{"name":"nightly","duration":"2h"},{}],
  "runAsUser":{"id":"u1","username":"ann"}})";

TEST(EaasEnvironment, SpecHubToStoredToHub) {
  auto in = FromJson<eaaspb::EnvironmentSpec>(kHubSpec);
  const eaaspb::EnvironmentSpec before = in;
  ev1::EnvironmentSpec s = toSpokeEnvironmentSpec(in);
  EXPECT_EQ(in, before);
  EXPECT_EQ(s.template_->name, "t1");
  EXPECT_EQ(s.template_->version, "v2");
  EXPECT_EQ(s.template_->versionState, cv1::VersionState::VERSION_STATE_UNSPECIFIED);
  EXPECT_FALSE(s.template_->spec);
  EXPECT_EQ(s.env_vars[0].options->override->type, cv1::EnvVarOverrideType::ENV_VAR_OVERRIDE_TYPE_ALLOWED);
  EXPECT_EQ(s.files[0].path, "/m");
  ASSERT_EQ(s.schedule_optouts.size(), 2u);
  EXPECT_EQ(s.schedule_optouts[0].duration, "2h");
  EXPECT_EQ(s.agents[0].versionState, cv1::VersionState::VERSION_STATE_UNSPECIFIED);

  const ev1::EnvironmentSpec stored = s;
  eaaspb::EnvironmentSpec got = toHubEnvironmentSpec(s);
  EXPECT_EQ(s, stored);
  // Not carried: the secret, the template's state and spec, the variables' mask, the project
  // id, the references' version state and system-catalog flag.
  eaaspb::EnvironmentSpec want = before;
  want.secret.reset();
  want.template_.get()->versionState = "unspecified";
  want.template_.get()->spec.reset();
  want.variables[0].options.get()->mask = false;
  want.sharing.get()->projects[0].id.clear();
  want.agents[0].versionState.clear();
  want.agents[0].systemCatalog = false;
  EXPECT_EQ(got, want) << got.String() << "\n" << want.String();
}

TEST(EaasEnvironment, StoredTemplateAlwaysGivesAHubTemplate) {
  ev1::EnvironmentSpec s;
  eaaspb::EnvironmentSpec h = toHubEnvironmentSpec(s);
  ASSERT_TRUE(h.template_);
  EXPECT_EQ(h.template_->name, "");
  EXPECT_EQ(h.template_->versionState, "unspecified");
  EXPECT_FALSE(h.sharing);
  EXPECT_FALSE(h.runAsUser);
  s.template_.emplace().versionState = cv1::VersionState::VERSION_STATE_DISABLED;
  EXPECT_EQ(toHubEnvironmentSpec(s).template_->versionState, "disabled");
}

ev1::Event Event(const char* action, const char* state, const char* completed, int64_t updated) {
  ev1::Event e;
  e.action = action;
  auto& wf = e.workflowDetails.emplace();
  wf.state = state;
  wf.completedState = completed;
  wf.reason = "why";
  auto& t = wf.updatedAt.emplace();
  t.seconds = updated;
  return e;
}

TEST(EaasEnvironment, DigestedStatusTable) {
  struct Case {
    const char* state;
    const char* completed;
    ConditionStatus want;
  } cases[] = {
      {"pending", "", ConditionStatus::StatusSubmitted},        {"Pending", "", ConditionStatus::StatusSubmitted},
      {"INPROGRESS", "", ConditionStatus::StatusSubmitted},     {"complete", "success", ConditionStatus::StatusOK},
      {"COMPLETE", "Failed", ConditionStatus::StatusFailed},    {"complete", "cancelled", ConditionStatus::StatusFailed},
      {"complete", "poll_again", ConditionStatus::StatusSubmitted}, {"complete", "skipped", ConditionStatus::StatusNotSet},
      {"complete", "", ConditionStatus::StatusNotSet},          {"complete", "done", ConditionStatus::StatusNotSet},
      {"in_progress", "", ConditionStatus::StatusNotSet},       {"", "success", ConditionStatus::StatusNotSet},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.state) + "/" + c.completed);
    commonpb::Status st = eventToStatus(Event("deploy", c.state, c.completed, 42));
    EXPECT_EQ(st.conditionType, "deploy");
    EXPECT_EQ(st.conditionStatus, c.want);
    if (c.want == ConditionStatus::StatusNotSet) {
      EXPECT_EQ(st.reason, "");
      EXPECT_FALSE(st.lastUpdated);
    } else {
      EXPECT_EQ(st.reason, "why");
      ASSERT_TRUE(st.lastUpdated);
      EXPECT_EQ(st.lastUpdated->seconds, 42);
    }
    EXPECT_FALSE(st.extra);
  }
  // No workflow: the trigger's update time, normalised.
  ev1::Event e;
  e.action = "destroy";
  auto& t = e.triggerDetails.emplace().updatedAt.emplace();
  t.seconds = 10;
  t.nanos = -1;
  commonpb::Status st = eventToStatus(e);
  EXPECT_EQ(st.conditionStatus, ConditionStatus::StatusSubmitted);
  EXPECT_EQ(st.reason, "trigger not processed");
  EXPECT_EQ(st.conditionType, "destroy");
  EXPECT_EQ(st.lastUpdated->seconds, 9);
  EXPECT_EQ(st.lastUpdated->nanos, 999'999'999);
  // A workflow without an update time gives the epoch.
  ev1::Event bare = Event("a", "pending", "", 0);
  bare.workflowDetails.get()->updatedAt.reset();
  EXPECT_EQ(eventToStatus(bare).lastUpdated->seconds, 0);
}

TEST(EaasEnvironment, EventsAndResourcesCopiedFirstEventDecides) {
  auto s = FromJson<ev1::EnvironmentStatus>(R"({"latestEvents":[
      {"eventId":"e1","type":"t","action":"deploy","startedBy":{"name":"ann","email":"a@x"},
       "workflowDetails":{"name":"w","state":"complete","completedState":"success","reason":"ok",
         "labels":{"l":"1"},"updatedAt":{"seconds":"7"},
         "activities":[{"id":"a1","type":"step","output":{"k":"v"},"dependsOn":["a0"]}]},
       "triggerDetails":{"status":"s","payload":{"p":1},"scope":{"group":"g","parent":{"name":"n"}}}},
      {"eventId":"e2","action":"destroy"}],
    "resources":[{"name":"r","type":"x","workloadId":"w1","output":{"o":true}}],
    "state":"ENVIRONMENT_STATE_ACTIVE"})");
  const ev1::EnvironmentStatus before = s;
  eaaspb::EnvironmentStatus h;
  toHubEnvironmentEvents(s, h);
  EXPECT_EQ(s, before);
  EXPECT_EQ(h.digestedStatus->conditionStatus, ConditionStatus::StatusOK);
  EXPECT_EQ(h.digestedStatus->conditionType, "deploy");
  ASSERT_EQ(h.latest_events.size(), 2u);
  const auto& e = h.latest_events[0];
  EXPECT_EQ(e.eventId, "e1");
  EXPECT_EQ(e.startedBy->email, "a@x");
  EXPECT_EQ(e.workflowDetails->updatedAt->seconds, 7);
  EXPECT_EQ(e.workflowDetails->labels.at("l"), "1");
  ASSERT_EQ(e.workflowDetails->activities.size(), 1u);
  EXPECT_EQ(e.workflowDetails->activities[0].dependsOn[0], "a0");
  // Documents are carried whole.
  EXPECT_EQ(*e.workflowDetails->activities[0].output, *s.latest_events[0].workflowDetails->activities[0].output);
  EXPECT_EQ(*e.triggerDetails->payload, *s.latest_events[0].triggerDetails->payload);
  EXPECT_EQ(e.triggerDetails->scope->parent->name, "n");
  EXPECT_EQ(h.latest_events[1].eventId, "e2");
  ASSERT_EQ(h.resources.size(), 1u);
  EXPECT_EQ(h.resources[0].workloadId, "w1");
  EXPECT_EQ(*h.resources[0].output, *s.resources[0].output);

  eaaspb::EnvironmentStatus none;
  none.digestedStatus.emplace();
  toHubEnvironmentEvents(ev1::EnvironmentStatus{}, none);
  EXPECT_FALSE(none.digestedStatus);
}

}  // namespace environment_test
}  // namespace tkctl::hub::storage::eaas
