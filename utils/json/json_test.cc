#include "utils/json/json.h"
#include "utils/json/append.h"
#include "utils/json/fields.h"
#include "utils/json/pretty.h"
#include "utils/json/repeated_keys.h"

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tkctl::utils::json {
namespace {

struct FloatCase {
  double in;
  const char* want;
};

TEST(FormatFloat64, ShortestFormWithExponentOnlyAtTheEnds) {
  const FloatCase cases[] = {
      {0, "0"},
      {-0.0, "-0"},
      {1, "1"},
      {-1, "-1"},
      {0.5, "0.5"},
      {0.1, "0.1"},
      {1.5e-3, "0.0015"},
      {1e-6, "0.000001"},
      {1e-5, "0.00001"},
      {9.99e-7, "9.99e-7"},
      {1e-7, "1e-7"},
      {1.234e-10, "1.234e-10"},
      {1e6, "1000000"},
      {1234567, "1234567"},
      {1e15, "1000000000000000"},
      {1e20, "100000000000000000000"},
      {123456789012345678901.0, "123456789012345680000"},
      {1e21, "1e+21"},
      {1.5e300, "1.5e+300"},
      {-2.5e21, "-2.5e+21"},
      {3.14159, "3.14159"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {std::numeric_limits<double>::denorm_min(), "5e-324"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatFloat64(c.in), c.want) << c.want;
    // What is written reads back as the same number.
    if (c.in != 0) {
      EXPECT_EQ(std::strtod(FormatFloat64(c.in).c_str(), nullptr), c.in) << c.want;
    }
  }
}

TEST(FormatFloatPlain, NeverAnExponent) {
  EXPECT_EQ(FormatFloatPlain(1e21), "1000000000000000000000");
  EXPECT_EQ(FormatFloatPlain(1.5e-7), "0.00000015");
  EXPECT_EQ(FormatFloatPlain(1234567.5), "1234567.5");
}

TEST(FormatFloatG, ExponentBelowMinusFourOrFromSix) {
  const FloatCase cases[] = {
      {0, "0"},
      {-0.0, "-0"},
      {1, "1"},
      {0.1, "0.1"},
      {0.0001, "0.0001"},
      {0.00012345, "0.00012345"},
      {1.5e-5, "1.5e-05"},
      {1e-5, "1e-05"},
      {-9.99e-7, "-9.99e-07"},
      {123456, "123456"},
      {999999.5, "999999.5"},
      {1e6, "1e+06"},
      {1234567, "1.234567e+06"},
      {-2.5e21, "-2.5e+21"},
      {1e100, "1e+100"},
      {1.234e-100, "1.234e-100"},
      {3.14159, "3.14159"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {std::numeric_limits<double>::denorm_min(), "5e-324"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatFloatG(c.in), c.want) << c.want;
    if (c.in != 0) {
      EXPECT_EQ(std::strtod(FormatFloatG(c.in).c_str(), nullptr), c.in) << c.want;
    }
  }
  EXPECT_EQ(FormatFloatG(std::nan("")), "NaN");
  EXPECT_EQ(FormatFloatG(-std::numeric_limits<double>::infinity()), "-Inf");
}

TEST(FormatFloatG32, ShortestDigitsOfTheFloat32) {
  struct {
    float in;
    const char* want;
  } cases[] = {
      {0.1f, "0.1"},
      {1.0f / 3.0f, "0.33333334"},
      {16777216.0f, "1.6777216e+07"},
      {1e6f, "1e+06"},
      {1.5e-5f, "1.5e-05"},
      {3.4028235e38f, "3.4028235e+38"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFloatG32(c.in), c.want);
  // The double nearest to 0.1f is not written as 0.1.
  EXPECT_EQ(FormatFloatG(static_cast<double>(0.1f)), "0.10000000149011612");
}

TEST(FormatFloat32, ShortestForFloat32) {
  struct {
    float in;
    const char* want;
  } cases[] = {
      {0.1f, "0.1"},
      {1.0f / 3.0f, "0.33333334"},
      {16777216.0f, "16777216"},
      {1e-7f, "1e-7"},
      {1e21f, "1e+21"},
      {3.4028235e38f, "3.4028235e+38"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFloat32(c.in), c.want);
}

TEST(Marshal, IntegersStayExact) {
  const char* texts[] = {"9007199254740993", "-9223372036854775808", "18446744073709551615",
                         "1000000", "0", "-1"};
  for (const char* t : texts) {
    auto v = Parse(t);
    ASSERT_TRUE(v) << v.error().Text();
    EXPECT_EQ(*Marshal(*v), t);
  }
}

TEST(Marshal, FloatsFromTextTakeTheShortestForm) {
  struct {
    const char* in;
    const char* want;
  } cases[] = {
      {"1.0", "1"}, {"1e15", "1000000000000000"}, {"1e-05", "0.00001"}, {"2.50", "2.5"},
      {"1E21", "1e+21"}, {"0.0000001", "1e-7"}, {"-0.0", "-0.0"},
  };
  for (const auto& c : cases) {
    auto v = Parse(c.in);
    ASSERT_TRUE(v);
    EXPECT_EQ(*Marshal(*v), c.want) << c.in;
  }
}

TEST(Marshal, NonFiniteFails) {
  Value v = Value::object();
  v["x"] = std::nan("");
  auto r = Marshal(v);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "json: unsupported value: NaN");
  EXPECT_EQ(Marshal(Value(-INFINITY)).error().Text(), "json: unsupported value: -Inf");
}

TEST(AppendQuoted, Escapes) {
  struct {
    std::string in;
    bool html;
    const char* want;
  } cases[] = {
      {"plain", true, R"("plain")"},
      {"a<b>&c", true, R"("a\u003cb\u003e\u0026c")"},
      {"a<b>&c", false, R"("a<b>&c")"},
      {"q\"b\\", true, R"("q\"b\\")"},
      {"\n\r\t\b\f", true, R"("\n\r\t\b\f")"},
      {std::string("\x01\x1f\x7f", 3), true, "\"\\u0001\\u001f\x7f\""},
      {std::string("nul\0x", 5), true, R"("nul\u0000x")"},
      {"\xe2\x80\xa8 \xe2\x80\xa9", false, R"("\u2028 \u2029")"},
      {"caf\xc3\xa9 \xf0\x9f\x98\x80", true, "\"caf\xc3\xa9 \xf0\x9f\x98\x80\""},
      {"bad\xff" "x", true, "\"bad\xef\xbf\xbdx\""},
      {"\xc0\x80", true, "\"\xef\xbf\xbd\xef\xbf\xbd\""},  // overlong
      {"\xed\xa0\x80", true, "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},  // surrogate
      {"\xe2\x82", true, "\"\xef\xbf\xbd\xef\xbf\xbd\""},  // truncated
      // U+FFFD itself is spelt as a bad byte is, so that the text read back writes the same.
      {"\xef\xbf\xbd\x98", true, "\"\xef\xbf\xbd\xef\xbf\xbd\""},
      // Escapes at both ends of the text and between long runs of plain bytes.
      {"\"a long run of plain text\u00e9, then <one> more\\", true,
       "\"\\\"a long run of plain text\xc3\xa9, then \\u003cone\\u003e more\\\\\""},
      {"run\xe2\x80\xa8run\xffrun\n", false, "\"run\\u2028run\xef\xbf\xbdrun\\n\""},
  };
  for (const auto& c : cases) EXPECT_EQ(Quote(c.in, c.html), c.want) << c.want;
}

// A byte to escape (or a multi-byte character to check) is written as it is alone at any
// offset of the eight-byte words a text's scanners step over.
TEST(AppendQuoted, EscapesAtEveryOffsetOfAWord) {
  struct {
    std::string in;
    bool html;
    std::string want;  // without the quotes
  } pieces[] = {
      {"\"", true, "\\\""},           {"\\", false, "\\\\"},          {"\n", true, "\\n"},
      {std::string("\0", 1), true, "\\u0000"}, {"\x1f", false, "\\u001f"}, {"\x7f", true, "\x7f"},
      {"<", true, "\\u003c"},          {"<", false, "<"},              {"&>", true, "\\u0026\\u003e"},
      {"\xc3\xa9", true, "\xc3\xa9"},  {"\xe2\x80\xa8", false, "\\u2028"}, {"\xff", true, "\xef\xbf\xbd"},
  };
  for (size_t at = 0; at < 20; ++at) {
    const std::string before(at, 'a');
    const std::string after(at % 9, 'b');
    for (const auto& p : pieces) {
      EXPECT_EQ(Quote(before + p.in + after, p.html), "\"" + before + p.want + after + "\"") << at << ": " << p.want;
    }
  }
}

TEST(Marshal, KeyOrderAndIndents) {
  auto v = Parse(R"({"b":1,"a":{"z":[1,"x",null,true],"e":{},"l":[]}})");
  ASSERT_TRUE(v);
  EXPECT_EQ(*Marshal(*v), R"({"b":1,"a":{"z":[1,"x",null,true],"e":{},"l":[]}})");
  WriteOptions sorted;
  sorted.sort_keys = true;
  EXPECT_EQ(*Marshal(*v, sorted), R"({"a":{"e":{},"l":[],"z":[1,"x",null,true]},"b":1})");
  WriteOptions two;
  two.indent = 2;
  EXPECT_EQ(*Marshal(*v, two),
            "{\n"
            "  \"b\": 1,\n"
            "  \"a\": {\n"
            "    \"z\": [\n"
            "      1,\n"
            "      \"x\",\n"
            "      null,\n"
            "      true\n"
            "    ],\n"
            "    \"e\": {},\n"
            "    \"l\": []\n"
            "  }\n"
            "}");
  WriteOptions three;
  three.indent = 3;
  three.sort_keys = true;
  EXPECT_EQ(*Marshal(*Parse(R"({"b":[1],"a":2})"), three), "{\n   \"a\": 2,\n   \"b\": [\n      1\n   ]\n}");
  WriteOptions one;
  one.indent = 1;
  EXPECT_EQ(*Marshal(*Parse(R"({"k":"<v>"})"), one), "{\n \"k\": \"\\u003cv\\u003e\"\n}");
}

TEST(Parse, InvalidUtf8AndDuplicateKeys) {
  auto v = Parse("{\"a\":\"x\xffy\"}");
  ASSERT_TRUE(v);
  EXPECT_EQ((*v)["a"], "x\xef\xbf\xbdy");
  EXPECT_TRUE(Valid("\"\xc3\x28\""));
  // The last of repeated keys wins, as every JSON reader of the platform does it.
  EXPECT_EQ(*Marshal(*Parse(R"({"a":1,"b":2,"a":3})")), R"({"a":3,"b":2})");
}

TEST(Parse, ErrorsAreValues) {
  const char* bad[] = {"", "{", "[1,]", "{\"a\" 1}", "tru", "1 2", "\"\\x\"", "{\"a\":1}}", "nan"};
  for (const char* b : bad) {
    auto r = Parse(b);
    EXPECT_FALSE(r) << b;
    if (!r) {
      EXPECT_EQ(r.error().Text().rfind("json: ", 0), 0u) << r.error().Text();
    }
    EXPECT_FALSE(Valid(b)) << b;
  }
  EXPECT_FALSE(Parse(std::string(20000, '[') + std::string(20000, ']')));
  EXPECT_TRUE(Parse(std::string(100, '[') + std::string(100, ']')));
}

// Random mutations of valid texts must give a value or an error, never a crash, and
// anything accepted must write out and read back to the same value.
TEST(Parse, SurvivesMangledInput) {
  const std::string seeds[] = {
      R"({"a":[1,2.5,"x\u00e9",{"b":null}],"c":true,"d":-1e300})",
      R"([[[{"k":"v"}]],"\ud83d\ude00",12345678901234567890])",
  };
  std::mt19937 rng(7);
  const char alphabet[] = "{}[]\",:\\u0123456789eE+-.tfnrl \x80\xff";
  int accepted = 0;
  for (int round = 0; round < 4000; ++round) {
    std::string s = seeds[round % 2];
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits && !s.empty(); ++e) {
      const size_t at = rng() % s.size();
      switch (rng() % 3) {
        case 0: s.erase(at, 1); break;
        case 1: s.insert(at, 1, alphabet[rng() % (sizeof alphabet - 1)]); break;
        default: s[at] = alphabet[rng() % (sizeof alphabet - 1)];
      }
    }
    auto v = Parse(s);
    EXPECT_EQ(static_cast<bool>(v), Valid(s)) << s;
    if (!v) continue;
    ++accepted;
    auto out = Marshal(*v);
    if (!out) continue;  // e.g. a number that overflowed to infinity
    auto back = Parse(*out);
    ASSERT_TRUE(back) << *out;
    EXPECT_EQ(*back, *v) << s;
  }
  EXPECT_GT(accepted, 0);
}


// The elements of a list written one at a time at their level are the list's own text.
TEST(MarshalAppend, ElementsAtTheirLevelMakeTheWholeList) {
  auto list = Parse(R"([{"a":[1,{"b":"<x>"}],"e":{},"l":[]},2.5,"t",[[]],{"z":null}])");
  ASSERT_TRUE(list);
  for (int indent : {0, 1, 2, 3}) {
    WriteOptions o;
    o.indent = indent;
    std::string pieces = "[";
    const std::string gap = indent > 0 ? "\n" + std::string(static_cast<size_t>(indent), ' ') : "";
    for (size_t i = 0; i < list->size(); ++i) {
      pieces += (i ? "," : "") + gap;
      ASSERT_TRUE(MarshalAppend(pieces, (*list)[i], o, 1));
    }
    pieces += (indent > 0 ? "\n" : "") + std::string("]");
    EXPECT_EQ(pieces, *Marshal(*list, o)) << indent;
  }
  std::string out = "kept";
  auto bad = MarshalAppend(out, Value(std::nan("")), {}, 0);
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().Text(), "json: unsupported value: NaN");
}

// Writing a JSON text straight from its tokens gives the bytes (or the error) of reading it
// and writing the value read: over texts the tokens carry as they are, texts that need the
// reading path (escapes, numbers written another way, repeated keys, deep nesting, bad
// UTF-8, invalid JSON), every layout, and random mutations of them.
TEST(MarshalTextAppend, AgreesWithReadingAndWriting) {
  std::vector<std::string> texts = {
      R"({"name":"c-1","n":[1,-2,0,123456789012345678],"o":{"e":{},"l":[],"t":true,"f":false,"z":null}})",
      " { \"a\" : [ 1 , { \"b\" : \"x\" } ] , \"c\" :\t\n\"y\" } ",
      R"({"s":"<tag> & more"})", R"({"a":"x","b":1.5,"c":"<y>","d":[2e3,"\u00e9",-0,1e400],"e":"\ud800"})", R"({"s":"x\u0041\/\n"})", R"({"b":1.50,"e":2e3,"z":-0,"big":12345678901234567890})",
      R"({"f":0.000001,"g":1e21,"h":1.0,"i":-7})", R"({"a":1,"b":{"a":2,"c":3},"a":4})", R"({"k":{"x":1},"j":{"x":2}})",
      "{\"u\":\"\xc3\xa9t\xc3\xa9 \xe2\x80\xa8 \xf0\x9f\x98\x80\"}", "{\"bad\":\"x\xffy\"}", "\"\xe2\x80\xa9\"",
      "[]", "{}", "\"\"", "0", "true", "null", "[[[]],{}]", std::string(300, '[') + std::string(300, ']'),
      std::string(2000, '[') + std::string(2000, ']'), "", "{", "[1,]", "{\"a\" 1}", "tru", "1 2", "01", "-", "1.",
      R"({"a":1}})", "[1 2]", "{\"a\":1,}", "\"\x01\"",
  };
  std::mt19937 rng(11);
  const char alphabet[] = "{}[]\",:\\u0123456789eE+-.tfnrl <&\t\x80\xff";
  for (int round = 0; round < 1000; ++round) {
    std::string s = texts[rng() % 10];
    for (int e = 1 + static_cast<int>(rng() % 3); e > 0 && !s.empty(); --e) {
      const size_t at = rng() % s.size();
      if (rng() % 2) s.insert(at, 1, alphabet[rng() % (sizeof alphabet - 1)]);
      else s[at] = alphabet[rng() % (sizeof alphabet - 1)];
    }
    texts.push_back(std::move(s));
  }
  // A byte the tokens cannot carry as it stands (or must be looked at) at every offset of the
  // eight-byte words a text is stepped over in, in a key and in a value.
  for (const char* piece : {"\\\"", "\\n", "<", "&", ">", "\x01", "\x7f", "\xc3\xa9", "\xe2\x80\xa8", "\xff"}) {
    for (size_t at = 0; at < 20; ++at) {
      const std::string run(at, 'a');
      texts.push_back("{\"k" + run + piece + "\":\"" + run + piece + std::string(at % 9, 'b') + "\"}");
    }
  }
  for (const std::string& text : texts) {
    for (int indent : {0, 1, 2}) {
      for (bool escape_html : {true, false}) {
        for (bool sort_keys : {false, true}) {
          WriteOptions o;
          o.indent = indent;
          o.escape_html = escape_html;
          o.sort_keys = sort_keys;
          for (int depth : {0, 1}) {
            std::string want = "kept";
            utils::Result<void> want_written;
            if (auto v = Parse(text); v) want_written = MarshalAppend(want, *v, o, depth);
            else want_written = std::unexpected(v.error());
            std::string got = "kept";
            auto written = MarshalTextAppend(got, text, o, depth);
            ASSERT_EQ(static_cast<bool>(written), static_cast<bool>(want_written)) << text;
            if (written) {
              EXPECT_EQ(got, want) << text << " indent " << indent << " depth " << depth;
            } else {
              EXPECT_EQ(written.error().Text(), want_written.error().Text()) << text;
            }
          }
        }
      }
    }
  }
}

// The bytes given are the whole text: a NUL byte in it is no end of text but an error, for every
// reader and every printer of the library (the first case is "1", NUL, a quote: a printer that
// took it for valid would look for the quote's closing quote past the end of the bytes).
TEST(Parse, NulByteIsAnErrorWhereverItStands) {
  using namespace std::string_literals;
  const struct {
    std::string text;
    const char* where;
  } cases[] = {
      {"1\0\""s, "line 1, column 2"},  {"\0"s, "line 1, column 1"},         {"[1,\0]"s, "line 1, column 4"},
      {"\"a\0\""s, "line 1, column 3"}, {"{\"a\":1}\0"s, "line 1, column 8"}, {"[1,\n \0 2]"s, "line 2, column 2"},
      {"-0\0"s, "line 1, column 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    EXPECT_FALSE(Valid(c.text));
    auto v = Parse(c.text);
    ASSERT_FALSE(v);
    EXPECT_EQ(v.error().Text(), std::string("json: parse error at ") + c.where +
                                    ": syntax error while parsing value - invalid character U+0000 (NUL)");
    auto kept = Parse(c.text, ParseOptions{.keep_repeated_keys = true});
    ASSERT_FALSE(kept);
    EXPECT_EQ("json: " + kept.error().Text(), v.error().Text());
    for (auto printed : {Compact(c.text), Pretty(c.text), Indent(c.text, "\t")}) {
      ASSERT_FALSE(printed);
      EXPECT_EQ(printed.error().Text(), v.error().Text());
    }
    std::string out = "kept";
    EXPECT_FALSE(MarshalTextAppend(out, c.text, {}));
  }
}

// A negative zero in a value is written -0.0, which reads back as the same double (-0, as Go
// writes it, reads back as the integer 0); the text -0 still reads as 0.
TEST(Marshal, NegativeZeroReadsBackAsItself) {
  for (double d : {-0.0, 0.0}) {
    auto text = Marshal(Value(d));
    ASSERT_TRUE(text);
    for (bool keep : {false, true}) {
      auto back = Parse(*text, ParseOptions{.keep_repeated_keys = keep});
      ASSERT_TRUE(back) << *text;
      ASSERT_TRUE(back->is_number()) << *text;
      EXPECT_EQ(std::signbit(back->get<double>()), std::signbit(d)) << *text;
      EXPECT_EQ(*Marshal(*back), *text);
    }
  }
  EXPECT_EQ(*Marshal(Value(-0.0)), "-0.0");
  auto list = Parse(R"([-0, 0, -0.0, -0e1, {"k":-0.0}, -1.5])");
  ASSERT_TRUE(list);
  EXPECT_EQ(*Marshal(*list), R"([0,0,-0.0,-0.0,{"k":-0.0},-1.5])");
  WriteOptions indented;
  indented.indent = 2;
  EXPECT_EQ(*Marshal(*Parse("[-0.0]"), indented), "[\n  -0.0\n]");
}

// The member at a path of keys: Find keeps a null member, FindSet takes it as missing; a
// missing key or a step through a value that is not a mapping finds nothing.
TEST(JsonFields, FindWalksAPathOfKeys) {
  const Value doc = Value::parse(R"({"a":{"b":{"c":1},"n":null,"l":[1]},"t":"x"})");
  // The member's JSON as each finds it, "none" for nothing: Find, then FindSet.
  auto found = [&](std::initializer_list<const char*> keys) {
    const Value* f = Find(doc, keys);
    const Value* s = FindSet(doc, keys);
    return std::vector<std::string>{f ? f->dump() : "none", s ? s->dump() : "none"};
  };
  using Both = std::vector<std::string>;
  EXPECT_EQ(found({}), (Both{doc.dump(), doc.dump()}));
  EXPECT_EQ(found({"a", "b", "c"}), (Both{"1", "1"}));
  EXPECT_EQ(found({"a", "n"}), (Both{"null", "none"}));
  EXPECT_EQ(found({"a", "n", "x"}), (Both{"none", "none"}));
  EXPECT_EQ(found({"a", "missing"}), (Both{"none", "none"}));
  EXPECT_EQ(found({"t", "x"}), (Both{"none", "none"}));
  EXPECT_EQ(found({"a", "l", "0"}), (Both{"none", "none"}));
}

TEST(ParserMessage, CompletesTheLastCharacterFromTheTextAndEscapesBadBytes) {
  const std::string head = "invalid literal; last read: '";
  struct Case {
    std::string what;
    std::string text;
    size_t read;
    std::string want;
  } cases[] = {
      {head + "\xc3'", "\xc3\xa9", 1, head + "\xc3\xa9'"},
      {head + "x\xf0\x9f'", "x\xf0\x9f\x98\x80", 3, head + "x\xf0\x9f\x98\x80'"},
      // Nothing to complete it with, or bytes that do not complete it: escaped.
      {head + "\xc3'", "\xc3", 1, head + "\\xc3'"},
      {head + "\xc3'", "\xc3z", 1, head + "\\xc3'"},
      {head + "\xc3'", "\xc3\xa9", 7, head + "\\xc3'"},
      // A whole quote, or none, as it stands; a bad byte elsewhere escaped.
      {head + "ab\xc3\xa9'", "ab\xc3\xa9", 4, head + "ab\xc3\xa9'"},
      {head + "'", "", 0, head + "'"},
      {"unexpected end of input", "", 0, "unexpected end of input"},
      {"at \xff; last read: 'a'", "a", 1, "at \\xff; last read: 'a'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.what));
    EXPECT_EQ(ParserMessage(c.what, c.text, c.read), c.want);
  }
}

TEST(EscapeInvalidUtf8, WholeCharactersStayBadBytesBecomeEscapes) {
  EXPECT_EQ(CharAt("a\xc3\xa9", 1), "\xc3\xa9");
  EXPECT_EQ(CharAt("a\xc3", 1), "\\xc3");
  EXPECT_EQ(CharAt("\xed\xa0\x80", 0), "\\xed");  // a surrogate half
  EXPECT_EQ(CharAt("'", 0), "'");
  EXPECT_EQ(CharAt("a", 1), "");
  EXPECT_EQ(EscapeInvalidUtf8("caf\xc3\xa9 \\x"), "caf\xc3\xa9 \\x");
  EXPECT_EQ(EscapeInvalidUtf8("a\xc0\x80z\xe2\x82"), "a\\xc0\\x80z\\xe2\\x82");
}

}  // namespace
}  // namespace tkctl::utils::json
