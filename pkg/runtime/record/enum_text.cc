// The text form of enumerations: one routine over the enumeration tables, parameterised by the
// table's prefix and its two switches (strict, case-blind). Inputs are untrusted bytes: every
// length is checked before a byte is taken, and any text that names no value is an error.
#include <string>
#include <string_view>

#include "pkg/runtime/record/record.h"
#include "utils/json/json.h"

namespace tkctl::record {

namespace {

std::string_view Prefix(const EnumTable& t) { return t.text_prefix ? std::string_view(t.text_prefix) : std::string_view(); }

std::string AsciiLower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Upper case as the Unicode mapping gives it, where it matters: every declared name is ASCII, so
// only the characters whose upper case is an ASCII letter can make a name (a-z, the dotless i
// U+0131 and the long s U+017F). Every other byte, valid UTF-8 or not, stays as it is and so can
// never match.
std::string UpperForLookup(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 'a' && c <= 'z') {
      out += static_cast<char>(c - 'a' + 'A');
    } else if (c == 0xC4 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xB1) {
      out += 'I';
      ++i;
    } else if (c == 0xC5 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xBF) {
      out += 'S';
      ++i;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

bool EqualFoldAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

std::optional<int32_t> LookUp(const EnumTable& t, std::string_view key) {
  if (!(t.flags & kEnumTextFold)) return EnumNumber(t, key);
  for (uint16_t i = 0; i < t.value_count; ++i)
    if (EqualFoldAscii(key, t.values[i].name)) return t.values[i].number;
  return std::nullopt;
}

}  // namespace

std::string EnumToString(const EnumTable& t, int32_t v) {
  std::string n = EnumString(t, v);
  std::string_view rest = n;
  if (rest.starts_with(Prefix(t))) rest.remove_prefix(Prefix(t).size());
  return AsciiLower(rest);
}

Result<std::string> EnumTextMarshal(const EnumTable& t, int32_t v) {
  std::string n = EnumString(t, v);
  // Only an undeclared number (its decimal text) lacks the prefix.
  if (!std::string_view(n).starts_with(Prefix(t))) return utils::Failf("invalid enum - {}", n);
  if (v == 0 && !(t.flags & kEnumTextStrict)) return std::string("null");
  return "\"" + AsciiLower(std::string_view(n).substr(Prefix(t).size())) + "\"";
}

Result<void> EnumTextUnmarshal(const EnumTable& t, int32_t* v, std::string_view raw) {
  if (!(t.flags & kEnumTextStrict)) {
    if (raw.size() < 3 || raw == "null") {
      *v = 0;
      return {};
    }
  } else if (raw.size() < 2) {
    return utils::Fail("invalid enum string - ");
  }
  // The bytes between the first and the last, whatever those two are: the writer never escapes.
  std::string_view text = raw.substr(1, raw.size() - 2);
  std::string key(Prefix(t));
  key += UpperForLookup(text);
  std::optional<int32_t> n = LookUp(t, key);
  if (!n) return utils::Failf("invalid enum string - {}", utils::json::EscapeInvalidUtf8(text));
  *v = *n;
  return {};
}

}  // namespace tkctl::record
