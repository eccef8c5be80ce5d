/*
 * Encodes, checks, splits and resolves http and https URL text. The encoders go byte by byte and
 * share one set of unreserved characters; path and query text differ in how they treat blanks and
 * dot segments. ParseURL cuts a text into fields without decoding the path or query, FormatURL
 * joins them again, and ResolveReference either hands a full target to ParseURL or edits a copy of
 * the base. Errors come back as a Result, except that ParseQuery drops pairs it cannot decode.
 */
#include "utils/url.h"
#include "utils/strings.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace tkctl::utils {
namespace {

// Takes an unsigned char because isalnum is undefined for negative values, which a plain char from
// UTF-8 text may hold.
bool Unreserved(unsigned char c) {
  return std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~';
}

void AppendEscaped(std::string& out, unsigned char c) {
  static const char kHex[] = "0123456789ABCDEF";
  out += '%';
  // High four bits first: '/' is 0x2F and becomes "%2F".
  out += kHex[c >> 4];
  out += kHex[c & 15];
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Undoes query escapes; false on a broken "%" sequence.
bool QueryUnescape(std::string_view s, std::string& out) {
  out.clear();
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      out += ' ';
    } else if (s[i] == '%') {
      // Both digits must lie inside the text: in "%2", i + 2 equals the size and the text is
      // refused.
      if (i + 2 >= s.size()) return false;
      int hi = HexValue(s[i + 1]), lo = HexValue(s[i + 2]);
      if (hi < 0 || lo < 0) return false;
      out += static_cast<char>(hi * 16 + lo);
      // Steps over the two digits, and the loop's ++i over the '%'. Decoded characters are not
      // looked at again, so "%2B" stays a plus sign and does not become a blank.
      i += 2;
    } else {
      out += s[i];
    }
  }
  return true;
}

}  // namespace

std::string PathSegment(std::string_view s) {
  std::string out;
  // Dots are unreserved, so the loop below would let these two names through unchanged.
  if (s == "." || s == "..") {
    for (size_t i = 0; i < s.size(); ++i) out += "%2E";
    return out;
  }
  // Unsigned, so that c >> 4 stays within 0 to 15 for bytes from 0x80 up: é becomes "%C3%A9".
  for (unsigned char c : s) {
    if (Unreserved(c)) {
      out += static_cast<char>(c);
    } else {
      AppendEscaped(out, c);
    }
  }
  return out;
}

utils::Result<void> CheckPathName(std::string_view what, std::string_view value) {
  if (value.find('/') == std::string_view::npos && value != "." && value != "..") return {};
  return utils::Fail(std::string("invalid ") + std::string(what) + " \"" + std::string(value) +
                     "\": a name may not hold \"/\" or be \".\" or \"..\"");
}

utils::Result<void> CheckPathSegments(std::string_view path) {
  path = path.substr(0, path.find_first_of("?#"));
  std::string name;
  size_t start = 0;
  // The last segment sets slash to path.size() and start to one past it, which ends the loop. A
  // start equal to path.size() is still valid and gives the empty segment after a trailing slash.
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    const std::string_view segment = path.substr(start, slash - start);
    name.clear();
    for (size_t i = 0; i < segment.size(); ++i) {
      // An escape is undone only when both digits are present and valid; otherwise lo stays -1 and
      // the '%' is kept as an ordinary character.
      const int hi = segment[i] == '%' && i + 2 < segment.size() ? HexValue(segment[i + 1]) : -1;
      const int lo = hi >= 0 ? HexValue(segment[i + 2]) : -1;
      if (lo >= 0) {
        name += static_cast<char>(hi * 16 + lo);
        i += 2;
      } else {
        name += segment[i];
      }
    }
    // CheckPathName fails for both of these names, so the call serves to build the shared error
    // text. Half-encoded forms arrive here too: "%2e." has become "..".
    if (name == "." || name == "..") return CheckPathName("name", name);
    start = slash + 1;
  }
  return {};
}

std::string PathSegments(std::string_view s) {
  std::string out;
  size_t start = 0;
  while (true) {
    size_t slash = s.find('/', start);
    // Empty segments encode to nothing while their slashes stay, so "/a//b/" comes out unchanged.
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
      // A real '+' is not unreserved and becomes "%2B", so QueryUnescape can tell it from a blank.
      out += '+';
    } else {
      AppendEscaped(out, c);
    }
  }
  return out;
}

std::string EncodeQuery(const std::multimap<std::string, std::string>& values) {
  std::string out;
  // Pairs with equal keys come out in the order they were inserted.
  for (const auto& [k, v] : values) {  // a multimap keeps its keys sorted
    if (!out.empty()) out += '&';
    out += QueryEscape(k);
    out += '=';
    out += QueryEscape(v);
  }
  return out;
}

std::multimap<std::string, std::string> ParseQuery(std::string_view query) {
  std::multimap<std::string, std::string> out;
  while (!query.empty()) {
    size_t amp = query.find('&');
    std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    if (pair.empty()) continue;
    size_t eq = pair.find('=');
    std::string k, v;
    // The cut is at the first '=', so "a=b=c" gives the value "b=c". A pair without '=' is all key
    // and keeps an empty value.
    if (!QueryUnescape(pair.substr(0, eq), k)) continue;
    if (eq != std::string_view::npos && !QueryUnescape(pair.substr(eq + 1), v)) continue;
    out.emplace(std::move(k), std::move(v));
  }
  return out;
}

std::string URL::HostPort() const {
  // host is stored without its brackets; they must return here, or the colons of an IPv6 address
  // would run into the one before the port.
  std::string h = bracketed ? "[" + host + "]" : host;
  return port.empty() ? h : h + ":" + port;
}

// Lower-cases the host, so that two URLs differing only in its case give the same origin.
std::string URL::Origin() const { return scheme + "://" + utils::ToLowerAscii(HostPort()); }

std::string URL::EffectivePort() const {
  if (!port.empty()) return port;
  return scheme == "https" ? "443" : "80";
}

Result<URL> ParseURL(std::string_view text) {
  URL u;
  size_t colon = text.find("://");
  if (colon == std::string_view::npos) return Failf("invalid URL {}: no scheme", text);
  u.scheme = utils::ToLowerAscii(std::string(text.substr(0, colon)));
  if (u.scheme != "http" && u.scheme != "https") return Failf("unsupported protocol scheme \"{}\"", u.scheme);
  std::string_view rest = text.substr(colon + 3);
  // The fragment goes first, so that a '/', '?' or '@' inside it cannot be taken for a part of the
  // URL.
  size_t frag = rest.find('#');
  if (frag != std::string_view::npos) rest = rest.substr(0, frag);
  size_t end = rest.find_first_of("/?");
  std::string_view authority = rest.substr(0, end);
  std::string_view tail = end == std::string_view::npos ? std::string_view() : rest.substr(end);
  if (authority.find('@') != std::string_view::npos) {
    // Drops any user information, for which URL has no field. The last '@' counts: "u:p@q@h"
    // leaves "h".
    authority = authority.substr(authority.rfind('@') + 1);
  }
  // Brackets are handled apart because the address in them holds colons, which the search for the
  // port below would cut at.
  if (!authority.empty() && authority[0] == '[') {
    size_t close = authority.find(']');
    if (close == std::string_view::npos) return Failf("invalid URL {}: missing ']'", text);
    u.host = std::string(authority.substr(1, close - 1));
    u.bracketed = true;
    std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after[0] != ':') return Failf("invalid URL {}: bad port", text);
      u.port = std::string(after.substr(1));
    }
  } else {
    size_t pc = authority.rfind(':');
    if (pc != std::string_view::npos) {
      u.host = std::string(authority.substr(0, pc));
      u.port = std::string(authority.substr(pc + 1));
    } else {
      u.host = std::string(authority);
    }
  }
  for (char c : u.port) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return Failf("invalid port \":{}\" after host", u.port);
  }
  if (u.host.empty()) return Failf("invalid URL {}: no host", text);
  size_t q = tail.find('?');
  u.path = std::string(tail.substr(0, q));
  if (q != std::string_view::npos) {
    u.query = std::string(tail.substr(q + 1));
    // Tells "/a?" from "/a", which would otherwise both have an empty query and format alike.
    u.force_query = u.query.empty();
  }
  return u;
}

std::string FormatURL(const URL& url) {
  std::string out = url.scheme + "://" + url.HostPort() + url.path;
  if (!url.query.empty() || url.force_query) out += "?" + url.query;
  return out;
}

Result<URL> ResolveReference(const URL& base, std::string_view ref) {
  size_t scheme_end = ref.find("://");
  if (scheme_end != std::string_view::npos && ref.find_first_of("/?#") > scheme_end) return ParseURL(ref);
  if (ref.substr(0, 2) == "//") return ParseURL(base.scheme + ":" + std::string(ref));
  // The copy keeps the scheme, host, port and brackets; path and query are set below.
  URL u = base;
  size_t frag = ref.find('#');
  if (frag != std::string_view::npos) ref = ref.substr(0, frag);
  size_t q = ref.find('?');
  std::string_view path = ref.substr(0, q);
  u.query = q == std::string_view::npos ? std::string() : std::string(ref.substr(q + 1));
  u.force_query = q != std::string_view::npos && u.query.empty();
  // A target of only a query keeps the path: "?page=2" against "/items?page=1" gives
  // "/items?page=2".
  if (path.empty()) {
    u.path = base.path;
  } else if (path[0] == '/') {
    u.path = std::string(path);
  } else {
    size_t last = base.path.rfind('/');
    // Replaces what follows the base's last slash: "c" against "/a/b" gives "/a/c", and against an
    // empty path "/c".
    u.path = (last == std::string::npos ? "/" : base.path.substr(0, last + 1)) + std::string(path);
  }
  return u;
}

}  // namespace tkctl::utils
