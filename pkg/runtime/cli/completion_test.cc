/*
 * Tests completion at three levels: Complete called directly on a small command tree, the hidden
 * command run through the root, and the text of the generated scripts. Each test builds its own
 * CompletionTree, so no flag or hook state carries over from one to another. The scripts are only
 * compared as text and never executed.
 */
#include "pkg/runtime/cli/completion.h"

#include <sstream>

#include <gtest/gtest.h>

#include "pkg/runtime/cli/testing_root.h"

namespace tkctl::cli {
namespace {

using utils::Result;

// The command names are chosen to collide: "get", "generate", "gears" and "gemini" all start with
// "ge", but only the first two may be offered. This shows that hidden commands, and groups with
// nothing visible in them, are left out.
struct CompletionTree : KeptRoot {
  // Set by the root's persistent pre-run hook, so a test can tell whether that hook ran.
  bool pre_ran = false;

  CompletionTree() : KeptRoot("A CLI tool") {
    root->PersistentFlags().String("output", "o", "table", "Print json, yaml or table output");
    root->PersistentFlags().Bool("verbose", "v", false, "Verbose mode.");
    root->PersistentPreRunE = [this](Command&, const Args&) -> Result<void> {
      pre_ran = true;
      return {};
    };
    auto run = [](Command&, const Args&) -> Result<void> { return {}; };
    auto get = std::make_unique<Command>("get", "Get resources");
    auto cluster = std::make_unique<Command>("cluster", "Get a cluster");
    cluster->RunE = run;
    get->AddCommand(std::move(cluster));
    root->AddCommand(std::move(get));
    // A group is offered when it holds something to run.
    auto generate = std::make_unique<Command>("generate", "Generate things");
    auto report = std::make_unique<Command>("report", "Generate a report");
    report->RunE = run;
    generate->AddCommand(std::move(report));
    root->AddCommand(std::move(generate));
    // A group of nothing but hidden commands is not.
    auto empty = std::make_unique<Command>("gears", "Only hidden gears");
    auto gear = std::make_unique<Command>("gear", "A hidden gear");
    gear->Hidden = true;
    gear->RunE = run;
    empty->AddCommand(std::move(gear));
    root->AddCommand(std::move(empty));
    auto hidden = std::make_unique<Command>("gemini", "hidden");
    hidden->Hidden = true;
    root->AddCommand(std::move(hidden));
    auto comp = std::make_unique<Command>("completion", "Generate completion script");
    // These arguments have no descriptions, so they are expected back as bare words without a tab.
    comp->ValidArgs = {"bash", "zsh", "fish", "powershell"};
    comp->RunE = run;
    root->AddCommand(std::move(comp));
    auto apply = std::make_unique<Command>("apply", "Apply a file");
    apply->RunE = run;
    apply->PersistentFlags().String("config-file", "f", "", "file");
    (void)apply->PersistentFlags().SetAnnotationFileExt("config-file", {"yml", "yaml"});
    root->AddCommand(std::move(apply));
    root->InitDefaultCommands();
  }
};

// Each case gives the typed words, the last being the partial one, with the exact candidates and
// directive. Order counts: "get" comes before "generate", as added to the root and not as sorted.
// The three "apply" cases reach the same file flag by shorthand, by long name and by "=", and "x"
// or "a" does not filter the extensions.
TEST(Complete, Cases) {
  struct Case {
    Args words;
    std::vector<std::string> want;
    int directive;
  } cases[] = {
      {{"ge"}, {"get\tGet resources", "generate\tGenerate things"}, kDirectiveNoFileComp},
      {{"get", ""}, {"cluster\tGet a cluster"}, kDirectiveNoFileComp},
      {{"-o", "json", "get", "cl"}, {"cluster\tGet a cluster"}, kDirectiveNoFileComp},
      {{"completion", "z"}, {"zsh"}, kDirectiveNoFileComp},
      {{"completion", "bash", ""}, {}, kDirectiveDefault},
      {{"get", "--ou"}, {"--output\tPrint json, yaml or table output"}, kDirectiveNoFileComp},
      {{"apply", "-f", ""}, {"yml", "yaml"}, kDirectiveFilterFileExt},
      {{"apply", "--config-file", "x"}, {"yml", "yaml"}, kDirectiveFilterFileExt},
      {{"apply", "--config-file=a"}, {"yml", "yaml"}, kDirectiveFilterFileExt},
      {{"get", "cluster", "name", ""}, {}, kDirectiveDefault},
      {{"help", "g"}, {"get\tGet resources", "generate\tGenerate things"}, kDirectiveNoFileComp},
  };
  for (const auto& c : cases) {
    // A fresh tree for each case keeps parsed or looked-up state from leaking into the next one.
    CompletionTree t;
    auto got = Complete(*t.root, c.words);
    EXPECT_EQ(got.candidates, c.want) << c.words.back();
    EXPECT_EQ(got.directive, c.directive) << c.words.back();
  }
}

// Checks the exact text that the shell scripts parse: one candidate per line, then the directive,
// here 4 for no file names. The hook must not have run.
TEST(Complete, HiddenCommandSkipsHooksAndPrintsDirective) {
  CompletionTree t;
  ASSERT_TRUE(t.root->Execute({"__complete", "ge"}));
  EXPECT_EQ(t.out.str(), "get\tGet resources\ngenerate\tGenerate things\n:4\n");
  EXPECT_FALSE(t.pre_ran);
}

// Checks that "--verbose" reaches Complete as a word instead of being parsed as a flag of the
// hidden command. Being a bool, it takes no value, so "comp" is still completed as a subcommand of
// the root.
TEST(Complete, FlagsAfterDashDashAreWords) {
  CompletionTree t;
  ASSERT_TRUE(t.root->Execute({"__complete", "--verbose", "comp"}));
  EXPECT_EQ(t.out.str(), "completion\tGenerate completion script\n:4\n");
}

// Accepts only generators with exactly these two parameters.
std::string Script(void (*gen)(const Command&, std::ostream&), const Command& root) {
  std::ostringstream s;
  gen(root, s);
  return s.str();
}

TEST(Scripts, NamedAfterRootAndCallHiddenCommand) {
  CompletionTree t;
  std::string bash = Script(GenBashCompletion, *t.root);
  EXPECT_NE(bash.find("complete -o default -F __tkctl_complete tkctl\n"), std::string::npos);
  EXPECT_NE(bash.find("__complete \"${words[@]}\" \"${cur}\""), std::string::npos);
  std::string zsh = Script(GenZshCompletion, *t.root);
  EXPECT_TRUE(zsh.starts_with("#compdef tkctl\n"));
  EXPECT_NE(zsh.find("compdef _tkctl tkctl"), std::string::npos);
  // The fish generator has a third parameter, and a default argument is not part of a function's
  // type, so it cannot be passed to Script.
  std::ostringstream fish;
  GenFishCompletion(*t.root, fish);
  EXPECT_NE(fish.str().find("complete -c tkctl -f -a '(__tkctl_complete)'"), std::string::npos);
  EXPECT_NE(fish.str().find("echo $c"), std::string::npos);  // with descriptions
  EXPECT_EQ(fish.str().find("{{"), std::string::npos);
}

// PowerShell cannot be run here: check the script's structure line by line.
TEST(Scripts, PowerShellStructure) {
  CompletionTree t;
  std::string ps = Script(GenPowerShellCompletion, *t.root);
  EXPECT_EQ(ps.find("{{"), std::string::npos);
  const char* expected_lines[] = {
      "# powershell completion for tkctl",
      "Register-ArgumentCompleter -Native -CommandName 'tkctl' -ScriptBlock {",
      "    param($WordToComplete, $CommandAst, $CursorPosition)",
      "    $Out = @(& $Program __complete @Words 2>$null)",
      "            $Candidates += ($Line -split \"`t\")[0]",
      "    if ($Directive -band 1) {",
      "    if ($Directive -band 8) {",
      "    if ($Directive -band 16) {",
      "        [System.Management.Automation.CompletionResult]::new($_, $_, 'ParameterValue', $_)",
  };
  // Holds one past the position of the last match, and 0 means nothing has matched yet. Each
  // search starts at the newline before that match, so a line that occurs only earlier in the
  // script is not found and the assertion stops the test.
  std::size_t at = 0;
  for (const char* line : expected_lines) {
    auto pos = ps.find(std::string("\n") + line + "\n", at == 0 ? 0 : at - 1);
    // Lines are matched whole, with a newline on both sides. The script's first line has none
    // before it, so it is matched separately as position 0, which makes at 1.
    if (at == 0 && ps.starts_with(std::string(line) + "\n")) pos = 0;
    ASSERT_NE(pos, std::string::npos) << line;
    EXPECT_GE(pos + 1, at) << "out of order: " << line;
    at = pos + 1;
  }
  // Balanced braces and parentheses.
  int braces = 0, parens = 0;
  // Counting plain characters also includes those in strings and comments, so the script text has
  // to balance there too. A negative count means that something was closed before it was opened.
  for (char ch : ps) {
    braces += ch == '{' ? 1 : ch == '}' ? -1 : 0;
    parens += ch == '(' ? 1 : ch == ')' ? -1 : 0;
    ASSERT_GE(braces, 0);
    ASSERT_GE(parens, 0);
  }
  EXPECT_EQ(braces, 0);
  EXPECT_EQ(parens, 0);
  EXPECT_TRUE(ps.ends_with("}\n"));
}

}  // namespace
}  // namespace tkctl::cli
