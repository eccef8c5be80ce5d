// A database column value as the mapping layer hands it over and takes it back: NULL, text
// bytes, or a native integer.
#pragma once

#include <cstdint>
#include <string>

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

}  // namespace tkctl::record
