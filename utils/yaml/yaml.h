// YAML reading into the JSON DOM and YAML writing from it.
//
// Every YAML text the program reads goes through Load/LoadAll: libyaml gives the syntax, the
// text must be UTF-8, nesting is bounded and what aliases expand to is bounded in nodes and
// bytes, so a small hostile text cannot take much time or memory. Plain scalars are
// resolved by the YAML 1.1 rules resource files have always been read with (or by rules
// the caller gives): yes/no/on/off/y/n are
// booleans, 0x.., 0o.., 0b.. and leading-zero octal are integers, .inf/.nan are
// floats, ~ and null are null. Quoted and block scalars are always strings.
//
// Writing is block style with keys sorted naturally (a2 before a10), list items at
// the level of their key, and any text that would read back as another type (yes,
// 010, 1e3, null, "", ...) quoted.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "utils/error.h"
#include "utils/json/json.h"
#include "utils/json/limits.h"

namespace tkctl::utils::yaml {

using Value = json::Value;

// How the plain scalars of one document that did not resolve to texts were written, so
// that a reader that knows a value is meant as a text can take it as written (1.10 rather
// than 1.1, 007 rather than 7, yes rather than true). Places are JSON pointers into the
// loaded document ("/spec/version", "/tags/0"; "~" and "/" in keys as "~0" and "~1").
// Nulls are not kept, nor scalars with an explicit tag (!!int 5 is meant as a number).
// Aliases and merged keys ("<<") carry the spellings of what they copy.
struct PlainTexts {
  // Place of a number or boolean -> the scalar as written.
  std::map<std::string, std::string, std::less<>> values;
  // Place of a member whose key was a number or boolean (its key as the document holds it,
  // "/labels/1.1") -> the key as written ("1.10").
  std::map<std::string, std::string, std::less<>> keys;

  // The spelling at a place, or null.
  const std::string* ValueAt(std::string_view pointer) const;
  const std::string* KeyAt(std::string_view pointer) const;
  bool empty() const { return values.empty() && keys.empty(); }
};

// The JSON pointer of a member or element below `pointer`.
std::string PointerTo(std::string_view pointer, std::string_view key);
std::string PointerTo(std::string_view pointer, size_t index);

// Collections nested deeper than this are refused: the one limit of every JSON reader too.
inline constexpr size_t kMaxNesting = static_cast<size_t>(json::kMaxNesting);

// One scalar as the document writes it.
struct ScalarNode {
  std::string_view text;
  std::string_view tag;  // the resolved tag ("tag:yaml.org,2002:int", "!"); empty when none
  bool plain = true;     // written without quotes and not as a block scalar
};

// Conversion rules of a reader that must give what another converter gives, in place of
// the YAML 1.1 rules below: `resolve` makes each scalar's value (an error fails the read),
// `key` the text of a mapping key whose value is not a text. Unset, the built-in rules apply.
struct ScalarRules {
  std::function<Result<Value>(const ScalarNode&)> resolve;
  std::function<std::string(const Value&)> key;
  explicit operator bool() const { return static_cast<bool>(resolve); }
};

struct LoadOptions {
  // YAML 1.1 booleans (yes/no/on/off/y/n). Off, only true and false are booleans and
  // the other words stay texts, so that a text such as "NO" or "y" survives a
  // re-encoding of a document whose field types are not known yet.
  bool yaml11_booleans = true;
  // When set, receives the spellings of each document read, in stream order (Load: of the
  // first document only; nothing when there is none). Without it nothing is kept.
  std::vector<PlainTexts>* plain_texts = nullptr;
  // Scalar conversion in place of the built-in one (yaml11_booleans then has no effect).
  ScalarRules scalars = {};
};

// What a stream builds is bounded, each alias's copy and each anchored value's copy counted
// in full: at most 250,000 nodes plus 2 per byte of text, and 16 MiB of texts and keys plus
// 4 bytes per byte of text. Past either, the read fails with "yaml: document contains
// excessive aliasing: it expands past N nodes" (or "N bytes"), before the copy is made.
//
// Every document of a YAML stream. An empty stream (or only blanks and comments)
// has no documents; an empty document between two "---" or after a trailing "---"
// is null. Errors read "yaml: line N: reason" (for text that is not UTF-8, "yaml: invalid
// UTF-8 at byte N: reason").
Result<std::vector<Value>> LoadAll(std::string_view text, const LoadOptions& options = {});

// The first document of a stream; null when there is none.
Result<Value> Load(std::string_view text, const LoadOptions& options = {});

// The value a plain (unquoted) scalar stands for under YAML 1.1.
Value ResolvePlain(std::string_view text, const LoadOptions& options = {});
// Whether the text is one of the words ResolvePlain reads as something other than a text under
// some options (booleans, nulls, NaN and the infinities). A text that starts with a letter and
// is none of them resolves to itself.
bool IsResolverWord(std::string_view text);

// How the writer lays out floating-point numbers (both shortest round-trip digits).
enum class FloatLayout {
  kJson,     // as the JSON writer: exponent only below 1e-6 or from 1e21 (1e-7, 1000000)
  kGeneral,  // as a %g: exponent when the decimal exponent is below -4 or at least 6,
             // with two exponent digits at least (1e-05, 0.0001, 123456, 1e+06)
};

// How texts that cannot stand plain are written.
enum class TextStyle {
  kShortest,  // single quotes where they do, double quotes where escapes are needed, texts
              // of several lines as literal blocks
  kDouble,    // always double quotes, and plain only when no indicator character (nor = or ~)
              // begins the text: the form resource documents have always been written in
};

struct EmitOptions {
  // Blanks per nesting level of mappings (2 for output, 4 for split documents).
  int indent = 2;
  // Natural key order; off keeps the order the object holds (record field order).
  bool sort_keys = true;
  // Sorted keys in byte order rather than natural order.
  bool byte_order = false;
  // Of a key an object holds more than once (a document read with repeated keys kept), only
  // the first member is written.
  bool first_of_repeated_keys = false;
  // Long plain texts are folded at blanks past this column (0: never).
  int width = 80;
  // Layout of floating-point numbers.
  FloatLayout floats = FloatLayout::kJson;
  TextStyle texts = TextStyle::kShortest;
  // The value the output's reader gives a plain scalar, when it resolves plain scalars by rules
  // of its own: a text is written plain only when this gives it back as that text. Unset, the
  // YAML 1.1 rules of ResolvePlain with timestamps and sexagesimal floats.
  std::function<Value(std::string_view)> resolve_plain = {};
};

// The YAML text of one document, ending in a line break. Never fails: NaN and
// infinities are written as .nan, .inf and -.inf.
std::string Marshal(const Value& value, const EmitOptions& options = {});

// The same text written a piece at a time by a writer that walks data of its own (a record,
// a JSON text) instead of building a Value first: the bytes Marshal gives the value those
// calls describe. A mapping or sequence is begun only when it has members (an empty one is
// the scalar EmptyMapping or EmptySequence); in a mapping each Key is followed by exactly one
// value. Keys go out in the order given: sort_keys and first_of_repeated_keys are the
// caller's to apply. Appends to `out`, which may be emptied between two values at a point
// where it ends a line.
class BlockWriter {
 public:
  BlockWriter(const EmitOptions& options, std::string& out) : o_(options), out_(out) {}

  void BeginMapping();
  void EndMapping() { stack_.pop_back(); }
  void BeginSequence();
  void EndSequence() { stack_.pop_back(); }
  void Key(std::string_view key);

  void Null() { Scalar("null"); }
  void Bool(bool v) { Scalar(v ? "true" : "false"); }
  void Int(int64_t v);
  void Uint(uint64_t v);
  void Float(double v);
  void Text(std::string_view text);
  void EmptyMapping() { Scalar("{}"); }
  void EmptySequence() { Scalar("[]"); }

 private:
  struct Level {
    bool mapping;
    int col;    // where the level's lines start
    bool dash;  // its first line starts with the "- " of the sequence item it is
  };
  // Where a scalar's continuation and block lines go, and whether a long one may fold.
  struct Room {
    int indent;
    bool fold;
  };
  // Starts a scalar at the place of the next value (after its key, after the "- " of an
  // item, or alone at the top).
  Room BeginScalar();
  void Scalar(std::string_view written);
  void LineStart(Level& level);
  void Styled(std::string_view s, int indent, bool allow_literal, bool fold);
  void Folded(std::string_view s, int indent, bool fold);
  void Literal(std::string_view s, int indent);

  const EmitOptions& o_;
  std::string& out_;
  std::vector<Level> stack_;
};

// The YAML text of the value a JSON text reads as: the bytes (and the errors) of Marshal of
// json::Parse, written from the text's tokens without building the value when the text
// allows.
Result<std::string> MarshalJsonText(std::string_view text, const EmitOptions& options = {});

// Key order of the writer: a2 before a10, non-letters before letters except after digits.
bool NaturalLess(std::string_view a, std::string_view b);

}  // namespace tkctl::utils::yaml
