// JSON forms of the shared hub records: the general rule (declared names, zero values left out,
// numbers for enums and 64-bit integers, {seconds, nanos} well-known timestamps, tolerant key
// matching, null unsets, strict value types) and the records with forms of their own.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "proto/types/hub/commonpb/artifacts.rec.h"
#include "proto/types/hub/commonpb/common.rec.h"
#include "proto/types/hub/commonpb/datatypes/datatypes.rec.h"
#include "proto/types/hub/commonpb/ops.h"
#include "proto/types/hub/commonpb/resources.rec.h"
#include "proto/types/hub/commonpb/timestamppb/timestamp.rec.h"
#include "pkg/runtime/record/json.h"

namespace tkctl::types::hub::commonpb {
namespace {

// A failed write is recorded without stopping the test and gives an empty string, so the caller's
// text comparison fails too. The error is only touched on failure, since gtest evaluates the
// streamed message only then.
template <class T>
std::string Json(const T& v) {
  auto j = v.MarshalJSON();
  EXPECT_TRUE(j) << j.error().Text();
  return j ? *j : std::string();
}

// Starts from a fresh record, so a field the document does not name keeps its default. After a
// failed read the record is still returned, and the test goes on with whatever it holds.
template <class T>
T Read(std::string_view text) {
  T v;
  auto r = v.UnmarshalJSON(text);
  EXPECT_TRUE(r) << text << ": " << r.error().Text();
  return v;
}

// The expectation inside is the real check: callers that drop the result still prove that the text
// is refused. An unexpected success returns an empty string, which no expected message equals.
template <class T>
std::string ReadError(std::string_view text) {
  T v;
  auto r = v.UnmarshalJSON(text);
  EXPECT_FALSE(r) << text;
  return r ? std::string() : r.error().Text();
}

// ----- general rule --------------------------------------------------------------------------

TEST(HubJson, StatusWritesOnlyWhatIsSetAndTheConditionAsANumber) {
  Status s;
  s.conditionStatus = ConditionStatus::StatusOK;
  EXPECT_EQ(Json(s), R"({"conditionStatus":2})");
  // The zero enumerator is left out like any other zero value, so setting the field back to it
  // empties the object again.
  s.conditionStatus = ConditionStatus::StatusNotSet;
  EXPECT_EQ(Json(s), "{}");
  // A set timestamp is written even though its nanos are zero; the zero rule then applies inside
  // it and drops only the nanos.
  s.lastUpdated = record::Timestamp{1700000000, 0};
  EXPECT_EQ(Json(s), R"({"lastUpdated":{"seconds":1700000000}})");
}

TEST(HubJson, ConditionStatusNamesAndNumbers) {
  // 9 is outside the named enumerators, so the text falls back to the decimal number instead of
  // failing.
  EXPECT_EQ(String(static_cast<ConditionStatus>(9)), "9");
  EXPECT_EQ(String(ConditionStatus::StatusPartiallyReady), "StatusPartiallyReady");
  Status s;
  s.conditionType = "";
  // The separator stays even when both parts are empty, so a status with nothing set prints as a
  // single slash.
  EXPECT_EQ(PrettyString(s), "/");
}

TEST(HubJson, ListMetadataKeysMatchWithoutRegardToCase) {
  ListMetadata m;
  m.count = 3;
  m.limit = 10;
  EXPECT_EQ(Json(m), R"({"count":3,"limit":10})");
  // Unknown members are skipped whole, including nested objects, and do not fail the read.
  auto back = Read<ListMetadata>(R"({"Count":3,"LIMIT":10,"unknown":{"x":1}})");
  EXPECT_EQ(back.count, 3);
  EXPECT_EQ(back.limit, 10);
}

TEST(HubJson, ProjectMetaIdIsNeverWrittenNorRead) {
  ProjectMeta p;
  p.name = "a";
  p.id = "x";
  EXPECT_EQ(Json(p), R"({"name":"a"})");
  // Neither spelling reaches the field, yet the document is accepted: the key is treated as
  // unknown, not as an error.
  auto back = Read<ProjectMeta>(R"({"name":"b","id":"y","ID":"z"})");
  EXPECT_EQ(back.name, "b");
  EXPECT_EQ(back.id, "");
}

TEST(HubJson, NullUnsetsRecordsAndKeepsScalars) {
  auto s = Read<Status>(R"({"reason":"r","extra":{"data":{"a":1}},"lastUpdated":{"seconds":5}})");
  ASSERT_TRUE(s.extra);
  ASSERT_TRUE(s.lastUpdated);
  // Reads into the record already filled above, so the document is merged over it. A null leaves
  // the plain text at "r" but clears the fields that track presence.
  ASSERT_TRUE(s.UnmarshalJSON(R"({"reason":null,"extra":null,"lastUpdated":null})"));
  EXPECT_EQ(s.reason, "r");
  EXPECT_FALSE(s.extra);
  EXPECT_FALSE(s.lastUpdated);
}

TEST(HubJson, KeysFoldToTheirFieldAndLaterMembersWin) {
  // "Reason" folds to reason; both members name the field and the later one is read last.
  auto s = Read<Status>(R"({"reason":"exact","Reason":"folded"})");
  EXPECT_EQ(s.reason, "folded");
  auto v = Read<VersionMeta>(R"({"createdAt":"2024-01-02T03:04:05Z","name":"v1"})");
  EXPECT_FALSE(v.created_at);  // createdAt differs from created_at by more than case
}

TEST(HubJson, StrictValueTypesFailTheDocument) {
  struct Case {
    const char* doc;
    const char* error;
  };
  // The written form of the number counts, not just its value: 1e3 is whole but is refused because
  // of its exponent. 9223372036854775808 is one more than the largest int64, so it must fail and
  // not wrap or clamp.
  const Case cases[] = {
      {R"({"count":"3"})", "json: cannot unmarshal string into Go struct field ListMetadata.count of type int64"},
      {R"({"count":1.5})", "json: cannot unmarshal number 1.5 into Go struct field ListMetadata.count of type int64"},
      {R"({"count":1e3})", "json: cannot unmarshal number 1e3 into Go struct field ListMetadata.count of type int64"},
      {R"({"count":9223372036854775808})",
       "json: cannot unmarshal number 9223372036854775808 into Go struct field ListMetadata.count of type int64"},
      {R"({"count":true})", "json: cannot unmarshal bool into Go struct field ListMetadata.count of type int64"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadError<ListMetadata>(c.doc), c.error) << c.doc;
  EXPECT_EQ(ReadError<Status>(R"({"reason":5})"),
            "json: cannot unmarshal number 5 into Go struct field Status.reason of type string");
  EXPECT_EQ(ReadError<DriftSpec>(R"({"enabled":"true"})"),
            "json: cannot unmarshal string into Go struct field DriftSpec.enabled of type bool");
  // The range follows the field's own width: 2147483648 fits an int64 but is one past the largest
  // int32.
  EXPECT_EQ(ReadError<HelmOptions>(R"({"maxHistory":2147483648})"),
            "json: cannot unmarshal number 2147483648 into Go struct field HelmOptions.maxHistory of type int32");
}

TEST(HubJson, FileDataIsBase64AndStructuredValuesArePlainJson) {
  // The base64 text aGk= decodes to the two bytes of "hi". The record holds the raw bytes and
  // encodes them again on writing, while displayMetadata passes through as ordinary JSON.
  auto f = Read<File>(R"({"name":"a.yaml","data":"aGk=","options":{"displayMetadata":{"k":[1,2]}}})");
  EXPECT_EQ(f.data, "hi");
  EXPECT_EQ(Json(f), R"({"name":"a.yaml","data":"aGk=","options":{"displayMetadata":{"k":[1,2]}}})");
}

TEST(HubJson, StructuredValuesAreObjectsInJsonAndStructRecordsOnTheWire) {
  // A schema or extra data value is a JSON object: its members survive JSON and binary.
  auto s = Read<Status>(R"({"extra":{"data":{"b":true,"a":[1,"x",null],"c":{"d":2.5}}}})");
  ASSERT_TRUE(s.extra);
  ASSERT_TRUE(s.extra->data);
  // Members come back sorted by key at each level, a before b although the input had b first, so
  // the output does not depend on input order.
  EXPECT_EQ(Json(s), R"({"extra":{"data":{"a":[1,"x",null],"b":true,"c":{"d":2.5}}}})");
  auto wire = s.Marshal();
  ASSERT_TRUE(wire);
  Status back;
  ASSERT_TRUE(back.Unmarshal(*wire));
  // Comparing the JSON of both records shows that nested lists, nulls and the fraction 2.5
  // survived the binary form.
  EXPECT_EQ(Json(back), Json(s));
  // Anything but an object (or null) is refused instead of being carried as opaque text.
  for (const char* bad : {R"({"extra":{"data":[1]}})", R"({"extra":{"data":"x"}})",
                          R"({"options":{"schema":{"jsonschema":3}}})"}) {
    // The list mixes two record types; only the document that mentions a schema belongs to File,
    // the others to Status. Reading one with the wrong type would skip its keys as unknown and
    // succeed.
    if (std::string_view(bad).find("schema") != std::string_view::npos) {
      EXPECT_FALSE(ReadError<File>(bad).empty()) << bad;
    } else {
      EXPECT_FALSE(ReadError<Status>(bad).empty()) << bad;
    }
  }
  // The null applies at its own level: extra is present because its object was given, and only the
  // data inside it is unset.
  auto n = Read<Status>(R"({"extra":{"data":null}})");
  ASSERT_TRUE(n.extra);
  EXPECT_FALSE(n.extra->data);
}

TEST(HubJson, RatiosAndVersions) {
  ResourceRatio r;
  r.memory = 0.5f;
  EXPECT_EQ(Json(r), R"({"memory":0.5})");
  VersionMeta v;
  v.name = "v1";
  EXPECT_EQ(Json(v), R"({"name":"v1"})");
  v.created_at = timestamppb::Timestamp{};
  // This is the first second of year 1, which the hub Timestamp writes as null. The key still
  // appears because the field itself is set; only its value turns into null.
  v.created_at.mutable_get()->seconds = -62135596800;
  EXPECT_EQ(Json(v), R"({"name":"v1","created_at":null})");
}

// The protocol-buffers mapping writes a NaN or an infinity as its text and reads it back; the
// hub's own form has no text for them.
TEST(HubJson, RatiosThroughTheProtocolBuffersMapping) {
  ResourceRatio r;
  r.memory = std::numeric_limits<float>::quiet_NaN();
  r.cpu = -std::numeric_limits<float>::infinity();
  auto proto = record::MarshalProtoJSON(ResourceRatio::kTable, &r);
  ASSERT_TRUE(proto) << proto.error().Text();
  EXPECT_EQ(*proto, R"({"memory":"NaN","cpu":"-Infinity"})");
  ResourceRatio back;
  // Names only memory, so this read shows that the NaN text is accepted by itself before the full
  // output is read back.
  ASSERT_TRUE(record::UnmarshalProtoJSON(ResourceRatio::kTable, &back, R"({"memory":"NaN"})"));
  EXPECT_TRUE(std::isnan(back.memory));
  ASSERT_TRUE(record::UnmarshalProtoJSON(ResourceRatio::kTable, &back, *proto));
  EXPECT_TRUE(std::isnan(back.memory));
  EXPECT_TRUE(std::isinf(back.cpu) && back.cpu < 0);
  // This mapping also takes finite numbers as quoted text, with or without an exponent: "2e0" is
  // 2. Both values are exact in binary, so plain equality is enough.
  ASSERT_TRUE(record::UnmarshalProtoJSON(ResourceRatio::kTable, &back, R"({"memory":"0.25","cpu":"2e0"})"));
  EXPECT_EQ(back.memory, 0.25f);
  EXPECT_EQ(back.cpu, 2);
  // r still holds the NaN and the infinity set above, and writing it in the hub's own form has to
  // fail instead of producing invalid JSON.
  EXPECT_FALSE(r.MarshalJSON());
  EXPECT_FALSE(back.UnmarshalJSON(R"({"memory":"NaN"})"));
}

// A hub record holds UTF-8 texts only, as its binary reader requires: a bad byte read from its
// JSON form becomes U+FFFD, while Metadata, in the canonical mapping, refuses it.
TEST(HubJson, TextsThatAreNotUtf8) {
  // The single byte ff between "1" and "Mi" is replaced by the three bytes ef bf bd, the UTF-8
  // form of U+FFFD; the text around it is kept.
  auto q = Read<ResourceQuantity>("{\"memory\":\"1\xffMi\"}");
  EXPECT_EQ(q.memory, "1\xef\xbf\xbdMi");
  ResourceQuantity again;
  // The repaired text passes the binary reader, which would refuse the original byte. Without the
  // replacement a record read from JSON could be written but not read again.
  EXPECT_TRUE(again.Unmarshal(*q.Marshal()));
  // Covers a byte that cannot occur in UTF-8 (ff, and fe in a map key), an overlong form of U+0000
  // (c0 80) and an encoded surrogate (ed a0 80). Keys and nested records are checked as well as
  // direct fields.
  for (const char* bad : {"{\"name\":\"\xff\"}", "{\"labels\":{\"k\":\"\xc0\x80\"}}",
                          "{\"labels\":{\"\xfe\":\"v\"}}", "{\"createdBy\":{\"username\":\"\xed\xa0\x80\"}}"})
    EXPECT_EQ(ReadError<Metadata>(bad), "invalid UTF-8 in string") << bad;
}

// ----- Metadata --------------------------------------------------------------------------------

TEST(HubMetadata, WritesTheCanonicalForm) {
  Metadata m;
  m.name = "a";
  EXPECT_EQ(Json(m), R"({"name":"a"})");
  // Given in reverse order on purpose: the expected text has a before b, so map entries must be
  // sorted by key.
  m.labels = {{"b", "2"}, {"a", "1"}};
  // 1704164649 is 03:04:09 UTC on 2024-01-02, and half a second is written with three digits as
  // .500, not as .5.
  m.createdAt = record::Timestamp{1704164649, 500000000};
  m.createdBy = UserMeta{};
  m.createdBy.mutable_get()->username = "u";
  EXPECT_EQ(Json(m),
            R"({"name":"a","labels":{"a":"1","b":"2"},"createdAt":"2024-01-02T03:04:09.500Z","createdBy":{"username":"u"}})");
}

TEST(HubMetadata, ReadsStrictly) {
  // The +01:00 offset is subtracted on reading: 03:04:05 becomes 02:04:05 UTC, which is second
  // 1704161045. All nine fraction digits are kept.
  auto m = Read<Metadata>(R"({"name":"n","labels":{"k":"1"},"createdAt":"2024-01-02T03:04:05.123456789+01:00"})");
  EXPECT_EQ(m.name, "n");
  EXPECT_EQ(m.labels.at("k"), "1");
  ASSERT_TRUE(m.createdAt);
  EXPECT_EQ(m.createdAt->seconds, 1704161045);
  EXPECT_EQ(m.createdAt->nanos, 123456789);
  // Unlike the general rule, keys must match exactly, also in nested records, and repeated members
  // or map keys are errors. A fraction of ten digits is refused because it is finer than a
  // nanosecond.
  for (const char* bad : {R"({"Name":"n"})", R"({"labels":{"k":1}})", R"({"labels":{"k":true}})",
                          R"({"name":"a","name":"b"})", R"({"labels":{"k":"a","k":"b"}})",
                          R"({"createdBy":"x"})", R"({"createdAt":"2024-01-02T03:04:05.1234567891Z"})",
                          R"({"createdAt":"yesterday"})", R"({"createdBy":{"ID":"x"}})"})
    ReadError<Metadata>(bad);
  EXPECT_EQ(ReadError<Metadata>(R"({"Name":"n"})"), "metadata: unknown field \"Name\"");
}

TEST(HubMetadata, AFailedReadKeepsTheRecord) {
  Metadata m;
  m.name = "keep";
  // The valid name comes before the unknown key, so a reader that stored fields as it went would
  // already have replaced "keep" when it failed.
  EXPECT_FALSE(m.UnmarshalJSON(R"({"name":"x","bad":1})"));
  EXPECT_EQ(m.name, "keep");
}

// ----- Time, Timestamp, BoolValue ---------------------------------------------------------------

TEST(HubTime, WholeSecondsInUtcAndTheEpochWhenAbsent) {
  Time t;
  EXPECT_EQ(Json(t), R"("1970-01-01T00:00:00Z")");
  // Reading converts to UTC and keeps the fraction, but writing cuts it off: 05.999 comes out as
  // 05, not rounded up to 06. A value that goes through JSON therefore loses its nanos.
  auto r = Read<Time>(R"("2024-01-02T03:04:05.999+02:00")");
  ASSERT_TRUE(r.value);
  EXPECT_EQ(r.value->nanos, 999000000);
  EXPECT_EQ(Json(r), R"("2024-01-02T01:04:05Z")");
  auto w = Read<Time>(R"("2024-01-02T01:04:05Z")");
  EXPECT_EQ(w.value->nanos, 0);
  EXPECT_EQ(w.value->seconds, r.value->seconds);
  ReadError<Time>("12");
  ReadError<Time>(R"("nope")");
}

TEST(HubTimestamp, JsonForm) {
  timestamppb::Timestamp t;
  t.seconds = 1704164645;
  t.nanos = 678000000;
  // The 678000000 nanos are dropped on writing, as for Time.
  EXPECT_EQ(Json(t), R"("2024-01-02T03:04:05Z")");
  t = {};
  EXPECT_EQ(Json(t), R"("1970-01-01T00:00:00Z")");
  // Only the exact first instant of year 1 is null. One nanosecond later the text form is used
  // again, even though the fraction that made the difference is not shown in it.
  t.seconds = -62135596800;
  EXPECT_EQ(Json(t), "null");
  t.nanos = 1;
  EXPECT_EQ(Json(t), R"("0001-01-01T00:00:00Z")");
  auto r = Read<timestamppb::Timestamp>(R"("2024-01-02T03:04:05.123456789+01:00")");
  EXPECT_EQ(r.seconds, 1704161045);
  EXPECT_EQ(r.nanos, 123456789);
  ReadError<timestamppb::Timestamp>("1704161045");
}

TEST(HubTimestamp, ValidityAndNormalisation) {
  using timestamppb::Timestamp;
  auto make = [](int64_t s, int32_t n) {
    Timestamp t;
    t.seconds = s;
    t.nanos = n;
    return t;
  };
  // The cases sit on the edges: a is the first second past the range, b the last valid nanosecond,
  // and c and d have nanos one below and one above the allowed 0 to 999999999.
  auto a = make(253402300800, 0), b = make(253402300799, 999999999), c = make(0, -1), d = make(0, 1000000000);
  EXPECT_FALSE(timestamppb::IsValid(&a));
  EXPECT_TRUE(timestamppb::IsValid(&b));
  EXPECT_FALSE(timestamppb::IsValid(&c));
  EXPECT_FALSE(timestamppb::IsValid(&d));
  EXPECT_FALSE(timestamppb::IsValid(nullptr));
  // Wrong in two ways, one second too early and with negative nanos. The range message has to win,
  // which pins the order of the tests.
  auto e = make(-62135596801, -5);
  auto err = timestamppb::CheckValid(&e);
  ASSERT_FALSE(err);
  EXPECT_NE(err.error().Text().find("before 0001-01-01"), std::string::npos) << err.error().Text();
  EXPECT_EQ(timestamppb::CheckValid(nullptr).error().Text(), "proto: invalid nil Timestamp");
  EXPECT_NE(timestamppb::CheckValid(&a).error().Text().find("after 9999-12-31"), std::string::npos);
  EXPECT_NE(timestamppb::CheckValid(&c).error().Text().find("has out-of-range nanos"), std::string::npos);
  // A negative nano borrows a second: 10 s minus 1 ns is 9 s and 999999999 ns. The temporary lives
  // until the end of the full expression, so the pointer is valid during the call.
  auto x = timestamppb::AsTime(std::make_unique<Timestamp>(make(10, -1)).get());
  EXPECT_EQ(x.seconds, 9);
  EXPECT_EQ(x.nanos, 999999999);
  // 1500000000 nanos hold one whole second, which is carried: 10 becomes 11 and 500000000 remain.
  x = timestamppb::AsTime(std::make_unique<Timestamp>(make(10, 1500000000)).get());
  EXPECT_EQ(x.seconds, 11);
  EXPECT_EQ(x.nanos, 500000000);
  EXPECT_EQ(timestamppb::AsTime(nullptr).seconds, 0);
  // Now reads the clock it is handed, to the nanosecond.
  utils::FakeClock clock(utils::Clock::TimePoint{std::chrono::seconds(1700000000) + std::chrono::nanoseconds(42)});
  auto now = timestamppb::Now(clock);
  EXPECT_EQ(now.seconds, 1700000000);
  EXPECT_EQ(now.nanos, 42);
  // Sleeping moves the fake clock on without waiting: 1.5 s added to 1700000000 s and 42 ns gives
  // 1700000001 s and 500000042 ns.
  clock.Sleep(std::chrono::milliseconds(1500));
  now = timestamppb::Now(clock);
  EXPECT_EQ(now.seconds, 1700000001);
  EXPECT_EQ(now.nanos, 500000042);
}

TEST(HubBoolValue, BareBoolAndTolerantTokens) {
  datatypes::BoolValue b;
  // A false value is written out here, because the whole document is the bare bool and there is no
  // member to leave out.
  EXPECT_EQ(Json(b), "false");
  EXPECT_TRUE(Read<datatypes::BoolValue>("1").value);
  EXPECT_FALSE(Read<datatypes::BoolValue>("0").value);
  EXPECT_TRUE(Read<datatypes::BoolValue>("true").value);
  // Tolerance ends at the digits 0 and 1: quoted words, other numbers and objects are refused.
  for (const char* bad : {R"("false")", R"("true")", "2", "{}"}) ReadError<datatypes::BoolValue>(bad);
}

// ----- ArtifactSpec -----------------------------------------------------------------------------

TEST(HubArtifact, VariantIsInferredFromTheMembers) {
  auto git = Read<ArtifactSpec>(R"({"type":"Helm","artifact":{"repository":"r","chartPath":{"name":"c"}}})");
  EXPECT_TRUE(git.helmInGitRepo);
  // A repository together with a chartName selects the Helm repository variant even when a catalog
  // is given too; the catalog decides only when there is no repository, as in the next case.
  auto repo = Read<ArtifactSpec>(R"({"type":"Helm","artifact":{"repository":"r","chartName":"c","catalog":"x"}})");
  EXPECT_TRUE(repo.helmInHelmRepo);
  auto cat = Read<ArtifactSpec>(R"({"type":"Helm","artifact":{"catalog":"x","chartName":"c"}})");
  EXPECT_TRUE(cat.helmInCatalog);
  auto up = Read<ArtifactSpec>(R"({"type":"Helm","artifact":{"chartPath":{"name":"c"},"valuesPaths":[]}})");
  EXPECT_TRUE(up.uploadedHelm);
  // The presence of the key decides, not its value: a null repository still selects the git
  // variant and leaves the field empty.
  auto nullrepo = Read<ArtifactSpec>(R"({"type":"Helm","artifact":{"repository":null,"chartPath":{}}})");
  ASSERT_TRUE(nullrepo.helmInGitRepo);
  EXPECT_EQ(nullrepo.helmInGitRepo->repository, "");
  // A null artifact has no members to tell variants apart, so Helm falls back to the uploaded
  // chart. Leaving the artifact out is different and fails, as the next test shows.
  auto nullart = Read<ArtifactSpec>(R"({"type":"Helm","artifact":null})");
  EXPECT_TRUE(nullart.uploadedHelm);
  auto yaml = Read<ArtifactSpec>(R"({"type":"Yaml","artifact":{"paths":[{"name":"a"}]},"options":{"atomic":true,"force":true}})");
  ASSERT_TRUE(yaml.uploadedYAML);
  ASSERT_TRUE(yaml.yamlOptions);
  EXPECT_TRUE(yaml.yamlOptions->force);
  // With this type the options are not kept: even a present, empty object sets neither options
  // field.
  auto am = Read<ArtifactSpec>(R"({"type":"AlertManager","artifact":{"configmap":{"name":"c"}},"options":{}})");
  EXPECT_TRUE(am.managedAlertManger);
  EXPECT_FALSE(am.helmOptions);
  EXPECT_FALSE(am.yamlOptions);
}

TEST(HubArtifact, ReadingFailures) {
  // The type is compared with case, so "helm" is not "Helm"; a missing type is reported as the
  // empty text.
  EXPECT_EQ(ReadError<ArtifactSpec>(R"({"type":"helm","artifact":{}})"), "invalid artifact: invalid artifact type 'helm'");
  EXPECT_EQ(ReadError<ArtifactSpec>(R"({"artifact":{}})"), "invalid artifact: invalid artifact type ''");
  EXPECT_EQ(ReadError<ArtifactSpec>(R"({"type":"Helm"})"), "unable to unmarshal uploaded helm: unexpected end of JSON input");
  ArtifactSpec s;
  auto r = s.UnmarshalJSON(R"({"type":"x"})");
  ASSERT_FALSE(r);
  // Checks the error's identity and not its text, so the wrapping must keep the shared value
  // reachable for callers that test for it.
  EXPECT_TRUE(r.error().Is(ErrInvalidArtifact()));
}

TEST(HubArtifact, WritingRoundTripsAndWrongVariants) {
  ArtifactSpec s;
  s.type = "Helm";
  s.helmInGitRepo = HelmInGitRepo{};
  s.helmInGitRepo.mutable_get()->repository = "r";
  s.helmOptions = HelmOptions{};
  s.helmOptions.mutable_get()->maxHistory = 3;
  s.yamlOptions.reset();
  EXPECT_EQ(Json(s), R"({"type":"Helm","artifact":{"repository":"r","chartPath":null},"options":{"maxHistory":3}})");
  // The keys that tell a variant apart are written even when empty, so that it reads back as
  // itself (without them the git variant would read back as an uploaded chart).
  auto back = Read<ArtifactSpec>(Json(s));
  EXPECT_TRUE(back.helmInGitRepo);
  EXPECT_EQ(back, s);
  // Each document leaves the telling keys empty or null, the case where dropping zero values would
  // change the variant. What is read must equal what is read again from its own output.
  for (const char* doc : {R"({"type":"Helm","artifact":{"repository":"","chartName":null}})",
                          R"({"type":"Helm","artifact":{"catalog":null,"chartName":""}})",
                          R"({"type":"Yaml","artifact":{"repository":"r","paths":null}})"}) {
    SCOPED_TRACE(doc);
    auto read = Read<ArtifactSpec>(doc);
    EXPECT_EQ(Read<ArtifactSpec>(Json(read)), read) << Json(read);
  }
  ArtifactSpec am;
  am.type = "AlertManager";
  am.managedAlertManger = ManagedAlertManager{};
  // Helm options are set on purpose here: writing an AlertManager artifact ignores them and gives
  // no options member.
  am.helmOptions = HelmOptions{};
  EXPECT_EQ(Json(am), R"({"type":"AlertManager","artifact":{}})");
  ArtifactSpec wrong;
  wrong.type = "Yaml";
  // The variant does not belong to the type, so writing fails and names the variant found instead
  // of emitting a document that would read back differently.
  wrong.helmInGitRepo = HelmInGitRepo{};
  auto w = wrong.MarshalJSON();
  ASSERT_FALSE(w);
  EXPECT_EQ(w.error().Text(), "invalid artifact: got *commonpb.ArtifactSpec_HelmInGitRepo");
  EXPECT_TRUE(w.error().Is(ErrInvalidArtifact()));
  ArtifactSpec none;
  none.type = "Helm";
  EXPECT_EQ(none.MarshalJSON().error().Text(), "invalid artifact: got <nil>");
}

}  // namespace
}  // namespace tkctl::types::hub::commonpb

namespace tkctl::types::hub::commonpb {
namespace {

// Documents that came from YAML: bools and numbers become text in text fields, 1.0 is whole,
// and nothing changes below a record with a JSON form of its own.
TEST(HubYamlReading, ScalarsBecomeTextOnlyInTextFields) {
  const record::JsonReadOptions yaml{.scalars_to_text = true};
  Status s;
  // Numbers are formatted again, not copied: 1.30 loses its trailing zero and 1.123456789 is
  // shortened to 1.1234568. The conversion also reaches the elements of a text list.
  auto r = record::UnmarshalJSON(Status::kTable, &s,
                                 R"({"reason":true,"conditionType":1.30,"deployedClusters":[8,1.123456789,false]})", yaml);
  ASSERT_TRUE(r) << r.error().Text();
  EXPECT_EQ(s.reason, "true");
  EXPECT_EQ(s.conditionType, "1.3");
  EXPECT_EQ(s.deployedClusters, (std::vector<std::string>{"8", "1.1234568", "false"}));
  ListMetadata m;
  ASSERT_TRUE(record::UnmarshalJSON(ListMetadata::kTable, &m, R"({"count":1.0,"limit":20.00})", yaml));
  EXPECT_EQ(m.count, 1);
  EXPECT_EQ(m.limit, 20);
  // Only a number without a fractional part passes as whole, so 1.5 is refused even with the
  // switch on.
  EXPECT_FALSE(record::UnmarshalJSON(ListMetadata::kTable, &m, R"({"count":1.5})", yaml));
  // The same documents without the switch fail: JSON keeps its types.
  EXPECT_FALSE(record::UnmarshalJSON(Status::kTable, &s, R"({"reason":true})", {}));
  EXPECT_FALSE(record::UnmarshalJSON(ListMetadata::kTable, &m, R"({"count":1.0})", {}));
  // Bools stay bools: a text never becomes a bool.
  DriftSpec d;
  EXPECT_FALSE(record::UnmarshalJSON(DriftSpec::kTable, &d, R"({"enabled":"yes"})", yaml));
}

TEST(HubYamlReading, NoCoercionBelowRecordsWithTheirOwnForm) {
  const record::JsonReadOptions yaml{.scalars_to_text = true};
  TovikMeta t;
  // TovikMeta follows the general rule, so both the map value and the name are converted; it is
  // the contrast for the two refusals below.
  EXPECT_TRUE(record::UnmarshalJSON(TovikMeta::kTable, &t, R"({"labels":{"a":1},"name":2})", yaml));
  EXPECT_EQ(t.labels.at("a"), "1");
  EXPECT_EQ(t.name, "2");
  ArtifactSpec a;
  // The switch is given for the outer read but does not reach the record's own reader, so the
  // number 5 as a file name stays a type error.
  EXPECT_FALSE(record::UnmarshalJSON(ArtifactSpec::kTable, &a,
                                     R"({"type":"Helm","artifact":{"chartPath":{"name":5}}})", yaml));
  Metadata m;
  EXPECT_FALSE(record::UnmarshalJSON(Metadata::kTable, &m, R"({"labels":{"a":1}})", yaml));
}

}  // namespace
}  // namespace tkctl::types::hub::commonpb
