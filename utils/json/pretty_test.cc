#include "utils/json/pretty.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace tkctl::utils::json {
namespace {

TEST(Pretty, ShortArraysWithoutObjectsStayOnOneLine) {
  auto out = Pretty(R"({"name":"a","ports":[80,443],"nested":[[1,2],[3]],
    "objs":[{"a":1}],"empty":[],"eo":{},"num":1.50,"big":12345678901234567890})");
  ASSERT_TRUE(out) << out.error().Text();
  EXPECT_EQ(*out,
            "{\n"
            "  \"name\": \"a\",\n"
            "  \"ports\": [80, 443],\n"
            "  \"nested\": [[1, 2], [3]],\n"
            "  \"objs\": [\n"
            "    {\n"
            "      \"a\": 1\n"
            "    }\n"
            "  ],\n"
            "  \"empty\": [],\n"
            "  \"eo\": {},\n"
            "  \"num\": 1.50,\n"
            "  \"big\": 12345678901234567890\n"
            "}");
}

TEST(Pretty, WidthCountsIndentKeyAndLineBreak) {
  // "  \"k\": " is 7 columns; with the line break counted, 72 characters of array fit.
  std::string fits = "[";
  std::string too_long;
  // 35 one-digit values: 35 + 34*2 + 2 = 105 chars: too long.
  auto make = [](int n) {
    std::string s = "[";
    for (int i = 0; i < n; ++i) s += (i ? ",1" : "1");
    return s + "]";
  };
  // n values give 3n chars ("1, " each, minus 2, plus brackets): 3n.
  auto a = Pretty("{\"k\":" + make(24) + "}");  // 72 chars
  ASSERT_TRUE(a);
  EXPECT_NE(a->find("\"k\": [1, 1"), std::string::npos) << *a;
  auto b = Pretty("{\"k\":" + make(25) + "}");  // 75 chars: line of 82
  ASSERT_TRUE(b);
  EXPECT_NE(b->find("\"k\": [\n    1,"), std::string::npos) << *b;
  // At the top level the whole width is available.
  auto c = Pretty(make(26));  // 78 chars
  ASSERT_TRUE(c);
  EXPECT_EQ(c->find('\n'), std::string::npos);
}

TEST(Indent, KeepsTokensAndUsesTheGivenIndent) {
  auto out = Indent(R"( {"a":[1,2],"b":{"c":1e5},"d":[],"s":"x\"y"} )", "    ");
  ASSERT_TRUE(out);
  EXPECT_EQ(*out,
            "{\n"
            "    \"a\": [\n"
            "        1,\n"
            "        2\n"
            "    ],\n"
            "    \"b\": {\n"
            "        \"c\": 1e5\n"
            "    },\n"
            "    \"d\": [],\n"
            "    \"s\": \"x\\\"y\"\n"
            "}");
  EXPECT_EQ(*Indent("7", "  "), "7");
  EXPECT_EQ(*Compact(" { \"a\" : [ 1 , 2 ] } "), "{\"a\":[1,2]}");
}

// Written to a stream as it is made, a long text (many pieces) comes out byte for byte as
// the whole text; an invalid one writes nothing.
TEST(PrettyTo, WritesWhatPrettyReturnsAndNothingWhenInvalid) {
  std::string long_text = "[";
  for (int i = 0; i < 3000; ++i) {
    if (i > 0) long_text += ",";
    long_text += R"( {"name":"c)" + std::to_string(i) + R"(","ports":[80, 443],"deep":[[1],[{"a":"x<y"}]],"n":1.50} )";
  }
  long_text += "]";
  for (const std::string& text : {long_text, std::string(R"({"a":[1,2],"b":{}})"), std::string("7")}) {
    auto whole = Pretty(text);
    ASSERT_TRUE(whole);
    std::ostringstream out;
    ASSERT_TRUE(PrettyTo(out, text));
    EXPECT_EQ(out.str(), *whole);
  }
  EXPECT_GT(Pretty(long_text)->size(), size_t{4} << 16);  // several of the pieces written
  for (const char* bad : {"{", "[1,]", "", "{\"a\":}", "x"}) {
    std::ostringstream out;
    EXPECT_FALSE(PrettyTo(out, bad)) << bad;
    EXPECT_EQ(out.str(), "") << bad;
  }
}

TEST(Pretty, InvalidTextIsAnError) {
  for (const char* bad : {"{", "[1,]", "", "{\"a\":}", "x"}) {
    EXPECT_FALSE(Pretty(bad)) << bad;
    EXPECT_FALSE(Indent(bad, " ")) << bad;
  }
}

// A string is stepped over to its closing quote eight bytes at a time: escaped quotes and
// backslashes at any offset of a word, and blanks, commas and brackets inside the string, are
// written as they stand, and the blanks between tokens dropped.
TEST(Compact, StringsWithEscapesAtEveryOffsetOfAWord) {
  const char* pieces[] = {"\\\"", "\\\\", "\\\\\\\"", "\\n", "\\u00e9", " , ] } : ", "[{\\\"a\\\": 1}]"};
  for (size_t at = 0; at < 20; ++at) {
    for (const char* piece : pieces) {
      const std::string text = "\"" + std::string(at, 'a') + piece + std::string(at % 9, 'b') + "\"";
      const std::string spaced = "[ " + text + " , {\n \"k\" : " + text + " } ]";
      const std::string want = "[" + text + ",{\"k\":" + text + "}]";
      auto got = Compact(spaced);
      ASSERT_TRUE(got) << spaced;
      EXPECT_EQ(*got, want) << at << ": " << spaced;
      auto pretty = Pretty(spaced, {});
      ASSERT_TRUE(pretty) << spaced;
      EXPECT_EQ(*Compact(*pretty), want) << at << ": " << *pretty;
    }
  }
}

}  // namespace
}  // namespace tkctl::utils::json
