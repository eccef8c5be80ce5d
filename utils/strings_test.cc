#include "utils/strings.h"

#include <gtest/gtest.h>

namespace tkctl::utils {
namespace {

TEST(Strings, EqualFoldFoldsAsciiLettersOnly) {
  EXPECT_TRUE(EqualFold("Terraform", "tERRAFORM"));
  EXPECT_TRUE(EqualFold("", ""));
  EXPECT_FALSE(EqualFold("gke", "gk"));
  EXPECT_FALSE(EqualFold("[", "{"));  // '[' is 'Z' + 1: not a letter
  EXPECT_FALSE(EqualFold("\xc3\x89", "\xc3\xa9"));  // É and é: not ASCII
  static_assert(EqualFold("Managed", "mANAGED"));
}

TEST(Strings, SplitAtKeepsEveryPiece) {
  using Parts = std::vector<std::string>;
  const struct {
    const char* text;
    char sep;
    Parts want;
  } cases[] = {
      {"a,b", ',', {"a", "b"}},         {"a,,b", ',', {"a", "", "b"}}, {",", ',', {"", ""}},
      {"", ',', {""}},                  {"abc", ',', {"abc"}},         {"a/b/c", '/', {"a", "b", "c"}},
      {"a,b,", ',', {"a", "b", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitAt(c.text, c.sep), c.want) << c.text;
}

TEST(Strings, ToLowerAsciiLowersAsciiLettersOnly) {
  EXPECT_EQ(ToLowerAscii(std::string("Node-Pools_ONLY@Z")), "node-pools_only@z");
  EXPECT_EQ(ToLowerAscii(std::string_view("\xc3\x89T\xc3\x89")), "\xc3\x89t\xc3\x89");
  EXPECT_EQ(ToLowerAscii(""), "");
}

}  // namespace
}  // namespace tkctl::utils
