// The same-named copier's exclusion list: the named fields of the outer record are left as the
// target had them, everything else is copied as without the list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pkg/hub/conversion/types/storage/copy.h"
#include "proto/types/aiconversation/conversation.rec.h"
#include "proto/types/common/common.rec.h"
#include "proto/types/hub/commonpb/common.rec.h"
#include "proto/types/hub/systempb/aiconversation.rec.h"

namespace tkctl::hub::storage {
namespace {

::tkctl::types::common::TovikMeta Sample() {
  ::tkctl::types::common::TovikMeta src;
  src.name = "n";
  src.ID = "id1";
  src.displayName = "shown";
  src.labels = {{"k", "v"}};
  src.requestMeta.projectID = 7;
  src.requestMeta.groups = {"g1", "g2"};
  return src;
}

TEST(StorageKit, CopySameNamedLeavesTheExcludedFieldsAlone) {
  ::tkctl::types::hub::commonpb::TovikMeta dst;
  dst.ID = "kept";
  CopySameNamed(Sample(), dst, {"ID", "requestMeta"});
  EXPECT_EQ(dst.ID, "kept");
  EXPECT_FALSE(dst.requestMeta);
  EXPECT_EQ(dst.name, "n");
  EXPECT_EQ(dst.displayName, "shown");
  EXPECT_EQ(dst.labels, Sample().labels);

  // An empty list copies what the plain call copies.
  ::tkctl::types::hub::commonpb::TovikMeta all;
  CopySameNamed(Sample(), all, {});
  EXPECT_EQ(all.ID, "id1");
  ASSERT_TRUE(all.requestMeta);
  EXPECT_EQ(all.requestMeta->projectID, 7);
}

TEST(StorageKit, CopySameNamedExcludesByPathWithinNestedRecords) {
  ::tkctl::types::hub::commonpb::TovikMeta dst;
  CopySameNamed(Sample(), dst, {"requestMeta.projectID", "name.nothing"});
  ASSERT_TRUE(dst.requestMeta);  // the nested record is still made and filled
  EXPECT_EQ(dst.requestMeta->projectID, 0);
  EXPECT_EQ(dst.requestMeta->groups, Sample().requestMeta.groups);
  EXPECT_EQ(dst.name, "n");  // a path below a plain field excludes nothing
}

TEST(StorageKit, CopySameNamedExcludesByPathInEveryElementOfAList) {
  ::tkctl::types::hub::systempb::Conversation hub;
  hub.title = "t";
  for (const char* id : {"m1", "m2"}) {
    auto& m = hub.messages.emplace_back();
    m.id = id;
    m.content = std::string("c-") + id;
    m.metadata.emplace().context = {"ctx"};
  }
  ::tkctl::types::aiconversation::Conversation stored;
  CopySameNamed(hub, stored, {"messages.metadata"});
  EXPECT_EQ(stored.title, "t");
  ASSERT_EQ(stored.messages.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(stored.messages[i].id, hub.messages[i].id);
    EXPECT_EQ(stored.messages[i].content, hub.messages[i].content);
    EXPECT_FALSE(stored.messages[i].metadata) << i;
  }

  ::tkctl::types::aiconversation::Conversation whole;
  CopySameNamed(hub, whole);
  ASSERT_EQ(whole.messages.size(), 2u);
  ASSERT_TRUE(whole.messages[1].metadata);
  EXPECT_EQ(whole.messages[1].metadata->context, std::vector<std::string>{"ctx"});
}

TEST(StorageKit, CopySameNamedExcludesWithinOneTypeToo) {
  // A record of the same type is otherwise copied whole; the list still holds.
  ::tkctl::types::common::TovikMeta dst;
  dst.name = "kept";
  CopySameNamed(Sample(), dst, {"name"});
  EXPECT_EQ(dst.name, "kept");
  EXPECT_EQ(dst.ID, "id1");
  EXPECT_EQ(dst.requestMeta.projectID, 7);
  EXPECT_EQ(dst.labels, Sample().labels);

  ::tkctl::types::common::TovikMeta nested;
  CopySameNamed(Sample(), nested, {"requestMeta.groups"});
  EXPECT_EQ(nested.requestMeta.projectID, 7);
  EXPECT_TRUE(nested.requestMeta.groups.empty());
}

// The merging copy keeps what the target holds where the source has nothing: its maps when the
// source's are empty (in nested records too, which it fills rather than makes anew), and its
// records when the source's are absent.
TEST(StorageKit, MergeSameNamedKeepsWhatTheSourceLacks) {
  ::tkctl::types::hub::commonpb::TovikMeta dst;
  dst.labels = {{"old", "1"}};
  dst.annotations = {{"a", "kept"}};
  dst.requestMeta.emplace().is_org_admin = {{"o", true}};
  MergeSameNamed(Sample(), dst, {"ID"});
  EXPECT_EQ(dst.name, "n");
  EXPECT_EQ(dst.ID, "");
  EXPECT_EQ(dst.labels, Sample().labels);  // a map with entries replaces the target's
  EXPECT_EQ(dst.annotations.at("a"), "kept");  // an empty one leaves it
  ASSERT_TRUE(dst.requestMeta);
  EXPECT_EQ(dst.requestMeta->projectID, 7);
  EXPECT_EQ(dst.requestMeta->groups, Sample().requestMeta.groups);
  EXPECT_TRUE(dst.requestMeta->is_org_admin.at("o"));

  // The plain copy, for contrast, makes the nested record anew and empties the map.
  ::tkctl::types::hub::commonpb::TovikMeta plain = dst;
  CopySameNamed(Sample(), plain);
  EXPECT_TRUE(plain.annotations.empty());
  EXPECT_TRUE(plain.requestMeta->is_org_admin.empty());

  // An absent source record leaves the target's; one of the same type merges field by field.
  ::tkctl::types::hub::commonpb::TovikMeta none;
  none.name = "other";
  MergeSameNamed(none, dst);
  EXPECT_EQ(dst.name, "other");
  ASSERT_TRUE(dst.requestMeta);
  EXPECT_TRUE(dst.requestMeta->is_org_admin.at("o"));
}

}  // namespace
}  // namespace tkctl::hub::storage
