/*
 * Runs both path languages, for the greater part over one shared document. Query cases compare the
 * value found with a parsed JSON text, so spacing does not matter, and a list of bad paths must
 * fail. Dotted cases cover presence, the splitting into steps and the text form of different kinds
 * of value, and check that reading a row once gives the same texts as reading it for each cell.
 */
#include "utils/jsonpath/jsonpath.h"

#include <gtest/gtest.h>

namespace tkctl::utils::jsonpath {
namespace {

// Parsed once and shared, which works because the tests only read it. The key with a point, the
// name with a quote and the null member serve the escape, quoting and presence cases.
const Value& Doc() {
  static const Value doc = *json::Parse(R"({
    "count": 3,
    "results": [
      {"name": "a", "id": 1, "tags": ["x", "y"], "spec": {"n": 2.5}},
      {"name": "b", "id": 2, "tags": []},
      {"name": "o'k", "id": 3}
    ],
    "a.b": {"c": true},
    "nothing": null
  })");
  return doc;
}

TEST(Lookup, QueryPaths) {
  struct {
    const char* path;
    const char* want;  // JSON of the result
  } cases[] = {
      {"$.count", "3"},
      {"$.results[0].name", "\"a\""},
      {"$.results[-1].id", "3"},
      {"$.results[1].tags", "[]"},
      {"$.results[*].name", "[\"a\",\"b\",\"o'k\"]"},
      {"$.results[0,2].id", "[1,3]"},
      {"$.results[1:].id", "[2,3]"},
      {"$.results[:1].id", "[1]"},
      {"$.results[?(@.name == 'b')].id", "[2]"},
      {"$.results[?(@.name == \"o'k\")].id", "[3]"},
      {"$.results[?(@.id > 1)].name", "[\"b\",\"o'k\"]"},
      {"$.results[?(@.spec)].name", "[\"a\"]"},
      {"$.results[?(@.spec.n >= 2.5)].id", "[1]"},
      {"$.results[*].spec.n", "[2.5]"},
      {"$['a.b'].c", "true"},
      {"$.nothing", "null"},
      {"$", "null"},
  };
  for (const auto& c : cases) {
    auto got = Lookup(Doc(), c.path);
    // The whole document is the expected result here, so the want text of this case is not used.
    if (std::string_view(c.path) == "$") {
      ASSERT_TRUE(got);
      EXPECT_EQ(*got, Doc());
      continue;
    }
    ASSERT_TRUE(got) << c.path << ": " << got.error().Text();
    EXPECT_EQ(*got, *json::Parse(c.want)) << c.path;
  }
}

TEST(Lookup, Errors) {
  // The list has 3 elements, so 3 and -4 lie just outside it; count is a number and has no
  // members; "results" lacks the leading $, and the last filter lacks its @.
  const char* bad[] = {"$.missing",          "$.results[3]",  "$.results[-4]", "$.count.x",
                       "$.results[0].nope",  "results",       "$..name",       "$.results[",
                       "$.results[x]",       "$.results[?(name == 1)]"};
  for (const char* p : bad) EXPECT_FALSE(Lookup(Doc(), p)) << p;
  EXPECT_EQ(Lookup(Doc(), "$.missing").error().Text(), "key error: missing not found in object");
}

TEST(Dotted, GetAndExists) {
  EXPECT_EQ(*Get(Doc(), "results.0.name"), "a");
  EXPECT_EQ(*Get(Doc(), "results.0.tags.1"), "y");
  EXPECT_EQ(*Get(Doc(), "results.#"), 3);
  EXPECT_EQ(*Get(Doc(), "a\\.b.c"), true);
  // A member holding null exists; only a path that leads nowhere does not.
  EXPECT_TRUE(Exists(Doc(), "nothing"));
  EXPECT_FALSE(Exists(Doc(), "results.5"));
  // A negative index counts from the end in query paths only.
  EXPECT_FALSE(Exists(Doc(), "results.-1"));
  EXPECT_FALSE(Exists(Doc(), "count.x"));
  EXPECT_FALSE(Exists(Doc(), ""));
}

TEST(Dotted, Steps) {
  using Steps = std::vector<std::string>;
  struct Case {
    std::string_view path;
    Steps steps;
  } cases[] = {
      {"metadata.name", {"metadata", "name"}}, {"a\\.b.c", {"a.b", "c"}}, {"", {""}},
      {"a..b", {"a", "", "b"}},                 {"a.", {"a", ""}},          {"x\\\\.y", {"x\\", "y"}},
      {"end\\", {"end\\"}},
  };
  for (const auto& c : cases) EXPECT_EQ(DottedSteps(c.path), c.steps) << c.path;
}

TEST(Dotted, TextForms) {
  const char* row = R"({"name":"n<1>","n":1234567890123,"f":1.50,"big":1e21,"ok":false,
      "none":null,"list":[1,"a"],"obj":{"k":"v"}})";
  EXPECT_EQ(GetText(row, "name"), "n<1>");
  EXPECT_EQ(GetText(row, "n"), "1234567890123");
  EXPECT_EQ(GetText(row, "f"), "1.5");
  EXPECT_EQ(GetText(row, "big"), "1000000000000000000000");
  EXPECT_EQ(GetText(row, "ok"), "false");
  EXPECT_EQ(GetText(row, "none"), "");
  EXPECT_EQ(GetText(row, "list"), "[1,\"a\"]");
  EXPECT_EQ(GetText(row, "obj"), "{\"k\":\"v\"}");
  EXPECT_EQ(GetText(row, "missing"), "");
  EXPECT_EQ(GetText("not json", "a"), "");
  // A row read once gives every cell the text would.
  auto parsed = json::Parse(row);
  ASSERT_TRUE(parsed);
  // The empty path is included: both forms find nothing and give the empty text.
  for (const char* path :
       {"name", "n", "f", "big", "ok", "none", "list", "obj", "obj.k", "list.1", "list.#", "missing", ""})
    EXPECT_EQ(ValueText(*parsed, path), GetText(row, path)) << path;
}

}  // namespace
}  // namespace tkctl::utils::jsonpath
