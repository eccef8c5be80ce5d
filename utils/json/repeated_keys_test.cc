// Reading with every object member kept (resource documents), the compact text made from
// such a value, and the texts of scalars standing as keys.
#include <gtest/gtest.h>

#include <string>

#include "utils/json/kind.h"
#include "utils/json/limits.h"
#include "utils/json/repeated_keys.h"

namespace tkctl::utils::json {
namespace {

Result<Value> ParseAll(std::string_view text) { return Parse(text, {.keep_repeated_keys = true}); }

TEST(RepeatedKeys, KeptInOrder) {
  // Three members at the top, as the second "a" counts on its own; "x" repeats one level down, so
  // nested objects are covered too.
  auto doc = ParseAll(R"({"a":1,"b":{"x":1,"x":2},"a":3})");
  ASSERT_TRUE(doc);
  ASSERT_EQ(doc->size(), 3u);
  EXPECT_EQ(Dump(*doc), R"({"a":1,"b":{"x":1,"x":2},"a":3})");
  EXPECT_FALSE(ParseAll(R"({"a":1} x)"));
  EXPECT_FALSE(ParseAll(""));
}

TEST(RepeatedKeys, DeepestAcceptedAndOneMoreRefused) {
  // Lists nested exactly kMaxNesting deep; the pair of brackets put around them below adds the one
  // level too many.
  std::string ok = std::string(kMaxNesting, '[') + std::string(kMaxNesting, ']');
  auto doc = ParseAll(ok);
  ASSERT_TRUE(doc) << doc.error().Text();
  EXPECT_EQ(Dump(*doc), ok);
  auto deep = ParseAll("[" + ok + "]");
  ASSERT_FALSE(deep);
  // Unlike a syntax error in this mode, the depth refusal keeps its "json: " prefix.
  EXPECT_EQ(deep.error().Text(), "json: exceeded max depth");
}

TEST(ScalarText, Forms) {
  EXPECT_EQ(ScalarText(Value(true)), "true");
  EXPECT_EQ(ScalarText(Value(false)), "false");
  EXPECT_EQ(ScalarText(Value(8)), "8");
  EXPECT_EQ(ScalarText(Value(-12)), "-12");
  EXPECT_EQ(ScalarText(Value(1.30)), "1.3");
  // Nine decimals shrink to the digits that single precision needs.
  EXPECT_EQ(ScalarText(Value(1.123456789)), "1.1234568");
}

TEST(KindName, RawTextAndDomAgree) {
  // Covers each JSON kind, so the overload that reads raw text and the one that takes a value must
  // give the same name for it.
  for (const char* text : {R"("s")", "1.5", "-2", "true", "false", "null", "{}", "[]"}) {
    auto v = Parse(text);
    ASSERT_TRUE(v) << text;
    EXPECT_STREQ(KindName(std::string_view(text)), KindName(*v)) << text;
  }
  EXPECT_STREQ(KindName(std::string_view("{\"a\":1}")), "object");
  EXPECT_STREQ(KindName(Value::array()), "array");
  EXPECT_STREQ(KindName(Value(3u)), "number");
}

}  // namespace
}  // namespace tkctl::utils::json
