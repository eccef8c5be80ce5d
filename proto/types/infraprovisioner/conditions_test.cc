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

// The default arguments match what the getter gives when nothing is found (zero time, empty
// reason), so a two-argument call can serve as the expected value.
InfraProvisionerRuntimeCondition Cond(Type t, Status s, record::Time at = {}, std::string reason = "") {
  InfraProvisionerRuntimeCondition c;
  c.type = t;
  c.status = s;
  c.lastUpdated = at;
  c.reason = std::move(reason);
  return c;
}

// Keeps the conditions in the order given, which the walk-order checks depend on.
InfraProvisionerRuntime With(std::vector<InfraProvisionerRuntimeCondition> conds) {
  InfraProvisionerRuntime r;
  r.status.conditions = std::move(conds);
  return r;
}

// The clock the checks hand the helpers: a fake one, moved only by the checks.
constexpr int64_t kClockSeconds = 1'700'000'000;
// Each test makes its own clock from this, so moving one cannot shift the times another test
// expects. It has to be kept in a named variable, because the helpers take the clock by non-const
// reference.
utils::FakeClock TestClock() { return utils::FakeClock(utils::Clock::TimePoint{std::chrono::seconds(kClockSeconds)}); }

// With no conditions even a NotSet predicate is false: a missing condition is not the same as a
// stored NotSet one, although the getter reports both as NotSet.
TEST(ProvisionerConditions, EmptyListAnswersFalseAndNotSet) {
  InfraProvisionerRuntime none;
  for (const auto& is : {IsInfraProvisionerRuntimeInitPending, IsInfraProvisionerRuntimeUpdateSnapshotArtifactNotSet,
                         IsInfraProvisionerRuntimeCleanupSkipped, IsInfraProvisionerRuntimeAbortRetry})
    EXPECT_FALSE(is(none));
  utils::FakeClock clock = TestClock();
  EXPECT_FALSE(IsInfraProvisionerRuntimeExecuteCooledDown(none, nanoseconds(0), clock));
  auto got = GetInfraProvisionerRuntimeExecuteCondition(none);
  EXPECT_EQ(got, Cond(Type::InfraProvisionerRuntimeExecute, Status::NotSet));
  EXPECT_TRUE(got.lastUpdated.IsZero());
  EXPECT_EQ(got.retryCount, 0);
}

// Two Init conditions with different statuses show the difference between the operations: a
// predicate is true if any of them has its status, while the getter stops at the first.
TEST(ProvisionerConditions, PredicatesAndGettersWalkInOrder) {
  auto r = With({Cond(Type::InfraProvisionerRuntimeInit, Status::Pending, record::Time::Unix(1), "first"),
                 Cond(Type::InfraProvisionerRuntimeInit, Status::Failed, record::Time::Unix(2), "second"),
                 Cond(Type::InfraProvisionerRuntimeCleanup, Status::Skipped)});
  // Failed is held only by the second Init condition, so this passes only if the walk continues
  // past the Pending one.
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
  // Index 2 is the Cleanup condition; its reason and status must survive the edits made to the
  // copy.
  copy.reason = "changed";
  copy.status = Status::Failed;
  EXPECT_EQ(r.status.conditions[2].reason, "");
  EXPECT_EQ(r.status.conditions[2].status, Status::Skipped);
  // Types and statuses compare as whole numbers.
  auto odd = With({Cond(Type{99}, Status::Retry)});
  EXPECT_FALSE(IsInfraProvisionerRuntimeAbortRetry(odd));
  // Calls the factory directly, since no predicate constant is declared for the unnamed type 99.
  EXPECT_EQ(conditions_detail::isInfraProvisionerRuntimeCondition(Type{99}, Status::Retry)(odd), true);
}

// The time is passed in rather than read from a clock, and carries 500 nanoseconds so that cases
// can sit exactly on the limit or one nanosecond before it.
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
  // For a one-minute wait the limit is 1'699'999'940 s and 500 ns: an update at 500 ns is not
  // below it, one at 499 ns is. A wait of minus one minute puts the limit at 1'700'000'060 s, so a
  // retry dated 30 s after now already counts as cooled down.
  for (const auto& c : cases) EXPECT_EQ(IsInfraProvisionerRuntimeInitCooledDown(c.runtime, c.wait, now), c.want) << c.what;

  // With a clock: a retry an hour older than its time has cooled down for a minute, not for a day.
  utils::FakeClock clock = TestClock();
  // The retry is 3600 s old: older than the 60 s limit, but younger than the 86'400 s one.
  auto old = With({Cond(Type::InfraProvisionerRuntimeAbort, Status::Retry, record::Time::Unix(kClockSeconds - 3600))});
  EXPECT_TRUE(IsInfraProvisionerRuntimeAbortCooledDown(old, minute, clock));
  EXPECT_FALSE(IsInfraProvisionerRuntimeAbortCooledDown(old, std::chrono::hours(24), clock));
}

// Covers the split of the clock's time into seconds and nanoseconds, and that the condition type
// comes from the constant called, not from an argument.
TEST(ProvisionerConditions, ConstructorsStampTheClock) {
  utils::FakeClock clock = TestClock();
  // Moves the fake time by 1.5 s, which must show up as one more second and 500'000'000
  // nanoseconds.
  clock.Sleep(std::chrono::milliseconds(1500));
  auto c = NewInfraProvisionerRuntimeAbortCondition(clock, Status::Failed, "gave up");
  // Type and status are compared as plain numbers, so renumbering either enumeration fails here
  // even if its names stay the same.
  EXPECT_EQ(static_cast<int>(c.type), 7);
  EXPECT_EQ(static_cast<int>(c.status), 4);
  EXPECT_EQ(c.reason, "gave up");
  EXPECT_EQ(c.retryCount, 0);
  EXPECT_EQ(c.lastUpdated.seconds, kClockSeconds + 1);
  EXPECT_EQ(c.lastUpdated.nanos, 500'000'000);
  EXPECT_EQ(NewInfraProvisionerRuntimeRollbackCondition(clock, Status::Pending, "").type, Type::InfraProvisionerRuntimeRollback);
}

TEST(ProvisionerConditions, DefaultListOnePerTypeMadeOnce) {
  utils::FakeClock clock = TestClock();
  // This has to be the first request for the list in the process, or one made at the same clock
  // time: the list keeps the stamp of whichever call built it, and the loop below expects this
  // clock's seconds.
  const auto& list = DefaultInfraProvisionerRuntimeConditions(clock);
  ASSERT_EQ(list.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    // Position and type number agree, so an entry can be found by using its type as the index.
    EXPECT_EQ(static_cast<int>(list[i].type), i);
    EXPECT_EQ(list[i].status, Status::NotSet);
    EXPECT_EQ(list[i].reason, "not set");
    EXPECT_EQ(list[i].retryCount, 0);
    EXPECT_EQ(list[i].lastUpdated.seconds, kClockSeconds);
  }
  // Moving the clock between the calls makes a rebuilt or restamped list visible; the second call
  // must give the same object with its old time.
  clock.Sleep(std::chrono::seconds(5));
  const auto& again = DefaultInfraProvisionerRuntimeConditions(clock);
  EXPECT_EQ(&again, &list);
  EXPECT_EQ(again[3].lastUpdated, list[3].lastUpdated);
}

}  // namespace conditions_test
}  // namespace tkctl::types::infraprovisioner
