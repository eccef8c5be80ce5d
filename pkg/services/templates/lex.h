// The lexer of the template language: plain text, and actions between "{{" and "}}"
// ("{{- " and " -}}" also trim the white space on that side; "{{/* ... */}}" is a
// comment and produces nothing).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tkctl::templates {

enum class Tok {
  kText,
  kLeftDelim,
  kRightDelim,
  kIdentifier,  // a function name
  kField,       // .a.b
  kVariable,    // $ or $x, with fields: $x.a.b
  kDot,         // .
  kString,      // "..." (text is the raw quoted form)
  kRawString,   // `...`
  kChar,        // 'x'
  kNumber,
  kBool,
  kNil,
  kKeyword,  // if else end range with break continue define template block
  kPipe,
  kLeftParen,
  kRightParen,
  kDeclare,  // :=
  kAssign,   // =
  kComma,
  kEOF,
  kError,  // text is the message
};

struct Token {
  Tok type = Tok::kEOF;
  std::string text;
  size_t pos = 0;  // byte offset in the template
  int line = 1;
  bool space_before = false;  // white space right before this token inside an action
};

// The tokens of a template, ending with kEOF or with one kError.
std::vector<Token> Lex(std::string_view input);

// The line and column (both from 1) of a byte offset.
void LineCol(std::string_view input, size_t pos, int* line, int* col);

}  // namespace tkctl::templates
