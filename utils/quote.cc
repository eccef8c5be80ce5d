#include "utils/quote.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

namespace tkctl::utils {
namespace {

// The length of the well-formed UTF-8 sequence at the start of `s`; 0 when there is none.
size_t QuotedCharLength(std::string_view s) {
  const auto b0 = static_cast<unsigned char>(s[0]);
  size_t n = 0;
  unsigned min = 0;
  unsigned cp = 0;
  if (b0 < 0x80) return 1;
  if (b0 >= 0xC2 && b0 <= 0xDF) n = 2, cp = b0 & 0x1F, min = 0x80;
  else if (b0 >= 0xE0 && b0 <= 0xEF) n = 3, cp = b0 & 0x0F, min = 0x800;
  else if (b0 >= 0xF0 && b0 <= 0xF4) n = 4, cp = b0 & 0x07, min = 0x10000;
  else return 0;
  if (s.size() < n) return 0;
  for (size_t i = 1; i < n; ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

// Whether the well-formed character of `n` bytes at the start of `s` is one of the invisible
// controls of the direction of text: the Arabic letter mark (U+061C), the left-to-right and
// right-to-left marks (U+200E, U+200F), the embeddings and overrides and their end
// (U+202A..U+202E), the isolates and their end (U+2066..U+2069). Shown as they are, they make
// a text read in another order than its characters come, so "exe.txt" may be "txt.exe".
bool IsDirectionControl(std::string_view s, size_t n) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  if (n == 2) return b(0) == 0xD8 && b(1) == 0x9C;
  if (n != 3 || b(0) != 0xE2) return false;
  if (b(1) == 0x80) return b(2) == 0x8E || b(2) == 0x8F || (b(2) >= 0xAA && b(2) <= 0xAE);
  return b(1) == 0x81 && b(2) >= 0xA6 && b(2) <= 0xA9;
}

void AppendControlEscape(std::string& out, unsigned char c) {
  switch (c) {
    case '\n': out += "\\n"; break;
    case '\r': out += "\\r"; break;
    case '\t': out += "\\t"; break;
    default: out += fmt::format("\\x{:02x}", c);
  }
}

// The text by the rule of QuoteBody; with `direction` also the controls of the direction of
// text escaped, each of its bytes as \xNN as the C1 controls are.
std::string Quote(std::string_view text, size_t limit, bool direction) {
  std::string out;
  out.reserve(std::min(text.size(), limit) + 16);
  size_t i = 0;
  while (i < text.size()) {
    const size_t n = QuotedCharLength(text.substr(i));
    const size_t step = n == 0 ? 1 : n;
    if (i + step > limit) break;
    const auto c = static_cast<unsigned char>(text[i]);
    if (n == 0 || c < 0x20 || c == 0x7F) {
      AppendControlEscape(out, c);
    } else if (n == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
      // U+0080..U+009F: the C1 controls, which some terminals obey as escape sequences.
      AppendControlEscape(out, c);
      AppendControlEscape(out, static_cast<unsigned char>(text[i + 1]));
    } else if (direction && IsDirectionControl(text.substr(i), n)) {
      for (size_t k = 0; k < n; ++k) AppendControlEscape(out, static_cast<unsigned char>(text[i + k]));
    } else {
      out.append(text.substr(i, step));
    }
    i += step;
  }
  if (i < text.size()) out += fmt::format(" ... ({} more bytes)", text.size() - i);
  return out;
}

}  // namespace

std::string QuoteBody(std::string_view text, size_t limit) { return Quote(text, limit, false); }

std::string EscapeControls(std::string_view text) { return Quote(text, std::numeric_limits<size_t>::max(), true); }

}  // namespace tkctl::utils
