// Unicode rules for texts that checks compare and count: UTF-8 runes (a broken sequence
// counts as one byte, read as U+FFFD), Unicode white space, simple case folding.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tkctl::utils::unicode {

// The rune at s[i] (i < s.size()) and its length in bytes; a broken or cut sequence is one
// byte read as U+FFFD.
char32_t RuneAt(std::string_view s, size_t i, size_t* len);

// Unicode white space: the Latin-1 blanks (tab to carriage return, space, U+0085, U+00A0) and
// the white space of the Z categories and U+1680.
bool IsBlankRune(char32_t r);

// `s` without its leading and trailing white space.
std::string_view TrimBlanks(std::string_view s);
// Nothing but white space (or nothing at all).
inline bool IsBlank(std::string_view s) { return TrimBlanks(s).empty(); }

// The number of runes (a byte of a broken sequence counts as one).
size_t RuneCount(std::string_view s);

// Equal under Unicode simple case folding: rune by rune, two runes match when they are equal
// or have the same lower-case or upper-case mapping (so "K" matches the Kelvin sign, "S" the
// long s). Texts of different rune counts never match.
bool EqualFold(std::string_view a, std::string_view b);

}  // namespace tkctl::utils::unicode
