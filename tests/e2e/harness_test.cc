// Checks of the harness itself, with ordinary programs in place of tkctl.
#include "tests/e2e/harness.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "utils/testing/env.h"

namespace tkctl::tests::e2e {
namespace {

TEST(Harness, CapturesStreamsExitCodeAndStdin) {
  Env env;
  auto r = env.RunProgram({"sh", "-c", "cat; echo err >&2; exit 3"}, "from stdin\n");
  EXPECT_EQ(r.exit_code, 3);
  EXPECT_EQ(r.out, "from stdin\n");
  EXPECT_EQ(r.err, "err\n");
}

TEST(Harness, OwnHomeAndNoInheritedTkctlVariables) {
  utils::testing::EnvGuard guard;
  guard.Set("TKCTL_API_KEY", "leak");
  Env env;
  env.Set("EXTRA", "x");
  auto r = env.RunProgram({"sh", "-c", "echo \"$HOME|$USERPROFILE|${TKCTL_API_KEY:-none}|$EXTRA\"; pwd"});
  guard.Restore();
  EXPECT_EQ(r.out, env.Home() + "|" + env.Home() + "|none|x\n" +
                       std::filesystem::canonical(env.Home()).string() + "\n");
}

TEST(Harness, WritesConfigIntoHome) {
  std::string home;
  {
    Env env;
    home = env.Home();
    std::string path = env.WriteConfig(LoadableConfig());
    EXPECT_EQ(path, home + "/.tovik/cli/config.json");
    EXPECT_NE(ReadFile(path).find("\"api_key\": \"e2e-key\""), std::string::npos);
  }
  EXPECT_FALSE(std::filesystem::exists(home));  // removed with the Env
}

TEST(Harness, LargeOutputDoesNotBlock) {
  Env env;
  auto r = env.RunProgram({"sh", "-c", "head -c 300000 /dev/zero; head -c 300000 /dev/zero >&2"});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out.size(), 300000u);
  EXPECT_EQ(r.err.size(), 300000u);
}

TEST(Harness, BinaryIsBuilt) { EXPECT_TRUE(std::filesystem::exists(TkctlPath())) << TkctlPath(); }

}  // namespace
}  // namespace tkctl::tests::e2e
