// A text-template engine. A template is text with actions between "{{" and "}}":
//
//   {{.a.b}}  {{$x := .a}}  {{$x = 2}}  {{if .a}}..{{else if .b}}..{{else}}..{{end}}
//   {{range $i, $v := .list}}..{{else}}..{{end}}   (maps range in sorted key order)
//   {{with .a}}..{{end}}  {{.a | printf "%05d"}}  {{(len .a) | print}}  {{call .f 1}}
//   {{- trims white space before, -}} trims after;  {{/* comments */}}
//
// Functions are called by name with blank-separated arguments; in a pipeline the value
// on the left becomes the last argument of the command on the right. Built-ins: and, or,
// not, len, index, slice, print, printf, println, eq, ne, lt, le, gt, ge, html, urlquery,
// call. A field on a map that lacks the key is an execution error by default.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "pkg/services/templates/parse.h"
#include "pkg/services/templates/value.h"
#include "utils/error.h"

namespace tkctl::templates {

// The most an execution writes by default: a few lines of template can ask for terabytes
// (ranges in ranges), which must fail as an error long before memory runs out.
inline constexpr size_t kDefaultMaxOutputBytes = size_t{64} << 20;

struct Options {
  // A field naming a key the map lacks fails the execution (otherwise it gives null).
  bool missing_key_error = true;
  // An execution whose output, or a text a function returns, would grow past this fails
  // with "rendered output exceeds the limit of <n> bytes".
  size_t max_output_bytes = kDefaultMaxOutputBytes;
  // Output written before this execution (by other templates of one render) that counts
  // against the same budget.
  size_t output_before = 0;
};

class Template {
 public:
  // Parses `text` as the template `name`; `funcs` are callable by name besides the
  // built-ins (and take precedence over them).
  static utils::Result<Template> Parse(std::string name, std::string_view text, FuncMap funcs = {},
                                       Options options = {});

  // Executes the template with `data` as dot and $. Errors read
  // "template: NAME:LINE:COL: executing "NAME" at <NODE>: message".
  utils::Result<std::string> Execute(const Value& data) const;

  const std::string& name() const { return name_; }

 private:
  friend class Executor;
  std::string name_;
  std::string text_;
  FuncMap funcs_;
  Options options_;
  std::shared_ptr<const Node> root_;
};

// The built-in functions.
const FuncMap& Builtins();

// Calls a function value with an argument count check; errors read
// "error calling NAME: cause".
utils::Result<Value> CallFunctionValue(const Function& f, Args args);

// Comparison helpers of eq/lt, also used by function libraries.
utils::Result<bool> ValuesEqual(const Value& a, const Value& b);
utils::Result<bool> ValuesLess(const Value& a, const Value& b);

}  // namespace tkctl::templates
