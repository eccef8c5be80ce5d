// Writing: block-style YAML, from the JSON DOM or a piece at a time.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <fmt/format.h>

#include "utils/bytewords.h"
#include "utils/json/json.h"
#include "utils/yaml/yaml.h"

namespace tkctl::utils::yaml {
namespace {

constexpr size_t kMaxSimpleKey = 1000;

bool IsAsciiLetter(unsigned char c) { return std::isalpha(c) != 0; }
bool IsAsciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }
// Bytes of multi-byte UTF-8 sequences count as letters for ordering (most
// non-ASCII characters in keys are).
bool IsLetter(unsigned char c) { return IsAsciiLetter(c) || c >= 0x80; }

// Length of the UTF-8 sequence at s[i] when valid, 0 otherwise.
size_t ValidRuneLength(std::string_view s, size_t i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  auto cont = [&](size_t k) {
    return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
  };
  if (b0 < 0x80) return 1;
  if (b0 >= 0xC2 && b0 <= 0xDF) return cont(1) ? 2 : 0;
  if (b0 >= 0xE0 && b0 <= 0xEF) {
    if (!cont(1) || !cont(2)) return 0;
    const auto b1 = static_cast<unsigned char>(s[i + 1]);
    if (b0 == 0xE0 && b1 < 0xA0) return 0;
    if (b0 == 0xED && b1 >= 0xA0) return 0;
    return 3;
  }
  if (b0 >= 0xF0 && b0 <= 0xF4) {
    if (!cont(1) || !cont(2) || !cont(3)) return 0;
    const auto b1 = static_cast<unsigned char>(s[i + 1]);
    if (b0 == 0xF0 && b1 < 0x90) return 0;
    if (b0 == 0xF4 && b1 >= 0x90) return 0;
    return 4;
  }
  return 0;
}

uint32_t RuneAt(std::string_view s, size_t i, size_t n) {
  const auto b = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(s[i + k])); };
  switch (n) {
    case 1: return b(0);
    case 2: return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    case 3: return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    default: return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
  }
}

// Characters a YAML writer may put into a scalar as they are (YAML's printable set;
// tab and the line breaks are handled apart).
bool IsPrintable(uint32_t r) {
  if (r == 0x0A) return true;
  if (r >= 0x20 && r <= 0x7E) return true;
  if (r == 0x85) return false;
  if (r >= 0xA0 && r <= 0xD7FF) return r != 0x2028 && r != 0x2029;
  if (r >= 0xE000 && r <= 0xFFFD) return r != 0xFEFF;
  return r >= 0x10000 && r <= 0x10FFFF;
}

// Texts that YAML 1.1 readers take for sexagesimal numbers: 1:20, -190:20:30.15.
bool LooksSexagesimal(std::string_view s) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
  if (i >= s.size() || !IsAsciiDigit(s[i])) return false;
  while (i < s.size() && (IsAsciiDigit(s[i]) || s[i] == '_')) ++i;
  int groups = 0;
  while (i < s.size() && s[i] == ':') {
    ++i;
    const size_t start = i;
    while (i < s.size() && IsAsciiDigit(s[i])) ++i;
    if (i == start || i - start > 2) return false;
    ++groups;
  }
  if (groups == 0) return false;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && (IsAsciiDigit(s[i]) || s[i] == '_')) ++i;
  }
  return i == s.size();
}

// Texts that YAML 1.1 readers take for timestamps: 2001-12-14, 2001-12-14t21:59:43.10-05:00.
bool LooksTimestamp(std::string_view s) {
  if (s.size() < 8) return false;
  for (int i = 0; i < 4; ++i) {
    if (!IsAsciiDigit(s[i])) return false;
  }
  if (s[4] != '-') return false;
  size_t i = 5;
  auto one_or_two = [&] {
    const size_t start = i;
    while (i < s.size() && IsAsciiDigit(s[i]) && i - start < 2) ++i;
    return i > start;
  };
  if (!one_or_two() || i >= s.size() || s[i] != '-') return false;
  ++i;
  return one_or_two();
}

enum class Style { kPlain, kSingle, kDouble, kLiteral };

struct Analysis {
  bool special = false;       // needs escapes: only double quotes will do
  bool line_breaks = false;
  bool space_break = false;   // a blank right before a line break
  bool plain_ok = true;
};

// The bytes of w that Analyze must look at: a control byte, DEL, a byte of 0x80 or above, ':'
// or '#'. None: the eight bytes change nothing and are stepped over at once.
inline uint64_t NotPlainBytes(uint64_t w) {
  namespace bw = utils::bytewords;
  return bw::Control(w) | bw::DelOrHigh(w) | bw::Equal(w, ':') | bw::Equal(w, '#');
}

Analysis Analyze(std::string_view s) {
  Analysis a;
  if (s.empty()) {
    a.plain_ok = false;
    return a;
  }
  if (s.starts_with("---") || s.starts_with("...")) a.plain_ok = false;
  const char first = s.front();
  const bool followed_by_blank = s.size() == 1 || s[1] == ' ' || s[1] == '\t' || s[1] == '\n';
  switch (first) {
    case '#': case ',': case '[': case ']': case '{': case '}': case '&': case '*':
    case '!': case '|': case '>': case '\'': case '"': case '%': case '@': case '`':
    case '?': case ':':
      a.plain_ok = false;
      break;
    case '-':
      if (followed_by_blank) a.plain_ok = false;
      break;
    default:
      break;
  }
  if (first == ' ' || s.back() == ' ') a.plain_ok = false;
  for (size_t i = 0; i < s.size();) {
    i = utils::bytewords::NextFlagged(s, i, NotPlainBytes);
    if (i >= s.size()) break;
    // Printable ASCII other than ':' and '#' changes nothing below: stepped over at once.
    const auto b = static_cast<unsigned char>(s[i]);
    if (b >= 0x20 && b < 0x7F && b != ':' && b != '#') {
      ++i;
      continue;
    }
    const size_t n = ValidRuneLength(s, i);
    if (n == 0) {
      a.special = true;
      ++i;
      continue;
    }
    const uint32_t r = RuneAt(s, i, n);
    if (r == '\n') {
      a.line_breaks = true;
      if (i > 0 && s[i - 1] == ' ') a.space_break = true;
    } else if (!IsPrintable(r)) {
      a.special = true;
    }
    if (r == ':' && (i + 1 == s.size() || s[i + 1] == ' ' || s[i + 1] == '\n')) a.plain_ok = false;
    if (r == '#' && i > 0 && (s[i - 1] == ' ' || s[i - 1] == '\n')) a.plain_ok = false;
    i += n;
  }
  return a;
}

// True when a reader would take the plain text for something other than this text. "<<" is
// a merge key to every reader, whatever it resolves scalars by.
bool ReadsAsOtherType(std::string_view s, const EmitOptions& o) {
  if (s.empty()) return true;
  if (s == "<<") return true;
  if (o.resolve_plain) {
    const Value v = o.resolve_plain(s);
    return !v.is_string() || v.get_ref<const std::string&>() != s;
  }
  // Only a text that starts like one of the resolver's words, a number or "~" can read as
  // anything but itself: the others need not be resolved (nor copied to be). Of those that
  // start with a letter, only the words themselves (most keys and texts are none).
  constexpr std::string_view kMayResolve = "yYtToOnNfF~.+-0123456789";
  const bool may_resolve = kMayResolve.find(s.front()) != std::string_view::npos &&
                           (!IsAsciiLetter(static_cast<unsigned char>(s.front())) || IsResolverWord(s));
  if (may_resolve && !ResolvePlain(s).is_string()) return true;
  if (s == "=") return true;
  return LooksSexagesimal(s) || LooksTimestamp(s);
}

Style ChooseStyle(std::string_view s, bool allow_literal, const EmitOptions& o) {
  const Analysis a = Analyze(s);
  const bool double_only = o.texts == TextStyle::kDouble;
  if (a.special) return Style::kDouble;
  if (a.line_breaks) {
    const bool literal_ok = allow_literal && !double_only && !a.space_break && s.front() != ' ' &&
                            s.front() != '\n' && s.back() != ' ';
    return literal_ok ? Style::kLiteral : Style::kDouble;
  }
  if (ReadsAsOtherType(s, o)) return Style::kDouble;
  if (double_only) {
    constexpr std::string_view kIndicators = "-?:,[]{}#&*!|>'\"%@`=~";
    return a.plain_ok && kIndicators.find(s.front()) == std::string_view::npos ? Style::kPlain : Style::kDouble;
  }
  if (!a.plain_ok) return Style::kSingle;
  return Style::kPlain;
}

void AppendHexEscape(std::string& out, char kind, uint32_t v, int digits) {
  out += '\\';
  out += kind;
  out += fmt::format("{:0{}X}", v, digits);
}

void AppendDoubleQuoted(std::string& out, std::string_view s) {
  out += '"';
  for (size_t i = 0; i < s.size();) {
    const size_t n = ValidRuneLength(s, i);
    if (n == 0) {
      AppendHexEscape(out, 'x', static_cast<unsigned char>(s[i]), 2);
      ++i;
      continue;
    }
    const uint32_t r = RuneAt(s, i, n);
    switch (r) {
      case 0: out += "\\0"; break;
      case 0x07: out += "\\a"; break;
      case 0x08: out += "\\b"; break;
      case 0x09: out += "\\t"; break;
      case 0x0A: out += "\\n"; break;
      case 0x0B: out += "\\v"; break;
      case 0x0C: out += "\\f"; break;
      case 0x0D: out += "\\r"; break;
      case 0x1B: out += "\\e"; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case 0x85: out += "\\N"; break;
      case 0x2028: out += "\\L"; break;
      case 0x2029: out += "\\P"; break;
      default:
        if (IsPrintable(r)) {
          out.append(s.substr(i, n));
        } else if (r <= 0xFF) {
          AppendHexEscape(out, 'x', r, 2);
        } else if (r <= 0xFFFF) {
          AppendHexEscape(out, 'u', r, 4);
        } else {
          AppendHexEscape(out, 'U', r, 8);
        }
    }
    i += n;
  }
  out += '"';
}

// A Value written through the block writer: members in the order the options ask for.
class Emitter {
 public:
  Emitter(const EmitOptions& o, std::string& out) : o_(o), w_(o, out) {}

  void Write(const Value& v) {
    switch (v.type()) {
      case Value::value_t::null: w_.Null(); return;
      case Value::value_t::boolean: w_.Bool(v.get<bool>()); return;
      case Value::value_t::number_integer: w_.Int(v.get<int64_t>()); return;
      case Value::value_t::number_unsigned: w_.Uint(v.get<uint64_t>()); return;
      case Value::value_t::number_float: w_.Float(v.get<double>()); return;
      case Value::value_t::string: w_.Text(v.get_ref<const std::string&>()); return;
      case Value::value_t::array:
        if (v.empty()) return w_.EmptySequence();
        w_.BeginSequence();
        for (const auto& item : v) Write(item);
        w_.EndSequence();
        return;
      case Value::value_t::object:
        if (v.empty()) return w_.EmptyMapping();
        Mapping(v);
        return;
      default: w_.Null();
    }
  }

 private:
  void Mapping(const Value& v) {
    std::vector<std::pair<const std::string*, const Value*>> members;
    members.reserve(v.size());
    for (auto it = v.begin(); it != v.end(); ++it) members.emplace_back(&it.key(), &it.value());
    if (o_.sort_keys && o_.byte_order) {
      std::stable_sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return *a.first < *b.first; });
    } else if (o_.sort_keys) {
      std::stable_sort(members.begin(), members.end(),
                       [](const auto& a, const auto& b) { return NaturalLess(*a.first, *b.first); });
    }
    if (o_.first_of_repeated_keys) {
      // Sorted or not, the first member of each key stays where it was.
      std::unordered_set<std::string_view> seen;
      std::erase_if(members, [&](const auto& m) { return !seen.insert(*m.first).second; });
    }
    w_.BeginMapping();
    for (const auto& [key, value] : members) {
      w_.Key(*key);
      Write(*value);
    }
    w_.EndMapping();
  }

  const EmitOptions& o_;
  BlockWriter w_;
};

// The digits of s from i on.
std::string_view DigitRun(std::string_view s, size_t i) {
  size_t end = i;
  while (end < s.size() && IsAsciiDigit(static_cast<unsigned char>(s[end]))) ++end;
  return s.substr(i, end - i);
}

std::string_view WithoutLeadingZeros(std::string_view digits) {
  const size_t first = digits.find_first_not_of('0');
  return first == std::string_view::npos ? std::string_view() : digits.substr(first);
}

}  // namespace

void BlockWriter::LineStart(Level& level) {
  if (level.dash) {
    out_ += "- ";
    level.dash = false;
  } else {
    out_.append(static_cast<size_t>(level.col), ' ');
  }
}

void BlockWriter::BeginMapping() {
  if (stack_.empty()) {
    stack_.push_back({true, 0, false});
  } else if (Level& up = stack_.back(); up.mapping) {
    out_ += '\n';
    stack_.push_back({true, up.col + o_.indent, false});
  } else {
    // The item's first line follows the dash; its other lines line up with it.
    LineStart(up);
    stack_.push_back({true, up.col + 2, true});
  }
}

void BlockWriter::BeginSequence() {
  if (stack_.empty()) {
    stack_.push_back({false, 0, false});
  } else if (Level& up = stack_.back(); up.mapping) {
    // List items stand at the level of their key.
    out_ += '\n';
    stack_.push_back({false, up.col, false});
  } else {
    LineStart(up);
    stack_.push_back({false, up.col + 2, true});
  }
}

void BlockWriter::Key(std::string_view key) {
  Level& level = stack_.back();
  LineStart(level);
  const size_t key_start = out_.size();
  Styled(key, level.col, false, false);
  if (out_.size() - key_start > kMaxSimpleKey) {
    // Readers take implicit keys of up to 1024 characters; longer ones are written as
    // explicit "? key" / ": value" pairs.
    out_.insert(key_start, "? ");
    out_ += '\n';
    out_.append(static_cast<size_t>(level.col), ' ');
  }
  out_ += ':';
}

BlockWriter::Room BlockWriter::BeginScalar() {
  // A top-level text is never folded: a folded line could start with "---".
  if (stack_.empty()) return {o_.indent, false};
  Level& up = stack_.back();
  if (up.mapping) {
    out_ += ' ';
    return {up.col + o_.indent, true};
  }
  LineStart(up);
  out_ += "- ";
  return {up.col + 2, true};
}

void BlockWriter::Scalar(std::string_view written) {
  BeginScalar();
  out_ += written;
  out_ += '\n';
}

void BlockWriter::Int(int64_t v) {
  const fmt::format_int digits(v);
  Scalar(std::string_view(digits.data(), digits.size()));
}

void BlockWriter::Uint(uint64_t v) {
  const fmt::format_int digits(v);
  Scalar(std::string_view(digits.data(), digits.size()));
}

void BlockWriter::Float(double d) {
  BeginScalar();
  if (std::isnan(d)) {
    out_ += ".nan";
  } else if (std::isinf(d)) {
    out_ += d > 0 ? ".inf" : "-.inf";
  } else if (o_.floats == FloatLayout::kGeneral) {
    json::AppendFloatG(out_, d);
  } else {
    json::AppendFloat64(out_, d);
  }
  out_ += '\n';
}

void BlockWriter::Text(std::string_view text) {
  const Room room = BeginScalar();
  Styled(text, room.indent, true, room.fold);
  out_ += '\n';
}

void BlockWriter::Styled(std::string_view s, int indent, bool allow_literal, bool fold) {
  // YAML holds characters only: a byte that does not belong to UTF-8 is written as U+FFFD, as every
  // writer of the program writes it (an escape \xNN would read back as another character).
  std::string sound;
  if (!json::ValidUtf8(s)) s = sound = json::ReplaceInvalidUtf8(s);
  switch (ChooseStyle(s, allow_literal, o_)) {
    case Style::kPlain:
      Folded(s, indent, fold);
      return;
    case Style::kSingle: {
      std::string quoted = "'";
      for (char c : s) {
        if (c == '\'') quoted += '\'';
        quoted += c;
      }
      quoted += '\'';
      Folded(quoted, indent, fold);
      return;
    }
    case Style::kDouble:
      AppendDoubleQuoted(out_, s);
      return;
    case Style::kLiteral:
      Literal(s, indent);
      return;
  }
}

// Writes a plain or single-quoted text, breaking it at single blanks once the line runs past
// the width. Both forms read a line break there back as one blank. Only a blank between two
// word characters is used, so no line starts with an indicator.
void BlockWriter::Folded(std::string_view s, int indent, bool fold) {
  if (!fold || o_.width <= 0 || s.find(' ') == std::string_view::npos) {
    out_ += s;
    return;
  }
  const size_t nl = out_.rfind('\n');
  size_t col = nl == std::string::npos ? out_.size() : out_.size() - nl - 1;
  for (size_t i = 0; i < s.size();) {
    // Only a blank can end a line: the bytes up to the next one go out at once.
    const size_t blank = std::min(s.find(' ', i), s.size());
    out_.append(s.data() + i, blank - i);
    col += blank - i;
    i = blank;
    if (i == s.size()) break;
    if (col > static_cast<size_t>(o_.width) && i > 0 && s[i - 1] != ' ' && i + 1 < s.size() &&
        std::isalnum(static_cast<unsigned char>(s[i + 1]))) {
      out_ += '\n';
      out_.append(static_cast<size_t>(indent), ' ');
      col = static_cast<size_t>(indent);
    } else {
      out_ += ' ';
      ++col;
    }
    ++i;
  }
}

void BlockWriter::Literal(std::string_view s, int indent) {
  size_t trailing = 0;
  while (trailing < s.size() && s[s.size() - 1 - trailing] == '\n') ++trailing;
  out_ += trailing == 0 ? "|-" : trailing == 1 ? "|" : "|+";
  std::string_view body = s.substr(0, s.size() - (trailing > 0 ? 1 : 0));
  size_t start = 0;
  for (;;) {
    const size_t nl = body.find('\n', start);
    const std::string_view line = body.substr(start, nl == std::string_view::npos ? nl : nl - start);
    out_ += '\n';
    if (!line.empty()) {
      out_.append(static_cast<size_t>(indent), ' ');
      out_ += line;
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
}

bool NaturalLess(std::string_view a, std::string_view b) {
  bool digits = false;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    const auto ac = static_cast<unsigned char>(a[i]);
    const auto bc = static_cast<unsigned char>(b[i]);
    if (ac == bc) {
      digits = IsAsciiDigit(ac);
      continue;
    }
    const bool al = IsLetter(ac);
    const bool bl = IsLetter(bc);
    if (al && bl) return ac < bc;
    if (al || bl) return digits ? al : bl;
    // Runs of digits compare by their value, however long they are: leading zeros
    // aside, a longer run is a larger number and runs of one length compare digit by
    // digit. A run after a non-zero digit keeps its leading zeros significant. Equal
    // values: the shorter run first, then the differing characters.
    bool significant_zeros = false;
    if (ac == '0' || bc == '0') {
      for (size_t j = i; j-- > 0 && IsAsciiDigit(static_cast<unsigned char>(a[j]));) {
        if (a[j] != '0') {
          significant_zeros = true;
          break;
        }
      }
    }
    const std::string_view ar = DigitRun(a, i), br = DigitRun(b, i);
    const std::string_view av = significant_zeros ? ar : WithoutLeadingZeros(ar);
    const std::string_view bv = significant_zeros ? br : WithoutLeadingZeros(br);
    if (av.size() != bv.size()) return av.size() < bv.size();
    if (av != bv) return av < bv;
    if (ar.size() != br.size()) return ar.size() < br.size();
    return ac < bc;
  }
  return a.size() < b.size();
}

std::string Marshal(const Value& value, const EmitOptions& options) {
  std::string out;
  Emitter(options, out).Write(value);
  return out;
}

}  // namespace tkctl::utils::yaml
