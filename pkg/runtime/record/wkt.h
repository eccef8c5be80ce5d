// The well-known records that schemas use besides Timestamp: Empty, Duration, the wrappers, and
// Struct / Value / ListValue (a JSON value held as records). Their binary form is the standard one; the engine
// handles it through the tables below like any generated record.
//
// Two JSON forms of Struct, Value and ListValue:
//  - kTable: the value itself as plain JSON (a Struct is an object of any content, a Value any
//    JSON value, a ListValue an array);
//  - kTaggedTable: the records' own fields by their tags, as the per-record families write them:
//    {"fields":{"k":{"Kind":{"string_value":"v"}}}}, {"values":[...]}, and "Kind" holding
//    null when no member is set, else an object with the set member's key, that key left out
//    when the member holds its zero.
// The generator points a field at kTaggedTable in files with the per-record codec and at kTable
// otherwise.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/runtime/record/record.h"

namespace tkctl::record {

struct Empty {
  static const MessageTable kTable;
  static constexpr std::string_view XXX_MessageName() { return "google.protobuf.Empty"; }
  size_t Size() const { return 0; }
  utils::Result<std::string> Marshal() const { return record::Marshal(kTable, this); }
  utils::Result<void> Unmarshal(std::string_view data) { return record::Unmarshal(kTable, this, data); }
  void Reset() {}
  std::string String() const { return record::String(kTable, this); }
  bool operator==(const Empty&) const = default;
};

enum class NullValue : int32_t {
  NULL_VALUE = 0,
};
extern const EnumTable NullValue_table;

struct Value;

struct ListValue {
  std::vector<Value> values;  // no initializer: Value is still incomplete here

  static const MessageTable kTable;
  static const MessageTable kTaggedTable;
  static constexpr std::string_view XXX_MessageName() { return "google.protobuf.ListValue"; }
  const std::vector<Value>& GetValues() const { return values; }
  bool operator==(const ListValue&) const;
};

struct Struct {
  std::map<std::string, Ptr<Value>> fields{};

  static const MessageTable kTable;
  static const MessageTable kTaggedTable;
  static constexpr std::string_view XXX_MessageName() { return "google.protobuf.Struct"; }
  const std::map<std::string, Ptr<Value>>& GetFields() const { return fields; }
  size_t Size() const { return record::Size(kTable, this); }
  utils::Result<std::string> Marshal() const { return record::Marshal(kTable, this); }
  utils::Result<void> Unmarshal(std::string_view data) { return record::Unmarshal(kTable, this, data); }
  void Reset() { fields.clear(); }
  std::string String() const { return record::String(kTable, this); }
  // The plain JSON object.
  utils::Result<std::string> MarshalJSON() const { return record::MarshalJSON(kTable, this); }
  utils::Result<void> UnmarshalJSON(std::string_view json) { return record::UnmarshalJSON(kTable, this, json); }
  bool operator==(const Struct&) const;
};

// At most one member set (the oneof group "kind"); none set reads as JSON null.
struct Value {
  std::optional<NullValue> null_value{};
  std::optional<double> number_value{};
  std::optional<std::string> string_value{};
  std::optional<bool> bool_value{};
  Ptr<Struct> struct_value{};
  Ptr<ListValue> list_value{};

  static const MessageTable kTable;
  static const MessageTable kTaggedTable;
  static constexpr std::string_view XXX_MessageName() { return "google.protobuf.Value"; }
  static Value Null() { return Value{NullValue::NULL_VALUE}; }
  static Value Number(double v) { Value x; x.number_value = v; return x; }
  static Value Text(std::string v) { Value x; x.string_value = std::move(v); return x; }
  static Value Bool(bool v) { Value x; x.bool_value = v; return x; }
  static Value Of(Struct v) { Value x; x.struct_value = std::move(v); return x; }
  static Value Of(ListValue v) { Value x; x.list_value = std::move(v); return x; }

  size_t Size() const { return record::Size(kTable, this); }
  utils::Result<std::string> Marshal() const { return record::Marshal(kTable, this); }
  utils::Result<void> Unmarshal(std::string_view data) { return record::Unmarshal(kTable, this, data); }
  void Reset() { *this = Value(); }
  std::string String() const { return record::String(kTable, this); }
  utils::Result<std::string> MarshalJSON() const { return record::MarshalJSON(kTable, this); }
  utils::Result<void> UnmarshalJSON(std::string_view json) { return record::UnmarshalJSON(kTable, this, json); }
  bool operator==(const Value&) const = default;
};

// Duration and the wrapper records: plain records by their fields (JSON keys "seconds",
// "nanos", "value", each left out when zero), as the schema families that hold them write them.
struct Duration {
  int64_t seconds = 0;
  int32_t nanos = 0;

  static const MessageTable kTable;
  static constexpr std::string_view XXX_MessageName() { return "google.protobuf.Duration"; }
  int64_t GetSeconds() const { return seconds; }
  int32_t GetNanos() const { return nanos; }
  bool operator==(const Duration&) const = default;
};

#define TK_WRAPPER(NAME, TYPE)                                                            \
  struct NAME {                                                                           \
    TYPE value{};                                                                         \
    static const MessageTable kTable;                                                     \
    static constexpr std::string_view XXX_MessageName() { return "google.protobuf." #NAME; } \
    const TYPE& GetValue() const { return value; }                                        \
    bool operator==(const NAME&) const = default;                                         \
  };
TK_WRAPPER(DoubleValue, double)
TK_WRAPPER(FloatValue, float)
TK_WRAPPER(Int64Value, int64_t)
TK_WRAPPER(UInt64Value, uint64_t)
TK_WRAPPER(Int32Value, int32_t)
TK_WRAPPER(UInt32Value, uint32_t)
TK_WRAPPER(BoolValue, bool)
TK_WRAPPER(StringValue, std::string)
TK_WRAPPER(BytesValue, std::string)
#undef TK_WRAPPER

inline bool ListValue::operator==(const ListValue& o) const { return values == o.values; }
inline bool Struct::operator==(const Struct& o) const { return fields == o.fields; }

}  // namespace tkctl::record
