// A hash of a short text (a name, a few words), eight bytes at a time: the general string
// hash costs several times as much on texts this short, and the tables of names the program
// indexes at every start hash hundreds of them.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace tkctl::utils {

namespace hash_detail {
// Eight bytes as the machine's own load of them reads them, at compile time too.
constexpr std::uint64_t Load8(const char* p) {
  if consteval {
    std::uint64_t w = 0;
    for (int i = 0; i < 8; ++i) {
      const int at = std::endian::native == std::endian::little ? 7 - i : i;
      w = (w << 8) | static_cast<unsigned char>(p[at]);
    }
    return w;
  } else {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
  }
}
}  // namespace hash_detail

// The last word overlaps the one before it rather than being copied byte by byte. The same
// at compile time, so that a name known then (a registered type's) is hashed then.
constexpr std::uint64_t ShortTextHash(std::string_view s) {
  std::uint64_t h = 0x9e3779b97f4a7c15ull ^ s.size();
  auto mix = [&h](std::uint64_t w) {
    h = (h ^ w) * 0xff51afd7ed558ccdull;
    h ^= h >> 32;
  };
  const char* p = s.data();
  const std::size_t n = s.size();
  std::uint64_t w = 0;
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 < n; i += 8) mix(hash_detail::Load8(p + i));
    w = hash_detail::Load8(p + n - 8);
  } else {
    for (std::size_t i = 0; i < n; ++i) w = (w << 8) | static_cast<unsigned char>(p[i]);
  }
  mix(w);
  h *= 0xc4ceb9fe1a85ec53ull;
  return h ^ (h >> 29);
}

}  // namespace tkctl::utils
