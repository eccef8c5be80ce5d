// Tag groups and project tag associations: round trips, inputs unchanged, the modification time
// rule, lists and maps, and the kind check of ConvertTo.
#include "pkg/hub/conversion/types/storage/tags/tags.h"

#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/storage/convert_testing.h"
#include "pkg/hub/conversion/types/storage/scheme_testing.h"

namespace tkctl::hub::storage::tags {
namespace {

using Map = std::map<std::string, std::string>;

record::Timestamp At(int64_t seconds, int32_t nanos = 0) {
  record::Timestamp t;
  t.seconds = seconds;
  t.nanos = nanos;
  return t;
}

struct GroupFixture : SchemeFixture<tagspb::TagGroup> {
  config::TagGroup object;
  GroupFixture() : SchemeFixture(TagGroupRecord::StaticType()) { Bind(TagGroupRecord::StaticType(), &object); }
};

struct AssocFixture : SchemeFixture<tagspb::ProjectTagsAssociation> {
  config::ProjectTagsAssociation object;
  AssocFixture() : SchemeFixture(ProjectTagsAssociationRecord::StaticType()) {
    Bind(ProjectTagsAssociationRecord::StaticType(), &object);
  }
};

void FillMeta(commonpb::Metadata& md) {
  md.name = "g1";
  md.id = "id-1";
  md.labels = {{"team", "a"}};
  md.annotations = {{"corvane/description", "kept as an annotation"}, {"k", "v"}};
}

TEST(TagGroup, HubToStoredToHub) {
  GroupFixture fx;
  fx.object.metadata.requestMeta.projectID = 7;
  fx.object.metadata.displayName = "bound";
  fx.object.metadata.createdAt = record::Time::Unix(100);
  auto& in = fx.rec();
  FillMeta(*in.metadata.get());
  in.metadata.get()->description = "not carried";
  in.metadata.get()->projectID = "not read";
  in.spec.get()->tags = {{"env", "prod"}, {"tier", ""}};
  const tagspb::TagGroup before = in;

  ASSERT_NO_FATAL_FAILURE(FromHubAsIs(fx));
  const auto& s = fx.object;
  EXPECT_EQ(s.metadata.name, "g1");
  EXPECT_EQ(s.metadata.ID, "id-1");
  EXPECT_EQ(s.metadata.labels, (Map{{"team", "a"}}));
  EXPECT_EQ(s.metadata.annotations, before.metadata->annotations);
  EXPECT_EQ(s.metadata.displayName, "bound");  // kept
  EXPECT_EQ(s.metadata.requestMeta.projectID, 7);
  ASSERT_EQ(s.spec.tags.size(), 2u);
  EXPECT_EQ(s.spec.tags[1].key, "tier");

  const config::TagGroup stored = s;
  tagspb::TagGroup got = fx.ToNewHub();
  EXPECT_EQ(fx.object, stored);
  // Not carried: the description; the project id and time come from the stored record.
  EXPECT_EQ(got.metadata->projectID, ProjectIDText(7));
  EXPECT_EQ(*got.metadata->modifiedAt, At(100));
  EXPECT_EQ(got.metadata->description, "");
  tagspb::TagGroup want = fx.Kinded(before);
  want.metadata.get()->description.clear();
  want.metadata.get()->projectID = got.metadata->projectID;
  want.metadata.get()->modifiedAt = got.metadata->modifiedAt;
  EXPECT_EQ(got, want) << got.String() << "\n" << want.String();
}

TEST(ProjectTagsAssociation, HubToStoredToHubDropsTheTagID) {
  AssocFixture fx;
  auto& in = fx.rec();
  FillMeta(*in.metadata.get());
  in.spec.get()->associations = {{"Cost", "team", "a", "ns1"}, {"K8s", "app", "", ""}};
  const tagspb::ProjectTagsAssociation before = in;
  ASSERT_NO_FATAL_FAILURE(FromHubAsIs(fx));
  ASSERT_EQ(fx.object.spec.associations.size(), 2u);
  const auto& a = fx.object.spec.associations[0];
  EXPECT_EQ(a.tagID, 0);
  EXPECT_EQ(a.tagType, "Cost");
  EXPECT_EQ(a.tagKey, "team");
  EXPECT_EQ(a.tagValue, "a");
  EXPECT_EQ(a.resource, "ns1");

  // A stored tag id has no hub field: it reads back from the hub as 0.
  fx.object.spec.associations[0].tagID = 42;
  const config::ProjectTagsAssociation stored = fx.object;
  tagspb::ProjectTagsAssociation got = fx.ToNewHub();
  EXPECT_EQ(fx.object, stored);
  EXPECT_EQ(got.spec->associations, before.spec->associations);
  auto again = projectTagsAssociationConvertor::FromProjectTagAssocList(&got);
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again[0].tagID, 0);
  EXPECT_EQ(again[0].tagKey, "team");
}

TEST(TagGroup, ModifiedTime) {
  struct Case {
    const char* name;
    std::optional<int64_t> modified;  // stored
    int64_t created;
    std::optional<int64_t> hub;  // the hub's time before
    int64_t want;
  } cases[] = {
      {"created replaces a later hub time", std::nullopt, 10 * 3600, 12 * 3600, 10 * 3600},
      {"an earlier modification leaves the hub time", 11 * 3600, 9 * 3600, 12 * 3600, 12 * 3600},
      {"a modification onto no time", 11 * 3600, 9 * 3600, std::nullopt, 11 * 3600},
      {"a later modification", 13 * 3600, 9 * 3600, 12 * 3600, 13 * 3600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GroupFixture fx;
    fx.object.metadata.createdAt = record::Time::Unix(c.created);
    if (c.modified) fx.object.metadata.modifiedAt = record::Time::Unix(*c.modified);
    if (c.hub) fx.rec().metadata.get()->modifiedAt = At(*c.hub);
    ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
    ASSERT_TRUE(fx.rec().metadata->modifiedAt);
    EXPECT_EQ(*fx.rec().metadata->modifiedAt, At(c.want));
  }
  // Nanoseconds count: 11:00:00.5 is later than 11:00:00.
  GroupFixture fx;
  fx.object.metadata.modifiedAt = record::Time::Unix(11 * 3600, 500);
  fx.rec().metadata.get()->modifiedAt = At(11 * 3600);
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(fx.rec().metadata->modifiedAt->nanos, 500);
}

TEST(TagGroup, EmptyListsAndAbsentMaps) {
  GroupFixture fx;
  fx.object.metadata.labels = {{"old", "1"}};
  fx.object.metadata.annotations = {{"a", "1"}};
  fx.object.spec.tags = {{"k", "v"}};
  // A hub without tags or maps: the stored tags go, the stored maps stay.
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  EXPECT_TRUE(fx.object.spec.tags.empty());
  EXPECT_EQ(fx.object.metadata.labels, (Map{{"old", "1"}}));
  EXPECT_EQ(fx.object.metadata.annotations, (Map{{"a", "1"}}));
  // A hub with labels replaces the stored ones (a copy: the hub keeps its own).
  fx.rec().metadata.get()->labels = {{"new", "2"}};
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  EXPECT_EQ(fx.object.metadata.labels, (Map{{"new", "2"}}));
  fx.object.metadata.labels["added"] = "x";
  EXPECT_FALSE(fx.rec().metadata->labels.contains("added"));

  // A stored group without tags or maps clears the hub's tags and leaves its maps.
  GroupFixture to;
  auto& md = *to.rec().metadata.get();
  md.labels = {{"hub", "1"}};
  md.annotations = {{"hub", "2"}};
  to.rec().spec.get()->tags = {{"k", "v"}};
  ASSERT_TRUE(to.conv->ConvertTo(*to.hub));
  EXPECT_TRUE(to.rec().spec->tags.empty());
  EXPECT_EQ(to.rec().metadata->labels, (Map{{"hub", "1"}}));
  EXPECT_EQ(to.rec().metadata->annotations, (Map{{"hub", "2"}}));

  EXPECT_TRUE(tagGroupConvertor::FromTagConfigList(nullptr).empty());
  EXPECT_TRUE(projectTagsAssociationConvertor::FromProjectTagAssocList(nullptr).empty());
}

TEST(TagGroup, ConvertToRefusesAnotherKindBeforeWriting) {
  GroupFixture fx;
  fx.object.metadata.name = "g1";
  AssocFixture other;
  auto r = fx.conv->ConvertTo(*other.hub);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "invalid Hub Type expected *tagspb.TagGroup, got *tagspb.ProjectTagsAssociation");
  EXPECT_EQ(other.rec().metadata->name, "");
  r = other.conv->ConvertTo(*fx.hub);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "invalid Hub Type expected *tagspb.ProjectTagsAssociation, got *tagspb.TagGroup");
}

TEST(TagGroup, InitTakesTheStoredRecordNotANullOne) {
  auto conv = types::ProjectScheme().NewConvertorForSpoke(StoredType<config::TagGroup>());
  ASSERT_TRUE(conv);
  // A null record is refused (it could only crash a later conversion).
  auto r = (*conv)->Init(TagGroupRecord::StaticType(), nullptr);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "invalid Type: storage tag group is nil");
  EXPECT_TRUE(r.error().Is(ErrInvalidType()));
  // The association record is another type.
  config::ProjectTagsAssociation a;
  r = (*conv)->Init(ProjectTagsAssociationRecord::StaticType(), &a);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "invalid Type: expected *v2.TagGroup got *v2.ProjectTagsAssociation");
}

}  // namespace
}  // namespace tkctl::hub::storage::tags
