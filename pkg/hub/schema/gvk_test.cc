/*
 * Checks the version parser, the text forms and the JSON readers with inline documents. Failure
 * cases start from filled fields, so an unwanted assignment would show.
 */
#include "pkg/hub/schema/gvk.h"

#include <gtest/gtest.h>

namespace tkctl::hub::schema {
namespace {

// The number of slashes decides: "a/b/" has two and gives three empty parts, while "x.y/" has one
// and keeps its group and suffix with an empty version.
TEST(ParseAPIVersion, Table) {
  struct Case {
    std::string in, group, suffix, version;
  } cases[] = {
      {"infra.plexora/v3", "infra", "plexora", "v3"},
      {"a.b.c/v1", "a", "b.c", "v1"},
      {"group/v1", "group", "", "v1"},
      {"/v1", "", "", "v1"},
      {"g./v1", "g", "", "v1"},
      {"v1", "", "", ""},
      {"a/b/c", "", "", ""},
      {"a/b/", "", "", ""},
      {"", "", "", ""},
      {"x.y/", "x", "y", ""},
  };
  for (const auto& c : cases) {
    auto [g, s, v] = ParseAPIVersion(c.in);
    EXPECT_EQ(g, c.group) << c.in;
    EXPECT_EQ(s, c.suffix) << c.in;
    EXPECT_EQ(v, c.version) << c.in;
  }
}

TEST(APIGroupVersion, TextForms) {
  APIGroupVersion gv{"infra", "plexora", "v3"};
  EXPECT_EQ(gv.APIVersion(), "infra.plexora/v3");
  EXPECT_EQ(gv.String(), "infra.plexora/v3");
  auto gvk = gv.WithKind("Cluster");
  EXPECT_EQ(gvk.String(), "apiVersion=infra.plexora/v3, Kind=Cluster");
  EXPECT_EQ(gvk.APIGroupVersion(), gv);
  // Splitting and writing are not inverse for a group without a suffix: "group/v1" splits into
  // "group", "" and "v1", and writing adds the dot.
  auto [g, s, v] = ParseAPIVersion("group/v1");
  EXPECT_EQ((APIGroupVersion{g, s, v}).APIVersion(), "group./v1");
  EXPECT_EQ(APIGroupVersionKind{}.String(), "apiVersion=./, Kind=");
}

TEST(APIGroupVersionKind, ReadsHeadOnly) {
  APIGroupVersionKind gvk;
  // The kind comes before the apiVersion, and metadata.name is an array, which shows that neither
  // member order nor the types of other members matter.
  ASSERT_TRUE(gvk.UnmarshalJSON(R"({"kind":"Cluster","apiVersion":"infra.plexora/v3","metadata":{"name":[1,{"a":2}]}})"));
  EXPECT_EQ(gvk, (APIGroupVersionKind{"infra", "plexora", "v3", "Cluster"}));
}

TEST(APIGroupVersionKind, Errors) {
  APIGroupVersionKind gvk{"x", "y", "z", "K"};
  EXPECT_FALSE(gvk.UnmarshalJSON(R"({"kind":5,"apiVersion":"infra.plexora/v3"})"));
  EXPECT_EQ(gvk.Kind, "K");  // unchanged on failure
  EXPECT_FALSE(gvk.UnmarshalJSON("{not json"));
  // This text is valid JSON, so the failure comes from the object check in TypeMeta, not from the
  // parser.
  EXPECT_FALSE(gvk.UnmarshalJSON("[1]"));

  // A missing apiVersion is no error; a caller that needs one must test for empty fields.
  APIGroupVersionKind missing;
  ASSERT_TRUE(missing.UnmarshalJSON(R"({"kind":"Cluster"})"));
  EXPECT_EQ(missing, (APIGroupVersionKind{"", "", "", "Cluster"}));
}

TEST(TypeMeta, ExactNamesNullAndRepeats) {
  TypeMeta tm;
  // "ApiVersion" and "KIND" differ from the exact names in case and are skipped, as is the null
  // kind; "A" is then stored and replaced by "B".
  auto doc = utils::json::Parse(R"({"ApiVersion":"a/b","KIND":"X","kind":null,"apiVersion":"a.b/v1","kind":"A","kind":"B"})",
                               {.keep_repeated_keys = true});
  ASSERT_TRUE(doc);
  ASSERT_TRUE(tm.UnmarshalJSON(*doc));
  EXPECT_EQ(tm.APIVersion, "a.b/v1");
  EXPECT_EQ(tm.Kind, "B");  // the last of a repeated member wins
  EXPECT_EQ(tm.MarshalJSON(), R"({"apiVersion":"a.b/v1","kind":"B"})");
  EXPECT_EQ(TypeMeta{}.MarshalJSON(), R"({"apiVersion":"","kind":""})");
  TypeMeta fromNull;
  ASSERT_TRUE(fromNull.UnmarshalJSON(utils::json::Value(nullptr)));
  EXPECT_EQ(fromNull.Kind, "");
}

}  // namespace
}  // namespace tkctl::hub::schema
