// The JSON text helpers of the record engine: the scanner that checks and delimits raw
// values, members and elements of raw containers, unquoting, base64 and the kind names of
// raw values.
#include "pkg/runtime/record/json.h"
#include "pkg/runtime/record/json_document.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include <fmt/format.h>

#include "pkg/runtime/record/utf8.h"
#include "utils/bytewords.h"
#include "utils/json/escape.h"
#include "utils/json/json.h"
#include "utils/json/kind.h"
#include "utils/json/limits.h"
#include "utils/strings.h"

namespace tkctl::record {

Result<std::string> JsonIn::Text() const { return json::Unquote(raw_); }

namespace json {

namespace {

bool IsWs(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

void SkipWs(std::string_view s, size_t* pos) {
  while (*pos < s.size() && IsWs(s[*pos])) ++*pos;
}

Error SyntaxError(std::string_view what, size_t pos) {
  return Error(fmt::format("invalid character {} at offset {} of JSON input", what, pos));
}

std::string Describe(std::string_view s, size_t pos) {
  if (pos >= s.size()) return "end of input";
  if (s[pos] == '\'') return "'\\''";
  return "'" + utils::json::CharAt(s, pos) + "'";
}

// The bytes of w a string cannot be stepped over at: a quote, a backslash or a control byte
// (with kHigh, also a byte of 0x80 or above, for the same count of operations).
template <bool kHigh = false>
inline uint64_t SpecialBytes(uint64_t w) {
  namespace bw = utils::bytewords;
  return bw::Equal(w, '"') | bw::Equal(w, '\\') | (kHigh ? bw::ControlOrHigh(w) : bw::Control(w));
}

// Steps over a string's bytes from s[p] on to just past its closing quote (*pos). With kHigh,
// the first byte of 0x80 or above sets *high and the rest is stepped over as without.
template <bool kHigh>
bool ScanStringFrom(std::string_view s, size_t p, size_t* pos, bool* high) {
  while (p < s.size()) {
    p = utils::bytewords::NextFlagged(s, p, SpecialBytes<kHigh>);
    if (p >= s.size()) break;
    char c = s[p];
    if constexpr (kHigh) {
      if (static_cast<unsigned char>(c) >= 0x80) {
        *high = true;
        return ScanStringFrom<false>(s, p + 1, pos, nullptr);
      }
    }
    if (c == '"') {
      *pos = p + 1;
      return true;
    }
    if (static_cast<unsigned char>(c) < 0x20) return false;
    if (c == '\\') {
      const size_t escape = utils::json::EscapeSize(s, p);
      if (escape == 0) return false;
      p += escape;
      continue;
    }
    ++p;
  }
  return false;
}

// With `high`, sets *high when the string holds a byte of 0x80 or above (looked for only while
// *high is still false).
bool ScanString(std::string_view s, size_t* pos, bool* high = nullptr) {
  if (high && !*high) return ScanStringFrom<true>(s, *pos + 1, pos, high);
  return ScanStringFrom<false>(s, *pos + 1, pos, nullptr);
}

bool ScanNumber(std::string_view s, size_t* pos) {
  size_t p = *pos;
  if (p < s.size() && s[p] == '-') ++p;
  if (p >= s.size()) return false;
  if (s[p] == '0') {
    ++p;
  } else if (s[p] >= '1' && s[p] <= '9') {
    while (p < s.size() && std::isdigit(static_cast<unsigned char>(s[p]))) ++p;
  } else {
    return false;
  }
  if (p < s.size() && s[p] == '.') {
    ++p;
    size_t start = p;
    while (p < s.size() && std::isdigit(static_cast<unsigned char>(s[p]))) ++p;
    if (p == start) return false;
  }
  if (p < s.size() && (s[p] == 'e' || s[p] == 'E')) {
    ++p;
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) ++p;
    size_t start = p;
    while (p < s.size() && std::isdigit(static_cast<unsigned char>(s[p]))) ++p;
    if (p == start) return false;
  }
  *pos = p;
  return true;
}

thread_local uint64_t g_scanned = 0;
thread_local const Document* g_document = nullptr;
thread_local BadUtf8 g_bad_utf8 = BadUtf8::kKeep;

// Iterative scan of one value (containers tracked on an explicit stack). With `containers`,
// also records (open, close) offsets of every array and object in order of opening; with
// `high`, sets *high when a string holds a byte of 0x80 or above (ScanString).
Result<void> Scan(std::string_view s, size_t* pos, std::vector<std::pair<size_t, size_t>>* containers = nullptr,
                  bool* high = nullptr) {
  const size_t begin = *pos;
  struct Count {  // bytes examined, whatever way the scan ends
    const size_t& from;
    const size_t* at;
    ~Count() { g_scanned += *at - from; }
  } count{begin, pos};
  std::string stack;  // '{' or '['
  std::vector<size_t> open_index;  // with containers: each open container's entry
  enum State { kValue, kAfterValue } state = kValue;
  for (;;) {
    SkipWs(s, pos);
    if (state == kValue) {
      if (*pos >= s.size()) return std::unexpected(Error("unexpected end of JSON input"));
      char c = s[*pos];
      if (c == '{' || c == '[') {
        if (stack.size() >= static_cast<size_t>(utils::json::kMaxNesting)) return utils::Fail("exceeded max depth of JSON input");
        stack += c;
        if (containers) {
          open_index.push_back(containers->size());
          containers->emplace_back(*pos, 0);
        }
        ++*pos;
        SkipWs(s, pos);
        if (*pos < s.size() && s[*pos] == (c == '{' ? '}' : ']')) {
          if (containers) {
            (*containers)[open_index.back()].second = *pos;
            open_index.pop_back();
          }
          stack.pop_back();
          ++*pos;
          state = kAfterValue;
          if (stack.empty()) return {};
          continue;
        }
        if (c == '{') {
          if (*pos >= s.size() || s[*pos] != '"') return std::unexpected(SyntaxError(Describe(s, *pos) + " looking for beginning of object key string", *pos));
          if (!ScanString(s, pos, high)) return std::unexpected(SyntaxError("in string literal", *pos));
          SkipWs(s, pos);
          if (*pos >= s.size() || s[*pos] != ':') return std::unexpected(SyntaxError(Describe(s, *pos) + " after object key", *pos));
          ++*pos;
        }
        continue;
      }
      if (c == '"') {
        if (!ScanString(s, pos, high)) return std::unexpected(SyntaxError("in string literal", *pos));
      } else if (c == '-' || (c >= '0' && c <= '9')) {
        if (!ScanNumber(s, pos)) return std::unexpected(SyntaxError("in numeric literal", *pos));
      } else if (s.substr(*pos, 4) == "true" || s.substr(*pos, 4) == "null") {
        *pos += 4;
      } else if (s.substr(*pos, 5) == "false") {
        *pos += 5;
      } else {
        return std::unexpected(SyntaxError(Describe(s, *pos) + " looking for beginning of value", *pos));
      }
      state = kAfterValue;
      if (stack.empty()) return {};
      continue;
    }
    // After a value inside a container.
    if (*pos >= s.size()) return std::unexpected(Error("unexpected end of JSON input"));
    char c = s[*pos];
    char open = stack.back();
    if (c == ',') {
      ++*pos;
      if (open == '{') {
        SkipWs(s, pos);
        if (*pos >= s.size() || s[*pos] != '"') return std::unexpected(SyntaxError(Describe(s, *pos) + " looking for beginning of object key string", *pos));
        if (!ScanString(s, pos, high)) return std::unexpected(SyntaxError("in string literal", *pos));
        SkipWs(s, pos);
        if (*pos >= s.size() || s[*pos] != ':') return std::unexpected(SyntaxError(Describe(s, *pos) + " after object key", *pos));
        ++*pos;
      }
      state = kValue;
      continue;
    }
    if (c == (open == '{' ? '}' : ']')) {
      if (containers) {
        (*containers)[open_index.back()].second = *pos;
        open_index.pop_back();
      }
      ++*pos;
      stack.pop_back();
      if (stack.empty()) return {};
      continue;
    }
    return std::unexpected(SyntaxError(Describe(s, *pos) + (open == '{' ? " after object key:value pair" : " after array element"), *pos));
  }
}

void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xc0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xe0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  }
}

uint32_t Hex4(std::string_view s) {
  uint32_t v = 0;
  for (char c : s.substr(0, 4)) {
    v <<= 4;
    if (c >= '0' && c <= '9') v |= c - '0';
    else if (c >= 'a' && c <= 'f') v |= c - 'a' + 10;
    else v |= c - 'A' + 10;
  }
  return v;
}

// Just past the closing quote of the string that opens at s[pos], already checked: the first
// quote not escaped, found without looking at the bytes between (npos if the text is cut short).
// *plain (when given) tells whether the string holds no escape.
size_t SkipCheckedString(std::string_view s, size_t pos, bool* plain = nullptr) {
  // Most strings hold no escape: their first quote or backslash is their closing quote.
  const size_t first = utils::bytewords::QuoteOrBackslash(s, pos + 1);
  const bool none = first < s.size() && s[first] == '"';
  if (plain) *plain = none;
  if (none) return first + 1;
  size_t p = pos + 1;
  while (p < s.size()) {
    const void* found = std::memchr(s.data() + p, '"', s.size() - p);
    if (found == nullptr) break;
    const size_t at = static_cast<size_t>(static_cast<const char*>(found) - s.data());
    size_t run = at;
    while (run > pos + 1 && s[run - 1] == '\\') --run;
    if ((at - run) % 2 == 0) return at + 1;  // an even run of backslashes escapes only itself
    p = at + 1;
  }
  return std::string_view::npos;
}

// The end of an already checked value at s[pos] inside a scanned document: containers by the
// document's index, strings and other tokens by their own bytes.
size_t SkipChecked(const Document& doc, std::string_view s, size_t pos) {
  char c = s[pos];
  if (c == '{' || c == '[') {
    ++g_scanned;
    return static_cast<size_t>(doc.EndOf(s.data() + pos) - s.data());
  }
  size_t p = pos;
  if (c == '"') {
    p = SkipCheckedString(s, pos);
    if (p == std::string_view::npos) return p;  // cut short: the caller checks
  } else {
    while (p < s.size() && s[p] != ',' && s[p] != '}' && s[p] != ']' && !IsWs(s[p])) ++p;
  }
  g_scanned += p - pos;
  return p;
}

}  // namespace

Result<std::string_view> Document::Scan(std::string_view text, size_t* pos) {
  containers_.clear();
  SkipWs(text, pos);
  size_t start = *pos;
  bool high = false;
  if (auto r = json::Scan(text, pos, &containers_, &high); !r) return std::unexpected(r.error());
  ascii_ = !high;
  base_ = text.data();
  begin_ = text.data() + start;
  end_ = text.data() + *pos;
  return text.substr(start, *pos - start);
}

Result<std::string_view> Document::ScanWhole(std::string_view text) {
  size_t pos = 0;
  auto raw = Scan(text, &pos);
  if (!raw) return raw;
  SkipWs(text, &pos);
  if (pos != text.size())
    return utils::Failf("invalid character '{}' after top-level value", utils::json::CharAt(text, pos));
  return raw;
}

namespace {
// Where this thread's last look-up in a document's index ended: a reader walks a document
// front to back, so the container it asks for next is nearly always the following entry. Only
// a hint: an entry is taken only if it is the container asked for.
thread_local struct {
  const Document* doc = nullptr;
  size_t next = 0;
} g_next_container;
}  // namespace

const char* Document::EndOf(const char* open) const {
  size_t offset = static_cast<size_t>(open - base_);
  size_t at = g_next_container.doc == this ? g_next_container.next : containers_.size();
  if (at >= containers_.size() || containers_[at].first != offset) {
    at = static_cast<size_t>(std::lower_bound(containers_.begin(), containers_.end(), offset,
                                              [](const std::pair<size_t, size_t>& c, size_t o) { return c.first < o; }) -
                             containers_.begin());
  }
  g_next_container = {this, at + 1};
  return base_ + containers_[at].second + 1;
}

DocumentScope::DocumentScope(const Document* doc) : previous_(g_document) { g_document = doc; }
DocumentScope::~DocumentScope() { g_document = previous_; }

const Document* ActiveDocument() { return g_document; }

BadUtf8Scope::BadUtf8Scope(BadUtf8 rule) : previous_(g_bad_utf8) { g_bad_utf8 = rule; }
BadUtf8Scope::~BadUtf8Scope() { g_bad_utf8 = previous_; }

namespace {

// Whether a text read from `raw` may need the rule: one is set, and raw does not lie in an active
// document whose strings are all ASCII.
inline bool MayBeBad(std::string_view raw) {
  if (g_bad_utf8 == BadUtf8::kKeep) [[likely]] return false;
  const Document* doc = g_document;
  return !(doc && doc->ascii() && !raw.empty() && doc->Holds(raw.data()));
}

}  // namespace

Result<void> MakeSound(std::string& text) {
  if (g_bad_utf8 == BadUtf8::kKeep || ValidUtf8(text)) [[likely]] return {};
  if (g_bad_utf8 == BadUtf8::kRefuse) return utils::Fail("invalid UTF-8 in string");
  text = utils::json::ReplaceInvalidUtf8(text);
  return {};
}

uint64_t ScannedBytes() { return g_scanned; }

namespace {
thread_local int g_output_depth = 0;
thread_local uint64_t g_output_levels = 0;
}  // namespace

uint64_t WrittenLevels() { return g_output_levels; }

OutputLevel::OutputLevel(JsonOut& out) {
  ++g_output_levels;
  ok_ = ++g_output_depth <= utils::json::kMaxNesting || out.Fail(Error("json: exceeded max depth"));
}
OutputLevel::~OutputLevel() { --g_output_depth; }

const char* TypeOf(std::string_view raw) { return utils::json::KindName(raw); }

Result<std::string_view> ScanValue(std::string_view text, size_t* pos) {
  SkipWs(text, pos);
  size_t start = *pos;
  const Document* doc = g_document;
  if (doc && start < text.size() && doc->Holds(text.data() + start)) {
    size_t end = SkipChecked(*doc, text, start);
    if (end <= text.size()) {  // else a text cut short inside the value: checked below
      *pos = end;
      return text.substr(start, end - start);
    }
  }
  if (auto r = Scan(text, pos); !r) return std::unexpected(r.error());
  return text.substr(start, *pos - start);
}

Result<std::string> Unquote(std::string_view raw) {
  if (raw.size() < 2 || raw.front() != '"' || raw.back() != '"') return utils::Fail("not a JSON string");
  std::string out;
  out.reserve(raw.size() - 2);
  // The text between the quotes: an escape must end inside it.
  const std::string_view text = raw.substr(0, raw.size() - 1);
  const size_t end = text.size();
  for (size_t i = 1; i < end; ++i) {
    // The bytes up to the next escape are copied at once.
    const size_t escape = std::min(text.find('\\', i), end);
    out.append(text.data() + i, escape - i);
    i = escape;
    if (i == end) break;
    const size_t size = utils::json::EscapeSize(text, i);
    if (size == 0) return utils::Fail("not a JSON string");
    char e = text[++i];
    switch (e) {
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'u': {
        uint32_t cp = Hex4(text.substr(i + 1));
        i += 4;
        if (cp >= 0xd800 && cp < 0xdc00) {
          // A high surrogate pairs with a low one escaped right after it.
          if (i + 1 < end && text[i + 1] == '\\' && utils::json::EscapeSize(text, i + 1) == 6) {
            uint32_t lo = Hex4(text.substr(i + 3));
            if (lo >= 0xdc00 && lo < 0xe000) {
              cp = 0x10000 + ((cp - 0xd800) << 10) + (lo - 0xdc00);
              i += 6;
            } else {
              cp = 0xfffd;
            }
          } else {
            cp = 0xfffd;
          }
        } else if (cp >= 0xdc00 && cp < 0xe000) {
          cp = 0xfffd;
        }
        AppendUtf8(out, cp);
        break;
      }
      default: out += e; break;  // " \ and /
    }
  }
  if (MayBeBad(raw)) [[unlikely]] {
    if (auto sound = MakeSound(out); !sound) return std::unexpected(sound.error());
  }
  return out;
}

bool IsNumber(std::string_view text) {
  size_t pos = 0;
  return ScanNumber(text, &pos) && pos == text.size();
}

Result<std::vector<std::pair<std::string, std::string_view>>> Members(std::string_view raw) {
  std::vector<std::pair<std::string, std::string_view>> out;
  size_t pos = 1;
  for (;;) {
    SkipWs(raw, &pos);
    if (pos >= raw.size() || raw[pos] == '}') break;
    if (raw[pos] == ',') {
      ++pos;
      continue;
    }
    size_t start = pos;
    if (!ScanString(raw, &pos)) return std::unexpected(SyntaxError("in string literal", start));
    g_scanned += pos - start;
    auto key = Unquote(raw.substr(start, pos - start));
    if (!key) return std::unexpected(key.error());
    SkipWs(raw, &pos);
    ++pos;  // ':'
    auto value = ScanValue(raw, &pos);
    if (!value) return std::unexpected(value.error());
    out.emplace_back(std::move(*key), *value);
  }
  return out;
}

bool MemberCursor::Walks(std::string_view raw) {
  const Document* doc = g_document;
  return doc != nullptr && !raw.empty() && doc->Holds(raw.data()) && doc->Holds(raw.data() + raw.size() - 1);
}

// As Members reads one member, on the same bytes and with the same count of bytes scanned.
Result<bool> MemberCursor::Next(std::string_view* key, std::string_view* value) {
  for (;;) {
    SkipWs(raw_, &pos_);
    if (pos_ >= raw_.size() || raw_[pos_] == '}') return false;
    if (raw_[pos_] != ',') break;
    ++pos_;
  }
  const size_t start = pos_;
  bool plain = false;  // the key holds no escape
  const size_t end = raw_[pos_] == '"' ? SkipCheckedString(raw_, pos_, &plain) : std::string_view::npos;
  if (end == std::string_view::npos) {
    if (!ScanString(raw_, &pos_)) return std::unexpected(SyntaxError("in string literal", start));
  } else {
    pos_ = end;
  }
  g_scanned += pos_ - start;
  const std::string_view quoted = raw_.substr(start, pos_ - start);
  if (quoted.size() >= 2 && (plain || quoted.find('\\') == std::string_view::npos) &&
      (!MayBeBad(quoted) || ValidUtf8(quoted))) {
    *key = quoted.substr(1, quoted.size() - 2);
  } else {
    auto text = Unquote(quoted);
    if (!text) return std::unexpected(text.error());
    unescaped_ = std::move(*text);
    *key = unescaped_;
  }
  SkipWs(raw_, &pos_);
  ++pos_;  // ':'
  auto scanned = ScanValue(raw_, &pos_);
  if (!scanned) return std::unexpected(scanned.error());
  *value = *scanned;
  return true;
}

Result<std::vector<std::string_view>> Elements(std::string_view raw) {
  std::vector<std::string_view> out;
  size_t pos = 1;
  for (;;) {
    SkipWs(raw, &pos);
    if (pos >= raw.size() || raw[pos] == ']') break;
    if (raw[pos] == ',') {
      ++pos;
      continue;
    }
    auto value = ScanValue(raw, &pos);
    if (!value) return std::unexpected(value.error());
    out.push_back(*value);
  }
  return out;
}

std::string Base64(std::string_view in) {
  static const char* kAlpha = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((in.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < in.size(); i += 3) {
    uint32_t v = (uint8_t(in[i]) << 16) | (uint8_t(in[i + 1]) << 8) | uint8_t(in[i + 2]);
    out += kAlpha[v >> 18];
    out += kAlpha[(v >> 12) & 63];
    out += kAlpha[(v >> 6) & 63];
    out += kAlpha[v & 63];
  }
  if (i + 1 == in.size()) {
    uint32_t v = uint8_t(in[i]) << 16;
    out += kAlpha[v >> 18];
    out += kAlpha[(v >> 12) & 63];
    out += "==";
  } else if (i + 2 == in.size()) {
    uint32_t v = (uint8_t(in[i]) << 16) | (uint8_t(in[i + 1]) << 8);
    out += kAlpha[v >> 18];
    out += kAlpha[(v >> 12) & 63];
    out += kAlpha[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

bool EqualFold(std::string_view a, std::string_view b) { return utils::EqualFold(a, b); }

Result<std::string> Unbase64(std::string_view text) {
  // Line breaks are dropped; a text without them is read as it stands.
  std::string kept;
  std::string_view clean = text;
  if (text.find_first_of("\r\n") != std::string_view::npos) {
    kept.reserve(text.size());
    for (char c : text)
      if (c != '\r' && c != '\n') kept += c;
    clean = kept;
  }
  if (clean.size() % 4 != 0) return utils::Failf("illegal base64 data at input byte {}", clean.size());
  std::string out;
  out.reserve(clean.size() / 4 * 3);
  uint32_t acc = 0;
  int bits = 0;
  size_t pad = 0;
  for (size_t i = 0; i < clean.size(); ++i) {
    char c = clean[i];
    int v;
    if (c >= 'A' && c <= 'Z') v = c - 'A';
    else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
    else if (c >= '0' && c <= '9') v = c - '0' + 52;
    else if (c == '+') v = 62;
    else if (c == '/') v = 63;
    else if (c == '=' && i + 2 >= clean.size()) {
      ++pad;
      continue;
    } else return utils::Failf("illegal base64 data at input byte {}", i);
    if (pad) return utils::Failf("illegal base64 data at input byte {}", i);
    acc = (acc << 6) | v;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((acc >> bits) & 0xff);
    }
  }
  return out;
}

}  // namespace json

}  // namespace tkctl::record
