// Warmpool, Workspace and the collaborators: round trips (minus what is not carried), the warm
// pool words and status lists, the metadata form D, the workspace status, and the user records of
// the collaborator kinds.
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/storage/paas/fixture_testing.h"

namespace tkctl::hub::storage::paas {
namespace workspace_test {

using WP = paaspb::Warmpool;
using WPFixture = ConvertorFixture<StorageWarmpool, WP>;
using Mode = warmpool::Warmpool_OptimisationMode;
using PoolType = warmpool::Warmpool_WarmpoolType;

WP HubPool() {
  WP h;
  h.metadata = FullHubMetadata();
  h.metadata.get()->project = "proj";
  auto& spec = h.spec.emplace();
  spec.computeProfile = commonpb::ResourceRef{"small", true};
  spec.optimisationMode = "Performance";
  spec.warmpoolType = "Node";
  spec.instanceCount = 3;
  h.status.emplace().deleting = true;  // not read
  return h;
}

// Form D: the project goes to the store, id and times do not; the project never comes back.
TEST(PaasWarmpool, RoundTrip) {
  WPFixture fx;
  WP in = HubPool();
  WP got = RoundTrip(fx, in);
  EXPECT_EQ(fx.object.metadata->project, "proj");
  EXPECT_EQ(fx.object.metadata->id, "");
  EXPECT_FALSE(fx.object.metadata->createdAt);
  EXPECT_FALSE(fx.object.metadata->modifiedAt);
  WP want = in;
  want.metadata = FilteredHubMetadata();
  want.metadata.get()->id.clear();
  want.metadata.get()->createdAt.reset();
  want.metadata.get()->modifiedAt.reset();
  want.status.reset();
  ExpectEqualKinded(got, want);

  // ConvertTo writes the stored id and never the hub project.
  fx.object.metadata.get()->id = "stored-id";
  auto out = fx.FreshHub();
  out->GetMetadata()->project = "caller's";
  ASSERT_TRUE(fx.conv->ConvertTo(*out));
  EXPECT_EQ(out->GetMetadata()->id, "stored-id");
  EXPECT_EQ(out->GetMetadata()->project, "caller's");
}

TEST(PaasWarmpool, ModesAndTypes) {
  struct ToHub {
    int32_t mode, type;
    const char *mode_text, *type_text;
  } to_hub[] = {{0, 0, "OnDemand", "Cluster"}, {1, 1, "OnDemand", "Node"},  {2, 5, "Cost", "Cluster"},
                {3, 0, "Performance", "Cluster"}, {4, 1, "Custom", "Node"}, {9, 0, "OnDemand", "Cluster"}};
  for (const auto& c : to_hub) {
    WPFixture fx;
    fx.object.metadata.emplace();
    auto& spec = fx.object.spec.emplace();
    spec.optimisationMode = static_cast<Mode>(c.mode);
    spec.warmpoolType = static_cast<PoolType>(c.type);
    ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
    EXPECT_EQ(fx.rec().spec->optimisationMode, c.mode_text) << c.mode;
    EXPECT_EQ(fx.rec().spec->warmpoolType, c.type_text) << c.type;
  }
  struct ToStore {
    const char *mode, *type;
    Mode mode_n;
    PoolType type_n;
  } to_store[] = {
      {"Performance", "NODE", Mode::OptimisationMode_Performance, PoolType::WarmpoolType_Node},
      {"PERFORMANCE", "node", Mode::OptimisationMode_Performance, PoolType::WarmpoolType_Node},
      {"performance", "Cluster", Mode::OptimisationMode_Performance, PoolType::WarmpoolType_Cluster},
      {"cost", "", Mode::OptimisationMode_Cost, PoolType::WarmpoolType_Cluster},
      {"Custom", "x", Mode::OptimisationMode_Custom, PoolType::WarmpoolType_Cluster},
      {"", "", Mode::OptimisationMode_OnDemand, PoolType::WarmpoolType_Cluster},
      {"fastest", "", Mode::OptimisationMode_OnDemand, PoolType::WarmpoolType_Cluster},
  };
  for (const auto& c : to_store) {
    WPFixture fx;
    fx.rec() = WP(HubPool());
    fx.rec().spec.get()->optimisationMode = c.mode;
    fx.rec().spec.get()->warmpoolType = c.type;
    ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
    EXPECT_EQ(fx.object.spec->optimisationMode, c.mode_n) << c.mode;
    EXPECT_EQ(fx.object.spec->warmpoolType, c.type_n) << c.type;
  }
}

TEST(PaasWarmpool, StatusAndAbsentSpecs) {
  WPFixture fx;
  fx.object.metadata.emplace();
  fx.object.spec.emplace();
  auto& st = fx.object.status.emplace();
  st.condition = warmpool::Warmpool_Condition::Condition_Ready;
  st.computeInstanceIDs = {"c1", "c2"};
  st.deleting = true;
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  const auto& hs = *fx.rec().status;
  EXPECT_EQ(hs.condition, paaspb::WarmpoolStatus_Condition::Condition_Pending);  // not carried
  EXPECT_EQ(hs.computeInstances, st.computeInstanceIDs);
  EXPECT_TRUE(hs.deleting);
  ASSERT_TRUE(hs.warmpoolComputeRequestsLists);  // present with three empty lists
  EXPECT_EQ(*hs.warmpoolComputeRequestsLists, paaspb::WarmpoolComputeRequestsLists{});

  st.warmpoolComputeRequestsLists.emplace().activeDeletionRequestsIDs = {"d1"};
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(fx.rec().status->warmpoolComputeRequestsLists->activeDeletionRequestsIDs,
            std::vector<std::string>{"d1"});

  // The stored spec is needed towards the hub; an absent hub spec stores a present, empty one.
  fx.object.spec.reset();
  auto r = fx.conv->ConvertTo(*fx.hub);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "spec is not set");
  fx.object.spec.emplace().instanceCount = 9;
  fx.rec().spec.reset();
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  ASSERT_TRUE(fx.object.spec);
  EXPECT_EQ(*fx.object.spec, warmpool::WarmpoolSpec{});
  EXPECT_EQ(fx.object.status->condition, warmpool::Warmpool_Condition::Condition_Ready);  // untouched
}

using WSFixture = ConvertorFixture<StorageWorkspace, paaspb::Workspace>;

TEST(PaasWorkspace, RoundTripAndStatus) {
  WSFixture fx;
  paaspb::Workspace in;
  in.metadata = FullHubMetadata();
  in.spec.emplace().iconURL = "icon";
  in.spec.get()->readme = "readme";
  in.status.emplace().commonStatus.emplace().reason = "not read";
  fx.object.status.emplace().commonStatus.emplace().reason = "kept, not converted";
  paaspb::Workspace got = RoundTrip(fx, in);
  paaspb::Workspace want = in;
  want.metadata = FilteredHubMetadata();
  want.metadata.get()->createdAt.reset();  // form B
  want.status = paaspb::WorkspaceStatus{};  // a present stored status gives an empty one
  ExpectEqualKinded(got, want);
  EXPECT_EQ(fx.object.status->commonStatus->reason, "kept, not converted");

  // No hub spec: no stored spec; no stored spec or status: none on the hub.
  fx.rec().spec.reset();
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  EXPECT_FALSE(fx.object.spec);
  fx.object.status.reset();
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_FALSE(fx.rec().spec);
  EXPECT_FALSE(fx.rec().status);
}

using CollabFixture = ConvertorFixture<StorageWorkspaceCollaborator, paaspb::WorkspaceCollaborator>;

TEST(PaasCollaborator, UserAndRole) {
  CollabFixture fx;
  auto& user = fx.object.user.emplace();
  user.id = "u7";
  user.username = "ann@example.com";
  user.firstName = "Ann";
  user.lastName = "Lee";
  user.userType = "local";
  fx.object.role = ostrel::WorkspaceRoleSpec{"r1", "WORKSPACE_ADMIN", true, "WORKSPACE"};
  fx.rec().metadata.get()->description = "left as it was";
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  const auto& h = fx.rec();
  EXPECT_EQ(h.metadata->name, "ann@example.com");
  EXPECT_EQ(h.metadata->displayName, "ann@example.com");
  EXPECT_EQ(h.metadata->id, "u7");
  EXPECT_EQ(h.metadata->description, "left as it was");
  EXPECT_EQ(*h.spec, (paaspb::WorkspaceCollaboratorSpec{"ann@example.com", "Ann", "Lee", "local", "WORKSPACE_ADMIN"}));
  EXPECT_EQ(*h.status, commonpb::Status{});

  // Back: the scope is always "PROJECT", the ids empty, the metadata not read.
  fx.rec().metadata.get()->id = "ignored";
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  EXPECT_EQ(*fx.object.role, (ostrel::WorkspaceRoleSpec{"", "WORKSPACE_ADMIN", false, "PROJECT"}));
  EXPECT_EQ(*fx.object.user, (ostrel::WorkspaceUserDetails{"", "ann@example.com", "local", "Ann", "Lee"}));

  // A stored role without a user (or the reverse) is an error naming it.
  fx.object.user.reset();
  auto r = fx.conv->ConvertTo(*fx.hub);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "user is not set");
}

template <class Rec, class W>
void CheckRequest() {
  ConvertorFixture<W, Rec> fx;
  for (const char* n : {"a", "b", "c"}) {
    ostrel::WorkspaceUserDetails u;
    u.username = n;
    u.id = "id";
    fx.object.push_back(u);
  }
  fx.rec().metadata.get()->name = "untouched";
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(fx.rec().spec->Usernames, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(*fx.rec().status, commonpb::Status{});
  EXPECT_EQ(fx.rec().metadata->name, "untouched");

  fx.object.resize(5);
  fx.rec().spec.get()->Usernames = {"x", "y"};
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  ASSERT_EQ(fx.object.size(), 2u);
  ostrel::WorkspaceUserDetails want;
  want.username = "y";
  EXPECT_EQ(fx.object[1], want);

  fx.object.clear();
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_TRUE(fx.rec().spec->Usernames.empty());
  EXPECT_TRUE(fx.rec().status);
}

TEST(PaasCollaborator, AddAndDeleteRequests) {
  CheckRequest<paaspb::WorkspaceAddCollaborators, StorageWorkspaceAddCollaborators>();
  CheckRequest<paaspb::WorkspaceDeleteCollaborators, StorageWorkspaceDeleteCollaborators>();
  ConvertorFixture<StorageWorkspaceAddCollaborators, paaspb::WorkspaceAddCollaborators> fx;
  fx.rec().spec.reset();
  auto r = fx.conv->ConvertFrom(*fx.hub);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "spec is not set");
}

}  // namespace workspace_test
}  // namespace tkctl::hub::storage::paas
