// Writing one text, number or boolean for a printf directive.
#include <cmath>

#include <fmt/format.h>

#include "utils/gofmt/gofmt.h"
#include "utils/gofmt/printf.h"

namespace tkctl::utils::gofmt {

// Renders one operand as text in the form a directive asks for. The Format functions choose by
// verb and return nullopt for one they do not handle, which leaves the caller free to write
// something like BadVerb's text instead. Otherwise they build the bare text and let Pad apply the
// width, except that FormatInteger does its own zero fill.
std::string BadVerb(char verb, bool nil, std::string_view type_name, std::string_view text) {
  if (nil) return fmt::format("%!{}(<nil>)", verb);
  return fmt::format("%!{}({}={})", verb, type_name, text);
}

std::string Pad(std::string s, const Directive& d, bool zero_ok) {
  if (d.width < 0) return s;
  size_t n = RuneCount(s);
  if (n >= static_cast<size_t>(d.width)) return s;
  size_t fill = d.width - n;
  // Tested before the '0' flag, so '-' wins and zeros are never added on the right.
  if (d.minus) return s + std::string(fill, ' ');
  if (d.zero && zero_ok) {
    // Zeros go after a sign.
    size_t at = (!s.empty() && (s[0] == '-' || s[0] == '+' || s[0] == ' ')) ? 1 : 0;
    return s.substr(0, at) + std::string(fill, '0') + s.substr(at);
  }
  return std::string(fill, ' ') + s;
}

std::optional<std::string> FormatInteger(bool negative, uint64_t u, const Directive& d) {
  // Checked on the full 64 bits, before the cast to char32_t could cut 0x100000041 down to 'A'.
  const bool in_range = !negative && u <= 0x10FFFF;
  std::string digits;
  std::string prefix;
  switch (d.verb) {
    case 'v':
    case 'd': digits = fmt::format("{}", u); break;
    case 'x': digits = fmt::format("{:x}", u); if (d.sharp) prefix = "0x"; break;
    case 'X': digits = fmt::format("{:X}", u); if (d.sharp) prefix = "0X"; break;
    case 'o': digits = fmt::format("{:o}", u); if (d.sharp) prefix = "0"; break;
    case 'O': digits = fmt::format("{:o}", u); prefix = "0o"; break;
    case 'b': digits = fmt::format("{:b}", u); if (d.sharp) prefix = "0b"; break;
    case 'c': {
      std::string out;
      AppendRune(out, in_range ? static_cast<char32_t>(u) : 0xFFFD);
      return Pad(out, d, false);
    }
    case 'q': return Pad(QuoteRune(in_range ? static_cast<char32_t>(u) : 0xFFFD), d, false);
    case 'U': return Pad(fmt::format("U+{:04X}", u), d, false);
    default: return std::nullopt;
  }
  if (d.prec >= 0) {
    if (d.prec == 0 && u == 0) digits.clear();
    // Precision is a minimum count of digits, sign and prefix not included: 7 with precision 3
    // becomes 007.
    if (digits.size() < static_cast<size_t>(d.prec)) digits = std::string(d.prec - digits.size(), '0') + digits;
  }
  std::string sign = negative ? "-" : d.plus ? "+" : d.space ? " " : "";
  std::string body = prefix + digits;
  // An explicit precision already settles the zeros, so the '0' flag then counts for nothing and
  // blanks fill the width. Without one, -42 at width 6 has used = 3 and becomes -00042.
  if (d.zero && !d.minus && d.prec < 0 && d.width > 0) {
    // Zeros go between the sign and prefix and the digits.
    int used = static_cast<int>(sign.size() + body.size());
    if (used < d.width) body = prefix + std::string(d.width - used, '0') + digits;
    return sign + body;
  }
  return Pad(sign + body, d, false);
}

std::optional<std::string> FormatFloatVerb(double f, int bits, const Directive& d) {
  int prec = d.prec;
  switch (d.verb) {
    case 'e': case 'E': case 'f': case 'F':
      // Only these verbs get a default; for the others a negative precision goes on to FormatFloat
      // unchanged.
      if (prec < 0) prec = 6;
      break;
    case 'v': case 'g': case 'G': case 'x': case 'X': break;
    default: return std::nullopt;
  }
  const char verb = d.verb == 'v' ? 'g' : d.verb == 'F' ? 'f' : d.verb;
  std::string s = FormatFloat(f, verb, prec, bits);
  if (std::isnan(f) || std::isinf(f)) {
    // Not numbers: no zero padding; NaN shows a sign only when one is asked for, +Inf
    // always (a blank in its place with the ' ' flag alone).
    if (std::isnan(f)) s = d.plus ? "+NaN" : d.space ? " NaN" : "NaN";
    else if (f > 0 && d.space && !d.plus) s = " Inf";
    // d is const, so a copy drops the '0' flag: +Inf at width 6 gets two blanks in front, not
    // zeros.
    Directive nz = d;
    nz.zero = false;
    return Pad(s, nz, false);
  }
  // The sign goes on before padding so that it counts in the width and zeros land after it:
  // 3.14159 with %+07.2f is +3.14, then +003.14.
  if (s[0] != '-') {
    if (d.plus) s = "+" + s;
    else if (d.space) s = " " + s;
  }
  return Pad(s, d, true);
}

std::optional<std::string> FormatText(std::string_view str, const Directive& d) {
  switch (d.verb) {
    case 'v':
      if (d.sharp_v) return Pad(Quote(str), d, false);
      [[fallthrough]];
    case 's': {
      std::string s(str);
      // Precision counts code points, and the cut falls between them: %.2s of "héllo" keeps the
      // three bytes of "hé".
      if (d.prec >= 0) {
        size_t i = 0;
        for (int n = 0; n < d.prec && i < s.size(); ++n) {
          size_t size;
          DecodeRune(s, i, &size);
          i += size;
        }
        s.resize(i);
      }
      return Pad(s, d, true);
    }
    case 'q': return Pad(Quote(str), d, false);
    case 'x':
    case 'X': {
      const char* hex = d.verb == 'x' ? "0123456789abcdef" : "0123456789ABCDEF";
      size_t n = str.size();
      // Here precision counts input bytes, neither code points nor hex digits: %.2x of "abc" gives
      // 6162.
      if (d.prec >= 0 && static_cast<size_t>(d.prec) < n) n = d.prec;
      std::string s;
      for (size_t i = 0; i < n; ++i) {
        if (d.space && i > 0) s += ' ';
        // With both flags each byte has its own prefix, so "hi" gives 0x68 0x69; with '#' alone
        // there is one in front, 0x6869.
        if (d.sharp && (d.space || i == 0)) s += d.verb == 'x' ? "0x" : "0X";
        // Unsigned, since a negative char would index outside the hex table.
        unsigned char c = str[i];
        s += hex[c >> 4];
        s += hex[c & 15];
      }
      return Pad(s, d, false);
    }
    default: return std::nullopt;
  }
}

std::optional<std::string> FormatBool(bool b, const Directive& d) {
  if (d.verb != 'v' && d.verb != 't') return std::nullopt;
  // Blanks pad even under the '0' flag.
  return Pad(b ? "true" : "false", d, false);
}

}  // namespace tkctl::utils::gofmt
