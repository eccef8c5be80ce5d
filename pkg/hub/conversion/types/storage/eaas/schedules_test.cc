// Schedules, schedule status and actions: cadence always present, wrapped flags always present
// once their record is, run times at the epoch when absent, workflows and contexts.
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/storage/eaas/fixture_testing.h"
#include "pkg/hub/conversion/types/storage/eaas/schedules.h"

namespace tkctl::hub::storage::eaas {
namespace schedules_test {

using testing::FromJson;

// One full schedule and one empty record go to the store and back. The full one shows what the
// trip changes, the empty one what the conversion creates by itself. The expected result is the
// input with those changes written in, so a newly lost field fails the comparison.
TEST(EaasSchedules, HubToStoredToHub) {
  auto h = FromJson<eaaspb::Schedules>(R"({"name":"nightly","description":"d","type":"Destroy",
    "cadence":{"cronExpression":"0 0 * * *","cronTimezone":"UTC","timeToLive":"2h","staggered":{"maxInterval":"5m"}},
    "workflows":{"tasks":[{"name":"t","type":"script"}],"reverseOnDestroy":true},
    "context":{"name":"ctx"},
    "optOutOptions":{"maxAllowedDuration":"1d","maxAllowedTimes":3,"approval":{"tasks":[{"name":"a","type":"approval"}]}}})");
  const std::vector<eaaspb::Schedules> in = {h, eaaspb::Schedules{}};
  const auto before = in;
  auto s = toSpokeSchedules(in);
  EXPECT_EQ(in, before);
  ASSERT_EQ(s.size(), 2u);
  // The input says "Destroy": the text is matched without regard to letter case, and the way back
  // yields the lower-case "destroy".
  EXPECT_EQ(s[0].type, ev1::ScheduleType::SCHEDULE_TYPE_DESTROY);
  ASSERT_TRUE(s[0].cadence->staggered->enabled);  // absent becomes present and false
  EXPECT_FALSE(s[0].cadence->staggered->enabled->value);
  ASSERT_TRUE(s[0].optOutOptions->allowOptOut);
  EXPECT_EQ(s[0].workflows->tasks.at(0).type, ev1::HookType::HOOK_TYPE_SCRIPT);
  EXPECT_EQ(s[0].context->name, "ctx");
  EXPECT_FALSE(s[0].context->data);
  ASSERT_TRUE(s[1].cadence);  // always a cadence
  EXPECT_FALSE(s[1].workflows);

  auto back = toHubSchedules(s);
  eaaspb::Schedules want = h;
  want.type = "destroy";
  want.cadence.get()->staggered.get()->enabled.emplace().value = false;
  want.optOutOptions.get()->allowOptOut.emplace().value = false;
  // The tasks name no failure action, so the stored number is 0, which reads back as the text
  // "unspecified" rather than as an empty string.
  want.workflows.get()->tasks[0].onFailure = "unspecified";
  want.optOutOptions.get()->approval.get()->tasks[0].onFailure = "unspecified";
  EXPECT_EQ(back[0], want) << back[0].String() << "\n" << want.String();
  EXPECT_EQ(back[1].type, "unspecified");
  EXPECT_TRUE(back[1].cadence);
  EXPECT_TRUE(toSpokeSchedules({}).empty());
}

// The first status has a next run but no last run, the second has nothing at all, so both time
// fields are checked with and without a source.
TEST(EaasSchedules, StatusAndActions) {
  auto st = FromJson<ev1::ScheduleStatus>(R"({"schedule":{"name":"s","type":"SCHEDULE_TYPE_DEPLOY"},
    "nextRun":"1970-01-01T00:00:10.5Z","optedOutDuration":"1h","timesOptedOut":2})");
  auto h = ToHubScheduleStatus({st, ev1::ScheduleStatus{}});
  ASSERT_EQ(h.size(), 2u);
  EXPECT_EQ(h[0].schedule->type, "deploy");
  ASSERT_TRUE(h[0].lastRun);  // absent: the epoch
  EXPECT_EQ(h[0].lastRun->seconds, 0);
  // 10.5 seconds after the epoch splits into 10 whole seconds and 500,000,000 nanoseconds.
  EXPECT_EQ(h[0].nextRun->seconds, 10);
  EXPECT_EQ(h[0].nextRun->nanos, 500'000'000);
  EXPECT_EQ(h[0].timesOptedOut, 2);
  // An absent schedule stays absent, while the run times are assigned whether or not the source
  // has them.
  EXPECT_FALSE(h[1].schedule);
  EXPECT_EQ(h[1].nextRun->seconds, 0);

  auto a = FromJson<eaaspb::Action>(R"({"name":"redeploy","description":"d","type":"workflows",
    "workflows":{"tasks":[{"name":"t","type":"http"}]},
    "context":{"name":"c","data":{"envs":[{"key":"K"}]}},
    "reconcile_resources":[{"name":"r","version":"1","versionState":"active","systemCatalog":true}]})");
  auto s = toSpokeActions({a});
  EXPECT_EQ(s.at(0).type, ev1::ActionType::ACTION_TYPE_WORKFLOWS);
  EXPECT_EQ(s[0].reconcile_resources.at(0).version, "1");
  EXPECT_EQ(s[0].context->data->envs.at(0).key, "K");
  auto back = ToHubActions(s);
  eaaspb::Action want = a;
  want.workflows.get()->tasks[0].onFailure = "unspecified";
  // The version state is excluded from the copy by name and the catalog flag is not carried, so
  // both come back at their defaults: an empty text and false.
  want.reconcile_resources[0].versionState.clear();
  want.reconcile_resources[0].systemCatalog = false;
  EXPECT_EQ(back.at(0), want) << back[0].String() << "\n" << want.String();
  EXPECT_EQ(ToHubActions({ev1::Action{}}).at(0).type, "unspecified");
}

}  // namespace schedules_test
}  // namespace tkctl::hub::storage::eaas
