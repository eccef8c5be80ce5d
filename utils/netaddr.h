// Network address texts: a network in CIDR notation, as the cluster documents and the
// creation flags take it.
#pragma once

#include <string_view>

#include "utils/error.h"

namespace tkctl::utils {

// A network in CIDR notation: an IPv4 or IPv6 address, "/" and a prefix length in decimal
// (no sign, no leading zero) no longer than the address. Fails with
// "invalid CIDR address: <text>".
Result<void> ParseCIDR(std::string_view text);

}  // namespace tkctl::utils
