// Generated records as kinds: registration with one entry, the defaults, JSON through the
// codec-facing interface, the two status forms, and list items seen as the items themselves.
#include "pkg/hub/kind.h"

#include <gtest/gtest.h>

#include "pkg/hub/scheme.h"
#include "proto/types/hub/fakepb/fake.rec.h"

namespace tkctl::hub {
namespace {

namespace fakepb = ::tkctl::types::hub::fakepb;
using Thing = Kind<fakepb::StatusThing>;
using ThingList = KindList<fakepb::StatusThingList, fakepb::StatusThing>;

TEST(Kind, RegistersWithOneEntryAndDefaults) {
  Scheme scheme;
  scheme.AddKnownHubs("fake", "plexora", "v3", {KindConfig<fakepb::StatusThing, fakepb::StatusThingList>({"fake", "plexora", "v3"})});
  EXPECT_EQ(Thing::StaticType().DisplayName(), "*fake.StatusThing");
  auto hub = scheme.New({"fake", "plexora", "v3", "StatusThing"});
  ASSERT_TRUE(hub) << hub.error().Text();
  EXPECT_EQ(*(*hub)->WriteJson(), R"({"apiVersion":"fake.plexora/v3","kind":"StatusThing","metadata":{},"spec":{}})");
  auto* thing = dynamic_cast<Thing*>(hub->get());
  ASSERT_NE(thing, nullptr);
  thing->spec.mutable_get()->files.emplace_back().name = "f";  // the record's own members
  auto list = scheme.NewList({"fake", "plexora", "v3", "StatusThing"});
  ASSERT_TRUE(list) << list.error().Text();
  EXPECT_EQ((*list)->GetKind(), "StatusThingList");
  (*list)->AddHubs({hub->get()});
  EXPECT_EQ(dynamic_cast<ThingList&>(**list).items.at(0).spec->files.at(0).name, "f");
}

TEST(Kind, ReadsWithTheYamlSwitchAndWritesCompactJson) {
  Thing t;
  ASSERT_TRUE(t.ReadJson(R"({"kind":"StatusThing","spec":{"files":[{"name":12,"mountPath":1.30}]}})",
                         ReadOptions{.scalars_to_text = true}));
  EXPECT_EQ(t.spec->files.at(0).name, "12");
  EXPECT_EQ(t.spec->files.at(0).mountPath, "1.3");
  // Without the switch the same value fails the document (the caller drops the object).
  Thing strict;
  EXPECT_FALSE(strict.ReadJson(R"({"spec":{"files":[{"name":12}]}})", {}));
  EXPECT_EQ(t.GetKind(), "StatusThing");
  EXPECT_EQ(t.GetMetadata(), nullptr);
  t.SetMetadata(commonpb::Metadata{});
  t.GetMetadata()->name = "n";
  EXPECT_EQ(*t.WriteJson(), R"({"kind":"StatusThing","metadata":{"name":"n"},"spec":{"files":[{"name":"12","mountPath":"1.3"}]}})");
  auto copy = t.Clone();
  EXPECT_EQ(copy->GetMetadata()->name, "n");
  EXPECT_NE(copy->GetMetadata(), t.GetMetadata());
}

TEST(Kind, SharedStatusAndCommonStatusAreDigested) {
  Thing t;
  auto* s = dynamic_cast<HubStatus*>(static_cast<Hub*>(&t));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->DigestedStatus(), nullptr);
  t.status.mutable_get()->reason = "r";
  EXPECT_EQ(s->DigestedStatus(), t.status.get());  // the record itself, not a copy
  s->ResetStatus();
  EXPECT_FALSE(t.status);

  Kind<fakepb::OwnStatusThing> own;
  auto* os = dynamic_cast<HubStatus*>(static_cast<Hub*>(&own));
  ASSERT_NE(os, nullptr);
  EXPECT_EQ(os->DigestedStatus(), nullptr);
  own.status.mutable_get()->commonStatus.mutable_get()->conditionType = "c";
  ASSERT_NE(os->DigestedStatus(), nullptr);
  EXPECT_EQ(os->DigestedStatus()->conditionType, "c");

  // A record without a status field is no HubStatus.
  Kind<fakepb::FakeHub> plain;
  EXPECT_EQ(dynamic_cast<HubStatus*>(static_cast<Hub*>(&plain)), nullptr);
}

TEST(Kind, ListItemsAreTheRecordsThemselves) {
  ThingList l;
  ASSERT_TRUE(l.ReadJson(R"({"items":[{"metadata":{"name":"a"}},{"metadata":{"name":"b"},"status":{"reason":"x"}}]})", {}));
  auto hubs = l.GetHubs();
  ASSERT_EQ(hubs.size(), 2u);
  hubs[0]->GetMetadata()->name = "changed";
  EXPECT_EQ(l.items[0].metadata->name, "changed");
  auto* st = dynamic_cast<HubStatus*>(hubs[1]);
  ASSERT_NE(st, nullptr);
  EXPECT_EQ(st->DigestedStatus(), l.items[1].status.get());
  EXPECT_EQ(&hubs[1]->Type(), &Thing::StaticType());
  ThingList copy = l;
  EXPECT_EQ(copy.items.size(), 2u);
  EXPECT_EQ(copy.GetHubs().size(), 2u);
}

TEST(Kind, ListSwapsAndAddsOnlyItsItemRecords) {
  Thing a, b;
  a.metadata.emplace().name = "a";
  b.metadata.emplace().name = "b";
  Kind<fakepb::OwnStatusThing> other;  // another record type: skipped
  ThingList l;
  ASSERT_TRUE(l.ReadJson(R"({"items":[{"metadata":{"name":"x"}}]})", {}));
  // One record given twice: refused, nothing exchanged.
  EXPECT_FALSE(l.SwapHubs({&a, &other, &a}));
  EXPECT_EQ(a.metadata->name, "a");
  ASSERT_EQ(l.items.size(), 1u);
  EXPECT_EQ(l.items[0].metadata->name, "x");

  // The list grows to the records it is given and holds them until they are given back.
  ASSERT_TRUE(l.SwapHubs({&a, &other, &b}));
  ASSERT_EQ(l.items.size(), 2u);
  EXPECT_EQ(l.items[0].metadata->name, "a");
  EXPECT_EQ(l.items[1].metadata->name, "b");
  EXPECT_EQ(a.metadata->name, "x");
  EXPECT_FALSE(b.metadata);
  ASSERT_TRUE(l.SwapHubs({&a, &other, &b}));
  EXPECT_EQ(a.metadata->name, "a");
  EXPECT_EQ(b.metadata->name, "b");
  EXPECT_EQ(l.items[0].metadata->name, "x");

  // Copies of the item records only, appended.
  ThingList added;
  added.AddHubs({&a, &other, &b});
  ASSERT_EQ(added.items.size(), 2u);
  EXPECT_EQ(added.items[0].metadata->name, "a");
  EXPECT_EQ(added.items[1].metadata->name, "b");
  EXPECT_EQ(a.metadata->name, "a");
  ThingList assigned;
  ASSERT_EQ(assigned.GetHubs().size(), 0u);
  assigned = added;
  EXPECT_EQ(assigned.GetHubs().size(), 2u);
}

}  // namespace
}  // namespace tkctl::hub
