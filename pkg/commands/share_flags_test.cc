// The share commands' flags: the first rule a line breaks names the failure.
#include "pkg/commands/share_flags.h"

#include <gtest/gtest.h>

#include "pkg/runtime/cli/command.h"

namespace tkctl::commands {
namespace {

TEST(ShareFlags, FirstFailingRule) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> set;
    std::vector<std::string> args;
    std::string error;  // "" passes
  };
  const Case cases[] = {
      {{}, {"c1"}, "atleast one flag in [none|all-projects|projects|unassign-projects] expected"},
      {{{"none", "true"}}, {"c1", "c2"}, "accepts 1 arg(s), received 2"},
      {{{"all-projects", "true"}}, {}, "accepts 1 arg(s), received 0"},
      {{{"projects", ""}}, {"c1"}, "empty project list to assign"},
      {{{"unassign-projects", ""}}, {"c1"}, "empty project list to unassign"},
      // With both lists, only the assignment's is checked.
      {{{"projects", "a,b"}, {"unassign-projects", ""}}, {"c1"}, ""},
      {{{"none", "true"}}, {"c1"}, ""},
  };
  for (const auto& c : cases) {
    cli::Command cmd;
    cmd.Flags().Bool("none", "", false, "");
    cmd.Flags().Bool("all-projects", "", false, "");
    cmd.Flags().String("projects", "", "", "");
    cmd.Flags().String("unassign-projects", "", "", "");
    for (const auto& [name, value] : c.set) ASSERT_TRUE(cmd.Flags().Set(name, value));
    auto r = ValidateFlagSet(cmd, c.args);
    if (c.error.empty()) {
      EXPECT_TRUE(r) << r.error().Text();
    } else {
      ASSERT_FALSE(r) << c.error;
      EXPECT_EQ(r.error().Text(), c.error);
    }
  }
}

}  // namespace
}  // namespace tkctl::commands
