// The values templates work on: null, booleans, plain and 64-bit integers, floats,
// texts, times, lists (generic, or typed with one element kind), maps with text keys
// and function values. Lists and maps are shared by reference, as in the template
// language: a function that changes a list it was given changes the caller's list.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "utils/json/nlohmann.h"

#include "utils/error.h"

namespace tkctl::templates {

class Value;
using ValueList = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;  // sorted keys: the order maps print and range in
using Args = std::span<const Value>;

enum class Kind { kNull, kBool, kInt, kInt64, kFloat, kString, kTime, kList, kMap, kFunc };

// The element kind of a typed list; kGeneric lists hold anything.
enum class ListType { kGeneric, kBool, kInt64, kFloat, kString };

// kString maps hold only texts (the process environment); kGeneric maps hold anything.
enum class MapType { kGeneric, kString };

// A point in time with the zone it is shown in.
struct Time {
  int64_t unix_nanos = 0;
  int offset_seconds = 0;  // east of UTC
  std::string zone;        // abbreviation, "UTC" when empty
  bool operator==(const Time&) const = default;
};

// A callable: template functions, built-ins and function values.
struct Function {
  std::string name;
  int min_args = 0;
  int max_args = -1;  // -1: any number
  std::function<utils::Result<Value>(Args)> impl;
};
using FuncMap = std::map<std::string, std::shared_ptr<const Function>>;

class Value {
 public:
  Value() = default;  // null

  static Value Bool(bool b);
  static Value Int(int64_t i);    // plain integer
  static Value Int64(int64_t i);  // 64-bit integer
  static Value Float(double f);
  static Value String(std::string s);
  static Value TimeOf(Time t);
  static Value List(ValueList items, ListType type = ListType::kGeneric);
  static Value Map(ValueMap items, MapType type = MapType::kGeneric);
  static Value Func(std::shared_ptr<const Function> f);

  Kind kind() const { return kind_; }
  bool IsNull() const { return kind_ == Kind::kNull; }
  bool IsInteger() const { return kind_ == Kind::kInt || kind_ == Kind::kInt64; }
  bool IsNumber() const { return IsInteger() || kind_ == Kind::kFloat; }

  bool AsBool() const { return std::get<bool>(data_); }
  int64_t AsInt() const { return std::get<int64_t>(data_); }
  double AsFloat() const { return std::get<double>(data_); }
  const std::string& AsString() const { return std::get<std::string>(data_); }
  const Time& AsTime() const { return std::get<Time>(data_); }
  ValueList& AsList() const { return *std::get<std::shared_ptr<ValueList>>(data_); }
  ValueMap& AsMap() const { return *std::get<std::shared_ptr<ValueMap>>(data_); }
  const Function& AsFunc() const { return *std::get<std::shared_ptr<const Function>>(data_); }
  ListType list_type() const { return list_type_; }
  MapType map_type() const { return map_type_; }
  // Makes this list a typed list (or generic again) without touching its elements.
  void SetListType(ListType t) { list_type_ = t; }

  // The type's name as templates show it ("int", "int64", "[]string", "map[string]interface {}").
  std::string TypeName() const;

 private:
  using Data = std::variant<std::monostate, bool, int64_t, double, std::string, Time, std::shared_ptr<ValueList>,
                            std::shared_ptr<ValueMap>, std::shared_ptr<const Function>>;
  Value(Kind kind, Data data) : kind_(kind), data_(std::move(data)) {}

  Kind kind_ = Kind::kNull;
  ListType list_type_ = ListType::kGeneric;
  MapType map_type_ = MapType::kGeneric;
  Data data_;
};

// The truth of a value in if, with, and, or, not: false for null, false, zero, the
// empty text and empty lists and maps; true otherwise.
bool IsTrue(const Value& v);

// A value from a decoded JSON or YAML document: integers become plain integers,
// arrays generic lists, objects generic maps.
Value FromJson(const nlohmann::ordered_json& j);

// A deep copy (lists and maps are otherwise shared).
Value DeepCopy(const Value& v);

// Builds a function value.
std::shared_ptr<const Function> MakeFunction(std::string name, int min_args, int max_args,
                                             std::function<utils::Result<Value>(Args)> impl);

}  // namespace tkctl::templates
