/*
 * Cuts a template into a flat vector of tokens in one forward pass. LexText takes plain text up to
 * the next "{{", drops comments on the spot and hands an action to LexAction, which emits tokens
 * up to the closing delimiter and then lets the loop in Run go back to text. Both share pos_, the
 * read position, and trim_next_, which carries the effect of a " -}}" over to the text behind it.
 * A mistake is not thrown: Error appends one kError token and sets done_, which ends both loops.
 */
#include "pkg/services/templates/lex.h"

#include <fmt/format.h>

namespace tkctl::templates {

void LineCol(std::string_view input, size_t pos, int* line, int* col) {
  *line = 1;
  size_t line_start = 0;
  for (size_t i = 0; i < pos && i < input.size(); ++i) {
    if (input[i] == '\n') {
      ++*line;
      line_start = i + 1;
    }
  }
  *col = static_cast<int>(pos - line_start) + 1;
}

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsAlnum(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  // Bytes from 0x80 up count as part of a name, so a letter encoded in several UTF-8 bytes stays
  // inside one token.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         u >= 0x80;
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

class Lexer {
 public:
  explicit Lexer(std::string_view in) : in_(in) {}

  std::vector<Token> Run() {
    while (!done_) LexText();
    return std::move(tokens_);
  }

 private:
  // Past the end this gives '\0', which no token rule accepts, so lookahead needs no bounds check
  // of its own.
  char At(size_t p) const { return p < in_.size() ? in_[p] : '\0'; }
  // The clamp matters because substr throws when its start lies beyond the end.
  bool HasPrefix(size_t p, std::string_view s) const { return in_.substr(std::min(p, in_.size())).starts_with(s); }

  void Emit(Tok type, size_t start, size_t end, bool space) {
    Token t;
    t.type = type;
    t.text = std::string(in_.substr(start, end - start));
    t.pos = start;
    t.line = LineAt(start);
    t.space_before = space;
    tokens_.push_back(std::move(t));
  }

  void Error(size_t at, std::string message) {
    Token t;
    t.type = Tok::kError;
    t.text = std::move(message);
    t.pos = at;
    t.line = LineAt(at);
    tokens_.push_back(std::move(t));
    done_ = true;
  }

  // Counts on from where the last call stopped, so numbering a whole template reads it once. This
  // needs positions that do not go backwards, which holds because tokens and errors are reported
  // in text order.
  int LineAt(size_t p) {
    while (line_pos_ < p && line_pos_ < in_.size()) {
      if (in_[line_pos_] == '\n') ++line_;
      ++line_pos_;
    }
    return line_;
  }

  // Text up to the next left delimiter, then the action.
  void LexText() {
    size_t start = pos_;
    if (trim_next_) {
      while (start < in_.size() && IsSpace(in_[start])) ++start;
      trim_next_ = false;
    }
    size_t delim = in_.find("{{", start);
    if (delim == std::string_view::npos) {
      if (start < in_.size()) Emit(Tok::kText, start, in_.size(), false);
      Emit(Tok::kEOF, in_.size(), in_.size(), false);
      done_ = true;
      return;
    }
    size_t text_end = delim;
    // The dash trims only with white space behind it; "{{-3}}" is an action holding the number -3.
    bool left_trim = At(delim + 2) == '-' && IsSpace(At(delim + 3));
    if (left_trim) {
      while (text_end > start && IsSpace(in_[text_end - 1])) --text_end;
    }
    // Trimming can use up the whole text, as in "  {{- x}}", and then no text token is emitted.
    if (text_end > start) Emit(Tok::kText, start, text_end, false);
    pos_ = delim + 2 + (left_trim ? 2 : 0);
    // A comment: "{{/*" or "{{- /*", closed by "*/}}" or "*/ -}}".
    if (HasPrefix(pos_, "/*")) {
      size_t end = in_.find("*/", pos_ + 2);
      if (end == std::string_view::npos) return Error(delim, "unclosed comment");
      pos_ = end + 2;
      if (HasPrefix(pos_, "}}")) {
        pos_ += 2;
      } else if (HasPrefix(pos_, " -}}")) {
        pos_ += 4;
        trim_next_ = true;
      } else {
        return Error(delim, "comment ends before closing delimiter");
      }
      return;
    }
    Emit(Tok::kLeftDelim, delim, delim + 2, false);
    LexAction();
  }

  void LexAction() {
    int parens = 0;
    bool space = false;
    while (!done_) {
      char c = At(pos_);
      // The end is recognised by position, not by c, since a NUL byte in the template would look
      // the same.
      if (pos_ >= in_.size()) return Error(pos_, "unclosed action");
      if (IsSpace(c)) {
        size_t p = pos_;
        while (p < in_.size() && IsSpace(in_[p])) ++p;
        // A dash belongs to the closing delimiter only after white space, so the test is made
        // here, behind the blanks, before the dash could be taken for the sign of a number.
        if (HasPrefix(p, "-}}")) {
          if (parens > 0) return Error(p, "unclosed left paren");
          Emit(Tok::kRightDelim, p, p + 3, true);
          pos_ = p + 3;
          trim_next_ = true;
          return;
        }
        pos_ = p;
        space = true;
        continue;
      }
      if (HasPrefix(pos_, "}}")) {
        if (parens > 0) return Error(pos_, "unclosed left paren");
        Emit(Tok::kRightDelim, pos_, pos_ + 2, space);
        pos_ += 2;
        return;
      }
      size_t start = pos_;
      switch (c) {
        case '=':
          ++pos_;
          Emit(Tok::kAssign, start, pos_, space);
          break;
        case ':':
          if (At(pos_ + 1) != '=') return Error(pos_, "expected :=");
          pos_ += 2;
          Emit(Tok::kDeclare, start, pos_, space);
          break;
        case '|':
          ++pos_;
          Emit(Tok::kPipe, start, pos_, space);
          break;
        case ',':
          ++pos_;
          Emit(Tok::kComma, start, pos_, space);
          break;
        case '(':
          ++pos_;
          ++parens;
          Emit(Tok::kLeftParen, start, pos_, space);
          break;
        case ')':
          ++pos_;
          if (--parens < 0) return Error(start, "unexpected right paren");
          Emit(Tok::kRightParen, start, pos_, space);
          LexFieldsAfter();
          break;
        case '"':
          if (!LexQuote('"', "unterminated quoted string")) return;
          Emit(Tok::kString, start, pos_, space);
          break;
        case '\'':
          if (!LexQuote('\'', "unterminated character constant")) return;
          Emit(Tok::kChar, start, pos_, space);
          break;
        case '`': {
          size_t end = in_.find('`', pos_ + 1);
          if (end == std::string_view::npos) return Error(start, "unterminated raw quoted string");
          pos_ = end + 1;
          Emit(Tok::kRawString, start, pos_, space);
          break;
        }
        case '$':
          ++pos_;
          while (IsAlnum(At(pos_))) ++pos_;
          // The fields stay in the variable token: "$x.a.b" is one token. A dot with no name
          // behind it is left for the next round.
          while (At(pos_) == '.' && IsAlnum(At(pos_ + 1))) {
            ++pos_;
            while (IsAlnum(At(pos_))) ++pos_;
          }
          Emit(Tok::kVariable, start, pos_, space);
          break;
        case '.':
          // What follows the dot decides: ".5" is a number, ".a" a field, and a dot before
          // anything else stands alone.
          if (IsDigit(At(pos_ + 1))) {
            if (!LexNumber()) return;
            Emit(Tok::kNumber, start, pos_, space);
          } else if (IsAlnum(At(pos_ + 1))) {
            LexFields();
            Emit(Tok::kField, start, pos_, space);
          } else {
            ++pos_;
            Emit(Tok::kDot, start, pos_, space);
          }
          break;
        default:
          if (c == '+' || c == '-' || IsDigit(c)) {
            if (!LexNumber()) return;
            Emit(Tok::kNumber, start, pos_, space);
          } else if (IsAlnum(c)) {
            while (IsAlnum(At(pos_))) ++pos_;
            std::string_view word = in_.substr(start, pos_ - start);
            Tok type = Tok::kIdentifier;
            if (word == "true" || word == "false") type = Tok::kBool;
            else if (word == "nil") type = Tok::kNil;
            else if (word == "if" || word == "else" || word == "end" || word == "range" ||
                     word == "with" || word == "break" || word == "continue" ||
                     word == "define" || word == "template" || word == "block")
              type = Tok::kKeyword;
            Emit(type, start, pos_, space);
            LexFieldsAfter();
          } else {
            return Error(start, fmt::format("bad character {}", Describe(c)));
          }
      }
      space = false;
    }
  }

  static std::string Describe(char c) {
    return fmt::format("U+{:04X}", static_cast<unsigned>(static_cast<unsigned char>(c)));
  }

  void LexFields() {
    while (At(pos_) == '.' && IsAlnum(At(pos_ + 1))) {
      ++pos_;
      while (IsAlnum(At(pos_))) ++pos_;
    }
  }

  // Fields right after a term, as in (pipeline).a.b.
  void LexFieldsAfter() {
    if (At(pos_) == '.' && IsAlnum(At(pos_ + 1))) {
      size_t start = pos_;
      LexFields();
      // Emitted with space_before false, which tells the parser that the field belongs to the term
      // on its left and is not a separate operand.
      Emit(Tok::kField, start, pos_, false);
    }
  }

  // Leaves pos_ behind the closing quote, or reports the error at the opening quote and returns
  // false. Escapes are stepped over here, not checked; Unquote judges them later.
  bool LexQuote(char quote, const char* unterminated) {
    size_t start = pos_;
    ++pos_;
    while (true) {
      char c = At(pos_);
      if (pos_ >= in_.size() || c == '\n') {
        Error(start, unterminated);
        return false;
      }
      if (c == '\\') {
        // Skipping two bytes keeps an escaped quote from closing the text. It may step past the
        // end, which the bounds test of the next round catches.
        pos_ += 2;
        continue;
      }
      ++pos_;
      if (c == quote) return true;
    }
  }

  // Finds where a number ends and rejects what cannot be one. Finer rules, such as where "_" may
  // stand, are left to ParseNumber.
  bool LexNumber() {
    size_t start = pos_;
    if (At(pos_) == '+' || At(pos_) == '-') ++pos_;
    std::string_view digits = "0123456789_";
    bool hex = false;
    if (At(pos_) == '0' && (At(pos_ + 1) == 'x' || At(pos_ + 1) == 'X')) {
      pos_ += 2, digits = "0123456789abcdefABCDEF_", hex = true;
    } else if (At(pos_) == '0' && (At(pos_ + 1) == 'o' || At(pos_ + 1) == 'O')) {
      pos_ += 2, digits = "01234567_";
    } else if (At(pos_) == '0' && (At(pos_ + 1) == 'b' || At(pos_ + 1) == 'B')) {
      pos_ += 2, digits = "01_";
    }
    auto run = [&](std::string_view set) {
      while (pos_ < in_.size() && set.find(in_[pos_]) != std::string_view::npos) ++pos_;
    };
    run(digits);
    if (At(pos_) == '.') {
      ++pos_;
      run(digits);
    }
    char e = At(pos_);
    if ((!hex && (e == 'e' || e == 'E')) || (hex && (e == 'p' || e == 'P'))) {
      ++pos_;
      if (At(pos_) == '+' || At(pos_) == '-') ++pos_;
      // The exponent has decimal digits even in a hex number, as in "0x1p-2".
      run("0123456789_");
    }
    if (At(pos_) == 'i') ++pos_;
    bool sign_only = pos_ == start + 1 && (in_[start] == '+' || in_[start] == '-');
    if (IsAlnum(At(pos_)) || sign_only) {
      // The first offending character is added to the message: "12abc" is reported as "12a".
      if (IsAlnum(At(pos_))) ++pos_;
      Error(start, fmt::format("bad number syntax: \"{}\"", in_.substr(start, pos_ - start)));
      return false;
    }
    return true;
  }

  std::string_view in_;
  size_t pos_ = 0;
  // Set by a closing " -}}" and cleared by the next LexText, which skips leading white space.
  bool trim_next_ = false;
  bool done_ = false;
  int line_ = 1;
  // Number of bytes already searched for line breaks; line_ is the line at that offset.
  size_t line_pos_ = 0;
  std::vector<Token> tokens_;
};

}  // namespace

std::vector<Token> Lex(std::string_view input) { return Lexer(input).Run(); }

}  // namespace tkctl::templates
