// The column form of optional scalars (a proto3 `optional`, the scalar members of a oneof): NULL
// while absent, and once present the text a plain scalar of the same value has, zero included.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "pkg/runtime/record/record.h"
#include "proto/tkctl/testdata/sample.rec.h"

namespace tkctl::record {
namespace {

using testdata::Choice;
using testdata::Sample;

// The value of the one column of that name (nullopt: NULL).
template <class T>
std::optional<std::string> ColumnOf(const T& rec, std::string_view name) {
  auto columns = Columns(T::kTable, &rec);
  EXPECT_TRUE(columns.has_value()) << columns.error().Text();
  std::optional<std::string> value;
  int seen = 0;
  for (const auto& c : columns.value_or(std::vector<Column>{})) {
    if (c.name != name) continue;
    value = c.value;
    ++seen;
  }
  EXPECT_EQ(seen, 1) << name;
  return value;
}

TEST(Columns, OptionalScalarsAreNullWhileAbsentAndTheirTextOncePresent) {
  const std::optional<std::string> kNull;
  struct Case {
    const char* what;
    std::function<std::optional<std::string>()> column;
    std::optional<std::string> want;
  } cases[] = {
      {"optional never set", [] { return ColumnOf(Sample{}, "maybe"); }, kNull},
      {"optional set to zero", [] { Sample s; s.maybe = 0; return ColumnOf(s, "maybe"); }, "0"},
      {"optional set", [] { Sample s; s.maybe = -7; return ColumnOf(s, "maybe"); }, "-7"},
      {"optional read from JSON",
       [] { Sample s; EXPECT_TRUE(s.UnmarshalJSON(R"({"maybe":5})")); return ColumnOf(s, "maybe"); }, "5"},
      {"optional read from the binary form",
       [] { Sample s; EXPECT_TRUE(s.Unmarshal(std::string("\xf8\x01\x00", 3))); return ColumnOf(s, "maybe"); }, "0"},
      {"plain scalar at zero, beside it", [] { return ColumnOf(Sample{}, "i32"); }, kNull},
      {"oneof with nothing held: text", [] { return ColumnOf(Choice{}, "text"); }, kNull},
      {"oneof with nothing held: number", [] { return ColumnOf(Choice{}, "number"); }, kNull},
      {"oneof text held empty", [] { Choice c; c.text = ""; return ColumnOf(c, "text"); }, ""},
      {"oneof text held: the other member", [] { Choice c; c.text = "t"; return ColumnOf(c, "number"); }, kNull},
      {"oneof number held at zero", [] { Choice c; c.number = 0; return ColumnOf(c, "number"); }, "0"},
      {"oneof number held", [] { Choice c; c.number = int64_t{1} << 40; return ColumnOf(c, "number"); },
       "1099511627776"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.column(), c.want) << c.what;
}

}  // namespace
}  // namespace tkctl::record
