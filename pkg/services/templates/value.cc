/*
 * Builds the values that templates work on and answers basic questions about them. Each factory
 * pairs a kind with its payload, and the other functions switch on that kind to pick the matching
 * accessor, so a new kind needs a branch in TypeName and IsTrue, and in DeepCopy if it holds other
 * values. FromJson turns a parsed document into such values by recursion. Lists and maps also
 * carry a type label, which affects how they are described and not what they hold.
 */
#include "pkg/services/templates/value.h"

namespace tkctl::templates {

Value Value::Bool(bool b) { return Value(Kind::kBool, b); }

Value Value::Int(int64_t i) { return Value(Kind::kInt, i); }

// Has the same payload type as Int; only the kind differs, so that TypeName can tell int64 from
// int.
Value Value::Int64(int64_t i) { return Value(Kind::kInt64, i); }

Value Value::Float(double f) { return Value(Kind::kFloat, f); }

Value Value::String(std::string s) { return Value(Kind::kString, std::move(s)); }

Value Value::TimeOf(Time t) { return Value(Kind::kTime, std::move(t)); }

// The type is taken on trust: the items are not checked against it.
Value Value::List(ValueList items, ListType type) {
  Value v(Kind::kList, std::make_shared<ValueList>(std::move(items)));
  v.list_type_ = type;
  return v;
}

Value Value::Map(ValueMap items, MapType type) {
  Value v(Kind::kMap, std::make_shared<ValueMap>(std::move(items)));
  v.map_type_ = type;
  return v;
}

Value Value::Func(std::shared_ptr<const Function> f) {
  // A null pointer becomes a null value, so a kFunc value made here has a function behind it.
  if (!f) return Value();
  return Value(Kind::kFunc, std::move(f));
}

std::string Value::TypeName() const {
  switch (kind_) {
    case Kind::kNull: return "<nil>";
    case Kind::kBool: return "bool";
    case Kind::kInt: return "int";
    case Kind::kInt64: return "int64";
    case Kind::kFloat: return "float64";
    case Kind::kString: return "string";
    case Kind::kTime: return "time.Time";
    case Kind::kList:
      switch (list_type_) {
        case ListType::kBool: return "[]bool";
        case ListType::kInt64: return "[]int64";
        case ListType::kFloat: return "[]float64";
        case ListType::kString: return "[]string";
        // Leaves the inner switch for the shared return below it.
        case ListType::kGeneric: break;
      }
      return "[]interface {}";
    case Kind::kMap:
      return map_type_ == MapType::kString ? "map[string]string" : "map[string]interface {}";
    case Kind::kFunc: return "func(...interface {}) (interface {}, error)";
  }
  return "?";
}

// Decides by emptiness or zero, not by meaning: the text "0" and a list holding one null are true.
// NaN is true as well, since it differs from 0.
bool IsTrue(const Value& v) {
  switch (v.kind()) {
    case Kind::kNull: return false;
    case Kind::kBool: return v.AsBool();
    case Kind::kInt:
    case Kind::kInt64: return v.AsInt() != 0;
    case Kind::kFloat: return v.AsFloat() != 0;
    case Kind::kString: return !v.AsString().empty();
    case Kind::kTime: return true;
    case Kind::kList: return !v.AsList().empty();
    case Kind::kMap: return !v.AsMap().empty();
    case Kind::kFunc: return true;
  }
  return false;
}

Value FromJson(const nlohmann::ordered_json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null:
    case nlohmann::json::value_t::discarded: return Value();
    case nlohmann::json::value_t::boolean: return Value::Bool(j.get<bool>());
    case nlohmann::json::value_t::number_integer: return Value::Int(j.get<int64_t>());
    case nlohmann::json::value_t::number_unsigned: {
      uint64_t u = j.get<uint64_t>();
      // Too large for int64_t, so it becomes a double and may lose its last digits:
      // 18446744073709551615 turns into 18446744073709551616. Smaller ones, such as a plain 3 in a
      // document, become an ordinary Int.
      if (u > static_cast<uint64_t>(INT64_MAX)) return Value::Float(static_cast<double>(u));
      return Value::Int(static_cast<int64_t>(u));
    }
    case nlohmann::json::value_t::number_float: return Value::Float(j.get<double>());
    case nlohmann::json::value_t::string: return Value::String(j.get<std::string>());
    case nlohmann::json::value_t::array: {
      ValueList items;
      items.reserve(j.size());
      for (const auto& e : j) items.push_back(FromJson(e));
      return Value::List(std::move(items));
    }
    case nlohmann::json::value_t::object: {
      ValueMap items;
      for (auto it = j.begin(); it != j.end(); ++it) items[it.key()] = FromJson(it.value());
      return Value::Map(std::move(items));
    }
    case nlohmann::json::value_t::binary: return Value();
  }
  return Value();
}

// Lists and maps are rebuilt at every level, so changing the copy leaves the source alone. The
// type labels are passed on, or a []string would come back as []interface {}. Other kinds are
// returned as they are, so a copied function value still refers to the same function.
Value DeepCopy(const Value& v) {
  if (v.kind() == Kind::kList) {
    ValueList items;
    items.reserve(v.AsList().size());
    for (const auto& e : v.AsList()) items.push_back(DeepCopy(e));
    return Value::List(std::move(items), v.list_type());
  }
  if (v.kind() == Kind::kMap) {
    ValueMap items;
    for (const auto& [k, e] : v.AsMap()) items[k] = DeepCopy(e);
    return Value::Map(std::move(items), v.map_type());
  }
  return v;
}

// The argument limits are only stored here, and impl may index its arguments only as far as
// min_args promises.
std::shared_ptr<const Function> MakeFunction(std::string name, int min_args, int max_args,
                                             std::function<utils::Result<Value>(Args)> impl) {
  auto f = std::make_shared<Function>();
  f->name = std::move(name);
  f->min_args = min_args;
  f->max_args = max_args;
  f->impl = std::move(impl);
  return f;
}

}  // namespace tkctl::templates
