/*
 * Exercises the registry with a fake hub, a conflicting second hub type and a do-nothing
 * convertor. The tests follow the registry's own order, registering kinds, then building hubs and
 * lists, then attaching spokes. Look-up misses are checked through exact error text, and
 * registration mistakes through death tests, since those abort. Each test builds its own scheme,
 * so no registration carries over from one to the next.
 */
#include "pkg/hub/scheme.h"

#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/hub/fake/fake.h"

namespace tkctl::hub {
namespace {

using fake::FakeHub;
using fake::FakeHubList;

// A second record type for registration conflicts.
class OtherHub : public FakeHub {
 public:
  // Shares the name "FakeHub" with the fake package's type but has another package and address, so
  // registering both under one version gives the same kind with two types.
  static const TypeInfo& StaticType() {
    static const TypeInfo t{"FakeHub", "other", [] { return std::unique_ptr<Object>(new OtherHub); }};
    return t;
  }
  const TypeInfo& Type() const override { return StaticType(); }
};

struct StoredThing {};
// The null make is enough here, because the scheme uses a spoke type only as a key and for its
// display name; it builds the hub, not the spoke.
const TypeInfo kStoredThing{"StoredThing", "storedpb", nullptr};
// Same name as kStoredThing but a separate object, which shows that spokes are found by address
// and not by name.
const TypeInfo kStoredThingValue{"StoredThing", "storedpb-value", nullptr};

// Does nothing and reports success, since the spoke tests only need a convertor to exist.
class NopConvertor : public Convertor {
 public:
  utils::Result<void> ConvertFrom(const Hub&) override { return {}; }
  utils::Result<void> ConvertTo(Hub&) override { return {}; }
  utils::Result<void> Init(const TypeInfo&, void*) override { return {}; }
};

HubConfig FakeConfig() { return MakeHubConfig<FakeHub, FakeHubList>(&fake::defaultFakeHub); }

TEST(Scheme, ObservedVersionsAndGroups) {
  Scheme s;
  s.AddKnownHubs("fake", "plexora", "v3", {FakeConfig()});
  s.AddKnownHubs("fake", "plexora", "v3", {FakeConfig()});  // same type twice: allowed, no repeat
  ASSERT_EQ(s.ObserverdVersions().size(), 1u);
  // The same type under a second version is allowed: it adds a version and a kind, so KindsForType
  // gives two kinds for one type, v3 first.
  s.AddKnownHubs("fake", "plexora", "v4", {FakeConfig()});
  ASSERT_EQ(s.ObserverdVersions().size(), 2u);
  EXPECT_TRUE(s.IsGroupRegistered("fake"));
  EXPECT_FALSE(s.IsGroupRegistered("Fake"));
  EXPECT_TRUE(s.IsVersionRegistered({"fake", "plexora", "v4"}));
  EXPECT_FALSE(s.IsVersionRegistered({"fake", "zenthal", "v4"}));
  auto kinds = s.KindsForType(FakeHub::StaticType());
  ASSERT_TRUE(kinds);
  ASSERT_EQ(kinds->size(), 2u);
  EXPECT_EQ((*kinds)[0].String(), "apiVersion=fake.plexora/v3, Kind=FakeHub");
  EXPECT_EQ(s.KnownHubs("fake", "plexora", "v3").at("FakeHub"), &FakeHub::StaticType());
  // Two, not three: the repeated v3 registration reused its key.
  EXPECT_EQ(s.AllKnownHubs().size(), 2u);
}

TEST(Scheme, NewRunsDefaulterEveryTime) {
  Scheme s;
  s.AddKnownHubs("fake", "plexora", "v3", {FakeConfig()});
  auto a = s.New({"fake", "plexora", "v3", "FakeHub"});
  auto b = s.New({"fake", "plexora", "v3", "FakeHub"});
  ASSERT_TRUE(a && b);
  // Different addresses show that New builds a fresh object per call.
  EXPECT_NE(a->get(), b->get());
  EXPECT_EQ((*a)->GetApiVersion(), "fake.plexora/v3");
  EXPECT_EQ((*a)->GetKind(), "FakeHub");
  EXPECT_NE((*a)->GetMetadata(), nullptr);
  EXPECT_TRUE(s.IsHubRegistered(**a));

  // A near miss on the kind, with the version registered, must still fail: New matches the whole
  // kind and strips nothing.
  auto bad = s.New({"fake", "plexora", "v3", "FakeHubs"});
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().Text(), "apiversion or kind not registered: apiVersion=fake.plexora/v3, Kind=FakeHubs");
  EXPECT_TRUE(bad.error().Is(ErrNotRegistered()));
  EXPECT_EQ(s.New({}).error().Text(), "apiversion or kind not registered: apiVersion=./, Kind=");
}

TEST(Scheme, NewListStripsListAndSetsKind) {
  Scheme s;
  s.AddKnownHubs("fake", "plexora", "v3", {FakeConfig()});
  // The list kind and the item kind must both lead to a FakeHubList with its own kind and
  // apiVersion set.
  for (const char* kind : {"FakeHubList", "FakeHub"}) {
    auto l = s.NewList({"fake", "plexora", "v3", kind});
    ASSERT_TRUE(l) << kind;
    EXPECT_EQ((*l)->GetKind(), "FakeHubList");
    EXPECT_EQ((*l)->GetApiVersion(), "fake.plexora/v3");
    EXPECT_TRUE((*l)->GetHubs().empty());
  }
  auto bad = s.NewList({"fake", "plexora", "v3", "OtherList"});
  ASSERT_FALSE(bad);
  // The detail reads "Other", because NewList removes "List" before it looks the kind up and
  // reports what it searched for.
  EXPECT_EQ(bad.error().Text(), "apiversion or kind not registered: apiVersion=fake.plexora/v3, Kind=Other");
}

// The detail is only the type name, as there is no kind to print for a type that was never
// registered.
TEST(Scheme, KindsForUnregisteredType) {
  Scheme s;
  auto r = s.KindsForType(FakeHub::StaticType());
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "apiversion or kind not registered: FakeHub");
}

TEST(Scheme, Spokes) {
  Scheme s;
  s.AddKnownHubs("fake", "plexora", "v3", {FakeConfig()});
  // FakeHub has to be registered first, or this call would abort.
  s.AddSpokesForHub(FakeHub::StaticType(), {{&kStoredThing, [] { return std::make_unique<NopConvertor>(); }}});
  EXPECT_TRUE(s.IsSpokeRegistered(kStoredThing));
  EXPECT_TRUE(s.NewConvertorForSpoke(kStoredThing));
  auto hub = s.NewForSpoke(kStoredThing);
  ASSERT_TRUE(hub);
  // The spoke type leads to its hub, and the defaulter that runs on the new hub sets the kind.
  EXPECT_EQ((*hub)->GetKind(), "FakeHub");
  auto miss = s.NewConvertorForSpoke(kStoredThingValue);
  ASSERT_FALSE(miss);
  EXPECT_EQ(miss.error().Text(), "spoke not registered: *storedpb-value.StoredThing");
  EXPECT_TRUE(miss.error().Is(ErrSpokeNotRegistered()));
}

TEST(SchemeDeathTest, RegistrationErrorsAbort) {
  // The threadsafe style runs the test binary again for each death test instead of only forking,
  // which matters if other threads exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The second registration has the same kind but a different TypeInfo, so the message must name
  // the old and new types with their packages.
  EXPECT_DEATH(
      {
        Scheme s;
        s.AddKnownHubs("fake", "plexora", "v3", {FakeConfig()});
        s.AddKnownHubs("fake", "plexora", "v3", {MakeHubConfig<OtherHub, FakeHubList>(&fake::defaultFakeHub)});
      },
      "Double registration of different types for apiVersion=fake.plexora/v3, Kind=FakeHub: old=fake.FakeHub, "
      "new=other.FakeHub");
  EXPECT_DEATH(
      {
        Scheme s;
        s.AddKnownHubs("fake", "plexora", "", {FakeConfig()});
      },
      "version is required on all types");
  // A null function pointer makes an empty std::function, which the registration check treats as a
  // missing defaulter.
  EXPECT_DEATH(
      {
        Scheme s;
        s.AddKnownHubs("fake", "plexora", "v3", {HubConfig{&FakeHub::StaticType(), nullptr, &FakeHubList::StaticType()}});
      },
      "hub defaulter is nil");
  // The expected text is a regular expression, so the asterisk that starts the display name is
  // escaped. The empty entry list shows that the hub is checked before any spoke is read.
  EXPECT_DEATH(
      {
        Scheme s;
        s.AddSpokesForHub(FakeHub::StaticType(), {});
      },
      "hub of type \\*fake.FakeHub not registered");
  // Both entries sit in one call: the first is stored before the second is checked, so the second
  // aborts.
  EXPECT_DEATH(
      {
        Scheme s;
        s.AddKnownHubs("fake", "plexora", "v3", {FakeConfig()});
        auto conv = [] { return std::make_unique<NopConvertor>(); };
        s.AddSpokesForHub(FakeHub::StaticType(), {{&kStoredThing, conv}, {&kStoredThing, conv}});
      },
      "spoke of type \\*storedpb.StoredThing already registered");
}

TEST(SchemeBuilder, StopsAtFirstError) {
  int ran = 0;
  SchemeBuilder b = NewSchemeBuilder({[&](Scheme&) -> utils::Result<void> {
                                        ++ran;
                                        return {};
                                      },
                                      [&](Scheme&) -> utils::Result<void> {
                                        ++ran;
                                        return utils::Fail("stop");
                                      }});
  // Added after the two functions given at construction, so it is third in order and must not run
  // once the second fails.
  b.Register([&](Scheme&) -> utils::Result<void> {
    ++ran;
    return {};
  });
  Scheme s;
  auto r = b.AddToScheme(s);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "stop");
  // Two runs: the first function and the failing second.
  EXPECT_EQ(ran, 2);
}

}  // namespace
}  // namespace tkctl::hub
