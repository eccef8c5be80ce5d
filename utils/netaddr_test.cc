#include "utils/netaddr.h"

#include <gtest/gtest.h>

namespace tkctl::utils {
namespace {

TEST(NetAddr, ParseCIDR) {
  for (const char* ok : {"10.0.0.0/8", "0.0.0.0/0", "192.168.1.7/32", "fd00::/64", "::/0", "2001:db8::1/128"})
    EXPECT_TRUE(ParseCIDR(ok).has_value()) << ok;
  for (const char* bad : {"10.0.0.0", "10.0.0.0/33", "10.0.0.0/08", "10.0.0.0/-1", "10.0.0.0/+8", "10.0.0/8",
                          "fd00::/129", "fe80::1%eth0/64", "/8", "", "10.0.0.0/8 "}) {
    auto r = ParseCIDR(bad);
    ASSERT_FALSE(r.has_value()) << bad;
    EXPECT_EQ(r.error().Text(), std::string("invalid CIDR address: ") + bad);
  }
}

}  // namespace
}  // namespace tkctl::utils
