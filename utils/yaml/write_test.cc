#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "utils/json/repeated_keys.h"
#include "utils/yaml/yaml.h"

namespace tkctl::utils::yaml {
namespace {

Value Doc(const char* text) { return *json::Parse(text); }
// Same content, whatever the key order.
nlohmann::json Unordered(const Value& v) { return nlohmann::json::parse(v.dump()); }

TEST(Marshal, BlockStyleSortedWithListsAtKeyLevel) {
  auto v = Doc(R"({"kind":"Project","metadata":{"name":"p1","labels":{"b":"2","a":"1"}},
    "spec":{"items":[{"name":"x","ports":[80,443]},{"name":"y"}],"empty":{},"none":[],
    "nested":[[1,2],["a"]],"n":null,"t":true,"f":1.5,"i":-3}})");
  EXPECT_EQ(Marshal(v),
            "kind: Project\n"
            "metadata:\n"
            "  labels:\n"
            "    a: \"1\"\n"
            "    b: \"2\"\n"
            "  name: p1\n"
            "spec:\n"
            "  empty: {}\n"
            "  f: 1.5\n"
            "  i: -3\n"
            "  items:\n"
            "  - name: x\n"
            "    ports:\n"
            "    - 80\n"
            "    - 443\n"
            "  - name: \"y\"\n"
            "  \"n\": null\n"
            "  nested:\n"
            "  - - 1\n"
            "    - 2\n"
            "  - - a\n"
            "  none: []\n"
            "  t: true\n");
}

TEST(Marshal, FourBlankIndentAndFieldOrder) {
  auto v = Doc(R"({"b":{"c":{"d":1}},"a":[{"x":{"y":2}}]})");
  EmitOptions o;
  o.indent = 4;
  EXPECT_EQ(Marshal(v, o),
            "a:\n"
            "- x:\n"
            "      \"y\": 2\n"
            "b:\n"
            "    c:\n"
            "        d: 1\n");
  o.sort_keys = false;
  EXPECT_EQ(Marshal(v, o).substr(0, 2), "b:");
}

TEST(Marshal, TopLevelScalars) {
  EXPECT_EQ(Marshal(Value(nullptr)), "null\n");
  EXPECT_EQ(Marshal(Value("yes")), "\"yes\"\n");
  EXPECT_EQ(Marshal(Value(7)), "7\n");
  EXPECT_EQ(Marshal(Value::object()), "{}\n");
  EXPECT_EQ(Marshal(Value::array()), "[]\n");
  EXPECT_EQ(Marshal(Value(std::nan(""))), ".nan\n");
  EXPECT_EQ(Marshal(Value(-INFINITY)), "-.inf\n");
}

TEST(Marshal, QuotingForms) {
  struct {
    const char* in;
    const char* want;
  } cases[] = {
      {"plain text", "plain text"},
      {"yes", "\"yes\""},
      {"010", "\"010\""},
      {"1e3", "\"1e3\""},
      {"null", "\"null\""},
      {"~", "\"~\""},
      {"", "\"\""},
      {"0x1F", "\"0x1F\""},
      {"1:20", "\"1:20\""},
      {"2024-01-02", "\"2024-01-02\""},
      {".inf", "\".inf\""},
      {" lead", "' lead'"},
      {"trail ", "'trail '"},
      {"a: b", "'a: b'"},
      {"end:", "'end:'"},
      {"a #b", "'a #b'"},
      {"#c", "'#c'"},
      {"- item", "'- item'"},
      {"-item", "-item"},
      {"it's", "it's"},
      {"'q'", "'''q'''"},
      {"\"dq\"", "'\"dq\"'"},
      {"*ref", "'*ref'"},
      {"---", "'---'"},
      {"a:b", "a:b"},
      {"tab\there", "\"tab\\there\""},
      {"bell\x07", "\"bell\\a\""},
      {"caf\xc3\xa9", "caf\xc3\xa9"},
      // A byte that is not UTF-8 is written as U+FFFD, the character every writer gives it.
      {"bad\xff", "bad\xef\xbf\xbd"},
      {"\xef\xbf\xbd\xfe", "\xef\xbf\xbd\xef\xbf\xbd"},
      {"<<", "\"<<\""},
  };
  for (const auto& c : cases) {
    Value v = Value::object();
    v["k"] = c.in;
    EXPECT_EQ(Marshal(v), std::string("k: ") + c.want + "\n") << c.in;
  }
}

// The layout of resource documents: keys in byte order, each written once, texts never folded
// and quoted only in double quotes, plain wherever the output's own reader resolves them back.
TEST(Marshal, DoubleQuotedLayout) {
  EmitOptions o;
  o.byte_order = true;
  o.first_of_repeated_keys = true;
  o.width = 0;
  o.texts = TextStyle::kDouble;
  // A reader that knows no timestamps and takes only "on" for other than a text.
  o.resolve_plain = [](std::string_view s) { return s == "on" ? Value(true) : Value(std::string(s)); };
  struct {
    const char* in;
    const char* want;
  } cases[] = {
      {"plain text", "plain text"},
      {"2024-01-02", "2024-01-02"},
      {"yes", "yes"},
      {"on", "\"on\""},
      {"<<", "\"<<\""},
      {"a: b", "\"a: b\""},
      {"-item", "\"-item\""},
      {"=x", "\"=x\""},
      {"~x", "\"~x\""},
      {"it's", "it's"},
      {"one\ntwo", "\"one\\ntwo\""},
      {"del\x7F", "\"del\\x7F\""},
  };
  for (const auto& c : cases) {
    Value v = Value::object();
    v["k"] = c.in;
    EXPECT_EQ(Marshal(v, o), std::string("k: ") + c.want + "\n") << c.in;
  }
  auto repeated = json::Parse(R"({"b":1,"a10":{"x":2},"a2":3,"b":4})", {.keep_repeated_keys = true});
  ASSERT_TRUE(repeated);
  EXPECT_EQ(Marshal(*repeated, o), "a10:\n  x: 2\na2: 3\nb: 1\n");
  std::string words;
  for (int i = 0; i < 30; ++i) words += (i ? " word" : "word") + std::to_string(i);
  EXPECT_EQ(Marshal(Value::object({{"d", words}}), o), "d: " + words + "\n");
}

TEST(Marshal, MultiLineTexts) {
  Value v = Value::object();
  v["a"] = "one\ntwo";
  v["b"] = "one\n\ntwo\n";
  v["c"] = "x\n\n";
  v["d"] = "trailing \nspace";
  v["e"] = " lead\nx";
  EXPECT_EQ(Marshal(v),
            "a: |-\n  one\n  two\n"
            "b: |\n  one\n\n  two\n"
            "c: |+\n  x\n\n"
            "d: \"trailing \\nspace\"\n"
            "e: \" lead\\nx\"\n");
}

TEST(Marshal, LongPlainTextsFoldAtWidth) {
  Value v = Value::object();
  std::string words;
  for (int i = 0; i < 30; ++i) words += (i ? " word" : "word") + std::to_string(i);
  v["description"] = words;
  const std::string text = Marshal(v);
  EXPECT_NE(text.find("\n  word"), std::string::npos) << text;
  EXPECT_EQ(Load(text)->at("description"), words);
}

// A long text breaks at the first single blank between two word characters past the width,
// and at each such blank past the width after that; other blanks never.
TEST(Marshal, FoldsAtTheSameBlanksAsEver) {
  const std::string words = "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron pi";
  struct {
    std::string text;
    std::string want;
  } cases[] = {
      {words + " " + words, "nested:\n  description: alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu\n"
       "    nu xi omicron pi alpha beta gamma delta epsilon zeta eta theta iota kappa lambda\n    mu nu xi omicron pi\n"},
      {words + "  " + words + " -x " + words, "nested:\n  description: alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu\n"
       "    nu xi omicron pi  alpha beta gamma delta epsilon zeta eta theta iota kappa lambda\n"
       "    mu nu xi omicron pi -x alpha beta gamma delta epsilon zeta eta theta iota kappa\n    lambda mu nu xi omicron pi\n"},
      {std::string(90, 'w') + " tail end", "nested:\n  description: " + std::string(90, 'w') + "\n    tail end\n"},
      {words + " caf\xc3\xa9 " + words + " " + std::string(100, 'z'), "nested:\n  description: alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu\n"
       "    nu xi omicron pi caf\xc3\xa9 alpha beta gamma delta epsilon zeta eta theta iota kappa\n"
       "    lambda mu nu xi omicron pi " + std::string(100, 'z') + "\n"},
      {"short text", "nested:\n  description: short text\n"},
  };
  for (const auto& c : cases) {
    Value v = Value::object();
    v["nested"] = Value::object();
    v["nested"]["description"] = c.text;
    EXPECT_EQ(Marshal(v), c.want) << c.text;
  }
}

// The bytes a text's style depends on (a control byte, DEL, a byte of 0x80 or above, ':' or
// '#') are seen at any offset of the eight-byte words a text is looked at in: every such text
// comes back as the same text, as a key and as a value.
TEST(Marshal, StyleBytesAtEveryOffsetOfAWord) {
  const char* pieces[] = {":", ": ", " #", "#", "\x7f", "\x01", "\xc3\xa9", "\xe2\x80\xa8", "\n", "'", "\t"};
  for (size_t at = 0; at < 20; ++at) {
    for (const char* piece : pieces) {
      const std::string text = std::string(at, 'a') + piece + "z" + std::string(at % 9, 'b');
      Value doc = Value::object();
      doc[text] = text;
      const std::string written = Marshal(doc);
      auto back = Load(written);
      ASSERT_TRUE(back) << written;
      const std::string& want = text;
      EXPECT_EQ(back->size(), 1u) << written;
      if (back->is_object() && !back->empty()) {
        EXPECT_EQ(back->begin().key(), want) << at << " " << written;
        EXPECT_EQ(back->begin().value(), Value(want)) << at << " " << written;
      }
    }
  }
}

// Texts that look like other types must come back as the same texts.
TEST(Marshal, TextsSurviveWriteAndRead) {
  const char* texts[] = {
      "yes", "no", "on", "off", "y", "n", "Y", "N", "true", "False", "null", "Null", "~", "",
      "010", "0o17", "0x1F", "0b11", "1e3", "1E3", "1.5", ".5", "-1", "+1", "1_000", "09",
      ".inf", "-.inf", ".nan", "1:20", "2001-12-14", "2001-12-14t21:59:43.10-05:00", "<<",
      " lead", "trail ", "a: b", "a #b", "#c", "- x", "? x", ": x", "[a]", "{a: b}", "&a", "*a",
      "!t", "|", ">", "%d", "@x", "`x", "'", "\"", "---", "...", "a\nb", "a\n", "\n", "\n\n",
      " \n", "a \nb", "tab\t", "\x01\x02", "caf\xc3\xa9", "\xe2\x80\xa8", "x\r\ny", "\\",
      "key: value\nother: x\n", "- a\n- b", "=", "0", "-0", "00", "+.inf",
  };
  for (int indent : {2, 4}) {
    for (const char* t : texts) {
      Value doc = Value::object();
      doc[t] = t;
      doc["list"] = Value::array({t, Value::array({t})});
      doc["nested"] = Value::object();
      doc["nested"]["v"] = t;
      EmitOptions o;
      o.indent = indent;
      const std::string text = Marshal(doc, o);
      auto back = Load(text);
      ASSERT_TRUE(back) << text;
      EXPECT_EQ(Unordered(*back), Unordered(doc)) << "text: [" << t << "]\n" << text;
      // And as a whole document.
      auto top = Load(Marshal(Value(t), o));
      ASSERT_TRUE(top) << t;
      EXPECT_EQ(*top, Value(t)) << t;
    }
  }
}

TEST(Marshal, LongKeysAreExplicit) {
  const std::string key(1500, 'k');
  Value doc = Value::object();
  doc[key] = "v";
  doc["list"] = Value::array({Value::object({{key, Value::array({1})}})});
  const std::string text = Marshal(doc);
  EXPECT_EQ(text.rfind("? ", 0), 0u) << text.substr(0, 20);
  auto back = Load(text);
  ASSERT_TRUE(back) << back.error().Text();
  EXPECT_EQ(Unordered(*back), Unordered(doc));
}

TEST(Marshal, NumbersSurvive) {
  auto v = Doc(R"({"i":9223372036854775807,"u":18446744073709551615,"neg":-12,
      "f":0.1,"big":1e21,"small":1e-7,"whole":2.0})");
  auto back = Load(Marshal(v));
  ASSERT_TRUE(back);
  EXPECT_EQ((*back)["i"], v["i"]);
  EXPECT_EQ((*back)["u"], v["u"]);
  EXPECT_EQ((*back)["neg"], v["neg"]);
  EXPECT_EQ((*back)["f"].get<double>(), 0.1);
  EXPECT_EQ((*back)["big"].get<double>(), 1e21);
  EXPECT_EQ((*back)["small"].get<double>(), 1e-7);
  EXPECT_EQ((*back)["whole"].get<double>(), 2.0);
}

TEST(Marshal, GeneralFloatLayout) {
  Value v = Value::array({1e6, 123456.0, 1.5e-5, 0.0001, 1e-7, 2.0, 0.1, std::nan(""), -INFINITY});
  EmitOptions o;
  EXPECT_EQ(Marshal(v, o), "- 1000000\n- 123456\n- 0.000015\n- 0.0001\n- 1e-7\n- 2\n- 0.1\n- .nan\n- -.inf\n");
  o.floats = FloatLayout::kGeneral;
  const std::string text = Marshal(v, o);
  EXPECT_EQ(text, "- 1e+06\n- 123456\n- 1.5e-05\n- 0.0001\n- 1e-07\n- 2\n- 0.1\n- .nan\n- -.inf\n");
  // Every number reads back as written.
  auto back = Load(text);
  ASSERT_TRUE(back) << back.error().Text();
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ((*back)[i].get<double>(), v[i].get<double>()) << i;
}

TEST(NaturalLess, Order) {
  std::vector<std::string> keys = {"a10", "a2", "b", "A", "a", "_x", "a_", "a1b", "a1_", "10", "9"};
  std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return NaturalLess(a, b); });
  EXPECT_EQ(keys, (std::vector<std::string>{"_x", "9", "10", "A", "a", "a_", "a1b", "a1_", "a2", "a10", "b"}));
}

// Runs of 20 to 40 digits: past what 64 bits hold, they still order by value.
TEST(NaturalLess, LongDigitRunsOrderByValue) {
  const std::vector<std::string> sorted = {
      "k1",
      "k0000000000000000000000000000000000000001",  // value 1, written longer
      "k5",
      "k18446744073709551615",
      "k18446744073709551616",
      "k99999999999999999999",
      "k100000000000000000000",
      "k100000000000000000000x",
      "k1234567890123456789012345678901234567890",
      "k1234567890123456789012345678901234567891",
      "ka",
  };
  for (size_t i = 0; i < sorted.size(); ++i) {
    EXPECT_FALSE(NaturalLess(sorted[i], sorted[i])) << sorted[i];
    for (size_t j = i + 1; j < sorted.size(); ++j) {
      EXPECT_TRUE(NaturalLess(sorted[i], sorted[j])) << sorted[i] << " < " << sorted[j];
      EXPECT_FALSE(NaturalLess(sorted[j], sorted[i])) << sorted[j] << " < " << sorted[i];
    }
  }
}

// A strict weak order over keys mixing letters and digit runs of up to 40 digits, so that
// sorting never depends on the order keys came in.
TEST(NaturalLess, StrictWeakOrderWithLongDigitRuns) {
  std::mt19937 rng(5);
  std::vector<std::string> keys;
  for (int i = 0; i < 60; ++i) {
    std::string k = std::string(1, static_cast<char>('a' + rng() % 2));
    const int parts = 1 + static_cast<int>(rng() % 3);
    for (int p = 0; p < parts; ++p) {
      const size_t run = 1 + rng() % 40;
      for (size_t d = 0; d < run; ++d) k += static_cast<char>('0' + (rng() % 4 == 0 ? 0 : rng() % 10));
      if (p + 1 < parts) k += static_cast<char>('a' + rng() % 3);
    }
    keys.push_back(k);
  }
  auto less = [](const std::string& a, const std::string& b) { return NaturalLess(a, b); };
  for (const auto& a : keys) {
    EXPECT_FALSE(less(a, a)) << a;
    for (const auto& b : keys) {
      if (less(a, b)) {
        EXPECT_FALSE(less(b, a)) << a << " " << b;
      }
      for (const auto& c : keys) {
        if (less(a, b) && less(b, c)) {
          EXPECT_TRUE(less(a, c)) << a << " " << b << " " << c;
        }
        const bool ab = !less(a, b) && !less(b, a), bc = !less(b, c) && !less(c, b);
        if (ab && bc) {
          EXPECT_TRUE(!less(a, c) && !less(c, a)) << a << " " << b << " " << c;
        }
      }
    }
  }
}

// Writing sorts keys; reading keeps the written order, so a second write gives the same
// text whatever order the keys first came in.
TEST(Marshal, SortedKeysWithLongDigitRunsAreStable) {
  std::vector<std::string> keys = {
      "node5",  "node18446744073709551616", "node18446744073709551615", "node99999999999999999999",
      "node100000000000000000000", "node000000000000000000000000000000000000042",
      "node1234567890123456789012345678901234567890", "node42", "node7a", "node7b",
  };
  std::mt19937 rng(3);
  std::string first;
  for (int round = 0; round < 20; ++round) {
    std::shuffle(keys.begin(), keys.end(), rng);
    Value doc = Value::object();
    for (const auto& k : keys) doc[k] = k.size();
    const std::string text = Marshal(doc);
    auto back = Load(text);
    ASSERT_TRUE(back) << back.error().Text();
    EXPECT_EQ(Marshal(*back), text);
    if (round == 0) first = text;
    EXPECT_EQ(text, first);
  }
  EXPECT_EQ(first.substr(0, first.find("node18446744073709551615")),
            "node5: 5\nnode7a: 6\nnode7b: 6\nnode42: 6\nnode000000000000000000000000000000000000042: 43\n");
}

// The YAML of a JSON text written from its tokens is the YAML of the value the text reads
// as, byte for byte, under each layout; a text the reader refuses fails with its error.
TEST(MarshalJsonText, SameBytesAsTheValueItReadsAs) {
  const std::string long_text = "a long text of many words " + std::string(40, 'w') +
                                " that is folded past the eightieth column of its line, twice over if need be";
  std::vector<std::string> texts = {
      R"({"kind":"ClusterList","items":[{"metadata":{"name":"a","labels":{"b10":"x","b9":"y","B":"z"}},
          "spec":{"n":[1,-2,0,-0,123456789012345678,1234567890123456789,18446744073709551615,
          18446744073709551616,-9223372036854775808,1.50,2e3,1e21,0.000001,1E-7,-0.0],
          "empty":{},"none":[],"nested":[[1,[2,[]]],[{}],[{"a":null,"b":true,"c":false}]]}}],
          "apiVersion":"v3"})",
      // Escapes, characters the JSON writer escapes, non-ASCII, surrogate pairs, control
      // characters and texts that need quotes in YAML.
      R"({"s":"a \u003cb\u003e \u0026 c","e":"\u00e9t\u00e9 \ud83d\ude00","q":"say \"hi\"\\\/",
          "c":"tab\there\r\n","z":"\u0000\u001f","u":"\u2028","k\u003e":"key with escape",
          "yes":"yes","n":"010","t":"2024-03-05","nl":"one\ntwo\n","colon":"a: b","dash":"- x",
          "sp":" lead","empty":"","tilde":"~","num":"1e3"})",
      // Long texts and keys, as members and as items.
      "{\"long\":\"" + long_text + "\",\"list\":[\"" + long_text + "\"],\"" + std::string(1100, 'k') + "\":1}",
      // Blanks between every token.
      " { \"b\" : [ 1 , { \"x\" : \"y\" } , [ ] ] ,\n\t\"a\" : { } }\r\n",
      // Scalars at the top.
      "\"top text\"", "42", "-1.5", "null", "true", "[]", "{}", "[[]]",
      // Texts the token walk leaves to the reader: repeated keys (sorted or not), invalid
      // UTF-8, a lone surrogate, deep nesting.
      R"({"a":1,"b":2,"a":3})", R"({"x":{"k":"v","k":"w"}})", "{\"bad\":\"\xff\xfe\"}",
      std::string(300, '[') + std::string(300, ']'),
      // Texts the reader refuses.
      R"({"a":1,})", R"({"a" 1})", R"(["\ud800"])", R"(["\q"])", "[01]", "{\"a\":1} x", "", "[1,2", "\"\t\"",
      R"({"a":tru})", "1e999",
  };
  // A byte to look at (a quote or a backslash of an escape, a control byte, a byte of 0x80 or
  // above, valid or not) at every offset of the eight-byte words a text is stepped over in.
  for (const char* piece : {"\\\"", "\\n", "\\u00e9", "\x01", "\xc3\xa9", "\xff", "\\\xc3\xa9"}) {
    for (size_t at = 0; at < 20; ++at) {
      const std::string run(at, 'a');
      texts.push_back("{\"k" + run + piece + "\":\"" + run + piece + std::string(at % 9, 'b') + "\"}");
    }
  }
  EmitOptions natural;
  EmitOptions record;
  record.sort_keys = false;
  record.floats = FloatLayout::kGeneral;
  record.indent = 4;
  EmitOptions bytes;
  bytes.byte_order = true;
  bytes.texts = TextStyle::kDouble;
  bytes.width = 0;
  for (const EmitOptions* o : {&natural, &record, &bytes}) {
    for (const std::string& text : texts) {
      auto value = json::Parse(text);
      auto written = MarshalJsonText(text, *o);
      if (!value) {
        ASSERT_FALSE(written) << text;
        EXPECT_EQ(written.error().Text(), value.error().Text()) << text;
        continue;
      }
      ASSERT_TRUE(written) << text << ": " << written.error().Text();
      EXPECT_EQ(*written, Marshal(*value, *o)) << text;
    }
  }
}

}  // namespace
}  // namespace tkctl::utils::yaml
