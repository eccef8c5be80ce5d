// The printer's one JSON writer and one YAML writer, inside the printer only: every printed
// form of a record, an object, a list or a reply is one of their styles, each with the bytes
// it has always had. The entries (printer.h, view.h) choose the style; commands never do.
#pragma once

#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "utils/error.h"
#include "utils/json/json.h"

namespace tkctl::printer {

// A JSON text a codec wrote, whole, or in parts: the value at [at, end) of `text` stands for
// `items`, the items' texts in order (no items: the text is whole).
struct Encoded {
  std::string_view text;
  size_t at = 0;
  size_t end = 0;
  std::span<const std::string_view> items = {};
};

namespace write {

enum class JsonStyle {
  kOneBlank,    // one blank per level, keys in the value's order, <>& escaped
  kTwoBlank,    // two blanks per level, <>& escaped
  kCompact,     // one line, <>& escaped
  kPretty,      // two blanks, short lists without objects on one line (written from the text's tokens)
  kSortedThree, // three blanks per level, keys sorted
  kFourBlank,   // the text re-indented with four blanks per level
};

enum class YamlStyle {
  kFieldOrder,  // keys in the value's order, long texts folded at 80 columns
  kSorted,      // keys sorted, two blanks
};

// The JSON of a value in a style, and a line break. Nothing is printed when the value has no
// JSON form (NaN, infinities); the error says why.
utils::Result<void> Json(const utils::json::Value& value, JsonStyle style, std::ostream& out);
// The same of a JSON text (the pretty style also of a text in parts); a text that is not
// JSON is an error, and the re-indented style then prints nothing.
utils::Result<void> Json(const Encoded& text, JsonStyle style, std::ostream& out);

// A list of `count` values given one at a time as their JSON texts, each made when it is
// written (the first that cannot be made ends the list with its error): the bytes of the whole
// list's value in the one-blank style, never held whole. Other styles are not written so.
struct JsonItems {
  size_t count = 0;
  std::function<utils::Result<std::string>(size_t index)> item;
};
utils::Result<void> Json(const JsonItems& list, JsonStyle style, std::ostream& out);

// The YAML of a value in a style. A value without a JSON form prints nothing in the sorted
// style, as the YAML of every reply goes through its JSON form first.
utils::Result<void> Yaml(const utils::json::Value& value, YamlStyle style, std::ostream& out);
// The sorted YAML of a JSON text, written from its tokens (a long list is not read into a
// value first).
utils::Result<void> Yaml(std::string_view text, std::ostream& out);

}  // namespace write
}  // namespace tkctl::printer
