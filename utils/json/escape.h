// The escapes of a JSON string, for the readers that step over or undo them on their own
// (the record engine's scanner and unquoting, the YAML written from a JSON text): a backslash
// followed by one of " \ / b f n r t, or by u and four hex digits. Any other byte after a
// backslash, a NUL byte among them, and a backslash that ends the text make it no JSON.
#pragma once

#include <cstddef>
#include <string_view>

namespace tkctl::utils::json {

inline bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The length of the escape whose backslash stands at s[p]: 2, 6 for \uXXXX, or 0 when the bytes
// from there are no escape (what follows the backslash within s is all that is looked at).
inline size_t EscapeSize(std::string_view s, size_t p) {
  if (s.size() - p < 2) return 0;
  switch (s[p + 1]) {
    case '"': case '\\': case '/': case 'b': case 'f': case 'n': case 'r': case 't':
      return 2;
    case 'u':
      if (s.size() - p < 6) return 0;
      for (size_t i = p + 2; i < p + 6; ++i)
        if (!IsHexDigit(s[i])) return 0;
      return 6;
    default:
      return 0;
  }
}

}  // namespace tkctl::utils::json
