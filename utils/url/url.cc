/*
 * Builds URL text byte by byte: unreserved bytes are copied and the others go through one hex
 * helper. The path and query encoders differ only in how they treat dot segments and blanks, and
 * the multi-segment form splits at slashes and hands each piece to the single-segment one.
 */
#include "utils/url/url.h"

#include <cctype>

namespace tkctl::utils::url {
namespace {

// Takes an unsigned char because std::isalnum is undefined for the negative values a plain char
// may hold.
bool Unreserved(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

// The two halves of the byte index the digits: 0xC3 gives 12 and 3, so "%C3".
void Percent(std::string& out, unsigned char c) {
  static const char kHex[] = "0123456789ABCDEF";
  out += '%';
  out += kHex[c >> 4];
  out += kHex[c & 15];
}

}  // namespace

std::string PathSegment(std::string_view s) {
  std::string out;
  // Dots are unreserved, so the loop below would let these two through unchanged.
  if (s == "." || s == "..") {
    for (std::size_t i = 0; i < s.size(); ++i) out += "%2E";
    return out;
  }
  for (unsigned char c : s) {
    if (Unreserved(c)) {
      out += static_cast<char>(c);
    } else {
      Percent(out, c);
    }
  }
  return out;
}

std::string PathSegments(std::string_view s) {
  std::string out;
  std::size_t start = 0;
  while (true) {
    std::size_t slash = s.find('/', start);
    // An empty piece encodes to nothing, so leading, doubled and trailing slashes survive.
    out += PathSegment(s.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) break;
    out += '/';
    start = slash + 1;
  }
  return out;
}

std::string QueryEscape(std::string_view s) {
  std::string out;
  for (unsigned char c : s) {
    if (Unreserved(c)) {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      Percent(out, c);
    }
  }
  return out;
}

}  // namespace tkctl::utils::url
