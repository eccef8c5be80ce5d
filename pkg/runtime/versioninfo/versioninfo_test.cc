#include "pkg/runtime/versioninfo/versioninfo.h"

#include <gtest/gtest.h>

namespace tkctl::versioninfo {
namespace {

TEST(VersionInfo, EmptyWithoutRecord) {
  Reset();
  EXPECT_EQ(Get().Version, "");
  EXPECT_EQ(GetUserAgent(), "TKCTL/ ");
}

TEST(VersionInfo, TextFormAndUserAgent) {
  Init("r3.6.0", "Tue 02 Sep 2025 06:04:46 AM UTC", "windows/amd64", "r3.6.1-1");
  EXPECT_EQ(Get().String(),
            "VERSION: r3.6.0\nBUILD: r3.6.1-1\nBUILD-TIME: Tue 02 Sep 2025 06:04:46 AM UTC\nARCH: windows/amd64\n");
  EXPECT_EQ(GetUserAgent(), "TKCTL/r3.6.0 windows/amd64");
  EXPECT_EQ(Get().ToJson().dump(),
            R"({"version":"r3.6.0","build-time":"Tue 02 Sep 2025 06:04:46 AM UTC","arch":"windows/amd64","build":"r3.6.1-1"})");
  Reset();
}

TEST(VersionInfo, DefaultArchIsOsSlashCpu) {
  std::string arch = DefaultArch();
  auto slash = arch.find('/');
  ASSERT_NE(slash, std::string::npos);
  EXPECT_GT(slash, 0u);
  EXPECT_LT(slash + 1, arch.size());
}

}  // namespace
}  // namespace tkctl::versioninfo
