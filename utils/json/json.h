// JSON text as the platform and its scripts expect it: keys in the order held (or
// sorted), `<`, `>` and `&` escaped by default, integers written exactly and floats
// in the shortest form that reads back, with an exponent only below 1e-6 or from 1e21.
// Values are held in nlohmann::ordered_json; its own dump() differs in all of these.
#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "utils/json/nlohmann.h"

#include "utils/error.h"

namespace tkctl::utils::json {

using Value = nlohmann::ordered_json;

struct WriteOptions {
  // Blanks per nesting level; 0 writes compact JSON on one line.
  int indent = 0;
  // Escape `<`, `>` and `&` as \u003c, \u003e and \u0026 (safe to embed in HTML).
  bool escape_html = true;
  // Write object members in byte order of their keys instead of the order held.
  bool sort_keys = false;
};

// The JSON text of a value. Fails for NaN and infinities, which JSON cannot carry
// ("json: unsupported value: NaN").
Result<std::string> Marshal(const Value& value, const WriteOptions& options = {});

// Appends `s` as a quoted JSON string. Control characters, `"` and `\` are escaped,
// U+2028 and U+2029 always, `<>&` when escape_html is on. Each byte that does not belong to
// well-formed UTF-8 is written as U+FFFD itself (its three bytes), the spelling every writer of
// the program gives that character: the text read back holds U+FFFD, which is written so again,
// and a bad byte and the character it stands for are never spelt two ways in one document.
void AppendQuoted(std::string& out, std::string_view s, bool escape_html = true);
std::string Quote(std::string_view s, bool escape_html = true);

// Shortest text that reads back to the same number: 1, 0.5, 1000000, 1e+21, 1e-7.
// NaN and infinities have no JSON form; they come out as NaN, +Inf and -Inf.
std::string FormatFloat64(double v);
// The same for a 32-bit float (shortest form that reads back as that float32).
std::string FormatFloat32(float v);
// Shortest digits, never an exponent: 1e21 is written 1000000000000000000000.
std::string FormatFloatPlain(double v);
// Appending forms of the two, for writers that build one buffer.
void AppendFloat64(std::string& out, double v);
void AppendFloat32(std::string& out, float v);

// Shortest text that reads back to the same number in the layout of a general (%g)
// format: exponent form when the decimal exponent is below -4 or at least 6, with at
// least two exponent digits: 123456, 1e+06, 0.0001, 1.5e-05. NaN and infinities come
// out as NaN, +Inf and -Inf. The 32-bit form uses the shortest digits of a float32.
std::string FormatFloatG(double v);
std::string FormatFloatG32(float v);
void AppendFloatG(std::string& out, double v);

// Reads one JSON text into the library's document a caller holds: Value (members in the order
// read, the default) or nlohmann::json (members in key order). Every reader of JSON text in the
// program reads here, so each follows one set of rules: a NUL byte anywhere is an error (the
// text of NulError), nesting deeper than kMaxNesting (limits.h) is refused with "json: exceeded
// max depth", each byte that is not UTF-8 reads as U+FFFD, integers that fit 64 bits stay
// exact, a key given twice keeps its last value, and an error is a value, "json: " and the
// reason, never an exception. The parser is compiled here once, not in each caller.
template <class Document = Value>
  requires std::same_as<Document, Value> || std::same_as<Document, nlohmann::json>
Result<Document> Parse(std::string_view text);

// The same, where a caller tells the document it can use by its shape alone: a text that does
// not read stands as null.
template <class Document = Value>
  requires std::same_as<Document, Value> || std::same_as<Document, nlohmann::json>
Document ParseOrNull(std::string_view text) {
  auto read = Parse<Document>(text);
  return read ? std::move(*read) : Document();
}

// True when the text is one valid JSON value (surrounding blanks allowed).
bool Valid(std::string_view text);

// A NUL byte anywhere in the text (raw, inside or outside a string) is an error for every
// reader, not the end of the text: the error Parse gives for it, naming where it stands;
// nothing when the text holds none. A reader of another library checks with it first.
std::optional<std::string> NulError(std::string_view text);

// Whether the bytes are well-formed UTF-8.
bool ValidUtf8(std::string_view text);
// The bytes with each one that is not part of well-formed UTF-8 (over-long forms, surrogate
// halves and cut sequences included) replaced by U+FFFD, as the platform's JSON reader reads a
// string holding them.
std::string ReplaceInvalidUtf8(std::string_view text);
// The bytes as an error text may quote them: well-formed UTF-8 as it stands, each byte that is
// no part of it (a stray or cut sequence) written as \xNN, so that a message never carries a
// broken character to the terminal.
std::string EscapeInvalidUtf8(std::string_view bytes);
// The character that starts at text[pos] as an error text quotes it: all its bytes when one
// UTF-8 character starts there, else that one byte as \xNN.
std::string CharAt(std::string_view text, size_t pos);
// An error of the parser underneath, the bytes it last read made whole: the parser stops on the
// first byte of a character that cannot stand where it is (after a backslash, in a literal), and
// its "last read: '...'" would end inside that character. The character is completed from
// `text` (the bytes the parser read, `read` of them so far) and anything still not UTF-8 is
// escaped as EscapeInvalidUtf8 does.
std::string ParserMessage(std::string_view what, std::string_view text, size_t read);

}  // namespace tkctl::utils::json
