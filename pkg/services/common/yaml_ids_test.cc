// Hash ids read from YAML resource files: a hash-id text is a text, so one written without
// quotes is taken as written even when it looks like a number.
#include <string>

#include <gtest/gtest.h>

#include "pkg/services/hashid/hashid.h"
#include "proto/types/common/common.rec.h"

namespace tkctl::common {
namespace {

std::string HashText(int64_t n) { return *hashid::Encoder().Encode({n}); }

TEST(IdsInYaml, HashIdTextsWrittenBareAreTheirText) {
  types::common::TovikMeta m;
  auto r = m.UnmarshalYAML("id: 1234567\n");
  ASSERT_TRUE(r.has_value()) << r.error().Text();
  EXPECT_EQ(m.ID, "1234567");
  r = m.UnmarshalYAML("id: 0x12ab\n");
  ASSERT_TRUE(r.has_value()) << r.error().Text();
  EXPECT_EQ(m.ID, "0x12ab");
  r = m.UnmarshalYAML("id: \"7e10\"\n");
  ASSERT_TRUE(r.has_value()) << r.error().Text();
  EXPECT_EQ(m.ID, "7e10");

  // A number held as its hash-id text: an id whose text is all digits reads as that id.
  int64_t n = 0;
  while (n < 2000000 && HashText(n).find_first_not_of("0123456789") != std::string::npos) ++n;
  ASSERT_LT(n, 2000000) << "no hash-id text of digits only";
  types::common::RequestMeta meta;
  r = meta.UnmarshalYAML("accountid: " + HashText(n) + "\n");
  ASSERT_TRUE(r.has_value()) << HashText(n) << ": " << r.error().Text();
  EXPECT_EQ(meta.accountID, n);
  r = meta.UnmarshalYAML("accountid: '" + HashText(42) + "'\n");
  ASSERT_TRUE(r.has_value()) << r.error().Text();
  EXPECT_EQ(meta.accountID, 42);
}

}  // namespace
}  // namespace tkctl::common
