// Ownership of shared resources: ids compared across their text and number forms, the
// details of an older record with project names looked up on the fake platform (failed
// look-ups dropped), the current kinds' ownership by project name.
#include "pkg/services/share/share.h"
#include "pkg/services/share/projects.h"

#include <gtest/gtest.h>

#include "pkg/infra/cluster/cluster_testing.h"
#include "pkg/services/hashid/hashid.h"

namespace tkctl::share {
namespace share_test {

std::string Hash(int64_t n) { return hashid::Encoder().Encode({n}).value(); }

TEST(Ownership, IdsInEitherForm) {
  const std::string h42 = Hash(42);
  struct Case {
    ProjectID current, resource;
    const char* want;
  };
  const Case cases[] = {
      {h42, h42, "self"},
      {int64_t{42}, int64_t{42}, "self"},
      {int64_t{42}, h42, "self"},
      {h42, int64_t{42}, "self"},
      {h42, int64_t{43}, "inherited"},
      {int64_t{42}, std::string("not-a-hash-id"), "inherited"},
      {std::string("p1"), std::string("p2"), "inherited"},
  };
  for (const auto& c : cases) EXPECT_EQ(GetOwnershipType(c.current, c.resource), c.want);
}

struct Details : cluster::testing::EdgeTest {
  void SetUp() override {
    EdgeTest::SetUp();
    server.AddProject("p2", "beta");
    server.AddProject(Hash(7), "seven");
  }
};

TEST_F(Details, OlderRecordsNameTheirProjects) {
  struct Case {
    ProjectID resource;
    std::string mode;
    std::vector<ProjectID> shared;
    Ownership want;
  };
  const Case cases[] = {
      {std::string("p1"), "ALL", {}, {"self", "shared with all projects"}},
      // The current project and unknown ids are left out of the list.
      {std::string("p1"), "CUSTOM", {std::string("p2"), std::string("p1"), std::string("zzz"), int64_t{7}},
       {"self", "shared with beta,seven"}},
      {std::string("p1"), "CUSTOM", {std::string("zzz")}, {"self", "not shared"}},
      {std::string("p1"), "NONE", {std::string("zzz")}, {"self", ""}},
      {std::string("p2"), "CUSTOM", {}, {"inherited", "inherited from beta"}},
      {int64_t{7}, "ALL", {}, {"inherited", "inherited from seven"}},
      {std::string("gone"), "ALL", {}, {"inherited", "No access to the project"}},
  };
  for (const auto& c : cases) {
    auto got = GetOwnershipDetails(Cfg(), std::string("p1"), c.resource, c.mode, c.shared);
    EXPECT_EQ(got.ownership, c.want.ownership);
    EXPECT_EQ(got.details, c.want.details);
  }
}

TEST_F(Details, CurrentKindsByProjectName) {
  struct Case {
    std::string current, resource;
    std::vector<std::string> shared;
    Ownership want;
  };
  const Case cases[] = {
      {"p1", "p1", {}, {"self", "not shared"}},
      {"p1", "p1", {"*"}, {"self", "shared with all projects"}},
      {"p1", "p1", {"p2", "*"}, {"self", "shared with p2,*"}},
      {"p2", "p1", {"*"}, {"inherited", "inherited from p1"}},
      {"p2", "p1", {"p3", "p2"}, {"inherited", "inherited from p1"}},
      {"p2", "p1", {"p3"}, {"", ""}},
  };
  for (const auto& c : cases) {
    auto got = GetV3OwnershipDetails(c.current, c.resource, c.shared);
    EXPECT_EQ(got.ownership, c.want.ownership) << c.current << " " << c.resource;
    EXPECT_EQ(got.details, c.want.details) << c.current << " " << c.resource;
  }
  // Seen from the current project ("alpha").
  EXPECT_EQ(FindV3ResourceOwnership(false, {"x"}, "other", "alpha"), "self");
  EXPECT_EQ(FindV3ResourceOwnership(true, {"alpha"}, "other", "alpha"), "inherited");
  EXPECT_EQ(FindV3ResourceOwnership(true, {}, "alpha", "alpha"), "self");
  EXPECT_EQ(FindV3ResourceOwnership(true, {"x"}, "other", "alpha"), "");
}

// The ids of a list of names come from each look-up reply read as a project page: a reply of
// another shape, or one whose project has no id, ends the list at that name, and no later name
// is looked up.
TEST_F(Details, ProjectIdsFromLookUpReplies) {
  auto ids = GetProjectIdListFromProjectsString(Cfg().GetAppAuthProfile(), "alpha,beta");
  ASSERT_TRUE(ids) << ids.error().Text();
  EXPECT_EQ(*ids, (std::vector<std::string>{"p1", "p2"}));
  const char* wrong[] = {
      R"({"count":1,"results":[{"id":5,"name":"alpha"}]})",
      R"({"count":1,"results":{"id":"p1"}})",
      R"({"count":"1","results":[{"id":"p1"}]})",
      R"([{"id":"p1"}])",
      R"({"count":1,"results":[{"id":"","name":"alpha"}]})",
      R"({"count":0,"results":[{"id":"p1"}]})",
  };
  for (const char* body : wrong) {
    server.ClearJournal();
    fakeplatform::Response reply;
    reply.body = body;
    server.Script("GET", "/auth/v1/projects/", reply);
    auto got = GetProjectIdListFromProjectsString(Cfg().GetAppAuthProfile(), "alpha,beta");
    ASSERT_FALSE(got) << body;
    EXPECT_EQ(got.error().Text(), "project alpha was not found") << body;
    EXPECT_EQ(Seen("GET").size(), 1u) << body;
  }
}

}  // namespace share_test
}  // namespace tkctl::share
