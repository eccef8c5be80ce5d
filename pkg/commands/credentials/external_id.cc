/*
 * Formats 8 random bytes as 16 hexadecimal digits in four groups.
 */
#include "pkg/commands/credentials/external_id.h"

#include <sys/random.h>

#include <array>
#include <cerrno>

namespace tkctl::commands::credentials {

utils::Result<std::string> NewExternalID() {
  std::array<unsigned char, 8> bytes{};
  size_t got = 0;
  while (got < bytes.size()) {
    // A call may return fewer bytes than asked or be interrupted by a signal, so the loop fills
    // the rest.
    const ssize_t n = ::getrandom(bytes.data() + got, bytes.size() - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return utils::Fail("cannot read the system's random source");
    }
    got += static_cast<size_t>(n);
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Hyphens precede bytes 2, 4 and 6.
    if (i > 0 && i % 2 == 0) id += '-';
    id += kHex[bytes[i] >> 4];
    id += kHex[bytes[i] & 0xf];
  }
  return id;
}

}  // namespace tkctl::commands::credentials
