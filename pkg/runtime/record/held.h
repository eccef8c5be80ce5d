// What a field's value is held as, for the engine's walks over the tables: one dispatch from a
// value kind to its C++ type, so that every form (binary, JSON, text, columns, YAML, merge,
// reset) reads a list as a list and an optional scalar as an optional, from the same switch.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>

#include "pkg/runtime/record/record.h"

namespace tkctl::record {

// Calls fn with std::type_identity<T> of the type T that one value of kind k is held as (a
// plain member, a list element, the value inside an optional scalar or time) and returns what
// fn returns. Records are held by their own types: callers handle kMessage before.
template <class F>
decltype(auto) ByHeldType(Kind k, F&& fn) {
  switch (k) {
    case Kind::kTime: return fn(std::type_identity<Time>{});
    case Kind::kBool: return fn(std::type_identity<bool>{});
    case Kind::kString: case Kind::kBytes: return fn(std::type_identity<std::string>{});
    case Kind::kFloat: return fn(std::type_identity<float>{});
    case Kind::kDouble: return fn(std::type_identity<double>{});
    case Kind::kInt64: case Kind::kSint64: case Kind::kSfixed64: return fn(std::type_identity<int64_t>{});
    case Kind::kUint64: case Kind::kFixed64: return fn(std::type_identity<uint64_t>{});
    case Kind::kUint32: case Kind::kFixed32: return fn(std::type_identity<uint32_t>{});
    default: return fn(std::type_identity<int32_t>{});  // int32, sint32, sfixed32, enumerations
  }
}

// Whether a float or double holds its zero value: in the standard dialect by its bits (a
// negative zero is a value), else by comparison with 0 (a negative zero is zero, a NaN not).
template <class F>
  requires std::is_floating_point_v<F>
inline bool FloatIsZero(F f, bool standard) {
  if (standard) {
    std::conditional_t<sizeof(F) == 4, uint32_t, uint64_t> bits;
    static_assert(sizeof bits == sizeof f);
    std::memcpy(&bits, &f, sizeof f);
    return bits == 0;
  }
  return f == 0;
}

// Whether a plain scalar of kind k holds its zero value (false, a number zero, an empty text),
// floats as FloatIsZero says; never for records and times.
inline bool IsZeroScalar(Kind k, const void* v, bool standard) {
  switch (k) {
    case Kind::kBool: return !*static_cast<const bool*>(v);
    case Kind::kInt32: case Kind::kSint32: case Kind::kSfixed32: case Kind::kEnum:
    case Kind::kUint32: case Kind::kFixed32:
      return *static_cast<const uint32_t*>(v) == 0;
    case Kind::kInt64: case Kind::kSint64: case Kind::kSfixed64: case Kind::kUint64: case Kind::kFixed64:
      return *static_cast<const uint64_t*>(v) == 0;
    case Kind::kFloat: return FloatIsZero(*static_cast<const float*>(v), standard);
    case Kind::kDouble: return FloatIsZero(*static_cast<const double*>(v), standard);
    case Kind::kString: case Kind::kBytes: return static_cast<const std::string*>(v)->empty();
    default: return false;
  }
}

// The value of an optional scalar or time member (std::optional<T> of the field's kind), or null
// when it is absent.
inline const void* OptionalValue(Kind k, const void* slot) {
  return ByHeldType(k, [slot](auto held) -> const void* {
    const auto& o = *static_cast<const std::optional<typename decltype(held)::type>*>(slot);
    return o ? &*o : nullptr;
  });
}

// Makes an optional scalar or time member absent.
inline void ResetOptional(Kind k, void* slot) {
  ByHeldType(k, [slot](auto held) { static_cast<std::optional<typename decltype(held)::type>*>(slot)->reset(); });
}

// Makes an optional scalar or time member present with a fresh zero value, for a reader to
// fill, and returns that value.
inline void* EmplaceOptional(Kind k, void* slot) {
  return ByHeldType(k, [slot](auto held) -> void* {
    return &static_cast<std::optional<typename decltype(held)::type>*>(slot)->emplace();
  });
}

}  // namespace tkctl::record
