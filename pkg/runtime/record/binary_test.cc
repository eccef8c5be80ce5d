#include <gtest/gtest.h>

#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/testing/testutil.h"
#include "proto/tkctl/testdata/sample.rec.h"

namespace tkctl::record {
namespace {

using testdata::Color;
using testdata::Leaf;
using testdata::Sample;
using testutil::Hex;
using testutil::Unhex;

Sample Full() {
  Sample s;
  s.text = "héllo\n";
  s.data = std::string("\0\1\2", 3);
  s.flag = true;
  s.i32 = -5;
  s.i64 = 1LL << 40;
  s.s32 = -7;
  s.s64 = -9;
  s.u32 = 4000000000u;
  s.u64 = ~0ULL;
  s.f32 = 7;
  s.f64 = 8;
  s.sf32 = -9;
  s.sf64 = -10;
  s.fl = 1.5f;
  s.db = -2.25;
  s.color = Color::Blue;
  s.inline_leaf.name = "in";
  s.opt_leaf.emplace().count = 3;
  s.leaves.push_back(Leaf{"a", 1, {"x", ""}});
  s.leaves.push_back(Leaf{});
  s.packed_ints = {1, -1, 300};
  s.loose_ints = {5, -5};
  s.names = {"", "n"};
  s.labels = {{"k", "v"}, {"", ""}};
  s.flags = {{"t", true}, {"f", false}};
  s.leaf_map["x"] = Leaf{"lx", 2, {}};
  s.leaf_map["absent"];
  s.num_map = {{-1, 2}, {3, -4}};
  s.created = Time::Unix(946684800, 500000000);
  s.modified = Time::Unix(0);
  s.raw_ts.emplace().seconds = 12;
  s.colors = {2, 1, 7};
  s.maybe = 0;
  s.secret = "s3";
  s.long_ = "l";
  return s;
}

TEST(Binary, RoundTripsEveryKind) {
  Sample s = Full();
  auto bytes = s.Marshal();
  ASSERT_TRUE(bytes) << bytes.error().Text();
  EXPECT_EQ(bytes->size(), s.Size());
  Sample back;
  ASSERT_TRUE(back.Unmarshal(*bytes)) << Hex(*bytes);
  EXPECT_EQ(back, s);
}

TEST(Binary, AgreesWithProtoc) {
  Sample s = Full();
  s.leaf_map.erase("absent");  // protoc's writer gives every map value, even an empty record
  std::string bytes = *s.Marshal();
  std::string err;
  std::string text = testutil::ProtocDecode("tkctl/testdata/sample.proto", "tkctl.testdata.Sample", bytes, &err);
  ASSERT_TRUE(err.empty()) << err;
  EXPECT_NE(text.find("i32: -5"), std::string::npos) << text;
  EXPECT_NE(text.find("s64: -9"), std::string::npos) << text;
  EXPECT_NE(text.find("packed_ints: 300"), std::string::npos) << text;
  EXPECT_NE(text.find("maybe: 0"), std::string::npos) << text;
  // And back: protoc's bytes decode to the same record.
  std::string again = testutil::ProtocEncode("tkctl/testdata/sample.proto", "tkctl.testdata.Sample", text, &err);
  ASSERT_TRUE(err.empty()) << err;
  Sample back;
  ASSERT_TRUE(back.Unmarshal(again));
  EXPECT_EQ(back.String(), s.String());
  EXPECT_EQ(back, s);
}

}  // namespace
}  // namespace tkctl::record

namespace tkctl::record {
namespace {

TEST(Binary, OneofMembers) {
  testdata::Choice c;
  c.number = 0;
  EXPECT_EQ(testutil::Hex(*c.Marshal()), "10 00");
  testdata::Choice d;
  ASSERT_TRUE(d.Unmarshal(testutil::Unhex("0a 01 61 1a 02 0a 00 10 05")));
  EXPECT_FALSE(d.text);
  EXPECT_FALSE(d.leaf);
  EXPECT_EQ(d.number, 5);
  ASSERT_TRUE(d.Unmarshal(testutil::Unhex("1a 02 0a 00")));
  EXPECT_FALSE(d.number);
  ASSERT_TRUE(d.leaf);
  std::string err;
  std::string text = testutil::ProtocDecode("tkctl/testdata/sample.proto", "tkctl.testdata.Choice", *c.Marshal(), &err);
  EXPECT_EQ(text, "number: 0\n") << err;
}

}  // namespace
}  // namespace tkctl::record

namespace tkctl::record {
namespace {

TEST(Json, EnumWithItsOwnReader) {
  testdata::StrictHolder h;
  ASSERT_TRUE(h.UnmarshalJSON(R"({"value":"StrictOne"})"));
  EXPECT_EQ(h.value, testdata::Strict::StrictOne);
  auto r = h.UnmarshalJSON(R"({"value":"Other"})");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "invalid enum string - Other");
  EXPECT_EQ(*h.MarshalJSON(), R"({"value":"StrictOne"})");
}

}  // namespace
}  // namespace tkctl::record

namespace tkctl::record {
namespace {

// A case of a list read as a run: the bytes, the elements the list holds before, and what
// the list (its names in order, "_" for an empty one), the error ("": reads) and Sample.text
// are after it.
struct RunCase {
  std::string hex;
  size_t held;
  std::string names;
  std::string error;
  std::string text;
};

// Decodes each case into a Sample whose list (list) holds c.held copies of held first, and
// compares the list's names (name_of each element), the error and Sample.text.
template <size_t N, class T, class NameOf>
void ExpectRuns(const RunCase (&cases)[N], std::vector<T> Sample::*list, const T& held, NameOf name_of) {
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.hex);
    Sample s;
    (s.*list).assign(c.held, held);
    auto read = s.Unmarshal(Unhex(c.hex));
    EXPECT_EQ(read ? "" : read.error().Text(), c.error);
    std::string names;
    for (const T& e : s.*list) names += name_of(e).empty() ? "_" : name_of(e);
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(s.text, c.text);
  }
}

// The elements of a list of records that follow one another are read as one run: the list
// is grown once for the run, and whatever breaks the run (another field, a fault) is read
// as it stands.
TEST(Binary, ListOfRecordsReadAsARun) {
  const std::string a = "9a 01 03 0a 01 61 ";  // leaves: {name: "a"}
  const std::string b = "9a 01 03 0a 01 62 ";  // leaves: {name: "b"}
  const RunCase cases[] = {
      {a + b + a + b + a, 0, "ababa", "", ""},
      {a + "0a 01 74 " + b + b, 0, "abb", "", "t"},
      {a + b, 2, "xxab", "", ""},
      {a + b + "9a 01 05 0a 01", 0, "ab", "unexpected EOF", ""},
      {a + "9a 01 02 0a 05 " + b, 0, "a_", "unexpected EOF", ""},
      {a + "9a 01 00 " + b + "9a 01", 0, "a_b", "unexpected EOF", ""},
      {a + "9a 81 80 00 03 0a 01 62", 0, "ab", "", ""},  // a longer form of the same key
  };
  ExpectRuns(cases, &Sample::leaves, Leaf{"x", 0, {}}, [](const Leaf& l) { return l.name; });
  // A run of five is held in room made for five (grown element by element, the list would
  // have made room for eight).
  Sample s;
  ASSERT_TRUE(s.Unmarshal(Unhex(a + b + a + b + a)));
  EXPECT_EQ(s.leaves.size(), 5u);
  EXPECT_EQ(s.leaves.capacity(), 5u);
}

// A run of texts of a list is read like a run of records: room made once for the run, each
// text made in place, whatever breaks the run read as it stands.
TEST(Binary, ListOfTextsReadAsARun) {
  const std::string a = "b2 01 01 61 ";  // names: "a"
  const std::string b = "b2 01 01 62 ";  // names: "b"
  const RunCase cases[] = {
      {a + b + a + b + a, 0, "ababa", "", ""},
      {a + "0a 01 74 " + b + b, 0, "abb", "", "t"},
      {a + b, 2, "xxab", "", ""},
      {a + b + "b2 01 05 61", 0, "ab", "unexpected EOF", ""},
      {a + "b2 01 00 " + b, 0, "a_b", "", ""},
      {a + "b2 01", 0, "a", "unexpected EOF", ""},
      {a + "b2 81 80 00 01 62", 0, "ab", "", ""},  // a longer form of the same key
  };
  ExpectRuns(cases, &Sample::names, std::string("x"), [](const std::string& n) { return n; });
  // A run of five is held in room made for five (grown text by text, the list would have
  // made room for eight).
  Sample s;
  ASSERT_TRUE(s.Unmarshal(Unhex(a + b + a + b + a)));
  EXPECT_EQ(s.names.size(), 5u);
  EXPECT_EQ(s.names.capacity(), 5u);
}

}  // namespace
}  // namespace tkctl::record

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "proto/tkctl/testdata/standard.rec.h"

namespace tkctl::record {
namespace {

// FNV-1a of a record's bytes: a short stand-in for them in the outcome file.
uint64_t Digest(std::string_view bytes) {
  uint64_t h = 1469598103934665603ull;
  for (char c : bytes) h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ull;
  return h;
}

// What decoding `bytes` into `into` gives: the error text, or the size and digest of the
// record's bytes written back.
template <class T>
std::string Outcome(T into, const std::string& bytes) {
  auto read = into.Unmarshal(bytes);
  if (!read) return "error " + read.error().Text();
  auto again = into.Marshal();
  if (!again) return "read, write error " + again.error().Text();
  return fmt::format("ok {} {:016x}", again->size(), Digest(*again));
}

// Every truncation and many single-byte changes of the encodings of records with every kind
// of field (maps of texts and of records in both dialects, lists, packed numbers, times,
// oneof members), each decoded into a fresh record and into a filled one: the outcomes are
// compared line by line with testdata/decode_outcomes.txt, so that a faster reader that reads
// any input otherwise, or fails with another text, is caught. With TKCTL_UPDATE_GOLDEN=1 in the
// environment the file is written instead (review the change).
TEST(Binary, DecodeOutcomesOfDamagedInputsUnchanged) {
  std::ostringstream got;
  auto each_damage = [&got](const std::string& name, const std::string& bytes, auto&& outcome) {
    for (size_t i = 0; i <= bytes.size(); ++i) {
      got << name << " cut " << i << ": " << outcome(bytes.substr(0, i)) << "\n";
      if (i == bytes.size()) break;
      for (int v : {0x00, 0x02, 0x08, 0x0a, 0x12, 0x7f, 0x80, 0xff}) {
        std::string bad = bytes;
        bad[i] = static_cast<char>(v);
        got << name << " " << i << "=" << fmt::format("{:02x}", v) << ": " << outcome(bad) << "\n";
      }
    }
  };
  Sample full = Full();
  each_damage("sample", *full.Marshal(), [&full](const std::string& b) {
    return Outcome(Sample{}, b) + " | " + Outcome(full, b);
  });
  testdata::Choice choice;
  choice.text = "abc";
  each_damage("choice", *choice.Marshal() + Unhex("1a 02 0a 00 10 05"), [](const std::string& b) {
    testdata::Choice held;
    held.leaf.emplace().name = "held";
    return Outcome(testdata::Choice{}, b) + " | " + Outcome(held, b);
  });
  testdata::Plain plain;
  ASSERT_TRUE(plain.UnmarshalJSON(
      R"({"settings":{"a":1,"b":{"c":"x","d":[true,null]},"e":"long text beyond sixteen bytes"},)"
      R"("value":[1,"t",null],"values":[true,{"k":2}]})"));
  each_damage("standard", *plain.Marshal(), [&plain](const std::string& b) {
    return Outcome(testdata::Plain{}, b) + " | " + Outcome(plain, b);
  });
  const std::string path = std::string(TK_FUZZ_CORPUS) + "/../decode_outcomes.txt";
  if (const char* update = std::getenv("TKCTL_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    std::ofstream(path, std::ios::binary) << got.str();
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path;
  std::stringstream want;
  want << in.rdbuf();
  std::istringstream got_lines(got.str()), want_lines(want.str());
  std::string g, w;
  size_t line = 0, differ = 0;
  while (std::getline(want_lines, w)) {
    ++line;
    if (!std::getline(got_lines, g)) g = "(none)";
    if (g != w && ++differ <= 20) ADD_FAILURE() << "line " << line << "\n  want: " << w << "\n  got:  " << g;
  }
  EXPECT_FALSE(std::getline(got_lines, g)) << "more outcomes than the file holds: " << g;
  EXPECT_EQ(differ, 0u);
  EXPECT_GT(line, 1000u);
}

}  // namespace
}  // namespace tkctl::record
