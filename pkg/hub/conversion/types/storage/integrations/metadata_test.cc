// The metadata steps of the integrations kinds, both ways, inputs unchanged.
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/storage/integrations/integrations.h"

namespace tkctl::hub::storage::integrations {
namespace metadata_test {

TEST(IntegrationsMetadata, BothWays) {
  using Map = std::map<std::string, std::string>;
  ::tkctl::types::common::TovikMeta s;
  s.name = "n";
  s.ID = "id1";
  s.labels = {{"corvane/name", "n"}, {"corvane/description", "x"}, {"team", "a"}};
  s.annotations = {{"corvane/description", "d"}, {"note", "y"}};
  s.requestMeta.projectID = 42;
  const auto before = s;
  ::tkctl::types::hub::commonpb::Metadata md;
  MetaToHub(s, md);
  EXPECT_EQ(s, before);
  EXPECT_EQ(md.name, "n");
  EXPECT_EQ(md.id, "id1");
  EXPECT_EQ(md.labels, (Map{{"team", "a"}}));
  EXPECT_EQ(md.annotations, (Map{{"note", "y"}}));
  EXPECT_EQ(md.description, "d");
  EXPECT_EQ(md.projectID, ProjectIDText(42));
  EXPECT_FALSE(md.modifiedAt);

  // No stored labels or annotations: the hub's stay, its labels still without the reserved keys.
  ::tkctl::types::hub::commonpb::Metadata kept;
  kept.labels = {{"corvane/name", "old"}, {"k", "v"}};
  kept.annotations = {{"a", "b"}};
  kept.description = "old";
  MetaToHub(::tkctl::types::common::TovikMeta{}, kept);
  EXPECT_EQ(kept.labels, (Map{{"k", "v"}}));
  EXPECT_EQ(kept.annotations, (Map{{"a", "b"}}));
  EXPECT_EQ(kept.description, "old");
  // Annotations without the description key clear the hub description.
  ::tkctl::types::common::TovikMeta plain;
  plain.annotations = {{"a", "b"}};
  MetaToHub(plain, kept);
  EXPECT_EQ(kept.description, "");

  const auto hub_before = md;
  ::tkctl::types::common::TovikMeta back;
  back.labels = {{"old", "x"}};
  MetaFromHub(md, back);
  EXPECT_EQ(md, hub_before);
  EXPECT_EQ(back.name, "n");
  EXPECT_EQ(back.labels, (Map{{"team", "a"}}));
  EXPECT_EQ(back.annotations, (Map{{"note", "y"}, {"corvane/description", "d"}}));
  // The description alone is kept (an empty annotation set is not told from none).
  md.annotations.clear();
  MetaFromHub(md, back);
  EXPECT_EQ(back.annotations, (Map{{"corvane/description", "d"}}));
  md.description.clear();
  MetaFromHub(md, back);
  EXPECT_TRUE(back.annotations.empty());  // neither: no description key
}

}  // namespace metadata_test
}  // namespace tkctl::hub::storage::integrations
