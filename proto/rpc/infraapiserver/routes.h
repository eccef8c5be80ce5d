// The HTTP routes of the infrastructure API's services (Cluster, DebugClusterProvision,
// InspectCluster, Gateway) as data: one row per HTTP binding with its method, path template,
// body rule and query-parameter filter, the template compiler that turns a row into a route
// pattern (an op-code list over a string pool), the pattern matcher, and the double-array
// filter of the query parameters that a row's path already binds.
//
// This program serves none of the routes: the table describes the platform's API, and the
// client formats the paths it calls itself. The compiled rows are made once, on first use.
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

namespace tkctl::rpc::infraapiserver {

using utils::Result;

enum class HttpMethod : uint8_t { kGet, kPost, kPut, kDelete };
std::string_view HttpMethodName(HttpMethod m);

// Whether a row has a query-parameter filter: none (a body, or every request field is bound
// by the path), one over no field paths, or one over the row's captured field paths.
enum class FilterKind : uint8_t { kNone, kEmpty, kCaptures };

struct Route {
  uint8_t row;           // 1-based, in start-up order
  const char* service;   // "Cluster", "DebugClusterProvision", "InspectCluster", "Gateway"
  const char* method;    // "GetCluster"
  uint8_t binding;       // 0: the method's primary binding, 1: its additional one
  HttpMethod http;
  const char* path;      // the path template
  bool body;             // body "*": the whole request from the body, nothing from the query
  FilterKind filter;
};

// The 82 rows: services in declaration order, methods in declaration order, a method's
// primary binding before its additional one. Rows 1 to 67 belong to cluster.proto.
std::span<const Route> Routes();

// Op codes of a compiled route pattern.
enum OpCode : int {
  kOpNop = 0,
  kOpPush = 1,         // one segment of any text
  kOpLitPush = 2,      // one fixed segment (operand: pool index)
  kOpPushM = 3,        // any number of segments
  kOpConcatN = 4,      // joins the top n stack values with "/"
  kOpCapture = 5,      // binds the top of the stack to the field path (operand: pool index)
};

// A template turned into the compiler's inputs: pairs (code, operand) and the pool of its
// distinct literal segments and captured field paths, in order of first use.
struct TemplateOps {
  std::vector<int> ops;
  std::vector<std::string> pool;
};
// Fails with "invalid path template: <reason>" on a template outside the language.
Result<TemplateOps> ParseTemplate(std::string_view tmpl);

struct Pattern {
  std::vector<int> ops;                 // without no-op pairs
  std::vector<std::string> pool;
  std::vector<std::string> fields;      // captured field paths, in capture order
  int stack_size = 0;                   // the largest depth the ops reach
  int tail_len = 0;                     // segments after a push-many op
  std::string verb;
  bool assume_colon_verb = false;
};
// The route-pattern compiler: fails with "invalid pattern" for a version other than 1, an odd
// op list, a pool index out of range, a second push-many op, a concatenation of fewer than one
// segment, a stack that would go below zero, or an unknown op code.
Result<Pattern> CompilePattern(int version, std::span<const int> ops, std::span<const std::string> pool,
                               std::string_view verb, bool assume_colon_verb);

// The field bindings of a path (the part before any query) that the pattern matches, in
// capture order; none when it does not match. With assume_colon_verb a ":" after the first
// character of the last segment starts a verb, which must equal the pattern's.
using Bindings = std::vector<std::pair<std::string, std::string>>;
std::optional<Bindings> Match(const Pattern& p, std::string_view path);

// The query parameters a row must not apply because its path sets those fields: a
// double-array trie over the captured field paths split at ".".
struct QueryFieldFilter {
  std::map<std::string, int, std::less<>> encoding;  // name -> code; the terminator is size()
  std::vector<int> base;
  std::vector<int> check;
  // True when the parameter's dotted name begins with one of the filter's field paths.
  bool Excludes(std::string_view param) const;
};
QueryFieldFilter BuildFilter(std::span<const std::string> field_paths);

struct CompiledRoute {
  const Route* route;
  Pattern pattern;
  std::optional<QueryFieldFilter> filter;  // for rows whose filter is not kNone
};
// Every row compiled, once; a row that does not compile fails the whole set with
// "Pattern initialization failed: <error>".
Result<std::span<const CompiledRoute>> CompiledRoutes();

}  // namespace tkctl::rpc::infraapiserver
