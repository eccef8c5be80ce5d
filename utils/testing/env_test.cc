/*
 * Checks the guard and the temporary directories by changing state in an inner scope and looking
 * again once that scope has ended. Reads go through the live environment, so the assertions see
 * what any other code in the process would see.
 */
#include "utils/testing/env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace tkctl::utils::testing {
namespace {

namespace fs = std::filesystem;

// Gives a missing variable a visible marker, which keeps it apart from one set to "" and avoids
// building a std::string from null.
std::string Get(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "<unset>";
}

TEST(EnvGuard, PutsBackEveryVariableItTouched) {
  ::setenv("TK_ENV_GUARD_SET", "before", 1);
  ::unsetenv("TK_ENV_GUARD_UNSET");
  {
    EnvGuard env;
    env.Set("TK_ENV_GUARD_SET", "during");
    env.Set("TK_ENV_GUARD_SET", "again");  // the first value seen is the one put back
    env.Set("TK_ENV_GUARD_UNSET", "during");
    EXPECT_EQ(Get("TK_ENV_GUARD_SET"), "again");
    EXPECT_EQ(Get("TK_ENV_GUARD_UNSET"), "during");
    // A change made behind the guard's back to a variable it holds is undone as well.
    ::setenv("TK_ENV_GUARD_UNSET", "direct", 1);
  }
  EXPECT_EQ(Get("TK_ENV_GUARD_SET"), "before");
  EXPECT_EQ(Get("TK_ENV_GUARD_UNSET"), "<unset>");
  {
    EnvGuard env;
    env.Unset("TK_ENV_GUARD_SET");
    EXPECT_EQ(Get("TK_ENV_GUARD_SET"), "<unset>");
    // Restore also empties the guard, so the Set below saves "before" anew and the end of the
    // scope puts it back.
    env.Restore();
    EXPECT_EQ(Get("TK_ENV_GUARD_SET"), "before");
    env.Set("TK_ENV_GUARD_SET", "reused");  // usable again after Restore
  }
  EXPECT_EQ(Get("TK_ENV_GUARD_SET"), "before");
  ::unsetenv("TK_ENV_GUARD_SET");
}

TEST(TempDir, FreshPerObjectAndRemovedWithItsContents) {
  fs::path kept;
  {
    TempDir a("tk-tempdir");
    // Same prefix while the first directory still exists: with equal names, this constructor would
    // wipe the other's directory.
    TempDir b("tk-tempdir");
    EXPECT_NE(a.Path(), b.Path());
    EXPECT_TRUE(fs::is_directory(a.Path()));
    EXPECT_TRUE(fs::is_empty(a.Path()));
    fs::create_directories(a.Path() / "sub");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // directory is removed.
    std::ofstream(a.Path() / "sub" / "file") << "x";
    kept = a.Path();
  }
  EXPECT_FALSE(fs::exists(kept));
}

TEST(TempHome, HomeAndUserProfileNameItWhileItLives) {
  // Protects the test process's real values, and gives the inner TempHome one set and one unset
  // variable to put back.
  EnvGuard outer;
  outer.Set("HOME", "/home/outer");
  outer.Unset("USERPROFILE");
  fs::path path;
  {
    TempHome home;
    path = home.Path();
    EXPECT_EQ(Get("HOME"), path.string());
    EXPECT_EQ(Get("USERPROFILE"), path.string());
    EXPECT_TRUE(fs::is_directory(path));
  }
  EXPECT_EQ(Get("HOME"), "/home/outer");
  EXPECT_EQ(Get("USERPROFILE"), "<unset>");
  EXPECT_FALSE(fs::exists(path));
}

}  // namespace
}  // namespace tkctl::utils::testing
