/*
 * Pins the text helpers of utils to exact results, empty pieces and non-ASCII bytes included. The
 * split, trim and join cases sit in tables that one loop walks, so a new case is one more row; the
 * other tests spell out their calls. The two joins share one table because they differ only when
 * the first items are empty.
 */
#include "utils/strings.h"

#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

namespace tkctl::utils {
namespace {

TEST(Strings, EqualFoldFoldsAsciiLettersOnly) {
  EXPECT_TRUE(EqualFold("Terraform", "tERRAFORM"));
  EXPECT_TRUE(EqualFold("", ""));
  EXPECT_FALSE(EqualFold("gke", "gk"));
  // '[' (0x5B) and '{' (0x7B) differ by 0x20, just as 'A' and 'a' do, so a fold that merely
  // flipped that bit would match them.
  EXPECT_FALSE(EqualFold("[", "{"));  // '[' is 'Z' + 1: not a letter
  EXPECT_FALSE(EqualFold("\xc3\x89", "\xc3\xa9"));  // É and é: not ASCII
  // Compiles only while EqualFold stays usable in constant expressions.
  static_assert(EqualFold("Managed", "mANAGED"));
}

TEST(Strings, SplitAtKeepsEveryPiece) {
  using Parts = std::vector<std::string>;
  // A text with n separators gives n + 1 pieces: "" gives one empty piece rather than none, and
  // "a,b," ends in an empty one.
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
  // Bytes from 0x80 up pass through unchanged; only the T between them is lowered.
  EXPECT_EQ(ToLowerAscii(std::string_view("\xc3\x89T\xc3\x89")), "\xc3\x89t\xc3\x89");
  EXPECT_EQ(ToLowerAscii(""), "");
}

TEST(Strings, TrimStripsTheCutsetAtBothEnds) {
  const std::tuple<std::string_view, std::string_view, std::string_view> cases[] = {
      {"", kAsciiSpace, ""},
      {" \t\n\r\v\f", kAsciiSpace, ""},
      {"\f a b \v", kAsciiSpace, "a b"},
      {"a", kAsciiSpace, "a"},
      // Only ASCII white space: a no-break space (UTF-8) stays.
      {"\xc2\xa0x ", kAsciiSpace, "\xc2\xa0x"},
      // A cutset of spaces alone leaves the tabs.
      {" \tx\t ", " ", "\tx\t"},
  };
  for (const auto& [in, cutset, want] : cases) EXPECT_EQ(Trim(in, cutset), want) << in;
  // The call without a cutset strips newlines as well as spaces.
  EXPECT_EQ(Trim("\n x \n"), "x");
}

TEST(Strings, JoinsPutTheSeparatorBetweenItems) {
  using List = std::vector<std::string>;
  const std::tuple<List, std::string_view, std::string, std::string> cases[] = {
      // items, separator, Join, JoinFromFirstText
      {{}, ", ", "", ""},
      {{"a"}, ", ", "a", "a"},
      {{"a", "b", "c"}, ",", "a,b,c", "a,b,c"},
      {{"a", "", "b"}, ", ", "a, , b", "a, , b"},
      // Empty items at the front: only the second join leaves out their separators.
      {{"", "a"}, ", ", ", a", "a"},
      {{"", "", "a", ""}, "-", "--a-", "a-"},
      {{"", ""}, ", ", ", ", ""},
      {{"a", "b"}, "", "ab", "ab"},
  };
  for (const auto& [items, separator, joined, from_first] : cases) {
    EXPECT_EQ(Join(items, separator), joined);
    EXPECT_EQ(JoinFromFirstText(items, separator), from_first);
  }
}

}  // namespace
}  // namespace tkctl::utils
