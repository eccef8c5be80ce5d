// The client's YAML printout of records: every field by its lower-cased member name in field
// order, embedded records nested under their type's name, zero values written, maps in natural
// key order, numbers plain with floats in their shortest form.
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/table.h"
#include "pkg/runtime/record/timestamp.h"
#include "pkg/runtime/record/wkt.h"
#include "proto/tkctl/testdata/sample.rec.h"
#include "utils/yaml/yaml.h"

namespace tkctl::record {
namespace {

using testdata::Leaf;
using testdata::Sample;

// Comparing the whole text, not fragments, makes a missing, extra or moved field fail here.
// Absence shows by kind: an unset optional is null, an empty list [] and an empty map {}. A time
// held by value has no absent form, so created prints the first instant of year 1 while modified
// prints null.
TEST(PrintYAML, EmptyRecordListsEveryFieldInFieldOrder) {
  EXPECT_EQ(PrintYAML(Sample{}),
            "text: \"\"\n"
            "data: []\n"
            "flag: false\n"
            "i32: 0\n"
            "i64: 0\n"
            "s32: 0\n"
            "s64: 0\n"
            "u32: 0\n"
            "u64: 0\n"
            "f32: 0\n"
            "f64: 0\n"
            "sf32: 0\n"
            "sf64: 0\n"
            "fl: 0\n"
            "db: 0\n"
            "color: 0\n"
            "inlineleaf:\n"
            "  name: \"\"\n"
            "  count: 0\n"
            "  tags: []\n"
            "optleaf: null\n"
            "leaves: []\n"
            "packedints: []\n"
            "looseints: []\n"
            "names: []\n"
            "labels: {}\n"
            "flags: {}\n"
            "leafmap: {}\n"
            "nummap: {}\n"
            "created: \"0001-01-01T00:00:00Z\"\n"
            "modified: null\n"
            "rawts: null\n"
            "colors: []\n"
            "maybe: null\n"
            "secret: \"\"\n"
            "long: \"\"\n");
}

TEST(PrintYAML, FilledRecord) {
  Sample s;
  s.text = "yes";
  // The explicit length 3 keeps the leading zero byte; built from the pointer alone, the string
  // would end there and be empty. Bytes print as a sequence of unsigned numbers, so \xff gives
  // 255, not -1.
  s.data = std::string("\x00\x7f\xff", 3);
  s.flag = true;
  s.i32 = -5;
  // The lowest int64 is written as a subtraction because 9223372036854775808 does not fit a signed
  // 64-bit literal.
  s.i64 = -9223372036854775807 - 1;
  s.u64 = 18446744073709551615u;
  s.f32 = 4294967295u;
  // Must print as 0.1. Widened to double before formatting, the same value would show as
  // 0.10000000149011612.
  s.fl = 0.1f;
  s.db = 1e6;
  s.color = testdata::Color::Blue;
  s.inline_leaf.name = "in";
  s.opt_leaf.emplace().count = 3;
  // The tag 010 comes out quoted because YAML 1.1 reads it plain as octal 8; a needs no quotes.
  s.leaves.emplace_back().tags = {"a", "010"};
  s.leaves.emplace_back();
  s.packed_ints = {1, -1};
  s.names = {"", "plain", "null"};
  // A std::map walks these as a10, a9, b. The printout has to reorder them, comparing digit runs
  // as numbers, so that a9 comes before a10.
  s.labels = {{"b", "1"}, {"a10", "x"}, {"a9", "y"}};
  // Keys follow the same quoting rule as values: a plain on would read back as a boolean key.
  s.flags = {{"on", true}};
  // Indexing alone creates the key with an empty optional, which prints as null; the entry is not
  // dropped.
  s.leaf_map["absent"];
  s.leaf_map["here"].emplace().name = "h";
  // Number keys go in ascending order with the sign counted, -10 before -2, and are printed as
  // quoted texts.
  s.num_map = {{3, 30}, {-10, 1}, {-2, 2}, {0, 0}};
  // Trailing zeros of the fraction are dropped, so 120000000 nanoseconds print as .12, and offset
  // 0 prints as Z.
  s.created = Time{1700000000, 120000000, 0};
  // The offset is in seconds east of UTC, here -19800. The clock shows local time: 22:13:20 less
  // 5:30 is 16:43:20, followed by -05:30. Five nanoseconds need all nine fraction digits.
  s.modified = Time{1700000000, 5, -(5 * 3600 + 30 * 60)};
  s.raw_ts.emplace().seconds = 7;
  s.colors = {2, 0, 7};
  // A present zero prints as 0, which tells it from the null of an unset optional.
  s.maybe = 0;
  s.secret = "hunter2";  // the one-line text form hides it; the printout does not
  // Quoted in the printout, since the plain form would read back as a date.
  s.long_ = "2001-12-14";
  EXPECT_EQ(PrintYAML(s),
            "text: \"yes\"\n"
            "data:\n"
            "- 0\n"
            "- 127\n"
            "- 255\n"
            "flag: true\n"
            "i32: -5\n"
            "i64: -9223372036854775808\n"
            "s32: 0\n"
            "s64: 0\n"
            "u32: 0\n"
            "u64: 18446744073709551615\n"
            "f32: 4294967295\n"
            "f64: 0\n"
            "sf32: 0\n"
            "sf64: 0\n"
            "fl: 0.1\n"
            "db: 1e+06\n"
            "color: 2\n"
            "inlineleaf:\n"
            "  name: in\n"
            "  count: 0\n"
            "  tags: []\n"
            "optleaf:\n"
            "  name: \"\"\n"
            "  count: 3\n"
            "  tags: []\n"
            "leaves:\n"
            "- name: \"\"\n"
            "  count: 0\n"
            "  tags:\n"
            "  - a\n"
            "  - \"010\"\n"
            "- name: \"\"\n"
            "  count: 0\n"
            "  tags: []\n"
            "packedints:\n"
            "- 1\n"
            "- -1\n"
            "looseints: []\n"
            "names:\n"
            "- \"\"\n"
            "- plain\n"
            "- \"null\"\n"
            "labels:\n"
            "  a9: \"y\"\n"
            "  a10: x\n"
            "  b: \"1\"\n"
            "flags:\n"
            "  \"on\": true\n"
            "leafmap:\n"
            "  absent: null\n"
            "  here:\n"
            "    name: h\n"
            "    count: 0\n"
            "    tags: []\n"
            "nummap:\n"
            "  \"-10\": 1\n"
            "  \"-2\": 2\n"
            "  \"0\": 0\n"
            "  \"3\": 30\n"
            "created: \"2023-11-14T22:13:20.12Z\"\n"
            "modified: \"2023-11-14T16:43:20.000000005-05:30\"\n"
            "rawts:\n"
            "  seconds: 7\n"
            "  nanos: 0\n"
            "colors:\n"
            "- 2\n"
            "- 0\n"
            "- 7\n"
            "maybe: 0\n"
            "secret: hunter2\n"
            "long: \"2001-12-14\"\n");
}

TEST(PrintYAML, MapKeysInNaturalOrder) {
  Sample s;
  // A key that is the beginning of another comes first, so a leads. Then 9 is less than 10, which
  // puts a9 before a10, and b is last.
  s.labels = {{"b", "3"}, {"a10", "2"}, {"a9", "1"}, {"a", "0"}};
  std::string text = PrintYAML(s);
  EXPECT_NE(text.find("labels:\n  a: \"0\"\n  a9: \"1\"\n  a10: \"2\"\n  b: \"3\"\n"), std::string::npos) << text;
  // The JSON form keeps byte order.
  auto json = MarshalJSON(Sample::kTable, &s);
  // Stops the test on failure, because the next line dereferences the result.
  ASSERT_TRUE(json);
  EXPECT_NE(json->find(R"("labels":{"a":"0","a10":"2","a9":"1","b":"3"})"), std::string::npos) << *json;
}

// The float and double fields of one record printed with these values.
struct FloatCase {
  // The float and the double have separate expected texts because the shortest digits depend on
  // the type: a third is 0.33333334 as a float and 0.3333333333333333 as a double.
  float fl;
  double db;
  const char* fl_text;
  const char* db_text;
};

TEST(PrintYAML, FloatsShortestWithExponentBelowMinusFourOrFromSix) {
  const double inf = std::numeric_limits<double>::infinity();
  // The rows sit on both sides of each limit: 123456 stays plain and 1234567 takes an exponent;
  // 0.0001 stays plain and 1e-5 does not. 16777217 is 2^24 + 1, which a float cannot hold, so fl
  // shows 1.6777216e+07 while db keeps the final 7.
  const FloatCase cases[] = {
      {0.1f, 0.1, "0.1", "0.1"},
      {1e6f, 1e6, "1e+06", "1e+06"},
      {123456.f, 123456, "123456", "123456"},
      {1234567.f, 1234567, "1.234567e+06", "1.234567e+06"},
      {1e-5f, 1e-5, "1e-05", "1e-05"},
      {1.5e-5f, 1.5e-5, "1.5e-05", "1.5e-05"},
      {0.0001f, 0.0001, "0.0001", "0.0001"},
      {-2.5f, -2.5, "-2.5", "-2.5"},
      {1.0f / 3.0f, 1.0 / 3.0, "0.33333334", "0.3333333333333333"},
      {16777217.f, 16777217, "1.6777216e+07", "1.6777217e+07"},
      {3.4028235e38f, 1e21, "3.4028235e+38", "1e+21"},
      {-0.0f, -0.0, "-0", "-0"},
      {std::nanf(""), std::nan(""), ".nan", ".nan"},
      {INFINITY, -inf, ".inf", "-.inf"},
  };
  for (const auto& c : cases) {
    Sample s;
    s.fl = c.fl;
    s.db = c.db;
    std::string text = PrintYAML(s);
    // The newlines on both sides pin a whole line: the key must start it, and 0.1 cannot match the
    // beginning of a longer number.
    EXPECT_NE(text.find(std::string("\nfl: ") + c.fl_text + "\n"), std::string::npos) << c.fl_text << "\n" << text;
    EXPECT_NE(text.find(std::string("\ndb: ") + c.db_text + "\n"), std::string::npos) << c.db_text << "\n" << text;
    // What is printed reads back as the same number.
    auto back = utils::yaml::Load(text);
    ASSERT_TRUE(back) << back.error().Text();
    // NaN is unequal even to itself, so rows that are not finite are checked by text alone. Each
    // row has both its values finite or neither, so testing db covers fl too.
    if (std::isfinite(c.db)) {
      // Negative zero compares equal to zero here, so its sign is checked only by the text search
      // above.
      EXPECT_EQ((*back)["db"].get<double>(), c.db) << c.db_text;
      // The reader yields a double, and 0.1 as a double differs from 0.1f widened. Narrowing to
      // float first gives back the value that was printed.
      EXPECT_EQ(static_cast<float>((*back)["fl"].get<double>()), c.fl) << c.fl_text;
    }
  }
}

TEST(PrintYAML, TextsQuotedOnlyWhereThePlainFormReadsAsAnotherValue) {
  // Three styles appear. Double quotes go to texts that would read as another type: 12:30 is the
  // base-60 number 750 in YAML 1.1, and 1e3 is a float. Single quotes go to texts whose plain form
  // would be structure, such as a mapping for a: b. A text with line breaks becomes a block, with
  // |- because it has no final newline.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"yes", "\"yes\""}, {"", "\"\""},          {"010", "\"010\""},  {"1e3", "\"1e3\""},
      {"null", "\"null\""}, {"~", "\"~\""},      {"true", "\"true\""}, {"plain text", "plain text"},
      {"a: b", "'a: b'"},   {"- x", "'- x'"},    {"12:30", "\"12:30\""}, {"two\nlines", "|-\n  two\n  lines"},
  };
  for (const auto& c : cases) {
    Leaf l;
    l.name = c.in;
    std::string text = PrintYAML(l);
    EXPECT_EQ(text, std::string("name: ") + c.out + "\ncount: 0\ntags: []\n") << c.in;
    auto back = utils::yaml::Load(text);
    ASSERT_TRUE(back) << back.error().Text();
    // Reading back must give the very same string, which proves that the chosen style was enough.
    EXPECT_EQ((*back)["name"], c.in);
  }
}

// A text kept as the bytes it came in may hold a byte that is not UTF-8: the printout shows
// U+FFFD there, as the record's JSON does, and a reader of the printout gets that character.
TEST(PrintYAML, ABadByteOfATextIsPrintedAsTheReplacementCharacter) {
  Leaf l;
  // 0x98 can only continue a UTF-8 sequence, and no lead byte stands before it. The hex escape
  // ends at q because q is not a hex digit; a letter from a to f there would become part of it.
  l.name = "p\x98q";
  l.tags = {"\xff"};
  const std::string text = PrintYAML(l);
  // Each bad byte becomes the three bytes EF BF BD, in a list element as well as in a field, and
  // the character needs no quotes.
  EXPECT_EQ(text, "name: p\xef\xbf\xbdq\ncount: 0\ntags:\n- \xef\xbf\xbd\n");
  auto back = utils::yaml::Load(text);
  ASSERT_TRUE(back) << back.error().Text();
  EXPECT_EQ((*back)["name"], "p\xef\xbf\xbdq");
  auto json = l.MarshalJSON();
  ASSERT_TRUE(json) << json.error().Text();
  EXPECT_NE(json->find("\"p\xef\xbf\xbdq\""), std::string::npos) << *json;
}

TEST(PrintYAML, EmbeddedRecordsAreNestedUnderTheirTypeName) {
  // Although the YAML form reads these headers at the holder's level (or under "caller"), the
  // printout nests each under its type's name.
  testdata::YamlDoc d;
  d.yaml_type.api_version = "v3";
  d.yaml_type.kind = "Doc";
  d.yaml_caller.org_id = 16;
  d.display_name = "Shown";
  d.Title = "T";
  d.items.emplace_back().name = "i";
  // The keys yamltype and yamlcaller come from the types, with underscores and capitals gone. Zero
  // values inside a nested header are written as well, hence the empty user.
  EXPECT_EQ(PrintYAML(d),
            "yamltype:\n"
            "  apiversion: v3\n"
            "  kind: Doc\n"
            "yamlcaller:\n"
            "  orgid: 16\n"
            "  user: \"\"\n"
            "displayname: Shown\n"
            "title: T\n"
            "leaf: null\n"
            "items:\n"
            "- name: i\n"
            "  count: 0\n"
            "  tags: []\n");
}

TEST(PrintYAML, RecordsWithAJsonFormOfTheirOwnArePrintedByTheirFields) {
  testdata::Dynamic d;
  // Two steps are needed: indexing adds the key with an empty optional, and emplace fills it. Only
  // number_value is set, so the other members of num print as null.
  d.settings.emplace().fields["num"].emplace().number_value = 1.5;
  d.timeout.emplace().seconds = 5;
  d.enabled.emplace().value = true;
  std::string text = PrintYAML(d);
  // Cuts the text after the line that precedes the top-level value key. The newline in the search
  // keeps it from matching the indented nullvalue. If nothing is found, npos + 1 wraps to 0 and
  // the comparison fails on an empty string.
  EXPECT_EQ(text.substr(0, text.find("\nvalue: null") + 1),
            "settings:\n"
            "  fields:\n"
            "    num:\n"
            "      nullvalue: null\n"
            "      numbervalue: 1.5\n"
            "      stringvalue: null\n"
            "      boolvalue: null\n"
            "      structvalue: null\n"
            "      listvalue: null\n");
  EXPECT_NE(text.find("\ntimeout:\n  seconds: 5\n  nanos: 0\nenabled:\n  value: true\nlabel: null\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("\nbyname: {}\n"), std::string::npos) << text;
}

TEST(PrintYAML, OneofMembersAbsentAreNull) {
  testdata::Choice c;
  c.number = 0;  // a member set to zero is still there
  // An unset member prints null, whereas other prints an empty text, as a plain field does.
  EXPECT_EQ(PrintYAML(c), "text: null\nnumber: 0\nleaf: null\nother: \"\"\n");
}

TEST(PrintYAML, ListsNeverSetAndSetEmptyAreBothEmptySequences) {
  testdata::Presence p;
  // The text of the untouched record is kept as the reference for the second printout below.
  std::string never = PrintYAML(p);
  EXPECT_EQ(never, "names: []\nnumbers: []\nleaves: []\nlabels: {}\ndata: []\nloose: []\n");
  // Marks fields 1 and 4 as present without adding elements, so presence is all that differs from
  // the first printout.
  SetPresent(p, 1);
  SetPresent(p, 4);
  EXPECT_EQ(PrintYAML(p), never);
}

TEST(PrintYAML, TimesOutsideTheJsonRangeAreStillPrinted) {
  Sample s;
  s.created = Time{kMaxSeconds + 1, 0, 0};           // year 10000
  // Going back from the start of year 1 crosses year 0, a leap year of 366 days, and then the 365
  // days of year -1.
  s.modified = Time{kMinSeconds - 86400 * (366 + 365), 0, 0};  // year -1
  std::string text = PrintYAML(s);
  // Neither of these two times is quoted, unlike times with a plain four-digit year.
  EXPECT_NE(text.find("\ncreated: 10000-01-01T00:00:00Z\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nmodified: -0001-01-01T00:00:00Z\n"), std::string::npos) << text;
}

// A hand-written table with the flags the generated test records do not carry: hash-id texts,
// bare ids, durations, raw JSON and an embedded record whose member has a name of its own.
struct Flagged {
  std::string id;
  int64_t account_id = 0;
  int64_t timeout = 0;
  std::string raw;
  Leaf header;
  std::vector<std::string> blobs;
  std::optional<Time> seen;
};

// One block holds all the names, separated by zero bytes, and the rows refer to them by number. A
// name used in a row must be present here.
constexpr char kFlaggedStrings[] = "ID\0id\0accountID\0AccountID\0timeout\0Time_Out\0raw\0Raw\0header\0Hdr\0"
                                   "blobs\0Blobs\0seen\0Seen\0tkctl.testdata.Flagged\0*testdata.Flagged";
// Being consteval, the lookup is done while compiling, so the rows hold finished constants.
consteval uint32_t F(std::string_view s) { return StringAt(kFlaggedStrings, s); }
// The last value of a field row picks an entry here. Entry 0 is empty, for fields that need no
// other table; entry 1 leads to the table of Leaf, used by header.
const FieldRef kFlaggedRefs[] = {{nullptr, nullptr, {nullptr}}, {&Leaf::kTable, nullptr, {nullptr}}};
// Rows are in field-number order, and each offsetof must name the member whose C++ type fits the
// row's kind and cardinality, since the printer reaches the value through it.
const FieldInfo kFlaggedFields[] = {
    {1, Kind::kString, Card::kScalar, 0, kIdV2, offsetof(Flagged, id), F("ID"), F("id"), F("ID"), F(""), 0},
    {2, Kind::kSint64, Card::kScalar, 0, kIdBare, offsetof(Flagged, account_id), F("accountID"), F("accountID"),
     F("AccountID"), F(""), 0},
    {3, Kind::kInt64, Card::kScalar, 0, kDuration, offsetof(Flagged, timeout), F("timeout"), F("timeout"),
     F("Time_Out"), F(""), 0},
    {4, Kind::kBytes, Card::kScalar, 0, kRawJson, offsetof(Flagged, raw), F("raw"), F("raw"), F("Raw"), F(""), 0},
    {5, Kind::kMessage, Card::kScalar, 0, kEmbedded | kJsonInline, offsetof(Flagged, header), F("header"), F(""),
     F("Hdr"), F(""), 1},
    {6, Kind::kBytes, Card::kRepeated, 0, 0, offsetof(Flagged, blobs), F("blobs"), F("blobs"), F("Blobs"), F(""), 0},
    {7, Kind::kTime, Card::kOptional, 0, kJsonNever, offsetof(Flagged, seen), F("seen"), F("seen"), F("Seen"), F(""),
     0},
};
// Declaration order differs from number order.
const uint16_t kFlaggedOrder[] = {4, 0, 1, 2, 3, 5, 6};
const TableSource kFlaggedSource = {kFlaggedStrings, kFlaggedRefs, kFlaggedFields, nullptr, kFlaggedOrder, nullptr,
                                    nullptr, nullptr};
// The 7 is the number of rows in kFlaggedFields and has to change with them.
const MessageTable kFlaggedTable = {&kFlaggedSource, F("tkctl.testdata.Flagged"), F("Flagged"),
                                    F("*testdata.Flagged"), 0, 7, 0, 0, 0, 0, nullptr, nullptr, 0, 0};

// The flags leave the printout unchanged: the duration is a plain count, the raw JSON is a list of
// its bytes, and seen appears despite kJsonNever. The header comes first because the order array
// starts with row 4, and its key is leaf, after its type, not Hdr.
TEST(PrintYAML, IdsDurationsRawJsonAndDeclarationOrder) {
  Flagged f;
  f.id = "k0d1x2m";
  f.account_id = 42;
  f.timeout = 1500000000;
  f.raw = R"({"a":1})";
  f.header.name = "h";
  // Each blob is a sequence of its own inside the list: the empty one prints as [], and A as a
  // nested sequence holding 65.
  f.blobs = {"", "A"};
  // The epoch seen from one hour east of UTC, hence 01:00:00+01:00.
  f.seen = Time{0, 0, 3600};
  EXPECT_EQ(PrintYAML(kFlaggedTable, &f),
            "leaf:\n"
            "  name: h\n"
            "  count: 0\n"
            "  tags: []\n"
            "id: k0d1x2m\n"
            "accountid: 42\n"
            "timeout: 1500000000\n"
            "raw:\n"
            "- 123\n"
            "- 34\n"
            "- 97\n"
            "- 34\n"
            "- 58\n"
            "- 49\n"
            "- 125\n"
            "blobs:\n"
            "- []\n"
            "- - 65\n"
            "seen: \"1970-01-01T01:00:00+01:00\"\n");
}

// No schema has two fields whose names differ only in case or underscores; should one appear,
// neither value is lost to the other.
struct Twins {
  std::string a;
  std::string b;
  std::string c;
};
constexpr char kTwinsStrings[] = "ID\0Id\0I_d\0id_2\0Id2\0tkctl.testdata.Twins\0*testdata.Twins";
consteval uint32_t T(std::string_view s) { return StringAt(kTwinsStrings, s); }
// With case and underscores dropped, the first two rows both give id and the third gives id2.
const FieldInfo kTwinsFields[] = {
    {1, Kind::kString, Card::kScalar, 0, 0, offsetof(Twins, a), T("ID"), T("ID"), T("ID"), T(""), 0},
    {2, Kind::kString, Card::kScalar, 0, 0, offsetof(Twins, b), T("Id"), T("Id"), T("I_d"), T(""), 0},
    {3, Kind::kString, Card::kScalar, 0, 0, offsetof(Twins, c), T("id_2"), T("id_2"), T("Id2"), T(""), 0},
};
const TableSource kTwinsSource = {kTwinsStrings, kNoRefs, kTwinsFields, nullptr, nullptr, nullptr, nullptr, nullptr};
// This table takes its fields in number order through kNumberOrder, so its source needs no order
// array.
const MessageTable kTwinsTable = {&kTwinsSource, T("tkctl.testdata.Twins"), T("Twins"), T("*testdata.Twins"), 0, 3,
                                  0, 0, kNumberOrder, 0, nullptr, nullptr, 0, 0};

TEST(PrintYAML, FieldsSharingAKeyAreKeptApart) {
  Twins t{"first", "second", "third"};
  // The second id gets the suffix _2. That cannot clash with the third field, whose own key has
  // lost its underscore and is id2.
  EXPECT_EQ(PrintYAML(kTwinsTable, &t), "id: first\nid_2: second\nid2: third\n");
}

}  // namespace
}  // namespace tkctl::record
