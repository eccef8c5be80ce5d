#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "cmd/cmd.h"
#include "pkg/log/log.h"

namespace tkctl::cmd {
namespace {

namespace fs = std::filesystem;

struct SettingsFile : testing::Test {
  fs::path home = fs::temp_directory_path() / ("tkctl-settings-" + std::to_string(::getpid()));
  void SetUp() override {
    fs::create_directories(home);
    ::setenv("USERPROFILE", home.c_str(), 1);
    log::SetLevel(log::Level::kInfo);
  }
  void TearDown() override {
    log::SetLevel(log::Level::kWarn);
    ::unsetenv("USERPROFILE");
    fs::remove_all(home);
  }
  void Write(const std::string& name, const std::string& text) { std::ofstream(home / name) << text; }
  std::string RunHook() {
    testing::internal::CaptureStderr();
    InitSettingsFile();
    return testing::internal::GetCapturedStderr();
  }
};

TEST_F(SettingsFile, FoundFileIsLogged) {
  Write(".tkctl.yaml", "a: 1\n");
  std::string err = RunHook();
  EXPECT_NE(err.find("\tinfo\t"), std::string::npos);
  EXPECT_NE(err.find("\tUsing config file: " + (home / ".tkctl.yaml").string() + "\n"), std::string::npos) << err;
}

TEST_F(SettingsFile, MissingOrUnreadableFileIsIgnored) {
  EXPECT_EQ(RunHook(), "");
  Write(".tkctl.json", "{not json");
  EXPECT_EQ(RunHook(), "");
}

TEST_F(SettingsFile, NoHomeEndsTheProcess) {
  ::setenv("USERPROFILE", "", 1);
  const char* old_home = std::getenv("HOME");
  std::string saved = old_home ? old_home : "";
  ::unsetenv("HOME");
  EXPECT_EXIT(InitSettingsFile(), testing::ExitedWithCode(1), "");
  if (old_home) ::setenv("HOME", saved.c_str(), 1);
}

}  // namespace
}  // namespace tkctl::cmd
