/*
 * Checks the default directory for a given and an empty home, and the joining of directory and
 * file name.
 */
#include "pkg/context/context.h"

#include <gtest/gtest.h>

namespace tkctl::context {
namespace {

TEST(CliContext, DefaultsAndFilename) {
  EXPECT_EQ(DefaultConfigDir("/home/u"), "/home/u/.tovik/cli");
  EXPECT_EQ(DefaultConfigDir(""), ".tovik/cli");
  CliContext c{.ConfigDir = "/tmp/x", .ConfigFile = "c.json"};
  EXPECT_EQ(c.ConfigFilename(), "/tmp/x/c.json");
}

}  // namespace
}  // namespace tkctl::context
