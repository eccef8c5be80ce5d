#include "pkg/services/common/tovik_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <deque>
#include <optional>
#include <string>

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

// Pins the process's local time zone for one test (a POSIX TZ text, no zone files needed) and
// puts back the one before.
class LocalZone {
 public:
  explicit LocalZone(const char* tz) {
    if (const char* was = std::getenv("TZ")) was_ = was;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~LocalZone() {
    if (was_) setenv("TZ", was_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  LocalZone(const LocalZone&) = delete;
  LocalZone& operator=(const LocalZone&) = delete;

 private:
  std::optional<std::string> was_;
};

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
  LocalZone utc("UTC0");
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
  LocalZone utc("UTC0");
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

// The JSON and column texts show the point in the process's local time zone with its offset;
// reading either back gives the same point.
TEST(TovikTime, TextsInTheLocalZone) {
  struct ZoneCase {
    const char* tz;
    const TovikTime* t;
    const char* json;
    const char* column;
  };
  const ZoneCase cases[] = {
      {"XST-05:30", P(1714979289), "\"2024-05-06T12:38:09+05:30\"", "2024-05-06 12:38:09+05:30:00"},
      {"XST-05:30", P(1714979289, 500000000), "\"2024-05-06T12:38:09.5+05:30\"", "2024-05-06 12:38:09.5+05:30:00"},
      {"YST7", P(1714979289, 123), "\"2024-05-06T00:08:09.000000123-07:00\"", "2024-05-06 00:08:09.000000123-07:00:00"},
      // Summer time: the offset of the point's own date.
      {"CET-1CEST,M3.5.0,M10.5.0/3", P(1714979289), "\"2024-05-06T09:08:09+02:00\"", "2024-05-06 09:08:09+02:00:00"},
      {"CET-1CEST,M3.5.0,M10.5.0/3", P(1704067200), "\"2024-01-01T01:00:00+01:00\"", "2024-01-01 01:00:00+01:00:00"},
      {"UTC0", P(1714979289), "\"2024-05-06T07:08:09Z\"", "2024-05-06 07:08:09+00:00:00"},
  };
  for (const auto& c : cases) {
    LocalZone zone(c.tz);
    EXPECT_EQ(*MarshalJSON(c.t), c.json) << c.tz;
    EXPECT_EQ(*Value(c.t), ColumnValue::Text(c.column)) << c.tz;
    TovikTime back;
    ASSERT_TRUE(UnmarshalJSON(&back, c.json)) << c.tz;
    EXPECT_EQ(back, *c.t) << c.tz;
    TovikTime scanned;
    ASSERT_TRUE(Scan(&scanned, ColumnValue::Text(c.column))) << c.tz;
    EXPECT_EQ(scanned, *c.t) << c.tz;
  }
  // East of UTC, the last valid second lies in year 10000, which no RFC 3339 text holds.
  LocalZone east("XST-05:30");
  EXPECT_FALSE(MarshalJSON(P(253402300799)));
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
