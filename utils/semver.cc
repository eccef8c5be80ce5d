// Parsing, ordering and printing of semantic versions.
#include "utils/semver.h"

#include <algorithm>
#include <limits>

namespace tkctl::utils {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsIdentChar(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
}
bool AllDigits(std::string_view s) { return std::all_of(s.begin(), s.end(), IsDigit); }

// Reads the digits at the front of *text into *out; false when there are none or the number
// does not fit in an int64.
bool TakeNumber(std::string_view* text, int64_t* out) {
  size_t n = 0;
  int64_t v = 0;
  while (n < text->size() && IsDigit((*text)[n])) {
    int d = (*text)[n] - '0';
    // Tests before multiplying, so v * 10 + d cannot overflow. With v at 922337203685477580, a
    // digit 7 gives exactly the largest int64 and passes, while an 8 lowers the bound to
    // 922337203685477579 and is refused.
    if (v > (std::numeric_limits<int64_t>::max() - d) / 10) return false;
    v = v * 10 + d;
    ++n;
  }
  if (n == 0) return false;
  *out = v;
  // The text and the output change only on success.
  text->remove_prefix(n);
  return true;
}

// Splits a dot-separated list of non-empty identifiers; false on an empty or bad one.
bool Identifiers(std::string_view s, std::vector<std::string>* out) {
  while (true) {
    size_t dot = s.find('.');
    std::string_view id = s.substr(0, dot);
    // An empty piece is refused, so "rc..1" and "rc." both fail. Pieces already appended stay in
    // the output.
    if (id.empty() || !std::all_of(id.begin(), id.end(), IsIdentChar)) return false;
    if (out) out->emplace_back(id);
    if (dot == std::string_view::npos) return true;
    s.remove_prefix(dot + 1);
  }
}

// Keeps the last character, so "007" becomes "7" and "000" becomes "0".
std::string_view WithoutLeadingZeros(std::string_view s) {
  size_t i = 0;
  while (i + 1 < s.size() && s[i] == '0') ++i;
  return s.substr(i);
}

int CompareIdentifiers(std::string_view a, std::string_view b) {
  bool na = AllDigits(a), nb = AllDigits(b);
  if (na && nb) {
    a = WithoutLeadingZeros(a);
    b = WithoutLeadingZeros(b);
    // Without leading zeros the longer number is the larger, as with "10" and "9". Comparing text
    // needs no conversion, so numbers of any length work.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : a.compare(b) > 0 ? 1 : 0;
  }
  if (na != nb) return na ? -1 : 1;
  int c = a.compare(b);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

int Compare3(int64_t a, int64_t b) { return a < b ? -1 : a > b ? 1 : 0; }

}  // namespace

std::optional<SemVersion> ParseSemVersion(std::string_view text) {
  SemVersion v;
  if (!text.empty() && text.front() == 'v') text.remove_prefix(1);
  if (!TakeNumber(&text, &v.major)) return std::nullopt;
  if (!text.empty() && text.front() == '.') {
    text.remove_prefix(1);
    if (!TakeNumber(&text, &v.minor)) return std::nullopt;
    if (!text.empty() && text.front() == '.') {
      text.remove_prefix(1);
      if (!TakeNumber(&text, &v.patch)) return std::nullopt;
    }
  }
  // Build metadata is split off first because it may itself contain "-": "1.2.3+a-b" has no
  // pre-release. A second "+" falls into the build part and is refused there.
  size_t plus = text.find('+');
  std::string_view build = plus == std::string_view::npos ? std::string_view() : text.substr(plus + 1);
  std::string_view rest = text.substr(0, plus);
  if (plus != std::string_view::npos) {
    if (!Identifiers(build, nullptr)) return std::nullopt;
    v.build = std::string(build);
  }
  if (!rest.empty()) {
    if (rest.front() != '-') return std::nullopt;
    if (!Identifiers(rest.substr(1), &v.pre)) return std::nullopt;
  }
  return v;
}

int CompareSemVersions(const SemVersion& a, const SemVersion& b) {
  if (int c = Compare3(a.major, b.major)) return c;
  if (int c = Compare3(a.minor, b.minor)) return c;
  if (int c = Compare3(a.patch, b.patch)) return c;
  // A version without a pre-release is greater than one with.
  if (a.pre.empty() || b.pre.empty()) return a.pre.empty() == b.pre.empty() ? 0 : a.pre.empty() ? 1 : -1;
  for (size_t i = 0; i < a.pre.size() && i < b.pre.size(); ++i)
    if (int c = CompareIdentifiers(a.pre[i], b.pre[i])) return c;
  // When all shared identifiers are equal, the longer list is greater: "1.0.0-rc" comes before
  // "1.0.0-rc.1".
  return Compare3(static_cast<int64_t>(a.pre.size()), static_cast<int64_t>(b.pre.size()));
}

std::string SemVersionText(const SemVersion& v) {
  // Parts missing from the input print as zero, so "v1.2" comes out as "1.2.0".
  std::string out = std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
  for (size_t i = 0; i < v.pre.size(); ++i) out += (i ? "." : "-") + v.pre[i];
  if (!v.build.empty()) out += "+" + v.build;
  return out;
}

}  // namespace tkctl::utils
