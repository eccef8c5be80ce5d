#include "proto/types/config/sync_type.h"

#include "proto/types/config/config.rec.h"

#include <gtest/gtest.h>

namespace tkctl::types::config {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace sync_type_test {

struct Case {
  std::string_view raw;
  bool ok;
  int32_t want;  // the target afterwards (it starts at 7)
};

TEST(SyncType, ReadsNamesCaseInsensitivelyAndRefusesTheRest) {
  const Case cases[] = {
      {R"("Unmanaged")", true, 1},
      {R"("UNMANAGED")", true, 1},
      {R"(" unmanaged ")", true, 1},
      {"\"\xE3\x80\x80unmanaged\xC2\xA0\"", true, 1},  // Unicode spaces are trimmed too
      {R"("managed")", true, 0},
      {R"("Managed")", true, 0},
      {R"("")", true, 0},
      {R"("   ")", true, 0},
      {"12", true, 0},  // a two-digit number has nothing between its ends
      {"5", true, 0},   // nor has a one-digit number
      {R"("Unmanagd")", false, 7},
      {R"("1")", false, 7},
      {"null", false, 7},  // its inner bytes are "ul"
      {R"("Un\u006Danaged")", false, 7},  // escapes are not undone
      {"123", false, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.raw);
    int32_t target = 7;
    auto r = ReadSyncTypeJSON(c.raw, target);
    EXPECT_EQ(r.has_value(), c.ok);
    if (!r) {
      EXPECT_EQ(r.error().Text(), kSyncTypeError);
    }
    EXPECT_EQ(target, c.want);
  }
}

TEST(SyncType, NoInputLeavesTheValue) {
  int32_t target = 1;
  EXPECT_TRUE(ReadSyncTypeJSON(std::nullopt, target).has_value());
  EXPECT_EQ(target, 1);
}

TEST(SyncType, TheEnumerationsJsonReaderIsTheStrictOne) {
  int32_t target = 0;
  ASSERT_TRUE(SyncType_UnmarshalJSON(&target, R"("unmanaged")").has_value());
  EXPECT_EQ(target, static_cast<int32_t>(SyncType::Unmanaged));
  auto bad = SyncType_UnmarshalJSON(&target, R"("Unmanagd")");
  ASSERT_FALSE(bad.has_value());
  EXPECT_EQ(bad.error().Text(), kSyncTypeError);
}

}  // namespace sync_type_test
}  // namespace tkctl::types::config
