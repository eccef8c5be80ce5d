// UTF-8 checks of texts read: the binary reader refuses a proto3 text that is not valid UTF-8,
// and the JSON reader makes the same texts valid where they come in.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace tkctl::record {

// Valid UTF-8 from `i` on, where a byte of 0x80 or above stands (the long way of ValidUtf8):
// no over-long form, no surrogate half, nothing past U+10FFFF.
[[gnu::noinline]] inline bool ValidUtf8From(std::string_view s, size_t i) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const size_t n = s.size();
  while (i < n) {
    unsigned char c = p[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t len;
    uint32_t cp;
    if (c >= 0xc2 && c <= 0xdf) len = 2, cp = c & 0x1f;
    else if (c >= 0xe0 && c <= 0xef) len = 3, cp = c & 0x0f;
    else if (c >= 0xf0 && c <= 0xf4) len = 4, cp = c & 0x07;
    else return false;
    if (n - i < len) return false;
    for (size_t k = 1; k < len; ++k) {
      if ((p[i + k] & 0xc0) != 0x80) return false;
      cp = (cp << 6) | (p[i + k] & 0x3f);
    }
    if ((len == 3 && (cp < 0x800 || (cp >= 0xd800 && cp <= 0xdfff))) || (len == 4 && (cp < 0x10000 || cp > 0x10ffff)))
      return false;
    i += len;
  }
  return true;
}

// Whether a text is valid UTF-8: plain ASCII, the common case, is told by the high bits of
// whole words with no loop over single bytes. A text of eight bytes or more is read eight at a
// time and its last eight bytes once more (overlapping, so no tail is left); a shorter one as
// two overlapping words of four, or as its first, middle and last byte.
inline bool ValidUtf8(std::string_view s) {
  constexpr uint64_t kHigh8 = 0x8080808080808080ull;
  constexpr uint32_t kHigh4 = 0x80808080u;
  const char* p = s.data();
  const size_t n = s.size();
  if (n >= 8) {
    uint64_t w;
    for (size_t i = 0; i + 8 <= n; i += 8) {
      std::memcpy(&w, p + i, 8);
      if (w & kHigh8) [[unlikely]] return ValidUtf8From(s, i);
    }
    std::memcpy(&w, p + n - 8, 8);
    return !(w & kHigh8) || ValidUtf8From(s, n - 8);
  }
  uint32_t high;
  if (n >= 4) {
    uint32_t a, b;
    std::memcpy(&a, p, 4);
    std::memcpy(&b, p + n - 4, 4);
    high = (a | b) & kHigh4;
  } else if (n > 0) {
    high = (static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[n / 2]) |
            static_cast<unsigned char>(p[n - 1])) & 0x80u;
  } else {
    return true;
  }
  return !high || ValidUtf8From(s, 0);
}

}  // namespace tkctl::record
