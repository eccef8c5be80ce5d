// Retyping of values texts and the deep merge of values files.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "pkg/services/templates/format.h"
#include "pkg/services/templates/render.h"
#include "utils/civil.h"

namespace tkctl::templates {

namespace {

// The month must be 1 to 12, as it indexes the table. 2000 and 2024 are leap years, 1900 is not.
int DaysIn(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) return 29;
  return days[month - 1];
}

}  // namespace

// Walks the layout with l and the text with t; each element consumes its part of both or ends the
// match. With "20060102T150405", the text "20240131T120000" is read as 2024, 01, 31, a literal T,
// then 12, 00 and 00. Ranges are checked only after the walk, since the fields may come in any
// order.
std::optional<Time> ParseTimeLayout(std::string_view layout, std::string_view text) {
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, offset = 0;
  int64_t nanos = 0;
  bool utc_zone = true;
  size_t t = 0;
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // The layout elements that read one field from two digits.
  const std::pair<std::string_view, int*> two_digits[] = {
      {"01", &month}, {"02", &day}, {"15", &hour}, {"04", &minute}, {"05", &second}};
  auto two_digit_field = [&](std::string_view rest) -> int* {
    for (const auto& [element, field] : two_digits)
      if (rest.starts_with(element)) return field;
    return nullptr;
  };
  for (size_t l = 0; l < layout.size();) {
    std::string_view rest = layout.substr(l);
    // Moves t only when two digits were there.
    auto take2 = [&](int* out) {
      if (!utils::ReadDigits(text, t, 2, out)) return false;
      t += 2;
      return true;
    };
    if (rest.starts_with("2006")) {
      if (!utils::ReadDigits(text, t, 4, &year)) return std::nullopt;
      t += 4, l += 4;
    } else if (rest.starts_with("Jan")) {
      bool found = false;
      for (int m = 0; m < 12 && !found; ++m) {
        if (text.substr(t).starts_with(kMonths[m])) month = m + 1, t += 3, found = true;
      }
      if (!found) return std::nullopt;
      l += 3;
    } else if (int* field = two_digit_field(rest)) {
      if (!take2(field)) return std::nullopt;
      l += 2;
    } else if (rest.starts_with("06")) {
      int yy;
      if (!take2(&yy)) return std::nullopt;
      // 69 to 99 mean 1969 to 1999, and 00 to 68 mean 2000 to 2068.
      year = yy >= 69 ? 1900 + yy : 2000 + yy;
      l += 2;
    } else if (rest.starts_with(".0") || rest.starts_with(".9")) {
      // n becomes the length of the element with its dot, so ".000" gives 4.
      size_t n = 1;
      while (n < rest.size() && rest[n] == rest[1]) ++n;
      if (t >= text.size() || text[t] != '.') {
        // A fraction written with zeros is required; one written with nines may be absent, and
        // then only the layout moves on.
        if (rest[1] == '0') return std::nullopt;
        l += n;
        continue;
      }
      size_t d = t + 1;
      int64_t frac = 0;
      int count = 0;
      while (d < text.size() && text[d] >= '0' && text[d] <= '9') {
        // Digits after the ninth are consumed but dropped, which cuts the value to whole
        // nanoseconds.
        if (count < 9) frac = frac * 10 + (text[d] - '0'), ++count;
        ++d;
      }
      // Zeros fix the number of digits: ".000" takes ".125" but not ".12".
      if (rest[1] == '0' && d - t - 1 != n - 1) return std::nullopt;
      if (d == t + 1) return std::nullopt;
      while (count < 9) frac *= 10, ++count;
      // Padded to nine digits, frac now counts nanoseconds: ".25" has become 250000000.
      nanos = frac;
      t = d, l += n;
    } else if (rest.starts_with("Z07:00") || rest.starts_with("-07:00") || rest.starts_with("Z0700") ||
               rest.starts_with("-0700")) {
      bool z = rest[0] == 'Z';
      bool colon = rest[3] == ':';
      l += colon ? 6 : 5;
      // Only the Z forms accept a plain Z, which leaves the offset at 0 and the zone as UTC.
      if (z && t < text.size() && text[t] == 'Z') {
        ++t;
        continue;
      }
      if (t >= text.size() || (text[t] != '+' && text[t] != '-')) return std::nullopt;
      int sign = text[t] == '-' ? -1 : 1;
      ++t;
      int hh, mm;
      if (!take2(&hh)) return std::nullopt;
      if (colon) {
        if (t >= text.size() || text[t] != ':') return std::nullopt;
        ++t;
      }
      if (!take2(&mm)) return std::nullopt;
      // "+05:30" gives 5 * 3600 + 30 * 60 = 19800 seconds.
      offset = sign * (hh * 3600 + mm * 60);
      // A numeric offset leaves the zone name empty, even for "+00:00".
      utc_zone = false;
    } else {
      if (t >= text.size() || text[t] != layout[l]) return std::nullopt;
      ++t, ++l;
    }
  }
  // Text left over after the layout is used up is a mismatch.
  if (t != text.size()) return std::nullopt;
  // The month is tested before DaysIn is called, which keeps its table index in range.
  if (month < 1 || month > 12 || day < 1 || day > DaysIn(year, month) || hour > 23 || minute > 59 || second > 59) {
    return std::nullopt;
  }
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // timegm reads the fields as UTC, so the offset is taken off: 12:00 at +02:00 is 10:00 UTC.
  int64_t secs = static_cast<int64_t>(timegm(&tm)) - offset;
  Time out;
  out.unix_nanos = secs * 1000000000 + nanos;
  out.offset_seconds = offset;
  out.zone = utc_zone ? "UTC" : "";
  return out;
}

// Tries integer, float, boolean and time in that order, and the first match wins. With the layout
// "20060102" the text "20240131" therefore becomes an integer, not a time.
Value RetypeText(const std::string& text, std::string_view layout) {
  // A decimal 64-bit integer.
  if (!text.empty()) {
    // strtoll sets errno only on failure, so an old ERANGE would otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    long long i = std::strtoll(text.c_str(), &end, 10);
    // Printing the number back rejects other spellings: "007" reads as 7, which prints as "7".
    if (end == text.c_str() + text.size() && errno != ERANGE && std::to_string(i) == text) {
      return Value::Int64(i);
    }
  }
  // A float that prints back as written.
  if (!text.empty() && text.find_first_of(" \t\n\r\v\f") == std::string::npos) {
    errno = 0;
    char* end = nullptr;
    double f = std::strtod(text.c_str(), &end);
    if (end == text.c_str() + text.size() && FormatFloat(f) == text) return Value::Float(f);
  }
  if (text == "true" || text == "True" || text == "TRUE") return Value::Bool(true);
  if (text == "false" || text == "False" || text == "FALSE") return Value::Bool(false);
  if (!layout.empty()) {
    if (auto t = ParseTimeLayout(layout, text)) return Value::TimeOf(*t);
  }
  return Value::String(text);
}

namespace {

// Changes the values in place and descends into maps but not into lists: the texts in ["1", "2"]
// stay texts, and maps inside a list are left as they are.
void Retype(ValueMap& values, const RetyperConfig& config, std::string_view layout, log::Logger& logger) {
  for (auto& [key, v] : values) {
    switch (v.kind()) {
      case Kind::kBool:
      case Kind::kInt64:
      case Kind::kFloat: break;
      // Gives a plain integer the same type as one that was spelled as a text.
      case Kind::kInt: v = Value::Int64(v.AsInt()); break;
      case Kind::kString: v = RetypeText(v.AsString(), layout); break;
      case Kind::kList: {
        const ValueList& items = v.AsList();
        if (config.retypeSingleElementSlice && items.size() == 1) {
          // The element is copied out first, because items belongs to v and the assignment
          // replaces it.
          Value only = items[0];
          v = only;
          break;
        }
        if (items.empty()) break;
        Kind k = items[0].kind();
        bool same = true;
        for (const auto& e : items) same = same && e.kind() == k;
        if (!same) break;
        // Plain integers (kInt) reach the default, so a list of them stays generic although a
        // single one becomes kInt64.
        switch (k) {
          case Kind::kBool: v.SetListType(ListType::kBool); break;
          case Kind::kInt64: v.SetListType(ListType::kInt64); break;
          case Kind::kFloat: v.SetListType(ListType::kFloat); break;
          case Kind::kString: v.SetListType(ListType::kString); break;
          default: break;
        }
        break;
      }
      case Kind::kMap:
        // Retyping may put numbers or booleans among the texts, so the map is made generic before
        // the descent.
        if (v.map_type() == MapType::kString) v = Value::Map(v.AsMap(), MapType::kGeneric);
        Retype(v.AsMap(), config, layout, logger);
        break;
      default:
        // Nulls and other kinds are reported and left unchanged.
        logger.Warn("WARNING: unexpected " + (v.IsNull() ? std::string("<nil>") : v.TypeName()) + " " +
                    GoSyntax(v));
    }
  }
}

}  // namespace

ValueMap& TmplOptions::Retyper(ValueMap& values, RetyperConfig config, log::Logger& logger) const {
  Retype(values, config, TimeFormat, logger);
  return values;
}

// Merging {b: {y: 2, common: second}} into {b: {x: 1, common: first}} gives b the keys x, y and
// common, with common still "first". Where one side is a map and the other is not, dst keeps its
// value unless that is null.
void MergeValues(ValueMap& dst, const ValueMap& src) {
  for (const auto& [key, v] : src) {
    auto it = dst.find(key);
    if (it == dst.end() || it->second.IsNull()) {
      dst[key] = DeepCopy(v);  // later merges into dst must not reach into src
    } else if (it->second.kind() == Kind::kMap && v.kind() == Kind::kMap) {
      if (it->second.map_type() == MapType::kString) {
        // A map of texts may gain other values here.
        it->second = Value::Map(std::move(it->second.AsMap()), MapType::kGeneric);
      }
      MergeValues(it->second.AsMap(), v.AsMap());
    }
  }
}

}  // namespace tkctl::templates
