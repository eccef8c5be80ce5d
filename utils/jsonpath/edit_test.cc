// Edits by dotted path: what Set creates on the way, what Delete leaves alone, and the
// refusals that leave the document unchanged.
#include <gtest/gtest.h>

#include "utils/jsonpath/edit.h"

namespace tkctl::utils::jsonpath {
namespace {

using json::Value;

// Value::parse throws on malformed text, so a mistyped literal fails the test instead of yielding
// a value.
Value J(const char* text) { return Value::parse(text); }

TEST(JsonPathEdit, SetCreatesWhatIsMissing) {
  struct Case {
    const char* doc;
    const char* path;
    Value value;
    const char* want;
  };
  // A step 0 is read by what it meets: pools is missing in the second case, so 0 makes a list,
  // while m is an object in the last, so 0 is its key. Index 2 in [1] pads position 1 with null.
  const Case cases[] = {
      {"{}", "a.b", 1, R"({"a":{"b":1}})"},
      {"{}", "pools.0.count", 3, R"({"pools":[{"count":3}]})"},
      {R"({"pools":[{"count":1,"mode":"x"}]})", "pools.0.count", 5, R"({"pools":[{"count":5,"mode":"x"}]})"},
      {R"({"l":[1]})", "l.2", true, R"({"l":[1,null,true]})"},
      {R"({"a":null})", "a.b", "t", R"({"a":{"b":"t"}})"},
      {R"({"a.b":{}})", R"(a\.b.c)", 1, R"({"a.b":{"c":1}})"},
      {R"({"m":{"0":"x"}})", "m.0", "y", R"({"m":{"0":"y"}})"},
  };
  for (const auto& c : cases) {
    Value doc = J(c.doc);
    ASSERT_TRUE(Set(doc, c.path, c.value)) << c.path;
    EXPECT_EQ(doc, J(c.want)) << c.path;
  }
}

TEST(JsonPathEdit, DeleteRemovesOnlyWhatIsThere) {
  Value doc = J(R"({"spec":{"internal":{"x":1},"pools":[{"minCount":1,"maxCount":2}]}})");
  ASSERT_TRUE(Delete(doc, "spec.internal"));
  ASSERT_TRUE(Delete(doc, "spec.pools.0.minCount"));
  // This path and the next lead nowhere, by a missing key and by an index past the end, and still
  // succeed.
  ASSERT_TRUE(Delete(doc, "spec.absent.deeper"));
  ASSERT_TRUE(Delete(doc, "spec.pools.5.x"));
  EXPECT_EQ(doc, J(R"({"spec":{"pools":[{"maxCount":2}]}})"));
}

TEST(JsonPathEdit, StepsThroughScalarsAreRefusedAndChangeNothing) {
  Value doc = J(R"({"a":"text","l":[1]})");
  const Value before = doc;
  // Three different refusals: a step into a text, a step on a list that is no index, and a step
  // into a number reached through a list.
  for (const char* path : {"a.b", "l.x", "l.0.b"}) {
    auto set = Set(doc, path, 1);
    ASSERT_FALSE(set) << path;
    EXPECT_FALSE(set.error().Text().empty());
    EXPECT_EQ(doc, before) << path;
  }
  EXPECT_FALSE(Delete(doc, "a.b"));
  EXPECT_EQ(doc, before);
}

}  // namespace
}  // namespace tkctl::utils::jsonpath
