// Lists, maps and bytes that the JSON form always writes tell absent (null) from present and
// empty ([], {}, ""), through every operation that creates, copies or changes a record.
#include <gtest/gtest.h>

#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/testing/testutil.h"
#include "proto/tkctl/testdata/sample.rec.h"

namespace tkctl::record {
namespace {

using testdata::Leaf;
using testdata::Presence;
using testutil::Unhex;

constexpr const char* kAbsent =
    R"({"names":null,"numbers":null,"leaves":null,"labels":null,"data":null})";
constexpr const char* kEmpty = R"({"names":[],"numbers":[],"leaves":[],"labels":{},"data":""})";

std::string Json(const Presence& p) {
  auto out = p.MarshalJSON();
  EXPECT_TRUE(out.has_value()) << out.error().Text();
  return out.value_or("");
}

Presence Read(std::string_view json, Presence p = {}) {
  auto r = p.UnmarshalJSON(json);
  EXPECT_TRUE(r.has_value()) << r.error().Text();
  return p;
}

TEST(Presence, NewRecordHasEverythingAbsent) {
  EXPECT_EQ(Json(Presence{}), kAbsent);
  for (uint32_t n = 1; n <= 6; ++n) EXPECT_FALSE(IsPresent(Presence{}, n)) << n;
}

TEST(Presence, JsonReadingTellsNullFromEmpty) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {kEmpty, kEmpty},
      {kAbsent, kAbsent},
      {"{}", kAbsent},
      {R"({"names":[],"labels":null})", R"({"names":[],"numbers":null,"leaves":null,"labels":null,"data":null})"},
      {R"({"labels":{},"data":"","loose":[]})", R"({"names":null,"numbers":null,"leaves":null,"labels":{},"data":""})"},
      {R"({"names":["a"],"numbers":[1],"leaves":[{}],"labels":{"k":""},"data":"AA=="})",
       R"({"names":["a"],"numbers":[1],"leaves":[{}],"labels":{"k":""},"data":"AA=="})"},
  };
  for (const auto& c : cases) EXPECT_EQ(Json(Read(c.in)), c.out) << c.in;
}

TEST(Presence, LaterNullMakesAbsentAndLaterEmptyMakesPresent) {
  Presence p = Read(kEmpty);
  p = Read(kAbsent, p);
  EXPECT_EQ(Json(p), kAbsent);
  p = Read(R"({"names":["a","b"],"data":"AQ=="})");
  p = Read(R"({"names":[],"data":""})", p);  // a list ends up with the array's elements
  EXPECT_EQ(Json(p), R"({"names":[],"numbers":null,"leaves":null,"labels":null,"data":""})");
  // A map adds the object's entries: {} leaves the entries it holds.
  p = Read(R"({"labels":{"a":"1"}})");
  p = Read(R"({"labels":{}})", p);
  EXPECT_EQ(p.labels.size(), 1u);
}

TEST(Presence, ResetAndCopy) {
  Presence p = Read(kEmpty);
  Presence copy = p;
  EXPECT_EQ(Json(copy), kEmpty);
  EXPECT_EQ(copy, p);
  EXPECT_NE(copy, Presence{});  // equal content, but present against absent
  p.Reset();
  EXPECT_EQ(Json(p), kAbsent);
  EXPECT_EQ(p, Presence{});
}

TEST(Presence, BinaryFormDoesNotCarryIt) {
  // Nothing is written for an empty list, map or bytes; decoding makes a list or map present
  // only when it adds an element, and bytes present with any occurrence (an empty one too).
  Presence p = Read(kEmpty);
  auto bytes = p.Marshal();
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(*bytes, "");
  Presence q;
  ASSERT_TRUE(q.Unmarshal(*bytes).has_value());
  EXPECT_EQ(Json(q), kAbsent);

  Presence r;
  ASSERT_TRUE(r.Unmarshal(Unhex("2a 00")).has_value());  // data: an empty occurrence
  EXPECT_EQ(Json(r), R"({"names":null,"numbers":null,"leaves":null,"labels":null,"data":""})");
  EXPECT_TRUE(IsPresent(r, 5));

  // An empty packed run adds no element: a present, empty list stays so; an absent one absent.
  Presence s = Read(R"({"numbers":[]})");
  ASSERT_TRUE(s.Unmarshal(Unhex("12 00")).has_value());
  EXPECT_TRUE(IsPresent(s, 2));
  Presence t;
  ASSERT_TRUE(t.Unmarshal(Unhex("12 00")).has_value());
  EXPECT_FALSE(IsPresent(t, 2));

  // Decoding into a present, empty list appends; the record then equals a built one.
  Presence u = Read(R"({"names":[]})");
  ASSERT_TRUE(u.Unmarshal(Unhex("0a 01 61")).has_value());
  Presence built;
  built.names = {"a"};
  EXPECT_EQ(u, built);
}

TEST(Presence, MergeAddsWhatTheSourceHolds) {
  // An empty source, present or not, adds nothing: the destination stays as it was.
  Presence dst;
  dst.Merge(Read(kEmpty));
  EXPECT_EQ(Json(dst), kAbsent);
  Presence present = Read(kEmpty);
  present.Merge(Presence{});
  EXPECT_EQ(Json(present), kEmpty);
  // A source with elements makes the destination present with them.
  Presence src;
  src.names = {"x"};
  src.labels = {{"k", "v"}};
  src.data = "d";
  dst.Merge(src);
  EXPECT_EQ(Json(dst), R"({"names":["x"],"numbers":null,"leaves":null,"labels":{"k":"v"},"data":"ZA=="})");
  EXPECT_EQ(dst, src);
}

TEST(Presence, SetPresentByFieldNumber) {
  Presence p;
  SetPresent(p, 1);
  SetPresent(p, 4);
  SetPresent(p, 5);
  EXPECT_EQ(Json(p), R"({"names":[],"numbers":null,"leaves":null,"labels":{},"data":""})");
  EXPECT_TRUE(IsPresent(p, 1));
  p.names.push_back("a");
  SetPresent(p, 1, false);  // absent: the elements go
  EXPECT_TRUE(p.names.empty());
  EXPECT_FALSE(IsPresent(p, 1));
  // A field left out when empty: present exactly while it has elements.
  SetPresent(p, 6);
  EXPECT_FALSE(IsPresent(p, 6));
  p.loose.push_back("x");
  EXPECT_TRUE(IsPresent(p, 6));
  EXPECT_EQ(Json(p), R"({"names":null,"numbers":null,"leaves":null,"labels":{},"data":"","loose":["x"]})");
}

TEST(Presence, TextFormLeavesEmptyOnesOut) {
  EXPECT_EQ(Read(kEmpty).String(), Presence{}.String());
}

}  // namespace
}  // namespace tkctl::record
