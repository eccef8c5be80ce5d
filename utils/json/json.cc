#include "utils/json/json.h"
#include "utils/json/append.h"

#include "utils/json/limits.h"
#include "utils/bytewords.h"

#include <array>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "utils/floatfmt.h"

namespace tkctl::utils::json {
namespace {

constexpr char kHex[] = "0123456789abcdef";

// Decodes one UTF-8 sequence at s[i]. Returns the code point and its length; an
// invalid or truncated sequence (overlong forms and surrogates included) gives
// (-1, 1) so that each bad byte is replaced on its own.
std::pair<int32_t, size_t> DecodeRune(std::string_view s, size_t i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) return {b0, 1};
  auto cont = [&](size_t k) -> int {
    if (i + k >= s.size()) return -1;
    const auto b = static_cast<unsigned char>(s[i + k]);
    return (b & 0xC0) == 0x80 ? (b & 0x3F) : -1;
  };
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    const int c1 = cont(1);
    if (c1 < 0) return {-1, 1};
    return {((b0 & 0x1F) << 6) | c1, 2};
  }
  if (b0 >= 0xE0 && b0 <= 0xEF) {
    const int c1 = cont(1), c2 = cont(2);
    if (c1 < 0 || c2 < 0) return {-1, 1};
    const int32_t r = ((b0 & 0x0F) << 12) | (c1 << 6) | c2;
    if (r < 0x800 || (r >= 0xD800 && r <= 0xDFFF)) return {-1, 1};
    return {r, 3};
  }
  if (b0 >= 0xF0 && b0 <= 0xF4) {
    const int c1 = cont(1), c2 = cont(2), c3 = cont(3);
    if (c1 < 0 || c2 < 0 || c3 < 0) return {-1, 1};
    const int32_t r = ((b0 & 0x07) << 18) | (c1 << 12) | (c2 << 6) | c3;
    if (r < 0x10000 || r > 0x10FFFF) return {-1, 1};
    return {r, 4};
  }
  return {-1, 1};
}

void AppendUnicodeEscape(std::string& out, unsigned v) {
  out += "\\u";
  out += kHex[(v >> 12) & 0xF];
  out += kHex[(v >> 8) & 0xF];
  out += kHex[(v >> 4) & 0xF];
  out += kHex[v & 0xF];
}

// Shortest round-trip digits, laid out in plain or exponent form the way Go's
// encoder does: plain form pads the shortest digits with zeros (never the exact
// binary expansion), exponent form is cleaned to e-7 rather than e-07. With
// general_layout the choice is made here instead, as a %g of the shortest digits:
// exponent form when the decimal exponent is below -4 or at least 6, and always
// at least two exponent digits (1e+06, 1.5e-05).
template <class F>
void AppendFloat(std::string& out, F v, bool use_exponent, bool general_layout = false) {
  if (general_layout) {
    out += floatfmt::General(v);
    return;
  }
  const floatfmt::Decimal d = floatfmt::Shortest(v);
  if (d.negative) out += '-';
  // Two exponent digits for positive exponents (e+21), as few as needed for negative
  // ones (e-7).
  out += use_exponent ? floatfmt::ExponentLayout(d, -1, 'e', d.point > 0 ? 2 : 1) : floatfmt::PlainLayout(d, -1);
}

bool AppendNonFinite(std::string& out, double v) {
  if (std::isnan(v)) {
    out += "NaN";
    return true;
  }
  if (std::isinf(v)) {
    out += v > 0 ? "+Inf" : "-Inf";
    return true;
  }
  return false;
}

class Writer {
 public:
  Writer(const WriteOptions& o, std::string& out) : o_(o), out_(out) {}

  bool Write(const Value& v, int depth) {
    switch (v.type()) {
      case Value::value_t::null:
        out_ += "null";
        return true;
      case Value::value_t::boolean:
        out_ += v.get<bool>() ? "true" : "false";
        return true;
      case Value::value_t::number_integer:
        out_ += fmt::format_int(v.get<int64_t>()).str();
        return true;
      case Value::value_t::number_unsigned:
        out_ += fmt::format_int(v.get<uint64_t>()).str();
        return true;
      case Value::value_t::number_float: {
        const double d = v.get<double>();
        if (!std::isfinite(d)) {
          std::string text;
          AppendNonFinite(text, d);
          error_ = "json: unsupported value: " + text;
          return false;
        }
        // A negative zero: -0, as Go writes it, reads back as the integer 0; -0.0 reads back
        // as the same double.
        if (d == 0 && std::signbit(d)) {
          out_ += "-0.0";
          return true;
        }
        AppendFloat64(out_, d);
        return true;
      }
      case Value::value_t::string:
        AppendQuoted(out_, v.get_ref<const std::string&>(), o_.escape_html);
        return true;
      case Value::value_t::array:
      case Value::value_t::object:
        // A value built in code may nest deeper than any reader accepts; refused here rather
        // than written (or recursed into) without bound.
        if (depth >= kMaxNesting) {
          error_ = "json: exceeded max depth";
          return false;
        }
        return v.is_array() ? WriteArray(v, depth) : WriteObject(v, depth);
      case Value::value_t::binary:
      case Value::value_t::discarded:
        error_ = "json: unsupported value: binary";
        return false;
    }
    return false;
  }

  const std::string& error() const { return error_; }

 private:
  void Newline(int depth) {
    if (o_.indent <= 0) return;
    out_ += '\n';
    out_.append(static_cast<size_t>(depth) * static_cast<size_t>(o_.indent), ' ');
  }

  bool WriteArray(const Value& v, int depth) {
    if (v.empty()) {
      out_ += "[]";
      return true;
    }
    out_ += '[';
    bool first = true;
    for (const auto& e : v) {
      if (!first) out_ += ',';
      first = false;
      Newline(depth + 1);
      if (!Write(e, depth + 1)) return false;
    }
    Newline(depth);
    out_ += ']';
    return true;
  }

  bool WriteObject(const Value& v, int depth) {
    if (v.empty()) {
      out_ += "{}";
      return true;
    }
    std::vector<std::pair<const std::string*, const Value*>> members;
    members.reserve(v.size());
    for (auto it = v.begin(); it != v.end(); ++it) members.emplace_back(&it.key(), &it.value());
    if (o_.sort_keys) {
      std::stable_sort(members.begin(), members.end(),
                       [](const auto& a, const auto& b) { return *a.first < *b.first; });
    }
    out_ += '{';
    bool first = true;
    for (const auto& [key, value] : members) {
      if (!first) out_ += ',';
      first = false;
      Newline(depth + 1);
      AppendQuoted(out_, *key, o_.escape_html);
      out_ += ':';
      if (o_.indent > 0) out_ += ' ';
      if (!Write(*value, depth + 1)) return false;
    }
    Newline(depth);
    out_ += '}';
    return true;
  }

  const WriteOptions& o_;
  std::string& out_;
  std::string error_;
};

// Nesting depth of a JSON text, counted outside strings; used to refuse texts that
// would make recursive consumers run out of stack.
bool DepthWithin(std::string_view text, int limit) {
  int depth = 0;
  bool in_string = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        in_string = false;
      }
      continue;
    }
    if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

// nlohmann prefixes its messages with "[json.exception.parse_error.101] "; users and
// callers want only the reason.
std::string CleanMessage(std::string_view what, std::string_view text, size_t read) {
  if (!what.empty() && what.front() == '[') {
    const size_t close = what.find("] ");
    if (close != std::string_view::npos) what.remove_prefix(close + 2);
  }
  return "json: " + ParserMessage(what, text, read);
}

// The length of the UTF-8 sequence a lead byte starts (0: no lead byte).
size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Bytes below 0x80 that stand as they are inside a JSON string (<, > and & apart, which the
// HTML escaping changes).
constexpr std::array<bool, 128> kPlainAscii = [] {
  std::array<bool, 128> plain{};
  for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
  return plain;
}();

bool HtmlByte(unsigned char b) { return b == '<' || b == '>' || b == '&'; }

// The bytes of w a JSON string is not written with as they stand, or not without a look at
// them: a control byte, a quote, a backslash, a byte of 0x80 or above (the start or part of a
// character to check), and with escape_html <, > and &.
inline uint64_t NotPlainAscii(uint64_t w, bool escape_html) {
  namespace bw = bytewords;
  uint64_t found = bw::Control(w) | bw::High(w) | bw::Equal(w, '"') | bw::Equal(w, '\\');
  if (escape_html) found |= bw::Equal(w, '<') | bw::Equal(w, '>') | bw::Equal(w, '&');
  return found;
}

// The offset of the first byte of s from i on that NotPlainAscii flags, eight bytes at a time
// (the last bytes one by one, by the caller).
inline size_t NextNotPlain(std::string_view s, size_t i, bool escape_html) {
  return bytewords::NextFlagged(s, i, [escape_html](uint64_t w) { return NotPlainAscii(w, escape_html); });
}

// The end of the run of bytes from i that are written as they are.
size_t PlainRunEnd(std::string_view s, size_t i, bool escape_html) {
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      if (!kPlainAscii[b] || (escape_html && HtmlByte(b))) return i;
      ++i;
      continue;
    }
    const auto [rune, size] = DecodeRune(s, i);
    if (rune < 0 || rune == 0x2028 || rune == 0x2029) return i;
    i += size;
  }
  return i;
}

}  // namespace

void AppendQuoted(std::string& out, std::string_view s, bool escape_html) {
  out.reserve(out.size() + s.size() + 2);
  out += '"';
  size_t i = 0;
  while (i < s.size()) {
    const size_t run = PlainRunEnd(s, i, escape_html);
    out.append(s.data() + i, run - i);
    i = run;
    if (i == s.size()) break;
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      switch (b) {
        case '"':
          out += "\\\"";
          break;
        case '\\':
          out += "\\\\";
          break;
        case '\b':
          out += "\\b";
          break;
        case '\f':
          out += "\\f";
          break;
        case '\n':
          out += "\\n";
          break;
        case '\r':
          out += "\\r";
          break;
        case '\t':
          out += "\\t";
          break;
        default:  // the other control bytes, and <, > and & escaped for HTML
          AppendUnicodeEscape(out, b);
      }
      ++i;
      continue;
    }
    const auto [rune, size] = DecodeRune(s, i);
    if (rune < 0) {
      out += "\xEF\xBF\xBD";
    } else {
      AppendUnicodeEscape(out, static_cast<unsigned>(rune));  // U+2028, U+2029
    }
    i += size;
  }
  out += '"';
}

std::string Quote(std::string_view s, bool escape_html) {
  std::string out;
  AppendQuoted(out, s, escape_html);
  return out;
}

void AppendFloat64(std::string& out, double v) {
  if (AppendNonFinite(out, v)) return;
  const double a = std::fabs(v);
  AppendFloat(out, v, a != 0 && (a < 1e-6 || a >= 1e21));
}

void AppendFloat32(std::string& out, float v) {
  if (AppendNonFinite(out, v)) return;
  const float a = std::fabs(v);
  AppendFloat(out, v, a != 0 && (a < 1e-6f || a >= 1e21f));
}

std::string FormatFloat64(double v) {
  std::string out;
  AppendFloat64(out, v);
  return out;
}

std::string FormatFloatPlain(double v) {
  std::string out;
  if (AppendNonFinite(out, v)) return out;
  AppendFloat(out, v, false);
  return out;
}

std::string FormatFloat32(float v) {
  std::string out;
  AppendFloat32(out, v);
  return out;
}

void AppendFloatG(std::string& out, double v) {
  if (AppendNonFinite(out, v)) return;
  AppendFloat(out, v, false, true);
}

std::string FormatFloatG(double v) {
  std::string out;
  AppendFloatG(out, v);
  return out;
}

std::string FormatFloatG32(float v) {
  std::string out;
  if (AppendNonFinite(out, v)) return out;
  AppendFloat(out, v, false, true);
  return out;
}

Result<std::string> Marshal(const Value& value, const WriteOptions& options) {
  std::string out;
  if (auto written = MarshalAppend(out, value, options); !written) return Fail(written.error());
  return out;
}

Result<void> MarshalAppend(std::string& out, const Value& value, const WriteOptions& options, int depth) {
  Writer w(options, out);
  if (!w.Write(value, depth)) return Fail(w.error());
  return {};
}

namespace {

// Writes a JSON text in the layout of Writer straight from its tokens, when every token is
// one that reading and writing again would leave as it is: texts of plain characters (no
// escape in them, nothing the writer escapes), integers that fit 64 bits written without
// sign of zero, the three words, and objects without a repeated key (reading keeps the last
// of those in the first one's place). Anything else is refused and left to the reading path,
// so that the result is always that of reading and writing the value.
class TokenRewriter {
 public:
  TokenRewriter(std::string_view text, const WriteOptions& o, std::string& out) : text_(text), o_(o), out_(out) {}

  bool Rewrite(int depth) {
    if (o_.sort_keys) return false;
    SkipBlanks();
    if (!Write(depth)) return false;
    SkipBlanks();
    return pos_ == text_.size();
  }

 private:
  // Deep texts go the reading path, which has the limits and the errors for them.
  static constexpr int kMaxDepth = 200;

  void SkipBlanks() {
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
      ++pos_;
    }
  }

  void Newline(int depth) {
    if (o_.indent <= 0) return;
    out_ += '\n';
    out_.append(static_cast<size_t>(depth) * static_cast<size_t>(o_.indent), ' ');
  }

  bool Write(int depth) {
    if (pos_ >= text_.size()) return false;
    switch (text_[pos_]) {
      case '{': return WriteObject(depth);
      case '[': return WriteArray(depth);
      case '"': {
        const size_t start = pos_;
        std::string_view s;
        if (Text(&s)) {
          out_.append(s);
          return true;
        }
        // A text with escapes or characters the writer escapes: that token alone is read.
        pos_ = start;
        return ReadToken(TextEnd(start), depth);
      }
      case 't': return Word("true");
      case 'f': return Word("false");
      case 'n': return Word("null");
      default: {
        const size_t start = pos_;
        if (Integer()) return true;
        // Any other number: that token alone is read, its value written as the writer does.
        pos_ = start;
        size_t end = start;
        while (end < text_.size() && std::string_view("+-.0123456789eE").find(text_[end]) != std::string_view::npos) ++end;
        return ReadToken(end, depth);
      }
    }
  }

  // The end of the quoted text starting at `start` (past its closing quote), or the text's end.
  size_t TextEnd(size_t start) const {
    for (size_t i = start + 1; i < text_.size(); ++i) {
      if (text_[i] == '\\') ++i;
      else if (text_[i] == '"') return i + 1;
    }
    return text_.size();
  }

  // A text or number token read on its own: its value is the one reading the whole text gives.
  bool ReadToken(size_t end, int depth) {
    if (end <= pos_) return false;
    auto value = Parse(text_.substr(pos_, end - pos_));
    if (!value || value->is_structured()) return false;
    if (!MarshalAppend(out_, *value, o_, depth)) return false;
    pos_ = end;
    return true;
  }

  bool Word(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) return false;
    out_.append(word);
    pos_ += word.size();
    return true;
  }

  bool Integer() {
    const size_t start = pos_;
    if (pos_ < text_.size() && text_[pos_] == '-') ++pos_;
    const size_t digits = pos_;
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
    const size_t count = pos_ - digits;
    // 18 digits always fit; a leading zero is only "0" itself, and "-0" reads as 0.
    if (count == 0 || count > 18 || (text_[digits] == '0' && (count > 1 || digits > start))) return false;
    if (pos_ < text_.size() && (text_[pos_] == '.' || text_[pos_] == 'e' || text_[pos_] == 'E')) return false;
    out_.append(text_.substr(start, pos_ - start));
    return true;
  }

  // A quoted text, quotes included, whose characters the writer would write as they are.
  bool Text(std::string_view* quoted) {
    const size_t start = pos_++;
    while (pos_ < text_.size()) {
      pos_ = NextNotPlain(text_, pos_, o_.escape_html);
      if (pos_ >= text_.size()) break;
      const auto b = static_cast<unsigned char>(text_[pos_]);
      if (b == '"') {
        ++pos_;
        *quoted = text_.substr(start, pos_ - start);
        return true;
      }
      if (b < 0x80) {
        if (b < 0x20 || b == '\\') return false;
        if (o_.escape_html && (b == '<' || b == '>' || b == '&')) return false;
        ++pos_;
        continue;
      }
      const auto [rune, size] = DecodeRune(text_, pos_);
      if (rune < 0 || rune == 0x2028 || rune == 0x2029) return false;
      pos_ += size;
    }
    return false;
  }

  bool WriteArray(int depth) {
    if (depth >= kMaxDepth) return false;
    ++pos_;
    SkipBlanks();
    if (pos_ < text_.size() && text_[pos_] == ']') {
      ++pos_;
      out_ += "[]";
      return true;
    }
    out_ += '[';
    for (bool first = true;; first = false) {
      if (!first) out_ += ',';
      Newline(depth + 1);
      SkipBlanks();
      if (!Write(depth + 1)) return false;
      SkipBlanks();
      if (pos_ >= text_.size()) return false;
      const char c = text_[pos_++];
      if (c == ']') break;
      if (c != ',') return false;
    }
    Newline(depth);
    out_ += ']';
    return true;
  }

  bool WriteObject(int depth) {
    if (depth >= kMaxDepth) return false;
    ++pos_;
    SkipBlanks();
    if (pos_ < text_.size() && text_[pos_] == '}') {
      ++pos_;
      out_ += "{}";
      return true;
    }
    // The keys of the objects open at this point, innermost last: one store for all levels.
    const size_t base = keys_.size();
    out_ += '{';
    for (bool first = true;; first = false) {
      if (!first) out_ += ',';
      Newline(depth + 1);
      SkipBlanks();
      std::string_view key;
      if (pos_ >= text_.size() || text_[pos_] != '"' || !Text(&key)) return false;
      for (size_t k = base; k < keys_.size(); ++k) {
        if (keys_[k] == key) return false;
      }
      keys_.push_back(key);
      out_.append(key);
      SkipBlanks();
      if (pos_ >= text_.size() || text_[pos_++] != ':') return false;
      out_ += ':';
      if (o_.indent > 0) out_ += ' ';
      SkipBlanks();
      if (!Write(depth + 1)) return false;
      SkipBlanks();
      if (pos_ >= text_.size()) return false;
      const char c = text_[pos_++];
      if (c == '}') break;
      if (c != ',') return false;
    }
    keys_.resize(base);
    Newline(depth);
    out_ += '}';
    return true;
  }

  std::string_view text_;
  const WriteOptions& o_;
  std::string& out_;
  size_t pos_ = 0;
  std::vector<std::string_view> keys_;
};

}  // namespace

Result<void> MarshalTextAppend(std::string& out, std::string_view text, const WriteOptions& options, int depth) {
  const size_t size = out.size();
  if (TokenRewriter(text, options, out).Rewrite(depth)) return {};
  out.resize(size);
  auto value = Parse(text);
  if (!value) return Fail(value.error());
  return MarshalAppend(out, *value, options, depth);
}

// Invalid UTF-8 in a reply is read the forgiving way: each bad byte stands for
// U+FFFD, rather than the whole reply being refused.
std::string ReplaceInvalidUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 16);
  for (size_t i = 0; i < text.size();) {
    const auto [rune, size] = DecodeRune(text, i);
    if (rune < 0) {
      out += "\xEF\xBF\xBD";
    } else {
      out.append(text.substr(i, size));
    }
    i += size;
  }
  return out;
}

// The reader underneath stops at a NUL byte as if the text ended there, so that "1", NUL, `"`
// would pass for the number 1 while its writers and printers go on to the end of the bytes. The
// bytes given are the text: a NUL anywhere in it (raw, outside or inside a string) is an error,
// reported where it stands.
std::optional<std::string> NulError(std::string_view text) {
  const size_t at = text.find('\0');
  if (at == std::string_view::npos) return std::nullopt;
  size_t line = 1, column = 1;
  for (size_t i = 0; i < at; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return fmt::format("json: parse error at line {}, column {}: syntax error while parsing value - invalid character "
                     "U+0000 (NUL)",
                     line, column);
}

bool ValidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    const auto [rune, size] = DecodeRune(text, i);
    if (rune < 0) return false;
    i += size;
  }
  return true;
}

std::string EscapeInvalidUtf8(std::string_view bytes) {
  if (ValidUtf8(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size() + 16);
  for (size_t i = 0; i < bytes.size();) {
    const auto [rune, size] = DecodeRune(bytes, i);
    if (rune < 0) out += fmt::format("\\x{:02x}", static_cast<unsigned char>(bytes[i]));
    else out.append(bytes.substr(i, size));
    i += size;
  }
  return out;
}

std::string CharAt(std::string_view text, size_t pos) {
  if (pos >= text.size()) return {};
  const auto [rune, size] = DecodeRune(text, pos);
  if (rune < 0) return fmt::format("\\x{:02x}", static_cast<unsigned char>(text[pos]));
  return std::string(text.substr(pos, size));
}

std::string ParserMessage(std::string_view what, std::string_view text, size_t read) {
  constexpr std::string_view kLastRead = "; last read: '";
  std::string out(what);
  const size_t at = what.rfind(kLastRead);
  if (at != std::string_view::npos && what.back() == '\'' && what.size() > at + kLastRead.size()) {
    // The quote's last character: back over at most three continuation bytes to its lead.
    const size_t quote_begin = at + kLastRead.size();
    const size_t quote_end = what.size() - 1;
    size_t lead = quote_end;
    for (size_t back = 1; back <= 4 && back <= quote_end - quote_begin; ++back) {
      if ((static_cast<unsigned char>(what[quote_end - back]) & 0xC0) != 0x80) {
        lead = quote_end - back;
        break;
      }
    }
    const size_t need = lead == quote_end ? 0 : SequenceLength(static_cast<unsigned char>(what[lead]));
    const size_t have = quote_end - lead;
    if (need > have && read <= text.size() && text.size() - read >= need - have) {
      std::string whole(what.substr(lead, have));
      whole.append(text.substr(read, need - have));
      if (DecodeRune(whole, 0).second == need) out.insert(quote_end, text.substr(read, need - have));
    }
  }
  return EscapeInvalidUtf8(out);
}

template <class Document>
  requires std::same_as<Document, Value> || std::same_as<Document, nlohmann::json>
Result<Document> Parse(std::string_view text) {
  if (auto nul = NulError(text)) return Fail(std::move(*nul));
  if (!DepthWithin(text, kMaxNesting)) return Fail("json: exceeded max depth");
  std::string cleaned;
  if (!ValidUtf8(text)) {
    cleaned = ReplaceInvalidUtf8(text);
    text = cleaned;
  }
  try {
    return Document::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& e) {
    return Fail(CleanMessage(e.what(), text, e.byte));
  } catch (const nlohmann::json::exception& e) {
    return Fail(CleanMessage(e.what(), {}, 0));
  }
}

template Result<Value> Parse<Value>(std::string_view text);
template Result<nlohmann::json> Parse<nlohmann::json>(std::string_view text);

bool Valid(std::string_view text) {
  if (NulError(text)) return false;
  if (!DepthWithin(text, kMaxNesting)) return false;
  if (!ValidUtf8(text)) {
    const std::string cleaned = ReplaceInvalidUtf8(text);
    return Value::accept(cleaned.begin(), cleaned.end());
  }
  return Value::accept(text.begin(), text.end());
}

}  // namespace tkctl::utils::json
