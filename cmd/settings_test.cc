#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cmd/cmd.h"
#include "pkg/commands/factory.h"
#include "pkg/runtime/log/log.h"
#include "utils/yaml/hostile_texts.h"
#include "utils/testing/env.h"

namespace tkctl::cmd {
namespace {

namespace fs = std::filesystem;

struct SettingsFile : testing::Test {
  utils::testing::TempDir dir{"tkctl-settings"};
  fs::path home = dir.Path();
  utils::testing::EnvGuard env;
  void SetUp() override {
    commands::DefaultFactory();  // the process's factory hands the process's logger its stream
    env.Set("USERPROFILE", home.string());
    log::SetLevel(log::Level::kInfo);
  }
  void TearDown() override {
    log::SetLevel(log::Level::kWarn);
    env.Restore();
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

// A settings file goes through the program's one YAML reader: text it refuses is not
// used, and no text can stall the start of a command.
TEST_F(SettingsFile, MalformedYamlIsIgnoredQuickly) {
  for (const std::string& text : {std::string("- ? x\n,\n"), std::string("name: caf\xE9\n"),
                                  utils::yaml::hostile::BillionLaughs(), utils::yaml::hostile::CopiesOfALongText(),
                                  utils::yaml::hostile::NestedLists(1001)}) {
    Write(".tkctl.yaml", text);
    // In a child that an alarm ends, so that a reader that never returns fails the test.
    EXPECT_EXIT(
        {
          ::alarm(5);
          InitSettingsFile();
          std::_Exit(0);
        },
        testing::ExitedWithCode(0), testing::Not(testing::HasSubstr("Using config file")))
        << text.substr(0, 40);
  }
}

TEST_F(SettingsFile, NoHomeEndsTheProcess) {
  env.Set("USERPROFILE", "");
  env.Unset("HOME");
  EXPECT_EXIT(InitSettingsFile(), testing::ExitedWithCode(1), "");
}

}  // namespace
}  // namespace tkctl::cmd
