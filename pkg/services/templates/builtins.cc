// The built-in functions every template can call.
#include "pkg/services/templates/format.h"
#include "pkg/services/templates/template.h"
#include "utils/url.h"

namespace tkctl::templates {

using utils::Result;

namespace {

// ValuesEqual and ValuesLess compare by these classes rather than by Kind. Int and Int64 share one
// class and so compare with each other, while an int 1 against a float 1.0 is an error, not false.
enum class Basic { kInvalid, kBool, kInt, kFloat, kString, kOther };

Basic BasicKind(const Value& v) {
  switch (v.kind()) {
    case Kind::kNull: return Basic::kInvalid;
    case Kind::kBool: return Basic::kBool;
    case Kind::kInt:
    case Kind::kInt64: return Basic::kInt;
    case Kind::kFloat: return Basic::kFloat;
    case Kind::kString: return Basic::kString;
    default: return Basic::kOther;
  }
}

// ValuesEqual asks this only for values in kOther and then reads what passes as a time. A further
// kind that falls into kOther has to be refused here or handled there first.
bool Comparable(const Value& v) {
  return v.kind() != Kind::kList && v.kind() != Kind::kMap && v.kind() != Kind::kFunc;
}

// Floats and numeric text are not converted. The range is left to the caller, because Slice
// accepts an index equal to the length and Index does not.
Result<int64_t> IndexArg(const Value& v) {
  if (v.IsInteger()) return v.AsInt();
  if (v.IsNull()) return utils::Fail("cannot index slice/array with nil");
  return utils::Failf("cannot index slice/array with type {}", v.TypeName());
}

// Goes one level down per argument: with the indexes "a" and 0, item first becomes the entry "a"
// and then element 0 of that entry. With no indexes the item comes back unchanged.
Result<Value> Index(Args args) {
  Value item = args[0];
  if (item.IsNull()) return utils::Fail("index of untyped nil");
  for (size_t i = 1; i < args.size(); ++i) {
    const Value& idx = args[i];
    switch (item.kind()) {
      case Kind::kList: {
        auto x = IndexArg(idx);
        if (!x) return std::unexpected(x.error());
        const auto& l = item.AsList();
        // The length itself is already out of range: a list of 3 accepts 0 to 2.
        if (*x < 0 || static_cast<size_t>(*x) >= l.size()) return utils::Failf("index out of range: {}", *x);
        item = l[*x];
        break;
      }
      case Kind::kString: {
        auto x = IndexArg(idx);
        if (!x) return std::unexpected(x.error());
        const auto& s = item.AsString();
        if (*x < 0 || static_cast<size_t>(*x) >= s.size()) return utils::Failf("index out of range: {}", *x);
        // The result is a number from 0 to 255, not a one-character text. The cast keeps bytes
        // above 127 from turning negative, so index 0 of a UTF-8 "é" gives 195.
        item = Value::Int(static_cast<unsigned char>(s[*x]));
        break;
      }
      case Kind::kMap: {
        if (idx.kind() != Kind::kString) {
          return utils::Failf("value has type {}; should be string", idx.IsNull() ? "nil" : idx.TypeName());
        }
        const auto& m = item.AsMap();
        auto it = m.find(idx.AsString());
        if (it != m.end()) item = it->second;
        else item = item.map_type() == MapType::kString ? Value::String("") : Value();
        break;
      }
      // Reached when an earlier step produced null, for example a missing key followed by one more
      // index.
      case Kind::kNull: return utils::Fail("index of untyped nil");
      default: return utils::Failf("can't index item of type {}", item.TypeName());
    }
  }
  return item;
}

// The arguments after the item are start, end and, for lists, a limit: "abcdef" with 1 and 3 gives
// "bc".
Result<Value> Slice(Args args) {
  const Value& item = args[0];
  if (item.IsNull()) return utils::Fail("slice of untyped nil");
  if (args.size() > 4) return utils::Failf("too many slice indexes: {}", args.size() - 1);
  size_t cap;
  if (item.kind() == Kind::kString) {
    if (args.size() == 4) return utils::Fail("cannot 3-index slice a string");
    cap = item.AsString().size();
  } else if (item.kind() == Kind::kList) {
    cap = item.AsList().size();
  } else {
    return utils::Failf("can't slice item of type {}", item.TypeName());
  }
  // Indexes that are not given keep these defaults, so a lone start runs to the end of the item.
  int64_t idx[3] = {0, static_cast<int64_t>(cap), static_cast<int64_t>(cap)};
  for (size_t i = 1; i < args.size(); ++i) {
    auto x = IndexArg(args[i]);
    if (!x) return std::unexpected(x.error());
    // Unlike in Index, the length itself is allowed, since it is a valid end. As a start it gives
    // an empty result.
    if (*x < 0 || static_cast<size_t>(*x) > cap) return utils::Failf("index out of range: {}", *x);
    idx[i - 1] = *x;
  }
  if (idx[0] > idx[1]) return utils::Failf("invalid slice index: {} > {}", idx[0], idx[1]);
  // The third index is only checked against the end; it has no effect on which elements are
  // returned.
  if (args.size() == 4 && idx[1] > idx[2]) return utils::Failf("invalid slice index: {} > {}", idx[1], idx[2]);
  if (item.kind() == Kind::kString) return Value::String(item.AsString().substr(idx[0], idx[1] - idx[0]));
  const auto& l = item.AsList();
  // The chosen elements go into a new list, which keeps the list type of the source.
  return Value::List(ValueList(l.begin() + idx[0], l.begin() + idx[1]), item.list_type());
}

// Works in one pass over the bytes, so the ampersands it adds are not escaped again, but an entity
// already in the input is. Multi-byte UTF-8 characters pass through, as none of their bytes
// matches a case.
std::string HtmlEscape(std::string_view s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '\'': out += "&#39;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&#34;"; break;
      // A zero byte becomes U+FFFD, the Unicode replacement character, written as its three UTF-8
      // bytes.
      case '\0': out += "\xEF\xBF\xBD"; break;
      default: out += c;
    }
  }
  return out;
}

// Arguments of html and urlquery: one text is used as is, anything else in print form,
// where a missing value (null) is the text "<no value>", as the executor writes it.
std::string EscaperArg(Args args) {
  if (args.size() == 1 && args[0].kind() == Kind::kString) return args[0].AsString();
  // The nulls are replaced in a copy, so the caller's arguments stay as they are.
  ValueList shown(args.begin(), args.end());
  for (auto& v : shown)
    if (v.IsNull()) v = Value::String("<no value>");
  return Sprint(shown);
}

// The two numbers given to add are the least and greatest argument counts, with -1 for no upper
// limit. CallFunction checks them before it runs a body, which is why the bodies read a[0] or a[1]
// without testing the size; lowering a minimum breaks that.
FuncMap MakeBuiltins() {
  FuncMap m;
  auto add = [&](const char* name, int min, int max, std::function<Result<Value>(Args)> f) {
    m[name] = MakeFunction(name, min, max, std::move(f));
  };
  // and/or short-circuit in the executor; these bodies serve calls through values.
  add("and", 1, -1, [](Args a) -> Result<Value> {
    // The result is one of the arguments, not a bool: the first that is not true, or else the
    // last.
    for (const auto& v : a) if (!IsTrue(v)) return v;
    return a.back();
  });
  add("or", 1, -1, [](Args a) -> Result<Value> {
    for (const auto& v : a) if (IsTrue(v)) return v;
    return a.back();
  });
  add("not", 1, 1, [](Args a) -> Result<Value> { return Value::Bool(!IsTrue(a[0])); });
  add("len", 1, 1, [](Args a) -> Result<Value> {
    switch (a[0].kind()) {
      // Text is measured in bytes, so a UTF-8 "é" has length 2.
      case Kind::kString: return Value::Int(static_cast<int64_t>(a[0].AsString().size()));
      case Kind::kList: return Value::Int(static_cast<int64_t>(a[0].AsList().size()));
      case Kind::kMap: return Value::Int(static_cast<int64_t>(a[0].AsMap().size()));
      case Kind::kNull: return utils::Fail("len of nil pointer");
      default: return utils::Failf("len of type {}", a[0].TypeName());
    }
  });
  add("index", 1, -1, Index);
  add("slice", 1, -1, Slice);
  add("print", 0, -1, [](Args a) -> Result<Value> { return Value::String(Sprint(a)); });
  add("println", 0, -1, [](Args a) -> Result<Value> { return Value::String(Sprintln(a)); });
  add("printf", 1, -1, [](Args a) -> Result<Value> {
    if (a[0].kind() != Kind::kString) {
      return utils::Failf("wrong type for value; expected string; got {}", a[0].IsNull() ? "<nil>" : a[0].TypeName());
    }
    return Value::String(Sprintf(a[0].AsString(), a.subspan(1)));
  });
  add("eq", 1, -1, [](Args a) -> Result<Value> {
    // The registered minimum is 1, so a lone argument gets this message instead of the one about a
    // wrong count.
    if (a.size() < 2) return utils::Fail("missing argument for comparison");
    for (size_t i = 1; i < a.size(); ++i) {
      // The first argument is compared with each later one until one matches, so an error counts
      // only if it comes before the match: 1, 1, "a" gives true, but 1, "a", 1 fails.
      auto r = ValuesEqual(a[0], a[i]);
      if (!r) return std::unexpected(r.error());
      if (*r) return Value::Bool(true);
    }
    return Value::Bool(false);
  });
  add("ne", 2, 2, [](Args a) -> Result<Value> {
    auto r = ValuesEqual(a[0], a[1]);
    if (!r) return std::unexpected(r.error());
    return Value::Bool(!*r);
  });
  add("lt", 2, 2, [](Args a) -> Result<Value> {
    auto r = ValuesLess(a[0], a[1]);
    if (!r) return std::unexpected(r.error());
    return Value::Bool(*r);
  });
  add("le", 2, 2, [](Args a) -> Result<Value> {
    // Asking for the order first makes kinds without one fail even when both sides are equal: true
    // against true is an error here, though eq accepts it.
    auto lt = ValuesLess(a[0], a[1]);
    if (!lt) return std::unexpected(lt.error());
    if (*lt) return Value::Bool(true);
    auto eq = ValuesEqual(a[0], a[1]);
    if (!eq) return std::unexpected(eq.error());
    return Value::Bool(*eq);
  });
  add("gt", 2, 2, [](Args a) -> Result<Value> {
    auto lt = ValuesLess(a[0], a[1]);
    if (!lt) return std::unexpected(lt.error());
    auto eq = ValuesEqual(a[0], a[1]);
    if (!eq) return std::unexpected(eq.error());
    return Value::Bool(!*lt && !*eq);
  });
  add("ge", 2, 2, [](Args a) -> Result<Value> {
    auto lt = ValuesLess(a[0], a[1]);
    if (!lt) return std::unexpected(lt.error());
    return Value::Bool(!*lt);
  });
  add("html", 0, -1, [](Args a) -> Result<Value> { return Value::String(HtmlEscape(EscaperArg(a))); });
  add("urlquery", 0, -1, [](Args a) -> Result<Value> { return Value::String(utils::QueryEscape(EscaperArg(a))); });
  add("call", 1, -1, [](Args a) -> Result<Value> {
    if (a[0].IsNull()) return utils::Fail("call of nil");
    if (a[0].kind() != Kind::kFunc) return utils::Failf("non-function of type {}", a[0].TypeName());
    // The target's own argument limits are checked in this second call. If its body fails, the
    // message holds the target's "error calling" prefix inside the one for call.
    return CallFunctionValue(a[0].AsFunc(), a.subspan(1));
  });
  return m;
}

}  // namespace

// Built once, on the first call. Later calls return the same map, so the executor may compare an
// iterator from one call with the end from another.
const FuncMap& Builtins() {
  static const FuncMap builtins = MakeBuiltins();
  return builtins;
}

Result<bool> ValuesEqual(const Value& a, const Value& b) {
  Basic ka = BasicKind(a), kb = BasicKind(b);
  if (ka != kb) {
    // Null against a value of another class is plainly unequal, so a template can test for a
    // missing value without an error.
    if (ka == Basic::kInvalid || kb == Basic::kInvalid) return false;
    return utils::Fail("incompatible types for comparison");
  }
  switch (ka) {
    case Basic::kInvalid: return true;
    case Basic::kBool: return a.AsBool() == b.AsBool();
    case Basic::kInt: return a.AsInt() == b.AsInt();
    case Basic::kFloat: return a.AsFloat() == b.AsFloat();
    case Basic::kString: return a.AsString() == b.AsString();
    case Basic::kOther: break;
  }
  if (!Comparable(a)) return utils::Failf("non-comparable type {}: {}", ToText(a), a.TypeName());
  if (!Comparable(b)) return utils::Failf("non-comparable type {}: {}", ToText(b), b.TypeName());
  if (a.kind() != b.kind()) return utils::Fail("incompatible types for comparison");
  return a.AsTime() == b.AsTime();
}

// Only integers, floats and text have an order; null, bools, times, lists, maps and functions
// fail. Text is ordered by bytes, which puts "B" before "a".
Result<bool> ValuesLess(const Value& a, const Value& b) {
  Basic ka = BasicKind(a), kb = BasicKind(b);
  if (ka == Basic::kInvalid || kb == Basic::kInvalid || ka == Basic::kOther || kb == Basic::kOther) {
    return utils::Fail("invalid type for comparison");
  }
  if (ka != kb) return utils::Fail("incompatible types for comparison");
  switch (ka) {
    case Basic::kInt: return a.AsInt() < b.AsInt();
    case Basic::kFloat: return a.AsFloat() < b.AsFloat();
    case Basic::kString: return a.AsString() < b.AsString();
    default: return utils::Fail("invalid type for comparison");
  }
}

}  // namespace tkctl::templates
