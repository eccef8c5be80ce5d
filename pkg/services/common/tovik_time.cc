#include "pkg/services/common/tovik_time.h"

#include <fmt/format.h>

#include "pkg/runtime/record/json.h"
#include "pkg/runtime/record/local_time.h"
#include "pkg/runtime/record/timefmt.h"

namespace tkctl::common {

using record::ColumnValue;
using record::Time;
using utils::Error;
using utils::Result;

Result<void> ValidateTimestamp(const TovikTime* t) {
  if (!t) return utils::Fail("timestamp: nil Timestamp");
  if (t->seconds < record::kMinSeconds) return utils::Failf("timestamp: {} before 0001-01-01", t->String());
  if (t->seconds >= record::kMaxSeconds + 1) return utils::Failf("timestamp: {} after 10000-01-01", t->String());
  if (t->nanos < 0 || t->nanos >= 1000000000) return utils::Failf("timestamp: {}: nanos not in range [0, 1e9)", t->String());
  return {};
}

PointAndError ToTime(const TovikTime* t) {
  PointAndError out;
  if (!t) {
    out.point = Time::Unix(0);
  } else {
    int64_t secs = t->seconds + t->nanos / 1000000000;
    int64_t nanos = t->nanos % 1000000000;
    if (nanos < 0) {
      nanos += 1000000000;
      --secs;
    }
    out.point = Time::Unix(secs, static_cast<int32_t>(nanos));
  }
  if (auto r = ValidateTimestamp(t); !r) out.error = r.error();
  return out;
}

Result<TovikTime> NewTovikTime(const Time& t) {
  TovikTime out;
  out.seconds = t.seconds;
  out.nanos = t.nanos;
  if (auto r = ValidateTimestamp(&out); !r) return std::unexpected(r.error());
  return out;
}

namespace {

// The point shown in the process's local time zone, the zone of its JSON and column texts.
Time InLocalZone(Time point) {
  point.offset = record::LocalOffset(point.seconds);
  return point;
}

}  // namespace

Result<std::string> MarshalJSON(const TovikTime* t) {
  if (!t) return std::string();
  auto p = ToTime(t);
  if (p.error) return std::unexpected(*p.error);
  auto text = record::FormatRFC3339(InLocalZone(p.point));
  if (!text) return std::unexpected(text.error());
  return "\"" + *text + "\"";
}

Result<void> UnmarshalJSON(TovikTime* t, std::string_view raw) {
  if (!t) return {};
  size_t pos = 0;
  auto value = record::json::ScanValue(raw, &pos);
  if (!value) return std::unexpected(value.error());
  if (pos != raw.size()) return utils::Failf("invalid character '{}' after top-level value", raw[pos]);
  Time point;  // null: the zero point in time
  if (*value != "null") {
    if (value->empty() || (*value)[0] != '"') return utils::Fail("Time.UnmarshalJSON: input is not a JSON string");
    auto text = record::json::Unquote(*value);
    if (!text) return std::unexpected(text.error());
    auto parsed = record::ParseRFC3339(*text);
    if (!parsed) return std::unexpected(parsed.error());
    point = *parsed;
  }
  auto made = NewTovikTime(point);
  if (!made) return std::unexpected(made.error());
  *t = *made;
  return {};
}

Result<ColumnValue> Value(const TovikTime* t) {
  if (!t) return ColumnValue::Null();
  auto p = ToTime(t);
  if (p.error) return std::unexpected(*p.error);
  Time local = InLocalZone(p.point);
  record::Civil c = record::CivilFromSeconds(local.seconds + local.offset);
  std::string text = fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", c.year, c.month, c.day, c.hour, c.minute, c.second);
  if (local.nanos) {
    std::string frac = fmt::format("{:09}", local.nanos);
    while (frac.back() == '0') frac.pop_back();
    text += "." + frac;
  }
  int32_t off = local.offset < 0 ? -local.offset : local.offset;
  return ColumnValue::Text(text + fmt::format("{}{:02}:{:02}:{:02}", local.offset < 0 ? '-' : '+', off / 3600,
                                              off / 60 % 60, off % 60));
}

namespace {

bool Num(std::string_view s, size_t pos, size_t n, int* out) {
  if (pos + n > s.size()) return false;
  int v = 0;
  for (size_t i = 0; i < n; ++i) {
    if (s[pos + i] < '0' || s[pos + i] > '9') return false;
    v = v * 10 + (s[pos + i] - '0');
  }
  *out = v;
  return true;
}

// Reads "hh:mm:ss[.fraction]" at *pos.
bool Clock(std::string_view s, size_t* pos, int64_t* secs, int32_t* nanos) {
  int h = 0, m = 0, sec = 0;
  if (!Num(s, *pos, 2, &h) || *pos + 2 >= s.size() || s[*pos + 2] != ':' || !Num(s, *pos + 3, 2, &m) ||
      *pos + 5 >= s.size() || s[*pos + 5] != ':' || !Num(s, *pos + 6, 2, &sec))
    return false;
  if (h > 23 || m > 59 || sec > 59) return false;
  *pos += 8;
  *nanos = 0;
  if (*pos < s.size() && s[*pos] == '.') {
    size_t start = ++*pos;
    int digits = 0;
    while (*pos < s.size() && s[*pos] >= '0' && s[*pos] <= '9') {
      if (digits < 9) {
        *nanos = *nanos * 10 + (s[*pos] - '0');
        ++digits;
      }
      ++*pos;
    }
    if (*pos == start) return false;
    for (; digits < 9; ++digits) *nanos *= 10;
  }
  *secs = h * 3600 + m * 60 + sec;
  return true;
}

bool Date(std::string_view s, size_t* pos, int64_t* days) {
  int y = 0, mo = 0, d = 0;
  if (!Num(s, *pos, 4, &y) || s.size() < *pos + 10 || s[*pos + 4] != '-' || !Num(s, *pos + 5, 2, &mo) ||
      s[*pos + 7] != '-' || !Num(s, *pos + 8, 2, &d))
    return false;
  if (mo < 1 || mo > 12 || d < 1 || d > 31) return false;
  *pos += 10;
  *days = record::DaysFromCivil(y, mo, d);
  return true;
}

}  // namespace

Result<Time> ParseColumnTime(std::string_view s) {
  auto bad = [&] { return utils::Failf("parsing time \"{}\": cannot parse", s); };
  size_t n = s.size();
  if (n < 3) return bad();
  if (n >= 19) {
    if (s[10] == 'T') return record::ParseRFC3339(s);
    size_t pos = 0;
    int64_t days, secs;
    int32_t nanos;
    if (!Date(s, &pos, &days) || s[pos] != ' ') return bad();
    ++pos;
    if (!Clock(s, &pos, &secs, &nanos)) return bad();
    int64_t offset = 0;
    auto zone = [&](size_t from_end, int parts) -> bool {
      if (pos != n - from_end) return false;
      int v[3] = {0, 0, 0};
      for (int i = 0; i < parts; ++i) {
        size_t at = pos + 1 + 3 * i;
        if (i > 0 && s[at - 1] != ':') return false;
        if (!Num(s, at, 2, &v[i])) return false;
      }
      offset = (v[0] * 3600 + v[1] * 60 + v[2]) * (s[pos] == '-' ? -1 : 1);
      pos = n;
      return true;
    };
    if (s[n - 9] == '+' || s[n - 9] == '-') {
      if (!zone(9, 3)) return bad();
    } else if (s[n - 6] == '+' || s[n - 6] == '-') {
      if (!zone(6, 2)) return bad();
    } else if (s[n - 3] == '+' || s[n - 3] == '-') {
      if (!zone(3, 1)) return bad();
    }
    if (pos != n) return bad();
    return Time{days * 86400 + secs - offset, nanos, static_cast<int32_t>(offset)};
  }
  size_t pos = 0;
  if (s[2] == ':') {
    int64_t secs;
    int32_t nanos;
    if (!Clock(s, &pos, &secs, &nanos) || pos != n) return bad();
    return Time::Unix(record::DaysFromCivil(0, 1, 1) * 86400 + secs, nanos);
  }
  int64_t days;
  if (!Date(s, &pos, &days) || pos != n) return bad();
  return Time::Unix(days * 86400);
}

Result<void> Scan(TovikTime* t, const ColumnValue& v) {
  if (v.IsNull()) return {};
  if (v.type != ColumnValue::Type::kText) return utils::Fail("unsupported column value: want text or NULL");
  auto point = ParseColumnTime(v.text);
  if (!point) return std::unexpected(point.error());
  t->seconds = point->seconds;
  t->nanos = point->nanos;
  return {};
}

bool TovikTime::JsonWrite(const void* msg, record::JsonOut& out) {
  auto text = common::MarshalJSON(static_cast<const TovikTime*>(msg));
  if (!text) return out.Fail(text.error());
  out.Raw(*text);
  return true;
}
bool TovikTime::JsonRead(void* msg, record::JsonIn& in) {
  auto r = common::UnmarshalJSON(static_cast<TovikTime*>(msg), in.raw());
  return r ? true : in.Fail(r.error());
}
bool TovikTime::JsonIsEmpty(const void*) { return false; }

// The column form, called by the engine wherever a TovikTime field is one column: the
// timestamp text of Value (its range test's error when it is out of range).
bool TovikTime::ColumnText(const void* msg, std::string* text, bool* null, std::string* error) {
  auto v = common::Value(static_cast<const TovikTime*>(msg));
  if (!v) {
    *error = v.error().Text();
    return false;
  }
  *null = v->IsNull();
  *text = std::move(v->text);
  return true;
}
bool TovikTime::ColumnScan(void* msg, std::string_view text, std::string* error) {
  auto r = Scan(static_cast<TovikTime*>(msg), record::ColumnValue::Text(std::string(text)));
  if (!r) *error = r.error().Text();
  return r.has_value();
}

}  // namespace tkctl::common
