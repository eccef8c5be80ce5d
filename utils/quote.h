// Quoting text that came from elsewhere (a server's error reply, say) into a message for
// the terminal: cut to a bounded length, so a huge reply never becomes a huge message, and
// with control characters written as escapes, so a reply cannot drive the terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tkctl::utils {

// How much of a reply body a message quotes.
inline constexpr size_t kQuotedBodyBytes = 4096;

// `text` as a message may show it: at most `limit` bytes of it (cut at a character
// boundary), followed by " ... (N more bytes)" when something was left out. Control
// characters (C0, DEL, C1) and bytes that are not UTF-8 are written as escapes: \n, \r,
// \t, and \xNN for the others; everything else, backslashes included, stays as it is.
std::string QuoteBody(std::string_view text, size_t limit = kQuotedBodyBytes);

// `text` with its control characters and bytes that are not UTF-8 written as escapes by the
// rule of QuoteBody, none of it cut: a table cell filled from a reply, which must not drive
// the terminal either. The invisible controls of the direction of text (U+061C, U+200E,
// U+200F, U+202A..U+202E, U+2066..U+2069) are escaped too, each of their bytes as \xNN, so a
// cell cannot read on screen in another order than its characters come. Text without such
// characters comes back byte for byte.
std::string EscapeControls(std::string_view text);

}  // namespace tkctl::utils
