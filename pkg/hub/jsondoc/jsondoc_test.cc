#include "pkg/hub/jsondoc/jsondoc.h"

#include <gtest/gtest.h>

#include <vector>

namespace tkctl::hub::jsondoc {
namespace {

TEST(Parse, KeepsRepeatedKeysInOrder) {
  auto doc = Parse(R"({"a":1,"b":{"x":1,"x":2},"a":3})");
  ASSERT_TRUE(doc);
  ASSERT_EQ(doc->size(), 3u);
  EXPECT_EQ(Dump(*doc), R"({"a":1,"b":{"x":1,"x":2},"a":3})");
  EXPECT_FALSE(Parse(R"({"a":1} x)"));
  EXPECT_FALSE(Parse(""));
}

TEST(ScalarText, Forms) {
  EXPECT_EQ(ScalarText(Json(true)), "true");
  EXPECT_EQ(ScalarText(Json(false)), "false");
  EXPECT_EQ(ScalarText(Json(8)), "8");
  EXPECT_EQ(ScalarText(Json(-12)), "-12");
  EXPECT_EQ(ScalarText(Json(1.30)), "1.3");
  EXPECT_EQ(ScalarText(Json(1.123456789)), "1.1234568");
}

TEST(MatchField, ExactThenFold) {
  EXPECT_EQ(MatchField("name", {"Name", "name"}), 1);
  EXPECT_EQ(MatchField("NAME", {"id", "name"}), 1);
  EXPECT_EQ(MatchField("nam", {"name"}), -1);
}

TEST(Readers, StrictTypes) {
  std::string s = "keep";
  ReadOptions strict, yaml{.scalars_to_text = true};
  ASSERT_TRUE(ReadString(Json(nullptr), "f", strict, s));
  EXPECT_EQ(s, "keep");
  EXPECT_FALSE(ReadString(Json(1), "f", strict, s));
  ASSERT_TRUE(ReadString(Json(1), "f", yaml, s));
  EXPECT_EQ(s, "1");
  EXPECT_FALSE(ReadString(Json::array(), "f", yaml, s));

  long long i = 0;
  EXPECT_FALSE(ReadInt64(Json(1.5), "n", i));
  EXPECT_FALSE(ReadInt64(Json("1"), "n", i));
  EXPECT_FALSE(ReadInt64(Json(18446744073709551615ull), "n", i));
  ASSERT_TRUE(ReadInt64(Json(9007199254740993ll), "n", i));
  EXPECT_EQ(i, 9007199254740993ll);
  int j = 0;
  EXPECT_FALSE(ReadInt32(Json(3000000000ll), "n", j));
  bool b = false;
  EXPECT_FALSE(ReadBool(Json(1), "b", b));
}

TEST(Base64, RoundTrip) {
  for (std::string s : std::vector<std::string>{"", "a", "ab", "abc", "abcd", std::string("\0\xff\x10", 3)}) {
    auto d = Base64Decode(Base64Encode(s));
    ASSERT_TRUE(d) << s;
    EXPECT_EQ(*d, s);
  }
  EXPECT_EQ(Base64Encode("hello"), "aGVsbG8=");
  EXPECT_FALSE(Base64Decode("aGVsbG8"));
  EXPECT_FALSE(Base64Decode("a=VsbG8="));
}

}  // namespace
}  // namespace tkctl::hub::jsondoc
