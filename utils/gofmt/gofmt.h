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
// Walks a format as SprintfArgs reads it, calling use(operand, verb) for each operand a
// directive takes: its verb, or '*' for a width or precision read from the operands.
template <class Use>
constexpr FormatNeeds WalkFormat(std::string_view f, Use&& use_of) {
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
  auto use = [&](char32_t verb) {
    use_of(argn, verb);
    ++argn;
    if (argn > need.count) need.count = argn;
  };
  while (i < f.size()) {
    size_t pct = f.find('%', i);
    if (pct == std::string_view::npos) break;
    i = pct + 1;
    while (i < f.size() && (f[i] == '#' || f[i] == '0' || f[i] == '+' || f[i] == '-' || f[i] == ' ')) ++i;
    index(i);
    if (i < f.size() && f[i] == '*') ++i, use('*');
    else digits(i);
    if (i < f.size() && f[i] == '.') {
      ++i;
      index(i);
      if (i < f.size() && f[i] == '*') ++i, use('*');
      else digits(i);
    }
    index(i);
    if (i >= f.size()) break;
    auto lead = static_cast<unsigned char>(f[i]);
    // The verb, one code point (a verb beyond ASCII stands for itself: no verb prints it).
    i += lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : 4;
    if (lead != '%') use(lead < 0x80 ? char32_t{lead} : char32_t{0xFFFD});
  }
  return need;
}
constexpr FormatNeeds OperandsOf(std::string_view f) {
  return WalkFormat(f, [](size_t, char32_t) {});
}

// Whether n operands are what the format uses: all of them, none missing (with indexes,
// operands may go unused, as SprintfArgs reports no extra ones then).
constexpr bool FormatTakes(std::string_view format, size_t n) {
  FormatNeeds need = OperandsOf(format);
  return need.reordered ? need.count <= n : need.count == n;
}

// What an operand is to the verbs, known from its C++ type when the program is built: the
// kinds of Arg, with a character (char) apart from the other integers, since only a
// character is meant to be printed as a quoted character literal (%q).
enum class OperandKind : unsigned char { kText, kBool, kChar, kInt, kUint, kFloat, kError, kNil, kOther };

template <class T>
consteval OperandKind OperandKindOf() {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::same_as<U, std::nullptr_t>) return OperandKind::kNil;
  else if constexpr (std::same_as<U, bool>) return OperandKind::kBool;
  else if constexpr (std::same_as<U, char>) return OperandKind::kChar;
  else if constexpr (std::is_convertible_v<const U&, std::string_view>) return OperandKind::kText;
  else if constexpr (std::signed_integral<U>) return OperandKind::kInt;
  else if constexpr (std::unsigned_integral<U>) return OperandKind::kUint;
  else if constexpr (std::floating_point<U>) return OperandKind::kFloat;
  else if constexpr (std::is_convertible_v<const U&, const Error&>) return OperandKind::kError;
  else return OperandKind::kOther;
}
template <class T>
inline constexpr OperandKind kOperandKindOf = OperandKindOf<T>();

// Whether a verb prints an operand of that kind, by Go's rules for its verbs: %v and %T
// print anything; texts take %s %q %x %X; booleans %t; integers %d %b %o %O %x %X %c %U
// (and %q a character only); floats %e %E %f %F %g %G %x %X; an error, or any other value
// shown as its text, what a text takes. A '*' width or precision takes a signed integer.
// nil stands for a value of any type that holds nothing (Go prints "%!s(<nil>)" for it, as
// meant), so every verb takes it; an unknown verb prints nothing.
constexpr bool VerbPrints(char32_t verb, OperandKind kind) {
  if (verb == 'v' || verb == 'T') return true;
  switch (kind) {
    case OperandKind::kText:
    case OperandKind::kError:
    case OperandKind::kOther: return verb == 's' || verb == 'q' || verb == 'x' || verb == 'X';
    case OperandKind::kBool: return verb == 't';
    case OperandKind::kChar:
      if (verb == 'q' || verb == '*') return true;
      [[fallthrough]];
    case OperandKind::kInt:
      if (verb == '*') return true;
      [[fallthrough]];
    case OperandKind::kUint:
      return verb == 'd' || verb == 'b' || verb == 'o' || verb == 'O' || verb == 'x' || verb == 'X' || verb == 'c' ||
             verb == 'U';
    case OperandKind::kFloat:
      return verb == 'e' || verb == 'E' || verb == 'f' || verb == 'F' || verb == 'g' || verb == 'G' || verb == 'x' ||
             verb == 'X';
    case OperandKind::kNil:
      return verb < 0x80 &&
             std::string_view("sqxXtdboOcUeEfFgG").find(static_cast<char>(verb)) != std::string_view::npos;
  }
  return false;
}

// Whether each directive of the format prints the operand it takes (operands past the
// ones given are the count check's business).
constexpr bool FormatPrints(std::string_view format, std::span<const OperandKind> kinds) {
  bool prints = true;
  WalkFormat(format, [&](size_t operand, char32_t verb) {
    if (operand < kinds.size() && !VerbPrints(verb, kinds[operand])) prints = false;
  });
  return prints;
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
// The same, for a verb that cannot print the kind of operand it is given ("%s" of a number,
// "%d" of a text).
void FormatVerbCannotPrintItsOperand();

// The build-time check of a literal format against operands of these kinds: the count,
// then each verb against its operand.
template <OperandKind... K>
consteval void CheckFormat(std::string_view text) {
  if (!FormatTakes(text, sizeof...(K))) FormatVerbsDoNotMatchTheOperands();
  if constexpr (sizeof...(K) > 0) {
    constexpr OperandKind kinds[] = {K...};
    if (!FormatPrints(text, kinds)) FormatVerbCannotPrintItsOperand();
  }
}

// A format for operands of these kinds. A text known when the program is built is checked
// then: a format that uses more or fewer operands than it is given, or a verb that cannot
// print its operand, does not compile. Other texts come through Runtime().
template <OperandKind... K>
struct KindedFormat {
  template <class S>
    requires std::convertible_to<const S&, std::string_view>
  consteval KindedFormat(const S& s) : text(s) {
    CheckFormat<K...>(text);
  }
  constexpr KindedFormat(RuntimeFormat r) : text(r.text) {}
  // No format ("" where a table row has none).
  constexpr KindedFormat() = default;
  std::string_view text;
};

// The format of a call with operands of types A... (a stored format names the types it is
// filled with: CheckedFormat<std::string> for one text).
template <class... A>
using CheckedFormat = KindedFormat<kOperandKindOf<A>...>;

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
std::string Sprintf(CheckedFormat<A...> format, const A&... a) {
  if constexpr (sizeof...(A) == 0) {
    return SprintfArgs(format.text, {});
  } else {
    const Arg args[] = {Arg(a)...};
    return SprintfArgs(format.text, args);
  }
}

}  // namespace tkctl::utils::gofmt
