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

// The four flags are registered persistent, name the resource in their help texts and bind
// the caller's fields.
TEST(ShareFlags, GroupBindsTheFourFlags) {
  cli::Command cmd;
  ShareFlags share;
  AddShareFlags(cmd, share, "workload template");
  auto& flags = cmd.PersistentFlags();
  const std::pair<const char*, const char*> usages[] = {
      {"none", "Boolean flag to capture if the workload template sharing is being updated to be shared with no projects"},
      {"all-projects",
       "Boolean flag to capture if the workload template sharing is being updated to be shared with all projects"},
      {"projects", "Comma separated list of project names that the workload template is to be shared with"},
      {"unassign-projects", "Comma separated list of project names that the workload template is to be unassigned from"},
  };
  for (const auto& [name, usage] : usages) {
    const cli::Flag* f = flags.Lookup(name);
    ASSERT_NE(f, nullptr) << name;
    EXPECT_EQ(f->usage, usage);
  }
  for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
           {"none", "true"}, {"all-projects", "true"}, {"projects", "a,b"}, {"unassign-projects", "c"}})
    ASSERT_TRUE(flags.Set(name, value)) << name;
  EXPECT_TRUE(share.none);
  EXPECT_TRUE(share.all);
  EXPECT_EQ(share.projects, "a,b");
  EXPECT_EQ(share.unassign, "c");
}

}  // namespace
}  // namespace tkctl::commands
