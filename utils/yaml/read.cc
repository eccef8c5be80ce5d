// Reading: libyaml's event parser (the reference YAML 1.1 parser) gives the
// syntax; we resolve scalars and build the JSON DOM, in time and memory linear in the
// text: aliases are paid for from a budget before they are copied, and mapping members
// are found through a per-mapping index.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#include <fmt/format.h>
#include <map>
#include <yaml.h>

#include "utils/json/limits.h"
#include "utils/yaml/yaml.h"

namespace tkctl::utils::yaml {
namespace {

constexpr const char* kTagStr = "tag:yaml.org,2002:str";
constexpr const char* kTagInt = "tag:yaml.org,2002:int";
constexpr const char* kTagFloat = "tag:yaml.org,2002:float";
constexpr const char* kTagBool = "tag:yaml.org,2002:bool";
constexpr const char* kTagNull = "tag:yaml.org,2002:null";

bool IsDigitIn(char c, int base) {
  if (base == 16) return std::isxdigit(static_cast<unsigned char>(c)) != 0;
  return c >= '0' && c < '0' + base;
}

// Unsigned digits of an integer literal with Go's base-0 prefixes (0x, 0o, 0b and a
// leading 0 for octal). Nothing on overflow or a bad digit.
std::optional<uint64_t> ParseUnsignedBase0(std::string_view s) {
  int base = 10;
  if (s.size() >= 2 && s[0] == '0') {
    const char p = static_cast<char>(std::tolower(static_cast<unsigned char>(s[1])));
    if (p == 'x') {
      base = 16, s.remove_prefix(2);
    } else if (p == 'o') {
      base = 8, s.remove_prefix(2);
    } else if (p == 'b') {
      base = 2, s.remove_prefix(2);
    } else {
      base = 8, s.remove_prefix(1);
    }
  }
  if (s.empty()) return std::nullopt;
  uint64_t v = 0;
  for (char c : s) {
    if (!IsDigitIn(c, base)) return std::nullopt;
    const int d = std::isdigit(static_cast<unsigned char>(c))
                      ? c - '0'
                      : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
    if (v > (std::numeric_limits<uint64_t>::max() - static_cast<uint64_t>(d)) / static_cast<uint64_t>(base)) {
      return std::nullopt;
    }
    v = v * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
  }
  return v;
}

// ^[-+]?(\.[0-9]+|[0-9]+(\.[0-9]*)?)([eE][-+]?[0-9]+)?$
bool IsYamlFloat(std::string_view s) {
  size_t i = 0;
  auto digits = [&] {
    const size_t start = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    return i > start;
  };
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
  if (i < s.size() && s[i] == '.') {
    ++i;
    if (!digits()) return false;
  } else {
    if (!digits()) return false;
    if (i < s.size() && s[i] == '.') {
      ++i;
      digits();
    }
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    if (!digits()) return false;
  }
  return i == s.size();
}

std::optional<double> ParseFloat(std::string_view s) {
  const std::string text(s);
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size()) return std::nullopt;
  if (std::isinf(v)) return std::nullopt;  // out of range: stays a text
  return v;
}

// Keys become texts the way YAML-to-JSON conversion has them: a key `yes` is
// "true", a key `010` is "8".
std::string KeyText(const Value& v) {
  switch (v.type()) {
    case Value::value_t::string:
      return v.get<std::string>();
    case Value::value_t::boolean:
      return v.get<bool>() ? "true" : "false";
    case Value::value_t::null:
      return "null";
    case Value::value_t::number_float:
      return json::FormatFloat64(v.get<double>());
    default:
      return v.dump();
  }
}

// What building a value costs: its nodes and the bytes of its texts and keys.
struct Cost {
  size_t nodes = 0;
  size_t bytes = 0;
  Cost& operator+=(const Cost& o) {
    nodes += o.nodes;
    bytes += o.bytes;
    return *this;
  }
};

// Appends "/key" to a JSON pointer, with "~" and "/" escaped.
void AppendToken(std::string* out, std::string_view key) {
  *out += '/';
  for (char c : key) {
    if (c == '~') *out += "~0";
    else if (c == '/') *out += "~1";
    else *out += c;
  }
}

// Calls fn(entry) for each entry of m at `at` or below it ("/a" and "/a/..", not "/ab").
template <class Map, class Fn>
void EachUnder(Map& m, std::string_view at, Fn fn) {
  for (auto it = m.lower_bound(at); it != m.end() && std::string_view(it->first).starts_with(at);) {
    auto next = std::next(it);
    if (it->first.size() == at.size() || it->first[at.size()] == '/') fn(it);
    it = next;
  }
}

std::string_view Str(const yaml_char_t* p) {
  return p == nullptr ? std::string_view() : std::string_view(reinterpret_cast<const char*>(p));
}

// Builds the values of a stream from libyaml's events, without recursion.
class Builder {
 public:
  Builder(size_t input_size, const LoadOptions& options)
      : options_(options),
        budget_{kBaseNodes + 2 * input_size, kBaseBytes + 4 * input_size},
        limit_(budget_),
        text_budget_((size_t{1} << 20) + 64 * input_size) {}

  // Feeds one event; an error ends the build.
  Result<bool> Event(const yaml_event_t& e) {
    switch (e.type) {
      case YAML_DOCUMENT_START_EVENT:
        anchors_.clear();
        root_.reset();
        texts_ = PlainTexts();
        return true;
      case YAML_DOCUMENT_END_EVENT:
        docs_.push_back(root_ ? std::move(*root_) : Value(nullptr));
        root_.reset();
        if (keep_) texts_of_docs_.push_back(std::move(texts_));
        return true;
      case YAML_SCALAR_EVENT:
        return Scalar(e);
      case YAML_ALIAS_EVENT: {
        const std::string name(Str(e.data.alias.anchor));
        auto it = anchors_.find(name);
        if (it == anchors_.end()) return Failf("yaml: unknown anchor '{}' referenced", name);
        // The copy is paid for before it is made.
        if (auto s = Spend(it->second.cost); !s) return s;
        return Deliver(Value(it->second.value), it->second.cost, "", false, false,
                       keep_ ? &it->second.texts : nullptr);
      }
      case YAML_SEQUENCE_START_EVENT:
      case YAML_MAPPING_START_EVENT: {
        if (stack_.size() >= kMaxNesting) {
          return Failf("yaml: exceeded max depth of nesting ({} levels)", kMaxNesting);
        }
        if (auto s = Spend({1, 0}); !s) return s;
        Frame f;
        f.value = e.type == YAML_MAPPING_START_EVENT ? Value::object() : Value::array();
        f.anchor = std::string(Str(e.type == YAML_MAPPING_START_EVENT ? e.data.mapping_start.anchor
                                                                     : e.data.sequence_start.anchor));
        if (keep_) {
          f.place_len = place_.size();
          AppendStep(&place_);
        }
        stack_.push_back(std::move(f));
        return true;
      }
      case YAML_SEQUENCE_END_EVENT:
      case YAML_MAPPING_END_EVENT: {
        Frame f = std::move(stack_.back());
        stack_.pop_back();
        if (keep_) place_.resize(f.place_len);
        return Deliver(std::move(f.value), f.cost, f.anchor, true, false, nullptr);
      }
      default:
        return true;
    }
  }

  std::vector<Value> TakeDocuments() { return std::move(docs_); }
  std::vector<PlainTexts> TakeTexts() { return std::move(texts_of_docs_); }

 private:
  struct Frame {
    Value value;
    std::string anchor;
    std::optional<std::string> key;  // a mapping's key waiting for its value
    bool merge = false;              // ... when that key was "<<"
    // Spellings kept only: how that key was written, when it was a number or a boolean, and
    // the length of place_ before this frame's own step.
    std::optional<std::string> key_text;
    size_t place_len = 0;
    Cost cost{1, 0};  // of the collection and everything in it so far
    // A mapping's keys -> their members' positions: the ordered DOM looks keys up one by one,
    // which would make a wide mapping cost the square of its width.
    std::unordered_map<std::string, size_t> index;
  };

  struct Anchor {
    Value value;
    Cost cost;
    PlainTexts texts;  // relative to the anchored node ("" for the node itself)
  };

  // The step from the top frame to the node it receives next. A merge ("<<") gets a step
  // that no key can give ("~" is always escaped), so that its spellings never mix with a
  // member's until they are moved to the keys the merge brings in.
  void AppendStep(std::string* out) const {
    if (stack_.empty()) return;
    const Frame& top = stack_.back();
    if (top.value.is_array()) {
      fmt::format_to(std::back_inserter(*out), "/{}", top.value.size());
    } else if (top.merge) {
      *out += "/~m";
    } else if (top.key) {
      AppendToken(out, *top.key);
    }
  }

  // Spellings cost memory by the length of their places; a deep, wide document could make
  // that grow with the square of its size, so their total is bounded.
  Result<bool> Charge(size_t bytes) {
    if (bytes > text_budget_) return Fail("yaml: document too large to keep the spellings of its scalars");
    text_budget_ -= bytes;
    return true;
  }

  // Puts spellings given relative to a node under its place.
  Result<bool> Graft(const PlainTexts& rel, const std::string& at) {
    for (const auto& [suffix, text] : rel.values) {
      if (auto c = Charge(at.size() + suffix.size() + text.size()); !c) return c;
      texts_.values[at + suffix] = text;
    }
    for (const auto& [suffix, text] : rel.keys) {
      if (auto c = Charge(at.size() + suffix.size() + text.size()); !c) return c;
      texts_.keys[at + suffix] = text;
    }
    return true;
  }

  // The spellings at `at` and below, relative to it.
  Result<PlainTexts> Cut(const std::string& at) {
    PlainTexts rel;
    size_t bytes = 0;
    EachUnder(texts_.values, at, [&](auto it) {
      bytes += it->first.size() - at.size() + it->second.size();
      rel.values.emplace(it->first.substr(at.size()), it->second);
    });
    EachUnder(texts_.keys, at, [&](auto it) {
      bytes += it->first.size() - at.size() + it->second.size();
      rel.keys.emplace(it->first.substr(at.size()), it->second);
    });
    if (auto c = Charge(bytes); !c) return std::unexpected(c.error());
    return rel;
  }

  void EraseUnder(const std::string& at) {
    EachUnder(texts_.values, at, [&](auto it) { texts_.values.erase(it); });
    EachUnder(texts_.keys, at, [&](auto it) { texts_.keys.erase(it); });
  }

  // After a merge: the spellings of each member brought in move to the member's place, and
  // the rest of what was merged is dropped.
  void MoveMerged(const std::string& from, const std::string& to, const std::vector<std::pair<int, std::string>>& copied) {
    for (const auto& [source, key] : copied) {
      const std::string src = PointerTo(source < 0 ? from : PointerTo(from, static_cast<size_t>(source)), key);
      const std::string dst = PointerTo(to, key);
      auto move = [&](auto& m) {
        std::vector<std::pair<std::string, std::string>> moved;
        EachUnder(m, src, [&](auto it) {
          moved.emplace_back(dst + it->first.substr(src.size()), std::move(it->second));
          m.erase(it);
        });
        for (auto& [k, v] : moved) m[std::move(k)] = std::move(v);
      };
      move(texts_.values);
      move(texts_.keys);
    }
    EraseUnder(from);
  }

  // Aliases share nodes, so a small text can stand for a huge value: what a stream builds
  // (each alias's copy and each anchored value's copy counted in full) is bounded in nodes
  // and in bytes, in proportion to the text's size, for the whole stream.
  Result<bool> Spend(const Cost& c) {
    if (c.nodes > budget_.nodes) {
      return Failf("yaml: document contains excessive aliasing: it expands past {} nodes", limit_.nodes);
    }
    if (c.bytes > budget_.bytes) {
      return Failf("yaml: document contains excessive aliasing: it expands past {} bytes", limit_.bytes);
    }
    budget_.nodes -= c.nodes;
    budget_.bytes -= c.bytes;
    return true;
  }

  Result<bool> Scalar(const yaml_event_t& e) {
    const auto& sc = e.data.scalar;
    const Cost cost{1, sc.length};
    if (auto s = Spend(cost); !s) return s;
    const std::string text(reinterpret_cast<const char*>(sc.value), sc.length);
    const std::string_view tag = Str(sc.tag);
    const bool plain = sc.style == YAML_PLAIN_SCALAR_STYLE;
    Value v;
    if (options_.scalars) {
      auto r = options_.scalars.resolve(ScalarNode{text, tag, plain});
      if (!r) return std::unexpected(r.error());
      v = std::move(*r);
    } else if (tag == "!" || tag == kTagStr || (tag.empty() && !plain)) {
      v = Value(text);
    } else {
      v = ResolvePlain(text, options_);
      if (tag == kTagInt && !v.is_number_integer()) return Mistyped(text, "!!int");
      if (tag == kTagFloat) {
        if (!v.is_number()) return Mistyped(text, "!!float");
        v = Value(v.get<double>());
      }
      if (tag == kTagBool && !v.is_boolean()) return Mistyped(text, "!!bool");
      if (tag == kTagNull && !v.is_null()) return Mistyped(text, "!!null");
    }
    const bool merge_key = plain && tag.empty() && text == "<<";
    if (keep_ && plain && tag.empty() && !v.is_string() && !v.is_null()) {
      PlainTexts spelled;
      spelled.values.emplace("", text);
      return Deliver(std::move(v), cost, std::string(Str(sc.anchor)), false, merge_key, &spelled);
    }
    return Deliver(std::move(v), cost, std::string(Str(sc.anchor)), false, merge_key, nullptr);
  }

  static std::unexpected<Error> Mistyped(const std::string& text, const char* tag) {
    return Failf("yaml: cannot decode !!str `{}` as a {}", text, tag);
  }

  // Hands a finished node to its holder. `rel`: spellings of a scalar or alias relative to
  // it (those of a collection's members are in place already); only when they are kept.
  Result<bool> Deliver(Value v, const Cost& cost, const std::string& anchor, bool collection, bool merge_key,
                       const PlainTexts* rel) {
    const bool key_position = !stack_.empty() && stack_.back().value.is_object() && !stack_.back().key;
    if (key_position && (collection || v.is_structured())) {
      return Fail("yaml: invalid map key: a mapping or sequence cannot be a key");
    }
    // The node's place, worked out only when spellings are kept and something is to be kept
    // there: the node's own or its members', its key's, or the merge's.
    std::string at;
    if (keep_ && !key_position &&
        (rel || !anchor.empty() || (!stack_.empty() && (stack_.back().merge || stack_.back().key_text)))) {
      at = place_;
      AppendStep(&at);
      if (auto c = Charge(at.size()); !c) return c;
      if (rel) {
        if (auto g = Graft(*rel, at); !g) return g;
      }
    }
    if (!anchor.empty()) {
      // Keeping the anchored value is a copy of it, paid for like an alias.
      if (auto s = Spend(cost); !s) return s;
      Anchor a{v, cost, {}};
      if (keep_) {
        if (key_position) {
          if (rel) a.texts = *rel;
        } else {
          auto cut = Cut(at);
          if (!cut) return std::unexpected(cut.error());
          a.texts = std::move(*cut);
        }
      }
      anchors_[anchor] = std::move(a);
    }
    if (stack_.empty()) {
      root_ = std::move(v);
      return true;
    }
    Frame& top = stack_.back();
    top.cost += cost;
    if (top.value.is_array()) {
      top.value.push_back(std::move(v));
      return true;
    }
    if (key_position) {
      top.key = v.is_string() || !options_.scalars.key ? KeyText(v) : options_.scalars.key(v);
      top.merge = merge_key;
      if (keep_) {
        top.key_text.reset();
        if (rel) {
          if (const std::string* text = rel->ValueAt("")) top.key_text = *text;
        }
        // A key given again: what its earlier value left goes with it. (Looked up among the
        // spellings rather than the mapping's members, which are searched one by one.)
        if (!merge_key && !texts_.empty()) EraseUnder(PointerTo(place_, *top.key));
      }
      return true;
    }
    if (top.merge) {
      std::vector<std::pair<int, std::string>> copied;
      auto merged = Merge(top, std::move(v), keep_ ? &copied : nullptr);
      if (!merged) return merged;
      if (keep_) MoveMerged(at, place_, copied);
    } else {
      if (keep_ && top.key_text) texts_.keys[at] = std::move(*top.key_text);
      Set(top, std::move(*top.key), std::move(v));
    }
    top.key.reset();
    top.key_text.reset();
    top.merge = false;
    return true;
  }

  // "<<: *base" (or a list of them) brings in the keys of the merged mappings that
  // the mapping does not set itself; the mapping's own keys always win.
  // `copied` receives the keys brought in, each with the index of its mapping in a list of
  // them (-1 when a single mapping was merged).
  static Result<bool> Merge(Frame& into, Value from, std::vector<std::pair<int, std::string>>* copied) {
    std::vector<Value*> sources;
    if (from.is_object()) {
      sources.push_back(&from);
    } else if (from.is_array()) {
      for (auto& s : from) {
        if (!s.is_object()) return Fail("yaml: map merge requires map or sequence of maps as the value");
        sources.push_back(&s);
      }
    } else {
      return Fail("yaml: map merge requires map or sequence of maps as the value");
    }
    for (size_t i = 0; i < sources.size(); ++i) {
      for (auto& [key, value] : sources[i]->get_ref<Value::object_t&>()) {
        if (into.index.contains(key)) continue;
        if (copied) copied->emplace_back(from.is_array() ? static_cast<int>(i) : -1, key);
        Set(into, key, std::move(value));
      }
    }
    return true;
  }

  // Sets a member of the mapping being built; a key given again replaces the value in place.
  static void Set(Frame& f, std::string key, Value v) {
    auto& members = f.value.get_ref<Value::object_t&>();
    auto [it, added] = f.index.try_emplace(key, members.size());
    if (added) {
      members.emplace_back(std::move(key), std::move(v));
    } else {
      (members.begin() + static_cast<std::ptrdiff_t>(it->second))->second = std::move(v);
    }
  }

  static constexpr size_t kBaseNodes = 250000;
  static constexpr size_t kBaseBytes = size_t{16} << 20;

  LoadOptions options_;
  Cost budget_;       // left to spend
  const Cost limit_;  // the whole budget, for the error text
  std::vector<Frame> stack_;
  std::optional<Value> root_;
  std::map<std::string, Anchor> anchors_;
  std::vector<Value> docs_;
  // Spellings, when the caller wants them: the current document's, the place of the top
  // frame, and the finished documents'.
  const bool keep_ = options_.plain_texts != nullptr;
  size_t text_budget_;
  PlainTexts texts_;
  std::string place_;
  std::vector<PlainTexts> texts_of_docs_;
};

// The error of a failed parse, in the "yaml: line N: problem" form.
Error ParserError(const yaml_parser_t& p) {
  if (p.error == YAML_READER_ERROR) {
    // Decoding the text failed: say where, in bytes, since lines are not known yet.
    const std::string problem = p.problem != nullptr ? p.problem : "cannot decode the text";
    if (problem.find("UTF-8") != std::string::npos || problem.find("Unicode") != std::string::npos) {
      return Error(fmt::format("yaml: invalid UTF-8 at byte {}: {}", p.problem_offset, problem));
    }
    return Error(fmt::format("yaml: byte {}: {}", p.problem_offset, problem));
  }
  size_t line = 0;
  if (p.problem_mark.line != 0) {
    line = p.problem_mark.line;
    // The scanner reports before it moves to the next line.
    if (p.error == YAML_SCANNER_ERROR) ++line;
  } else if (p.context_mark.line != 0) {
    line = p.context_mark.line;
  }
  const std::string where = line != 0 ? fmt::format("line {}: ", line) : "";
  const std::string problem = p.problem != nullptr ? p.problem : "unknown problem parsing YAML content";
  return Error("yaml: " + where + problem);
}

}  // namespace

const std::string* PlainTexts::ValueAt(std::string_view pointer) const {
  auto it = values.find(pointer);
  return it == values.end() ? nullptr : &it->second;
}

const std::string* PlainTexts::KeyAt(std::string_view pointer) const {
  auto it = keys.find(pointer);
  return it == keys.end() ? nullptr : &it->second;
}

std::string PointerTo(std::string_view pointer, std::string_view key) {
  std::string out;
  out.reserve(pointer.size() + key.size() + 1);
  out += pointer;
  AppendToken(&out, key);
  return out;
}

std::string PointerTo(std::string_view pointer, size_t index) {
  return fmt::format("{}/{}", pointer, index);
}

// The words a plain text resolves by, with what they stand for: 0 false, 1 true, 2 null, 3 NaN,
// 4 infinity, 5 minus infinity (the booleans other than true and false in their three
// spellings only with yaml11_booleans).
constexpr std::pair<std::string_view, int> kWords[] = {
    {"y", 1},     {"Y", 1},     {"yes", 1},  {"Yes", 1},   {"YES", 1},   {"true", 1},
    {"True", 1},  {"TRUE", 1},  {"on", 1},   {"On", 1},    {"ON", 1},    {"n", 0},
    {"N", 0},     {"no", 0},    {"No", 0},   {"NO", 0},    {"false", 0}, {"False", 0},
    {"FALSE", 0}, {"off", 0},   {"Off", 0},  {"OFF", 0},   {"", 2},      {"~", 2},
    {"null", 2},  {"Null", 2},  {"NULL", 2}, {".nan", 3},  {".NaN", 3},  {".NAN", 3},
    {".inf", 4},  {".Inf", 4},  {".INF", 4}, {"+.inf", 4}, {"+.Inf", 4}, {"+.INF", 4},
    {"-.inf", 5}, {"-.Inf", 5}, {"-.INF", 5},
};

bool IsResolverWord(std::string_view text) {
  for (const auto& [word, kind] : kWords) {
    if (word == text) return true;
  }
  return false;
}

Value ResolvePlain(std::string_view in, const LoadOptions& options) {
  for (const auto& [word, kind] : kWords) {
    if (word != in) continue;
    if (kind <= 1 && !options.yaml11_booleans) {
      const bool core = word == "true" || word == "True" || word == "TRUE" || word == "false" ||
                        word == "False" || word == "FALSE";
      if (!core) return Value(std::string(in));
    }
    switch (kind) {
      case 0: return Value(false);
      case 1: return Value(true);
      case 2: return Value(nullptr);
      case 3: return Value(std::numeric_limits<double>::quiet_NaN());
      case 4: return Value(std::numeric_limits<double>::infinity());
      default: return Value(-std::numeric_limits<double>::infinity());
    }
  }
  const char c = in.front();
  if (c == '.') {
    if (IsYamlFloat(in)) {
      if (auto f = ParseFloat(in)) return Value(*f);
    }
    return Value(std::string(in));
  }
  if (!(c == '+' || c == '-' || std::isdigit(static_cast<unsigned char>(c)))) {
    return Value(std::string(in));
  }
  // Underscores are digit separators (1_000).
  std::string plain;
  for (char ch : in) {
    if (ch != '_') plain += ch;
  }
  std::string_view digits = plain;
  bool negative = false;
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
    negative = digits[0] == '-';
    digits.remove_prefix(1);
  }
  if (auto u = ParseUnsignedBase0(digits)) {
    if (!negative) {
      if (*u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
        return Value(static_cast<int64_t>(*u));
      }
      return Value(*u);
    }
    if (*u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + 1) {
      return Value(static_cast<int64_t>(0 - *u));
    }
  }
  if (IsYamlFloat(plain)) {
    if (auto f = ParseFloat(plain)) return Value(*f);
  }
  return Value(std::string(in));
}

Result<std::vector<Value>> LoadAll(std::string_view text, const LoadOptions& options) {
  if (options.plain_texts) options.plain_texts->clear();
  yaml_parser_t parser;
  if (yaml_parser_initialize(&parser) == 0) return Fail("yaml: out of memory");
  yaml_parser_set_input_string(&parser, reinterpret_cast<const unsigned char*>(text.data()), text.size());
  Builder builder(text.size(), options);
  Result<std::vector<Value>> result;
  for (;;) {
    yaml_event_t event;
    if (yaml_parser_parse(&parser, &event) == 0) {
      result = Fail(ParserError(parser));
      break;
    }
    const bool end = event.type == YAML_STREAM_END_EVENT;
    auto fed = builder.Event(event);
    yaml_event_delete(&event);
    if (!fed) {
      result = Fail(fed.error());
      break;
    }
    if (end) {
      result = builder.TakeDocuments();
      if (options.plain_texts) *options.plain_texts = builder.TakeTexts();
      break;
    }
  }
  yaml_parser_delete(&parser);
  return result;
}

Result<Value> Load(std::string_view text, const LoadOptions& options) {
  auto docs = LoadAll(text, options);
  if (!docs) return Fail(docs.error());
  if (options.plain_texts && options.plain_texts->size() > 1) options.plain_texts->resize(1);
  if (docs->empty()) return Value(nullptr);
  return std::move(docs->front());
}

}  // namespace tkctl::utils::yaml
