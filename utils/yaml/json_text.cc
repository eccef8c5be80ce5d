// The YAML of a JSON text written from the text's tokens: the bytes of Marshal(json::Parse)
// without the value tree between the two. A text the token walk does not take on (repeated
// keys, deep nesting, invalid UTF-8, lone surrogates, anything malformed) is read whole, so
// that its bytes and its errors are those of the reading path.
#include <charconv>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "utils/bytewords.h"
#include "utils/json/escape.h"
#include "utils/json/json.h"
#include "utils/yaml/yaml.h"

namespace tkctl::utils::yaml {
namespace {

class JsonTextWriter {
 public:
  JsonTextWriter(std::string_view text, const EmitOptions& options, std::string& out)
      : text_(text), o_(options), w_(options, out) {}

  bool Write() {
    SkipBlanks();
    if (!Value(0)) return false;
    SkipBlanks();
    return pos_ == text_.size();
  }

 private:
  // Deeper texts go the reading path, which has the limits and the errors for them.
  static constexpr int kMaxDepth = 200;

  struct Member {
    std::string_view key;
    size_t value;  // where the value's text starts
    size_t end;    // and where it ends
  };

  void SkipBlanks() {
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
      ++pos_;
    }
  }

  bool Value(int depth) {
    if (pos_ >= text_.size()) return false;
    switch (text_[pos_]) {
      case '{': return Object(depth);
      case '[': return Array(depth);
      case '"': {
        std::string_view s;
        if (!String(&s)) return false;
        w_.Text(s);
        return true;
      }
      case 't': return Word("true") && (w_.Bool(true), true);
      case 'f': return Word("false") && (w_.Bool(false), true);
      case 'n': return Word("null") && (w_.Null(), true);
      default: return Number();
    }
  }

  bool Word(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }

  // An integer of up to 18 digits is written from its digits; any other number is read on
  // its own, as reading the whole text reads it (unsigned when not negative, a float when it
  // has a fraction or an exponent or does not fit).
  bool Number() {
    const size_t start = pos_;
    if (pos_ < text_.size() && text_[pos_] == '-') ++pos_;
    const size_t digits = pos_;
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
    const size_t count = pos_ - digits;
    if (count == 0 || (text_[digits] == '0' && count > 1)) return false;
    const bool more = pos_ < text_.size() && (text_[pos_] == '.' || text_[pos_] == 'e' || text_[pos_] == 'E');
    if (!more && count <= 18) {
      int64_t n = 0;
      std::from_chars(text_.data() + start, text_.data() + pos_, n);
      if (text_[start] == '-') w_.Int(n);
      else w_.Uint(static_cast<uint64_t>(n));
      return true;
    }
    while (pos_ < text_.size() && std::string_view("+-.0123456789eE").find(text_[pos_]) != std::string_view::npos) ++pos_;
    auto value = json::Parse(text_.substr(start, pos_ - start));
    if (!value) return false;
    if (value->is_number_float()) w_.Float(value->get<double>());
    else if (value->is_number_unsigned()) w_.Uint(value->get<uint64_t>());
    else if (value->is_number_integer()) w_.Int(value->get<int64_t>());
    else return false;
    return true;
  }

  static int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // Four hex digits at pos_ (past "\u").
  bool Hex4(uint32_t* v) {
    if (pos_ + 4 > text_.size()) return false;
    *v = 0;
    for (int i = 0; i < 4; ++i) {
      const int d = Hex(text_[pos_ + i]);
      if (d < 0) return false;
      *v = *v << 4 | static_cast<uint32_t>(d);
    }
    pos_ += 4;
    return true;
  }

  void AppendRune(std::string& s, uint32_t r) {
    if (r < 0x80) {
      s += static_cast<char>(r);
    } else if (r < 0x800) {
      s += static_cast<char>(0xC0 | r >> 6);
      s += static_cast<char>(0x80 | (r & 0x3F));
    } else if (r < 0x10000) {
      s += static_cast<char>(0xE0 | r >> 12);
      s += static_cast<char>(0x80 | (r >> 6 & 0x3F));
      s += static_cast<char>(0x80 | (r & 0x3F));
    } else {
      s += static_cast<char>(0xF0 | r >> 18);
      s += static_cast<char>(0x80 | (r >> 12 & 0x3F));
      s += static_cast<char>(0x80 | (r >> 6 & 0x3F));
      s += static_cast<char>(0x80 | (r & 0x3F));
    }
  }

  // A quoted text at pos_: the text itself, or its unescaped copy in scratch_ (valid until the
  // next text is read).
  bool String(std::string_view* out) {
    const size_t start = ++pos_;
    bool escaped = false;
    bool high = false;  // a byte of 0x80 or above: the text's UTF-8 is checked
    while (pos_ < text_.size()) {
      // Eight plain ASCII bytes at a time, up to the first byte to look at.
      pos_ = bytewords::NextFlagged(text_, pos_, [](uint64_t w) {
        return bytewords::Equal(w, '"') | bytewords::Equal(w, '\\') | bytewords::ControlOrHigh(w);
      });
      if (pos_ >= text_.size()) break;
      const auto b = static_cast<unsigned char>(text_[pos_]);
      if (b == '"') break;
      if (b < 0x20) return false;
      if (b == '\\') {
        // An escape JSON has not: the reading path refuses the text with its own error.
        const size_t escape = json::EscapeSize(text_, pos_);
        if (escape == 0) return false;
        escaped = true;
        pos_ += escape;
        continue;
      }
      if (b >= 0x80) high = true;
      ++pos_;
    }
    if (pos_ >= text_.size()) return false;
    const std::string_view raw = text_.substr(start, pos_ - start);
    ++pos_;
    // Invalid UTF-8 is read the forgiving way by the reading path (a text of ASCII bytes is
    // valid; a byte of 0x80 or above behind a backslash is no escape, refused below).
    if (high && !json::ValidUtf8(raw)) return false;
    if (!escaped) {
      *out = raw;
      return true;
    }
    const size_t end = pos_;
    scratch_.clear();
    for (pos_ = start; pos_ < end - 1;) {
      const char c = text_[pos_++];
      if (c != '\\') {
        scratch_ += c;
        continue;
      }
      switch (text_[pos_++]) {
        case '"': scratch_ += '"'; break;
        case '\\': scratch_ += '\\'; break;
        case '/': scratch_ += '/'; break;
        case 'b': scratch_ += '\b'; break;
        case 'f': scratch_ += '\f'; break;
        case 'n': scratch_ += '\n'; break;
        case 'r': scratch_ += '\r'; break;
        case 't': scratch_ += '\t'; break;
        case 'u': {
          uint32_t r = 0;
          if (!Hex4(&r)) return false;
          if (r >= 0xDC00 && r <= 0xDFFF) return false;
          if (r >= 0xD800 && r <= 0xDBFF) {
            uint32_t low = 0;
            if (text_.substr(pos_, 2) != "\\u") return false;
            pos_ += 2;
            if (!Hex4(&low) || low < 0xDC00 || low > 0xDFFF) return false;
            r = 0x10000 + ((r - 0xD800) << 10) + (low - 0xDC00);
          }
          AppendRune(scratch_, r);
          break;
        }
        default: return false;
      }
    }
    pos_ = end;
    *out = scratch_;
    return true;
  }

  // Steps over one value without writing it; its text is checked when it is written.
  bool Skip() {
    if (pos_ >= text_.size()) return false;
    const char first = text_[pos_];
    if (first != '{' && first != '[') {
      if (first == '"') return SkipString();
      while (pos_ < text_.size() && std::string_view(",}] \t\n\r").find(text_[pos_]) == std::string_view::npos) ++pos_;
      return true;
    }
    size_t open = 0;
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == '"') {
        if (!SkipString()) return false;
        continue;
      }
      ++pos_;
      if (c == '{' || c == '[') ++open;
      else if ((c == '}' || c == ']') && --open == 0) return true;
    }
    return false;
  }

  bool SkipString() {
    for (++pos_; pos_ < text_.size(); ++pos_) {
      if (text_[pos_] == '\\') ++pos_;
      else if (text_[pos_] == '"') {
        ++pos_;
        return true;
      }
    }
    return false;
  }

  bool Array(int depth) {
    if (depth >= kMaxDepth) return false;
    ++pos_;
    SkipBlanks();
    if (pos_ < text_.size() && text_[pos_] == ']') {
      ++pos_;
      w_.EmptySequence();
      return true;
    }
    w_.BeginSequence();
    for (;;) {
      SkipBlanks();
      if (!Value(depth + 1)) return false;
      SkipBlanks();
      if (pos_ >= text_.size()) return false;
      const char c = text_[pos_++];
      if (c == ']') break;
      if (c != ',') return false;
    }
    w_.EndSequence();
    return true;
  }

  bool Object(int depth) {
    if (depth >= kMaxDepth) return false;
    ++pos_;
    SkipBlanks();
    if (pos_ < text_.size() && text_[pos_] == '}') {
      ++pos_;
      w_.EmptyMapping();
      return true;
    }
    // The members of the objects open at this point, innermost last: one store for all levels.
    const size_t base = members_.size();
    for (;;) {
      SkipBlanks();
      std::string_view key;
      if (pos_ >= text_.size() || text_[pos_] != '"' || !String(&key)) return false;
      if (key.data() == scratch_.data()) key = keys_.emplace_back(key);
      SkipBlanks();
      if (pos_ >= text_.size() || text_[pos_++] != ':') return false;
      SkipBlanks();
      const size_t value = pos_;
      if (!Skip()) return false;
      SkipBlanks();
      members_.push_back({key, value, pos_});
      if (pos_ >= text_.size()) return false;
      const char c = text_[pos_++];
      if (c == '}') break;
      if (c != ',') return false;
    }
    const size_t end = pos_;
    const auto first = members_.begin() + static_cast<std::ptrdiff_t>(base);
    if (o_.sort_keys && o_.byte_order) {
      std::stable_sort(first, members_.end(), [](const Member& a, const Member& b) { return a.key < b.key; });
    } else if (o_.sort_keys) {
      std::stable_sort(first, members_.end(), [](const Member& a, const Member& b) { return NaturalLess(a.key, b.key); });
    }
    // A repeated key: the reading path decides which value stands. Sorted, two members of one
    // key are neighbours (the orders tell every two different keys apart).
    for (size_t i = base + 1; i < members_.size(); ++i) {
      if (o_.sort_keys) {
        if (members_[i].key == members_[i - 1].key) return false;
        continue;
      }
      for (size_t k = base; k < i; ++k) {
        if (members_[k].key == members_[i].key) return false;
      }
    }
    const size_t count = members_.size() - base;
    w_.BeginMapping();
    for (size_t i = 0; i < count; ++i) {
      const Member m = members_[base + i];
      w_.Key(m.key);
      pos_ = m.value;
      if (!Value(depth + 1)) return false;
      SkipBlanks();
      if (pos_ != m.end) return false;
    }
    w_.EndMapping();
    members_.resize(base);
    pos_ = end;
    return true;
  }

  std::string_view text_;
  const EmitOptions& o_;
  BlockWriter w_;
  size_t pos_ = 0;
  std::vector<Member> members_;
  std::string scratch_;
  std::deque<std::string> keys_;  // unescaped keys (a deque keeps them in place)
};

}  // namespace

Result<std::string> MarshalJsonText(std::string_view text, const EmitOptions& options) {
  std::string out;
  if (JsonTextWriter(text, options, out).Write()) return out;
  auto value = json::Parse(text);
  if (!value) return Fail(value.error());
  return Marshal(*value, options);
}

}  // namespace tkctl::utils::yaml
