// Walks the command tree: the top-level commands in order, their help and the global
// flags of the root.
#include <sstream>

#include <gtest/gtest.h>

#include "cmd/cmd.h"
#include "pkg/commands/options.h"

namespace tkctl::cmd {
namespace {

// Compares the whole list of names at once, so a command added, dropped, renamed or moved fails
// here. newRootCmd builds the tree with lazy off, unlike the one Execute runs, so nothing here
// depends on BindPath having been called first.
TEST(RootCmd, TopLevelCommandsInOrder) {
  auto root = newRootCmd();
  const std::vector<std::string> want = {
      "create",   "convert2managed", "delete",     "drain",      "cordon",   "uncordon",   "scale",
      "get",      "update",          "upgrade",    "publish",    "status",   "unpublish",  "validate",
      "download", "completion",      "activate",   "deactivate", "share",    "start",      "stop",
      "apply",    "version",         "generate",   "schedule",   "set",      "deploy",     "undeploy",
      "destroy",  "execute",         "gettargets", "cancel",     "getjobs",  "deprecated", "workload",
      "config",   "kubeconfig",      "debug",      "terminate",  "cloudevents", "migrate-to-pod-identity",
      "migrate-to-access-entry"};
  std::vector<std::string> got;
  for (const auto& c : root->Commands()) got.push_back(c->Name());
  EXPECT_EQ(got, want);
  // The list above must hold 42 names too, so adding a command means changing both the list and
  // this number.
  EXPECT_EQ(got.size(), 42u);
  EXPECT_EQ(root->Use, "tkctl");
  EXPECT_EQ(root->Short, "A CLI tool to manage resources.");
}

// Checks inside the loop are EXPECTs tagged with the command's name, so one run reports every
// command whose help is lacking instead of stopping at the first.
TEST(RootCmd, EveryCommandHasShortHelpAndRendersHelp) {
  auto root = newRootCmd();
  for (const auto& c : root->Commands()) {
    EXPECT_FALSE(c->Short.empty()) << c->Name();
    std::string help = c->HelpText();
    EXPECT_NE(help.find("Usage:"), std::string::npos) << c->Name();
    EXPECT_NE(help.find("Global Flags:"), std::string::npos) << c->Name();
  }
  // Hiding a command does not remove it from the tree: FindChild still returns it, and it keeps
  // its place in Commands().
  EXPECT_TRUE(root->FindChild("deprecated")->Hidden);
  // Pointers are compared, so an alias has to lead to the very same node as the full name, not to
  // a second command that looks alike.
  EXPECT_EQ(root->FindChild("w"), root->FindChild("workload"));
  EXPECT_EQ(root->FindChild("kc"), root->FindChild("kubeconfig"));
  EXPECT_EQ(root->FindChild("vl"), root->FindChild("validate"));
}

TEST(RootCmd, GlobalFlags) {
  auto root = newRootCmd();
  struct Want {
    const char* name;
    const char* shorthand;
    cli::FlagType type;
    // The default as text, whatever the flag's type: "false" for a bool, "table" for output.
    const char* def;
    const char* usage;
    bool hidden;
  } want[] = {
      {"verbose", "v", cli::FlagType::kBool, "false", "Verbose mode. A lot more information output.", false},
      {"debug", "d", cli::FlagType::kBool, "false", "Enable debug logs", false},
      {"v3", "", cli::FlagType::kBool, "false", "Enable v3 spec", true},
      {"wait", "", cli::FlagType::kBool, "false", "Wait for the operation to complete", false},
      {"config", "c", cli::FlagType::kString, "", "Customize cli config file", false},
      {"output", "o", cli::FlagType::kString, "table", "Print json, yaml or table output. Default is table", false},
      {"project", "p", cli::FlagType::kString, "", "provide a specific project context", false},
  };
  const auto& own = root->PersistentFlags().Own();
  // Must stop the test on a mismatch, because the loop below runs to own.size() and indexes want
  // with the same i; an eighth flag would read past the array.
  ASSERT_EQ(own.size(), std::size(want));
  // Entries are matched by position, so the order in which the root declares its flags is checked
  // along with their contents.
  for (std::size_t i = 0; i < own.size(); ++i) {
    EXPECT_EQ(own[i]->name, want[i].name);
    EXPECT_EQ(own[i]->shorthand, want[i].shorthand);
    EXPECT_EQ(own[i]->type(), want[i].type);
    EXPECT_EQ(own[i]->DefaultText(), want[i].def);
    EXPECT_EQ(own[i]->usage, want[i].usage);
    EXPECT_EQ(own[i]->hidden, want[i].hidden);
  }
  // Inherited by every command.
  EXPECT_NE(root->FindChild("get")->Flags().Lookup("output"), nullptr);
}

TEST(RootCmd, CompletionCommand) {
  auto root = newRootCmd();
  auto* c = root->FindChild("completion");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Use, "completion [bash|zsh|fish|powershell]");
  EXPECT_EQ(c->Short, "Generate completion script");
  EXPECT_EQ(c->ValidArgs, (std::vector<std::string>{"bash", "zsh", "fish", "powershell"}));
  // The usage line is the parent's name followed by Use, here "tkctl" and then "completion
  // [bash|zsh|fish|powershell]".
  EXPECT_EQ(c->UseLine(), "tkctl completion [bash|zsh|fish|powershell]");
  // These are substring searches, so a mention of "tkctl.fish" satisfies "fish" as well.
  for (const char* shell : {"bash", "zsh", "fish", "_tkctl", "tkctl.fish"})
    EXPECT_NE(c->Long.find(shell), std::string::npos) << shell;
}

// Uses bare commands outside the program's tree, so the two helpers are tested without the root's
// flags or hooks.
TEST(YamlConfigFlag, PersistentWithFileCompletion) {
  cli::Command cmd("apply");
  std::string path;
  commands::AddYamlConfigFlagVar(&path, cmd, "Use this flag to apply resources using a YAML file");
  auto* f = cmd.PersistentFlags().Lookup("config-file");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->shorthand, "f");
  EXPECT_EQ(f->file_extensions, (std::vector<std::string>{"yml", "yaml"}));
  // Set goes through Flags() although the flag was found in PersistentFlags(): both reach the same
  // flag, which writes its value into path.
  ASSERT_TRUE(cmd.Flags().Set("config-file", "a.yaml"));
  EXPECT_EQ(path, "a.yaml");

  cli::Command other("delete");
  commands::AddYamlConfigFlag(other, "help");
  // With no variable bound, the value is read back from the flag by name, and it is empty until
  // set.
  EXPECT_EQ(*other.Flags().GetString("config-file"), "");
}

}  // namespace
}  // namespace tkctl::cmd
