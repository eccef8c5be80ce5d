/*
 * Turns template text into a tree of nodes by recursive descent over the tokens from Lex.
 * ParseList collects text, actions and blocks; their pipelines go down through ParsePipeline,
 * ParseCommand, ParseOperand and ParseTerm, and ParseTerm goes back to ParsePipeline for a
 * parenthesis. Names are checked while reading: a function must be in one of the two maps, a
 * variable must be declared further up. Errors travel as a ParseError exception to Run, which
 * makes a failed Result of them. Unquote and ParseNumber turn literals into values, and NodeString
 * writes a node back as template text.
 */
#include "pkg/services/templates/parse.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "pkg/services/templates/format.h"
#include "pkg/services/templates/lex.h"

namespace tkctl::templates {

using utils::Result;

// ---------------------------------------------------------------- literals

Result<std::string> Unquote(std::string_view text) {
  // Both quotes must be present as separate characters, otherwise the body taken below would have
  // a negative length.
  if (text.size() < 2) return utils::Fail("invalid syntax");
  char q = text.front();
  if (text.back() != q) return utils::Fail("invalid syntax");
  std::string_view body = text.substr(1, text.size() - 2);
  // Raw text has no escapes; backslashes and line breaks are kept as they are.
  if (q == '`') return std::string(body);
  std::string out;
  for (size_t i = 0; i < body.size();) {
    char c = body[i];
    if (c == q && q == '"') return utils::Fail("invalid syntax");
    if (c != '\\') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 >= body.size()) return utils::Fail("invalid syntax");
    char e = body[i + 1];
    // From here i stands on the first character behind the escape letter, which is where the hex
    // and octal readers start.
    i += 2;
    // Reads exactly n hex digits and moves i behind them. Too few digits or a foreign character
    // fail; with n at most 8 the value fits 32 bits.
    auto hex = [&](int n) -> Result<uint32_t> {
      if (i + n > body.size()) return utils::Fail("invalid syntax");
      uint32_t v = 0;
      for (int k = 0; k < n; ++k) {
        char h = body[i + k];
        int d = (h >= '0' && h <= '9') ? h - '0'
                : (h >= 'a' && h <= 'f') ? h - 'a' + 10
                : (h >= 'A' && h <= 'F') ? h - 'A' + 10
                                         : -1;
        if (d < 0) return utils::Fail("invalid syntax");
        v = v * 16 + d;
      }
      i += n;
      return v;
    };
    switch (e) {
      case 'a': out += '\a'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'v': out += '\v'; break;
      case '\\': out += '\\'; break;
      case '"':
      case '\'':
        // Only the quote that encloses the literal may be escaped: \" is valid in a double-quoted
        // text but not in a character constant, and the reverse for \'.
        if (e != q) return utils::Fail("invalid syntax");
        out += e;
        break;
      case 'x': {
        auto v = hex(2);
        if (!v) return std::unexpected(v.error());
        out += static_cast<char>(*v);
        break;
      }
      case 'u':
      case 'U': {
        auto v = hex(e == 'u' ? 4 : 8);
        if (!v) return std::unexpected(v.error());
        // Values above the Unicode range and the surrogate halves are not code points and are
        // refused.
        if (*v > 0x10FFFF || (*v >= 0xD800 && *v <= 0xDFFF)) return utils::Fail("invalid syntax");
        AppendRune(out, *v);
        break;
      }
      default:
        if (e >= '0' && e <= '7') {
          // An octal escape has exactly three digits. \101 gives 1, then 8, then 65, which is 'A';
          // \400 gives 256, which no longer fits a byte and fails.
          uint32_t v = e - '0';
          for (int k = 0; k < 2; ++k) {
            if (i >= body.size() || body[i] < '0' || body[i] > '7') return utils::Fail("invalid syntax");
            v = v * 8 + (body[i++] - '0');
          }
          if (v > 255) return utils::Fail("invalid syntax");
          out += static_cast<char>(v);
          break;
        }
        return utils::Fail("invalid syntax");
    }
  }
  // A character constant must hold exactly one code point, so the first one decoded has to use up
  // the whole output.
  if (q == '\'') {
    size_t size = 0;
    if (out.empty()) return utils::Fail("invalid syntax");
    DecodeRune(out, 0, &size);
    if (size != out.size()) return utils::Fail("invalid syntax");
  }
  return out;
}

// Gives an integer where the literal is written as one and fits int64, else a float. The sign
// comes off first, then the base prefix, then the "_" separators, so the later steps see bare
// digits. Messages quote the text as it was written.
Result<Value> ParseNumber(std::string_view text) {
  auto bad = [&] { return utils::Failf("bad number syntax: \"{}\"", text); };
  if (text.empty()) return bad();
  if (text.back() == 'i') return utils::Failf("complex number not supported: \"{}\"", text);
  bool neg = false;
  std::string_view t = text;
  if (t[0] == '+' || t[0] == '-') {
    neg = t[0] == '-';
    t.remove_prefix(1);
  }
  if (t.empty()) return bad();
  int base = 10;
  std::string_view body = t;
  if (t.size() > 1 && t[0] == '0') {
    // Setting bit 0x20 folds the letter to lower case, so "0X" and "0x" are treated alike.
    char p = t[1] | 0x20;
    if (p == 'x') base = 16, body = t.substr(2);
    else if (p == 'o') base = 8, body = t.substr(2);
    else if (p == 'b') base = 2, body = t.substr(2);
  }
  // "_" only between digits (or right after a base prefix).
  std::string clean;
  for (size_t i = 0; i < body.size(); ++i) {
    if (body[i] == '_') {
      // At the start of the body a "_" is allowed only behind a base prefix: "0x_1F" passes and
      // "_1" fails. A doubled "_" fails too, since its neighbour is not a digit.
      bool prev_ok = i > 0 ? std::isxdigit(static_cast<unsigned char>(body[i - 1])) != 0 : base != 10;
      bool next_ok = i + 1 < body.size() && std::isxdigit(static_cast<unsigned char>(body[i + 1]));
      if (!prev_ok || !next_ok) return bad();
      continue;
    }
    clean += body[i];
  }
  if (clean.empty()) return bad();
  // In a hex number "e" is a digit, so there a point or "p" marks a float.
  bool is_float = base == 16 ? clean.find_first_of(".pP") != std::string::npos
                             : clean.find_first_of(".eE") != std::string::npos;
  if (!is_float) {
    int b = base;
    // A leading zero makes the number octal: "010" is 8, "08" fails on its second digit, and a
    // single "0" stays decimal.
    if (base == 10 && clean.size() > 1 && clean[0] == '0') b = 8;  // legacy octal
    uint64_t v = 0;
    bool overflow = false;
    for (char c : clean) {
      int d = (c >= '0' && c <= '9') ? c - '0' : ((c | 0x20) >= 'a' && (c | 0x20) <= 'f') ? (c | 0x20) - 'a' + 10 : 99;
      if (d >= b) return bad();
      // Tests before multiplying whether v * b + d would pass the 64-bit maximum. After an
      // overflow the loop still runs on, so that a bad digit further right is found.
      if (v > (UINT64_MAX - d) / b) overflow = true;
      if (!overflow) v = v * b + d;
    }
    // The negative side reaches one further: -9223372036854775808 is valid, while the same digits
    // without the sign are too large for an integer.
    uint64_t limit = neg ? static_cast<uint64_t>(INT64_MAX) + 1 : static_cast<uint64_t>(INT64_MAX);
    if (!overflow && v <= limit) {
      // Negating in unsigned arithmetic avoids signed overflow for the lowest int64, whose
      // magnitude has no positive counterpart.
      return Value::Int(neg ? static_cast<int64_t>(0 - v) : static_cast<int64_t>(v));
    }
    // An octal, hex or binary integer that does not fit fails; a decimal one goes on and is read
    // as a float.
    if (b != 10) return bad();
  }
  if (base == 8 || base == 2) return bad();
  // The prefix was cut off above, but strtod needs it to read the digits as hex.
  std::string s = (base == 16 ? "0x" : "") + clean;
  // A hex float must have an exponent: "0x1.8p1" is 3, "0x1.8" alone fails.
  if (base == 16 && s.find_first_of("pP") == std::string::npos) return bad();
  // strtod sets errno on a range error but does not clear it on success, so an old value would be
  // taken for a failure.
  errno = 0;
  char* end = nullptr;
  double d = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size()) return bad();
  // A result too large for a double fails; one too small is also ERANGE but not infinite, and is
  // accepted as rounded.
  if (errno == ERANGE && std::isinf(d)) return bad();
  return Value::Float(neg ? -d : d);
}

// ---------------------------------------------------------------- node text

std::string NodeString(const Node& n) {
  switch (n.type) {
    case NodeType::kText: return n.text;
    case NodeType::kField: {
      std::string s;
      for (const auto& i : n.idents) s += "." + i;
      return s;
    }
    case NodeType::kVariable: {
      std::string s = n.text;
      for (const auto& i : n.idents) s += "." + i;
      return s;
    }
    case NodeType::kChain: {
      std::string s = n.node ? NodeString(*n.node) : "";
      // Without the parentheses the fields would seem to belong to the last operand: "(f .x).a"
      // would read "f .x.a".
      if (n.node && n.node->type == NodeType::kPipe) s = "(" + s + ")";
      for (const auto& i : n.idents) s += "." + i;
      return s;
    }
    case NodeType::kDot: return ".";
    case NodeType::kNil: return "nil";
    case NodeType::kIdentifier: return n.text;
    case NodeType::kConstant: return n.text;
    case NodeType::kCommand: {
      std::string s;
      for (size_t i = 0; i < n.nodes.size(); ++i) {
        if (i > 0) s += " ";
        if (n.nodes[i]->type == NodeType::kPipe) s += "(" + NodeString(*n.nodes[i]) + ")";
        else s += NodeString(*n.nodes[i]);
      }
      return s;
    }
    case NodeType::kPipe: {
      std::string s;
      for (size_t i = 0; i < n.decls.size(); ++i) {
        if (i > 0) s += ", ";
        s += n.decls[i];
      }
      // With names $i and $v this gives "$i, $v := " in front of the commands.
      if (!n.decls.empty()) s += n.is_assign ? " = " : " := ";
      for (size_t i = 0; i < n.nodes.size(); ++i) {
        if (i > 0) s += " | ";
        s += NodeString(*n.nodes[i]);
      }
      return s;
    }
    case NodeType::kAction: return "{{" + NodeString(*n.pipe) + "}}";
    case NodeType::kIf: return "{{if " + NodeString(*n.pipe) + "}}";
    case NodeType::kRange: return "{{range " + NodeString(*n.pipe) + "}}";
    case NodeType::kWith: return "{{with " + NodeString(*n.pipe) + "}}";
    case NodeType::kBreak: return "{{break}}";
    case NodeType::kContinue: return "{{continue}}";
    case NodeType::kList: {
      std::string s;
      for (const auto& c : n.nodes) s += NodeString(*c);
      return s;
    }
  }
  return "";
}

// ---------------------------------------------------------------- parser

namespace {

// Nesting limit of blocks and parentheses, so that no text can exhaust the stack.
constexpr int kMaxDepth = 300;

// The form of a token in "unexpected ..." messages; delimiters and the end are named directly, and
// text is quoted so that line breaks in it stay visible.
std::string Describe(const Token& t) {
  switch (t.type) {
    case Tok::kEOF: return "EOF";
    case Tok::kRightDelim: return "}}";
    case Tok::kLeftDelim: return "{{";
    case Tok::kText: return fmt::format("text {}", Quote(t.text));
    case Tok::kKeyword: return "<" + t.text + ">";
    default: return fmt::format("\"{}\"", t.text);
  }
}

// Thrown inside the parser only, caught in ParseTemplate.
struct ParseError {
  // A byte offset in the template; Run turns it into a line number.
  size_t pos;
  std::string message;
};

// Holds the state of one parse. The tokens are made in the constructor and not changed afterwards,
// so a reference from Peek or Next stays valid while next_ moves on; many methods read such a
// token after advancing. text_ is a view and the maps are references, so they must outlive the
// parser.
class Parser {
 public:
  Parser(std::string_view name, std::string_view text, const FuncMap& funcs, const FuncMap& builtins)
      : name_(name), text_(text), funcs_(funcs), builtins_(builtins), tokens_(Lex(text)) {}

  Result<NodePtr> Run() {
    try {
      // "$" exists from the start, so templates can use it without declaring it.
      vars_.push_back("$");
      auto root = ParseList(true);
      return root;
    } catch (const ParseError& e) {
      int line, col;
      LineCol(text_, e.pos, &line, &col);
      return utils::Failf("template: {}:{}: {}", name_, line, e.message);
    }
  }

 private:
  const Token& Peek() const {
    // Lex ends its output with kEOF or kError, so there is a last token to stay on. Reading beyond
    // it returns that token again.
    const Token& t = tokens_[std::min(next_, tokens_.size() - 1)];
    // A lexer error surfaces when the parser reaches it, so a parse error earlier in the text is
    // reported first.
    if (t.type == Tok::kError) throw ParseError{t.pos, t.text};
    return t;
  }
  const Token& Next() {
    const Token& t = Peek();
    if (next_ < tokens_.size()) ++next_;
    if (t.type == Tok::kError) throw ParseError{t.pos, t.text};
    return t;
  }
  [[noreturn]] void Fail(size_t pos, std::string message) { throw ParseError{pos, std::move(message)}; }
  [[noreturn]] void Unexpected(const Token& t, std::string_view context) {
    Fail(t.pos, fmt::format("unexpected {} in {}", Describe(t), context));
  }
  void Expect(Tok type, std::string_view context) {
    const Token& t = Next();
    if (t.type != type) Unexpected(t, context);
  }

  NodePtr MakeNode(NodeType type, size_t pos) {
    auto n = std::make_unique<Node>();
    n->type = type;
    n->pos = pos;
    return n;
  }

  // Counts a nesting level for as long as it lives, also when an exception unwinds. Blocks and
  // pipelines share the count: in 299 nested blocks the innermost pipeline is level 300 and
  // passes, one more block fails.
  struct DepthGuard {
    Parser* p;
    size_t pos;
    DepthGuard(Parser* parser, size_t at) : p(parser), pos(at) {
      if (++p->depth_ > kMaxDepth) p->Fail(pos, "max expression depth exceeded");
    }
    ~DepthGuard() { --p->depth_; }
  };

  enum class Stop { kEOF, kEnd, kElse };

  // A list of text and actions up to {{end}}, {{else}} or the end of the text.
  NodePtr ParseList(bool top, Stop* stop = nullptr, size_t* stop_pos = nullptr) {
    // With top false, the list must be closed by a tag, and stop and stop_pos must not be null
    // because they are written without a check. With top true, the end of the text closes it and a
    // stray "end" or "else" fails.
    auto list = MakeNode(NodeType::kList, Peek().pos);
    while (true) {
      const Token& t = Next();
      if (t.type == Tok::kEOF) {
        if (!top) Fail(t.pos, "unexpected EOF");
        return list;
      }
      if (t.type == Tok::kText) {
        auto n = MakeNode(NodeType::kText, t.pos);
        n->text = t.text;
        list->nodes.push_back(std::move(n));
        continue;
      }
      if (t.type != Tok::kLeftDelim) Unexpected(t, "input");
      const Token& k = Peek();
      if (k.type == Tok::kKeyword) {
        if (k.text == "end" || k.text == "else") {
          Next();
          if (top) Fail(k.pos, fmt::format("unexpected {{{{{}}}}}", k.text));
          // "end" is finished here, but after "else" the rest of the tag is left unread, since
          // ParseControl has to see whether "if" or "with" follows.
          if (k.text == "end") Expect(Tok::kRightDelim, "end");
          *stop = k.text == "end" ? Stop::kEnd : Stop::kElse;
          *stop_pos = k.pos;
          return list;
        }
        list->nodes.push_back(ParseKeyword());
        continue;
      }
      list->nodes.push_back(ParseAction(t.pos));
    }
  }

  NodePtr ParseAction(size_t pos) {
    auto n = MakeNode(NodeType::kAction, pos);
    n->pipe = ParsePipeline("command", Tok::kRightDelim, false);
    return n;
  }

  NodePtr ParseKeyword() {
    const Token& k = Next();
    if (k.text == "if") return ParseControl(NodeType::kIf, k.pos, "if");
    if (k.text == "range") return ParseControl(NodeType::kRange, k.pos, "range");
    if (k.text == "with") return ParseControl(NodeType::kWith, k.pos, "with");
    if (k.text == "break" || k.text == "continue") {
      // The counter is above zero only inside the body of a range, at whatever depth of other
      // blocks.
      if (range_depth_ == 0) Fail(k.pos, fmt::format("{{{{{}}}}} outside {{{{range}}}}", k.text));
      Expect(Tok::kRightDelim, k.text);
      return MakeNode(k.text == "break" ? NodeType::kBreak : NodeType::kContinue, k.pos);
    }
    Fail(k.pos, fmt::format("{{{{{}}}}} is not supported", k.text));
  }

  NodePtr ParseControl(NodeType type, size_t pos, std::string_view context) {
    DepthGuard guard(this, pos);
    // Variables declared in the header or in either branch are dropped when the block is done, by
    // cutting vars_ back to this length.
    size_t mark = vars_.size();
    auto n = MakeNode(type, pos);
    n->pipe = ParsePipeline(context, Tok::kRightDelim, type == NodeType::kRange);
    if (type == NodeType::kRange) ++range_depth_;
    Stop stop;
    size_t stop_pos;
    n->list = ParseList(false, &stop, &stop_pos);
    // Lowered before the else branch is read, so a break there needs an outer range.
    if (type == NodeType::kRange) --range_depth_;
    if (stop == Stop::kElse) {
      const Token& k = Peek();
      // "{{else if ...}}" and "{{else with ...}}" open a nested block that the single
      // closing {{end}} ends.
      if (k.type == Tok::kKeyword && (k.text == "if" || k.text == "with")) {
        Next();
        auto else_list = MakeNode(NodeType::kList, k.pos);
        // The nested call reads up to and including the closing tag, so the outer block must not
        // look for another. Each "else if" in a chain is thus one level deeper and counts towards
        // kMaxDepth.
        else_list->nodes.push_back(k.text == "if" ? ParseControl(NodeType::kIf, k.pos, "if")
                                                  : ParseControl(NodeType::kWith, k.pos, "with"));
        n->else_list = std::move(else_list);
      } else {
        Expect(Tok::kRightDelim, "else");
        Stop stop2;
        size_t stop_pos2;
        n->else_list = ParseList(false, &stop2, &stop_pos2);
        // Only one plain else is allowed per block.
        if (stop2 != Stop::kEnd) Fail(stop_pos2, "expected end; found {{else}}");
      }
    }
    vars_.resize(mark);
    return n;
  }

  // decl? command ('|' command)* up to `end`.
  NodePtr ParsePipeline(std::string_view context, Tok end, bool is_range) {
    const Token& first = Peek();
    DepthGuard guard(this, first.pos);
    auto pipe = MakeNode(NodeType::kPipe, first.pos);
    // Declarations: $x := / $x = / (range) $i, $v :=
    if (first.type == Tok::kVariable && first.text.find('.') == std::string::npos) {
      // A leading variable can be a declaration or an ordinary operand, as in "$x | f". The token
      // behind it decides; if it is an operand, next_ is set back and the variable is read again
      // by ParseCommand.
      size_t save = next_;
      Next();
      const Token& op = Peek();
      std::vector<std::string> names{first.text};
      bool is_decl = false;
      if (op.type == Tok::kDeclare || op.type == Tok::kAssign) {
        is_decl = true;
      } else if (op.type == Tok::kComma && is_range) {
        Next();
        const Token& second = Next();
        if (second.type != Tok::kVariable || second.text.find('.') != std::string::npos) {
          Fail(second.pos, "range can only initialize variables");
        }
        names.push_back(second.text);
        if (Peek().type != Tok::kDeclare && Peek().type != Tok::kAssign) {
          Fail(Peek().pos, "expected := or = after range variables");
        }
        is_decl = true;
      } else if (op.type == Tok::kComma) {
        Fail(op.pos, fmt::format("too many declarations in {}", context));
      }
      if (is_decl) {
        const Token& o = Next();
        pipe->is_assign = o.type == Tok::kAssign;
        for (const auto& nm : names) {
          if (pipe->is_assign) {
            // "=" needs a name that is already visible, whereas ":=" adds one even if it exists.
            // Doubles do no harm, since vars_ is only asked whether a name is present.
            if (!HasVar(nm)) Fail(o.pos, fmt::format("undefined variable \"{}\"", nm));
          } else {
            vars_.push_back(nm);
          }
        }
        pipe->decls = std::move(names);
      } else {
        next_ = save;
      }
    }
    while (true) {
      const Token& t = Peek();
      if (t.type == end) {
        Next();
        break;
      }
      if (t.type == Tok::kEOF || t.type == Tok::kRightDelim || t.type == Tok::kRightParen) {
        Unexpected(t, context);
      }
      pipe->nodes.push_back(ParseCommand(end));
      if (Peek().type == Tok::kPipe) {
        Next();
        // Catches "f | " before the loop would take the end for a normal finish.
        if (Peek().type == end) Fail(Peek().pos, "missing command after |");
      }
    }
    if (pipe->nodes.empty()) Fail(first.pos, fmt::format("missing value for {}", context));
    for (size_t i = 1; i < pipe->nodes.size(); ++i) {
      // ParseCommand fails rather than return an empty command, so nodes[0] exists. "1 | 2" fails
      // with stage 2, while a constant in the first stage is fine.
      const Node& arg = *pipe->nodes[i]->nodes[0];
      if (arg.type == NodeType::kConstant || arg.type == NodeType::kDot || arg.type == NodeType::kNil) {
        Fail(arg.pos, fmt::format("non executable command in pipeline stage {}", i + 1));
      }
    }
    return pipe;
  }

  NodePtr ParseCommand(Tok end) {
    auto cmd = MakeNode(NodeType::kCommand, Peek().pos);
    while (true) {
      const Token& t = Peek();
      if (t.type == end || t.type == Tok::kPipe) break;
      // Operands must be set apart by white space; "f(1)" fails here and "f (1)" is a call form
      // with one operand.
      if (!cmd->nodes.empty() && !t.space_before) Fail(t.pos, "missing space?");
      auto operand = ParseOperand();
      if (!operand) Unexpected(t, "operand");
      cmd->nodes.push_back(std::move(operand));
    }
    // Reached when a pipe stands where a command should start, as in "| f" or "f || g".
    if (cmd->nodes.empty()) Fail(Peek().pos, "empty command");
    return cmd;
  }

  // Reads a term and the fields attached to it. Null means that the next token cannot start an
  // operand; it is not consumed, so ParseCommand can name it in its error.
  NodePtr ParseOperand() {
    auto term = ParseTerm();
    if (!term) return term;
    const Token& t = Peek();
    // The blank makes the difference: "(f).a" is one chain, "(f) .a" two operands.
    if (t.type == Tok::kField && !t.space_before) {
      Next();
      auto chain = MakeNode(NodeType::kChain, term->pos);
      chain->idents = SplitFields(t.text);
      switch (term->type) {
        case NodeType::kConstant:
        case NodeType::kNil:
        case NodeType::kDot:
          // Checked before the term is moved into the chain, because the message still prints it.
          Fail(t.pos, fmt::format("unexpected . after term \"{}\"", NodeString(*term)));
        default: break;
      }
      chain->node = std::move(term);
      return chain;
    }
    return term;
  }

  // Expects an empty text or one that starts with a dot; i stands on a dot at each round. ".a.b"
  // gives "a" and "b".
  static std::vector<std::string> SplitFields(std::string_view s) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
      size_t j = s.find('.', i + 1);
      if (j == std::string_view::npos) j = s.size();
      out.emplace_back(s.substr(i + 1, j - i - 1));
      i = j;
    }
    return out;
  }

  bool HasVar(const std::string& name) const {
    for (const auto& v : vars_) {
      if (v == name) return true;
    }
    return false;
  }

  NodePtr ParseTerm() {
    const Token& t = Peek();
    switch (t.type) {
      case Tok::kIdentifier: {
        Next();
        // Looked up while parsing, so an unknown function fails before the template is run.
        if (!funcs_.contains(t.text) && !builtins_.contains(t.text)) {
          Fail(t.pos, fmt::format("function \"{}\" not defined", t.text));
        }
        auto n = MakeNode(NodeType::kIdentifier, t.pos);
        n->text = t.text;
        return n;
      }
      case Tok::kDot: Next(); return MakeNode(NodeType::kDot, t.pos);
      case Tok::kNil: Next(); return MakeNode(NodeType::kNil, t.pos);
      case Tok::kVariable: {
        Next();
        // "$x.a.b" is split at its first dot into the name "$x" and the fields "a" and "b".
        // Without a dot the part taken is empty and gives no fields.
        auto fields = SplitFields(t.text.substr(t.text.find('.') == std::string::npos ? t.text.size() : t.text.find('.')));
        std::string name = t.text.substr(0, t.text.find('.'));
        if (!HasVar(name)) Fail(t.pos, fmt::format("undefined variable \"{}\"", name));
        auto n = MakeNode(NodeType::kVariable, t.pos);
        n->text = name;
        n->idents = std::move(fields);
        return n;
      }
      case Tok::kField: {
        Next();
        auto n = MakeNode(NodeType::kField, t.pos);
        n->idents = SplitFields(t.text);
        return n;
      }
      case Tok::kBool: {
        Next();
        auto n = MakeNode(NodeType::kConstant, t.pos);
        n->text = t.text;
        n->constant = Value::Bool(t.text == "true");
        return n;
      }
      case Tok::kNumber: {
        Next();
        auto v = ParseNumber(t.text);
        if (!v) Fail(t.pos, v.error().Text());
        auto n = MakeNode(NodeType::kConstant, t.pos);
        n->text = t.text;
        n->constant = *v;
        return n;
      }
      case Tok::kChar: {
        Next();
        auto s = Unquote(t.text);
        if (!s) Fail(t.pos, fmt::format("malformed character constant: {}", t.text));
        size_t size;
        auto n = MakeNode(NodeType::kConstant, t.pos);
        n->text = t.text;
        // A character constant becomes the integer of its code point: 'a' is 97.
        n->constant = Value::Int(DecodeRune(*s, 0, &size));
        return n;
      }
      case Tok::kString:
      case Tok::kRawString: {
        Next();
        auto s = Unquote(t.text);
        if (!s) Fail(t.pos, fmt::format("{}: {}", s.error().Text(), t.text));
        auto n = MakeNode(NodeType::kConstant, t.pos);
        n->text = t.text;
        n->constant = Value::String(*s);
        return n;
      }
      case Tok::kLeftParen: {
        Next();
        // The recursion for parentheses is bounded by the DepthGuard that ParsePipeline sets up.
        return ParsePipeline("parenthesized pipeline", Tok::kRightParen, false);
      }
      default: return nullptr;
    }
  }

  std::string name_;
  std::string_view text_;
  const FuncMap& funcs_;
  const FuncMap& builtins_;
  std::vector<Token> tokens_;
  size_t next_ = 0;
  // Names visible at the current point, with their "$", used as a stack: declarations are added at
  // the end and each block cuts its own off again.
  std::vector<std::string> vars_;
  // Number of range bodies around the current point.
  int range_depth_ = 0;
  int depth_ = 0;
};

}  // namespace

Result<NodePtr> ParseTemplate(std::string_view name, std::string_view text, const FuncMap& funcs,
                              const FuncMap& builtins) {
  return Parser(name, text, funcs, builtins).Run();
}

}  // namespace tkctl::templates
