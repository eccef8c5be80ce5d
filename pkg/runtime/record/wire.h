// Wire-level helpers shared by the binary encoder, decoder and skipper: varints, zigzag,
// wire types per kind, and the codec's error texts.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "pkg/runtime/record/record.h"

namespace tkctl::record::wire {

enum WireType : uint32_t { kVarint = 0, kFixed64 = 1, kLen = 2, kStartGroup = 3, kEndGroup = 4, kFixed32 = 5 };

// 1 + (index of the highest set bit) / 7 without a loop: bit_width * 9 / 64 rounds alike.
inline size_t VarintSize(uint64_t v) { return static_cast<size_t>((std::bit_width(v | 1) * 9 + 64) / 64); }

inline uint8_t* PutVarint(uint8_t* p, uint64_t v) {
  if (v < 0x80) [[likely]] {  // keys and most lengths
    *p = static_cast<uint8_t>(v);
    return p + 1;
  }
  while (v >= 0x80) {
    *p++ = static_cast<uint8_t>(v) | 0x80;
    v >>= 7;
  }
  *p++ = static_cast<uint8_t>(v);
  return p;
}

inline uint64_t Zig64(int64_t n) { return (static_cast<uint64_t>(n) << 1) ^ static_cast<uint64_t>(n >> 63); }
inline uint32_t Zig32(int32_t n) { return (static_cast<uint32_t>(n) << 1) ^ static_cast<uint32_t>(n >> 31); }
inline int64_t Unzig64(uint64_t v) { return static_cast<int64_t>((v >> 1) ^ (0 - (v & 1))); }
inline int32_t Unzig32(uint32_t v) { return static_cast<int32_t>((v >> 1) ^ (0u - (v & 1))); }

inline WireType WireTypeOf(Kind k) {
  switch (k) {
    case Kind::kFixed64:
    case Kind::kSfixed64:
    case Kind::kDouble:
      return kFixed64;
    case Kind::kFixed32:
    case Kind::kSfixed32:
    case Kind::kFloat:
      return kFixed32;
    case Kind::kString:
    case Kind::kBytes:
    case Kind::kMessage:
    case Kind::kTime:
      return kLen;
    default:
      return kVarint;
  }
}

// Reads a varint at data[*pos] the codec's way: at most ten bytes ("proto: integer overflow"
// when ten bytes all carry the high bit), "unexpected EOF" when the input ends first; bits past
// the 64th are dropped. Returns false with *err set.
enum class ReadStatus { kOk, kEOF, kOverflow };
// Always inline: the readers call it for every key and length, and a copy the compiler leaves
// out of line in a reader may be linked from any unit, one compiled without optimisation among
// them (a test's).
[[gnu::always_inline]] inline ReadStatus ReadVarint(std::string_view data, size_t* pos, uint64_t* out) {
  size_t p = *pos;
  // Keys and most lengths are one byte: read those without the loop.
  if (p < data.size() && static_cast<uint8_t>(data[p]) < 0x80) [[likely]] {
    *out = static_cast<uint8_t>(data[p]);
    *pos = p + 1;
    return ReadStatus::kOk;
  }
  uint64_t v = 0;
  for (unsigned shift = 0, n = 0;; shift += 7, ++n) {
    if (n == 10) return ReadStatus::kOverflow;
    if (p >= data.size()) return ReadStatus::kEOF;
    uint8_t b = static_cast<uint8_t>(data[p++]);
    if (shift < 64) v |= static_cast<uint64_t>(b & 0x7f) << shift;
    if (b < 0x80) break;
  }
  *pos = p;
  *out = v;
  return ReadStatus::kOk;
}

inline Error StatusError(ReadStatus s) { return s == ReadStatus::kEOF ? ErrUnexpectedEOF() : ErrIntOverflow(); }

// Writes a time's Timestamp form (seconds, nanos) and its size.
inline size_t TimestampSize(int64_t seconds, int32_t nanos) {
  size_t n = 0;
  if (seconds != 0) n += 1 + VarintSize(static_cast<uint64_t>(seconds));
  if (nanos != 0) n += 1 + VarintSize(static_cast<uint64_t>(static_cast<int64_t>(nanos)));
  return n;
}

}  // namespace tkctl::record::wire
