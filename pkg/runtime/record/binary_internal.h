// Internals shared by the binary form's size, encode and decode passes (binary*.cc): the
// field-access helpers, the tests of what is written, and the common field skipper.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "pkg/runtime/record/held.h"  // OptionalValue
#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/wire.h"

namespace tkctl::record::binary_detail {

using namespace wire;

inline bool Standard(const MessageTable& t) { return (t.flags & kStandardCodec) != 0; }

inline size_t KeySize(uint32_t number) { return VarintSize(static_cast<uint64_t>(number) << 3); }

inline const void* PtrGet(const void* slot) { return *static_cast<void* const*>(slot); }

// The size of a record's payload (Size(); the writer needs none).
size_t MessageSize(const MessageTable& t, const void* msg);

template <class T>
inline const T& As(const void* v) {
  return *static_cast<const T*>(v);
}

// One switch over card and kind together: the dispatch of the hot loops is a single jump.
constexpr uint32_t Code(Card c, Kind k) { return static_cast<uint32_t>(k) | (static_cast<uint32_t>(c) << 8); }
inline uint32_t CodeOf(const FieldInfo& f) { return Code(f.card, f.kind); }
constexpr uint32_t Plain(Kind k) { return Code(Card::kScalar, k); }

// A row's kind, card, oneof group and flags read as one word (its bytes from `kind` on), so
// that a hot loop tests several of them at once: RowCode is CodeOf, and kRowOneof and kRowIdV2
// the bits of a oneof member and of a hash-id text.
static_assert(std::endian::native == std::endian::little && offsetof(FieldInfo, kind) == 4 &&
                  offsetof(FieldInfo, card) == 5 && offsetof(FieldInfo, oneof) == 6 && offsetof(FieldInfo, flags) == 8,
              "a row's kind, card, group and flags are one word");
inline uint64_t RowWord(const FieldInfo& f) {
  uint64_t w;
  std::memcpy(&w, reinterpret_cast<const char*>(&f) + offsetof(FieldInfo, kind), sizeof w);
  return w;
}
constexpr uint32_t RowCode(uint64_t row) { return static_cast<uint32_t>(row & 0xffff); }
constexpr uint64_t kRowOneof = uint64_t{0xffff} << 16;
constexpr uint64_t kRowIdV2 = uint64_t{kIdV2} << 32;

// Size of the payload of a packed list (no key, no length).
size_t PackedPayloadSize(const FieldInfo& f, const void* slot);

// Whether a list of values (not records) is empty: ListEmpty for all but lists of records,
// inline for the writer's test of every list field.
inline bool ValueListEmpty(Kind k, const void* slot) {
  return ByHeldType(k, [slot](auto held) {
    return static_cast<const std::vector<typename decltype(held)::type>*>(slot)->empty();
  });
}

// Whether a field that is not a plain scalar has nothing to write: an empty list or map, an
// absent optional value (records and times held inline are always written). Tested before
// anything else so that the common empty field costs no call.
inline bool NothingToWrite(const FieldRef* refs, const FieldInfo& f, const void* slot) {
  switch (f.card) {
    case Card::kScalar: return false;
    case Card::kOptional: return f.kind == Kind::kMessage ? !PtrGet(slot) : !OptionalValue(f.kind, slot);
    // A list of records is told empty by the writer, which asks for its count anyway.
    case Card::kRepeated: return f.kind != Kind::kMessage && ValueListEmpty(f.kind, slot);
    case Card::kMap: return refs[f.ref].map->size(slot) == 0;
  }
  return false;
}

// The rows, refs and number map of a record's table, found once per record by the loops of a
// pass: the table's accessors derive its source anew at each call, and the compiler cannot
// keep their result across the loops' calls.
struct Rows {
  const FieldInfo* fields;
  const FieldRef* refs;
  const uint8_t* dense;  // null: none
  uint16_t count;
  uint16_t dense_max;

  explicit Rows(const MessageTable& t) : count(t.field_count), dense_max(t.dense_max) {
    const TableSource& s = t.source();
    fields = s.fields + t.fields_at;
    refs = s.refs;
    dense = t.dense_max ? s.dense + t.dense_at : nullptr;
  }

  // The field with that number or null (FindField).
  const FieldInfo* Find(int32_t number) const {
    if (number < 0) return nullptr;
    if (dense) {
      if (static_cast<uint32_t>(number) > dense_max) return nullptr;
      uint8_t i = dense[number];
      return i ? &fields[i - 1] : nullptr;
    }
    size_t lo = 0, hi = count;
    while (lo < hi) {
      size_t mid = (lo + hi) / 2;
      if (fields[mid].number < static_cast<uint32_t>(number)) lo = mid + 1;
      else hi = mid;
    }
    return lo < count && fields[lo].number == static_cast<uint32_t>(number) ? &fields[lo] : nullptr;
  }
};

// The common skipper at data[start]: the end position of the field (not checked against the
// input's length for wire types 1, 2 and 5; the caller does that).
Result<uint64_t> SkipAt(std::string_view data, size_t start);

// Makes an optional member absent (the other members of a oneof group when one is set, by
// decoding or by a merge).
void ClearOptional(const MessageTable& t, const FieldInfo& g, void* msg);

}  // namespace tkctl::record::binary_detail
