/*
 * Exercises the reader from single plain scalars up to whole streams, and the writer by reading
 * back what it emits. Most cases compare a loaded value with one parsed from a JSON literal, so
 * the expected type is checked along with the content. Refused input is checked through the error
 * text, whose prefixes and node limit are pinned here. The last test feeds randomly edited YAML
 * through load, write and load again.
 */
#include "utils/yaml/yaml.h"

#include <cmath>
#include <random>

#include <gtest/gtest.h>

namespace tkctl::utils::yaml {
namespace {

// Dereferences the parse result unchecked, so every expected text must be valid JSON; a plain text
// therefore needs its own quotes inside the literal.
Value J(const char* text) { return *json::Parse(text); }

TEST(ResolvePlain, Yaml11Scalars) {
  // The close pairs mark where one rule gives way to another: 010 is octal 8, but 09 has a digit
  // octal lacks and becomes the float 9.0. 18446744073709551615 still fits an unsigned 64-bit
  // integer, while 99999999999999999999 becomes a float and 1e400, too large for a double, stays a
  // text.
  struct {
    const char* in;
    const char* want;  // JSON of the resolved value
  } cases[] = {
      {"yes", "true"},      {"Y", "true"},         {"on", "true"},       {"True", "true"},
      {"no", "false"},      {"n", "false"},        {"OFF", "false"},     {"false", "false"},
      {"~", "null"},        {"null", "null"},      {"NULL", "null"},     {"", "null"},
      {"10", "10"},         {"-10", "-10"},        {"+7", "7"},          {"010", "8"},
      {"0o17", "15"},       {"0x1F", "31"},        {"0b101", "5"},       {"-0x10", "-16"},
      {"1_000", "1000"},    {"09", "9.0"},         {"1e3", "1000.0"},    {"1.5", "1.5"},
      {".5", "0.5"},        {"-1.", "-1.0"},       {"6.8523015e+5", "685230.15"},
      {"9223372036854775807", "9223372036854775807"},
      {"18446744073709551615", "18446744073709551615"},
      {"-9223372036854775808", "-9223372036854775808"},
      {"99999999999999999999", "1e+20"},
      {"1e400", "\"1e400\""},  {"0x", "\"0x\""},     {"1.2.3", "\"1.2.3\""},
      {"1:20", "\"1:20\""},    {"2001-12-14", "\"2001-12-14\""}, {"yess", "\"yess\""},
      {"+", "\"+\""},          {"-", "\"-\""},       {".", "\".\""},       {"abc", "\"abc\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ResolvePlain(c.in), J(c.want)) << c.in;
  }
  // NaN compares unequal even to itself, so it cannot go in the table above.
  EXPECT_TRUE(std::isnan(ResolvePlain(".nan").get<double>()));
  EXPECT_EQ(ResolvePlain("-.Inf").get<double>(), -INFINITY);
  EXPECT_EQ(ResolvePlain("+.inf").get<double>(), INFINITY);
}

TEST(LoadAll, QuotedAndBlockScalarsStayTexts) {
  auto docs = LoadAll(
      "a: yes\nb: 'yes'\nc: \"010\"\nd: 010\ne:\nf: !!str 12\ng: |\n  text\nh: 1.0\n"
      "i: [1, \"2\", three]\nj: {k: v}\n");
  ASSERT_TRUE(docs) << docs.error().Text();
  ASSERT_EQ(docs->size(), 1u);
  EXPECT_EQ((*docs)[0], J(R"({"a":true,"b":"yes","c":"010","d":8,"e":null,"f":"12",
      "g":"text\n","h":1.0,"i":[1,"2","three"],"j":{"k":"v"}})"));
  // Key order is the file's.
  EXPECT_EQ((*docs)[0].begin().key(), "a");
}

TEST(LoadAll, DocumentsAndEmptyDocuments) {
  struct {
    const char* in;
    size_t count;
  } cases[] = {
      {"", 0},
      {"# only a comment\n  \n", 0},
      {"a: 1\n", 1},
      {"---\na: 1\n", 1},
      {"a: 1\n---\n", 2},
      {"a: 1\n---\n---\nb: 2\n", 3},
      {"---\n", 1},
      {"- 1\n- 2\n---\nscalar\n", 2},
  };
  for (const auto& c : cases) {
    auto docs = LoadAll(c.in);
    ASSERT_TRUE(docs) << c.in;
    EXPECT_EQ(docs->size(), c.count) << c.in;
  }
  // The second "---" closes an empty document and the last one opens another, giving a, null, b,
  // null.
  auto docs = *LoadAll("a: 1\n---\n---\nb: 2\n---\n");
  ASSERT_EQ(docs.size(), 4u);
  EXPECT_TRUE(docs[1].is_null());
  EXPECT_TRUE(docs[3].is_null());
}

TEST(LoadAll, CoreBooleansOnly) {
  LoadOptions o;
  o.yaml11_booleans = false;
  auto v = *Load("a: yes\nb: NO\nc: y\nd: True\ne: false\nf: 010\ng: ~\n", o);
  EXPECT_EQ(v, J(R"({"a":"yes","b":"NO","c":"y","d":true,"e":false,"f":8,"g":null})"));
  EXPECT_EQ(ResolvePlain("on", o), "on");
}

TEST(LoadAll, KeysBecomeTexts) {
  // A key is resolved like a value and then turned into text: 010 becomes 8 and then "8". The
  // quoted "on" skips resolution and keeps its spelling.
  auto v = *Load("yes: 1\n010: 2\nnull: 3\n1.5: 4\n\"on\": 5\n");
  EXPECT_EQ(v, J(R"({"true":1,"8":2,"null":3,"1.5":4,"on":5})"));
}

TEST(LoadAll, MergeKeysAndAnchors) {
  auto v = *Load(
      "base: &b {x: 1, w: 2}\n"
      "other: &o {z: 3, x: 4}\n"
      "item:\n  w: 9\n  <<: [*b, *o]\n  x2: *b\n");
  // The item's own w (9) beats the merged 2, and x is 1 because *b comes before *o in the merge
  // list; only z is taken from *o.
  EXPECT_EQ(v["item"], J(R"({"w":9,"x":1,"z":3,"x2":{"x":1,"w":2}})"));
}

TEST(LoadAll, BadInputIsAnErrorNeverACrash) {
  const char* bad[] = {
      "a: [1, 2",          "a: b: c",        "{",
      "a: 'unterminated",  "a: &x [*x]",     "key: *nope", "a: !!int abc",
      "? [a]\n: b\n",      "a:\n\t- tab\n",
  };
  for (const char* b : bad) {
    auto r = LoadAll(b);
    EXPECT_FALSE(r) << b;
    if (!r) {
      EXPECT_EQ(r.error().Text().rfind("yaml: ", 0), 0u) << r.error().Text();
    }
  }
  auto r = LoadAll("a: [1, 2\n");
  EXPECT_EQ(r.error().Text().rfind("yaml: line ", 0), 0u) << r.error().Text();
}

TEST(LoadAll, ExpansionAndNestingAreBounded) {
  // Nine levels of ten aliases each would expand to a billion nodes.
  std::string laughs = "a: &a [x,x,x,x,x,x,x,x,x,x]\n";
  for (char c = 'b'; c <= 'j'; ++c) {
    laughs += std::string(1, c) + ": &" + c + " [";
    // Each level refers to the one before it, so the first round writes "b: &b [*a,*a,...]" and
    // every further level multiplies the expansion by ten.
    for (int i = 0; i < 10; ++i) laughs += std::string(i ? ",*" : "*") + static_cast<char>(c - 1);
    laughs += "]\n";
  }
  auto r = LoadAll(laughs);
  ASSERT_FALSE(r);
  // The node limit grows with the input, so the expected number is computed from the text's
  // length.
  EXPECT_EQ(r.error().Text(), "yaml: document contains excessive aliasing: it expands past " +
                                  std::to_string(250000 + 2 * laughs.size()) + " nodes");
  // No aliases here, and 5000 sequences stay far below the node limit, so it is the nesting bound
  // that refuses this.
  EXPECT_FALSE(LoadAll(std::string(5000, '[') + std::string(5000, ']')));
}

TEST(LoadAll, SurvivesMangledInput) {
  const std::string seed =
      "apiVersion: v1\nkind: Thing\nmetadata:\n  name: &n x\n  labels: {a: \"b\", c: 'd'}\n"
      "spec:\n  list:\n  - 1\n  - *n\n  - |\n    block\n  - [a, {b: c}]\n---\n- ? x\n  : y\n";
  // The fixed seed makes every run produce the same inputs, so a failure can be repeated.
  std::mt19937 rng(11);
  const char alphabet[] = "-:?[]{}&*!|>'\"#%@, \n\t.0x~\\";
  int accepted = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string s = seed;
    const int edits = 1 + static_cast<int>(rng() % 5);
    for (int e = 0; e < edits; ++e) {
      // Edits replace or insert but never delete, so the size cannot reach zero and the modulo
      // stays valid.
      const size_t at = rng() % s.size();
      if (rng() % 2) {
        // The subtraction leaves out the literal's terminating NUL.
        s[at] = alphabet[rng() % (sizeof alphabet - 1)];
      } else {
        s.insert(at, 1, alphabet[rng() % (sizeof alphabet - 1)]);
      }
    }
    auto r = LoadAll(s);
    if (!r) continue;
    ++accepted;
    // Whatever was read can be written and read back.
    for (const auto& doc : *r) {
      const std::string text = Marshal(doc);
      auto back = Load(text);
      // Only readability is required; the reloaded value is not compared with the first.
      ASSERT_TRUE(back) << text << "\nfrom:\n" << s;
    }
  }
  // Without this, a reader that refused everything would pass.
  EXPECT_GT(accepted, 0);
}

}  // namespace
}  // namespace tkctl::utils::yaml
