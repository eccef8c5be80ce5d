// A database column value as the mapping layer hands it over and takes it back: NULL, text
// bytes, or a native integer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "pkg/runtime/record/table.h"

namespace tkctl::record {

struct ColumnValue {
  enum class Type { kNull, kText, kInt };
  Type type = Type::kNull;
  std::string text;
  int64_t number = 0;

  static ColumnValue Null() { return {}; }
  static ColumnValue Text(std::string t) { return {Type::kText, std::move(t), 0}; }
  static ColumnValue Int(int64_t n) { return {Type::kInt, {}, n}; }
  bool IsNull() const { return type == Type::kNull; }
  bool operator==(const ColumnValue&) const = default;
};

// The column form of an enumeration, one routine over its table for every enumeration: the
// name (or, for enumerations stored as numbers, the number) and back. EnumScan gives the
// number a column text stands for: a declared name's number (names compared exactly), the
// number itself for enumerations stored as numbers, 0 for any other text (the empty one
// included); it never fails. ScanEnum reads a column value into *v: NULL leaves it as it is, a
// native integer sets an enumeration stored as numbers (and leaves one stored by name alone).
// EnumColumnValue is the writer: the name, the empty text for an undeclared number.
int32_t EnumScan(const EnumTable& t, std::string_view text);
void ScanEnum(const EnumTable& t, int32_t* v, const ColumnValue& column);
ColumnValue EnumColumnValue(const EnumTable& t, int32_t v);

// The same for a generated enumeration type: ScanEnum(PlanType_table, &plan.plan_type, column).
template <class E>
  requires std::is_enum_v<E>
void ScanEnum(const EnumTable& t, E* v, const ColumnValue& column) {
  auto n = static_cast<int32_t>(*v);
  ScanEnum(t, &n, column);
  *v = static_cast<E>(n);
}
template <class E>
  requires std::is_enum_v<E>
ColumnValue EnumColumnValue(const EnumTable& t, E v) {
  return EnumColumnValue(t, static_cast<int32_t>(v));
}

// What the schema says of one column of a record's row, in the order Columns writes them:
// its declared type and default (null when it declares none), the tag families that declare
// it (`sql`, `pg`, or both) and its options.
struct ColumnSpec {
  std::string name;
  const char* type = nullptr;
  const char* default_value = nullptr;
  bool sql = true;
  bool pg = false;
  bool not_null = false;
  bool use_zero = false;
  bool pk = false;
  bool unique = false;
  bool soft_delete = false;
  bool array = false;  // a list stored as a database array literal
  bool json = false;   // a record, list or map stored as its JSON text (a jsonb document)
};
std::vector<ColumnSpec> ColumnSchema(const MessageTable& t);

}  // namespace tkctl::record
