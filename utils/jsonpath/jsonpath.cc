/*
 * Picks values out of JSON in two ways. A query path is parsed by ParsePath into steps, with
 * ParseBracket and ParseFilter reading what stands in brackets, and Apply then runs the steps in
 * order over copies of the values; a filter has a path of its own, applied to each candidate, so
 * Apply and FilterMatches call each other. A dotted path is split by DottedSteps and followed by
 * GetPtr, which walks pointers without copying. Query paths report why they fail, dotted ones only
 * that nothing was found, which the text functions turn into empty text.
 */
#include "utils/jsonpath/jsonpath.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include <fmt/format.h>
#include "utils/strings.h"

namespace tkctl::utils::jsonpath {
namespace {

// One step of a query path.
struct Step {
  // The kind decides which fields count: key for kKey, the first of indexes for kIndex, all of
  // them for kUnion, from and to for kSlice, the last three for kFilter. ParsePath relies on kKey
  // being the default when it sets a plain key.
  enum Kind { kKey, kIndex, kAll, kUnion, kSlice, kFilter } kind = kKey;
  std::string key;
  std::vector<long> indexes;
  std::optional<long> from, to;
  // filter: @<path> [op literal]
  std::string filter_path;
  std::string op;
  Value literal;
};

std::optional<long> ToLong(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  long v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  // The conversion must reach the end of the text, so 1x is refused rather than read as 1.
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

// Only spaces are blanks in a path expression.
std::string TrimSpaces(std::string_view s) { return std::string(utils::Trim(s, " ")); }

Result<Value> ParseLiteral(std::string_view s) {
  // Text in matching quotes is taken as it stands, with no escapes read. Anything else must be a
  // JSON scalar: 2.5, true and null pass, a bare word or [1] is refused.
  const std::string t = TrimSpaces(s);
  if (t.size() >= 2 && (t.front() == '\'' || t.front() == '"') && t.back() == t.front()) {
    return Value(t.substr(1, t.size() - 2));
  }
  auto v = json::Parse(t);
  if (!v || v->is_structured()) return Failf("invalid literal in filter: {}", t);
  return *v;
}

Result<Step> ParseFilter(std::string_view body) {
  // body is "@.a.b op literal" or "@.a.b"
  Step st;
  st.kind = Step::kFilter;
  // Two-character operators come first, or @.n <= 5 would be split at < and leave "= 5" as its
  // literal.
  static const char* kOps[] = {"==", "!=", "<=", ">=", "<", ">"};
  size_t at = std::string_view::npos;
  std::string op;
  bool quoted = false;
  for (size_t i = 0; i < body.size() && at == std::string_view::npos; ++i) {
    // An operator inside quotes does not count, so @['a==b'] stays one path.
    if (body[i] == '\'' || body[i] == '"') quoted = !quoted;
    if (quoted) continue;
    for (const char* o : kOps) {
      if (body.substr(i).starts_with(o)) {
        at = i;
        op = o;
        break;
      }
    }
  }
  const std::string lhs = TrimSpaces(at == std::string_view::npos ? body : body.substr(0, at));
  if (lhs.empty() || lhs[0] != '@') return Failf("invalid filter: {}", body);
  st.filter_path = lhs.substr(1);
  if (at != std::string_view::npos) {
    st.op = op;
    auto lit = ParseLiteral(body.substr(at + op.size()));
    if (!lit) return Fail(lit.error());
    st.literal = *lit;
  }
  return st;
}

// Quoted keys and filters are recognised before the searches for a colon or comma, because they
// may contain either: ['a:b'] is a key, not a slice.
Result<Step> ParseBracket(std::string_view in) {
  Step st;
  const std::string body = TrimSpaces(in);
  if (body == "*" || body == ":") {
    st.kind = Step::kAll;
    return st;
  }
  if (body.size() >= 2 && (body.front() == '\'' || body.front() == '"') && body.back() == body.front()) {
    st.kind = Step::kKey;
    st.key = body.substr(1, body.size() - 2);
    return st;
  }
  // Cuts "?(" in front and ")" behind: ?(@.tag) has 8 characters, and the 5 from offset 2 are
  // @.tag.
  if (body.starts_with("?(") && body.ends_with(")")) return ParseFilter(std::string_view(body).substr(2, body.size() - 3));
  if (body.find(':') != std::string::npos) {
    st.kind = Step::kSlice;
    const size_t c = body.find(':');
    // Only the first colon splits, so in 1:3:2 the end is 3:2, which ToLong refuses.
    const std::string a = TrimSpaces(body.substr(0, c)), b = TrimSpaces(body.substr(c + 1));
    if (!a.empty()) {
      st.from = ToLong(a);
      if (!st.from) return Failf("invalid slice: [{}]", body);
    }
    if (!b.empty()) {
      st.to = ToLong(b);
      if (!st.to) return Failf("invalid slice: [{}]", body);
    }
    return st;
  }
  if (body.find(',') != std::string::npos) {
    st.kind = Step::kUnion;
    size_t start = 0;
    for (;;) {
      const size_t c = body.find(',', start);
      auto v = ToLong(std::string_view(body).substr(start, c == std::string::npos ? c : c - start));
      if (!v) return Failf("invalid index: [{}]", body);
      st.indexes.push_back(*v);
      if (c == std::string::npos) break;
      start = c + 1;
    }
    return st;
  }
  auto v = ToLong(body);
  if (!v) return Failf("invalid index: [{}]", body);
  st.kind = Step::kIndex;
  st.indexes.push_back(*v);
  return st;
}

// Steps of a path after its leading "$" (or "@" inside filters).
Result<std::vector<Step>> ParsePath(std::string_view p) {
  std::vector<Step> steps;
  size_t i = 0;
  while (i < p.size()) {
    if (p[i] == '.') {
      ++i;
      if (i < p.size() && p[i] == '.') return Fail("recursive descent (..) is not supported");
      const size_t start = i;
      while (i < p.size() && p[i] != '.' && p[i] != '[') ++i;
      if (i == start) return Failf("empty key in path");
      Step st;
      const std::string_view key = p.substr(start, i - start);
      if (key == "*") {
        st.kind = Step::kAll;
      } else {
        st.key = std::string(key);
      }
      steps.push_back(std::move(st));
    } else if (p[i] == '[') {
      // Find the matching "]" outside quotes (filters may hold brackets in texts).
      size_t j = i + 1;
      // Starts at 1 for the bracket already passed. Nested brackets, as in [?(@.tags[0] == 'x')],
      // raise and lower it, and j stops on the one that brings it to 0.
      int depth = 1;
      char quote = 0;
      for (; j < p.size(); ++j) {
        const char c = p[j];
        if (quote) {
          if (c == quote) quote = 0;
          continue;
        }
        if (c == '\'' || c == '"') quote = c;
        if (c == '[') ++depth;
        if (c == ']' && --depth == 0) break;
      }
      if (j >= p.size()) return Fail("unclosed [ in path");
      auto st = ParseBracket(p.substr(i + 1, j - i - 1));
      if (!st) return Fail(st.error());
      steps.push_back(std::move(*st));
      i = j + 1;
    } else {
      return Failf("unexpected '{}' in path", p[i]);
    }
  }
  return steps;
}

// The comparison `op` of two values of one ordered type; any operator not named is ">=".
template <class T>
bool CompareOrdered(const T& x, const std::string& op, const T& y) {
  if (op == "==") return x == y;
  if (op == "!=") return x != y;
  if (op == "<") return x < y;
  if (op == "<=") return x <= y;
  if (op == ">") return x > y;
  return x >= y;
}

bool Compare(const Value& a, const std::string& op, const Value& b) {
  if (a.is_number() && b.is_number()) {
    // Whole numbers are tested for equality as integers, since as doubles 9007199254740993 and
    // 9007199254740992 would be equal. Ordering, and pairs with a float, go through double.
    if (a.is_number_integer() && b.is_number_integer() && (op == "==" || op == "!=")) {
      return (a == b) == (op == "==");
    }
    return CompareOrdered(a.get<double>(), op, b.get<double>());
  }
  if (a.is_string() && b.is_string())
    return CompareOrdered(a.get_ref<const std::string&>(), op, b.get_ref<const std::string&>());
  // Other pairs, mixed kinds included, can be equal or not but have no order, so true > false does
  // not match.
  if (op == "==") return a == b;
  if (op == "!=") return a != b;
  return false;
}

Result<Value> Apply(const std::vector<Step>& steps, const Value& root);

// A failure is no match rather than an error of the whole lookup, so items without the key drop
// out. Without an operator, finding the path is enough, even when the value is null or false.
bool FilterMatches(const Step& st, const Value& item) {
  auto path = ParsePath(st.filter_path);
  if (!path) return false;
  auto v = Apply(*path, item);
  if (!v) return false;
  if (st.op.empty()) return true;
  return Compare(*v, st.op, st.literal);
}

// Applies one step to one value; `multi` tells whether the result is a list of
// selections rather than one value.
Result<Value> ApplyStep(const Step& st, const Value& v, bool& multi) {
  switch (st.kind) {
    case Step::kKey: {
      if (!v.is_object()) return Failf("key error: {} not found in object", st.key);
      auto it = v.find(st.key);
      if (it == v.end()) return Failf("key error: {} not found in object", st.key);
      return *it;
    }
    case Step::kIndex: {
      if (!v.is_array()) return Fail("object is not a list");
      long idx = st.indexes[0];
      const long n = static_cast<long>(v.size());
      // A negative index counts from the end: in a list of 3, -1 becomes 2, while -4 becomes -1
      // and is refused. The message shows the index as written.
      if (idx < 0) idx += n;
      if (idx < 0 || idx >= n) return Failf("index out of range: len: {}, idx: {}", n, st.indexes[0]);
      return v[static_cast<size_t>(idx)];
    }
    case Step::kAll: {
      multi = true;
      Value out = Value::array();
      if (v.is_array() || v.is_object()) {
        for (const auto& e : v) out.push_back(e);
        return out;
      }
      return Fail("object is not a list");
    }
    case Step::kUnion: {
      if (!v.is_array()) return Fail("object is not a list");
      multi = true;
      Value out = Value::array();
      const long n = static_cast<long>(v.size());
      // Results follow the order written, so [2,0] gives the third element first; one index out of
      // range fails the step.
      for (long idx : st.indexes) {
        const long k = idx < 0 ? idx + n : idx;
        if (k < 0 || k >= n) return Failf("index out of range: len: {}, idx: {}", n, idx);
        out.push_back(v[static_cast<size_t>(k)]);
      }
      return out;
    }
    case Step::kSlice: {
      if (!v.is_array()) return Fail("object is not a list");
      multi = true;
      const long n = static_cast<long>(v.size());
      long a = st.from.value_or(0), b = st.to.value_or(n);
      // Unlike an index, a slice never fails for its range: with 3 elements, [-5:2] becomes -2 to
      // 2, is clamped to 0 to 2 and yields the first two. An end at or before the start yields an
      // empty list.
      if (a < 0) a += n;
      if (b < 0) b += n;
      a = std::clamp(a, 0L, n);
      b = std::clamp(b, 0L, n);
      Value out = Value::array();
      for (long k = a; k < b; ++k) out.push_back(v[static_cast<size_t>(k)]);
      return out;
    }
    case Step::kFilter: {
      if (!v.is_array() && !v.is_object()) return Fail("object is not a list");
      multi = true;
      Value out = Value::array();
      for (const auto& e : v) {
        if (FilterMatches(st, e)) out.push_back(e);
      }
      return out;
    }
  }
  return Fail("bad step");
}

Result<Value> Apply(const std::vector<Step>& steps, const Value& root) {
  Value cur = root;
  // Once a step sets this it stays set, and cur is then the list of selections, not a list of the
  // document: in $.a[*][0] the [0] picks from each element of a, not the first selection.
  bool multi = false;
  for (const Step& st : steps) {
    if (!multi) {
      auto next = ApplyStep(st, cur, multi);
      if (!next) return next;
      cur = std::move(*next);
      continue;
    }
    // After a selection of several values, each step applies to every selected value;
    // values the step does not fit are left out.
    Value out = Value::array();
    for (const auto& e : cur) {
      bool inner = false;
      auto next = ApplyStep(st, e, inner);
      if (!next) continue;
      if (inner) {
        // Selections within selections are joined into one flat list: [*][*] on [[1,2],[3]] gives
        // [1,2,3].
        for (auto& x : *next) out.push_back(std::move(x));
      } else {
        out.push_back(std::move(*next));
      }
    }
    cur = std::move(out);
  }
  return cur;
}

// The result points into root or at scratch, so it holds only while both live and stay unchanged.
// The caller lends scratch because a list's length is no value of the document and needs a place
// to stand.
const Value* GetPtr(const Value& root, std::span<const std::string> parts, Value& scratch) {
  const Value* cur = &root;
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    if (cur->is_object()) {
      auto it = cur->find(part);
      if (it == cur->end()) return nullptr;
      cur = &*it;
    } else if (cur->is_array()) {
      // Only on a list and as the last step; on an object # is an ordinary key.
      if (part == "#" && i + 1 == parts.size()) {
        scratch = Value(static_cast<int64_t>(cur->size()));
        return &scratch;
      }
      auto idx = ToLong(part);
      // ToLong accepts blanks and a minus sign, so the digit test is needed to refuse " 1" and
      // "-0".
      if (!idx || *idx < 0 || part.find_first_not_of("0123456789") != std::string::npos ||
          static_cast<size_t>(*idx) >= cur->size()) {
        return nullptr;
      }
      cur = &(*cur)[static_cast<size_t>(*idx)];
    } else {
      return nullptr;
    }
  }
  return cur;
}

const Value* GetPtr(const Value& root, std::string_view path, Value& scratch) {
  // DottedSteps gives one empty step for an empty path, which would otherwise look up the key "".
  if (path.empty()) return nullptr;
  return GetPtr(root, DottedSteps(path), scratch);
}

}  // namespace

Result<Value> Lookup(const Value& root, std::string_view path) {
  if (path.empty() || path[0] != '$') return Failf("path must start with $: {}", path);
  auto steps = ParsePath(path.substr(1));
  if (!steps) return Fail(steps.error());
  return Apply(*steps, root);
}

std::optional<Value> Get(const Value& root, std::string_view path) {
  Value scratch;
  const Value* v = GetPtr(root, path, scratch);
  if (v == nullptr) return std::nullopt;
  return *v;
}

bool Exists(const Value& root, std::string_view path) {
  Value scratch;
  return GetPtr(root, path, scratch) != nullptr;
}

std::string GetText(std::string_view json_text, std::string_view path) {
  auto root = json::Parse(json_text);
  if (!root) return "";
  return ValueText(*root, path);
}

std::string ValueText(const Value& root, std::string_view path) {
  Value scratch;
  const Value* v = GetPtr(root, path, scratch);
  return v != nullptr ? ValueText(*v) : "";
}

std::string ValueText(const Value& root, std::span<const std::string> steps) {
  Value scratch;
  const Value* v = GetPtr(root, steps, scratch);
  return v != nullptr ? ValueText(*v) : "";
}

std::string ValueText(const Value& v) {
  switch (v.type()) {
    case Value::value_t::string:
      return v.get<std::string>();
    case Value::value_t::null:
      return "";
    case Value::value_t::boolean:
      return v.get<bool>() ? "true" : "false";
    case Value::value_t::number_float:
      return json::FormatFloatPlain(v.get<double>());
    default: {
      // Integers, lists and objects arrive here; a value that Marshal refuses gives the empty
      // text.
      auto text = json::Marshal(v);
      return text ? *text : "";
    }
  }
}

std::vector<std::string> DottedSteps(std::string_view path) {
  // Starts with one empty step, so n unescaped points give n + 1 steps, empty ones included: "a."
  // gives "a" and "".
  std::vector<std::string> steps(1);
  for (size_t i = 0; i < path.size(); ++i) {
    // The character after a backslash is taken literally, whatever it is; a backslash at the very
    // end has nothing to escape and is kept.
    if (path[i] == '\\' && i + 1 < path.size()) {
      steps.back() += path[++i];
    } else if (path[i] == '.') {
      steps.emplace_back();
    } else {
      steps.back() += path[i];
    }
  }
  return steps;
}

}  // namespace tkctl::utils::jsonpath
