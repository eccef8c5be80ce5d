// Network policies and profiles: round trips, inputs unchanged, the metadata and description
// rules, the modification time, sharing there and back, and what stays written on a failure.
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/storage/convert_testing.h"
#include "pkg/hub/conversion/types/storage/scheme_testing.h"
#include "pkg/hub/conversion/types/storage/security/convertors.h"

namespace tkctl::hub::storage::security {
namespace {

using Map = std::map<std::string, std::string>;
using Policy = securitypb::ClusterNetworkPolicy;
using PolicyFx = VersionedFixture<StorageClusterPolicy, Policy>;
using ShareMode = config::ShareMode;

// Only the seconds are set; the other fields keep their defaults, so an equality check against
// this value also requires the converted time to have them at default.
record::Timestamp At(int64_t seconds) {
  record::Timestamp t;
  t.seconds = seconds;
  return t;
}

// The owner in its two forms: stored metadata holds the number (requestMeta.projectID), while hub
// metadata and the stored share list hold the text that ProjectIDText makes of it. Change the
// number here and Owner() follows.
constexpr int64_t kOwner = 7;
const std::string& Owner() {
  static const std::string id = ProjectIDText(kOwner);
  return id;
}
// A and B stand for projects other than the owner. Their numbers must differ from kOwner and from
// each other, because the owner's own entry is dropped when stored sharing is read back.
const std::string& A() {
  static const std::string id = ProjectIDText(11);
  return id;
}
const std::string& B() {
  static const std::string id = ProjectIDText(12);
  return id;
}

// The name stays empty, which is also how a stored reference reads back: the share list keeps ids
// and no names.
commonpb::ProjectMeta ById(const std::string& id) {
  commonpb::ProjectMeta p;
  p.id = id;
  return p;
}
// The id stays empty. The tests use this for "*", the entry that means all projects, and for a
// marker project that must survive a conversion.
commonpb::ProjectMeta ByName(const std::string& name) {
  commonpb::ProjectMeta p;
  p.name = name;
  return p;
}

// A policy that survives the round trip whole. The last two members of each rule reference are at
// their defaults because the convertor copies only name and version; other values there would be
// lost. The owner is left out of the sharing projects since storing adds it and reading back
// removes it. apiVersion and kind are unset, so comparisons go through Kinded().
Policy GoodPolicy() {
  Policy h;
  h.metadata = HubMetadata("deny-all", "blocks everything", {{"team", "a"}}, {{"k", "v"}}, Owner());
  auto& spec = h.spec.emplace();
  spec.version = "v2";
  spec.rules = {{"r1", "v1", "", false}, {"r2", "v3", "", false}};
  auto& sharing = spec.sharing.emplace();
  sharing.enabled = true;
  sharing.projects = {ById(A()), ById(B())};
  return h;
}

// The project ids of the stored share list, in stored order, so callers check the order too. The
// status must be set: it is dereferenced without a check.
std::vector<std::string> Shares(const config::ClusterNetworkPolicy& o) {
  std::vector<std::string> out;
  for (const auto& p : o.status->projects) out.push_back(p.projectID);
  return out;
}

TEST(ClusterNetworkPolicy, HubToStoredToHub) {
  PolicyFx fx;
  // The test keeps its own reference to this version, so it can still be inspected after the
  // conversion has put another one in the wrapper.
  auto old = std::make_shared<config::ClusterNetworkPolicyVersion>();
  old->metadata.name = "v1";
  fx.wrapper.Snapshot = old;
  fx.object.metadata.ID = "pol-1";
  fx.object.metadata.requestMeta.projectID = kOwner;
  fx.object.metadata.createdAt = record::Time::Unix(100);
  // A label the hub does not have: the stored map must be replaced, not merged, so this key has to
  // be gone afterwards.
  fx.object.metadata.labels = {{"gone", "x"}};
  const Policy before = GoodPolicy();
  ASSERT_NO_FATAL_FAILURE(FromHub(fx, before));
  const auto& o = fx.object;
  EXPECT_EQ(o.metadata.name, "deny-all");
  EXPECT_EQ(o.metadata.ID, "pol-1");  // not written
  EXPECT_EQ(o.metadata.labels, (Map{{"team", "a"}}));
  EXPECT_EQ(o.metadata.annotations, (Map{{"corvane/description", "blocks everything"}, {"k", "v"}}));
  EXPECT_EQ(o.spec.shareMode, ShareMode::CUSTOM);
  // The owner is appended after the hub's projects: {A, B} is stored as {A, B, Owner}.
  EXPECT_EQ(Shares(o), (std::vector<std::string>{A(), B(), Owner()}));
  EXPECT_EQ(o.status->projects[0].clusterNetworkPolicyID, "");
  // A new version; the one bound before is left as it was.
  ASSERT_NE(fx.wrapper.Snapshot, old);
  EXPECT_EQ(old->metadata.name, "v1");
  EXPECT_FALSE(old->spec);
  const auto& v = *fx.wrapper.Snapshot;
  EXPECT_EQ(v.metadata.name, "v2");
  EXPECT_EQ(v.metadata.annotations, (Map{{"corvane/description", "blocks everything"}}));
  ASSERT_TRUE(v.spec);
  ASSERT_EQ(v.spec->networkPolicyRuleAssociationList.size(), 2u);
  EXPECT_EQ(v.spec->networkPolicyRuleAssociationList[1].ruleName, "r2");
  EXPECT_EQ(v.spec->networkPolicyRuleAssociationList[1].ruleVersion, "v3");
  EXPECT_EQ(v.spec->networkPolicyRuleAssociationList[1].ruleId, "");
  EXPECT_FALSE(v.status);

  // The description stays in the stored annotations.
  Policy got = fx.ToNewHubUnchanged();
  // Not carried: the object's id and time come from the stored record.
  EXPECT_EQ(got.metadata->id, "pol-1");
  // The object has a creation time of 100 and no modification time, so the creation time is what
  // the hub gets as its modification time.
  EXPECT_EQ(*got.metadata->modifiedAt, At(100));
  Policy want = fx.Kinded(before);
  // The id and the time were checked on their own above; copying them over lets one comparison
  // cover all the remaining fields.
  want.metadata.get()->id = got.metadata->id;
  want.metadata.get()->modifiedAt = got.metadata->modifiedAt;
  EXPECT_EQ(got, want) << got.String() << "\n" << want.String();
}

TEST(ClusterNetworkPolicy, SharingThereAndBack) {
  using Projects = std::vector<commonpb::ProjectMeta>;
  // Each case goes hub to stored (`mode`, `stored`) and then stored to a new hub (`back`). With
  // owner 7, {A, B} is stored as {A, B, Owner} and returns as {A, B}. Disabled sharing stores the
  // owner alone, and with the owner dropped nothing is left to return. A "*" entry wins over the A
  // next to it: the mode becomes ALL and the list is emptied.
  struct Case {
    const char* name;
    std::optional<bool> enabled;  // none: no hub sharing
    Projects projects;
    ShareMode mode;
    std::vector<std::string> stored;
    std::optional<Projects> back;  // none: no hub sharing
  } cases[] = {
      {"enabled with two projects",
       true,
       {ById(A()), ById(B())},
       ShareMode::CUSTOM,
       {A(), B(), Owner()},
       Projects{ById(A()), ById(B())}},
      {"disabled", false, {ById(A())}, ShareMode::CUSTOM, {Owner()}, std::nullopt},
      {"all projects", true, {ByName("*"), ById(A())}, ShareMode::ALL, {}, Projects{ByName("*")}},
      {"enabled without projects", true, {}, ShareMode::CUSTOM, {Owner()}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PolicyFx fx;
    fx.object.metadata.requestMeta.projectID = kOwner;
    // An earlier share entry, so that each case shows the list being replaced: for "all projects"
    // it must end up empty, not just without additions.
    fx.object.status.emplace().projects = {{"old", A()}};
    Policy& in = fx.rec();
    in = GoodPolicy();
    if (c.enabled) {
      in.spec.get()->sharing.get()->enabled = *c.enabled;
      in.spec.get()->sharing.get()->projects = c.projects;
    } else {
      in.spec.get()->sharing.reset();
    }
    ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
    EXPECT_EQ(fx.object.spec.shareMode, c.mode);
    EXPECT_EQ(Shares(fx.object), c.stored);
    EXPECT_TRUE(fx.object.status->versions.empty());

    auto out = fx.FreshHub();
    Policy& back = PolicyFx::As(*out);
    // A marker sharing in the target hub. It tells "the conversion wrote a sharing" from "the
    // conversion left the field alone"; a fresh hub without it would look the same in the second
    // case as one that was cleared.
    back.spec.get()->sharing.emplace().projects = {ByName("untouched")};
    ASSERT_TRUE(fx.conv->ConvertTo(*out));
    ASSERT_TRUE(back.spec->sharing);
    if (c.back) {
      EXPECT_TRUE(back.spec->sharing->enabled);
      EXPECT_EQ(back.spec->sharing->projects, *c.back);
    } else {
      // Stored sharing that comes to nothing does not clear the hub's: the marker is still there.
      EXPECT_EQ(back.spec->sharing->projects, Projects{ByName("untouched")});
    }
  }
  // No hub sharing: the stored mode and status stay.
  PolicyFx fx;
  fx.object.spec.shareMode = ShareMode::ALL;
  fx.object.status.emplace().projects = {{"", A()}};
  fx.rec() = GoodPolicy();
  // ALL with a listed project is a pair the conversion did not produce in the cases above, so
  // finding both afterwards shows that neither was rewritten.
  fx.rec().spec.get()->sharing.reset();
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  EXPECT_EQ(fx.object.spec.shareMode, ShareMode::ALL);
  EXPECT_EQ(Shares(fx.object), std::vector<std::string>{A()});
}

// The mode is a plain integer so that a value outside the enum's named ones (5) can be stored; it
// gives no sharing and no error. With owner 7, {Owner, A, "!!"} loses only the owner, and "!!" is
// passed on as it stands. With owner 0, "!!" counts as project 0, is taken for the owner and
// dropped, which leaves {A}.
TEST(ClusterNetworkPolicy, StoredSharingToHub) {
  struct Case {
    const char* name;
    int32_t mode;
    int64_t owner;
    std::vector<std::string> refs;
    bool shared;
    std::vector<std::string> ids;
  } cases[] = {
      {"not set", 0, kOwner, {A()}, false, {}},
      {"unknown mode", 5, kOwner, {A()}, false, {}},
      {"custom with the owner only", 2, kOwner, {Owner()}, false, {}},
      {"custom", 2, kOwner, {Owner(), A(), "!!"}, true, {A(), "!!"}},
      // A reference that does not decode counts as project 0.
      {"undecodable under owner 0", 2, 0, {"!!", A()}, true, {A()}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PolicyFx fx;
    fx.object.spec.shareMode = static_cast<ShareMode>(c.mode);
    fx.object.metadata.requestMeta.projectID = c.owner;
    for (const auto& r : c.refs) fx.object.status.emplace().projects.push_back({"", r});
    ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
    const auto& sharing = fx.rec().spec->sharing;
    ASSERT_EQ(bool(sharing), c.shared);
    if (!c.shared) continue;
    EXPECT_TRUE(sharing->enabled);
    std::vector<std::string> ids;
    for (const auto& p : sharing->projects) {
      ids.push_back(p.id);
      EXPECT_EQ(p.name, "");
    }
    EXPECT_EQ(ids, c.ids);
  }
}

TEST(ClusterNetworkPolicy, MetadataAndDescription) {
  // The description comes out of the hub's copy of the annotations; the stored map keeps it.
  PolicyFx fx;
  fx.object.metadata.annotations = {{"corvane/description", "D"}, {"other", "1"}};
  // Project 0 is not treated as "no project": it gets a non-empty text like other numbers, so a
  // hub object read from a record without an owner still has a projectID.
  fx.object.metadata.requestMeta.projectID = 0;
  const auto stored = fx.object;
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(fx.rec().metadata->description, "D");
  EXPECT_EQ(fx.rec().metadata->annotations, (Map{{"other", "1"}}));
  EXPECT_EQ(fx.object, stored);
  EXPECT_EQ(fx.rec().metadata->projectID, ProjectIDText(0));
  EXPECT_NE(fx.rec().metadata->projectID, "");

  // Annotations without the key give an empty description; none leave the hub's.
  PolicyFx empty;
  empty.object.metadata.annotations = {{"other", "1"}};
  // The old description makes the two rules distinguishable: a non-empty stored map without the
  // key overwrites it with "", while an empty stored map, in the next fixture, leaves it.
  empty.rec().metadata.get()->description = "before";
  ASSERT_TRUE(empty.conv->ConvertTo(*empty.hub));
  EXPECT_EQ(empty.rec().metadata->description, "");
  PolicyFx none;
  none.rec().metadata.get()->description = "before";
  none.rec().metadata.get()->labels = {{"hub", "1"}};
  ASSERT_TRUE(none.conv->ConvertTo(*none.hub));
  EXPECT_EQ(none.rec().metadata->description, "before");
  EXPECT_EQ(none.rec().metadata->labels, (Map{{"hub", "1"}}));

  // A hub without maps empties the stored ones; the description reaches only the version.
  PolicyFx from;
  from.object.metadata.labels = {{"old", "1"}};
  from.object.metadata.annotations = {{"old", "1"}};
  from.rec().metadata.get()->description = "D";
  ASSERT_TRUE(from.conv->ConvertFrom(*from.hub));
  EXPECT_TRUE(from.object.metadata.labels.empty());
  EXPECT_TRUE(from.object.metadata.annotations.empty());
  EXPECT_EQ(from.wrapper.Snapshot->metadata.annotations, (Map{{"corvane/description", "D"}}));
  EXPECT_TRUE(from.rec().metadata->annotations.empty());  // the hub is not changed
  // An empty description is written too.
  from.rec().metadata.get()->description.clear();
  // With at least one hub annotation, the stored object's map gets the description key as well,
  // even for an empty text. With no annotations, as in the step before, the object's map stays
  // empty.
  from.rec().metadata.get()->annotations = {{"k", "v"}};
  ASSERT_TRUE(from.conv->ConvertFrom(*from.hub));
  EXPECT_EQ(from.object.metadata.annotations, (Map{{"corvane/description", ""}, {"k", "v"}}));
  EXPECT_EQ(from.rec().metadata->annotations, (Map{{"k", "v"}}));
}

// The object's time is its modification time, or its creation time if it has none. With a version,
// the later of that and the version's creation time is written whatever the hub had: 10h and 11h
// give 11h even over a hub time of 13h. Without a version, the hub's 13h stays against the
// object's 12h.
TEST(ClusterNetworkPolicy, ModifiedTime) {
  constexpr int64_t h = 3600;
  struct Case {
    const char* name;
    std::optional<int64_t> object_modified;
    int64_t object_created;
    std::optional<int64_t> snapshot_created;
    std::optional<int64_t> hub;
    int64_t want;
  } cases[] = {
      {"the version is later", 10 * h, 1 * h, 11 * h, std::nullopt, 11 * h},
      {"the object is later", 12 * h, 1 * h, 11 * h, std::nullopt, 12 * h},
      {"no modification, no version", std::nullopt, 9 * h, std::nullopt, std::nullopt, 9 * h},
      {"a later hub time stays without a version", 12 * h, 1 * h, std::nullopt, 13 * h, 13 * h},
      {"a version replaces a later hub time", 10 * h, 1 * h, 11 * h, 13 * h, 11 * h},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PolicyFx fx;
    fx.object.metadata.createdAt = record::Time::Unix(c.object_created);
    if (c.object_modified) fx.object.metadata.modifiedAt = record::Time::Unix(*c.object_modified);
    // Snapshot() binds a version as a side effect, so it is called only for the cases that want
    // one; an unconditional call would remove the "no version" cases.
    if (c.snapshot_created) fx.Snapshot().metadata.createdAt = record::Time::Unix(*c.snapshot_created);
    if (c.hub) fx.rec().metadata.get()->modifiedAt = At(*c.hub);
    ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
    EXPECT_EQ(*fx.rec().metadata->modifiedAt, At(c.want));
  }
}

TEST(ClusterNetworkPolicy, VersionPartAndFailures) {
  // Without a version the hub's version part stays.
  PolicyFx fx;
  // Values for the version part, which must survive: with no version bound, To() returns before it
  // assigns the rules.
  fx.rec() = GoodPolicy();
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(fx.rec().spec->version, "v2");
  EXPECT_EQ(fx.rec().spec->rules.size(), 2u);
  // A version without a list clears the rules; a hub without rules gives an empty list.
  fx.Snapshot().metadata.name = "v9";
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(fx.rec().spec->version, "v9");
  EXPECT_TRUE(fx.rec().spec->rules.empty());
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  EXPECT_TRUE(fx.wrapper.Snapshot->spec->networkPolicyRuleAssociationList.empty());

  // A version without its spec, or a custom share without its status: an error naming the
  // field; what came before stays written.
  PolicyFx bad;
  bad.object.metadata.name = "n";
  // Made by hand because the fixture's Snapshot() would also fill in the spec, whose absence is
  // the point here.
  bad.wrapper.Snapshot = std::make_shared<config::ClusterNetworkPolicyVersion>();
  bad.wrapper.Snapshot->metadata.name = "v1";
  auto r = bad.conv->ConvertTo(*bad.hub);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "snapshot spec is not set");
  EXPECT_EQ(bad.rec().metadata->name, "n");
  // The version's name is "v1", yet the hub has none: the spec is checked before the name is
  // written. The metadata step came earlier, so the object's name is there.
  EXPECT_EQ(bad.rec().spec->version, "");
  PolicyFx custom;
  custom.object.metadata.name = "n";
  custom.object.spec.shareMode = ShareMode::CUSTOM;
  // The version is complete, so the missing status is the only cause of the error. The checks
  // below fix the order: metadata and modification time first, then sharing, and the version's
  // name after that.
  custom.Snapshot().metadata.name = "v1";
  r = custom.conv->ConvertTo(*custom.hub);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "status is not set");
  EXPECT_EQ(custom.rec().metadata->name, "n");
  EXPECT_TRUE(custom.rec().metadata->modifiedAt);
  EXPECT_EQ(custom.rec().spec->version, "");
}

TEST(NamespaceNetworkPolicy, HubToStoredToHub) {
  using NsPolicy = securitypb::NamespaceNetworkPolicy;
  VersionedFixture<StorageNamespacePolicy, NsPolicy> fx;
  fx.object.metadata.requestMeta.projectID = kOwner;
  NsPolicy& in = fx.rec();
  Policy good = GoodPolicy();
  // The two policy kinds are distinct record types, so the shared parts are assigned one by one;
  // the metadata, rules and sharing have the same types in both.
  in.metadata = good.metadata;
  in.spec.get()->version = "v2";
  in.spec.get()->rules = good.spec->rules;
  in.spec.get()->sharing = good.spec->sharing;
  // A copy, because `in` refers to the fixture's own hub object and would follow later changes to
  // it.
  const NsPolicy before = in;
  ASSERT_NO_FATAL_FAILURE(FromHubAsIs(fx));
  ASSERT_EQ(fx.object.status->projects.size(), 3u);
  EXPECT_EQ(fx.object.status->projects[2].projectID, Owner());
  EXPECT_EQ(fx.object.status->projects[2].namespaceNetworkPolicyID, "");
  const auto& v = *fx.wrapper.Snapshot;
  EXPECT_EQ(v.spec->namespace_, "");
  ASSERT_EQ(v.spec->networkPolicyRuleAssociationList.size(), 2u);
  EXPECT_EQ(v.spec->networkPolicyRuleAssociationList[0].ruleName, "r1");

  NsPolicy got = fx.ToNewHubUnchanged();
  // The time is derived from the stored record, and the hub object that went in had none.
  got.metadata.get()->modifiedAt.reset();
  NsPolicy want = fx.Kinded(before);
  EXPECT_EQ(got, want) << got.String() << "\n" << want.String();
}

TEST(NetworkPolicyProfile, InstallationParamsThereAndBack) {
  using Profile = securitypb::NetworkPolicyProfile;
  VersionedFixture<StorageProfile, Profile> fx;
  Profile& in = fx.rec();
  in.metadata.get()->name = "cilium";
  in.spec.get()->version = "v1";
  in.spec.get()->installationParams.emplace().policyEnforcementMode = "always";
  const Profile before = in;
  ASSERT_NO_FATAL_FAILURE(FromHubAsIs(fx));
  const auto& v = *fx.wrapper.Snapshot;
  ASSERT_TRUE(v.spec->installationParams);
  EXPECT_EQ(v.spec->installationParams->policyEnforcementMode, "always");
  EXPECT_EQ(v.spec->profileName, "");
  EXPECT_EQ(fx.object.spec.shareMode, config::ShareMode::ShareModeNotSet);

  const auto stored = fx.object;
  const auto version = v;
  // ToNewHubUnchanged() is not used here because this hub object is needed again below: it holds
  // the parameters from this conversion when a version without them is read into it.
  auto out = fx.FreshHub();
  ASSERT_TRUE(fx.conv->ConvertTo(*out));
  EXPECT_EQ(fx.object, stored);
  EXPECT_EQ(*fx.wrapper.Snapshot, version);
  Profile got = decltype(fx)::As(*out);
  got.metadata.get()->modifiedAt.reset();
  // No owner was set, but the stored number 0 still reads back as a non-empty text, which the
  // input did not have.
  got.metadata.get()->projectID.clear();
  Profile want = fx.Kinded(before);
  EXPECT_EQ(got, want) << got.String() << "\n" << want.String();

  // Absent both ways: a version without parameters clears the hub's.
  fx.rec().spec.get()->installationParams.reset();
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  EXPECT_FALSE(fx.wrapper.Snapshot->spec->installationParams);
  ASSERT_TRUE(fx.conv->ConvertTo(*out));
  EXPECT_FALSE(decltype(fx)::As(*out).spec->installationParams);
}

TEST(NetworkPolicyInit, TakesTheWrapperNotTheStoredRecord) {
  auto conv = types::ProjectScheme().NewConvertorForSpoke(StoredType<config::ClusterNetworkPolicy>());
  ASSERT_TRUE(conv);
  config::ClusterNetworkPolicy object;
  // The type the scheme registers the convertor under is not the one Init takes: lookup goes by
  // the stored record, binding by the wrapper around it.
  auto r = (*conv)->Init(StoredType<config::ClusterNetworkPolicy>(), &object);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "invalid Type: expected *security.StorageClusterPolicy got *v2.ClusterNetworkPolicy");
  EXPECT_TRUE(r.error().Is(ErrInvalidType()));
  auto profile = types::ProjectScheme().NewConvertorForSpoke(StoredType<config::NetworkPolicyProfile>());
  ASSERT_TRUE(profile);
  // The right type with a null pointer gets past the type check and fails on the pointer, with the
  // same error kind but another text.
  r = (*profile)->Init(StorageProfile::StaticType(), nullptr);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "invalid Type: storage network policy profile is nil");
  EXPECT_TRUE(r.error().Is(ErrInvalidType()));
}

// ----- rules: the version holds the artifact ---------------------------------------------------

using Rule = securitypb::ClusterNetworkPolicyRule;
using RuleFx = VersionedFixture<StorageClusterNetworkRule, Rule>;
using NsRule = securitypb::NamespaceNetworkPolicyRule;
using NsRuleFx = VersionedFixture<StorageNamespaceNetworkRule, NsRule>;

// Fills the parts both rule kinds share and leaves sharing to the caller. It sets a description
// but no annotations, so the description does not survive a round trip and callers clear it in the
// expected value.
template <class R>
void FillRule(R& h) {
  auto& md = *h.metadata.get();
  md.name = "allow-dns";
  md.description = "dns";
  md.projectID = Owner();
  auto& spec = *h.spec.get();
  spec.version = "v1";
  auto& artifact = spec.artifact.emplace();
  artifact.type = "Yaml";
  artifact.uploadedYAML.emplace().paths = {HubFile("file://artifacts/allow-dns/a.yaml", "kind: A"),
                                           HubFile("file://rules/b.yaml", "kind: B")};
}

TEST(ClusterNetworkPolicyRule, HubToStoredToHub) {
  RuleFx fx;
  fx.object.metadata.requestMeta.projectID = kOwner;
  FillRule(fx.rec());
  // Disabled, but present: this still writes the share list, with the owner as its only entry.
  fx.rec().spec.get()->sharing.emplace().enabled = false;
  const Rule before = fx.rec();
  ASSERT_NO_FATAL_FAILURE(FromHubAsIs(fx));
  const auto& v = *fx.wrapper.Snapshot;
  EXPECT_EQ(v.metadata.name, "v1");
  EXPECT_EQ(v.spec->artifactType, config::ArtifactType::NativeYAML);
  ASSERT_EQ(v.spec->artifactFiles.size(), 2u);
  EXPECT_EQ(v.spec->artifactFiles[1].payload, "kind: B");
  EXPECT_EQ(v.spec->ruleName, "");
  ASSERT_EQ(fx.object.status->projects.size(), 1u);
  EXPECT_EQ(fx.object.status->projects[0].projectID, Owner());
  EXPECT_EQ(fx.object.status->projects[0].networkPolicyRuleID, "");

  Rule got = fx.ToNewHubUnchanged();
  got.metadata.get()->modifiedAt.reset();
  // Not carried: a disabled sharing is the owner alone, which reads back as none; without hub
  // annotations the description reaches only the version, which ConvertTo does not read it from.
  Rule want = fx.Kinded(before);
  want.spec.get()->sharing.reset();
  want.metadata.get()->description.clear();
  EXPECT_EQ(got, want) << got.String() << "\n" << want.String();
}

TEST(ClusterNetworkPolicyRule, ArtifactEdgesAndFailure) {
  // No hub artifact: an empty artifact in the version.
  RuleFx none;
  none.rec().spec.get()->version = "v1";
  // A bound version without a spec. The conversion must not depend on it, and the version it puts
  // in its place has a spec of its own.
  none.wrapper.Snapshot = std::make_shared<config::ClusterNetworkPolicyRuleVersion>();
  const auto earlier = none.wrapper.Snapshot;
  ASSERT_TRUE(none.conv->ConvertFrom(*none.hub));
  ASSERT_NE(none.wrapper.Snapshot, earlier);
  EXPECT_EQ(*none.wrapper.Snapshot->spec, config::NetworkPolicyRuleVersionSpec());

  // A stored type without a hub form clears the hub artifact without an error.
  RuleFx to;
  // The hub starts with an artifact, so that the clearing can be seen.
  FillRule(to.rec());
  to.Snapshot().spec.get()->artifactType = config::ArtifactType::ArtifactTypeNotSet;
  ASSERT_TRUE(to.conv->ConvertTo(*to.hub));
  EXPECT_FALSE(to.rec().spec->artifact);

  // An artifact the conversion refuses: wrapped, with the metadata, the new version and the
  // sharing already written.
  RuleFx bad;
  FillRule(bad.rec());
  auto& artifact = *bad.rec().spec.get()->artifact.get();
  // The type text still says "Yaml", but the uploaded files are replaced by another kind of
  // content, which is what the artifact conversion refuses.
  artifact.uploadedYAML.reset();
  artifact.managedAlertManger.emplace();
  // Enabled without projects still sets the stored mode to CUSTOM, which makes the sharing step
  // visible although the artifact fails.
  bad.rec().spec.get()->sharing.emplace().enabled = true;
  auto r = bad.conv->ConvertFrom(*bad.hub);
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().Text().starts_with("unable to convert to artifact spec: invalid Type: invalid artifact type"))
      << r.error().Text();
  EXPECT_TRUE(r.error().Is(ErrInvalidType()));
  EXPECT_EQ(bad.object.metadata.name, "allow-dns");
  EXPECT_EQ(bad.object.spec.shareMode, ShareMode::CUSTOM);
  ASSERT_TRUE(bad.wrapper.Snapshot);
  EXPECT_EQ(bad.wrapper.Snapshot->metadata.name, "v1");
  // The new version's spec is present but at its defaults: nothing of the refused artifact reached
  // it.
  EXPECT_EQ(*bad.wrapper.Snapshot->spec, config::NetworkPolicyRuleVersionSpec());
}

TEST(NamespaceNetworkPolicyRule, ReadsItsSharingAgainWithAVersion) {
  // The namespace rule replaces a sharing the hub had (here by none); the cluster rule keeps it.
  NsRuleFx ns;
  // The stored mode is not set, so the sharing read from the object is none. Both kinds get the
  // same input here; the difference comes from the kSharingAgain argument of their shared
  // template.
  ns.Snapshot().metadata.name = "v4";
  ns.rec().spec.get()->sharing.emplace().enabled = true;
  ASSERT_TRUE(ns.conv->ConvertTo(*ns.hub));
  EXPECT_EQ(ns.rec().spec->version, "v4");
  EXPECT_FALSE(ns.rec().spec->sharing);
  RuleFx cluster;
  cluster.Snapshot().metadata.name = "v4";
  cluster.rec().spec.get()->sharing.emplace().enabled = true;
  ASSERT_TRUE(cluster.conv->ConvertTo(*cluster.hub));
  EXPECT_TRUE(cluster.rec().spec->sharing);
  // Without a version the namespace rule leaves it too.
  NsRuleFx bare;
  bare.rec().spec.get()->sharing.emplace().enabled = true;
  ASSERT_TRUE(bare.conv->ConvertTo(*bare.hub));
  EXPECT_TRUE(bare.rec().spec->sharing);

  // And the round trip of its artifact and sharing.
  NsRuleFx fx;
  fx.object.metadata.requestMeta.projectID = kOwner;
  FillRule(fx.rec());
  auto& sharing = fx.rec().spec.get()->sharing.emplace();
  sharing.enabled = true;
  // Stored as {A, Owner}; the second reading must drop the owner just as the first does, or the
  // round trip would return two projects.
  sharing.projects = {ById(A())};
  const NsRule before = fx.rec();
  ASSERT_NO_FATAL_FAILURE(FromHubAsIs(fx));
  const auto stored = fx.object;
  NsRule got = fx.ToNewHub();
  EXPECT_EQ(fx.object, stored);
  got.metadata.get()->modifiedAt.reset();
  NsRule want = fx.Kinded(before);
  want.metadata.get()->description.clear();  // (no hub annotations, as above)
  EXPECT_EQ(got, want) << got.String() << "\n" << want.String();
}

}  // namespace
}  // namespace tkctl::hub::storage::security
