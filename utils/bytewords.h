// Eight bytes of a text looked at in one go: the scanners and writers of JSON and YAML step
// over the bytes that change nothing eight at a time, up to the first one they must look at.
//
// Each test sets the high bit of every byte of a word that matches. A match can let a borrow
// or a carry into the byte above it, which may then be flagged without matching; the lowest
// flag of a word never is such a false alarm (nothing reaches a byte from below unless a
// byte below matches itself), so a word without flags holds no match, and the first byte to
// look at is the lowest flagged one (FirstFlagged).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace tkctl::utils::bytewords {

inline constexpr uint64_t kOnes = 0x0101010101010101ull;
inline constexpr uint64_t kHighs = 0x8080808080808080ull;

// Whether a word's flags can be turned into a byte's offset (FirstFlagged): the byte at the
// lowest address is the word's lowest one. Elsewhere the scanners go byte by byte.
inline constexpr bool kWordsInOrder = std::endian::native == std::endian::little;

// The eight bytes of s from p on (p + 8 <= s.size()).
inline uint64_t Load(std::string_view s, size_t p) {
  uint64_t w;
  std::memcpy(&w, s.data() + p, 8);
  return w;
}

// Flags the bytes equal to c.
inline uint64_t Equal(uint64_t w, unsigned char c) {
  const uint64_t x = w ^ (kOnes * c);
  return (x - kOnes) & ~x & kHighs;
}

// Flags the bytes below 0x20 (the control bytes).
inline uint64_t Control(uint64_t w) { return (w - kOnes * 0x20) & ~w & kHighs; }

// Flags the bytes of 0x80 or above.
inline uint64_t High(uint64_t w) { return w & kHighs; }

// Flags the bytes of 0x7f (DEL) or above.
inline uint64_t DelOrHigh(uint64_t w) { return ((w + kOnes) | w) & kHighs; }

// Flags the bytes below 0x20 or of 0x80 or above.
inline uint64_t ControlOrHigh(uint64_t w) { return ((w - kOnes * 0x20) | w) & kHighs; }

// The offset in its word of the lowest flagged byte (flags not 0; kWordsInOrder).
inline size_t FirstFlagged(uint64_t flags) { return static_cast<size_t>(std::countr_zero(flags)) / 8; }

// Steps over the words of s from p on in which `flags` (a test above, or several joined with
// |) flags no byte: the offset of the first flagged byte, or the first offset with fewer than
// eight bytes left, which the caller looks at one by one (as it does every byte where the
// bytes are in another order: then p itself). Straight to that byte, not through the plain
// bytes before it one at a time: most texts are short.
template <class Flags>
inline size_t NextFlagged(std::string_view s, size_t p, Flags flags) {
  if constexpr (kWordsInOrder) {
    for (; p + 8 <= s.size(); p += 8)
      if (const uint64_t found = flags(Load(s, p))) return p + FirstFlagged(found);
  }
  return p;
}

// The offset of the first quote or backslash of s from p on (s.size() if none): within a JSON
// string, its closing quote when no escape comes first.
inline size_t QuoteOrBackslash(std::string_view s, size_t p) {
  p = NextFlagged(s, p, [](uint64_t w) { return Equal(w, '"') | Equal(w, '\\'); });
  while (p < s.size() && s[p] != '"' && s[p] != '\\') ++p;
  return p;
}

}  // namespace tkctl::utils::bytewords
