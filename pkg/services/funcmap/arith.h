// Wrapping 64-bit arithmetic of the function table: overflow wraps around instead of
// being undefined, and the one trapping division (lowest value by -1) wraps too.
#pragma once

#include <cstdint>

namespace tkctl::funcmap {

inline int64_t WrapAdd(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
inline int64_t WrapSub(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}
inline int64_t WrapMul(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}
// Truncated division and remainder (the remainder has the dividend's sign); b != 0.
inline int64_t WrapDiv(int64_t a, int64_t b) { return b == -1 ? WrapSub(0, a) : a / b; }
inline int64_t WrapRem(int64_t a, int64_t b) { return b == -1 ? 0 : a % b; }

}  // namespace tkctl::funcmap
