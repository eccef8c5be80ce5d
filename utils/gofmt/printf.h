// The printf grammar with Go's verbs, for callers that bring values of their own: the
// caller adapts its values as Operands, and writes each one for a directive, using
// the writers below for texts, numbers and booleans. Mistakes in a format never fail:
// they show up in the text as "%!d(string=x)", "%!s(MISSING)", "%!(EXTRA int=1)",
// "%!(BADWIDTH)", "%!(BADPREC)", "%!d(BADINDEX)" or "%!(NOVERB)".
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tkctl::utils::gofmt {

// One directive: flags, width, precision and verb. For %v the '#' and '+' flags move
// to sharp_v (literal form) and plus_v (field names).
struct Directive {
  bool minus = false, plus = false, sharp = false, space = false, zero = false;
  int width = -1;
  int prec = -1;
  char verb = 'v';
  bool plus_v = false, sharp_v = false;
};

// The operands of one printf call.
class Operands {
 public:
  virtual ~Operands() = default;
  virtual size_t size() const = 0;
  // The operand's value when it is an integer (for '*' widths and precisions).
  virtual std::optional<int64_t> Integer(size_t i) const = 0;
  virtual bool IsNil(size_t i) const = 0;
  // Its type's name (%T and the texts of mistakes) and its default (%v) form.
  virtual std::string TypeName(size_t i) const = 0;
  virtual std::string Text(size_t i) const = 0;
  // The operand written for the directive; never called for %T or %%.
  virtual std::string Format(size_t i, const Directive& d) const = 0;
};

std::string SprintfOperands(std::string_view format, const Operands& operands);

// The text of a verb that does not fit the operand: "%!d(string=x)", "%!d(<nil>)".
std::string BadVerb(char verb, bool nil, std::string_view type_name, std::string_view text);

// Pads to the directive's width (blanks, or zeros after a sign when zero_ok and the
// '0' flag is set); widths count code points.
std::string Pad(std::string s, const Directive& d, bool zero_ok);

// Writers of one operand. Each returns nothing when the verb does not fit its kind.
// Integers: %v %d %x %X %o %O %b %c %q %U.
std::optional<std::string> FormatInteger(bool negative, uint64_t magnitude, const Directive& d);
// Floats (bits: 32 or 64): %v %e %E %f %F %g %G %x %X.
std::optional<std::string> FormatFloatVerb(double f, int bits, const Directive& d);
// Texts: %v %s %q %x %X (and %#v as a quoted text).
std::optional<std::string> FormatText(std::string_view s, const Directive& d);
// Booleans: %v %t.
std::optional<std::string> FormatBool(bool b, const Directive& d);

// UTF-8. DecodeRune reads one code point at s[pos], setting size to the bytes used; an
// invalid sequence gives 0xFFFD with size 1. AppendRune writes 0xFFFD for what is not
// a code point.
char32_t DecodeRune(std::string_view s, size_t pos, size_t* size);
void AppendRune(std::string& out, char32_t r);
size_t RuneCount(std::string_view s);

}  // namespace tkctl::utils::gofmt
