// Role and CustomRole: permissions appended in order, the description riding with the labels and
// annotations, policy lists absent when empty.
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/storage/system/fixture_testing.h"

namespace tkctl::hub::storage::system {
namespace role_test {

// Binds a convertor to a wrapper that points at the fixture's own role. The member order matters:
// role comes before the wrapper that takes its address. The convertor is given the wrapper's
// address too, so tests change role and wrapper in place and then convert again.
struct RoleFixture {
  ostrel::ResourceRole role;
  StorageRole wrapper{&role, {}};
  std::unique_ptr<Convertor> conv = std::move(*types::SystemScheme().NewConvertorForSpoke(StorageRole::StaticType()));
  std::unique_ptr<Hub> hub = FreshHub();
  // Uses EXPECT because a fatal ASSERT returns from the function, which GoogleTest does not allow
  // in a constructor.
  RoleFixture() { EXPECT_TRUE(conv->Init(StorageRole::StaticType(), &wrapper)); }
  systempb::Role& rec() { return dynamic_cast<systempb::Role&>(*hub); }
  static std::unique_ptr<Hub> FreshHub() {
    return std::move(*types::SystemScheme().NewForSpoke(StorageRole::StaticType()));
  }
};

// Fills a second field besides the name, so that the tests start from permissions holding more
// than the hub's list of plain names can carry.
ostrel::ResourcePermission Perm(const char* name) {
  ostrel::ResourcePermission p;
  p.name = name;
  p.resourceUrls = "/x";  // not carried
  return p;
}

TEST(Role, PermissionsAreAppendedInOrder) {
  RoleFixture fx;
  fx.role.ID = "rid";
  fx.role.name = "viewer";
  fx.role.description = "reads";
  // The hub role has no place for the scope, so the conversion to the hub does not read it.
  fx.role.scope = "ORGANIZATION";
  fx.wrapper.Permissions = {Perm("a.read"), Perm("b.read"), Perm("c.read")};
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(fx.rec().metadata->name, "viewer");
  EXPECT_EQ(fx.rec().metadata->id, "rid");
  EXPECT_EQ(fx.rec().metadata->description, "reads");
  EXPECT_EQ(fx.rec().spec->permissions, (std::vector<std::string>{"a.read", "b.read", "c.read"}));
  // Names are appended to whatever the hub object lists. Converting into fx.hub a second time
  // would give six names, so a new object with one known name is used to show the order.
  auto h = fx.FreshHub();
  dynamic_cast<systempb::Role&>(*h).spec.get()->permissions = {"first"};
  ASSERT_TRUE(fx.conv->ConvertTo(*h));
  EXPECT_EQ(dynamic_cast<systempb::Role&>(*h).spec->permissions,
            (std::vector<std::string>{"first", "a.read", "b.read", "c.read"}));
}

// The stored list grows as well: one old permission stays first, and the two hub names follow it,
// which makes three.
TEST(Role, FromHubAppendsNewPermissionsWithTheirNamesOnly) {
  RoleFixture fx;
  fx.role.scope = "kept";
  fx.wrapper.Permissions = {Perm("old")};
  fx.rec().metadata.get()->name = "editor";
  fx.rec().metadata.get()->id = "eid";
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));  // no hub permissions: the list stays
  ASSERT_EQ(fx.wrapper.Permissions.size(), 1u);
  EXPECT_EQ(fx.role.name, "editor");
  EXPECT_EQ(fx.role.ID, "eid");
  // The role record is updated field by field, so what the hub does not know, such as the scope,
  // survives.
  EXPECT_EQ(fx.role.scope, "kept");
  fx.rec().spec.get()->permissions = {"x", "y"};
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  ASSERT_EQ(fx.wrapper.Permissions.size(), 3u);
  // Compares the whole record, which proves that a permission made from a hub name has its other
  // fields at their defaults.
  EXPECT_EQ(fx.wrapper.Permissions[1], ostrel::ResourcePermission{.name = "x"});
  EXPECT_EQ(fx.wrapper.Permissions[2].name, "y");
}

TEST(Role, HubToStoredToHub) {
  RoleFixture fx;
  auto& in = fx.rec();
  in.metadata.get()->name = "ops";
  in.metadata.get()->id = "oid";
  in.metadata.get()->description = "operators";
  in.spec.get()->permissions = {"x.write", "y.read"};
  // A copy taken before the conversion, so that the final comparison does not depend on what
  // happens to the fixture's hub object in between.
  const systempb::Role before = in;
  ASSERT_NO_FATAL_FAILURE(FromHubAsIs(fx));
  // Copies of the stored side, compared after ConvertTo to show that converting to the hub leaves
  // its source unchanged.
  const auto role = fx.role;
  const auto perms = fx.wrapper.Permissions;
  auto out = fx.FreshHub();
  ASSERT_TRUE(fx.conv->ConvertTo(*out));
  EXPECT_EQ(fx.role, role);
  EXPECT_EQ(fx.wrapper.Permissions, perms);
  auto got = dynamic_cast<systempb::Role&>(*out);
  systempb::Role want = before;
  // The input does not set these two, while the converted object may carry its own, so they are
  // taken over before the full comparison.
  want.apiVersion = got.apiVersion;
  want.kind = got.kind;
  EXPECT_EQ(got, want) << got.String();
}

using CustomFixture = WrapperFixture<StorageCustomRole, systempb::CustomRole>;

TEST(CustomRole, DescriptionGoesWithTheLabels) {
  CustomFixture fx;
  auto& md = fx.object.metadata;
  md.name = "cr";
  md.ID = "cid";
  md.annotations = {{"corvane/description", "D"}, {"k", "v"}};
  // There is no modification time, so the hub's modification time falls back to this creation time
  // and reads 100 below.
  md.createdAt = record::Time::Unix(100);
  fx.rec().metadata.get()->description = "kept";
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  // Labels absent: the description is not written, the annotations are (description included).
  EXPECT_EQ(fx.rec().metadata->description, "kept");
  EXPECT_EQ(fx.rec().metadata->annotations, md.annotations);
  EXPECT_EQ(fx.rec().metadata->modifiedAt->seconds, 100);
  // The labels decide whether the description is written at all; the annotation supplies its text.
  // With the same annotations as before, adding one label changes the result from "kept" to "D".
  md.labels = {{"team", "a"}};
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(fx.rec().metadata->description, "D");
  EXPECT_EQ(fx.rec().metadata->labels, md.labels);
  md.annotations.clear();
  auto h = fx.FreshHub();
  auto& r = dynamic_cast<systempb::CustomRole&>(*h);
  r.metadata.get()->description = "other";
  ASSERT_TRUE(fx.conv->ConvertTo(*h));
  EXPECT_EQ(r.metadata->description, "");  // labels present, no annotation: empty
}

TEST(CustomRole, DescriptionIsStoredOnlyWithAnnotations) {
  CustomFixture fx;
  // Old entries on the stored side, to show that maps absent from the hub clear the stored ones
  // instead of leaving them.
  fx.object.metadata.labels = {{"old", "x"}};
  fx.object.metadata.annotations = {{"old", "y"}};
  fx.rec().metadata.get()->description = "D";
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  EXPECT_TRUE(fx.object.metadata.labels.empty());
  EXPECT_TRUE(fx.object.metadata.annotations.empty());
  fx.rec().metadata.get()->annotations = {{"a", "b"}};
  // An empty description is still stored under its key once the hub has annotations, so the stored
  // map gets two entries.
  fx.rec().metadata.get()->description = "";
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  EXPECT_EQ(fx.object.metadata.annotations,
            (std::map<std::string, std::string>{{"a", "b"}, {"corvane/description", ""}}));
  EXPECT_EQ(fx.rec().metadata->annotations.size(), 1u);  // the hub's own map is not touched
}

// Labels and annotations given without entries count as given, in both directions.
TEST(CustomRole, EmptyButPresentMapsCount) {
  CustomFixture fx;
  auto& md = fx.object.metadata;
  md.annotations = {{"corvane/description", "D"}};
  record::SetPresent(md, 6);  // labels: given, no entries
  fx.rec().metadata.get()->labels = {{"old", "x"}};
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(fx.rec().metadata->description, "D");
  EXPECT_TRUE(fx.rec().metadata->labels.empty());
  // Taking the entries out is not enough to count as given and empty, so the presence mark is set
  // separately on the next line.
  md.annotations.clear();
  record::SetPresent(md, 7);  // annotations: given, no entries
  // An old hub entry that must vanish: a given but empty stored map replaces the hub's map.
  fx.rec().metadata.get()->annotations = {{"old", "y"}};
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_TRUE(fx.rec().metadata->annotations.empty());
  EXPECT_EQ(fx.rec().metadata->description, "");

  // Hub annotations read as {} are given: the description is stored, also when empty.
  auto& hub_md = *fx.rec().metadata.mutable_get();
  ASSERT_TRUE(hub_md.UnmarshalJSON(R"({"name":"cr","description":"D2","annotations":{}})"));
  EXPECT_TRUE(record::IsPresent(hub_md, 4));
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  EXPECT_EQ(fx.object.metadata.annotations, (std::map<std::string, std::string>{{"corvane/description", "D2"}}));
  // Without annotations the new description is not stored, and the "D2" entry from the previous
  // conversion is removed along with the map.
  ASSERT_TRUE(hub_md.UnmarshalJSON(R"({"name":"cr","description":"D3"})"));
  EXPECT_FALSE(record::IsPresent(hub_md, 4));
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  EXPECT_TRUE(fx.object.metadata.annotations.empty());
}

TEST(CustomRole, RoundTripAndPolicyLists) {
  CustomFixture fx;
  auto& in = fx.rec();
  in.metadata.get()->name = "cr";
  in.metadata.get()->id = "cid";
  in.metadata.get()->labels = {{"l", "1"}};
  in.metadata.get()->annotations = {{"a", "2"}};
  in.metadata.get()->description = "desc";
  auto& spec = *in.spec.get();
  spec.baseRole = "PROJECT_READ_ONLY";
  spec.abacPolicyList = {{"p1", "v1"}, {"p2", "v2"}};
  spec.hovuPolicyList = {{"h1", "v3"}};
  const systempb::CustomRole before = in;
  ASSERT_NO_FATAL_FAILURE(FromHubAsIs(fx));
  const auto& s = fx.object.spec;
  EXPECT_EQ(s.baseRoleName, "PROJECT_READ_ONLY");
  ASSERT_EQ(s.policies.size(), 2u);
  EXPECT_EQ(s.policies[1].policyName, "p2");
  EXPECT_EQ(s.policies[1].policyVersion, "v2");
  // The hub entry holds just a name and a version, so the policy identifier stays empty.
  EXPECT_EQ(s.policies[1].policyId, "");
  ASSERT_EQ(s.hovuPolicies.size(), 1u);

  const ostrel::CustomRole stored = fx.object;
  auto out = fx.FreshHub();
  ASSERT_TRUE(fx.conv->ConvertTo(*out));
  EXPECT_EQ(fx.object, stored);
  auto got = dynamic_cast<systempb::CustomRole&>(*out);
  got.metadata.get()->modifiedAt.reset();  // the stored time, not carried from the hub
  systempb::CustomRole want = before;
  want.apiVersion = got.apiVersion;
  want.kind = got.kind;
  // The description was stored as an annotation, and the way back copies the annotations whole, so
  // the hub ends up with it in both places.
  want.metadata.get()->annotations["corvane/description"] = "desc";  // stays in the annotations
  EXPECT_EQ(got, want) << got.String();

  // No hub entries: the stored lists become absent (null in their JSON form); back, absent.
  spec.abacPolicyList.clear();
  spec.hovuPolicyList.clear();
  // Makes the stored lists present but empty first, so that their absence afterwards is the work
  // of the conversion.
  ASSERT_TRUE(fx.object.spec.UnmarshalJSON(R"({"policies":[],"hovuPolicies":[]})"));
  ASSERT_TRUE(record::IsPresent(fx.object.spec, 2));
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  EXPECT_FALSE(record::IsPresent(fx.object.spec, 2));
  EXPECT_FALSE(record::IsPresent(fx.object.spec, 4));
  // This hub object still holds the policies from the earlier conversion. Finding none afterwards
  // shows that the policy list is replaced, unlike a role's permissions, which are appended.
  ASSERT_TRUE(fx.conv->ConvertTo(*out));
  EXPECT_TRUE(dynamic_cast<systempb::CustomRole&>(*out).spec->abacPolicyList.empty());
}

}  // namespace role_test
}  // namespace tkctl::hub::storage::system
