// The spellings the loader keeps of plain scalars that resolved to numbers or booleans.
#include <map>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "utils/yaml/yaml.h"

namespace tkctl::utils::yaml {
namespace {

using Texts = std::map<std::string, std::string, std::less<>>;

// Loads one document with spellings switched on and returns its set. A failed load is reported by
// the expectations but does not stop the test, so an empty set stands in where front() would read
// an empty vector.
PlainTexts LoadTexts(const char* text) {
  std::vector<PlainTexts> texts;
  LoadOptions o;
  o.plain_texts = &texts;
  auto v = Load(text, o);
  EXPECT_TRUE(v) << text << ": " << v.error().Text();
  EXPECT_EQ(texts.size(), 1u) << text;
  return texts.empty() ? PlainTexts() : texts.front();
}

TEST(PlainTexts, NumbersAndBooleansAsWritten) {
  auto t = LoadTexts(
      "version: 1.10\n"
      "enabled: yes\n"
      "id: 007\n"
      "num: 1e3\n"
      "tag: true\n"
      "hex: 0x1F\n"
      "big: 1_000\n"
      "inf: -.Inf\n"
      "none: ~\n"
      "empty:\n"
      "word: null\n"
      "text: plain\n"
      "quoted: \"1.10\"\n"
      "single: 'yes'\n"
      "tagged: !!int 5\n"
      "str: !!str 12\n"
      "block: |\n  010\n"
      "list: [1.10, x, 0o17, ~]\n"
      "deep: {a/b: 010, t~x: {\"\": on}}\n");
  // Places are JSON pointers: "/" in a key is written ~1 and "~" is written ~0, so a/b stands at
  // /deep/a~1b, and an empty key leaves a trailing slash. Nulls, quoted, block and explicitly
  // tagged scalars have no entry, nor do plain scalars that stay texts.
  EXPECT_EQ(t.values, (Texts{
                          {"/version", "1.10"},
                          {"/enabled", "yes"},
                          {"/id", "007"},
                          {"/num", "1e3"},
                          {"/tag", "true"},
                          {"/hex", "0x1F"},
                          {"/big", "1_000"},
                          {"/inf", "-.Inf"},
                          {"/list/0", "1.10"},
                          {"/list/2", "0o17"},
                          {"/deep/a~1b", "010"},
                          {"/deep/t~0x/", "on"},
                      }));
  EXPECT_TRUE(t.keys.empty());
  ASSERT_NE(t.ValueAt("/version"), nullptr);
  EXPECT_EQ(*t.ValueAt("/version"), "1.10");
  // A place without a kept spelling gives null, whether a text or a YAML null stands there.
  EXPECT_EQ(t.ValueAt("/text"), nullptr);
  EXPECT_EQ(t.ValueAt("/none"), nullptr);
}

TEST(PlainTexts, TheLoadedValueIsTheSameWithOrWithoutThem) {
  const char* doc = "a: 1.10\nb: [yes, 007]\nc: &c {d: 1e3}\ne: *c\nf: {<<: *c, g: 0x10}\n1.50: on\n";
  std::vector<PlainTexts> texts;
  LoadOptions o;
  o.plain_texts = &texts;
  auto with = Load(doc, o);
  auto without = Load(doc);
  ASSERT_TRUE(with && without);
  EXPECT_EQ(*with, *without);
  // The number alone cannot tell 1.10 from 1.1; the trailing zero lives only in the spelling.
  EXPECT_EQ((*with)["a"], Value(1.1));
  // Without this the comparison above could hold merely because nothing was recorded.
  EXPECT_FALSE(texts.front().empty());
}

TEST(PlainTexts, KeysThatWereNotTexts) {
  // Keys stand in the document as their text ("1.1", "true", "8"); their spelling is kept at
  // the member's place, beside the spelling of the value.
  auto t = LoadTexts("labels:\n  1.10: 2.50\n  yes: b\n  010: c\n  \"2.0\": d\n  ~: e\n");
  // The quoted "2.0" was a text already and ~ is a null, so neither leaves a key spelling. 010 is
  // read as octal, hence the place /labels/8.
  EXPECT_EQ(t.keys, (Texts{{"/labels/1.1", "1.10"}, {"/labels/true", "yes"}, {"/labels/8", "010"}}));
  EXPECT_EQ(t.values, (Texts{{"/labels/1.1", "2.50"}}));
  ASSERT_NE(t.KeyAt("/labels/true"), nullptr);
  EXPECT_EQ(*t.KeyAt("/labels/true"), "yes");
  EXPECT_EQ(t.KeyAt("/labels/2.0"), nullptr);
}

TEST(PlainTexts, AliasesAndMergesCarryTheSpellingsTheyCopy) {
  auto t = LoadTexts(
      "base: &b {v: 1.10, w: [on, 2.0]}\n"
      "one: &s 0o17\n"
      "other: &o {v: 9, z: 3.0, 1.5: k}\n"
      "copy: *b\n"
      "two: *s\n"
      "item:\n"
      "  own: 1.0\n"
      "  <<: [*b, *o]\n"
      "again:\n"
      "  <<: *b\n"
      "  v: 2.50\n"
      "inline:\n"
      "  <<: {q: 010}\n"
      "&k 007: x\n"
      "keyed: {*k : val}\n");
  // A copied spelling is filed under the place of the alias or merge as well as that of the
  // anchor: 1.10 from /base/v shows up again at /copy/v and /item/v. Spellings follow the same
  // precedence as the values, or a place would pair one mapping's number with another's text.
  EXPECT_EQ(t.values, (Texts{
                          {"/base/v", "1.10"},
                          {"/base/w/0", "on"},
                          {"/base/w/1", "2.0"},
                          {"/one", "0o17"},
                          {"/other/v", "9"},
                          {"/other/z", "3.0"},
                          {"/copy/v", "1.10"},
                          {"/copy/w/0", "on"},
                          {"/copy/w/1", "2.0"},
                          {"/two", "0o17"},
                          {"/item/own", "1.0"},
                          {"/item/v", "1.10"},  // the first mapping merged wins
                          {"/item/w/0", "on"},
                          {"/item/w/1", "2.0"},
                          {"/item/z", "3.0"},
                          {"/again/w/0", "on"},
                          {"/again/w/1", "2.0"},
                          {"/again/v", "2.50"},  // the mapping's own key wins
                          {"/inline/q", "010"},
                      }));
  // Key spellings travel too: the merge brings 1.5 into item, and the alias *k used as a key
  // brings 007 to /keyed/7.
  EXPECT_EQ(t.keys, (Texts{{"/other/1.5", "1.5"}, {"/item/1.5", "1.5"}, {"/7", "007"}, {"/keyed/7", "007"}}));
}

TEST(PlainTexts, AKeyGivenAgainDropsWhatItsEarlierValueLeft) {
  auto t = LoadTexts("a: {x: 1.5, y: 2.5}\na: {y: text}\nb: 1.0\nb: 2.00\n");
  // The second a replaces the whole mapping, so /a/x must go although the new value has no x, and
  // /a/y now holds a text. For b only the later spelling remains.
  EXPECT_EQ(t.values, (Texts{{"/b", "2.00"}}));
}

TEST(PlainTexts, OneSetPerDocument) {
  std::vector<PlainTexts> texts;
  LoadOptions o;
  o.plain_texts = &texts;
  // The third document is empty, since nothing stands between its separator and the next.
  auto docs = LoadAll("a: 1.10\n---\n- yes\n---\n---\nb: text\n", o);
  ASSERT_TRUE(docs);
  ASSERT_EQ(docs->size(), 4u);
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0].values, (Texts{{"/a", "1.10"}}));
  EXPECT_EQ(texts[1].values, (Texts{{"/0", "yes"}}));
  // Documents without spellings still get a set, which keeps texts[i] matched to document i.
  EXPECT_TRUE(texts[2].empty());
  EXPECT_TRUE(texts[3].empty());
  // Load: the first document's only; a scalar document is its own place.
  ASSERT_TRUE(Load("1.10\n---\nb: 2.0\n", o));
  ASSERT_EQ(texts.size(), 1u);
  // The empty pointer names the document's root.
  EXPECT_EQ(texts[0].values, (Texts{{"", "1.10"}}));
  ASSERT_TRUE(Load("", o));
  // An empty input loads, yet holds no document, so there is no set at all.
  EXPECT_TRUE(texts.empty());
  // A failed read leaves nothing from an earlier one.
  ASSERT_TRUE(Load("a: 1.5\n", o));
  // The load before this one filled the vector, so an empty result shows that failure clears it,
  // including the spelling of a read before the error.
  ASSERT_FALSE(Load("a: 1.5\nb: [\n", o));
  EXPECT_TRUE(texts.empty());
}

// The input is about 220 KB, but each of the 4000 items lies below 40 keys of over 1000 bytes. One
// place is thus more than 40,000 bytes long, and all of them together would take some 160 MB.
TEST(PlainTexts, WideDeepDocumentsAreBounded) {
  // Every scalar's place repeats the long keys above it; what that would cost is refused.
  std::string doc;
  std::string indent;
  for (int depth = 0; depth < 40; ++depth) {
    doc += indent + std::string(1000, 'k') + std::to_string(depth) + ":\n";
    indent += " ";
  }
  // The items are indented one blank deeper than the last key, which makes them its sequence.
  for (int i = 0; i < 4000; ++i) doc += indent + "- 1\n";
  std::vector<PlainTexts> texts;
  LoadOptions o;
  o.plain_texts = &texts;
  auto v = Load(doc, o);
  ASSERT_FALSE(v);
  EXPECT_EQ(v.error().Text(), "yaml: document too large to keep the spellings of its scalars");
  EXPECT_TRUE(Load(doc));  // without spellings it is an ordinary document
}

// Keeping spellings never changes what is read, even from mangled documents, and every
// spelling kept stands at a number or boolean of the document read.
TEST(PlainTexts, MangledDocumentsReadTheSameWithSpellings) {
  const std::string seed =
      "a: 1.10\nb: &b {c: yes, d: [007, x, 1e3]}\ne:\n  c: 2.5\n  <<: *b\n  f: on\n  1.5: 010\n"
      "g: *b\nh: [*b, {<<: [*b], i: 0x1F}]\n---\n- ? 2.0\n  : n\n";
  // A fixed seed gives the same documents on each run, so a failure can be repeated.
  std::mt19937 rng(7);
  const char alphabet[] = "-:?[]{}&*<!|>'\"#, \n.01x~/b";
  int kept = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string s = seed;
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
      const size_t at = rng() % s.size();
      // An edit overwrites or inserts and never removes, so the text cannot become empty and the
      // modulo above stays valid.
      if (rng() % 2) {
        // sizeof counts the closing NUL of the array; taking one off keeps it from being picked.
        s[at] = alphabet[rng() % (sizeof alphabet - 1)];
      } else {
        s.insert(at, 1, alphabet[rng() % (sizeof alphabet - 1)]);
      }
    }
    std::vector<PlainTexts> texts;
    LoadOptions o;
    o.plain_texts = &texts;
    auto with = LoadAll(s, o);
    auto without = LoadAll(s);
    // Asking for spellings may neither make a readable text fail nor let a broken one pass, and
    // the error must be the same as well.
    ASSERT_EQ(with.has_value(), without.has_value()) << s;
    if (!with) {
      EXPECT_EQ(with.error().Text(), without.error().Text()) << s;
      continue;
    }
    ASSERT_EQ(*with, *without) << s;
    ASSERT_EQ(texts.size(), with->size()) << s;
    for (size_t d = 0; d < texts.size(); ++d) {
      for (const auto& [place, text] : texts[d].values) {
        const Value& doc = (*with)[d];
        const Value::json_pointer pointer(place);
        // Checked before at(), which throws for a place that is not there.
        ASSERT_TRUE(doc.contains(pointer)) << place << " in\n" << s;
        const Value& v = doc.at(pointer);
        EXPECT_TRUE(v.is_number() || v.is_boolean()) << place << " = " << v.dump() << " in\n" << s;
        // Resolving the spelling afresh must give the value at its place, which catches spellings
        // filed under the wrong place or left over from a replaced value.
        EXPECT_EQ(v, ResolvePlain(text)) << place << " in\n" << s;
        ++kept;
      }
      for (const auto& [place, text] : texts[d].keys) {
        ASSERT_TRUE((*with)[d].contains(Value::json_pointer(place))) << place << " in\n" << s;
        // Keys that were texts to begin with are not recorded, so a kept spelling has to resolve
        // to something else.
        EXPECT_FALSE(ResolvePlain(text).is_string()) << place << " in\n" << s;
      }
    }
  }
  // Guards against an idle test: if nearly all mangled texts were refused, the loops above would
  // check almost nothing and still pass.
  EXPECT_GT(kept, 1000);
}

TEST(PointerTo, EscapesTildeAndSlash) {
  EXPECT_EQ(PointerTo("", "a"), "/a");
  // Only the added key is escaped; the parent is a finished pointer, and escaping its slash again
  // would break it.
  EXPECT_EQ(PointerTo("/a", "b/c~d"), "/a/b~1c~0d");
  EXPECT_EQ(PointerTo("/a", ""), "/a/");
  // The size_t form appends a sequence index.
  EXPECT_EQ(PointerTo("/a", size_t{3}), "/a/3");
}

}  // namespace
}  // namespace tkctl::utils::yaml
