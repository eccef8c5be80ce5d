#include "utils/gofmt/gofmt.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace tkctl::utils::gofmt {
namespace {

// Decimal digits and exponent of a finite, non-negative value: v = 0.d1d2d3... * 10^dp.
struct Digits {
  std::string d;  // no leading or trailing zeros; empty for zero
  int dp = 0;
};

// Shortest round-trip digits (prec < 0) or the value rounded to prec significant digits.
Digits DecimalDigits(double v, int bits, int prec) {
  char buf[64];
  std::to_chars_result r;
  if (prec < 0) {
    r = bits == 32 ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(v), std::chars_format::scientific)
                   : std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  } else {
    r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, prec > 0 ? prec - 1 : 0);
  }
  std::string_view s(buf, r.ptr - buf);
  auto e = s.find('e');
  std::string mant(s.substr(0, e));
  int exp = std::atoi(std::string(s.substr(e + 1)).c_str());
  Digits out;
  for (char c : mant)
    if (c != '.') out.d.push_back(c);
  while (!out.d.empty() && out.d.back() == '0') out.d.pop_back();
  std::size_t lead = 0;
  while (lead < out.d.size() && out.d[lead] == '0') ++lead;
  out.d.erase(0, lead);
  out.dp = out.d.empty() ? 0 : exp + 1;
  return out;
}

std::string FmtE(const Digits& digs, int prec, char e) {
  std::string out;
  out.push_back(digs.d.empty() ? '0' : digs.d[0]);
  if (prec > 0) {
    out.push_back('.');
    for (int i = 1; i <= prec; ++i) out.push_back(i < static_cast<int>(digs.d.size()) ? digs.d[i] : '0');
  }
  int exp = digs.d.empty() ? 0 : digs.dp - 1;
  out.push_back(e);
  out.push_back(exp < 0 ? '-' : '+');
  exp = std::abs(exp);
  if (exp < 10) out.push_back('0');
  out += std::to_string(exp);
  return out;
}

std::string FmtF(const Digits& digs, int prec) {
  std::string out;
  int nd = static_cast<int>(digs.d.size());
  if (digs.dp > 0) {
    for (int i = 0; i < digs.dp; ++i) out.push_back(i < nd ? digs.d[i] : '0');
  } else {
    out.push_back('0');
  }
  if (prec > 0) {
    out.push_back('.');
    for (int i = 1; i <= prec; ++i) {
      int j = digs.dp + i - 1;
      out.push_back(j >= 0 && j < nd ? digs.d[j] : '0');
    }
  }
  return out;
}

std::string RepeatChar(char c, int n) { return n > 0 ? std::string(static_cast<std::size_t>(n), c) : std::string(); }

int RuneCount(std::string_view s) {
  int n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

struct Spec {
  bool plus = false, minus = false, sharp = false, space = false, zero = false;
  int width = -1;
  int prec = -1;
  char verb = 'v';
};

// Pads to the width; zero padding goes after a leading sign.
std::string Pad(std::string s, const Spec& sp, bool numeric) {
  int n = RuneCount(s);
  if (sp.width <= n) return s;
  int fill = sp.width - n;
  if (sp.minus) return s + RepeatChar(' ', fill);
  if (sp.zero && numeric) {
    std::size_t at = (!s.empty() && (s[0] == '-' || s[0] == '+' || s[0] == ' ')) ? 1 : 0;
    return s.substr(0, at) + RepeatChar('0', fill) + s.substr(at);
  }
  return RepeatChar(' ', fill) + s;
}

std::string AppendRune(std::uint32_t r) {
  std::string out;
  if (r > 0x10FFFF || (r >= 0xD800 && r <= 0xDFFF)) r = 0xFFFD;
  if (r < 0x80) {
    out.push_back(static_cast<char>(r));
  } else if (r < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (r >> 6)));
    out.push_back(static_cast<char>(0x80 | (r & 0x3F)));
  } else if (r < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (r >> 12)));
    out.push_back(static_cast<char>(0x80 | ((r >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (r & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (r >> 18)));
    out.push_back(static_cast<char>(0x80 | ((r >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((r >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (r & 0x3F)));
  }
  return out;
}

std::string IntText(const Arg& a, const Spec& sp) {
  bool neg = a.kind() == Arg::Kind::kInt && a.int_value() < 0;
  std::uint64_t mag = a.kind() == Arg::Kind::kInt
                          ? (neg ? 0 - static_cast<std::uint64_t>(a.int_value()) : static_cast<std::uint64_t>(a.int_value()))
                          : a.uint_value();
  int base = 10;
  switch (sp.verb) {
    case 'x': case 'X': base = 16; break;
    case 'o': base = 8; break;
    case 'b': base = 2; break;
    default: break;
  }
  char buf[80];
  auto r = std::to_chars(buf, buf + sizeof buf, mag, base);
  std::string digits(buf, r.ptr);
  if (sp.verb == 'X')
    for (auto& c : digits) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (sp.prec >= 0 && static_cast<int>(digits.size()) < sp.prec)
    digits = RepeatChar('0', sp.prec - static_cast<int>(digits.size())) + digits;
  if (sp.prec == 0 && mag == 0) digits.clear();
  std::string prefix;
  if (sp.sharp) {
    if (base == 16) prefix = sp.verb == 'X' ? "0X" : "0x";
    if (base == 8 && digits.front() != '0') prefix = "0";
    if (base == 2) prefix = "0b";
  }
  std::string sign = neg ? "-" : sp.plus ? "+" : sp.space ? " " : "";
  Spec pad = sp;
  if (sp.prec >= 0) pad.zero = false;
  return Pad(sign + prefix + digits, pad, true);
}

std::string FloatText(const Arg& a, const Spec& sp) {
  char verb = sp.verb == 'v' ? 'g' : sp.verb;
  int prec = sp.prec;
  if (prec < 0 && verb != 'g' && verb != 'G') prec = 6;  // %e and %f default to six digits
  std::string s = FormatFloat(a.float_value(), verb, prec, a.float_bits());
  if (s == "+Inf" || s == "-Inf" || s == "NaN") {
    if (s == "+Inf" && sp.space && !sp.plus) s = " Inf";
    Spec pad = sp;
    pad.zero = false;
    return Pad(s, pad, false);
  }
  if (s[0] != '-') {
    if (sp.plus) s = "+" + s;
    else if (sp.space) s = " " + s;
  }
  return Pad(s, sp, true);
}

std::string HexOfBytes(std::string_view s, bool upper, bool sharp, bool space) {
  static const char* lo = "0123456789abcdef";
  static const char* hi = "0123456789ABCDEF";
  const char* digits = upper ? hi : lo;
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (space && i > 0) out.push_back(' ');
    if (sharp && (space || i == 0)) out += upper ? "0X" : "0x";
    auto c = static_cast<unsigned char>(s[i]);
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}

std::string BadVerb(const Arg& a, char verb) {
  if (a.kind() == Arg::Kind::kNil) return fmt::format("%!{}(<nil>)", verb);
  return fmt::format("%!{}({}={})", verb, a.type_name(), FormatValue(a));
}

std::string FormatOne(const Arg& a, const Spec& sp) {
  if (sp.verb == 'T') return Pad(a.type_name(), sp, false);
  switch (a.kind()) {
    case Arg::Kind::kString:
    case Arg::Kind::kError:
    case Arg::Kind::kOther: {
      std::string s = a.text();
      switch (sp.verb) {
        case 'v':
        case 's':
          if (sp.prec >= 0) {
            int runes = 0;
            std::size_t i = 0;
            for (; i < s.size(); ++i) {
              if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
                if (runes == sp.prec) break;
                ++runes;
              }
            }
            s.resize(i);
          }
          return Pad(s, sp, false);
        case 'q':
          return Pad(Quote(s), sp, false);
        case 'x':
        case 'X':
          return Pad(HexOfBytes(s, sp.verb == 'X', sp.sharp, sp.space), sp, false);
        default:
          return BadVerb(a, sp.verb);
      }
    }
    case Arg::Kind::kBool:
      if (sp.verb == 'v' || sp.verb == 't') return Pad(a.bool_value() ? "true" : "false", sp, false);
      return BadVerb(a, sp.verb);
    case Arg::Kind::kInt:
    case Arg::Kind::kUint:
      switch (sp.verb) {
        case 'v':
        case 'd': {
          Spec d = sp;
          d.verb = 'd';
          return IntText(a, d);
        }
        case 'x': case 'X': case 'o': case 'b':
          return IntText(a, sp);
        case 'c':
          return Pad(AppendRune(static_cast<std::uint32_t>(a.kind() == Arg::Kind::kInt ? a.int_value() : a.uint_value())), sp, false);
        case 'q':
          return Pad("'" + AppendRune(static_cast<std::uint32_t>(a.int_value())) + "'", sp, false);
        default:
          return BadVerb(a, sp.verb);
      }
    case Arg::Kind::kFloat:
      switch (sp.verb) {
        case 'v': case 'e': case 'E': case 'f': case 'F': case 'g': case 'G':
          return FloatText(a, sp);
        default:
          return BadVerb(a, sp.verb);
      }
    case Arg::Kind::kNil:
      if (sp.verb == 'v') return Pad("<nil>", sp, false);
      return BadVerb(a, sp.verb);
  }
  return "";
}

}  // namespace

std::string FormatFloat(double v, char verb, int prec, int bits) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "+Inf" : "-Inf";
  bool neg = std::signbit(v);
  double mag = std::fabs(v);
  std::string body;
  char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(verb)));
  char e = verb == 'E' || verb == 'G' ? 'E' : 'e';
  if (lower == 'e') {
    Digits digs = DecimalDigits(mag, bits, prec < 0 ? -1 : prec + 1);
    body = FmtE(digs, prec < 0 ? std::max(static_cast<int>(digs.d.size()) - 1, 0) : prec, e);
  } else if (lower == 'f') {
    if (prec < 0) {
      Digits digs = DecimalDigits(mag, bits, -1);
      body = FmtF(digs, std::max(static_cast<int>(digs.d.size()) - digs.dp, 0));
    } else {
      char buf[400];
      auto r = std::to_chars(buf, buf + sizeof buf, mag, std::chars_format::fixed, prec);
      body.assign(buf, r.ptr);
    }
  } else {  // 'g'
    bool shortest = prec < 0;
    if (prec == 0) prec = 1;
    Digits digs = DecimalDigits(mag, bits, shortest ? -1 : prec);
    int nd = static_cast<int>(digs.d.size());
    if (nd == 0) {  // zero
      digs.d = "0";
      digs.dp = 1;
      nd = 1;
    }
    if (shortest) prec = nd;
    int eprec = prec;
    if (eprec > nd && nd >= digs.dp) eprec = nd;
    if (shortest) eprec = 6;
    int exp = digs.dp - 1;
    if (exp < -4 || exp >= eprec) {
      if (prec > nd) prec = nd;
      body = FmtE(digs, prec - 1, e);
    } else {
      if (prec > digs.dp) prec = nd;
      body = FmtF(digs, std::max(prec - digs.dp, 0));
    }
  }
  return neg ? "-" + body : body;
}

std::string Quote(std::string_view s) {
  std::string out = "\"";
  for (std::size_t i = 0; i < s.size(); ++i) {
    auto c = static_cast<unsigned char>(s[i]);
    switch (c) {
      case '"': out += "\\\""; continue;
      case '\\': out += "\\\\"; continue;
      case '\n': out += "\\n"; continue;
      case '\t': out += "\\t"; continue;
      case '\r': out += "\\r"; continue;
      case '\a': out += "\\a"; continue;
      case '\b': out += "\\b"; continue;
      case '\f': out += "\\f"; continue;
      case '\v': out += "\\v"; continue;
      default: break;
    }
    if (c < 0x20 || c == 0x7F) {
      out += fmt::format("\\x{:02x}", c);
    } else if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else {
      // Keep a well-formed multi-byte sequence; escape a stray byte.
      int len = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
      bool ok = len > 0 && i + len <= s.size();
      for (int k = 1; ok && k < len; ++k) ok = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
      if (ok) {
        out.append(s.substr(i, len));
        i += len - 1;
      } else {
        out += fmt::format("\\x{:02x}", c);
      }
    }
  }
  out.push_back('"');
  return out;
}

std::string FormatValue(const Arg& a) { return FormatOne(a, Spec{}); }

std::string SprintArgs(std::span<const Arg> args) {
  std::string out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0 && !args[i].is_string() && !args[i - 1].is_string()) out.push_back(' ');
    out += FormatValue(args[i]);
  }
  return out;
}

std::string SprintfArgs(std::string_view format, std::span<const Arg> args) {
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if (c != '%') {
      out.push_back(c);
      continue;
    }
    ++i;
    Spec sp;
    for (; i < format.size(); ++i) {
      char f = format[i];
      if (f == '+') sp.plus = true;
      else if (f == '-') sp.minus = true;
      else if (f == '#') sp.sharp = true;
      else if (f == ' ') sp.space = true;
      else if (f == '0') sp.zero = !sp.minus;
      else break;
    }
    auto read_num = [&](int& dst) {
      if (i < format.size() && format[i] == '*') {
        ++i;
        if (next < args.size() && args[next].kind() == Arg::Kind::kInt) dst = static_cast<int>(args[next++].int_value());
        return;
      }
      int n = -1;
      while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
        n = (n < 0 ? 0 : n * 10) + (format[i] - '0');
        ++i;
      }
      if (n >= 0) dst = n;
    };
    read_num(sp.width);
    if (i < format.size() && format[i] == '.') {
      ++i;
      sp.prec = 0;
      read_num(sp.prec);
    }
    if (i >= format.size()) {
      out += "%!(NOVERB)";
      break;
    }
    sp.verb = format[i];
    if (sp.verb == '%') {
      out.push_back('%');
      continue;
    }
    if (next >= args.size()) {
      out += fmt::format("%!{}(MISSING)", sp.verb);
      continue;
    }
    out += FormatOne(args[next++], sp);
  }
  if (next < args.size()) {
    out += "%!(EXTRA ";
    for (std::size_t k = next; k < args.size(); ++k) {
      if (k > next) out += ", ";
      out += args[k].kind() == Arg::Kind::kNil ? "<nil>" : args[k].type_name() + "=" + FormatValue(args[k]);
    }
    out += ")";
  }
  return out;
}

}  // namespace tkctl::utils::gofmt
