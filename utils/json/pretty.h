// Re-indenting of JSON text token by token, so that numbers and strings keep the
// exact text they came with (a number is never re-read through a double), written as the
// text is read: no value tree is built.
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "utils/error.h"

namespace tkctl::utils::json {

struct PrettyOptions {
  // Text of one indentation level.
  std::string indent = "  ";
  // When above 0, an array holding no object (at any depth) is written on one line,
  // its values separated by ", ", as long as that line stays within this width.
  int width = 80;
};

// The text pretty-printed: one member or element per line, `{}` and `[]` for empty
// containers, ": " after keys. No line break at the end. Invalid JSON is an error (and so
// is nesting deeper than kMaxNesting).
Result<std::string> Pretty(std::string_view text, const PrettyOptions& options = {});

// The same text written to out as it is made, in pieces (the whole text is never held);
// nothing is written when the text is invalid. No line break at the end.
Result<void> PrettyTo(std::ostream& out, std::string_view text, const PrettyOptions& options = {});

// The same for a text given in parts: the array value at [at, end) of `text` stands for
// `items`, one value each, written one after the other as they would be inside the whole text
// (a long list is never joined into one text). Nothing is written when `text` is invalid; the
// items are texts the program's own writers made.
Result<void> PrettyItemsTo(std::ostream& out, std::string_view text, size_t at, size_t end,
                           std::span<const std::string_view> items, const PrettyOptions& options = {});

// Plain re-indentation with the given indent per level (no one-line arrays).
Result<std::string> Indent(std::string_view text, std::string_view indent);

// The text with all insignificant blanks removed.
Result<std::string> Compact(std::string_view text);

}  // namespace tkctl::utils::json
