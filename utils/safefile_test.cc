#include "utils/safefile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace tkctl::utils {
namespace {

TEST(SafeFile, WritesOwnerOnlyAndReplaces) {
  auto dir = std::filesystem::temp_directory_path() / ("safefile-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::string path = (dir / "f.json").string();
  { std::ofstream(path) << "old"; }
  ::chmod(path.c_str(), 0644);
  ASSERT_TRUE(WriteFileAtomic(path, "new text"));
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_EQ(ss.str(), "new text");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // No temporary file stays behind.
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
  std::filesystem::remove_all(dir);
}

TEST(SafeFile, ReportsAMissingDirectory) {
  auto r = WriteFileAtomic("/nonexistent-dir-xyz/f.json", "x");
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().Text().find("/nonexistent-dir-xyz/f.json"), std::string::npos);
}

}  // namespace
}  // namespace tkctl::utils
