// Go-style value formatting: the plain "Sprint" join (a blank only between two
// neighbours that are both not texts) and printf-style "Sprintf" with Go's verbs
// (%v %s %d %q %t %f %e %g %x %X %c %o %O %b %U %T %%), flags, argument indexes,
// width and precision, and Go's texts for bad verbs, missing and extra arguments. Log
// lines and messages that the system defines with Go verbs are rendered through these;
// printf.h offers the same grammar to callers with values of their own.
#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

#include "utils/error.h"

namespace tkctl::utils::gofmt {

// One operand, type-erased: its kind, its value and the Go name of its type (for %T
// and the bad-verb texts).
class Arg {
 public:
  enum class Kind { kString, kBool, kInt, kUint, kFloat, kError, kNil, kOther };

  Arg(const char* s) : kind_(s ? Kind::kString : Kind::kNil), text_(s ? s : ""), type_("string") {}
  Arg(std::string_view s) : kind_(Kind::kString), text_(s), type_("string") {}
  Arg(const std::string& s) : kind_(Kind::kString), text_(s), type_("string") {}
  Arg(std::nullptr_t) : kind_(Kind::kNil), type_("<nil>") {}
  Arg(bool b) : kind_(Kind::kBool), type_("bool") { u_ = b ? 1 : 0; }
  Arg(char c) : kind_(Kind::kInt), type_("int32") { i_ = static_cast<unsigned char>(c); }
  Arg(const Error& e) : kind_(Kind::kError), text_(e.Text()), type_("*errors.errorString") {}

  template <std::signed_integral T>
    requires(!std::same_as<T, char>)
  Arg(T v) : kind_(Kind::kInt), type_(sizeof(T) == 8 ? "int64" : "int") {
    i_ = v;
  }
  template <std::unsigned_integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
  Arg(T v) : kind_(Kind::kUint), type_(sizeof(T) == 8 ? "uint64" : "uint") {
    u_ = v;
  }
  template <std::floating_point T>
  Arg(T v) : kind_(Kind::kFloat), type_(sizeof(T) == 4 ? "float32" : "float64") {
    f_ = static_cast<double>(v);
    bits_ = sizeof(T) == 4 ? 32 : 64;
  }
  // Anything else fmt can print is shown as that text.
  template <class T>
    requires(!std::convertible_to<T, std::string_view> && !std::is_arithmetic_v<T> &&
             !std::same_as<T, Error> && !std::same_as<T, std::nullptr_t> && fmt::is_formattable<T>::value)
  Arg(const T& v) : kind_(Kind::kOther), text_(fmt::format("{}", v)), type_("value") {}

  Kind kind() const { return kind_; }
  const std::string& text() const { return text_; }
  const std::string& type_name() const { return type_; }
  std::int64_t int_value() const { return i_; }
  std::uint64_t uint_value() const { return u_; }
  double float_value() const { return f_; }
  int float_bits() const { return bits_; }
  bool bool_value() const { return u_ != 0; }
  bool is_string() const { return kind_ == Kind::kString; }

 private:
  Kind kind_;
  std::string text_;
  std::string type_;
  std::int64_t i_ = 0;
  std::uint64_t u_ = 0;
  double f_ = 0;
  int bits_ = 64;
};

// The default (%v) form of one operand.
std::string FormatValue(const Arg& a);

// A float as Go's strconv.FormatFloat(v, verb, prec, bits) writes it, for the verbs
// 'e', 'E', 'f', 'g', 'G', 'x' and 'X'; prec -1 asks for the shortest digits that read
// back the same. 'g' with prec -1 is the form that %v uses ("1e+06", "1.7663e+09",
// "0.5"); 'x' writes a hexadecimal mantissa and binary exponent ("0x1.8p+01").
std::string FormatFloat(double v, char verb, int prec, int bits = 64);

// A text as Go's strconv.Quote writes it (non-printable code points and stray bytes
// escaped), and a code point as strconv.QuoteRune writes it ('a', '\n').
std::string Quote(std::string_view s);
std::string QuoteRune(char32_t r);

std::string SprintArgs(std::span<const Arg> args);
std::string SprintfArgs(std::string_view format, std::span<const Arg> args);

// What a format asks of its operands, read as SprintfArgs reads it: the operands its
// verbs and '*' widths and precisions use, and whether it names any by index ("%[2]s").
struct FormatNeeds {
  size_t count = 0;  // without indexes, the operands used in turn; with them, the highest one
  bool reordered = false;
};
constexpr FormatNeeds OperandsOf(std::string_view f) {
  FormatNeeds need;
  size_t argn = 0, i = 0;
  auto digits = [&](size_t& p) {
    while (p < f.size() && f[p] >= '0' && f[p] <= '9') ++p;
  };
  auto index = [&](size_t& p) {
    if (p >= f.size() || f[p] != '[') return;
    need.reordered = true;
    size_t close = f.find(']', p);
    if (close == std::string_view::npos) {
      p = f.size();
      return;
    }
    size_t n = 0;
    for (size_t j = p + 1; j < close && f[j] >= '0' && f[j] <= '9' && n < 1000000; ++j) n = n * 10 + (f[j] - '0');
    if (n >= 1) argn = n - 1;
    p = close + 1;
  };
  auto use = [&] {
    ++argn;
    if (argn > need.count) need.count = argn;
  };
  while (i < f.size()) {
    size_t pct = f.find('%', i);
    if (pct == std::string_view::npos) break;
    i = pct + 1;
    while (i < f.size() && (f[i] == '#' || f[i] == '0' || f[i] == '+' || f[i] == '-' || f[i] == ' ')) ++i;
    index(i);
    if (i < f.size() && f[i] == '*') ++i, use();
    else digits(i);
    if (i < f.size() && f[i] == '.') {
      ++i;
      index(i);
      if (i < f.size() && f[i] == '*') ++i, use();
      else digits(i);
    }
    index(i);
    if (i >= f.size()) break;
    auto lead = static_cast<unsigned char>(f[i]);
    i += lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : 4;  // the verb, one code point
    if (lead != '%') use();
  }
  return need;
}

// Whether n operands are what the format uses: all of them, none missing (with indexes,
// operands may go unused, as SprintfArgs reports no extra ones then).
constexpr bool FormatTakes(std::string_view format, size_t n) {
  FormatNeeds need = OperandsOf(format);
  return need.reordered ? need.count <= n : need.count == n;
}

// A format that is not known when the program is built (a table's text, a template's
// printf): it is filled as it is, and what does not fit shows in Go's texts
// ("%!s(MISSING)", "%!(EXTRA ...)").
struct RuntimeFormat {
  std::string_view text;
};
constexpr RuntimeFormat Runtime(std::string_view text) { return {text}; }

// Called, at build time, only for a format whose verbs do not match its operands; having no
// definition usable there, it stops the build at the call.
void FormatVerbsDoNotMatchTheOperands();

// A format for n operands. A text known when the program is built is checked then: a
// format that uses more or fewer operands than it is given does not compile. Other
// texts come through Runtime().
template <size_t N>
struct CheckedFormat {
  template <class S>
    requires std::convertible_to<const S&, std::string_view>
  consteval CheckedFormat(const S& s) : text(s) {
    if (!FormatTakes(text, N)) FormatVerbsDoNotMatchTheOperands();
  }
  constexpr CheckedFormat(RuntimeFormat r) : text(r.text) {}
  // No format ("" where a table row has none).
  constexpr CheckedFormat() = default;
  std::string_view text;
};

template <class... A>
std::string Sprint(const A&... a) {
  if constexpr (sizeof...(A) == 0) {
    return "";
  } else {
    const Arg args[] = {Arg(a)...};
    return SprintArgs(args);
  }
}

template <class... A>
std::string Sprintf(CheckedFormat<sizeof...(A)> format, const A&... a) {
  if constexpr (sizeof...(A) == 0) {
    return SprintfArgs(format.text, {});
  } else {
    const Arg args[] = {Arg(a)...};
    return SprintfArgs(format.text, args);
  }
}

}  // namespace tkctl::utils::gofmt
