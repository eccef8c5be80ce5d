/*
 * Decodes UTF-8 by hand and builds trimming, counting and caseless comparison on that one decoder.
 * RuneAt reports how many bytes it read and its callers advance by that length; it is at least 1
 * even on broken input, so their loops end. utf8proc supplies only the case mappings.
 */
#include "utils/unicode/unicode.h"

#include <utf8proc.h>

namespace tkctl::utils::unicode {

char32_t RuneAt(std::string_view s, size_t i, size_t* len) {
  auto c = static_cast<unsigned char>(s[i]);
  // 0 marks a byte that cannot start a sequence: a continuation byte (10xxxxxx) or 0xF8 and up.
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (n == 0 || i + n > s.size()) {
    *len = 1;
    return 0xFFFD;
  }
  // Keeps the lead byte's payload bits. For é (0xC3 0xA9) the mask is 0x1F and r starts as 3; the
  // loop then makes it 3 << 6 | 0x29 = 0xE9.
  char32_t r = n == 1 ? c : c & (0xFF >> (n + 1));
  for (size_t k = 1; k < n; ++k) {
    auto cc = static_cast<unsigned char>(s[i + k]);
    if ((cc & 0xC0) != 0x80) {
      *len = 1;
      return 0xFFFD;
    }
    r = (r << 6) | (cc & 0x3F);
  }
  // Over-long forms, surrogates and values past U+10FFFF are broken sequences too.
  static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  // kMin is indexed by length: 0xC0 0xAF decodes to 0x2F, below the 0x80 that two bytes must
  // reach, so it is refused.
  if (r < kMin[n] || (r >= 0xD800 && r <= 0xDFFF) || r > 0x10FFFF) {
    *len = 1;
    return 0xFFFD;
  }
  *len = n;
  return r;
}

bool IsBlankRune(char32_t r) {
  switch (r) {
    case '\t': case '\n': case '\v': case '\f': case '\r': case ' ': case 0x85: case 0xA0:
    case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
      return true;
    default: return r >= 0x2000 && r <= 0x200A;
  }
}

std::string_view TrimBlanks(std::string_view s) {
  size_t begin = 0;
  while (begin < s.size()) {
    size_t len;
    if (!IsBlankRune(RuneAt(s, begin, &len))) break;
    begin += len;
  }
  // The end of the last rune that is not blank, walking forward from `begin`.
  size_t end = begin;
  for (size_t i = begin; i < s.size();) {
    size_t len;
    bool blank = IsBlankRune(RuneAt(s, i, &len));
    i += len;
    // Inner blanks are taken in once a later rune is not blank; trailing ones never move `end`.
    if (!blank) end = i;
  }
  return s.substr(begin, end - begin);
}

size_t RuneCount(std::string_view s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); ++n) {
    size_t len;
    RuneAt(s, i, &len);
    i += len;
  }
  return n;
}

bool EqualFold(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    size_t la, lb;
    char32_t ra = RuneAt(a, i, &la), rb = RuneAt(b, j, &lb);
    i += la;
    j += lb;
    if (ra == rb) continue;
    auto x = static_cast<utf8proc_int32_t>(ra), y = static_cast<utf8proc_int32_t>(rb);
    // Both mappings are needed: the Kelvin sign meets "k" through its lower case, while the long s
    // is already lower case and meets "s" only through "S".
    if (utf8proc_tolower(x) == utf8proc_tolower(y) || utf8proc_toupper(x) == utf8proc_toupper(y)) continue;
    return false;
  }
  return i == a.size() && j == b.size();
}

}  // namespace tkctl::utils::unicode
