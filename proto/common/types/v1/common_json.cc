// The plain JSON forms that are the records' own: Time and the engine Timestamp as RFC 3339 text
// in whole seconds, BoolValue as a bare true or false read by the text-to-boolean rules.
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "pkg/runtime/record/json.h"
#include "pkg/runtime/record/timefmt.h"
#include "pkg/runtime/record/timestamp.h"
#include "proto/common/types/v1/common.rec.h"
#include "proto/common/types/v1/datatypes.rec.h"
#include "proto/common/types/v1/timestamp_ops.h"

namespace tkctl::common::types::v1 {

namespace {

// The instant in whole seconds, for any year (these writers never fail).
std::string SecondsText(int64_t seconds, int32_t nanos) {
  // Nanoseconds carried into the seconds, then dropped.
  Timestamp ts;
  ts.seconds = seconds;
  ts.nanos = nanos;
  record::Time t = AsTime(&ts);
  t.nanos = 0;
  return "\"" + record::FormatRFC3339AnyYear(t) + "\"";
}

// A JSON string holding an RFC 3339 date-time; the reader's or the parser's error otherwise.
utils::Result<record::Time> ReadInstant(record::JsonIn& in) {
  auto text = in.Text();
  if (!text) return std::unexpected(text.error());
  return record::ParseRFC3339(*text);
}

}  // namespace

bool Time::PlainJsonWrite(const void* msg, record::JsonOut& out) {
  const auto& value = static_cast<const Time*>(msg)->value;
  out.Raw(value ? SecondsText(value->seconds, value->nanos) : SecondsText(0, 0));
  return true;
}

bool Time::PlainJsonRead(void* msg, record::JsonIn& in) {
  if (in.IsNull()) return in.Fail(utils::Error("parsing time \"\": cannot parse empty text as a date-time"));
  auto t = ReadInstant(in);
  if (!t) return in.Fail(t.error());
  auto& rec = *static_cast<Time*>(msg);
  rec = Time();
  rec.value = record::Timestamp{t->seconds, t->nanos};
  return true;
}

bool Time::PlainJsonIsEmpty(const void*) { return false; }

bool BoolValue::PlainJsonWrite(const void* msg, record::JsonOut& out) {
  out.Raw(static_cast<const BoolValue*>(msg)->value ? "true" : "false");
  return true;
}

// The input's bytes as they stand, compared with the twelve accepted texts; anything else sets
// false and fails, as the boolean parser does.
bool BoolValue::PlainJsonRead(void* msg, record::JsonIn& in) {
  auto& rec = *static_cast<BoolValue*>(msg);
  std::string_view raw = in.raw();
  for (std::string_view yes : {"1", "t", "T", "TRUE", "true", "True"})
    if (raw == yes) {
      rec.value = true;
      return true;
    }
  rec.value = false;
  for (std::string_view no : {"0", "f", "F", "FALSE", "false", "False"})
    if (raw == no) return true;
  record::JsonOut q;
  q.Quoted(raw);
  return in.Fail(utils::Error(fmt::format("strconv.ParseBool: parsing {}: invalid syntax", q.buf())));
}

bool BoolValue::PlainJsonIsEmpty(const void*) { return false; }

bool Timestamp::PlainJsonWrite(const void* msg, record::JsonOut& out) {
  const auto& ts = *static_cast<const Timestamp*>(msg);
  out.Raw(SecondsText(ts.seconds, ts.nanos));
  return true;
}

bool Timestamp::PlainJsonRead(void* msg, record::JsonIn& in) {
  if (!in.IsString()) return in.Fail(utils::Error(fmt::format("json: cannot unmarshal {} into Go value of type time.Time",
                                                        record::json::TypeOf(in.raw()))));
  auto t = ReadInstant(in);
  if (!t) return in.Fail(t.error());
  auto& ts = *static_cast<Timestamp*>(msg);
  ts.seconds = t->seconds;
  ts.nanos = t->nanos;
  return true;
}

bool Timestamp::PlainJsonIsEmpty(const void*) { return false; }

}  // namespace tkctl::common::types::v1
