// Case folding and lowering of ASCII letters, the rule of keys, types and names that the
// platform compares without regard to case. Other bytes (UTF-8 included) stay as they
// are; text that needs Unicode case mapping goes through the template functions instead.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tkctl::utils {

constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether `a` and `b` are equal once ASCII letters are folded.
constexpr bool EqualFold(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

// `s` with its ASCII letters lowered.
inline std::string ToLowerAscii(std::string s) {
  for (char& c : s) c = AsciiLower(c);
  return s;
}
inline std::string ToLowerAscii(std::string_view s) { return ToLowerAscii(std::string(s)); }
inline std::string ToLowerAscii(const char* s) { return ToLowerAscii(std::string(s)); }

// The pieces of `s` between the separators, empty ones included: "a,,b" gives three, a text
// without the separator gives itself, and the empty text gives one empty piece.
inline std::vector<std::string> SplitAt(std::string_view s, char separator) {
  std::vector<std::string> parts;
  for (size_t start = 0;;) {
    const size_t at = s.find(separator, start);
    parts.emplace_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}


// The ASCII white space: space, tab, line feed, carriage return, vertical tab and form feed.
inline constexpr std::string_view kAsciiSpace = " \t\n\r\v\f";

// `s` without the bytes of `cutset` at either end (the ASCII white space when none is given);
// a text made only of them trims to the empty text.
constexpr std::string_view Trim(std::string_view s, std::string_view cutset = kAsciiSpace) {
  const size_t b = s.find_first_not_of(cutset);
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(cutset) - b + 1);
}

// The items with `separator` between each two, empty items included: {"", "a"} joined by
// ", " is ", a"; no items give the empty text.
inline std::string Join(const std::vector<std::string>& items, std::string_view separator) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += separator;
    out += items[i];
  }
  return out;
}

// As Join, but no separator goes before the first item that is not empty, so that the text
// never starts with one: {"", "a", "", "b"} joined by ", " is "a, , b".
inline std::string JoinFromFirstText(const std::vector<std::string>& items, std::string_view separator) {
  std::string out;
  for (const auto& item : items) {
    if (!out.empty()) out += separator;
    out += item;
  }
  return out;
}

}  // namespace tkctl::utils

#include <algorithm>
#include <optional>
#include <span>
#include <unordered_set>

namespace tkctl::utils {

// Whether the table holds the value, compared exactly.
inline bool Contains(std::span<const std::string_view> table, std::string_view value) {
  return std::find(table.begin(), table.end(), value) != table.end();
}

// Every name that repeats one seen earlier in the list, in list order, joined by "," (a name
// given three times is listed twice); nullopt when no name repeats. The duplicate-name
// messages of the document checks quote it.
template <class Range, class NameOf>
std::optional<std::string> RepeatedNames(const Range& items, NameOf name_of) {
  std::unordered_set<std::string_view> seen;
  std::string out;
  bool any = false;
  for (const auto& item : items) {
    std::string_view name = name_of(item);
    if (seen.insert(name).second) continue;
    if (any) out += ',';
    out += name;
    any = true;
  }
  if (!any) return std::nullopt;
  return out;
}

}  // namespace tkctl::utils
