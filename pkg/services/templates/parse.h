// The parse tree of a template and its parser.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/services/templates/value.h"
#include "utils/error.h"

namespace tkctl::templates {

enum class NodeType {
  kList,        // nodes
  kText,        // text
  kAction,      // pipe
  kIf,          // pipe, list, else_list
  kRange,       // pipe, list, else_list
  kWith,        // pipe, list, else_list
  kBreak,
  kContinue,
  kPipe,        // decls (variable names), is_assign, nodes (commands)
  kCommand,     // nodes (operands)
  kField,       // idents
  kVariable,    // text ($name), idents (fields after it)
  kChain,       // node (the term), idents
  kDot,
  kNil,
  kConstant,    // constant (bool, number or text)
  kIdentifier,  // text (function name)
};

struct Node {
  NodeType type = NodeType::kList;
  size_t pos = 0;  // byte offset in the template text
  std::string text;
  std::vector<std::string> idents;
  std::vector<std::unique_ptr<Node>> nodes;
  std::vector<std::string> decls;
  bool is_assign = false;
  std::unique_ptr<Node> pipe, list, else_list, node;
  Value constant;
};
using NodePtr = std::unique_ptr<Node>;

// The template source form of a node (for error messages).
std::string NodeString(const Node& n);

// Parses a template. `funcs` names the functions callable besides the built-ins; an
// unknown function name is a parse error. Errors read "template: NAME:LINE: message".
utils::Result<NodePtr> ParseTemplate(std::string_view name, std::string_view text,
                                     const FuncMap& funcs, const FuncMap& builtins);

// Reads a number constant as the template language writes it: decimal, 0x, 0o, 0b and
// legacy 0-prefixed octal integers, floats (decimal or hexadecimal), "_" between digits.
// Integers that fit 64 bits give plain integers, the rest floats.
utils::Result<Value> ParseNumber(std::string_view text);

// Reads a double-quoted text with escapes, a raw `text` or a 'c' character constant.
utils::Result<std::string> Unquote(std::string_view text);

}  // namespace tkctl::templates
