// The JSON form of Duration: the duration text, read back from a text or from a number of
// nanoseconds.
#include <charconv>
#include <cmath>

#include "pkg/runtime/record/json.h"
#include "proto/models/common.rec.h"
#include "utils/duration.h"

namespace tkctl::models {

bool Duration::JsonWrite(const void* msg, record::JsonOut& out) {
  out.Quoted(utils::FormatDuration(static_cast<const Duration*>(msg)->Nanoseconds));
  return true;
}

bool Duration::JsonRead(void* msg, record::JsonIn& in) {
  auto& d = *static_cast<Duration*>(msg);
  std::string_view raw = in.raw();
  if (in.IsString()) {
    auto text = in.Text();
    if (!text) return in.Fail(text.error());
    auto ns = utils::ParseDuration(*text);
    if (!ns) {
      d.Nanoseconds = 0;
      return in.Fail(ns.error());
    }
    d.Nanoseconds = *ns;
    return true;
  }
  if (!raw.empty() && (raw[0] == '-' || (raw[0] >= '0' && raw[0] <= '9'))) {
    // A count of nanoseconds; a fraction is dropped.
    int64_t n = 0;
    auto [p, ec] = std::from_chars(raw.data(), raw.data() + raw.size(), n);
    if (ec == std::errc() && p == raw.data() + raw.size()) {
      d.Nanoseconds = n;
      return true;
    }
    double f = 0;
    auto [q, fec] = std::from_chars(raw.data(), raw.data() + raw.size(), f);
    f = std::trunc(f);
    // Spans beyond the 64-bit range have no value; they are refused rather than wrapped.
    if (fec == std::errc() && q == raw.data() + raw.size() && f >= -9223372036854775808.0 &&
        f < 9223372036854775808.0) {
      d.Nanoseconds = static_cast<int64_t>(f);
      return true;
    }
  }
  return in.Fail(utils::Error("invalid duration"));
}

bool Duration::JsonIsEmpty(const void* msg) { return static_cast<const Duration*>(msg)->Nanoseconds == 0; }

}  // namespace tkctl::models
