/*
 * Checks indents directly and written lines by sending them to a temporary file and reading that
 * back.
 */
#include "pkg/runtime/prefix/prefix.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace tkctl::prefix {
namespace {

std::string Capture(int level, utils::gofmt::CheckedFormat<std::string> format, const std::string& arg) {
  std::FILE* f = std::tmpfile();
  PrefixWriter w(f);
  w.Write(level, format, arg);
  std::fflush(f);
  std::rewind(f);
  char buf[256] = {0};
  // Reads back at most 255 bytes, so a longer expected text would come out cut.
  size_t n = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  return std::string(buf, n);
}

TEST(Prefix, Levels) {
  EXPECT_EQ(LevelToPrefix(-1), "");
  EXPECT_EQ(LevelToPrefix(0), "");
  EXPECT_EQ(LevelToPrefix(3), "      ");
}

TEST(Prefix, WriteIndentsOnlyTheFirstLine) {
  EXPECT_EQ(Capture(2, "Name: %s\n", "a"), "    Name: a\n");
  EXPECT_EQ(Capture(1, "A: %s\nB: x\n", "1"), "  A: 1\nB: x\n");
  // Level 0 adds no blanks, so the quotes come from %q alone.
  EXPECT_EQ(Capture(0, "%q", "q"), "\"q\"");
}

// The writer made for a stream writes there.
TEST(Prefix, NewWriterWritesOnTheStreamHandedIn) {
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  NewPrefixWriter(f).Write(1, "Name: %s\n", std::string("b"));
  std::string written(64, '\0');
  // A stream just written to must be repositioned before it is read; this also returns to the
  // first byte.
  std::rewind(f);
  written.resize(std::fread(written.data(), 1, written.size(), f));
  std::fclose(f);
  EXPECT_EQ(written, "  Name: b\n");
}

}  // namespace
}  // namespace tkctl::prefix
