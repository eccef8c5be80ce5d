// UTF-8 reading and writing, and Go's quoting of texts and code points.
#include <fmt/format.h>

#include "utils/gofmt/gofmt.h"
#include "utils/gofmt/printf.h"

namespace tkctl::utils::gofmt {

// Converts between UTF-8 bytes and code points, and builds quoted literals on top of that. Quote
// walks its text with DecodeRune and hands code points to AppendQuotedRune, which escapes them or
// writes them back through AppendRune; QuoteRune enters at the same place with one code point.
// Callers of DecodeRune must pass pos below s.size(), since the first byte is read unchecked. The
// size it sets is at least 1, so loops that step by it end.
char32_t DecodeRune(std::string_view s, size_t pos, size_t* size) {
  auto b = [&](size_t i) { return static_cast<unsigned char>(s[pos + i]); };
  size_t left = s.size() - pos;
  unsigned char c = b(0);
  *size = 1;
  if (c < 0x80) return c;
  auto cont = [&](size_t i) { return i < left && (b(i) & 0xC0) == 0x80; };
  // Leads 0xC0 and 0xC1 are left out because they could only start overlong forms. Bytes C3 A9
  // give (3 << 6) | 0x29 = 0xE9.
  if (c >= 0xC2 && c <= 0xDF && cont(1)) {
    *size = 2;
    return ((c & 0x1F) << 6) | (b(1) & 0x3F);
  }
  if (c >= 0xE0 && c <= 0xEF && cont(1) && cont(2)) {
    char32_t r = ((c & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    // size is still 1 here, so after a refused sequence the caller resumes at its second byte, not
    // past it.
    if (r < 0x800 || (r >= 0xD800 && r <= 0xDFFF)) return 0xFFFD;
    *size = 3;
    return r;
  }
  if (c >= 0xF0 && c <= 0xF4 && cont(1) && cont(2) && cont(3)) {
    char32_t r = ((c & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    if (r < 0x10000 || r > 0x10FFFF) return 0xFFFD;
    *size = 4;
    return r;
  }
  return 0xFFFD;
}

void AppendRune(std::string& out, char32_t r) {
  if (r > 0x10FFFF || (r >= 0xD800 && r <= 0xDFFF)) r = 0xFFFD;
  if (r < 0x80) {
    out += static_cast<char>(r);
  } else if (r < 0x800) {
    out += static_cast<char>(0xC0 | (r >> 6));
    out += static_cast<char>(0x80 | (r & 0x3F));
  } else if (r < 0x10000) {
    out += static_cast<char>(0xE0 | (r >> 12));
    out += static_cast<char>(0x80 | ((r >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (r & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (r >> 18));
    out += static_cast<char>(0x80 | ((r >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((r >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (r & 0x3F));
  }
}

size_t RuneCount(std::string_view s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size();) {
    size_t size;
    DecodeRune(s, i, &size);
    i += size;
    ++n;
  }
  return n;
}

namespace {

bool IsPrintableRune(char32_t r) {
  if (r < 0x20 || r == 0x7F) return false;
  if (r >= 0x80 && r <= 0x9F) return false;
  // 0xFFFD enters this branch but comes out printable; the other four are escaped.
  if (r == 0xAD || r == 0x2028 || r == 0x2029 || r == 0xFEFF || r == 0xFFFD) return r == 0xFFFD;
  return true;
}

void AppendQuotedRune(std::string& out, char32_t r, char quote) {
  switch (r) {
    case '\a': out += "\\a"; return;
    case '\b': out += "\\b"; return;
    case '\f': out += "\\f"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    case '\v': out += "\\v"; return;
    case '\\': out += "\\\\"; return;
    default: break;
  }
  // Only the quote in use is escaped: Quote leaves ' bare, and QuoteRune leaves ".
  if (r == static_cast<char32_t>(quote)) {
    out += '\\';
    out += quote;
    return;
  }
  if (IsPrintableRune(r)) {
    AppendRune(out, r);
  } else if (r < 0x20 || r == 0x7F) {
    out += fmt::format("\\x{:02x}", static_cast<unsigned>(r));
  } else if (r < 0x10000) {
    out += fmt::format("\\u{:04x}", static_cast<unsigned>(r));
  } else {
    out += fmt::format("\\U{:08x}", static_cast<unsigned>(r));
  }
}

}  // namespace

std::string Quote(std::string_view s) {
  std::string out = "\"";
  for (size_t i = 0; i < s.size();) {
    size_t size;
    char32_t r = DecodeRune(s, i, &size);
    // Size 1 tells a bad byte from a genuine U+FFFD in the text, which decodes with size 3 and is
    // kept. A stray 0xFF is written as \xff, so its value is not lost.
    if (r == 0xFFFD && size == 1 && static_cast<unsigned char>(s[i]) >= 0x80) {
      out += fmt::format("\\x{:02x}", static_cast<unsigned char>(s[i]));
    } else {
      AppendQuotedRune(out, r, '"');
    }
    i += size;
  }
  out += '"';
  return out;
}

std::string QuoteRune(char32_t r) {
  std::string out = "'";
  AppendQuotedRune(out, r, '\'');
  return out + "'";
}

}  // namespace tkctl::utils::gofmt
