#include "pkg/templates/format.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>

#include <fmt/format.h>

namespace tkctl::templates {

// ---------------------------------------------------------------- UTF-8

char32_t DecodeRune(std::string_view s, size_t pos, size_t* size) {
  auto b = [&](size_t i) { return static_cast<unsigned char>(s[pos + i]); };
  size_t left = s.size() - pos;
  unsigned char c = b(0);
  *size = 1;
  if (c < 0x80) return c;
  auto cont = [&](size_t i) { return i < left && (b(i) & 0xC0) == 0x80; };
  if (c >= 0xC2 && c <= 0xDF && cont(1)) {
    *size = 2;
    return ((c & 0x1F) << 6) | (b(1) & 0x3F);
  }
  if (c >= 0xE0 && c <= 0xEF && cont(1) && cont(2)) {
    char32_t r = ((c & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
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

namespace {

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

bool IsPrintableRune(char32_t r) {
  if (r < 0x20 || r == 0x7F) return false;
  if (r >= 0x80 && r <= 0x9F) return false;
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

// ---------------------------------------------------------------- floats

namespace {

// Shortest decimal digits and the decimal exponent of |f| (f finite, not zero):
// f = 0.d1d2d3... * 10^point.
void ShortestDigits(double f, std::string* digits, int* point) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(f), std::chars_format::scientific);
  std::string_view s(buf, res.ptr - buf);
  size_t e = s.find('e');
  digits->clear();
  for (char c : s.substr(0, e)) {
    if (c != '.') *digits += c;
  }
  int exp = 0;
  std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exp);
  *point = exp + 1;
}

std::string ExponentText(int exp) {
  std::string out = exp < 0 ? "e-" : "e+";
  int a = std::abs(exp);
  if (a < 10) out += '0';
  out += std::to_string(a);
  return out;
}

}  // namespace

std::string FormatFloat(double f) {
  if (std::isnan(f)) return "NaN";
  if (std::isinf(f)) return f > 0 ? "+Inf" : "-Inf";
  std::string sign = std::signbit(f) ? "-" : "";
  if (f == 0) return sign + "0";
  std::string digits;
  int point;
  ShortestDigits(f, &digits, &point);
  int exp = point - 1;
  if (exp < -4 || exp >= 6) {  // the shortest %g form switches to exponents here
    std::string out = sign + digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    return out + ExponentText(exp);
  }
  std::string out = sign;
  if (point <= 0) {
    out += "0." + std::string(-point, '0') + digits;
  } else if (static_cast<size_t>(point) >= digits.size()) {
    out += digits + std::string(point - digits.size(), '0');
  } else {
    out += digits.substr(0, point) + "." + digits.substr(point);
  }
  return out;
}

// ---------------------------------------------------------------- times

std::string FormatTime(const Time& t) {
  int64_t secs = t.unix_nanos / 1000000000;
  int64_t nanos = t.unix_nanos % 1000000000;
  if (nanos < 0) {
    nanos += 1000000000;
    secs -= 1;
  }
  time_t local = static_cast<time_t>(secs + t.offset_seconds);
  std::tm tm{};
  gmtime_r(&local, &tm);
  std::string out = fmt::format("{:04d}-{:02d}-{:02d} {:02d}:{:02d}:{:02d}", tm.tm_year + 1900,
                                tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
  if (nanos != 0) {
    std::string frac = fmt::format("{:09d}", nanos);
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
    out += "." + frac;
  }
  int off = t.offset_seconds;
  char sign = off < 0 ? '-' : '+';
  off = std::abs(off);
  out += fmt::format(" {}{:02d}{:02d} {}", sign, off / 3600, (off / 60) % 60,
                     t.zone.empty() ? "UTC" : t.zone);
  return out;
}

// ---------------------------------------------------------------- printf

namespace {

struct Directive {
  bool minus = false, plus = false, sharp = false, space = false, zero = false;
  int width = -1;
  int prec = -1;
  char verb = 'v';
  bool plus_v = false, sharp_v = false;
};

std::string Pad(std::string s, const Directive& sp, bool zero_ok) {
  if (sp.width < 0) return s;
  size_t n = RuneCount(s);
  if (n >= static_cast<size_t>(sp.width)) return s;
  size_t fill = sp.width - n;
  if (sp.minus) return s + std::string(fill, ' ');
  if (sp.zero && zero_ok) {
    // Zeros go after a sign.
    size_t at = (!s.empty() && (s[0] == '-' || s[0] == '+' || s[0] == ' ')) ? 1 : 0;
    return s.substr(0, at) + std::string(fill, '0') + s.substr(at);
  }
  return std::string(fill, ' ') + s;
}

std::string FormatValue(const Value& v, const Directive& sp);

std::string BadVerb(const Value& v, char verb) {
  if (v.IsNull()) return fmt::format("%!{}(<nil>)", verb);
  return fmt::format("%!{}({}={})", verb, v.TypeName(), ToText(v));
}

std::string FormatInteger(int64_t i, const Directive& sp, const Value& v) {
  bool neg = i < 0;
  uint64_t u = neg ? 0 - static_cast<uint64_t>(i) : static_cast<uint64_t>(i);
  std::string digits;
  std::string prefix;
  switch (sp.verb) {
    case 'v':
    case 'd': digits = fmt::format("{}", u); break;
    case 'x': digits = fmt::format("{:x}", u); if (sp.sharp) prefix = "0x"; break;
    case 'X': digits = fmt::format("{:X}", u); if (sp.sharp) prefix = "0X"; break;
    case 'o': digits = fmt::format("{:o}", u); if (sp.sharp) prefix = "0"; break;
    case 'O': digits = fmt::format("{:o}", u); prefix = "0o"; break;
    case 'b': digits = fmt::format("{:b}", u); if (sp.sharp) prefix = "0b"; break;
    case 'c': {
      std::string out;
      AppendRune(out, (i < 0 || i > 0x10FFFF) ? 0xFFFD : static_cast<char32_t>(i));
      return Pad(out, sp, false);
    }
    case 'q': {
      std::string out = "'";
      AppendQuotedRune(out, (i < 0 || i > 0x10FFFF) ? 0xFFFD : static_cast<char32_t>(i), '\'');
      return Pad(out + "'", sp, false);
    }
    case 'U': {
      std::string out = fmt::format("U+{:04X}", u);
      return Pad(out, sp, false);
    }
    case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': {
      Directive f = sp;
      return FormatValue(Value::Float(static_cast<double>(i)), f);
    }
    default: return BadVerb(v, sp.verb);
  }
  if (sp.prec >= 0) {
    if (sp.prec == 0 && u == 0) digits.clear();
    if (digits.size() < static_cast<size_t>(sp.prec)) {
      digits = std::string(sp.prec - digits.size(), '0') + digits;
    }
  }
  std::string sign = neg ? "-" : sp.plus ? "+" : sp.space ? " " : "";
  std::string body = prefix + digits;
  if (sp.zero && !sp.minus && sp.prec < 0 && sp.width > 0) {
    int used = static_cast<int>(sign.size() + body.size());
    if (used < sp.width) body = prefix + std::string(sp.width - used, '0') + digits;
    return sign + body;
  }
  return Pad(sign + body, sp, false);
}

std::string FormatFloatVerb(double f, const Directive& sp, const Value& v) {
  std::string s;
  char verb = sp.verb;
  if (std::isnan(f) || std::isinf(f)) {
    switch (verb) {
      case 'v': case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': break;
      default: return BadVerb(v, verb);
    }
    s = std::isnan(f) ? "NaN" : (f > 0 ? "+Inf" : "-Inf");
    if (std::isnan(f) && sp.plus) s = "+NaN";
    if (!sp.plus && s[0] == '+') s = sp.space ? " " + s.substr(1) : s.substr(1);
    Directive nz = sp;
    nz.zero = false;
    return Pad(s, nz, false);
  }
  switch (verb) {
    case 'v':
    case 'g':
    case 'G':
      if (sp.prec < 0) {
        s = FormatFloat(f);
        if (verb == 'G') {
          for (auto& c : s) if (c == 'e') c = 'E';
        }
      } else {
        s = verb == 'G' ? fmt::format("{:.{}G}", f, sp.prec) : fmt::format("{:.{}g}", f, sp.prec);
      }
      break;
    case 'e': s = fmt::format("{:.{}e}", f, sp.prec < 0 ? 6 : sp.prec); break;
    case 'E': s = fmt::format("{:.{}E}", f, sp.prec < 0 ? 6 : sp.prec); break;
    case 'f':
    case 'F': s = fmt::format("{:.{}f}", f, sp.prec < 0 ? 6 : sp.prec); break;
    default: return BadVerb(v, verb);
  }
  if (s[0] != '-') {
    if (sp.plus) s = "+" + s;
    else if (sp.space) s = " " + s;
  }
  return Pad(s, sp, true);
}

std::string FormatString(const std::string& str, const Directive& sp, const Value& v) {
  std::string s;
  switch (sp.verb) {
    case 'v':
      if (sp.sharp_v) return Pad(Quote(str), sp, false);
      [[fallthrough]];
    case 's': {
      s = str;
      if (sp.prec >= 0) {
        size_t i = 0;
        for (int n = 0; n < sp.prec && i < s.size(); ++n) {
          size_t size;
          DecodeRune(s, i, &size);
          i += size;
        }
        s.resize(i);
      }
      return Pad(s, sp, true);
    }
    case 'q': return Pad(Quote(str), sp, false);
    case 'x':
    case 'X': {
      const char* hex = sp.verb == 'x' ? "0123456789abcdef" : "0123456789ABCDEF";
      size_t n = str.size();
      if (sp.prec >= 0 && static_cast<size_t>(sp.prec) < n) n = sp.prec;
      for (size_t i = 0; i < n; ++i) {
        if (sp.space && i > 0) s += ' ';
        if (sp.sharp && (sp.space || i == 0)) s += sp.verb == 'x' ? "0x" : "0X";
        unsigned char c = str[i];
        s += hex[c >> 4];
        s += hex[c & 15];
      }
      return Pad(s, sp, false);
    }
    default: return BadVerb(v, sp.verb);
  }
}

std::string FormatValue(const Value& v, const Directive& sp) {
  if (sp.sharp_v) return Pad(GoSyntax(v), sp, false);
  switch (v.kind()) {
    case Kind::kNull:
      if (sp.verb == 'v') return Pad("<nil>", sp, false);
      return BadVerb(v, sp.verb);
    case Kind::kBool:
      if (sp.verb == 'v' || sp.verb == 't') return Pad(v.AsBool() ? "true" : "false", sp, false);
      return BadVerb(v, sp.verb);
    case Kind::kInt:
    case Kind::kInt64: return FormatInteger(v.AsInt(), sp, v);
    case Kind::kFloat: return FormatFloatVerb(v.AsFloat(), sp, v);
    case Kind::kString: return FormatString(v.AsString(), sp, v);
    case Kind::kTime:
      if (sp.verb == 'v' || sp.verb == 's') return Pad(FormatTime(v.AsTime()), sp, false);
      if (sp.verb == 'q') return Pad(Quote(FormatTime(v.AsTime())), sp, false);
      return BadVerb(v, sp.verb);
    case Kind::kList: {
      std::string out = "[";
      bool first = true;
      for (const auto& e : v.AsList()) {
        if (!first) out += ' ';
        first = false;
        out += FormatValue(e, sp);
      }
      return out + "]";
    }
    case Kind::kMap: {
      std::string out = "map[";
      bool first = true;
      for (const auto& [k, e] : v.AsMap()) {
        if (!first) out += ' ';
        first = false;
        out += FormatString(k, sp, Value::String(k)) + ":" + FormatValue(e, sp);
      }
      return out + "]";
    }
    case Kind::kFunc:
      if (sp.verb == 'v' || sp.verb == 'p') {
        return Pad(fmt::format("{}", fmt::ptr(&v.AsFunc())), sp, false);
      }
      return BadVerb(v, sp.verb);
  }
  return "";
}

}  // namespace

std::string ToText(const Value& v) {
  Directive sp;
  return FormatValue(v, sp);
}

std::string GoSyntax(const Value& v) {
  switch (v.kind()) {
    case Kind::kNull: return "<nil>";
    case Kind::kString: return Quote(v.AsString());
    case Kind::kTime: return "time.Time{" + Quote(FormatTime(v.AsTime())) + "}";
    case Kind::kFunc: return "(" + v.TypeName() + ")(" + ToText(v) + ")";
    case Kind::kList: {
      std::string out = v.TypeName() + "{";
      bool first = true;
      for (const auto& e : v.AsList()) {
        if (!first) out += ", ";
        first = false;
        out += GoSyntax(e);
      }
      return out + "}";
    }
    case Kind::kMap: {
      std::string out = v.TypeName() + "{";
      bool first = true;
      for (const auto& [k, e] : v.AsMap()) {
        if (!first) out += ", ";
        first = false;
        out += Quote(k) + ":" + GoSyntax(e);
      }
      return out + "}";
    }
    default: return ToText(v);
  }
}

std::string Sprint(Args args) {
  std::string out;
  for (size_t i = 0; i < args.size(); ++i) {
    bool is_string = args[i].kind() == Kind::kString;
    if (i > 0 && !is_string && args[i - 1].kind() != Kind::kString) out += ' ';
    out += ToText(args[i]);
  }
  return out;
}

std::string Sprintln(Args args) {
  std::string out;
  for (size_t i = 0; i < args.size(); ++i) {
    if (i > 0) out += ' ';
    out += ToText(args[i]);
  }
  return out + "\n";
}

namespace {

// Reads a decimal number of at most a million (larger is treated as no number).
bool ParseNum(std::string_view f, size_t* i, int* out) {
  size_t start = *i;
  long n = 0;
  bool big = false;
  while (*i < f.size() && f[*i] >= '0' && f[*i] <= '9') {
    n = n * 10 + (f[*i] - '0');
    if (n > 1000000) big = true, n = 1000000;
    ++*i;
  }
  if (*i == start || big) return false;
  *out = static_cast<int>(n);
  return true;
}

}  // namespace

std::string Sprintf(std::string_view f, Args args) {
  std::string out;
  size_t argn = 0;
  bool reordered = false;
  bool good_index = true;
  size_t i = 0;
  // An explicit argument index "[n]" sets the next argument.
  auto arg_index = [&](size_t* pos) {
    if (*pos >= f.size() || f[*pos] != '[') return;
    reordered = true;
    size_t close = f.find(']', *pos);
    int n = 0;
    size_t j = *pos + 1;
    if (close == std::string_view::npos || !ParseNum(f.substr(0, close), &j, &n) || j != close ||
        n < 1 || static_cast<size_t>(n) > args.size()) {
      good_index = false;
      *pos = close == std::string_view::npos ? f.size() : close + 1;
      return;
    }
    argn = n - 1;
    *pos = close + 1;
  };
  while (i < f.size()) {
    size_t pct = f.find('%', i);
    if (pct == std::string_view::npos) {
      out.append(f.substr(i));
      break;
    }
    out.append(f.substr(i, pct - i));
    i = pct + 1;
    Directive sp;
    good_index = true;
    for (; i < f.size(); ++i) {
      char c = f[i];
      if (c == '#') sp.sharp = true;
      else if (c == '0') sp.zero = !sp.minus;
      else if (c == '+') sp.plus = true;
      else if (c == '-') sp.minus = true, sp.zero = false;
      else if (c == ' ') sp.space = true;
      else break;
    }
    arg_index(&i);
    if (i < f.size() && f[i] == '*') {
      ++i;
      if (argn < args.size() && args[argn].IsInteger()) {
        int64_t w = args[argn].AsInt();
        ++argn;
        if (w < -1000000 || w > 1000000) {
          out += "%!(BADWIDTH)";
        } else {
          sp.width = static_cast<int>(w < 0 ? -w : w);
          if (w < 0) sp.minus = true, sp.zero = false;
        }
      } else {
        if (argn < args.size()) ++argn;
        out += "%!(BADWIDTH)";
      }
    } else {
      int w;
      size_t before = i;
      if (ParseNum(f, &i, &w)) sp.width = w;
      else if (i != before) out += "%!(BADWIDTH)";
    }
    if (i < f.size() && f[i] == '.') {
      ++i;
      arg_index(&i);
      if (i < f.size() && f[i] == '*') {
        ++i;
        if (argn < args.size() && args[argn].IsInteger() && args[argn].AsInt() >= 0 &&
            args[argn].AsInt() <= 1000000) {
          sp.prec = static_cast<int>(args[argn].AsInt());
          ++argn;
        } else {
          if (argn < args.size()) ++argn;
          out += "%!(BADPREC)";
        }
      } else {
        int p;
        size_t before = i;
        if (ParseNum(f, &i, &p)) sp.prec = p;
        else if (i != before) out += "%!(BADPREC)";
        else sp.prec = 0;
      }
    }
    arg_index(&i);
    if (i >= f.size()) {
      out += "%!(NOVERB)";
      break;
    }
    size_t vsize;
    char32_t verb = DecodeRune(f, i, &vsize);
    i += vsize;
    if (verb == '%') {
      out += '%';
      continue;
    }
    if (!good_index) {
      std::string vs;
      AppendRune(vs, verb);
      out += "%!" + vs + "(BADINDEX)";
      continue;
    }
    if (argn >= args.size()) {
      std::string vs;
      AppendRune(vs, verb);
      out += "%!" + vs + "(MISSING)";
      continue;
    }
    const Value& arg = args[argn++];
    if (verb > 0x7F) {
      std::string vs;
      AppendRune(vs, verb);
      out += "%!" + vs + "(" + (arg.IsNull() ? "<nil>" : arg.TypeName() + "=" + ToText(arg)) + ")";
      continue;
    }
    sp.verb = static_cast<char>(verb);
    if (sp.verb == 'T') {
      out += Pad(arg.TypeName(), sp, false);
      continue;
    }
    if (sp.verb == 'v') {
      if (sp.sharp) sp.sharp_v = true, sp.sharp = false;
      if (sp.plus) sp.plus_v = true, sp.plus = false;
    }
    out += FormatValue(arg, sp);
  }
  if (!reordered && argn < args.size()) {
    out += "%!(EXTRA ";
    for (size_t k = argn; k < args.size(); ++k) {
      if (k > argn) out += ", ";
      out += args[k].IsNull() ? "<nil>" : args[k].TypeName() + "=" + ToText(args[k]);
    }
    out += ")";
  }
  return out;
}

}  // namespace tkctl::templates
