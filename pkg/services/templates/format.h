// Text forms of values: the default form templates print ("map[a:1 b:2]", "[1 2 3]",
// floats as "1e+06"), print/println joining, and printf with the usual verbs
// (%v %+v %#v %T %s %q %d %x %X %o %b %c %U %e %f %g %t and flags, widths, precisions,
// argument indexes). Mistakes in a format never fail: they show up in the text as
// "%!d(string=x)", "%!s(MISSING)" or "%!(EXTRA int=1)".
#pragma once

#include <string>
#include <string_view>

#include "pkg/services/templates/value.h"
#include "utils/floatfmt.h"
#include "utils/gofmt/gofmt.h"
#include "utils/gofmt/printf.h"

namespace tkctl::templates {

// The default (%v) form of a value; null is "<nil>".
std::string ToText(const Value& v);

// The literal (%#v) form of a value.
std::string GoSyntax(const Value& v);

// Operands written in their default form; a blank between two operands when
// neither is a text.
std::string Sprint(Args args);
// Operands written in their default form, separated by blanks, with a line break.
std::string Sprintln(Args args);
std::string Sprintf(std::string_view format, Args args);

// A float in the %g form with the shortest precision that reads back the same
// ("1e+06", "0.0001", "1.5", "+Inf", "NaN").
inline std::string FormatFloat(double f) { return utils::floatfmt::General(f); }

// A double-quoted text with backslash escapes ("a\"b\n").
using utils::gofmt::Quote;

// The default text form of a time: "2006-01-02 15:04:05.999999999 -0700 MST".
std::string FormatTime(const Time& t);

// UTF-8 helpers. DecodeRune reads one code point at s[pos], setting size to the bytes
// used; an invalid sequence gives 0xFFFD with size 1.
using utils::gofmt::AppendRune;
using utils::gofmt::DecodeRune;

}  // namespace tkctl::templates
