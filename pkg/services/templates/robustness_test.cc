// No template text may crash the engine: random and mutated texts must either parse
// and execute or fail with an error value.
#include <cstdlib>
#include <random>

#include <gtest/gtest.h>

#include "pkg/services/funcmap/funcmap.h"
#include "pkg/services/templates/template.h"

namespace tkctl::templates {
namespace {

// RandomFragmentSequencesNeverCrash joins these with nothing between them, so "{{", "if", " " and
// ".a" give "{{if .a". That is why a lone blank is an entry. Some entries are incomplete on
// purpose, such as a single quote mark or backquote, and "\xff" is not valid UTF-8 by itself,
// while "\xc3\xa9" is. 9223372036854775808 is one more than a signed 64-bit integer holds.
const char* const kFragments[] = {
    "{{", "}}", "{{-", " -}}", "{{/*", "*/}}", " ", ".", ".a", ".a.b", "$", "$x", "$x :=", "$x =",
    ":=", "=", ",", "|", "(", ")", "if", "else", "end", "range", "with", "break", "continue",
    "define", "template", "block", "nil", "true", "false", "\"", "\"s\"", "`", "`raw`", "'", "'c'",
    "\\", "1", "-1", "0x1F", "1e9", "1.5", "0b", "_", "9223372036854775808", "and", "or", "not",
    "len", "index", "slice", "print", "printf", "println", "eq", "ne", "lt", "le", "gt", "ge",
    "html", "urlquery", "call", "\"%d %s %v %[2]q %*d %.*f %!\"", "text", "\n", "\xff", "\xc3\xa9", "{", "}",
    "$i, $v :=", "$.a", ".list", ".m", "-", "+", "%", "0", "00", "1_0", "(.a)", ".a.b.c.d",
    // Library functions (the renderer offers them to every template).
    "ip_math", "ip4_inc", "ip6_next", "ip4_add", "ip6_join", "ip_ints", "substr", "iindex", "IntSlice",
    "split", "join", "replace", "trim_", "basename", "dirname", "from_int", "hex_to_int", "to_int",
    "cleanser", "identifier", "title", "keynext", "div_", "mod", "inc", "list", "debug", "\"[+1].[%0]\"",
    "\"10.0.0.1\"", "\"fe80::1\"", "300", "-129", "65536", "\"(\"", "\"%04x\"",
};

// More iterations for longer runs: TKCTL_FUZZ_ITERATIONS=1000000.
int Iterations() {
  // Both random tests take their count from here. A text with no leading number reads as 0, and
  // their loops then try nothing.
  const char* v = std::getenv("TKCTL_FUZZ_ITERATIONS");
  return v ? std::atoi(v) : 20000;
}

// The keys match the field names in the fragments and seeds. In .a.b.c.d the path reaches the
// number 1 at b, so the engine must also cope with a field asked of something that is not a map.
Value SampleData() {
  return FromJson(nlohmann::ordered_json::parse(
      R"({"a": {"b": 1, "c": [1, "x", null]}, "list": [1, 2, 3], "m": {"k": "v"}, "s": "text", "n": null})"));
}

// Either outcome passes; what is checked is the form of the error. rfind with position 0 matches
// only at the start, so a parse error must begin with the template's name.
void TryTemplate(const std::string& text, const Value& data) {
  auto t = Template::Parse("fuzz", text, funcmap::FuncMap());
  if (t) {
    auto out = t->Execute(data);
    if (!out) {
      EXPECT_FALSE(out.error().Text().empty());
    }
  } else {
    EXPECT_EQ(t.error().Text().rfind("template: fuzz:", 0), 0u) << text;
  }
}

TEST(RobustnessTest, RandomFragmentSequencesNeverCrash) {
  funcmap::SetSleeper([](std::chrono::milliseconds) {});
  // The constant seed makes each run draw the same texts, so a failing one comes back on the next
  // run.
  std::mt19937 rng(12345);
  Value data = SampleData();
  for (int i = 0, iterations = Iterations(); i < iterations; ++i) {
    std::string text;
    int n = 1 + rng() % 14;
    for (int k = 0; k < n; ++k) text += kFragments[rng() % std::size(kFragments)];
    TryTemplate(text, data);
  }
}

TEST(RobustnessTest, RandomBytesAndMutationsNeverCrash) {
  std::mt19937 rng(777);
  Value data = SampleData();
  // The last two literals have no comma between them and form one text, so there are four seeds.
  const std::string seeds[] = {
      "{{range $i, $v := .list}}{{if eq $v 2}}{{break}}{{end}}{{printf \"%03d\" $v}}{{else}}none{{end}}",
      "{{with .a}}{{.b}}{{else with .m}}{{.k}}{{end}}{{$x := index .a.c 1}}{{$x = slice .s 1 3}}{{$x}}",
      "{{- /* c */ -}}{{ (len .list) | printf \"%v %T\" }}{{ and .n (not .s) }}{{ or .n `r` }}",
      "{{ ip_math \"[+1,*R].[].x.[-1]\" \"10.1.2.3\" | ip_split | join \":\" }}{{ substr -3 9 .s }}"
      "{{ ip4_add 3 10 5 -7 (ip_ints \"1.2.3.4\") | ip4_join }}{{ basename \"a/b.c\" \"c\" }}",
  };
  const std::string alphabet = "{}()$.|:=, \"'`\\-+/*0123456789abcdefxyz_\n\t%";
  for (int i = 0, iterations = Iterations(); i < iterations; ++i) {
    std::string text = seeds[rng() % std::size(seeds)];
    int edits = 1 + rng() % 6;
    // An erase can leave the text empty, and the remainder by text.size() below would then divide
    // by zero.
    for (int e = 0; e < edits && !text.empty(); ++e) {
      size_t at = rng() % text.size();
      switch (rng() % 4) {
        // erase stops at the end of the text, so a count of 4 at the last byte removes just that
        // byte.
        case 0: text.erase(at, 1 + rng() % 4); break;
        case 1: text.insert(at, 1, alphabet[rng() % alphabet.size()]); break;
        case 2: text[at] = static_cast<char>(rng() % 256); break;
        // substr returns a separate string of up to 7 bytes, so the text can be inserted into
        // itself.
        case 3: text.insert(at, text.substr(rng() % text.size(), rng() % 8)); break;
      }
    }
    TryTemplate(text, data);
  }
}

// Nesting of 5000 levels must come back as a parse error, for parentheses and for blocks alike,
// while 50 blocks must still work. A change to the depth limit has to stay between these.
TEST(RobustnessTest, DeepNestingFailsCleanly) {
  std::string parens = "{{" + std::string(5000, '(') + "1" + std::string(5000, ')') + "}}";
  auto t = Template::Parse("deep", parens);
  ASSERT_FALSE(t);
  EXPECT_NE(t.error().Text().find("max expression depth exceeded"), std::string::npos);
  std::string ifs;
  for (int i = 0; i < 5000; ++i) ifs += "{{if 1}}";
  for (int i = 0; i < 5000; ++i) ifs += "{{end}}";
  EXPECT_FALSE(Template::Parse("deep", ifs));
  std::string ok;
  for (int i = 0; i < 50; ++i) ok += "{{if 1}}";
  ok += "x";
  for (int i = 0; i < 50; ++i) ok += "{{end}}";
  auto t2 = Template::Parse("ok", ok);
  ASSERT_TRUE(t2);
  EXPECT_EQ(*t2->Execute(Value()), "x");
}

}  // namespace
}  // namespace tkctl::templates
