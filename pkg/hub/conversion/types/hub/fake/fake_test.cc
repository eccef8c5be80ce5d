#include "pkg/hub/conversion/types/hub/fake/fake.h"

#include <gtest/gtest.h>

namespace tkctl::hub::fake {
namespace {

FakeHub WithFiles() {
  FakeHub h;
  defaultFakeHub(h);
  h.Spec.Files.resize(2);
  h.Spec.Files[0].name = "a";
  h.Spec.Files[1].name = "b";
  return h;
}

TEST(FakeHub, Artifacts) {
  FakeHub h = WithFiles();
  EXPECT_EQ(*h.ArtifactList(), (std::vector<std::string>{"a", "b"}));
  FakeHub empty;
  EXPECT_TRUE(empty.ArtifactList()->empty());

  auto miss = h.ArtifactSet("c", "x");
  ASSERT_FALSE(miss);
  EXPECT_EQ(miss.error().Text(), "artifact not found with name 'c'");
  EXPECT_EQ(h.Spec.Files.size(), 2u);
  ASSERT_TRUE(h.ArtifactSet("b", "data"));
  EXPECT_EQ(*h.ArtifactGet("b"), "data");
  EXPECT_EQ(h.ArtifactGet("z").error().Text(), "artifact not found with name 'z'");
  ASSERT_TRUE(h.ArtifactResetName("a", "file://a"));
  EXPECT_EQ(h.Spec.Files[0].name, "file://a");
  EXPECT_EQ(h.ArtifactResetName("a", "x").error().Text(), "artifact not found with name 'a'");
}

TEST(FakeHub, HydrateProject) {
  FakeHub h = WithFiles();
  h.Metadata->project = "p";
  ASSERT_TRUE(h.HydrateProject([](commonpb::ProjectMeta& pm) -> utils::Result<void> {
    EXPECT_EQ(pm.name, "p");
    pm.name = "proj";
    pm.id = "id7";
    return {};
  }));
  EXPECT_EQ(h.Metadata->project, "proj");
  EXPECT_EQ(h.Metadata->projectID, "id7");
  auto r = h.HydrateProject([](commonpb::ProjectMeta& pm) -> utils::Result<void> {
    pm.name = "changed";
    return utils::Fail("no such project");
  });
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "unable to hydrate metadata: no such project");
  EXPECT_EQ(h.Metadata->project, "proj");
}

TEST(FakeHub, JsonForm) {
  FakeHub h;
  EXPECT_EQ(jsondoc::Dump(*h.WriteJson()), R"({"spec":{}})");
  defaultFakeHub(h);
  EXPECT_EQ(jsondoc::Dump(*h.WriteJson()), R"({"apiVersion":"fake.plexora/v3","kind":"FakeHub","metadata":{},"spec":{}})");

  FakeHubList l;
  EXPECT_EQ(jsondoc::Dump(*l.WriteJson()), "{}");
  l.AddHubs({&h});
  l.SetAPIGroupVersionKind({"fake", "plexora", "v3", "FakeHubList"});
  EXPECT_EQ(l.GetHubs().size(), 1u);
  EXPECT_EQ(l.GetHubs()[0], &l.Items[0]);
  EXPECT_EQ(l.Kind, "FakeHubList");
}

}  // namespace
}  // namespace tkctl::hub::fake
