#include "proto/types/config/conditions.h"

#include <gtest/gtest.h>

namespace tkctl::types::config {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace conditions_test {

// A kind of the shape the helpers read (`status.conditions`), for the kinds whose records
// are written elsewhere.
template <class Condition>
struct FakeKind {
  struct {
    std::vector<Condition> conditions;
  } status;
};

constexpr int64_t kSecond = 1000000000;
const record::Time kNow = record::Time::Unix(1700000000, 500);
// The helpers take an instant or a clock; the checks hand them kNow or a fake clock that
// stands a minute later.
class Conditions : public ::testing::Test {
 protected:
  utils::FakeClock clock{utils::Clock::TimePoint{std::chrono::seconds(1700000060) + std::chrono::nanoseconds(500)}};
  const record::Time clock_now = record::TimeOf(clock.Now());
};

template <class Enum>
ConditionRecordOf<Enum> Make(Enum type, ConditionStatus status, record::Time at = kNow) {
  ConditionRecordOf<Enum> c;
  c.type = type;
  c.status = status;
  c.lastUpdated = at;
  return c;
}

// Another status than s, and another type number than t (for the enumerations with a single
// value, a number without a name).
ConditionStatus Other(ConditionStatus s) {
  return s == ConditionStatus::Skipped ? ConditionStatus::NoChange : ConditionStatus::Skipped;
}
template <class Enum>
Enum OtherType(Enum t) {
  return static_cast<Enum>(static_cast<int32_t>(t) == 0 ? 1 : 0);
}

// The checks of each helper kind are written once per condition-type enumeration, and each
// row of a table only hands its helper in through a small forwarding function: expanding the
// whole check per row made this file a third of its test program's compile time.
template <class Enum>
using KindOf = FakeKind<ConditionRecordOf<Enum>>;

template <class Enum>
void CheckPredicate(const char* name, Enum type, ConditionStatus status, bool (*is)(const KindOf<Enum>&)) {
  SCOPED_TRACE(name);
  KindOf<Enum> kind;
  EXPECT_FALSE(is(kind));
  kind.status.conditions.push_back(Make(type, Other(status)));
  EXPECT_FALSE(is(kind));
  kind.status.conditions.push_back(Make(OtherType(type), status));
  EXPECT_FALSE(is(kind));
  kind.status.conditions.push_back(Make(type, status));
  EXPECT_TRUE(is(kind));
}

// Every named predicate, on a table of lists.
TEST_F(Conditions, EveryPredicateFindsItsTypeAndStatusOnly) {
  int count = 0;
#define CHECK_PREDICATE(Enum, Type, Status)                                                          \
  ++count;                                                                                           \
  CheckPredicate<Enum>("Is" #Type #Status, Enum::Type, ConditionStatus::Status,                      \
                       [](const KindOf<Enum>& kind) { return Is##Type##Status(kind); });
  TK_CONFIG_CONDITION_PREDICATES(CHECK_PREDICATE)
#undef CHECK_PREDICATE
  EXPECT_EQ(count, 76);
}

template <class Enum>
void CheckCoolDown(const char* name, Enum type, bool (*cooled)(const KindOf<Enum>&, int64_t, const record::Time&)) {
  SCOPED_TRACE(name);
  const record::Time ten_ago = TimeMinus(kNow, 10 * kSecond);
  const record::Time in_future = TimeMinus(kNow, -kSecond);
  KindOf<Enum> kind;
  EXPECT_FALSE(cooled(kind, 0, kNow));
  kind.status.conditions.push_back(Make(type, ConditionStatus::Failed, ten_ago));
  EXPECT_FALSE(cooled(kind, 0, kNow));
  kind.status.conditions.push_back(Make(OtherType(type), ConditionStatus::Retry, ten_ago));
  EXPECT_FALSE(cooled(kind, 0, kNow));
  kind.status.conditions.push_back(Make(type, ConditionStatus::Retry, in_future));
  EXPECT_FALSE(cooled(kind, 0, kNow));
  kind.status.conditions.push_back(Make(type, ConditionStatus::Retry, kNow));
  EXPECT_FALSE(cooled(kind, 0, kNow));
  kind.status.conditions.push_back(Make(type, ConditionStatus::Retry, ten_ago));
  EXPECT_TRUE(cooled(kind, 0, kNow));
  EXPECT_TRUE(cooled(kind, 10 * kSecond - 1, kNow));
  EXPECT_FALSE(cooled(kind, 10 * kSecond, kNow));
}

// Every named cool-down test, on a table of lists and durations.
TEST_F(Conditions, EveryCoolDownLooksAtOldRetryConditionsOfItsType) {
  int count = 0;
#define CHECK_COOL_DOWN(Enum, Type)                                                                  \
  ++count;                                                                                           \
  CheckCoolDown<Enum>("Is" #Type "CooledDown", Enum::Type,                                           \
                      [](const KindOf<Enum>& kind, int64_t nanoseconds, const record::Time& now) {   \
                        return Is##Type##CooledDown(kind, nanoseconds, now);                         \
                      });
  TK_CONFIG_CONDITION_COOL_DOWNS(CHECK_COOL_DOWN)
#undef CHECK_COOL_DOWN
  EXPECT_EQ(count, 14);
}

template <class Enum>
void CheckGetter(const char* name, Enum type, ConditionRecordOf<Enum> (*get)(const KindOf<Enum>&)) {
  SCOPED_TRACE(name);
  KindOf<Enum> kind;
  auto fresh = get(kind);
  EXPECT_EQ(fresh, Make(type, ConditionStatus::NotSet, record::Time{}));
  auto first = Make(type, ConditionStatus::Failed);
  first.reason = "first";
  first.retryCount = 3;
  kind.status.conditions.push_back(Make(OtherType(type), ConditionStatus::Success));
  kind.status.conditions.push_back(first);
  kind.status.conditions.push_back(Make(type, ConditionStatus::Success));
  auto got = get(kind);
  EXPECT_EQ(got, first);
  got.reason = "changed";
  EXPECT_NE(kind.status.conditions[1].reason, "changed");
}

// Every named getter: the first condition of its type, else a fresh NotSet one.
TEST_F(Conditions, EveryGetterReturnsTheFirstOfItsTypeOrAFreshOne) {
  int count = 0;
#define CHECK_GETTER(Enum, Type)                                                                     \
  ++count;                                                                                           \
  CheckGetter<Enum>("Get" #Type "Condition", Enum::Type,                                             \
                    [](const KindOf<Enum>& kind) { return Get##Type##Condition(kind); });
  TK_CONFIG_CONDITION_GETTERS(CHECK_GETTER)
#undef CHECK_GETTER
  EXPECT_EQ(count, 5);
}

TEST_F(Conditions, GetAgentCreateConditionWhenOnlyADeleteConditionIsThere) {
  FakeKind<AgentCondition> agent;
  auto del = NewAgentDeleteCondition(clock, ConditionStatus::Success, "gone", AgentConditionPayload{true});
  agent.status.conditions.push_back(del);
  auto got = GetAgentCreateCondition(agent);
  EXPECT_EQ(got.type, AgentConditionType::AgentCreate);
  EXPECT_EQ(got.status, ConditionStatus::NotSet);
  EXPECT_EQ(got.retryCount, 0);
  EXPECT_TRUE(got.lastUpdated.IsZero());
  EXPECT_EQ(got.reason, "");
  EXPECT_FALSE(got.payload);
}

template <class Enum>
void CheckMaker(const char* name, Enum type, utils::Clock& clock, const record::Time& clock_now,
                ConditionRecordOf<Enum> (*at)(const record::Time&, ConditionStatus, std::string),
                ConditionRecordOf<Enum> (*stamp)(utils::Clock&, ConditionStatus, std::string)) {
  SCOPED_TRACE(name);
  auto c = at(kNow, ConditionStatus::Failed, "why");
  EXPECT_EQ(c.type, type);
  EXPECT_EQ(c.status, ConditionStatus::Failed);
  EXPECT_EQ(c.reason, "why");
  EXPECT_EQ(c.lastUpdated, kNow);
  auto stamped = stamp(clock, ConditionStatus::Failed, "why");
  EXPECT_EQ(stamped.lastUpdated, clock_now);
  EXPECT_EQ(stamped.reason, "why");
  auto odd = stamp(clock, static_cast<ConditionStatus>(42), "");
  EXPECT_EQ(static_cast<int32_t>(odd.status), 42);
}

// Every named constructor stamps the bound type, the status and reason given, and now.
TEST_F(Conditions, EveryConstructorBuildsItsType) {
  int count = 0;
#define CHECK_MAKER(Enum, Type)                                                                      \
  ++count;                                                                                           \
  CheckMaker<Enum>(                                                                                  \
      "New" #Type "Condition", Enum::Type, clock, clock_now,                                         \
      [](const record::Time& now, ConditionStatus status, std::string reason) {                      \
        return New##Type##Condition.At(now, status, std::move(reason));                              \
      },                                                                                             \
      [](utils::Clock& at_clock, ConditionStatus status, std::string reason) {                        \
        return New##Type##Condition(at_clock, status, std::move(reason));                            \
      });
  TK_CONFIG_CONDITION_MAKERS(CHECK_MAKER)
  TK_CONFIG_AGENT_CONDITION_MAKERS(CHECK_MAKER)
#undef CHECK_MAKER
  EXPECT_EQ(count, 25);
}

TEST_F(Conditions, ConstructorsFillNothingElse) {
  auto catalog = NewCatalogSyncCondition(clock, ConditionStatus::Failed, "r");
  EXPECT_EQ(catalog.retryCount, 0);
  auto agent = NewAgentUpdateSyncCondition(clock, ConditionStatus::Retry, "r", AgentConditionPayload{true});
  ASSERT_TRUE(agent.payload);
  EXPECT_TRUE(agent.payload->skipVersionUpgrade);
  EXPECT_EQ(agent.retryCount, 0);
  EXPECT_FALSE(NewAgentCreateCondition(clock, ConditionStatus::Pending, "r").payload);
  // Velero and task-set snapshot conditions have no retry count at all.
  VeleroCondition velero = NewVeleroDeleteCondition(clock, ConditionStatus::Success, "");
  TaskSetSnapshotCondition drifted = NewSnapshotDriftedCondition(clock, ConditionStatus::Success, "");
  EXPECT_EQ(velero.type, VeleroConditionType::VeleroDelete);
  EXPECT_EQ(drifted.type, TaskSetSnapshotConditionType::SnapshotDrifted);
}

// The workload snapshot record itself, as the storage conversions use it.
TEST_F(Conditions, WorkloadSnapshotRecord) {
  WorkloadSnapshot snapshot;
  EXPECT_FALSE(IsWorkloadSnapshotScheduleSuccess(snapshot));
  snapshot.status.conditions = DefaultWorkloadSnapshotConditions(kNow);
  EXPECT_TRUE(IsWorkloadSnapshotUnscheduleNotSet(snapshot));
  EXPECT_TRUE(IsWorkloadSnapshotUpdateRepoArtifactNotSet(snapshot));
  EXPECT_FALSE(IsWorkloadSnapshotClusterReadySuccess(snapshot));
  snapshot.status.conditions[4] =
      NewWorkloadSnapshotClusterReadyCondition(clock, ConditionStatus::Success, "ready");
  EXPECT_TRUE(IsWorkloadSnapshotClusterReadySuccess(snapshot));
  snapshot.status.conditions[1].status = ConditionStatus::Retry;
  snapshot.status.conditions[1].lastUpdated = TimeMinus(kNow, 60 * kSecond);
  EXPECT_TRUE(IsWorkloadSnapshotScheduleCooledDown(snapshot, 30 * kSecond, kNow));
  EXPECT_FALSE(IsWorkloadSnapshotScheduleCooledDown(snapshot, 90 * kSecond, kNow));
  // Handed a clock, its time decides: a retry a minute older than it is cooled down for 30 s.
  snapshot.status.conditions[1].lastUpdated = TimeMinus(clock_now, 60 * kSecond);
  EXPECT_TRUE(IsWorkloadSnapshotScheduleCooledDown(snapshot, 30 * kSecond, clock));
  EXPECT_FALSE(IsWorkloadSnapshotScheduleCooledDown(snapshot, 90 * kSecond, clock));
}

TEST_F(Conditions, DefaultLists) {
  const auto stores = DefaultSecretStoreConditions(kNow);
  ASSERT_EQ(stores.size(), 2u);
  EXPECT_EQ(stores[0].type, SecretStoreConditionType::SecretStoreUpdated);
  EXPECT_EQ(stores[0].status, ConditionStatus::Pending);
  EXPECT_EQ(stores[0].reason, "created");
  EXPECT_EQ(stores[1].type, SecretStoreConditionType::SecretStoreDeleted);
  EXPECT_EQ(stores[1].status, ConditionStatus::NotSet);
  EXPECT_EQ(stores[1].reason, "not set");

  const auto task_sets = DefaultTaskSetSnapshotConditions(kNow);
  ASSERT_EQ(task_sets.size(), 7u);
  for (int i = 0; i < 7; ++i) {
    const auto& c = task_sets[i];
    EXPECT_EQ(static_cast<int>(c.type), i);
    EXPECT_EQ(c.status, ConditionStatus::NotSet);
    EXPECT_EQ(c.reason, "not set");
  }
  // Every list carries the instant its caller handed in.
  for (const auto& c : stores) EXPECT_EQ(c.lastUpdated, kNow);
  for (const auto& c : task_sets) EXPECT_EQ(c.lastUpdated, kNow);
  for (const auto& c : DefaultSecretStoreConditions(clock_now)) EXPECT_EQ(c.lastUpdated, clock_now);
  for (const auto& c : DefaultTaskSetSnapshotConditions(clock_now)) EXPECT_EQ(c.lastUpdated, clock_now);

  for (const auto& c : DefaultWorkloadSnapshotConditions(clock_now)) {
    EXPECT_EQ(c.lastUpdated, clock_now);  // the time of the call
  }
  auto first = DefaultWorkloadSnapshotConditions(kNow);
  ASSERT_EQ(first.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(static_cast<int>(first[i].type), i);
    EXPECT_EQ(first[i].status, ConditionStatus::NotSet);
    EXPECT_EQ(first[i].reason, "not set");
    EXPECT_EQ(first[i].retryCount, 0);
    EXPECT_EQ(first[i].lastUpdated, kNow);  // the time of the call
  }
  first[0].reason = "changed";
  EXPECT_EQ(DefaultWorkloadSnapshotConditions(kNow)[0].reason, "not set");
}

TEST(ConditionTime, MinusAndBefore) {
  auto t = record::Time::Unix(10, 100);
  EXPECT_EQ(TimeMinus(t, 200), record::Time::Unix(9, 999999900));
  EXPECT_EQ(TimeMinus(t, -kSecond), record::Time::Unix(11, 100));
  EXPECT_TRUE(TimeBefore(TimeMinus(t, 1), t));
  EXPECT_FALSE(TimeBefore(t, t));
  // The zero time minus a long duration stays representable.
  auto far = TimeMinus(record::Time{}, INT64_MAX);
  EXPECT_TRUE(TimeBefore(far, record::Time{}));
}

}  // namespace conditions_test
}  // namespace tkctl::types::config
