// A hash of a short text (a name, a few words), eight bytes at a time: the general string
// hash costs several times as much on texts this short, and the tables of names the program
// indexes at every start hash hundreds of them.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace tkctl::utils {

// The last word overlaps the one before it rather than being copied byte by byte.
inline std::uint64_t ShortTextHash(std::string_view s) {
  std::uint64_t h = 0x9e3779b97f4a7c15ull ^ s.size();
  auto mix = [&h](std::uint64_t w) {
    h = (h ^ w) * 0xff51afd7ed558ccdull;
    h ^= h >> 32;
  };
  const char* p = s.data();
  const std::size_t n = s.size();
  std::uint64_t w = 0;
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 < n; i += 8) {
      std::memcpy(&w, p + i, 8);
      mix(w);
    }
    std::memcpy(&w, p + n - 8, 8);
  } else {
    for (std::size_t i = 0; i < n; ++i) w = (w << 8) | static_cast<unsigned char>(p[i]);
  }
  mix(w);
  h *= 0xc4ceb9fe1a85ec53ull;
  return h ^ (h >> 29);
}

}  // namespace tkctl::utils
