#include "pkg/services/hashid/hashid.h"

#include <cstdlib>

#include <fmt/format.h>

#ifndef TKCTL_HASHID_SALT
#error "TKCTL_HASHID_SALT must be defined by the build"
#endif

namespace tkctl::hashid {

const Hashids& Encoder() {
  // Constant, valid settings: creating the encoder cannot fail.
  static const Hashids encoder = *Hashids::New(TKCTL_HASHID_SALT, kMinLength, kAlphabet);
  return encoder;
}

utils::Result<int64_t> IDFromString(const std::string& text) {
  auto numbers = Encoder().Decode(text);
  if (!numbers) return std::unexpected(numbers.error());
  if (numbers->empty()) return utils::Failf("No IDs could be constructed from string {}", text);
  return numbers->front();
}

}  // namespace tkctl::hashid
