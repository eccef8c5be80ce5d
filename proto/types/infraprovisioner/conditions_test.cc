// The provisioner runtime's condition helpers: constructors stamp the clock, predicates and
// getters find the first matching condition in stored order, the cool-down test looks at Retry
// conditions only and compares strictly, and the default list holds one NotSet condition per
// type, made once.
#include <gtest/gtest.h>

#include <chrono>

#include "pkg/runtime/record/local_time.h"
#include "proto/types/infraprovisioner/conditions.h"

namespace tkctl::types::infraprovisioner {
namespace conditions_test {

using std::chrono::nanoseconds;
using Status = ConditionStatus;
using Type = ConditionType;

InfraProvisionerRuntimeCondition Cond(Type t, Status s, record::Time at = {}, std::string reason = "") {
  InfraProvisionerRuntimeCondition c;
  c.type = t;
  c.status = s;
  c.lastUpdated = at;
  c.reason = std::move(reason);
  return c;
}

InfraProvisionerRuntime With(std::vector<InfraProvisionerRuntimeCondition> conds) {
  InfraProvisionerRuntime r;
  r.status.conditions = std::move(conds);
  return r;
}

int64_t NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

TEST(ProvisionerConditions, EmptyListAnswersFalseAndNotSet) {
  InfraProvisionerRuntime none;
  for (const auto& is : {IsInfraProvisionerRuntimeInitPending, IsInfraProvisionerRuntimeUpdateSnapshotArtifactNotSet,
                         IsInfraProvisionerRuntimeCleanupSkipped, IsInfraProvisionerRuntimeAbortRetry})
    EXPECT_FALSE(is(none));
  EXPECT_FALSE(IsInfraProvisionerRuntimeExecuteCooledDown(none, nanoseconds(0)));
  auto got = GetInfraProvisionerRuntimeExecuteCondition(none);
  EXPECT_EQ(got, Cond(Type::InfraProvisionerRuntimeExecute, Status::NotSet));
  EXPECT_TRUE(got.lastUpdated.IsZero());
  EXPECT_EQ(got.retryCount, 0);
}

TEST(ProvisionerConditions, PredicatesAndGettersWalkInOrder) {
  auto r = With({Cond(Type::InfraProvisionerRuntimeInit, Status::Pending, record::Time::Unix(1), "first"),
                 Cond(Type::InfraProvisionerRuntimeInit, Status::Failed, record::Time::Unix(2), "second"),
                 Cond(Type::InfraProvisionerRuntimeCleanup, Status::Skipped)});
  EXPECT_TRUE(IsInfraProvisionerRuntimeInitFailed(r));
  EXPECT_TRUE(IsInfraProvisionerRuntimeInitPending(r));
  EXPECT_FALSE(IsInfraProvisionerRuntimeInitSuccess(r));
  EXPECT_FALSE(IsInfraProvisionerRuntimeInitInProgress(r));
  EXPECT_TRUE(IsInfraProvisionerRuntimeCleanupSkipped(r));
  EXPECT_FALSE(IsInfraProvisionerRuntimeCleanupInProgress(r));
  EXPECT_FALSE(IsInfraProvisionerRuntimeExecuteNotSet(r));  // no condition of the type at all
  EXPECT_EQ(GetInfraProvisionerRuntimeInitCondition(r).reason, "first");
  // The getter's result is a copy.
  auto copy = GetInfraProvisionerRuntimeCleanupCondition(r);
  copy.reason = "changed";
  copy.status = Status::Failed;
  EXPECT_EQ(r.status.conditions[2].reason, "");
  EXPECT_EQ(r.status.conditions[2].status, Status::Skipped);
  // Types and statuses compare as whole numbers.
  auto odd = With({Cond(Type{99}, Status::Retry)});
  EXPECT_FALSE(IsInfraProvisionerRuntimeAbortRetry(odd));
  EXPECT_EQ(conditions_detail::isInfraProvisionerRuntimeCondition(Type{99}, Status::Retry)(odd), true);
}

TEST(ProvisionerConditions, CoolDownCountsRetryOnlyAndStrictly) {
  const record::Time now = record::Time::Unix(1'700'000'000, 500);
  const auto minute = std::chrono::minutes(1);
  auto at = [](int64_t s, int32_t n) { return record::Time::Unix(s, n); };
  struct Case {
    const char* what;
    InfraProvisionerRuntime runtime;
    nanoseconds wait;
    bool want;
  } cases[] = {
      {"exactly now minus the wait", With({Cond(Type::InfraProvisionerRuntimeInit, Status::Retry, at(1'699'999'940, 500))}),
       minute, false},
      {"a nanosecond earlier", With({Cond(Type::InfraProvisionerRuntimeInit, Status::Retry, at(1'699'999'940, 499))}),
       minute, true},
      {"failed a year ago", With({Cond(Type::InfraProvisionerRuntimeInit, Status::Failed, at(1'668'000'000, 0))}),
       nanoseconds(0), false},
      {"another type", With({Cond(Type::InfraProvisionerRuntimeExecute, Status::Retry, at(1, 0))}), minute, false},
      {"wait 0, updated before now", With({Cond(Type::InfraProvisionerRuntimeInit, Status::Retry, at(1'700'000'000, 499))}),
       nanoseconds(0), true},
      {"wait 0, updated now", With({Cond(Type::InfraProvisionerRuntimeInit, Status::Retry, now)}), nanoseconds(0), false},
      {"negative wait moves the limit ahead",
       With({Cond(Type::InfraProvisionerRuntimeInit, Status::Retry, at(1'700'000'030, 0))}), -minute, true},
      {"the walk goes past a recent retry",
       With({Cond(Type::InfraProvisionerRuntimeInit, Status::Retry, now),
             Cond(Type::InfraProvisionerRuntimeInit, Status::Retry, at(1'600'000'000, 0))}),
       minute, true},
      {"the zero time", With({Cond(Type::InfraProvisionerRuntimeInit, Status::Retry)}), minute, true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsInfraProvisionerRuntimeInitCooledDown(c.runtime, c.wait, now), c.want) << c.what;

  // With the system clock: a retry an hour old has cooled down for a minute, not for a day.
  auto old = With({Cond(Type::InfraProvisionerRuntimeAbort, Status::Retry, record::Time::Unix(NowSeconds() - 3600))});
  EXPECT_TRUE(IsInfraProvisionerRuntimeAbortCooledDown(old, minute));
  EXPECT_FALSE(IsInfraProvisionerRuntimeAbortCooledDown(old, std::chrono::hours(24)));
}

TEST(ProvisionerConditions, ConstructorsStampTheClock) {
  int64_t before = NowSeconds();
  auto c = NewInfraProvisionerRuntimeAbortCondition(Status::Failed, "gave up");
  int64_t after = NowSeconds();
  EXPECT_EQ(static_cast<int>(c.type), 7);
  EXPECT_EQ(static_cast<int>(c.status), 4);
  EXPECT_EQ(c.reason, "gave up");
  EXPECT_EQ(c.retryCount, 0);
  EXPECT_GE(c.lastUpdated.seconds, before);
  EXPECT_LE(c.lastUpdated.seconds, after);
  EXPECT_EQ(NewInfraProvisionerRuntimeRollbackCondition(Status::Pending, "").type, Type::InfraProvisionerRuntimeRollback);
}

TEST(ProvisionerConditions, DefaultListOnePerTypeMadeOnce) {
  const auto& list = DefaultInfraProvisionerRuntimeConditions();
  ASSERT_EQ(list.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(static_cast<int>(list[i].type), i);
    EXPECT_EQ(list[i].status, Status::NotSet);
    EXPECT_EQ(list[i].reason, "not set");
    EXPECT_EQ(list[i].retryCount, 0);
    EXPECT_FALSE(list[i].lastUpdated.IsZero());
  }
  const auto& again = DefaultInfraProvisionerRuntimeConditions();
  EXPECT_EQ(&again, &list);
  EXPECT_EQ(again[3].lastUpdated, list[3].lastUpdated);
}

}  // namespace conditions_test
}  // namespace tkctl::types::infraprovisioner
