#include "utils/netaddr.h"

#include <arpa/inet.h>

#include <charconv>
#include <string>

#include <fmt/format.h>

namespace tkctl::utils {

Result<void> ParseCIDR(std::string_view text) {
  auto fail = [&] { return Fail(fmt::format("invalid CIDR address: {}", text)); };
  auto slash = text.find('/');
  if (slash == std::string_view::npos) return fail();
  std::string addr(text.substr(0, slash));
  std::string_view bits = text.substr(slash + 1);
  unsigned char buf[16];
  int max_bits = 0;
  if (inet_pton(AF_INET, addr.c_str(), buf) == 1) {
    max_bits = 32;
  } else if (addr.find('%') == std::string::npos && inet_pton(AF_INET6, addr.c_str(), buf) == 1) {
    max_bits = 128;
  } else {
    return fail();
  }
  // Decimal digits only, no sign, no leading zero but for "0" itself.
  if (bits.empty() || bits.size() > 3 || (bits.size() > 1 && bits[0] == '0')) return fail();
  int n = -1;
  auto [end, ec] = std::from_chars(bits.data(), bits.data() + bits.size(), n);
  if (ec != std::errc() || end != bits.data() + bits.size() || n < 0 || n > max_bits) return fail();
  return {};
}

}  // namespace tkctl::utils
