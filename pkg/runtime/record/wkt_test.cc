// The well-known Struct, Value, ListValue and Empty records: the standard binary form (checked
// against protoc), the plain JSON form of the standard-codec files and the tagged form of the
// per-record files.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/testing/testutil.h"
#include "pkg/runtime/record/wkt.h"
#include "proto/tkctl/testdata/sample.rec.h"
#include "proto/tkctl/testdata/standard.rec.h"

namespace tkctl::record {
namespace {

using testdata::Dynamic;
using testdata::Plain;
using testutil::Hex;

// {"a": [1, "x", true, null, {}], "b": {"c": -2.5}}
Struct Sample() {
  ListValue list;
  list.values = {Value::Number(1), Value::Text("x"), Value::Bool(true), Value::Null(), Value::Of(Struct{})};
  Struct inner;
  inner.fields["c"] = Value::Number(-2.5);
  Struct s;
  s.fields["a"] = Value::Of(std::move(list));
  s.fields["b"] = Value::Of(std::move(inner));
  return s;
}

// protoc reads the record's bytes into text holding each of `wants`, and its own bytes of that
// text decode to the same record; the record's bytes and protoc's decoded record are handed back.
void ExpectProtocReadsAndWritesBack(const Dynamic& d, std::initializer_list<const char*> wants, std::string* bytes,
                                    Dynamic* decoded) {
  auto written = d.Marshal();
  ASSERT_TRUE(written.has_value()) << written.error().Text();
  *bytes = *written;
  std::string err;
  std::string text = testutil::ProtocDecode("tkctl/testdata/sample.proto", "tkctl.testdata.Dynamic", *bytes, &err);
  ASSERT_TRUE(err.empty()) << err;
  for (const char* want : wants) EXPECT_NE(text.find(want), std::string::npos) << want << "\n" << text;
  // protoc's bytes decode to the same record.
  auto back = testutil::ProtocEncode("tkctl/testdata/sample.proto", "tkctl.testdata.Dynamic", text, &err);
  ASSERT_TRUE(err.empty()) << err;
  ASSERT_TRUE(decoded->Unmarshal(back).has_value());
  EXPECT_EQ(*decoded, d);
}

TEST(WellKnown, BinaryFormAgreesWithProtoc) {
  Dynamic d;
  d.settings = Sample();
  d.value = Value::Text("v");
  d.list.emplace().values = {Value::Bool(false), Value::Number(0)};
  d.nothing.emplace();
  d.by_name["k"] = Struct{};
  // Members at their zero are still written: a oneof member is present.
  std::string bytes;
  Dynamic decoded;
  ASSERT_NO_FATAL_FAILURE(ExpectProtocReadsAndWritesBack(
      d,
      {"string_value: \"x\"", "number_value: 1", "bool_value: true", "null_value: NULL_VALUE", "number_value: -2.5",
       "string_value: \"v\"", "bool_value: false", "number_value: 0", "nothing {\n}", "key: \"k\""},
      &bytes, &decoded));
  EXPECT_EQ(Hex(*decoded.Marshal()), Hex(bytes));
}

TEST(WellKnown, ValueMembersReplaceEachOther) {
  // string_value "a" then number_value 1: the later member is the one set.
  Value v;
  ASSERT_TRUE(v.Unmarshal(testutil::Unhex("1a 01 61 11 00 00 00 00 00 00 f0 3f")).has_value());
  EXPECT_FALSE(v.string_value.has_value());
  EXPECT_EQ(v.number_value, 1.0);
}

TEST(WellKnown, PlainJsonInStandardFiles) {
  Plain p;
  p.settings = Sample();
  p.value = Value::Null();
  p.values = {Value::Text("<&>"), Value::Number(1e21), Value{}};
  p.nothing.emplace();
  auto json = p.MarshalJSON();
  ASSERT_TRUE(json.has_value()) << json.error().Text();
  EXPECT_EQ(*json, R"({"settings":{"a":[1,"x",true,null,{}],"b":{"c":-2.5}},"value":null,)"
                   R"("values":["\u003c\u0026\u003e",1e+21,null],"nothing":{}})");
  Plain back;
  ASSERT_TRUE(back.UnmarshalJSON(*json).has_value());
  EXPECT_EQ(back.settings, p.settings);
  EXPECT_EQ(*back.MarshalJSON(), *json);
  // Reading an object replaces what the Struct held; any JSON value reads into a Value.
  ASSERT_TRUE(back.UnmarshalJSON(R"({"settings":{"z":"1"},"value":{"n":[[]]}})").has_value());
  EXPECT_EQ(*back.settings->MarshalJSON(), R"({"z":"1"})");
  EXPECT_EQ(*back.value->MarshalJSON(), R"({"n":[[]]})");
}

TEST(WellKnown, PlainJsonErrors) {
  Plain p;
  EXPECT_FALSE(p.UnmarshalJSON(R"({"settings":[1]})").has_value());
  Value nan = Value::Number(std::numeric_limits<double>::quiet_NaN());
  auto out = nan.MarshalJSON();
  ASSERT_FALSE(out.has_value());
  EXPECT_EQ(out.error().Text(), "json: unsupported value: NaN");
  // Nesting deeper than the readers follow fails instead of exhausting the stack.
  std::string deep(5000, '[');
  deep += std::string(5000, ']');
  Value v;
  EXPECT_FALSE(v.UnmarshalJSON(deep).has_value());
}

TEST(WellKnown, TaggedJsonInPerRecordFiles) {
  Dynamic d;
  d.settings.emplace().fields["type"] = Value::Text("string");
  EXPECT_EQ(*d.MarshalJSON(), R"({"settings":{"fields":{"type":{"Kind":{"string_value":"string"}}}}})");

  struct Case {
    Value value;
    const char* json;
  } cases[] = {
      {Value{}, R"({"Kind":null})"},
      {Value::Null(), R"({"Kind":{}})"},
      {Value::Number(0), R"({"Kind":{}})"},
      {Value::Text(""), R"({"Kind":{}})"},
      {Value::Bool(false), R"({"Kind":{}})"},
      {Value::Number(2), R"({"Kind":{"number_value":2}})"},
      {Value::Bool(true), R"({"Kind":{"bool_value":true}})"},
      {Value::Of(Struct{}), R"({"Kind":{"struct_value":{}}})"},
      {Value::Of(ListValue{}), R"({"Kind":{"list_value":{}}})"},
  };
  for (const auto& c : cases) {
    Dynamic h;
    h.value = c.value;
    auto json = h.MarshalJSON();
    ASSERT_TRUE(json.has_value());
    EXPECT_EQ(*json, std::string(R"({"value":)") + c.json + "}");
  }

  Dynamic full;
  full.settings = Sample();
  full.list.emplace().values = {Value::Text("a")};
  auto json = full.MarshalJSON();
  ASSERT_TRUE(json.has_value());
  EXPECT_EQ(*json, R"({"settings":{"fields":{"a":{"Kind":{"list_value":{"values":[{"Kind":{"number_value":1}},)"
                   R"({"Kind":{"string_value":"x"}},{"Kind":{"bool_value":true}},{"Kind":{}},)"
                   R"({"Kind":{"struct_value":{}}}]}}},"b":{"Kind":{"struct_value":{"fields":{"c":{"Kind":)"
                   R"({"number_value":-2.5}}}}}}}},"list":{"values":[{"Kind":{"string_value":"a"}}]}})");
  // What the writer gives reads back (a null member reads as no member: its zero can't be told).
  Dynamic back;
  ASSERT_TRUE(back.UnmarshalJSON(*json).has_value());
  EXPECT_EQ(*back.MarshalJSON(), *json);
}

TEST(WellKnown, DurationAndWrappers) {
  Dynamic d;
  d.timeout = Duration{-3, -500};
  d.enabled = BoolValue{true};
  d.label = StringValue{"l"};
  d.big = Int64Value{-1};
  d.small = UInt32Value{4000000000u};
  d.ratio = DoubleValue{0.25};
  d.weight = FloatValue{1.5f};
  d.delta = Int32Value{-2};
  d.total = UInt64Value{~0ULL};
  d.blob = BytesValue{std::string("\0\1", 2)};
  std::string bytes;
  Dynamic decoded;
  ASSERT_NO_FATAL_FAILURE(ExpectProtocReadsAndWritesBack(
      d,
      {"seconds: -3", "nanos: -500", "enabled {\n  value: true", "label {\n  value: \"l\"", "big {\n  value: -1",
       "small {\n  value: 4000000000", "ratio {\n  value: 0.25", "weight {\n  value: 1.5", "delta {\n  value: -2",
       "total {\n  value: 18446744073709551615", "blob {\n  value: \"\\000\\001\""},
      &bytes, &decoded));

  // JSON by the records' fields; a present wrapper holding its zero is an empty object.
  Dynamic j;
  j.timeout = Duration{90, 5};
  j.enabled = BoolValue{false};
  j.big = Int64Value{7};
  EXPECT_EQ(*j.MarshalJSON(), R"({"timeout":{"seconds":90,"nanos":5},"enabled":{},"big":{"value":7}})");
  Dynamic jr;
  ASSERT_TRUE(jr.UnmarshalJSON(*j.MarshalJSON()).has_value());
  EXPECT_EQ(jr, j);
}

TEST(WellKnown, TextForm) {
  Plain p;
  p.value = Value::Text("t");
  p.nothing.emplace();
  EXPECT_EQ(p.String(), R"(value:<string_value:"t" > nothing:<> )");
}

}  // namespace
}  // namespace tkctl::record
