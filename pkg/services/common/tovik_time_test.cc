#include "pkg/services/common/tovik_time.h"

#include <gtest/gtest.h>

#include <deque>

namespace tkctl::common {
namespace {

using record::ColumnValue;
using record::Time;

TovikTime T(int64_t s, int64_t n = 0) {
  TovikTime t;
  t.seconds = s;
  t.nanos = n;
  return t;
}

// A record that lives until the test ends.
const TovikTime* P(int64_t s, int64_t n = 0) {
  static std::deque<TovikTime> keep;
  keep.push_back(T(s, n));
  return &keep.back();
}

TEST(TovikTime, Range) {
  EXPECT_TRUE(ValidateTimestamp(P(-62135596800)));
  EXPECT_EQ(ValidateTimestamp(nullptr).error().Text(), "timestamp: nil Timestamp");
  EXPECT_EQ(ValidateTimestamp(P(-62135596801)).error().Text(), "timestamp: seconds:-62135596801  before 0001-01-01");
  EXPECT_TRUE(ValidateTimestamp(P(253402300799, 999999999)));
  EXPECT_EQ(ValidateTimestamp(P(253402300800)).error().Text(), "timestamp: seconds:253402300800  after 10000-01-01");
  EXPECT_EQ(ValidateTimestamp(P(1, -1)).error().Text(), "timestamp: seconds:1 nanos:-1 : nanos not in range [0, 1e9)");
  EXPECT_EQ(ValidateTimestamp(P(0, 1000000000)).error().Text(),
            "timestamp: nanos:1000000000 : nanos not in range [0, 1e9)");
  auto carried = ToTime(P(10, -1));
  EXPECT_EQ(carried.point, Time::Unix(9, 999999999));
  EXPECT_TRUE(carried.error);
  auto absent = ToTime(nullptr);
  EXPECT_EQ(absent.point, Time::Unix(0));
  EXPECT_EQ(absent.error->Text(), "timestamp: nil Timestamp");
}

TEST(TovikTime, Json) {
  EXPECT_EQ(*MarshalJSON(P(-62135596800)), "\"0001-01-01T00:00:00Z\"");
  EXPECT_EQ(*MarshalJSON(P(253402300799, 999999999)), "\"9999-12-31T23:59:59.999999999Z\"");
  EXPECT_EQ(*MarshalJSON(P(1714979289, 500000000)), "\"2024-05-06T07:08:09.5Z\"");
  EXPECT_EQ(*MarshalJSON(P(1714979289, 123)), "\"2024-05-06T07:08:09.000000123Z\"");
  EXPECT_EQ(*MarshalJSON(static_cast<const TovikTime*>(nullptr)), "");
  EXPECT_FALSE(MarshalJSON(P(253402300800)));
  TovikTime t = T(5);
  ASSERT_TRUE(UnmarshalJSON(&t, "\"2024-05-06T09:08:09+02:00\""));
  EXPECT_EQ(t.seconds, 1714979289);
  EXPECT_EQ(*MarshalJSON(&t), "\"2024-05-06T07:08:09Z\"");
  ASSERT_TRUE(UnmarshalJSON(&t, "null"));
  EXPECT_EQ(t.seconds, -62135596800);
  EXPECT_EQ(t.nanos, 0);
  t = T(5);
  EXPECT_FALSE(UnmarshalJSON(&t, "12"));
  EXPECT_FALSE(UnmarshalJSON(&t, "\"2024-05-06\""));
  EXPECT_FALSE(UnmarshalJSON(&t, "\"2024-05-06T07:08:09Z\" x"));
  EXPECT_FALSE(UnmarshalJSON(&t, "\"0001-01-01T00:00:00+01:00\""));  // pushed out of range
  EXPECT_EQ(t.seconds, 5);
}

TEST(TovikTime, Columns) {
  EXPECT_EQ(*Value(P(1714979289)), ColumnValue::Text("2024-05-06 07:08:09+00:00:00"));
  EXPECT_EQ(*Value(P(1714979289, 123456789)), ColumnValue::Text("2024-05-06 07:08:09.123456789+00:00:00"));
  EXPECT_EQ(*Value(static_cast<const TovikTime*>(nullptr)), ColumnValue::Null());
  struct Case {
    const char* text;
    int64_t seconds;
    int64_t nanos;
  } cases[] = {
      {"2024-05-06 07:08:09.5+00", 1714979289, 500000000},
      {"2024-05-06 09:08:09+02:00", 1714979289, 0},
      {"2024-05-06 09:08:09+02:00:00", 1714979289, 0},
      {"2024-05-06 07:08:09", 1714979289, 0},
      {"2024-05-06T07:08:09Z", 1714979289, 0},
      {"2024-05-06", 1714953600, 0},
      {"12:30:00", -62167219200 + 45000, 0},
  };
  for (const auto& c : cases) {
    TovikTime t;
    ASSERT_TRUE(Scan(&t, ColumnValue::Text(c.text))) << c.text;
    EXPECT_EQ(t.seconds, c.seconds) << c.text;
    EXPECT_EQ(t.nanos, c.nanos) << c.text;
  }
  TovikTime year0;
  ASSERT_TRUE(Scan(&year0, ColumnValue::Text("12:30:00")));
  EXPECT_FALSE(Value(&year0));
  TovikTime t = T(8);
  EXPECT_FALSE(Scan(&t, ColumnValue::Text("ab")));
  EXPECT_FALSE(Scan(&t, ColumnValue::Int(1)));
  ASSERT_TRUE(Scan(&t, ColumnValue::Null()));
  EXPECT_EQ(t.seconds, 8);
  // What Value writes, Scan reads back.
  TovikTime w = T(1714979289, 120000000), r;
  ASSERT_TRUE(Scan(&r, *Value(&w)));
  EXPECT_EQ(r, w);
}

TEST(TovikTime, NewFromTime) {
  auto t = NewTovikTime(Time{1714979289, 5, 3600});
  ASSERT_TRUE(t);
  EXPECT_EQ(t->seconds, 1714979289);
  EXPECT_EQ(t->nanos, 5);
  EXPECT_FALSE(NewTovikTime(Time::Unix(253402300800)));
}

}  // namespace
}  // namespace tkctl::common
