/*
 * Checks the version record's text, JSON and user-agent forms, and the operating-system and
 * processor string. The record is shared by the whole process, so tests that depend on it reset it
 * before or after use.
 */
#include "pkg/runtime/versioninfo/versioninfo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace tkctl::versioninfo {
namespace {

TEST(VersionInfo, EmptyWithoutRecord) {
  Reset();
  EXPECT_EQ(Get().Version, "");
  // The space between version and architecture stays even when both are empty.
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

// The text form and one newline, on the stream handed in.
TEST(VersionInfo, OutputGoesToTheStreamHandedIn) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  VersionInfo{.Version = "r1", .Time = "t", .Arch = "linux/amd64", .Build = "b"}.Output(file);
  std::string written(128, '\0');
  // C requires a reposition or flush between writing and reading the same stream.
  std::rewind(file);
  // Cuts the 128-byte buffer to the bytes read, so no padding enters the comparison.
  written.resize(std::fread(written.data(), 1, written.size(), file));
  std::fclose(file);
  EXPECT_EQ(written, "VERSION: r1\nBUILD: b\nBUILD-TIME: t\nARCH: linux/amd64\n\n");
}

TEST(VersionInfo, DefaultArchIsOsSlashCpu) {
  std::string arch = DefaultArch();
  auto slash = arch.find('/');
  // Must stop the test: npos + 1 wraps to 0, and the checks below would pass without a slash.
  ASSERT_NE(slash, std::string::npos);
  EXPECT_GT(slash, 0u);
  EXPECT_LT(slash + 1, arch.size());
}

}  // namespace
}  // namespace tkctl::versioninfo
