// ValueAtPath: what a record's JSON form holds under a path of keys, read from the fields, is
// what the whole form written and read back holds there, for every path the form has and for
// paths it lacks, over records of every field kind, inline records, the protocol-buffers
// dialect and records with a JSON form of their own (left to the whole form).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pkg/runtime/record/json.h"
#include "pkg/runtime/record/testing/testutil.h"
#include "proto/tkctl/testdata/order.rec.h"
#include "proto/tkctl/testdata/sample.rec.h"
#include "proto/tkctl/testdata/textform.rec.h"
#include "utils/json/json.h"

namespace tkctl::record {
namespace {

using utils::json::Value;

// Every path of keys into the objects of a JSON value, each with the value found there.
void PathsOf(const Value& v, std::vector<std::string>& prefix, std::vector<std::pair<std::vector<std::string>, Value>>& out) {
  if (!v.is_object()) return;
  for (auto it = v.begin(); it != v.end(); ++it) {
    prefix.push_back(it.key());
    out.emplace_back(prefix, it.value());
    PathsOf(it.value(), prefix, out);
    prefix.pop_back();
  }
}

struct Counts {
  int values = 0;
  int partial = 0;  // values of a list, a map or a record writing itself on the way
  int none = 0;
  int unknown = 0;
};

// Checks every path of the record's JSON form, and each with a key that is nowhere added.
Counts CheckRecord(const MessageTable& t, const void* msg) {
  Counts counts;
  auto text = MarshalJSON(t, msg);
  EXPECT_TRUE(text) << t.full_name() << ": " << (text ? "" : text.error().Text());
  if (!text) return counts;
  auto whole = utils::json::Parse(*text);
  EXPECT_TRUE(whole) << *text;
  if (!whole) return counts;
  std::vector<std::string> prefix;
  std::vector<std::pair<std::vector<std::string>, Value>> paths;
  PathsOf(*whole, prefix, paths);
  for (const auto& [keys, expected] : paths) {
    std::string raw;
    size_t used = 0;
    switch (json::ValueAtPath(t, msg, keys, &raw, &used)) {
      case json::PathValue::kValue: {
        ++counts.values;
        if (used < keys.size()) ++counts.partial;
        EXPECT_GE(used, 1u);
        EXPECT_LE(used, keys.size());
        auto got = utils::json::Parse(raw);
        EXPECT_TRUE(got) << raw;
        if (!got) break;
        // The rest of the path, found in the value written.
        const Value* at = &*got;
        for (size_t k = used; k < keys.size() && at != nullptr; ++k)
          at = at->is_object() && at->contains(keys[k]) ? &(*at)[keys[k]] : nullptr;
        EXPECT_TRUE(at != nullptr && *at == expected) << t.full_name() << " " << keys.back() << ": " << raw << " vs " << *text;
        break;
      }
      case json::PathValue::kNone:
        ++counts.none;
        EXPECT_TRUE(expected.is_null()) << t.full_name() << " " << keys.back() << " is in " << *text;
        break;
      case json::PathValue::kUnknown:
        ++counts.unknown;
        break;
    }
    std::vector<std::string> missing = keys;
    missing.push_back("no-such-key");
    std::string ignored;
    size_t below_used = 0;
    const auto below = json::ValueAtPath(t, msg, missing, &ignored, &below_used);
    if (below == json::PathValue::kValue) {  // only as the text of a value on the way
      EXPECT_TRUE(utils::json::Parse(ignored)) << ignored;
      EXPECT_LT(below_used, missing.size()) << t.full_name() << " " << keys.back();
    }
  }
  std::string ignored;
  size_t used = 0;
  EXPECT_NE(json::ValueAtPath(t, msg, std::vector<std::string>{"no-such-key"}, &ignored, &used), json::PathValue::kValue);
  return counts;
}

template <class R>
Counts CheckFilled(int depth, void (*mend)(R&) = nullptr) {
  R filled;
  testutil::Fill(R::kTable, &filled, depth, true);
  if (mend) mend(filled);
  Counts c = CheckRecord(R::kTable, &filled);
  const R empty;
  Counts e = CheckRecord(R::kTable, &empty);
  return {c.values + e.values, c.partial + e.partial, c.none + e.none, c.unknown + e.unknown};
}

TEST(ValueAtPath, AgreesWithTheWholeForm) {
  const Counts sample = CheckFilled<testdata::Sample>(3);
  // Texts, numbers of every width, floats, bytes, enums, times, lists, maps, nested and inline
  // records are all read from their fields.
  EXPECT_GT(sample.values, 40);
  // The protocol-buffers dialect, with a time its form can hold.
  const Counts proto = CheckFilled<testdata::textform::Instance>(3, [](testdata::textform::Instance& i) {
    for (auto* at = &i; at != nullptr; at = at->parent.get())
      if (at->created_at) at->created_at = Timestamp{.seconds = 1700000000, .nanos = 5000};
  });
  EXPECT_GT(proto.values, 8);
  CheckFilled<testdata::Front>(3);
  // Structured values, durations and wrappers write themselves: the path goes on in their text.
  const Counts dynamic = CheckFilled<testdata::Dynamic>(2);
  EXPECT_GT(dynamic.partial, 0);
  EXPECT_GT(sample.partial, 0);  // maps of records
}

// A path whose fields are empty is nothing, one into an absent record is nothing, and a step
// into a list gives the list's text, in which the rest of the path is.
TEST(ValueAtPath, AbsentEmptyAndCollections) {
  testdata::Sample s;
  std::string raw;
  size_t used = 0;
  using Keys = std::vector<std::string>;
  const auto& t = testdata::Sample::kTable;
  EXPECT_EQ(json::ValueAtPath(t, &s, Keys{"text"}, &raw, &used), json::PathValue::kNone);
  EXPECT_EQ(json::ValueAtPath(t, &s, Keys{"opt_leaf", "name"}, &raw, &used), json::PathValue::kNone);
  s.text = "a \"quoted\" <text>";
  ASSERT_EQ(json::ValueAtPath(t, &s, Keys{"text"}, &raw, &used), json::PathValue::kValue);
  EXPECT_EQ(raw, utils::json::Quote(s.text));
  EXPECT_EQ(used, 1u);
  s.leaves.emplace_back();
  s.leaves.back().name = "l";
  ASSERT_EQ(json::ValueAtPath(t, &s, Keys{"leaves", "0", "name"}, &raw, &used), json::PathValue::kValue);
  EXPECT_EQ(raw, R"([{"name":"l"}])");
  EXPECT_EQ(used, 1u);
  EXPECT_EQ(json::ValueAtPath(t, &s, Keys{}, &raw, &used), json::PathValue::kUnknown);
}

}  // namespace
}  // namespace tkctl::record
