// Values at the edges of what JSON text carries: floats and doubles in the protocol-buffers
// JSON mapping (the texts NaN, Infinity and -Infinity, quoted numbers, range, negative zero),
// which the other forms keep refusing, and texts that are not valid UTF-8, which a proto3
// record must not take in from JSON in a form its own binary reader then refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "pkg/runtime/record/json.h"
#include "proto/tkctl/testdata/lists.rec.h"
#include "proto/tkctl/testdata/sample.rec.h"
#include "proto/tkctl/testdata/standard.rec.h"

namespace tkctl::record {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Equal as values, a NaN to a NaN and a zero only to a zero of its sign.
bool Same(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return a == b && std::signbit(a) == std::signbit(b);
}

TEST(ProtoJsonFloats, ReadNumbersQuotedNumbersAndTheThreeTexts) {
  const float kMaxFloat = std::numeric_limits<float>::max();
  struct Case {
    const char* member;       // "fl" (float) or "db" (double)
    const char* value;        // the member's raw JSON value
    std::optional<double> want;  // nullopt: the read fails
  } cases[] = {
      {"fl", "1.5", 1.5},
      {"fl", R"("1.5")", 1.5},
      {"db", R"("1e3")", 1000},
      {"db", R"("1E+3")", 1000},
      {"fl", R"("-2.5e-3")", -2.5e-3f},
      {"db", "1e3", 1000},
      {"fl", R"("-0")", -0.0},
      {"db", "-0", -0.0},
      {"db", R"("-0.0e5")", -0.0},
      {"fl", R"("NaN")", kNaN},
      {"db", R"("NaN")", kNaN},
      {"fl", R"("Infinity")", kInf},
      {"db", R"("-Infinity")", -kInf},
      {"fl", R"("\u0031.5")", 1.5},  // escapes are undone first
      // The largest float, written in its shortest form (which exceeds it as a double) and as
      // a number that rounds down to it; past the rounding midpoint the float overflows.
      {"fl", "3.4028235e+38", kMaxFloat},
      {"fl", R"("3.40282356e38")", kMaxFloat},
      {"fl", "-3.4028236e38", std::nullopt},
      {"fl", R"("1e39")", std::nullopt},
      {"db", "1e309", std::nullopt},
      {"db", R"("-1e400")", std::nullopt},
      // Too small for the type: a zero of the number's sign; subnormals as they are.
      {"fl", "1e-50", 0.0},
      {"fl", "1e-45", 1e-45f},
      {"db", R"("1e-400")", 0.0},
      {"db", "-1e-400", -0.0},
      {"db", "0.00000000001e-400", 0.0},
      // Nothing but a JSON number or one of the three texts, exactly.
      {"fl", R"("")", std::nullopt},
      {"fl", R"(" 1")", std::nullopt},
      {"fl", R"("1 ")", std::nullopt},
      {"fl", R"("+1")", std::nullopt},
      {"fl", R"(".5")", std::nullopt},
      {"fl", R"("1.")", std::nullopt},
      {"fl", R"("01")", std::nullopt},
      {"fl", R"("0x10")", std::nullopt},
      {"fl", R"("1.5x")", std::nullopt},
      {"db", R"("nan")", std::nullopt},
      {"db", R"("inf")", std::nullopt},
      {"db", R"("infinity")", std::nullopt},
      {"db", R"("+Infinity")", std::nullopt},
      {"db", R"("NaN ")", std::nullopt},
      {"fl", "true", std::nullopt},
      {"fl", "{}", std::nullopt},
  };
  for (const auto& c : cases) {
    std::string json = std::string("{\"") + c.member + "\":" + c.value + "}";
    SCOPED_TRACE(json);
    testdata::Sample s;
    auto r = UnmarshalProtoJSON(testdata::Sample::kTable, &s, json);
    ASSERT_EQ(r.has_value(), c.want.has_value()) << (r ? "read" : r.error().Text());
    if (!c.want) continue;
    double got = std::strcmp(c.member, "fl") == 0 ? s.fl : s.db;
    EXPECT_TRUE(Same(got, *c.want)) << got;
  }
  // null leaves the value as it was.
  testdata::Sample s;
  s.fl = 2;
  ASSERT_TRUE(UnmarshalProtoJSON(testdata::Sample::kTable, &s, R"({"fl":null})"));
  EXPECT_EQ(s.fl, 2);
}

TEST(ProtoJsonFloats, WriteTheThreeTextsAndNegativeZeroAndReadThemBack) {
  // What the sample writes after its numbers whatever they hold: an inline record and time.
  const std::string rest = R"("inlineLeaf":{},"created":"0001-01-01T00:00:00Z"})";
  struct Case {
    double fl, db;
    const char* want;  // the members before `rest`
  } cases[] = {
      {kNaN, -kInf, R"({"fl":"NaN","db":"-Infinity",)"},
      {kInf, kNaN, R"({"fl":"Infinity","db":"NaN",)"},
      {-0.0, -0.0, R"({"fl":-0,"db":-0,)"},
      {0, 0, "{"},
      {1e21, 1e-7, R"({"fl":1e+21,"db":1e-7,)"},
      {std::numeric_limits<float>::max(), std::numeric_limits<double>::max(),
       R"({"fl":3.4028235e+38,"db":1.7976931348623157e+308,)"},
      {0.1, 123456789, R"({"fl":0.1,"db":123456789,)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.want);
    testdata::Sample s;
    s.fl = static_cast<float>(c.fl);
    s.db = c.db;
    auto json = MarshalProtoJSON(testdata::Sample::kTable, &s);
    ASSERT_TRUE(json) << json.error().Text();
    EXPECT_EQ(*json, c.want + rest);
    testdata::Sample back;
    ASSERT_TRUE(UnmarshalProtoJSON(testdata::Sample::kTable, &back, *json));
    EXPECT_TRUE(Same(back.fl, s.fl)) << back.fl;
    EXPECT_TRUE(Same(back.db, s.db)) << back.db;
  }
  // In lists and as map values alike.
  testdata::Lists l;
  l.fl = {kNaN, -0.0f, 1.5f};
  l.by_flag[true] = -kInf;
  auto json = MarshalProtoJSON(testdata::Lists::kTable, &l);
  ASSERT_TRUE(json) << json.error().Text();
  EXPECT_EQ(*json, R"({"fl":["NaN",-0,1.5],"byFlag":{"true":"-Infinity"}})");
  testdata::Lists back;
  ASSERT_TRUE(UnmarshalProtoJSON(testdata::Lists::kTable, &back, R"({"fl":["Infinity","2"],"byFlag":{"false":"NaN"}})"));
  ASSERT_EQ(back.fl.size(), 2u);
  EXPECT_TRUE(std::isinf(back.fl[0]));
  EXPECT_EQ(back.fl[1], 2);
  EXPECT_TRUE(std::isnan(back.by_flag[false]));
}

TEST(ProtoJsonFloats, TheRecordsOwnFormStillHasNoTextForThem) {
  testdata::Sample s;
  s.fl = static_cast<float>(kNaN);
  auto json = MarshalJSON(testdata::Sample::kTable, &s);
  ASSERT_FALSE(json);
  EXPECT_EQ(json.error().Text(), "json: unsupported value: NaN");
  s.fl = 0;
  s.db = -kInf;
  EXPECT_FALSE(MarshalJSON(testdata::Sample::kTable, &s));
  EXPECT_FALSE(MarshalPlainJSON(testdata::Sample::kTable, &s));
  for (const char* text : {R"({"fl":"NaN"})", R"({"fl":"1.5"})", R"({"db":"Infinity"})"})
    EXPECT_FALSE(UnmarshalJSON(testdata::Sample::kTable, &s, text)) << text;
  // A negative zero is left out there, like 0.
  s = {};
  s.fl = -0.0f;
  EXPECT_EQ(*MarshalJSON(testdata::Sample::kTable, &s), R"({"inline_leaf":{},"created":"0001-01-01T00:00:00Z"})");
}

// ----- texts that are not valid UTF-8 ------------------------------------------------------

constexpr const char* kFffd = "\xef\xbf\xbd";

TEST(JsonTexts, AProto3RecordReadsEachBadByteAsTheReplacementCharacter) {
  using testdata::Tree;
  const std::string r = kFffd;
  struct Case {
    std::string json;
    std::string name, child, data;  // Tree.name, children[0].name, data as JSON
  } cases[] = {
      {"{\"name\":\"\xff" "od\"}", r + "od", "", ""},
      {"{\"name\":\"a\xc0\x80z\"}", "a" + r + r + "z", "", ""},             // over-long
      {"{\"name\":\"\xed\xa0\x80\"}", r + r + r, "", ""},                   // a surrogate half
      {"{\"name\":\"cut \xe2\x82\"}", "cut " + r + r, "", ""},              // cut short
      {"{\"name\":\"caf\xc3\xa9 \\u00e9\"}", "caf\xc3\xa9 \xc3\xa9", "", ""},  // valid stays
      {"{\"children\":[{\"name\":\"\xf0\x9f\x98\"}]}", "", r + r + r, ""},
      // A Struct within holds texts too: its keys and its string values.
      {"{\"data\":{\"k\xfe\":[\"v\xff\"]}}", "", "", "{\"k" + r + "\":[\"v" + r + "\"]}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    for (bool plain : {false, true}) {
      Tree t;
      auto read = plain ? UnmarshalPlainJSON(Tree::kTable, &t, c.json) : UnmarshalJSON(Tree::kTable, &t, c.json);
      ASSERT_TRUE(read) << read.error().Text();
      EXPECT_EQ(t.name, c.name);
      EXPECT_EQ(t.children.empty() ? "" : t.children[0].name, c.child);
      EXPECT_EQ(t.data ? *t.data->MarshalJSON() : "", c.data);
      // The binary form of what was read reads back.
      auto bytes = Marshal(Tree::kTable, &t);
      ASSERT_TRUE(bytes);
      Tree again;
      auto back = Unmarshal(Tree::kTable, &again, *bytes);
      EXPECT_TRUE(back) << back.error().Text();
    }
  }
}

TEST(JsonTexts, TheProtocolBuffersMappingRefusesThem) {
  using testdata::Tree;
  for (const char* json : {"{\"name\":\"\xff\"}", "{\"children\":[{\"name\":\"\xc0\x80\"}]}",
                           "{\"data\":{\"\xff\":1}}", "{\"unknown\xff\":1}"}) {
    Tree t;
    auto read = UnmarshalProtoJSON(Tree::kTable, &t, json);
    ASSERT_FALSE(read) << json;
    EXPECT_EQ(read.error().Text(), "invalid UTF-8 in string") << json;
  }
}

TEST(JsonTexts, OtherRecordsKeepTheBytesAsTheyStand) {
  // A file of the per-record codec, whose binary reader takes texts as they arrive.
  testdata::Sample s;
  ASSERT_TRUE(UnmarshalJSON(testdata::Sample::kTable, &s, "{\"text\":\"\xff" "od\",\"labels\":{\"\xfe\":\"\xc0\"}}"));
  EXPECT_EQ(s.text, "\xff" "od");
  EXPECT_EQ(s.labels.at("\xfe"), "\xc0");
  testdata::Sample back;
  EXPECT_TRUE(Unmarshal(testdata::Sample::kTable, &back, *Marshal(testdata::Sample::kTable, &s)));
  EXPECT_EQ(back.text, s.text);
  // And a proto3 record leaves a text outside any read alone: the rule holds only while one
  // of its records is being read.
  testdata::Tree t;
  ASSERT_TRUE(UnmarshalJSON(testdata::Tree::kTable, &t, "{\"name\":\"\xff\"}"));
  auto text = json::Unquote("\"\xff\"");
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "\xff");
}

}  // namespace
}  // namespace tkctl::record
