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

// Whether a text is valid UTF-8: plain ASCII, the common case, eight bytes at a time.
inline bool ValidUtf8(std::string_view s) {
  const char* p = s.data();
  size_t i = 0;
  const size_t n = s.size();
  for (; i + 8 <= n; i += 8) {
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    if (w & 0x8080808080808080ull) [[unlikely]] return ValidUtf8From(s, i);
  }
  for (; i < n; ++i)
    if (static_cast<unsigned char>(p[i]) >= 0x80) [[unlikely]] return ValidUtf8From(s, i);
  return true;
}

}  // namespace tkctl::record
