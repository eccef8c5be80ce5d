// Hostile YAML texts: each is refused (or read) quickly, with an error naming the limit.
#include <string>

#include <gtest/gtest.h>

#include "utils/yaml/hostile_texts.h"
#include "utils/yaml/yaml.h"

namespace tkctl::utils::yaml {
namespace {

bool StartsWith(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

using hostile::BillionLaughs;
using hostile::CopiesOfALongText;
using hostile::NestedLists;

std::string NestedMappings(size_t depth) {
  std::string doc;
  for (size_t i = 0; i < depth; ++i) doc += std::string(i, ' ') + "k:\n";
  doc += std::string(depth, ' ') + "leaf\n";
  return doc;
}

TEST(Limits, AliasExpansionIsBoundedInNodes) {
  ASSERT_LT(BillionLaughs().size(), 380u);
  auto r = LoadAll(BillionLaughs());
  ASSERT_FALSE(r);
  EXPECT_TRUE(StartsWith(r.error().Text(), "yaml: document contains excessive aliasing: it expands past "))
      << r.error().Text();
  EXPECT_NE(r.error().Text().find(" nodes"), std::string::npos) << r.error().Text();
}

TEST(Limits, AliasExpansionIsBoundedInBytes) {
  const std::string doc = CopiesOfALongText();
  ASSERT_LT(doc.size(), 200u * 1024);
  auto r = LoadAll(doc);
  ASSERT_FALSE(r);
  EXPECT_TRUE(StartsWith(r.error().Text(), "yaml: document contains excessive aliasing: it expands past "))
      << r.error().Text();
  EXPECT_NE(r.error().Text().find(" bytes"), std::string::npos) << r.error().Text();

  // A handful of copies is an ordinary document.
  auto few = Load("text: &t " + std::string(100 * 1024, 'x') + "\ncopies: [*t, *t, *t]\n");
  ASSERT_TRUE(few) << few.error().Text();
  EXPECT_EQ((*few)["copies"][2].get_ref<const std::string&>().size(), 100u * 1024);
}

TEST(Limits, AnchorsNestedInAnchorsArePaidFor) {
  // Each anchor keeps a copy of what it holds; a thousand anchors around one long text
  // would copy it a thousand times.
  std::string doc;
  for (int i = 0; i < 900; ++i) doc += std::string(static_cast<size_t>(i), ' ') + "k: &a" + std::to_string(i) + "\n";
  doc += std::string(900, ' ') + "x: " + std::string(200 * 1024, 'y') + "\n";
  auto r = Load(doc);
  ASSERT_FALSE(r);
  EXPECT_TRUE(StartsWith(r.error().Text(), "yaml: document contains excessive aliasing")) << r.error().Text();
}

TEST(Limits, BudgetCoversTheWholeStream) {
  // Each document alone stays within the budget; together they would not.
  std::string doc_one = "t: &t " + std::string(64 * 1024, 'x') + "\nc: [";
  for (int i = 0; i < 40; ++i) doc_one += i ? ",*t" : "*t";
  doc_one += "]\n";
  ASSERT_TRUE(LoadAll(doc_one));
  std::string stream;
  for (int i = 0; i < 30; ++i) stream += "---\n" + doc_one;
  auto r = LoadAll(stream);
  ASSERT_FALSE(r);
  EXPECT_TRUE(StartsWith(r.error().Text(), "yaml: document contains excessive aliasing")) << r.error().Text();
}

TEST(Limits, NestingStopsAtAThousandLevels) {
  for (auto make : {NestedLists, NestedMappings}) {
    auto deepest = Load(make(kMaxNesting));
    ASSERT_TRUE(deepest) << deepest.error().Text();
    auto too_deep = Load(make(kMaxNesting + 1));
    ASSERT_FALSE(too_deep);
    EXPECT_EQ(too_deep.error().Text(), "yaml: exceeded max depth of nesting (1000 levels)");
  }
  EXPECT_EQ(kMaxNesting, 1000u);
  // What was read at the deepest level is all there.
  const Value doc = *Load(NestedMappings(kMaxNesting));
  const Value* v = &doc;
  for (size_t i = 0; i < kMaxNesting; ++i) v = &(*v)["k"];
  EXPECT_EQ(*v, "leaf");
}

TEST(Limits, TextMustBeUtf8) {
  struct {
    const char* name;
    std::string text;
    size_t byte;
  } cases[] = {
      {"lone continuation byte", "a: b\x80z\n", 4},
      {"truncated sequence", "a: \xC3", 3},
      {"invalid lead byte", "a: \xFF\n", 3},
      {"overlong encoding", "a: \xC0\xAF\n", 3},
      {"surrogate", "a: \xED\xA0\x80\n", 3},
      {"beyond U+10FFFF", "a: \xF4\x90\x80\x80\n", 3},
      {"in a key", "k\xE2\x82: 1\n", 3},
      {"in a quoted text", "a: \"x\xE9y\"\n", 6},
  };
  for (const auto& c : cases) {
    auto r = LoadAll(c.text);
    ASSERT_FALSE(r) << c.name;
    EXPECT_TRUE(StartsWith(r.error().Text(), "yaml: invalid UTF-8 at byte " + std::to_string(c.byte) + ": "))
        << c.name << ": " << r.error().Text();
  }
  // Multi-byte characters are fine anywhere.
  auto ok = Load("\xC3\xA9t\xC3\xA9: \xE2\x82\xAC \xF0\x9F\x98\x80\n");
  ASSERT_TRUE(ok) << ok.error().Text();
  EXPECT_EQ((*ok)["\xC3\xA9t\xC3\xA9"], "\xE2\x82\xAC \xF0\x9F\x98\x80");
}

TEST(Limits, WideMappingsAndRepeatedKeys) {
  // Members are set by key through an index: the last value of a repeated key wins, in the
  // place where the key was first given, and a merge never overrides a member.
  std::string doc = "base: &b {m0: merged, extra: from-base}\nwide:\n";
  const int n = 50000;
  for (int i = 0; i < n; ++i) doc += "  m" + std::to_string(i) + ": " + std::to_string(i) + "\n";
  doc += "  m7: again\n  <<: *b\n";
  auto v = Load(doc);
  ASSERT_TRUE(v) << v.error().Text();
  const Value& wide = (*v)["wide"];
  ASSERT_EQ(wide.size(), static_cast<size_t>(n) + 1);
  EXPECT_EQ(wide["m7"], "again");
  EXPECT_EQ(wide["m0"], 0);
  EXPECT_EQ(wide["extra"], "from-base");
  auto it = wide.begin();
  std::advance(it, 7);
  EXPECT_EQ(it.key(), "m7");
  EXPECT_EQ((--wide.end()).key(), "extra");
}

}  // namespace
}  // namespace tkctl::utils::yaml
