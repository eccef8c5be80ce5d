// FakeSpoke: Init takes the record itself (by pointer), and the name, labels and annotations go
// over as they are, an empty map clearing the other side's.
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/schemes.h"
#include "pkg/hub/conversion/types/storage/fake/fake.h"

namespace tkctl::hub::storage::fake {
namespace {

TEST(FakeSpoke, ConvertsNameLabelsAndAnnotations) {
  const Scheme& scheme = types::FakeScheme();
  auto conv = scheme.NewConvertorForSpoke(FakeSpoke::StaticType());
  ASSERT_TRUE(conv);
  auto hub = scheme.NewForSpoke(FakeSpoke::StaticType());
  ASSERT_TRUE(hub);
  auto& rec = dynamic_cast<fakepb::FakeHub&>(**hub);
  FakeSpoke s{"n", {}, {{"a", "b"}}};
  ASSERT_TRUE((*conv)->Init(FakeSpoke::StaticType(), &s));
  rec.metadata.get()->labels = {{"old", "x"}};
  rec.metadata.get()->description = "kept";
  ASSERT_TRUE((*conv)->ConvertTo(**hub));
  EXPECT_EQ(rec.metadata->name, "n");
  EXPECT_TRUE(rec.metadata->labels.empty());  // cleared by the empty map
  EXPECT_EQ(rec.metadata->annotations, s.Annotations);
  EXPECT_EQ(rec.metadata->description, "kept");  // nothing else is touched

  FakeSpoke back{"other", {{"l", "v"}}, {}};
  ASSERT_TRUE((*conv)->Init(FakeSpoke::StaticType(), &back));
  const fakepb::FakeHub before = rec;
  ASSERT_TRUE((*conv)->ConvertFrom(**hub));
  EXPECT_EQ(rec, before);
  EXPECT_EQ(back.Name, "n");
  EXPECT_TRUE(back.Labels.empty());
  EXPECT_EQ(back.Annotations, (std::map<std::string, std::string>{{"a", "b"}}));
}

}  // namespace
}  // namespace tkctl::hub::storage::fake
