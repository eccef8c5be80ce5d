/*
 * Pins the JSON forms of the shared hub records and of the hub's time types. Writers are checked
 * against dumped text, so member order and left-out members count as part of the contract; readers
 * get parsed text, mostly through J, and are checked field by field. Metadata is held to a strict
 * form that refuses unknown or repeated members, while Status, ListMetadata, ProjectMeta and File
 * use the lenient general form. The tests share no state, but many reuse one record across steps,
 * so the order of steps inside a test matters.
 */
#include "pkg/hub/commonpb/records.h"

#include <gtest/gtest.h>

#include "pkg/hub/commonpb/timefmt.h"

namespace tkctl::hub::commonpb {
namespace {

// A text that does not parse marks the test as failed and yields a default Json, so the test still
// runs on. The refused texts below must therefore pass Parse, repeated members included, so that
// the refusal comes from the reader under test.
Json J(std::string_view text) {
  auto j = jsondoc::Parse(text);
  EXPECT_TRUE(j) << text;
  return j ? *j : Json();
}

TEST(Metadata, WritesCanonicalForm) {
  Metadata m;
  m.name = "a";
  EXPECT_EQ(jsondoc::Dump(*MetadataToJson(m)), R"({"name":"a"})");
  EXPECT_EQ(jsondoc::Dump(*MetadataToJson(Metadata{})), "{}");

  // Labels are given as b, a and expected as a, b: the output does not depend on insertion order.
  // The fraction .5 becomes 500000000 nanos and is written as .500, and the empty username leaves
  // no member.
  m.labels = {{"b", "2"}, {"a", "1"}};
  auto at = ParseRFC3339("2024-01-02T03:04:09.5Z");
  ASSERT_TRUE(at);
  m.createdAt = WktTimestamp{at->seconds, at->nanos};
  m.createdBy = UserMeta{.id = "u1", .isSSOUser = true, .username = ""};
  m.workspaceID = "w";
  EXPECT_EQ(jsondoc::Dump(*MetadataToJson(m)),
            R"({"name":"a","labels":{"a":"1","b":"2"},"createdAt":"2024-01-02T03:04:09.500Z",)"
            R"("createdBy":{"id":"u1","isSSOUser":true},"workspaceID":"w"})");

  // 1000 nanos is one microsecond, not a whole millisecond, so six fraction digits are needed; 7
  // nanos needs nine.
  m.createdAt->nanos = 1000;
  EXPECT_EQ((*MetadataToJson(m))["createdAt"], "2024-01-02T03:04:09.000001Z");
  m.createdAt->nanos = 7;
  EXPECT_EQ((*MetadataToJson(m))["createdAt"], "2024-01-02T03:04:09.000000007Z");
}

TEST(Metadata, WriteFailures) {
  Metadata m;
  // The first second of the year 10000 lies just past the range. The next case goes back to second
  // 0, so that nanos of a full second, one above the limit of 999999999, is the sole cause of
  // failure.
  m.modifiedAt = WktTimestamp{kMaxSecondsExclusive, 0};
  EXPECT_FALSE(MetadataToJson(m));
  m.modifiedAt = WktTimestamp{0, 1000000000};
  EXPECT_FALSE(MetadataToJson(m));
  Metadata bad;
  // The byte 0xff never occurs in UTF-8, so the name has no JSON text and the write must report an
  // error.
  bad.name = "\xff";
  EXPECT_FALSE(MetadataToJson(bad));
}

TEST(Metadata, StrictReading) {
  Metadata m;
  // Even the strict form takes null for a text member. The offset +01:00 is taken off the time, so
  // 03:04:05.123 becomes 02:04:05.123Z.
  ASSERT_TRUE(MetadataFromJson(J(R"({"name":"n","labels":{"k":"1"},"createdAt":"2024-01-02T03:04:05.123+01:00",)"
                                 R"("modifiedBy":{"username":"x"},"description":null})"),
                               m));
  EXPECT_EQ(m.name, "n");
  EXPECT_EQ(m.labels.at("k"), "1");
  ASSERT_TRUE(m.createdAt);
  EXPECT_EQ(FormatCanonical(m.createdAt->seconds, m.createdAt->nanos), "2024-01-02T02:04:05.123Z");
  EXPECT_EQ(m.modifiedBy->username, "x");

  const char* rejected[] = {
      R"({"Name":"n"})",                       // member names are case-sensitive
      R"({"name":"n","name":"m"})",            // repeated member
      R"({"labels":{"a":"1","a":"2"}})",       // repeated label key
      R"({"labels":{"a":1}})",                 // label values are strings
      R"({"annotations":{"a":true}})",
      R"({"name":5})",
      R"({"createdAt":"2024-01-02 03:04:05Z"})",
      R"({"createdAt":"2024-01-02T03:04:05.1234567891Z"})",
      R"({"createdAt":12})",
      R"({"createdBy":"u"})",
      R"({"createdBy":{"ID":"u"}})",
      R"({"xyz":1})",
      R"([])",
  };
  for (const char* text : rejected) {
    // A refused read must leave its target untouched. The text with two names shows why this
    // matters: the reader may not store "n" before it has met the second name.
    Metadata keep;
    keep.name = "keep";
    EXPECT_FALSE(MetadataFromJson(J(text), keep)) << text;
    EXPECT_EQ(keep.name, "keep") << text;
  }
}

TEST(Status, GeneralForm) {
  Status s;
  // The condition is written as its number, 2, not as its name, and a zero value is left out.
  s.conditionStatus = ConditionStatus::StatusOK;
  EXPECT_EQ(jsondoc::Dump(ToJson(s)), R"({"conditionStatus":2})");
  EXPECT_EQ(jsondoc::Dump(ToJson(Status{})), "{}");
  Status t;
  // Inside a Status the time is an object of seconds and nanos, not a date text as in Metadata,
  // and zero nanos are left out.
  t.lastUpdated = WktTimestamp{1700000000, 0};
  EXPECT_EQ(jsondoc::Dump(ToJson(t)), R"({"lastUpdated":{"seconds":1700000000}})");

  Status r;
  // The general form ignores case in member names, also inside lastUpdated, skips the unknown
  // member x and takes null for reason.
  ASSERT_TRUE(FromJson(J(R"({"CONDITIONTYPE":"Ready","conditionStatus":3,"reason":null,"lastUpdated":{"Seconds":5},"x":1})"), r));
  EXPECT_EQ(r.conditionType, "Ready");
  EXPECT_EQ(r.conditionStatus, ConditionStatus::StatusFailed);
  EXPECT_EQ(r.lastUpdated->seconds, 5);
  // The condition must be a whole number: its name as a string and a fraction are both refused.
  EXPECT_FALSE(FromJson(J(R"({"conditionStatus":"StatusOK"})"), r));
  EXPECT_FALSE(FromJson(J(R"({"conditionStatus":1.5})"), r));
  // r still holds lastUpdated from the earlier read, so this shows that null clears a value
  // already set.
  ASSERT_TRUE(FromJson(J(R"({"lastUpdated":null})"), r));
  EXPECT_FALSE(r.lastUpdated);

  EXPECT_EQ(Status{}.PrettyString(), "/");
  // A number without a name is shown as its digits, so an unknown condition can still be printed.
  EXPECT_EQ(ConditionStatusName(static_cast<ConditionStatus>(9)), "9");
  EXPECT_EQ(ConditionStatusName(ConditionStatus::StatusPartiallyReady), "StatusPartiallyReady");
}

TEST(ListAndProject, Forms) {
  EXPECT_EQ(jsondoc::Dump(ToJson(ListMetadata{3, 0, 10})), R"({"count":3,"limit":10})");
  ListMetadata l;
  ASSERT_TRUE(FromJson(J(R"({"Count":4})"), l));
  EXPECT_EQ(l.count, 4);

  // The project id stays out of the JSON, and reading ignores it in either spelling, so p.id keeps
  // its empty default.
  EXPECT_EQ(jsondoc::Dump(ToJson(ProjectMeta{"p", "id1"})), R"({"name":"p"})");
  ProjectMeta p;
  ASSERT_TRUE(FromJson(J(R"({"name":"p","id":"x","ID":"y"})"), p));
  EXPECT_EQ(p.name, "p");
  EXPECT_EQ(p.id, "");
}

TEST(File, BytesAndOptions) {
  File f;
  f.name = "file://a.yaml";
  f.data = "hello";
  // Options that are present but empty are written as {}, which keeps them apart from absent
  // options.
  f.options = FileOptions{};
  EXPECT_EQ(jsondoc::Dump(ToJson(f)), R"({"name":"file://a.yaml","data":"aGVsbG8=","options":{}})");
  File r;
  ASSERT_TRUE(FromJson(J(R"({"NAME":"x","data":"aGVsbG8=","options":{"displayMetadata":{"a":[1]}}})"), r));
  EXPECT_EQ(r.data, "hello");
  EXPECT_EQ(jsondoc::Dump(*r.options->displayMetadata), R"({"a":[1]})");
  // Asterisks lie outside the base64 alphabet, and displayMetadata has to be an object, so an
  // array is refused.
  EXPECT_FALSE(FromJson(J(R"({"data":"***"})"), r));
  EXPECT_FALSE(FromJson(J(R"({"options":{"displayMetadata":[1]}})"), r));
}

TEST(HubTimestamp, ValidityAndTime) {
  // a is the first second of the year 10000 and b the last nanosecond before it; c and d miss the
  // nanos range by one on either side.
  Timestamp a{253402300800, 0}, b{253402300799, 999999999}, c{0, -1}, d{0, 1000000000};
  EXPECT_FALSE(TimestampIsValid(&a));
  EXPECT_TRUE(TimestampIsValid(&b));
  EXPECT_FALSE(TimestampIsValid(&c));
  EXPECT_FALSE(TimestampIsValid(&d));
  EXPECT_FALSE(TimestampIsValid(nullptr));
  EXPECT_EQ(TimestampCheckValid(nullptr).error().Text(), "proto: invalid nil Timestamp");
  // Both parts of e are out of range. The expected text shows that the seconds are judged first.
  Timestamp e{-62135596801, -5};
  EXPECT_EQ(TimestampCheckValid(&e).error().Text(), "proto: timestamp (seconds:-62135596801 nanos:-5) before 0001-01-01");
  EXPECT_TRUE(TimestampCheckValid(&b));

  // Nanos outside the range are carried into the seconds: 10 s less 1 ns is 9 s and 999999999 ns,
  // and 10 s plus 1.5 s is 11 s and 500000000 ns.
  Timestamp f{10, -1}, g{10, 1500000000};
  EXPECT_EQ(TimestampAsTime(&f).seconds, 9);
  EXPECT_EQ(TimestampAsTime(&f).nanos, 999999999);
  EXPECT_EQ(TimestampAsTime(&g).seconds, 11);
  EXPECT_EQ(TimestampAsTime(&g).nanos, 500000000);
  EXPECT_EQ(TimestampAsTime(nullptr).seconds, 0);
}

TEST(HubTimestamp, Json) {
  // The fraction .678 is cut off, not rounded, when a hub Timestamp is written.
  auto in = ParseRFC3339("2024-01-02T03:04:05.678Z");
  Timestamp t{in->seconds, in->nanos};
  EXPECT_EQ(TimestampToJson(&t), "2024-01-02T03:04:05Z");
  Timestamp epoch{};
  EXPECT_EQ(TimestampToJson(&epoch), "1970-01-01T00:00:00Z");
  // Exactly 0001-01-01T00:00:00 with zero nanos is written as null, as is a null pointer. One
  // nanosecond later the text appears, though it shows the same second. The Unix epoch is an
  // ordinary time and never null.
  Timestamp year1{-62135596800, 0}, year1n{-62135596800, 1};
  EXPECT_TRUE(TimestampToJson(&year1).is_null());
  EXPECT_TRUE(TimestampToJson(nullptr).is_null());
  EXPECT_EQ(TimestampToJson(&year1n), "0001-01-01T00:00:00Z");

  Timestamp r;
  // Reading keeps the nanoseconds that writing drops, so a time read and written again loses its
  // fraction.
  ASSERT_TRUE(TimestampFromJson(Json("2024-01-02T03:04:05.123456789+01:00"), r));
  EXPECT_EQ(FormatWholeSeconds(r.seconds), "2024-01-02T02:04:05Z");
  EXPECT_EQ(r.nanos, 123456789);
  Timestamp keep{7, 7};
  EXPECT_FALSE(TimestampFromJson(Json(5), keep));
  EXPECT_FALSE(TimestampFromJson(Json("yesterday"), keep));
  EXPECT_EQ(keep, (Timestamp{7, 7}));
}

TEST(Time, Json) {
  auto in = ParseRFC3339("2024-01-02T03:04:05.999+02:00");
  Time t{WktTimestamp{in->seconds, in->nanos}};
  EXPECT_EQ(TimeToJson(t), "2024-01-02T01:04:05Z");
  // A default Time is written as the epoch, not as null or the year 1.
  EXPECT_EQ(TimeToJson(Time{}), "1970-01-01T00:00:00Z");
  Time r;
  ASSERT_TRUE(TimeFromJson(Json("2024-01-02T01:04:05Z"), r));
  EXPECT_EQ(r.value->nanos, 0);
  ASSERT_TRUE(TimeFromJson(Json("2024-01-02T03:04:05.999+02:00"), r));
  EXPECT_EQ(FormatWholeSeconds(r.value->seconds), "2024-01-02T01:04:05Z");
  EXPECT_EQ(r.value->nanos, 999000000);
  EXPECT_FALSE(TimeFromJson(Json(true), r));
}

TEST(BoolValue, Tokens) {
  BoolValue b;
  // The numbers 1 and 0 stand for true and false. A 2, a 1.0 and the string "false" are refused,
  // so the integer token itself counts, not its numeric value.
  ASSERT_TRUE(BoolValueFromJson(Json(1), b));
  EXPECT_TRUE(b.value);
  ASSERT_TRUE(BoolValueFromJson(Json(0), b));
  EXPECT_FALSE(b.value);
  ASSERT_TRUE(BoolValueFromJson(Json(true), b));
  EXPECT_TRUE(b.value);
  auto r = BoolValueFromJson(Json("false"), b);
  ASSERT_FALSE(r);
  // The message quotes the raw token, which has quotes of its own, so the inner pair appears
  // escaped.
  EXPECT_NE(r.error().Text().find("\"\\\"false\\\"\""), std::string::npos) << r.error().Text();
  EXPECT_FALSE(BoolValueFromJson(Json(2), b));
  EXPECT_FALSE(BoolValueFromJson(Json(1.0), b));
  EXPECT_EQ(BoolValueToJson(BoolValue{false}), false);
}

TEST(TimeFormat, ParseRejects) {
  // In turn: a day that February lacks, hour 24, no zone, an offset without a colon, a point
  // without digits, and a text too short for a date.
  for (const char* s : {"2024-02-30T00:00:00Z", "2024-01-02T24:00:00Z", "2024-01-02T03:04:05", "2024-01-02T03:04:05+0100",
                        "2024-01-02T03:04:05.Z", "x"}) {
    EXPECT_FALSE(ParseRFC3339(s)) << s;
  }
  auto leap = ParseRFC3339("2024-02-29T00:00:00Z");
  ASSERT_TRUE(leap);
  EXPECT_EQ(FormatWholeSeconds(leap->seconds), "2024-02-29T00:00:00Z");
  EXPECT_EQ(FormatWholeSeconds(kMinSeconds), "0001-01-01T00:00:00Z");
  // One second before the epoch must fall on the previous day, which checks rounding downwards for
  // negative seconds.
  EXPECT_EQ(FormatWholeSeconds(-1), "1969-12-31T23:59:59Z");
}

}  // namespace
}  // namespace tkctl::hub::commonpb
