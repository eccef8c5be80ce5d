// The nesting limit: the deepest value a reader accepts is written back exactly and
// pretty-prints to a small text; one level more is refused by every entry point.
#include <gtest/gtest.h>

#include <string>

#include "utils/json/json.h"
#include "utils/json/limits.h"
#include "utils/json/pretty.h"

namespace tkctl::utils::json {
namespace {

// `depth` arrays, each holding the next (the innermost empty).
std::string NestedLists(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Objects and arrays in turn, `depth` levels in all, with a member at each object.
std::string NestedMixed(int depth) {
  std::string open, close;
  for (int i = 0; i < depth; ++i) {
    if (i % 2 == 0) {
      open += "{\"k\":";
      close = "}" + close;
    } else {
      open += "[1,";
      close = "]" + close;
    }
  }
  return open + "0" + close;
}

TEST(Nesting, DeepestAcceptedValueIsReadAndWrittenBack) {
  for (const std::string& text : {NestedLists(kMaxNesting), NestedMixed(kMaxNesting)}) {
    EXPECT_TRUE(Valid(text));
    auto v = Parse(text);
    ASSERT_TRUE(v) << v.error().Text();
    auto back = Marshal(*v);
    ASSERT_TRUE(back) << back.error().Text();
    EXPECT_EQ(*back, text);
    auto indented = Marshal(*v, {.indent = 2});
    ASSERT_TRUE(indented) << indented.error().Text();
    EXPECT_TRUE(Valid(*indented));
  }
}

TEST(Nesting, OneLevelMoreIsRefused) {
  for (const std::string& text : {NestedLists(kMaxNesting + 1), NestedMixed(kMaxNesting + 1)}) {
    EXPECT_FALSE(Valid(text));
    auto v = Parse(text);
    ASSERT_FALSE(v);
    EXPECT_EQ(v.error().Text(), "json: exceeded max depth");
    auto pretty = Pretty(text);
    ASSERT_FALSE(pretty);
    EXPECT_EQ(pretty.error().Text(), "json: exceeded max depth");
  }
}

TEST(Nesting, WriterRefusesValuesNoReaderWouldTakeBack) {
  // Built in code one level deeper than any reader accepts.
  Value v = Value::array();
  for (int i = 1; i < kMaxNesting + 1; ++i) v = Value::array({std::move(v)});
  auto text = Marshal(v);
  ASSERT_FALSE(text);
  EXPECT_EQ(text.error().Text(), "json: exceeded max depth");
  // One level less is written.
  Value ok = Value::array();
  for (int i = 1; i < kMaxNesting; ++i) ok = Value::array({std::move(ok)});
  auto written = Marshal(ok);
  ASSERT_TRUE(written) << written.error().Text();
  EXPECT_EQ(*written, NestedLists(kMaxNesting));
}

TEST(Nesting, PrettyPrintOfTheDeepestValueStaysSmall) {
  for (const std::string& text : {NestedLists(kMaxNesting), NestedMixed(kMaxNesting)}) {
    for (const std::string& indent : {std::string("  "), std::string("\t\t\t\t")}) {
      auto out = Indent(text, indent);
      ASSERT_TRUE(out) << out.error().Text();
      // About two lines per level, each indented as deep as it stands: the nesting limit keeps
      // this to a few megabytes even for a wide indent (9,999 levels once gave 200 MB).
      EXPECT_LE(out->size(), size_t{8} << 20) << indent.size();
      auto compact = Compact(*out);
      ASSERT_TRUE(compact) << compact.error().Text();
      EXPECT_EQ(*compact, text);
    }
    auto pretty = Pretty(text);
    ASSERT_TRUE(pretty) << pretty.error().Text();
    EXPECT_LE(pretty->size(), size_t{4} << 20);
  }
}

// Indentation follows the nesting all the way down, as any reader of indented JSON expects.
TEST(Nesting, IndentFollowsEveryLevel) {
  auto out = Indent(NestedLists(40), " ");
  ASSERT_TRUE(out) << out.error().Text();
  size_t widest = 0;
  size_t start = 0;
  while (start <= out->size()) {
    size_t end = out->find('\n', start);
    if (end == std::string::npos) end = out->size();
    std::string_view line(out->data() + start, end - start);
    widest = std::max(widest, line.find_first_not_of(' '));
    start = end + 1;
  }
  EXPECT_EQ(widest, size_t{39});
}

}  // namespace
}  // namespace tkctl::utils::json
