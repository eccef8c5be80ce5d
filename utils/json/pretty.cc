#include "utils/json/pretty.h"

#include <algorithm>
#include <ostream>

#include "utils/bytewords.h"
#include "utils/json/json.h"

namespace tkctl::utils::json {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Writes a validated JSON text again as it reads it, token by token: no value is held, so
// the cost is one pass over the text plus, for each array, at most about one line of
// look-ahead to see whether it fits on one line.
class Printer {
 public:
  // With a sink, the text written so far goes out in pieces of about kPiece bytes, each
  // ending just before a line break.
  Printer(std::string_view text, const PrettyOptions& o, std::string& out, std::ostream* sink = nullptr)
      : s_(text), o_(o), out_(out), sink_(sink) {}

  void Print() { Value(0); }

  // The value at `at` (up to `end`) of the text is written as the array of `items`.
  void SetItems(size_t at, size_t end, std::span<const std::string_view> items) {
    items_at_ = at;
    items_end_ = end;
    items_ = items;
    spliced_ = true;
  }

  // The text without blanks between tokens.
  void Compact() {
    while (pos_ < s_.size()) {
      const char c = At(pos_);
      if (c == '"') {
        out_ += String();
      } else {
        if (!IsBlank(c)) out_ += c;
        ++pos_;
      }
    }
  }

 private:
  static constexpr size_t kPiece = size_t{1} << 16;

  static bool IsDelimiter(char c) { return c == ',' || c == ']' || c == '}' || c == ':' || IsBlank(c); }

  // The byte at i, or NUL past the end. The printer walks only text the reader accepted, but it
  // never reads past the bytes it was given, whatever they hold.
  char At(size_t i) const { return i < s_.size() ? s_[i] : '\0'; }
  bool AtEnd() const { return pos_ >= s_.size(); }
  void Step() {
    if (pos_ < s_.size()) ++pos_;
  }

  void SkipBlanks() {
    while (pos_ < s_.size() && IsBlank(s_[pos_])) ++pos_;
  }

  // The quoted text at pos_, quotes and escapes as written (up to the end of the bytes when its
  // closing quote is missing).
  std::string_view String() {
    const size_t start = pos_;
    Step();
    size_t p = pos_;
    while (p < s_.size()) {
      p = bytewords::QuoteOrBackslash(s_, p);
      if (p >= s_.size() || s_[p] == '"') break;
      p += 2;  // an escape and the byte it escapes
    }
    pos_ = std::min(p + 1, s_.size());
    return s_.substr(start, pos_ - start);
  }

  // A string, number, true, false or null, as written.
  std::string_view Scalar() {
    if (At(pos_) == '"') return String();
    const size_t start = pos_;
    while (pos_ < s_.size() && !IsDelimiter(s_[pos_])) ++pos_;
    return s_.substr(start, pos_ - start);
  }

  void Value(int depth) {
    SkipBlanks();
    if (spliced_ && pos_ == items_at_) {
      Items(depth);
      return;
    }
    const char c = At(pos_);
    if (c == '{' || c == '[') {
      Container(depth);
      return;
    }
    out_ += Scalar();
  }

  void Container(int depth) {
    const bool object = At(pos_) == '{';
    const char close = object ? '}' : ']';
    const size_t open_at = pos_;
    ++pos_;
    SkipBlanks();
    if (AtEnd() || At(pos_) == close) {
      Step();
      out_ += object ? "{}" : "[]";
      return;
    }
    if (!object && o_.width > 0) {
      // The room left on this line; past the first line the line break itself counts
      // against the width.
      const long used = static_cast<long>(out_.size() - line_start_) + (lines_ > 0 ? 1 : 0);
      const long room = o_.width - used;
      if (room > 3) {
        const size_t mark = out_.size();
        pos_ = open_at;
        if (OneLine(mark, static_cast<size_t>(room))) return;
        out_.resize(mark);
        pos_ = open_at + 1;
      }
    }
    out_ += object ? '{' : '[';
    for (bool first = true;; first = false) {
      if (!first) out_ += ',';
      NewLine(depth + 1);
      SkipBlanks();
      if (object) {
        out_ += String();
        SkipBlanks();
        Step();  // ':'
        out_ += ": ";
      }
      Value(depth + 1);
      SkipBlanks();
      if (AtEnd() || At(pos_++) == close) break;  // else ','
    }
    NewLine(depth);
    out_ += close;
  }

  // The array of the items in place of the value at pos_, as Container writes an array of
  // objects: one item a line, each read from its own text.
  void Items(int depth) {
    spliced_ = false;  // nothing inside an item is spliced
    if (items_.empty()) {
      out_ += "[]";
    } else {
      const std::string_view text = s_;
      out_ += '[';
      for (size_t i = 0; i < items_.size(); ++i) {
        if (i > 0) out_ += ',';
        NewLine(depth + 1);
        s_ = items_[i];
        pos_ = 0;
        Value(depth + 1);
      }
      s_ = text;
      NewLine(depth);
      out_ += ']';
    }
    pos_ = items_end_;
  }

  // Appends the one-line form of the value at pos_; false when an object stands anywhere
  // inside it or the line (from `base` in out_) grows past `room`, checked as it grows.
  bool OneLine(size_t base, size_t room) {
    SkipBlanks();
    const char c = At(pos_);
    if (c == '{') return false;
    if (c != '[') {
      out_ += Scalar();
      return out_.size() - base <= room;
    }
    ++pos_;
    out_ += '[';
    SkipBlanks();
    if (AtEnd() || At(pos_) == ']') {
      Step();
    } else {
      for (bool first = true;; first = false) {
        if (!first) out_ += ", ";
        if (out_.size() - base > room || !OneLine(base, room)) return false;
        SkipBlanks();
        if (AtEnd() || At(pos_++) == ']') break;  // else ','
      }
    }
    out_ += ']';
    return out_.size() - base <= room;
  }

  void NewLine(int depth) {
    if (sink_ != nullptr && out_.size() >= kPiece) {
      sink_->write(out_.data(), static_cast<std::streamsize>(out_.size()));
      out_.clear();
    }
    out_ += '\n';
    line_start_ = out_.size();
    ++lines_;
    for (int i = 0; i < depth; ++i) out_ += o_.indent;
  }

  std::string_view s_;
  size_t pos_ = 0;
  const PrettyOptions& o_;
  std::string& out_;
  std::ostream* sink_;
  size_t line_start_ = 0;
  long lines_ = 0;
  bool spliced_ = false;
  size_t items_at_ = 0;
  size_t items_end_ = 0;
  std::span<const std::string_view> items_;
};

Result<void> Check(std::string_view text) {
  if (!Valid(text)) {
    auto parsed = Parse(text);  // for the reader's own message
    if (!parsed) return Fail(parsed.error());
    return Fail("json: invalid text");
  }
  return {};
}

}  // namespace

Result<std::string> Pretty(std::string_view text, const PrettyOptions& options) {
  if (auto ok = Check(text); !ok) return Fail(ok.error());
  std::string out;
  out.reserve(text.size() * 2);
  Printer(text, options, out).Print();
  return out;
}

Result<void> PrettyTo(std::ostream& out, std::string_view text, const PrettyOptions& options) {
  if (auto ok = Check(text); !ok) return Fail(ok.error());
  std::string piece;
  Printer(text, options, piece, &out).Print();
  out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
  return {};
}

Result<void> PrettyItemsTo(std::ostream& out, std::string_view text, size_t at, size_t end,
                           std::span<const std::string_view> items, const PrettyOptions& options) {
  if (auto ok = Check(text); !ok) return Fail(ok.error());
  std::string piece;
  Printer printer(text, options, piece, &out);
  printer.SetItems(at, end, items);
  printer.Print();
  out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
  return {};
}

Result<std::string> Indent(std::string_view text, std::string_view indent) {
  PrettyOptions o;
  o.indent = std::string(indent);
  o.width = 0;
  return Pretty(text, o);
}

Result<std::string> Compact(std::string_view text) {
  if (auto ok = Check(text); !ok) return Fail(ok.error());
  std::string out;
  out.reserve(text.size());
  PrettyOptions unused;
  Printer(text, unused, out).Compact();
  return out;
}

}  // namespace tkctl::utils::json
