// Cluster operations of the hub model: project hydration with the bootstrap URL rewrite and
// the hydrator's error code, digested and reset status, the held configuration, list access.
#include <gtest/gtest.h>

#include "proto/types/hub/infrapb/cluster_ops.h"

namespace tkctl::types::hub::infrapb {
namespace {

// Calling emplace() on a member that is already held returns it with its content, unlike
// std::optional, so the three metadata lines fill one record. The hydration test relies on this
// when it sees both "p-old" and "id-old".
Cluster WithBootstrap(const std::string& url) {
  Cluster c;
  c.metadata.emplace().name = "c1";
  c.metadata.emplace().project = "p-old";
  c.metadata.emplace().projectID = "id-old";
  c.status.emplace().imported.emplace().bootstrapURL = url;
  return c;
}

// Follows one successful hydration: the hydrator sees the old project, replaces both values, and
// the metadata and the URL must show the new ones.
TEST(ClusterHydrate, ProjectAndBootstrapURL) {
  Cluster c = WithBootstrap("https://hub.example/bootstrap/%s/cluster.yaml");
  commonpb::ProjectMeta seen;
  auto r = HydrateProject(c, [&](commonpb::ProjectMeta& p) -> utils::Result<void> {
    // Copied before the changes below, so the test can tell what the hydrator was given from what
    // it left behind.
    seen = p;
    p.name = "prod";
    p.id = "k5vqp2";
    return {};
  });
  ASSERT_TRUE(r) << r.error().Text();
  EXPECT_EQ(seen.name, "p-old");
  EXPECT_EQ(seen.id, "id-old");
  EXPECT_EQ(c.metadata->project, "prod");
  EXPECT_EQ(c.metadata->projectID, "k5vqp2");
  // The URL holds "prod" and not "p-old", which proves that it is filled after the metadata has
  // been written back.
  EXPECT_EQ(c.status->imported->bootstrapURL, "https://hub.example/bootstrap/prod/cluster.yaml");
}

TEST(ClusterHydrate, BootstrapURLIsNotAFormatString) {
  // Only the one placeholder is filled; percent-encoded characters stay as they are.
  EXPECT_EQ(FillBootstrapURL("https://h/a%2Fb/%s?x=%25", "prod"), "https://h/a%2Fb/prod?x=%25");
  EXPECT_EQ(FillBootstrapURL("https://h/plain", "prod"), "https://h/plain");
  EXPECT_EQ(FillBootstrapURL("https://h/%s/%s", "prod"), "https://h/prod/%s");
  // No imported status or an empty URL: nothing to rewrite.
  Cluster c;
  c.metadata.emplace().project = "p";
  // A hydrator that succeeds without touching anything; what remains to be seen is whether the URL
  // step creates a status as a side effect.
  ASSERT_TRUE(HydrateProject(c, [](commonpb::ProjectMeta&) -> utils::Result<void> { return {}; }));
  EXPECT_FALSE(c.status);
}

// Covers both kinds of failure: a plain error, which gets the code Unknown, and a status error,
// whose own code is kept.
TEST(ClusterHydrate, FailureCarriesTheHydratorsCode) {
  Cluster c = WithBootstrap("u/%s");
  auto plain = HydrateProject(c, [](commonpb::ProjectMeta& p) -> utils::Result<void> {
    // Changed before failing on purpose, to show that a half-finished change does not reach the
    // cluster's metadata.
    p.name = "changed";
    return utils::Fail("project missing");
  });
  ASSERT_FALSE(plain);
  EXPECT_EQ(plain.error().Text(), "rpc error: code = Unknown desc = unable to hydrate project project missing");
  ASSERT_NE(plain.error().Payload<RpcStatus>(), nullptr);
  EXPECT_EQ(plain.error().Payload<RpcStatus>()->code, RpcStatus::Unknown);
  EXPECT_EQ(plain.error().Payload<RpcStatus>()->message, "unable to hydrate project project missing");
  // The cluster is left as it was.
  EXPECT_EQ(c.metadata->project, "p-old");
  // Still the placeholder, because HydrateProject returns before the URL step.
  EXPECT_EQ(c.status->imported->bootstrapURL, "u/%s");

  auto coded = HydrateProject(c, [](commonpb::ProjectMeta&) -> utils::Result<void> {
    return std::unexpected(StatusError(RpcStatus::NotFound, "no such project"));
  });
  ASSERT_FALSE(coded);
  EXPECT_EQ(coded.error().Payload<RpcStatus>()->code, RpcStatus::NotFound);
  // The hydrator's full text, its own prefix included, follows the outer message, so "rpc error"
  // appears twice.
  EXPECT_EQ(coded.error().Text(),
            "rpc error: code = NotFound desc = unable to hydrate project rpc error: code = NotFound desc = no such project");
}

// Removes one obstacle at a time: no cluster, no status, a status without a common status, and at
// last a held one.
TEST(ClusterStatusAccess, DigestedAndReset) {
  EXPECT_EQ(DigestedStatus(nullptr), nullptr);
  Cluster c;
  EXPECT_EQ(DigestedStatus(&c), nullptr);
  c.status.emplace().name = "x";
  EXPECT_EQ(DigestedStatus(&c), nullptr);
  c.status.emplace().commonStatus.emplace().reason = "ok";
  ASSERT_NE(DigestedStatus(&c), nullptr);
  EXPECT_EQ(DigestedStatus(&c)->reason, "ok");
  // The result is the held record itself, not a copy, so it must not be used after ResetStatus.
  EXPECT_EQ(DigestedStatus(&c), c.status->commonStatus.get());
  ResetStatus(c);
  EXPECT_FALSE(c.status);
}

TEST(ClusterConfigAccess, HeldMember) {
  EXPECT_EQ(GetConfig(nullptr), "");
  ClusterSpec s;
  EXPECT_EQ(GetConfig(&s), "");
  // The upper-case "GKE" selects the same member as "gke".
  ASSERT_TRUE(s.UnmarshalJSON(R"({"type":"GKE","config":{"gcpProject":"g"}})"));
  EXPECT_EQ(GetConfig(&s), "gke");
  // Reads into the spec that already holds a GKE configuration; the new type has to replace that
  // member, not join it.
  ASSERT_TRUE(s.UnmarshalJSON(R"({"type":"pelvo","config":{}})"));
  EXPECT_EQ(GetConfig(&s), "pelvo");
  EXPECT_FALSE(s.gke);
}

TEST(ClusterListAccess, HubsInOrder) {
  ClusterList l;
  EXPECT_TRUE(GetHubs(l).empty());
  Cluster a, b, c, d, e;
  a.metadata.emplace().name = "a";
  b.metadata.emplace().name = "b";
  c.metadata.emplace().name = "c";
  d.metadata.emplace().name = "d";
  e.metadata.emplace().name = "e";
  l.items = {a, b};
  AddHubs(l, {&c, &d, &e});
  // Fetched after AddHubs, because the pointers refer to elements of the list and growing it may
  // move them.
  auto hubs = GetHubs(l);
  ASSERT_EQ(hubs.size(), 5u);
  const char* names[] = {"a", "b", "c", "d", "e"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(hubs[i]->metadata->name, names[i]);
    // Compares addresses, so a change made through a hub pointer is a change to the list.
    EXPECT_EQ(hubs[i], &l.items[i]);
  }
  SetAPIGroupVersionKind(l, "infra", "plexora", "v3", "ClusterList");
  EXPECT_EQ(l.apiVersion, "infra.plexora/v3");
  EXPECT_EQ(l.kind, "ClusterList");
}

}  // namespace
}  // namespace tkctl::types::hub::infrapb
