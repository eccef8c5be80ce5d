// The binary form of the common records: the byte sequences and error texts the system fixes.
#include <gtest/gtest.h>

#include "pkg/runtime/record/testing/testutil.h"
#include "proto/types/common/common.rec.h"

namespace tkctl::types::common {
namespace {

using record::Time;
using record::testutil::Hex;
using record::testutil::Unhex;

// Encodes a record and returns its bytes as hex, checking on the way that Size() foretells the
// encoded length. After a failed encode it returns "", which is also the form of an empty record;
// the EXPECT_TRUE is what tells the two apart.
template <class T>
std::string Bytes(const T& rec) {
  auto b = rec.Marshal();
  EXPECT_TRUE(b) << b.error().Text();
  EXPECT_EQ(b ? b->size() : 0, rec.Size());
  return b ? Hex(*b) : "";
}

// Decodes into a fresh record and returns the error text. Success gives "ok", so input that is
// wrongly accepted shows up as a plain text mismatch.
template <class T>
std::string DecodeError(std::string_view hex) {
  T rec;
  auto r = rec.Unmarshal(Unhex(hex));
  return r ? "ok" : r.error().Text();
}

// Field 3 holding an unset time: key 1a, length 11, then key 08 and the ten-byte varint of
// -62135596800, the first second of year 1. Negative seconds are sign-extended to 64 bits, hence
// the ten bytes.
const char* kZeroTime = "1a 0b 08 80 92 b8 c3 98 fe ff ff ff 01";

// Plain fields at their defaults write nothing, but a time or an embedded record held by value is
// written even when empty. That is why TovikMeta{} gives the zero time and then 42 00, field 8
// with an empty body.
TEST(CommonBinary, EmptyRecords) {
  EXPECT_EQ(Bytes(NamespaceData{}), "");
  EXPECT_EQ(Bytes(ProjectRole{}), "");
  EXPECT_EQ(Bytes(ProjectData{}), "");
  EXPECT_EQ(Bytes(RequestMeta{}), "");
  EXPECT_EQ(Bytes(AuthMeta{}), "");
  EXPECT_EQ(Bytes(TovikMetaOnlyName{}), "");
  EXPECT_EQ(Bytes(TovikMeta{}), std::string(kZeroTime) + " 42 00");
  EXPECT_EQ(Bytes(TovikNameVersionMeta{}), "42 00");
  EXPECT_EQ(Bytes(QueryOptions{}), "");
  EXPECT_EQ(Bytes(TovikListMeta{}), "");
  EXPECT_EQ(Bytes(TovikTypeMeta{}), "");
  EXPECT_EQ(Bytes(HttpBody{}), "");
  // The same zero time under key 22, as this record keeps it in field 4; kZeroTime has key 1a
  // built in and can't be used here.
  EXPECT_EQ(Bytes(TovikMetaV1{}), "22 0b 08 80 92 b8 c3 98 fe ff ff ff 01");
  EXPECT_EQ(Bytes(RequestMetaV2{}), "");
  EXPECT_EQ(Bytes(TovikMetaV2{}), std::string(kZeroTime) + " 42 00");
  EXPECT_EQ(Bytes(QueryOptionsV2{}), "");
  EXPECT_EQ(Bytes(ClusterWorkloadCondition{}), kZeroTime);
  EXPECT_EQ(Bytes(Failure{}), "");
  EXPECT_EQ(Bytes(Component{}), "");
}

TEST(CommonBinary, Times) {
  TovikMeta m;
  m.createdAt = Time::Unix(0);
  // At the Unix epoch seconds and nanos are both 0 and are left out, so the body is empty. An
  // empty body thus means 1970, not an unset time.
  EXPECT_EQ(Bytes(m), "1a 00 42 00");
  m.createdAt = Time::Unix(946684800, 500000000);
  // Length 0c is 12: a key and five bytes for the seconds, then a key and five bytes for the
  // nanos.
  EXPECT_EQ(Bytes(m), "1a 0c 08 80 87 b5 c3 03 10 80 ca b5 ee 01 42 00");
  // This is the first second of year 10000, one past the last that can be written, so the encoder
  // must refuse it.
  m.createdAt = Time::Unix(253402300800);
  auto r = m.Marshal();
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "timestamp: &Timestamp{Seconds:253402300800, Nanos:0} after 10000-01-01");
}

TEST(CommonBinary, Numbers) {
  TovikListMeta l;
  l.count = -1;
  // Counts are zigzag coded: -1 becomes 1, 1 becomes 2 and 5 becomes 10 (0a). A negative number
  // stays short this way.
  EXPECT_EQ(Bytes(l), "08 01");
  l.count = 1;
  EXPECT_EQ(Bytes(l), "08 02");
  l.count = 0;
  l.offset = 5;
  EXPECT_EQ(Bytes(l), "10 0a");

  ClusterWorkloadCondition c;
  // The epoch shrinks the time field to 1a 00, which keeps the expected bytes below short.
  c.lastUpdated = Time::Unix(0);
  c.retryCount = -1;
  EXPECT_EQ(Bytes(c), "1a 00 28 01");
  c.retryCount = 2147483647;
  // Zigzag doubles the largest 32-bit value to 4294967294, which still fits the five bytes fe ff
  // ff ff 0f.
  EXPECT_EQ(Bytes(c), "1a 00 28 fe ff ff ff 0f");
  c.retryCount = 0;
  // An enum is a plain varint, not zigzag, so -1 is sign-extended and takes ten bytes. Reading
  // must narrow those bytes back to -1.
  c.status = static_cast<TovikConditionStatus>(-1);
  EXPECT_EQ(Bytes(c), "10 ff ff ff ff ff ff ff ff ff 01 1a 00");
  ClusterWorkloadCondition back;
  ASSERT_TRUE(back.Unmarshal(*c.Marshal()));
  EXPECT_EQ(static_cast<int32_t>(back.status), -1);
}

TEST(CommonBinary, ListsMapsAndRecords) {
  AuthMeta a;
  a.permissions = {"", "a"};
  // Defaults are dropped for single fields but not for list elements: leaving out the empty string
  // would shorten the list and shift what follows.
  EXPECT_EQ(Bytes(a), "32 00 32 01 61");
  RequestMeta r;
  r.project.emplace();
  // A referenced record that is present but empty is still written, as that is the only trace of
  // its presence.
  EXPECT_EQ(Bytes(r), "82 01 00");
  RequestMeta r2;
  r2.is_org_admin["a"] = false;
  // A map entry is a small record with the key in field 1 and the value in field 2. Both are
  // written even at their defaults, as 10 00 shows for false.
  EXPECT_EQ(Bytes(r2), "62 05 0a 01 61 10 00");
  TovikMeta m;
  m.createdAt = Time::Unix(0);
  m.labels[""] = "";
  EXPECT_EQ(Bytes(m), "1a 00 32 04 0a 00 12 00 42 00");
  // Two-byte keys of fields 16 and above.
  QueryOptions q;
  q.project.emplace();
  q.onlyOwner = true;
  q.caller = "c";
  // A key is the field number times 8 plus the wire type, low seven bits first. 9a 02 is 282,
  // field 35 with wire type 2; b0 02 is 304, field 38 with type 0; 9a 03 is 410, field 51 with
  // type 2. Fields come out in ascending order.
  EXPECT_EQ(Bytes(q), "9a 02 00 b0 02 01 9a 03 01 63");
}

TEST(CommonBinary, DecodeMerges) {
  TovikListMeta l;
  ASSERT_TRUE(l.Unmarshal(""));
  EXPECT_EQ(l, TovikListMeta{});
  // A single field that occurs twice keeps the later value: 02 reads as 1, then 04 as 2.
  ASSERT_TRUE(l.Unmarshal(Unhex("08 02 08 04")));
  EXPECT_EQ(l.count, 2);
  TovikTypeMeta t;
  ASSERT_TRUE(t.Unmarshal(Unhex("0a 01 61 0a 01 62")));
  EXPECT_EQ(t.apiVersion, "b");

  TovikMeta m;
  // An empty time body reads as the epoch, while input without the field leaves createdAt at the
  // zero time, as the next record shows.
  ASSERT_TRUE(m.Unmarshal(Unhex("1a 00")));
  EXPECT_EQ(m.createdAt, Time::Unix(0));
  TovikMeta unset;
  ASSERT_TRUE(unset.Unmarshal(Unhex("0a 01 61")));
  EXPECT_TRUE(unset.createdAt.IsZero());
  // A later createdAt replaces the whole time.
  TovikMeta twice;
  // The first time has seconds 5 and nanos 7, the second only nanos 3. The result has seconds 0,
  // so nothing of the first remains, unlike the embedded records below, which do merge.
  ASSERT_TRUE(twice.Unmarshal(Unhex("1a 04 08 05 10 07 1a 02 10 03")));
  EXPECT_EQ(twice.createdAt, Time::Unix(0, 3));
  // Field 8 twice merges into the embedded request metadata.
  TovikMeta merged;
  // The first occurrence sets organizationID (zigzag 02 is 1) and the second only the username.
  // Both values must survive.
  ASSERT_TRUE(merged.Unmarshal(Unhex("42 02 08 02 42 04 42 02 61 62")));
  EXPECT_EQ(merged.requestMeta.organizationID, 1);
  EXPECT_EQ(merged.requestMeta.username, "ab");
  // Maps: value only, empty entry, later entry wins, extra entry field skipped.
  TovikMeta labels;
  // Four entries in turn: value "v" without a key goes under ""; an empty entry sets "" back to
  // ""; k becomes "1"; k becomes "2", with field 3 of that entry skipped. A missing key or value
  // counts as the empty string.
  ASSERT_TRUE(labels.Unmarshal(Unhex("32 03 12 01 76 32 00 32 06 0a 01 6b 12 01 31 32 08 0a 01 6b 12 01 32 18 05")));
  EXPECT_EQ(labels.labels, (std::map<std::string, std::string>{{"", ""}, {"k", "2"}}));
  RequestMeta flags;
  // An entry with a key but no value still creates the key, with false as its value.
  ASSERT_TRUE(flags.Unmarshal(Unhex("62 03 0a 01 6b")));
  EXPECT_EQ(flags.is_org_admin.at("k"), false);
  // trash as the varint 2 is true; booleans of the session too.
  TovikMetaV1 v1;
  ASSERT_TRUE(v1.Unmarshal(Unhex("30 02")));
  EXPECT_TRUE(v1.trash);
  RequestMeta zig;
  // The ids are zigzag coded, so 01 is -1 and 04 is 2, while the boolean takes nonzero varints
  // such as 2 as true.
  ASSERT_TRUE(zig.Unmarshal(Unhex("08 01 10 04 20 02")));
  EXPECT_EQ(zig.organizationID, -1);
  EXPECT_EQ(zig.partnerID, 2);
  EXPECT_TRUE(zig.ignoreScopeDefault);
  // Two project occurrences merge; groups append.
  RequestMeta proj;
  // The first project brings role "a", the second sets all and brings role "b". Merging appends to
  // the list of roles, so both stand in wire order. The two 4a fields then add "" and "x" to
  // groups.
  ASSERT_TRUE(proj.Unmarshal(Unhex("82 01 05 12 03 0a 01 61 82 01 07 08 01 12 03 0a 01 62 4a 00 4a 01 78")));
  ASSERT_TRUE(proj.project);
  EXPECT_TRUE(proj.project->all);
  ASSERT_EQ(proj.project->roles.size(), 2u);
  EXPECT_EQ(proj.project->roles[1].project_id, "b");
  EXPECT_EQ(proj.groups, (std::vector<std::string>{"", "x"}));
  // Invalid UTF-8 and ids that are not hash-id texts are kept as they are.
  RequestMetaV2 raw;
  ASSERT_TRUE(raw.Unmarshal(Unhex("0a 02 ff fe 42 01 c3")));
  EXPECT_EQ(raw.organizationID, "\xff\xfe");
  EXPECT_EQ(raw.username, "\xc3");
}

// An id text that holds a byte its JSON form would escape is refused and the id keeps what it
// held; any other id is read as it stands, over what the id held.
TEST(CommonBinary, IdTextsThatJsonWouldEscapeAreRefused) {
  // Each row is decoded over a record whose ID is already "old", so the last column tells a
  // refused read from one that stored an empty text.
  struct Case {
    const char* hex;  // field 10, TovikMeta's ID
    const char* error;  // empty: read
    const char* id;   // the ID after the read
  } cases[] = {
      {"52 03 6b 30 64", "", "k0d"},
      {"52 00", "", ""},
      {"52 03 6b 22 64", "invalid id", "old"},      // a double quote
      {"52 02 5c 6e", "invalid id", "old"},         // a backslash
      {"52 02 61 0a", "invalid id", "old"},         // a control byte
      {"52 02 ff fe", "", "\xff\xfe"},              // not UTF-8: kept as it is
      {"52 03 6b 30 64 52 01 22", "invalid id", "k0d"},  // the first read, the second refused
      {"52 05 6b 30", "unexpected EOF", "old"},      // cut short: that fault, not the id's
  };
  for (const auto& c : cases) {
    TovikMeta m;
    // Unmarshal works on top of what the record holds, so this value survives unless the input
    // replaces it. The row 52 00 does replace it, with an empty ID.
    m.ID = "old";
    auto r = m.Unmarshal(Unhex(c.hex));
    if (*c.error) {
      ASSERT_FALSE(r) << c.hex;
      EXPECT_EQ(r.error().Text(), c.error) << c.hex;
    } else {
      EXPECT_TRUE(r) << c.hex << ": " << r.error().Text();
    }
    // Checked after failures too: in the row with two IDs the first has been stored as k0d by the
    // time the second is refused, and it stays.
    EXPECT_EQ(m.ID, c.id) << c.hex;
  }
}

TEST(CommonBinary, UnknownFieldsOfEveryWireType) {
  // Each row ends in 08 02, which sets count to 1. That value comes out only if the unknown field
  // before it was skipped to its exact last byte. In the rows 23 08 01 the inner 08 01 would make
  // count -1 if the group's content were read as fields of the record. Closing marks are matched
  // by depth and not by number: the last row opens groups 4, 5 and 6 and closes them as 7, 6 and
  // 1.
  struct Case {
    const char* hex;
    int64_t count;
  } cases[] = {
      {"20 05 08 02", 1},                    // varint
      {"21 01 02 03 04 05 06 07 08 08 02", 1},  // fixed64
      {"22 02 aa bb 08 02", 1},              // length-delimited
      {"25 01 02 03 04 08 02", 1},           // fixed32
      {"23 08 01 24 08 02", 1},              // group
      {"23 08 01 2c 08 02", 1},              // group closed under another number
      {"23 2b 33 10 05 3c 34 0c 08 02", 1},  // nested groups
  };
  for (const auto& c : cases) {
    TovikListMeta l;
    auto r = l.Unmarshal(Unhex(c.hex));
    ASSERT_TRUE(r) << c.hex << ": " << r.error().Text();
    EXPECT_EQ(l.count, c.count) << c.hex;
    EXPECT_EQ(Bytes(l), "08 02") << c.hex;  // dropped: never written back
  }
  // Fields 3 to 7 of TovikNameVersionMeta and 11 and up of TovikMeta are unknown.
  TovikNameVersionMeta nv;
  // Keys 18, 22, 28, 30 and 3a are fields 3 to 7, in both varint and length-delimited form.
  EXPECT_TRUE(nv.Unmarshal(Unhex("18 01 22 00 28 01 30 01 3a 00")));
  TovikMeta m;
  EXPECT_TRUE(m.Unmarshal(Unhex("5a 00 60 01")));
  ProjectRole pr;
  // Field 2 is unknown to ProjectRole and field 3 is its role, so "a" is dropped and only "b" is
  // written back.
  ASSERT_TRUE(pr.Unmarshal(Unhex("12 01 61 1a 01 62")));
  EXPECT_EQ(pr.role, "b");
  EXPECT_EQ(Bytes(pr), "1a 01 62");
}

TEST(CommonBinary, ErrorTexts) {
  // The field number is looked at before the wire type. So 0e, field 1 with type 6, is reported as
  // a wrong type for Count, while 26, the unknown field 4 with the same type, fails in the
  // skipping code as an illegal type. In the last row the key shifted right by three is
  // 0xffffffff, which as a 32-bit number is tag -1.
  struct Case {
    const char* hex;
    const char* text;
  } list_cases[] = {
      {"08", "unexpected EOF"},
      {"00", "proto: TovikListMeta: illegal tag 0 (wire type 0)"},
      {"0c", "proto: TovikListMeta: wiretype end group for non-group"},
      {"0a 00", "proto: wrong wireType = 2 for field Count"},
      {"0e", "proto: wrong wireType = 6 for field Count"},
      {"08 ff ff ff ff ff ff ff ff ff ff", "proto: integer overflow"},
      {"ff ff ff ff ff ff ff ff ff ff", "proto: integer overflow"},
      {"23 08 01", "unexpected EOF"},
      {"26", "proto: illegal wireType 6"},
      {"27", "proto: illegal wireType 7"},
      {"23 0f", "proto: illegal wireType 7"},
      {"22 05 00", "unexpected EOF"},
      {"21 00 00", "unexpected EOF"},
      {"25 00", "unexpected EOF"},
      {"22 ff ff ff ff ff ff ff ff ff 01", "proto: negative length found during unmarshaling"},
      {"f8 ff ff ff 7f", "proto: TovikListMeta: illegal tag -1 (wire type 0)"},
  };
  for (const auto& c : list_cases) EXPECT_EQ(DecodeError<TovikListMeta>(c.hex), c.text) << c.hex;
  // The negative length is caught for a known string field just as for the skipped field 4 in the
  // table above.
  EXPECT_EQ(DecodeError<TovikTypeMeta>("0a ff ff ff ff ff ff ff ff ff 01"),
            "proto: negative length found during unmarshaling");
  EXPECT_EQ(DecodeError<TovikTypeMeta>("0a 05 61"), "unexpected EOF");
  EXPECT_EQ(DecodeError<TovikTypeMeta>("08 01"), "proto: wrong wireType = 0 for field APIVersion");
  EXPECT_EQ(DecodeError<TovikMeta>("08 00"), "proto: wrong wireType = 0 for field Name");
  EXPECT_EQ(DecodeError<TovikMeta>("10 00"), "proto: wrong wireType = 0 for field DisplayName");
  // Both records hold the embedded request metadata in field 8, but the error names it after the
  // embedded type, so the two texts differ.
  EXPECT_EQ(DecodeError<TovikMeta>("40 00"), "proto: wrong wireType = 0 for field RequestMeta");
  EXPECT_EQ(DecodeError<TovikMetaV2>("40 00"), "proto: wrong wireType = 0 for field RequestMetaV2");
  EXPECT_EQ(DecodeError<TovikMeta>("50 00"), "proto: wrong wireType = 0 for field ID");
  EXPECT_EQ(DecodeError<HttpBody>("10 00"), "proto: wrong wireType = 0 for field Data");
  EXPECT_EQ(DecodeError<RequestMeta>("00"), "proto: RequestMeta: illegal tag 0 (wire type 0)");
  EXPECT_EQ(DecodeError<RequestMeta>("0c"), "proto: RequestMeta: wiretype end group for non-group");
  EXPECT_EQ(DecodeError<NamespaceData>("0c"), "proto: NamespaceData: wiretype end group for non-group");
  EXPECT_EQ(DecodeError<ClusterWorkloadCondition>("00"), "proto: ClusterWorkloadCondition: illegal tag 0 (wire type 0)");
  EXPECT_EQ(DecodeError<ClusterWorkloadCondition>("2a 00"), "proto: wrong wireType = 2 for field RetryCount");
  EXPECT_EQ(DecodeError<Component>("0c"), "proto: Component: wiretype end group for non-group");
  EXPECT_EQ(DecodeError<Failure>("00"), "proto: Failure: illegal tag 0 (wire type 0)");
  // Errors inside nested records name the nested record.
  EXPECT_EQ(DecodeError<RequestMeta>("7a 01 00"), "proto: NamespaceData: illegal tag 0 (wire type 0)");
  EXPECT_EQ(DecodeError<TovikMeta>("1a 01 00"), "proto: Timestamp: illegal tag 0 (wire type 0)");
  EXPECT_EQ(DecodeError<TovikMeta>("1a 02 0a 00"), "proto: wrong wireType = 2 for field Seconds");
  EXPECT_EQ(DecodeError<TovikMeta>("1a 02 12 00"), "proto: wrong wireType = 2 for field Nanos");
  // A map entry's key running past the entry's end, with bytes enough after it.
  EXPECT_EQ(DecodeError<TovikMeta>("32 02 0a 05 61 62 63 64 65"), "unexpected EOF");
  EXPECT_EQ(DecodeError<RequestMeta>("62 02 0a 05 61 62 63 64 65"), "unexpected EOF");
  // Time range.
  EXPECT_EQ(DecodeError<TovikMeta>("1a 0b 08 ff 91 b8 c3 98 fe ff ff ff 01"),
            "timestamp: &Timestamp{Seconds:-62135596801, Nanos:0} before 0001-01-01");
  EXPECT_EQ(DecodeError<TovikMeta>("1a 07 08 80 83 d1 ff af 07"),
            "timestamp: &Timestamp{Seconds:253402300800, Nanos:0} after 10000-01-01");
  // Only nanos is given, as a ten-byte -1. Seconds falls back to 0, so the fault reported is that
  // of the nanos.
  EXPECT_EQ(DecodeError<TovikMeta>("1a 0b 10 ff ff ff ff ff ff ff ff ff 01"),
            "timestamp: &Timestamp{Seconds:0, Nanos:-1}: nanos not in range [0, 1e9)");
}

// The two forms reuse field numbers with other types: ids are varints in one and texts in the
// other. Reading one as the other mostly fails on the wire type of the first shared number, and
// the error names the field of the reading record.
TEST(CommonBinary, SessionAndQueryFormsDoNotMix) {
  RequestMeta r;
  r.organizationID = 5;
  EXPECT_EQ(DecodeError<RequestMetaV2>(Hex(*r.Marshal())), "proto: wrong wireType = 0 for field OrganizationID");
  RequestMetaV2 v2;
  v2.organizationID = "abc";
  EXPECT_EQ(DecodeError<RequestMeta>(Hex(*v2.Marshal())), "proto: wrong wireType = 2 for field OrganizationID");
  RequestMeta sup;
  // This flag shares its number with a map of RequestMetaV2, so the error names a field that the
  // writer never set.
  sup.supressInternalTrigger = true;
  EXPECT_EQ(DecodeError<RequestMetaV2>(Hex(*sup.Marshal())), "proto: wrong wireType = 0 for field IsReadonlyOrgAdmin");

  QueryOptions q;
  q.partnerID = 3;
  EXPECT_EQ(DecodeError<QueryOptionsV2>(Hex(*q.Marshal())), "proto: wrong wireType = 0 for field PartnerID");
  QueryOptionsV2 q2;
  q2.partnerID = "x";
  EXPECT_EQ(DecodeError<QueryOptions>(Hex(*q2.Marshal())), "proto: wrong wireType = 2 for field PartnerID");
  QueryOptions owner;
  owner.onlyOwner = true;
  EXPECT_EQ(DecodeError<QueryOptionsV2>(Hex(*owner.Marshal())), "proto: wrong wireType = 0 for field IsReadonlyOrgAdmin");
  QueryOptionsV2 ro;
  ro.is_readonly_org_admin["k"] = true;
  EXPECT_EQ(DecodeError<QueryOptions>(Hex(*ro.Marshal())), "proto: wrong wireType = 2 for field OnlyOwner");
  // The case without an error: the numbers of these two fields are unknown to QueryOptionsV2, so
  // both are skipped and the data is lost without notice.
  QueryOptions lost;
  lost.is_readonly_org_admin["k"] = true;
  lost.caller = "me";
  QueryOptionsV2 got;
  ASSERT_TRUE(got.Unmarshal(*lost.Marshal()));
  EXPECT_EQ(got, QueryOptionsV2{});
}

TEST(CommonBinary, NothingRolledBackAfterAnError) {
  RequestMeta r;
  // Username "a", a whole namespace with project "b", then a second namespace whose text claims
  // five bytes where none are left. A caller that gets an error must not take the record for
  // unchanged.
  auto res = r.Unmarshal(Unhex("42 01 61 7a 03 0a 01 62 7a 02 0a 05"));
  ASSERT_FALSE(res);
  EXPECT_EQ(res.error().Text(), "unexpected EOF");
  EXPECT_EQ(r.username, "a");
  ASSERT_EQ(r.namespaces.size(), 2u);  // the failing element stays, partly filled
  EXPECT_EQ(r.namespaces[0].project_id, "b");
  TovikMeta m;
  // Field 4 with the first second of year 10000. The optional time is created first and only
  // assigned once the range test passes, so it ends up present but zero.
  EXPECT_FALSE(m.Unmarshal(Unhex("22 07 08 80 83 d1 ff af 07")));
  ASSERT_TRUE(m.modifiedAt.has_value());  // made present before the range test failed
  EXPECT_TRUE(m.modifiedAt->IsZero());
}

// Callers can test for a kind of failure with Is and need not compare texts. The three inputs are
// a cut-off varint, a varint that is too long and a length of -1.
TEST(CommonBinary, SharedErrorValues) {
  TovikListMeta l;
  auto r = l.Unmarshal(Unhex("08"));
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().Is(record::ErrUnexpectedEOF()));
  r = l.Unmarshal(Unhex("08 ff ff ff ff ff ff ff ff ff ff"));
  EXPECT_TRUE(r.error().Is(record::ErrIntOverflow()));
  r = l.Unmarshal(Unhex("22 ff ff ff ff ff ff ff ff ff 01"));
  EXPECT_TRUE(r.error().Is(record::ErrNegativeLength()));
}

TEST(CommonBinary, DeepGroupsDoNotExhaustTheStack) {
  // The input ends with every group still open. Skipping must keep count of the depth without a
  // stack frame for each level, and then report the missing end as a normal error.
  std::string deep(200000, '\x23');  // field 4, start group, nested 200000 times
  TovikListMeta l;
  auto r = l.Unmarshal(deep);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "unexpected EOF");
  // With as many closing keys as opening ones the skip ends right before 08 02. A count of 1 shows
  // that the depth came back to zero at the right byte.
  std::string closed = deep + std::string(200000, '\x24') + "\x08\x02";
  ASSERT_TRUE(l.Unmarshal(closed));
  EXPECT_EQ(l.count, 1);
}

}  // namespace
}  // namespace tkctl::types::common
