// HTTP route tables of RPC services. A binding (HTTP method, path template such as
// "/event/v1/{metadata.urlScope=project/*}/opalog", body) is compiled into the program an
// HTTP-to-RPC gateway runs over a request path's segments; a binding without a whole-request
// body also gets a query-parameter filter, the double-array trie of the field paths that its
// path sets and that query parameters therefore may not set. A service family's bindings are
// data (a table of Binding rows) compiled once into a RouteTable.
//
// Nothing in the program serves these routes: the tables exist so that the bindings are stated
// and checked in one place, and so that a path the client formats can be checked against the
// route it means to reach.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "utils/error.h"

namespace tkctl::log {
class Logger;
}

namespace tkctl::route {

// Op codes of a pattern's program; each op is a pair (code, operand).
enum OpCode : int {
  kNop = 0,      // dropped when the pattern is built
  kPush = 1,     // one path segment of any text
  kLitPush = 2,  // one segment equal to the literal pool[operand]
  kPushM = 3,    // all remaining segments (at most once)
  kConcatN = 4,  // join the top `operand` values with "/"
  kCapture = 5,  // bind the top value to the field path pool[operand]
};

struct Op {
  int code;
  int operand;
  bool operator==(const Op&) const = default;
};

// What the template compiler gives and the pattern builder takes: a flat list of op-code
// integers read in pairs, the pool of texts they refer to, and the verb after a final colon.
struct Program {
  int version = 1;
  std::vector<int> ops;
  std::vector<std::string> pool;
  std::string verb;
};

// Compiles a path template: a literal segment gives (2, its pool index), `*` (1, 0), `**`
// (3, 0); a variable {f=s1/.../sn} gives the ops of s1 ... sn, then (4, n) and (5, the pool
// index of f), a variable {f} the pattern `*`. The pool holds each distinct literal and field
// path once, in order of first use. Fails on a template that is not "/" followed by segments,
// or that holds `**` twice.
utils::Result<Program> CompileTemplate(std::string_view path_template);

// A compiled route pattern.
struct Pattern {
  std::vector<Op> ops;              // no-ops dropped; a capture's operand is its index in fields
  std::vector<std::string> pool;
  std::vector<std::string> fields;  // the captured field paths, in program order
  int stack_size = 0;               // the deepest stack the program reaches
  int tail_len = 0;                 // segments after a push-all-remaining op
  std::string verb;
  bool assume_colon_verb = true;    // a final ":text" of the last segment is taken as the verb
};

// Builds a pattern as the gateway runtime's builder does. An invalid program (version other
// than 1, an odd number of op integers, a pool index out of range, a second push-all op, a
// concatenation of less than one or more than the stack holds, a capture of an empty stack, an
// unknown op code) fails with "invalid pattern"; the reason goes to `logger` at info level.
utils::Result<Pattern> NewPattern(int version, std::span<const int> ops, std::vector<std::string> pool,
                                  std::string verb, bool assume_colon_verb = true, log::Logger* logger = nullptr);

// The field values a matched path sets: (field path, value) in capture order.
using Captures = std::vector<std::pair<std::string, std::string>>;

// Runs the pattern over a request path ("/event/v1/project/p1/opalog"): the captures when the
// whole path matches, nothing otherwise. Segments are taken as they stand (no unescaping).
std::optional<Captures> Match(const Pattern& p, std::string_view path);

// A query-parameter filter: a double-array trie over the dot-separated names of field paths.
// From state s (root 0) the name with code c leads to base[s] + c when check[base[s] + c] is
// s + 1; a path ends at s when check[base[s] + the number of names] is s + 1.
struct QueryFilter {
  std::map<std::string, int> encoding;
  std::vector<int> base;
  std::vector<int> check;
  bool operator==(const QueryFilter&) const = default;
};

// The filter of the field paths, in the order given (codes in order of first appearance).
QueryFilter NewQueryFilter(std::span<const std::string> paths);

// Whether the filter holds the query parameter's name (a field path, or a longer name below
// one): such a parameter is not applied to the request, whose path already sets that field.
bool Excludes(const QueryFilter& f, std::string_view param);

// One HTTP binding of a service operation.
struct Binding {
  const char* service;    // "AlertConfig"
  const char* operation;  // "UpdateAlertConfig"
  const char* method;     // "PUT"
  const char* path;       // the path template
  const char* body;       // "*": the whole request is the body; "": none
  bool filter;            // has a query-parameter filter (over the captured field paths)
};

struct Route {
  const Binding* binding;
  Pattern pattern;
  std::optional<QueryFilter> filter;
};

// A request matched to a route.
struct Found {
  const Route* route;
  Captures captures;
};

// The compiled bindings of a service family, in table order.
class RouteTable {
 public:
  // Compiles every row; an invalid row fails with "invalid pattern" (its reason to `logger`).
  static utils::Result<RouteTable> Compile(std::span<const Binding> bindings, log::Logger* logger = nullptr);
  // Compile, ending the process with exit status 1 on an invalid row, after the line
  // "Pattern initialization failed: <error>" (at fatal level through `logger`, or on standard
  // error without one): for tables that are constants of the program.
  static RouteTable MustCompile(std::span<const Binding> bindings, log::Logger* logger = nullptr);

  const std::vector<Route>& Routes() const { return routes_; }
  // The first route whose method and pattern match the request.
  std::optional<Found> Find(std::string_view method, std::string_view path) const;

 private:
  std::vector<Route> routes_;
};

}  // namespace tkctl::route
