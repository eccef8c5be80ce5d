/*
 * Checks the fake kind's artifact calls, project hydration and JSON form on small in-memory hubs.
 * A helper builds a defaulted hub with two named files, and the tests that use it change their own
 * copy. Errors are compared by their full text, so rewording one in the implementation breaks
 * these tests.
 */
#include "pkg/hub/conversion/types/hub/fake/fake.h"

#include <gtest/gtest.h>

namespace tkctl::hub::fake {
namespace {

FakeHub WithFiles() {
  FakeHub h;
  defaultFakeHub(h);
  h.spec.mutable_get()->files.resize(2);
  h.spec.mutable_get()->files[0].name = "a";
  h.spec.mutable_get()->files[1].name = "b";
  return h;
}

TEST(FakeHub, Artifacts) {
  FakeHub h = WithFiles();
  EXPECT_EQ(*h.ArtifactList(), (std::vector<std::string>{"a", "b"}));
  // A hub that was never defaulted lists no files instead of failing.
  FakeHub empty;
  EXPECT_TRUE(empty.ArtifactList()->empty());

  auto miss = h.ArtifactSet("c", "x");
  ASSERT_FALSE(miss);
  EXPECT_EQ(miss.error().Text(), "artifact not found with name 'c'");
  // The failed set must not have added an entry for "c".
  EXPECT_EQ(h.spec->files.size(), 2u);
  ASSERT_TRUE(h.ArtifactSet("b", "data"));
  EXPECT_EQ(*h.ArtifactGet("b"), "data");
  EXPECT_EQ(h.ArtifactGet("z").error().Text(), "artifact not found with name 'z'");
  ASSERT_TRUE(h.ArtifactResetName("a", "file://a"));
  EXPECT_EQ(h.spec->files[0].name, "file://a");
  // The first rename consumed the name "a", so a second rename from it misses.
  EXPECT_EQ(h.ArtifactResetName("a", "x").error().Text(), "artifact not found with name 'a'");
}

TEST(FakeHub, HydrateProject) {
  FakeHub h = WithFiles();
  h.metadata.mutable_get()->project = "p";
  ASSERT_TRUE(h.HydrateProject([](commonpb::ProjectMeta& pm) -> utils::Result<void> {
    EXPECT_EQ(pm.name, "p");
    pm.name = "proj";
    pm.id = "id7";
    return {};
  }));
  EXPECT_EQ(h.metadata.mutable_get()->project, "proj");
  EXPECT_EQ(h.metadata.mutable_get()->projectID, "id7");
  // This resolver edits its argument before it fails, to show that the edit does not reach the
  // metadata.
  auto r = h.HydrateProject([](commonpb::ProjectMeta& pm) -> utils::Result<void> {
    pm.name = "changed";
    return utils::Fail("no such project");
  });
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "unable to hydrate metadata: no such project");
  EXPECT_EQ(h.metadata.mutable_get()->project, "proj");
}

TEST(FakeHub, JsonForm) {
  FakeHub h;
  // Before defaulting nothing is written; afterwards metadata and spec appear although they are
  // empty.
  EXPECT_EQ(*h.WriteJson(), "{}");
  defaultFakeHub(h);
  EXPECT_EQ(*h.WriteJson(), R"({"apiVersion":"fake.plexora/v3","kind":"FakeHub","metadata":{},"spec":{}})");

  FakeHubList l;
  EXPECT_EQ(*l.WriteJson(), "{}");
  l.AddHubs({&h});
  l.SetAPIGroupVersionKind({"fake", "plexora", "v3", "FakeHubList"});
  ASSERT_EQ(l.GetHubs().size(), 1u);
  EXPECT_EQ(l.kind, "FakeHubList");
  // The list's hubs are its items themselves: a change through one shows in the item.
  Hub* item = l.GetHubs()[0];
  // Addresses are compared, so a hub that held a copy of the item would fail here.
  EXPECT_EQ(dynamic_cast<RecordBacked*>(item)->RecordData(), &l.items[0]);
  EXPECT_EQ(&item->Type(), &FakeHub::StaticType());
  item->GetMetadata()->name = "renamed";
  EXPECT_EQ(l.items[0].metadata->name, "renamed");
  EXPECT_EQ(dynamic_cast<FakeHub*>(item->Clone().get())->metadata->name, "renamed");
}

}  // namespace
}  // namespace tkctl::hub::fake
