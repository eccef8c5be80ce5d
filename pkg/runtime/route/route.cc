// Route patterns, query-parameter filters and route tables (route.h).
#include "pkg/runtime/route/route.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "pkg/runtime/log/log.h"
#include "utils/abort.h"

namespace tkctl::route {

namespace {

// Gives one more piece than there are separators and keeps the empty ones: "a//b" gives "a", "",
// "b", and "" gives one empty piece, so the result always has a last element. The pieces are views
// into `s`, whose text must outlive them.
std::vector<std::string_view> Split(std::string_view s, char sep) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    size_t slash = s.find(sep, start);
    if (slash == std::string_view::npos) {
      out.push_back(s.substr(start));
      return out;
    }
    out.push_back(s.substr(start, slash - start));
    start = slash + 1;
  }
}

int PoolIndex(std::vector<std::string>& pool, std::string_view text) {
  auto it = std::find(pool.begin(), pool.end(), text);
  if (it != pool.end()) return static_cast<int>(it - pool.begin());
  pool.emplace_back(text);
  return static_cast<int>(pool.size() - 1);
}

// The ops of one plain segment of a template or of a variable's pattern.
utils::Result<void> PlainSegment(std::string_view seg, Program& p, std::string_view tmpl) {
  // A double or final slash reaches this check as an empty segment. A nested variable such as
  // {x=a/{y}} is cut at its first closing brace and leaves "{y", refused for its brace.
  if (seg.empty() || seg.find_first_of("{}=") != std::string_view::npos)
    return utils::Failf("invalid path template {:?}: bad segment {:?}", tmpl, seg);
  if (seg == "*") {
    p.ops.insert(p.ops.end(), {kPush, 0});
  } else if (seg == "**") {
    // A pattern takes all remaining segments once (the builder refuses a second).
    for (size_t i = 0; i < p.ops.size(); i += 2)
      if (p.ops[i] == kPushM) return utils::Failf("invalid path template {:?}: ** appears twice", tmpl);
    p.ops.insert(p.ops.end(), {kPushM, 0});
  } else {
    p.ops.insert(p.ops.end(), {kLitPush, PoolIndex(p.pool, seg)});
  }
  return {};
}

// The caller gets the same short text for any bad program; the precise reason goes to the logger
// alone and is dropped when that is null.
utils::Result<Pattern> Invalid(log::Logger* logger, std::string_view reason) {
  if (logger) logger->Info(std::string(reason));
  return utils::Fail("invalid pattern");
}

}  // namespace

// Walks the template once with `pos` at the start of a segment and writes the ops in postfix
// order: the segments of a variable first, then the concat and capture that use their values.
utils::Result<Program> CompileTemplate(std::string_view tmpl) {
  if (tmpl.empty() || tmpl[0] != '/') return utils::Failf("invalid path template {:?}: no leading slash", tmpl);
  Program p;
  std::string_view rest = tmpl.substr(1);
  // The verb follows the last colon outside braces.
  size_t close = rest.rfind('}');
  // A colon inside braces belongs to the variable: "/a/{x=b:c}" has no verb, while "/a/{x}:run"
  // has the verb run.
  size_t colon = rest.rfind(':');
  if (colon != std::string_view::npos && (close == std::string_view::npos || colon > close)) {
    p.verb = std::string(rest.substr(colon + 1));
    rest = rest.substr(0, colon);
  }
  size_t pos = 0;
  // With `<=`, a position just past a final slash gets one more turn, in which the empty segment
  // is refused; "/" alone fails the same way.
  while (pos <= rest.size()) {
    if (pos < rest.size() && rest[pos] == '{') {
      size_t end = rest.find('}', pos);
      if (end == std::string_view::npos) return utils::Failf("invalid path template {:?}: unclosed variable", tmpl);
      std::string_view var = rest.substr(pos + 1, end - pos - 1);
      size_t eq = var.find('=');
      std::string_view field = var.substr(0, eq);
      std::string_view pattern = eq == std::string_view::npos ? std::string_view("*") : var.substr(eq + 1);
      if (field.empty() || field.find_first_of("/*") != std::string_view::npos)
        return utils::Failf("invalid path template {:?}: bad field path {:?}", tmpl, field);
      auto segs = Split(pattern, '/');
      for (auto s : segs)
        if (auto r = PlainSegment(s, p, tmpl); !r) return std::unexpected(r.error());
      p.ops.insert(p.ops.end(), {kConcatN, static_cast<int>(segs.size())});
      p.ops.insert(p.ops.end(), {kCapture, PoolIndex(p.pool, field)});
      pos = end + 1;
    } else {
      size_t end = rest.find('/', pos);
      if (end == std::string_view::npos) end = rest.size();
      if (auto r = PlainSegment(rest.substr(pos, end - pos), p, tmpl); !r) return std::unexpected(r.error());
      pos = end;
    }
    if (pos == rest.size()) break;
    // A plain segment stops at a slash or at the end, so only text right after a closing brace
    // fails here.
    if (rest[pos] != '/') return utils::Failf("invalid path template {:?}: text after a variable", tmpl);
    ++pos;
  }
  return p;
}

// Follows the stack depth of the program without a path, so that Match can use operands and pop
// values without testing them again.
utils::Result<Pattern> NewPattern(int version, std::span<const int> ops, std::vector<std::string> pool,
                                  std::string verb, bool assume_colon_verb, log::Logger* logger) {
  if (version != 1) return Invalid(logger, "unsupported version: " + std::to_string(version));
  if (ops.size() % 2 != 0) return Invalid(logger, "odd number of ops codes: " + std::to_string(ops.size()));
  Pattern p;
  int depth = 0;
  bool pushm = false;
  for (size_t i = 0; i < ops.size(); i += 2) {
    int code = ops[i], operand = ops[i + 1];
    switch (code) {
      // This continues the for loop, so a no-op never reaches the push_back below.
      case kNop: continue;
      case kPush:
        if (pushm) ++p.tail_len;
        ++depth;
        break;
      case kLitPush:
        if (operand < 0 || static_cast<size_t>(operand) >= pool.size())
          return Invalid(logger, "negative literal index: " + std::to_string(operand));
        if (pushm) ++p.tail_len;
        ++depth;
        break;
      case kPushM:
        if (pushm) return Invalid(logger, "pushM appears twice");
        pushm = true;
        ++depth;
        break;
      case kConcatN:
        if (operand <= 0) return Invalid(logger, "negative concat size: " + std::to_string(operand));
        // Takes `operand` values and gives one back: at depth 4 a concat of 2 goes to 2, then 3.
        // The check sits between the two steps because the final depth would hide a shortage of
        // one.
        depth -= operand;
        if (depth < 0) return Invalid(logger, "stack underflow");
        ++depth;
        break;
      case kCapture:
        if (operand < 0 || static_cast<size_t>(operand) >= pool.size())
          return Invalid(logger, "variable name index out of bound: " + std::to_string(operand));
        // The operand changes meaning here, from a pool index to an index in `fields`: a first
        // capture (5, 2) is stored as {5, 0}.
        p.fields.push_back(pool[operand]);
        operand = static_cast<int>(p.fields.size() - 1);
        if (--depth < 0) return Invalid(logger, "stack underflow");
        break;
      default: return Invalid(logger, "invalid opcode: " + std::to_string(code));
    }
    p.ops.push_back({code, operand});
    p.stack_size = std::max(p.stack_size, depth);
  }
  // Moved only after the loop, which reads the pool for bounds and field names.
  p.pool = std::move(pool);
  p.verb = std::move(verb);
  p.assume_colon_verb = assume_colon_verb;
  return p;
}

// Runs the ops once, with `pos` at the next unread segment and no backtracking. Pool indices and
// stack pops are not tested here, so a Pattern that NewPattern did not build must keep the same
// rules.
std::optional<Captures> Match(const Pattern& p, std::string_view path) {
  if (path.empty() || path[0] != '/') return std::nullopt;
  std::vector<std::string> comps;
  for (auto s : Split(path.substr(1), '/')) comps.emplace_back(s);
  std::string verb;
  if (p.assume_colon_verb) {
    // The last colon makes the cut: "a:b:run" leaves "a:b" and the verb "run".
    std::string& last = comps.back();
    if (size_t colon = last.rfind(':'); colon != std::string::npos) {
      verb = last.substr(colon + 1);
      last.resize(colon);
    }
  }
  if (verb != p.verb) {
    // A pattern with a verb needs exactly that verb. One without a verb gets the cut text put
    // back, so {alert.id} still captures "a:1".
    if (!p.verb.empty()) return std::nullopt;
    comps.back() += ":" + verb;  // the colon was part of the segment
  }
  std::vector<std::string> stack;
  Captures captures;
  size_t pos = 0;
  for (const Op& op : p.ops) {
    switch (op.code) {
      case kPush:
      case kLitPush:
        if (pos >= comps.size()) return std::nullopt;
        if (op.code == kLitPush && comps[pos] != p.pool[op.operand]) return std::nullopt;
        stack.push_back(comps[pos++]);
        break;
      case kPushM: {
        size_t end = comps.size() - std::min(comps.size(), static_cast<size_t>(p.tail_len));
        // An `end` equal to `pos` is allowed: the op then takes no segment and pushes empty text.
        if (end < pos) return std::nullopt;
        std::string all;
        for (size_t i = pos; i < end; ++i) all += (i > pos ? "/" : "") + comps[i];
        stack.push_back(std::move(all));
        pos = end;
        break;
      }
      case kConcatN: {
        size_t n = static_cast<size_t>(op.operand);
        size_t first = stack.size() - n;
        std::string joined = stack[first];
        for (size_t i = first + 1; i < stack.size(); ++i) joined += "/" + stack[i];
        stack.resize(first);
        stack.push_back(std::move(joined));
        break;
      }
      case kCapture:
        captures.emplace_back(p.fields[op.operand], std::move(stack.back()));
        stack.pop_back();
        break;
    }
  }
  // Segments left over mean that the pattern covers just the front of the path.
  if (pos != comps.size()) return std::nullopt;
  return captures;
}

// Turns each path into name codes, sorts these sequences and places the trie nodes recursively.
// Sorting puts sequences with a common prefix side by side, so a node is simply a range of them.
QueryFilter NewQueryFilter(std::span<const std::string> paths) {
  QueryFilter f;
  std::vector<std::vector<int>> seqs;
  for (const auto& path : paths) {
    std::vector<int> seq;
    for (auto name : Split(path, '.')) {
      // A name seen before keeps its code; a new one gets the map's size before the insertion, so
      // codes run from 0 without gaps.
      auto [it, added] = f.encoding.emplace(std::string(name), static_cast<int>(f.encoding.size()));
      seq.push_back(it->second);
    }
    seqs.push_back(std::move(seq));
  }
  if (seqs.empty()) return f;
  // One above the last name code, so it cannot be taken for a name. It marks where a path ends,
  // even one that is the prefix of another, and keeps seqs[i][depth] in range.
  const int terminator = static_cast<int>(f.encoding.size());
  for (auto& s : seqs) s.push_back(terminator);
  std::sort(seqs.begin(), seqs.end());
  auto need = [&](size_t at) {
    while (at >= f.base.size()) {
      // Both arrays grow together from n to 2n + 1 slots, filled with 0, which in `check` means
      // free.
      size_t grow = f.base.size() + 1;
      f.base.resize(f.base.size() + grow, 0);
      f.check.resize(f.check.size() + grow, 0);
    }
  };
  // Places the node at `pos` whose prefix is the first `depth` codes of seqs[lo, hi).
  auto place = [&](auto& self, size_t pos, size_t depth, size_t lo, size_t hi) -> void {
    std::vector<std::pair<int, std::pair<size_t, size_t>>> children;  // code, [lo, hi) of its sequences
    for (size_t i = lo; i < hi; ++i) {
      int c = seqs[i][depth];
      if (children.empty() || children.back().first != c) children.push_back({c, {i, i + 1}});
      else children.back().second.second = i + 1;
    }
    // Takes the first base whose child slots are all free; starting at 1 keeps slot 0 for the
    // root. For metadata.urlScope and metadata.name (codes 0 1 and 0 2, terminator 3) the first
    // path ends in slot 1 + 3 = 4, so the second must use base 2 and slot 5.
    int b = 1;
    for (;; ++b) {
      bool free = true;
      for (auto& ch : children) {
        need(static_cast<size_t>(b + ch.first));
        if (f.check[b + ch.first] != 0) free = false;
      }
      if (free) break;
    }
    need(pos);
    f.base[pos] = b;
    // All children are claimed before the descent, or a subtree could settle in a sibling's slot.
    // Storing the parent plus one tells the root, 0, from a free slot.
    for (auto& ch : children) f.check[b + ch.first] = static_cast<int>(pos) + 1;
    for (auto& ch : children)
      if (ch.first != terminator) self(self, static_cast<size_t>(b + ch.first), depth + 1, ch.second.first, ch.second.second);
  };
  place(place, 0, 0, 0, seqs.size());
  size_t last = f.check.size();
  while (last > 0 && f.check[last - 1] == 0) --last;
  f.base.resize(last);
  f.check.resize(last);
  return f;
}

// Tests for a path end after each name, so a longer name is held too but a mere prefix is not.
// With metadata.name alone, "metadata" reaches state 1, whose end slot 1 + 2 = 3 belongs to state
// 2; "metadata.name" reaches state 2 and matches.
bool Excludes(const QueryFilter& f, std::string_view param) {
  if (f.check.empty()) return false;
  const int n = static_cast<int>(f.check.size());
  int i = 0;
  auto at = [&](int s, int c) { return s < static_cast<int>(f.base.size()) ? f.base[s] + c : n; };
  for (auto name : Split(param, '.')) {
    auto code = f.encoding.find(std::string(name));
    if (code == f.encoding.end()) break;
    int j = at(i, code->second);
    if (j < 0 || j >= n || f.check[j] != i + 1) break;
    i = j;
    int end = at(i, static_cast<int>(f.encoding.size()));
    if (end >= 0 && end < n && f.check[end] == i + 1) return true;
  }
  return false;
}

// Stops at the first bad row. Each route keeps a pointer to its row, so `bindings` must outlive
// the table.
utils::Result<RouteTable> RouteTable::Compile(std::span<const Binding> bindings, log::Logger* logger) {
  RouteTable t;
  t.routes_.reserve(bindings.size());
  for (const Binding& b : bindings) {
    auto program = CompileTemplate(b.path);
    if (!program) return std::unexpected(program.error());
    auto pattern = NewPattern(program->version, program->ops, program->pool, program->verb, true, logger);
    if (!pattern) return std::unexpected(pattern.error());
    Route r{&b, std::move(*pattern), std::nullopt};
    // Reads the fields from r.pattern because *pattern has been moved from. A row that captures
    // nothing still gets a filter, an empty one.
    if (b.filter) r.filter = NewQueryFilter(r.pattern.fields);
    t.routes_.push_back(std::move(r));
  }
  return t;
}

RouteTable RouteTable::MustCompile(std::span<const Binding> bindings, log::Logger* logger) {
  auto t = Compile(bindings, logger);
  if (!t) {
    if (logger) logger->Fatalf("Pattern initialization failed: %v", t.error().Text());
    utils::ExitWith(1, "Pattern initialization failed: " + t.error().Text());
  }
  return std::move(*t);
}

// The first match wins, so a row with wildcards hides later rows for the same paths. The result
// points into routes_ and must not outlive the table.
std::optional<Found> RouteTable::Find(std::string_view method, std::string_view path) const {
  for (const Route& r : routes_) {
    if (method != r.binding->method) continue;
    if (auto c = Match(r.pattern, path)) return Found{&r, std::move(*c)};
  }
  return std::nullopt;
}

}  // namespace tkctl::route
