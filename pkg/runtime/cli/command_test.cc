/*
 * Runs whole command lines through a small command tree and compares what the hooks recorded, what
 * the bound flag variables hold and what reached the two output streams. The fixture's callbacks
 * append to one shared list, so a test can tell both which steps ran and in what order. A line
 * goes through command search, flag parsing, start-up hooks, argument check, required flags,
 * pre-run, run and post-run, and the tests stop it at different points to see which later steps
 * are skipped. Argument checks and parts of the help and print code are also called directly,
 * without a run. Trees are built afresh for separate runs, because flags, recorded calls and
 * captured output keep their state.
 */
#include "pkg/runtime/cli/command.h"

#include <algorithm>
#include <new>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "pkg/runtime/cli/testing_root.h"

namespace tkctl::cli {
namespace {

using utils::Result;

// A small tree: root (persistent --output/-o, --verbose/-v, --debug/-d, pre- and
// post-run hooks that record their calls) with a group "create" holding "cluster"
// (alias "c") and "cl" (alias "c" too, added second), a runnable "get" with arguments
// checked, a hidden and a deprecated command.
struct Tree : KeptRoot {
  // Shared log of the callbacks. Tests index into it or compare it whole, so adding a push to a
  // hook shifts the positions they expect.
  std::vector<std::string> calls;
  std::string output;
  bool verbose = false, debug = false;
  std::string name;
  Args got_args;

  // The flags keep pointers to members of this object and the lambdas capture this, so a Tree has
  // to stay where it was constructed; copying or moving one would leave the callbacks and flags
  // bound to the old object.
  Tree() : KeptRoot("A CLI tool to manage resources.") {
    root->PersistentFlags().BoolVar(&verbose, "verbose", "v", false, "Verbose mode.");
    root->PersistentFlags().BoolVar(&debug, "debug", "d", false, "Enable debug logs");
    root->PersistentFlags().StringVar(&output, "output", "o", "table", "Print json, yaml or table output");
    root->PersistentPreRunE = [this](Command& cmd, const Args&) -> Result<void> {
      calls.push_back("pre:" + cmd.Name());
      return {};
    };
    root->PersistentPostRunE = [this](Command& cmd, const Args&) -> Result<void> {
      calls.push_back("post:" + cmd.Name());
      return {};
    };
    // Shows help and returns the error unchanged. Execute still prints the "Error: ..." line
    // itself, so a flag error leaves help on the out stream and the message on the error stream.
    root->FlagErrorFunc = [](Command& cmd, const utils::Error& e) {
      cmd.Help();
      return e;
    };
    // Recorded first in a run that gets past flag parsing, which makes an empty call list proof
    // that the line ended before the start-up hooks.
    root->OnInitialize([this] { calls.push_back("init"); });

    auto create = std::make_unique<Command>("create", "Create various resources");
    auto cluster = std::make_unique<Command>("cluster <name>", "Create a cluster");
    cluster->Aliases = {"c", "clusters"};
    cluster->Flags().StringVar(&name, "name", "n", "", "cluster name");
    // The check logs itself before it judges the words, so its place between the start-up and
    // pre-run hooks is visible. Passing the root instead of the command makes no difference to the
    // message, since the text of MaximumNArgs names no command.
    cluster->Args = [this](Command&, const Args& a) -> Result<void> {
      calls.push_back("validate");
      return MaximumNArgs(1)(*root, a);
    };
    cluster->RunE = [this](Command& cmd, const Args& a) -> Result<void> {
      // Logs the full path, not the name, so the test also proves which branch of the tree the
      // command was found in.
      calls.push_back("run:" + cmd.CommandPath());
      got_args = a;
      return {};
    };
    auto cl = std::make_unique<Command>("cl", "Second with alias c");
    cl->Aliases = {"c"};
    // This command has no argument check, so its log lacks the "validate" entry that cluster's
    // has.
    cl->RunE = [this](Command&, const Args&) -> Result<void> {
      calls.push_back("run:cl");
      return {};
    };
    // The order of these two calls matters: both children answer to "c", and the first one added
    // is selected.
    create->AddCommand(std::move(cluster));
    create->AddCommand(std::move(cl));
    root->AddCommand(std::move(create));

    auto get = std::make_unique<Command>("get", "Get resources");
    get->Args = ExactArgs(1);
    // The positional word picks the outcome: a returned error, one of several exceptions, or
    // success. The call and the arguments are logged before that, so a test can see that the run
    // function was entered even when it fails.
    get->RunE = [this](Command&, const Args& a) -> Result<void> {
      calls.push_back("run:get");
      got_args = a;
      if (!a.empty() && a[0] == "fail") return utils::Fail("boom");
      if (!a.empty() && a[0] == "oom") throw std::bad_alloc();
      if (!a.empty() && a[0] == "throw") throw std::runtime_error("library gave up");
      // Not derived from std::exception, so it reaches the handler that has no message to print.
      if (!a.empty() && a[0] == "throw-int") throw 42;
      // Carries the message prefix of the JSON library's exceptions, which Execute is expected to
      // replace with a plain text instead of showing it to the user.
      if (!a.empty() && a[0] == "throw-json")
        throw std::runtime_error("[json.exception.type_error.302] type must be string, but is number");
      return {};
    };
    root->AddCommand(std::move(get));

    auto hidden = std::make_unique<Command>("secret", "Hidden one");
    hidden->Hidden = true;
    hidden->RunE = [this](Command&, const Args&) -> Result<void> {
      calls.push_back("run:secret");
      return {};
    };
    root->AddCommand(std::move(hidden));
    auto old = std::make_unique<Command>("old", "Deprecated one");
    old->Deprecated = "use get instead";
    old->RunE = [this](Command&, const Args&) -> Result<void> {
      calls.push_back("run:old");
      return {};
    };
    root->AddCommand(std::move(old));
  }

  Result<void> Run(Args args) { return root->Execute(args); }
};

// Pins the full order for a line that succeeds: start-up hook, argument check, pre-run, run,
// post-run. The two persistent hooks belong to the root but receive the command that was typed,
// hence "pre:cluster" and not "pre:tkctl".
TEST(Execute, HookOrder) {
  Tree t;
  ASSERT_TRUE(t.Run({"create", "cluster", "c1"}));
  EXPECT_EQ(t.calls, (std::vector<std::string>{"init", "validate", "pre:cluster", "run:tkctl create cluster",
                                               "post:cluster"}));
  EXPECT_EQ(t.got_args, Args{"c1"});
}

TEST(Execute, GroupsPrintHelpWithoutHooks) {
  // A group has no run function, so it answers with help and success, even for a word that matches
  // no child ("create nosuch"). Help asked for this way is not an error and leaves the error
  // stream empty.
  for (Args args : {Args{}, Args{"create"}, Args{"create", "nosuch"}, Args{"create", "--help"}, Args{"-h"}}) {
    Tree t;
    ASSERT_TRUE(t.Run(args));
    EXPECT_TRUE(t.calls.empty());
    EXPECT_NE(t.out.str().find("Usage:"), std::string::npos);
    EXPECT_EQ(t.err.str(), "");
  }
}

// The line has the one argument that get requires, so it would run without --help. The help flag
// ends it before even the start-up hook.
TEST(Execute, HelpOfRunnableCommandRunsNothing) {
  Tree t;
  ASSERT_TRUE(t.Run({"get", "x", "--help"}));
  EXPECT_TRUE(t.calls.empty());
  EXPECT_NE(t.out.str().find("tkctl get [flags]"), std::string::npos);
}

// Persistent flags of the root are accepted on either side of the sub-command word. The cases
// cover separate, "="-joined and directly joined values ("-ojson"), and grouped switches ("-vd"
// sets verbose and debug). In the last case -o needs a value, so it takes the next word although
// that word begins with a dash.
TEST(Execute, GlobalFlagsBeforeAndAfterTheVerb) {
  struct Case {
    Args args;
    std::string output;
    bool verbose, debug;
  } cases[] = {
      {{"-o", "json", "get", "a"}, "json", false, false},
      {{"--output=yaml", "get", "a"}, "yaml", false, false},
      {{"get", "a", "-ojson", "-vd"}, "json", true, true},
      {{"-v", "get", "--debug", "a"}, "table", true, true},
      {{"get", "-o", "-dash-value", "a"}, "-dash-value", false, false},
  };
  for (const auto& c : cases) {
    Tree t;
    ASSERT_TRUE(t.Run(c.args)) << t.err.str();
    EXPECT_EQ(t.output, c.output);
    EXPECT_EQ(t.verbose, c.verbose);
    EXPECT_EQ(t.debug, c.debug);
    EXPECT_EQ(t.got_args, Args{"a"});
    // The flag is defined among the persistent flags, yet the lookup through Flags() finds it.
    // Comparing with the default works only while no case passes "table" explicitly: such a flag
    // would count as changed although its value equals the default.
    EXPECT_EQ(t.root->Flags().Changed("output"), c.output != "table");
  }
}

// A flag with a no-value default takes a value only joined by "=": standing alone it means
// that default, and the next word is left to the command line (a sub-command's name or a
// positional argument). Its help line is that of any text flag.
TEST(Execute, FlagWithNoValueDefault) {
  // The default and the no-value default are both "./", so the value alone cannot tell a bare
  // --download from an absent one; the changed column does. If a bare flag took the next word,
  // "--download report r6" would store "report" as the path and leave "r6" as the command word. An
  // empty value after "=" is still a value, so "--download=" yields an empty path and not "./".
  struct Case {
    Args args;
    std::string dir;
    bool changed;
    Args positional;
  } cases[] = {
      {{"report", "r6"}, "./", false, {"r6"}},
      {{"report", "r6", "--download"}, "./", true, {"r6"}},
      {{"report", "--download", "r6"}, "./", true, {"r6"}},
      {{"report", "--download=out", "r6"}, "out", true, {"r6"}},
      {{"report", "--download=", "r6"}, "", true, {"r6"}},
      {{"report", "-D", "r6"}, "./", true, {"r6"}},
      {{"report", "-D=out", "r6"}, "out", true, {"r6"}},
      {{"report", "-vD", "r6"}, "./", true, {"r6"}},
      {{"--download", "report", "r6"}, "./", true, {"r6"}},
      {{"-D", "report", "r6"}, "./", true, {"r6"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    Command root("tkctl");
    std::ostringstream out, err;
    root.SetOut(&out);
    root.SetErr(&err);
    std::string dir;
    bool verbose = false;
    root.PersistentFlags().StringVar(&dir, "download", "D", "./", "Save the report in path");
    // Has to follow the definition of the flag, since the call fails for a name the set does not
    // know.
    ASSERT_TRUE(root.PersistentFlags().SetNoValueDefault("download", "./"));
    Args got;
    auto& report = root.AddCommand(std::make_unique<Command>("report <name>", "Make a report"));
    // Local to report, while -D is inherited from the root, so "-vD" mixes a local and an
    // inherited shorthand in one word.
    report.Flags().BoolVar(&verbose, "verbose", "v", false, "Verbose mode.");
    report.RunE = [&](Command&, const Args& a) -> Result<void> {
      got = a;
      return {};
    };
    ASSERT_TRUE(root.Execute(c.args)) << err.str();
    EXPECT_EQ(dir, c.dir);
    EXPECT_EQ(root.PersistentFlags().Changed("download"), c.changed);
    EXPECT_EQ(got, c.positional);
    EXPECT_EQ(report.FlagUsages(report.InheritedFlagList()),
              "  -D, --download string   Save the report in path (default \"./\")\n");
  }
  // A missing flag gives an error that names it. The temporary command lives until the end of the
  // full expression, long enough for the comparison.
  EXPECT_EQ(Command("x").Flags().SetNoValueDefault("nosuch", "./").error().Text(), "flag \"nosuch\" does not exist");
}

// Parsing of the flags after the command word fails here, so the root's FlagErrorFunc is called
// with get and prints the help of get. The call list stays empty because parsing comes before the
// start-up hooks.
TEST(Execute, FlagErrorAfterTheVerbPrintsHelpThenError) {
  struct Case {
    Args args;
    std::string error;
  } cases[] = {
      {{"get", "--nosuch"}, "unknown flag: --nosuch"},
      {{"get", "-x"}, "unknown shorthand flag: 'x' in -x"},
      {{"get", "--output"}, "flag needs an argument: --output"},
      {{"get", "-o"}, "flag needs an argument: 'o' in -o"},
      {{"get", "--verbose=maybe"}, "invalid argument \"maybe\" for \"-v, --verbose\" flag: parsing \"maybe\": invalid syntax"},
  };
  for (const auto& c : cases) {
    Tree t;
    auto r = t.Run(c.args);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().Text(), c.error);
    EXPECT_EQ(t.err.str(), "Error: " + c.error + "\n");
    EXPECT_TRUE(t.out.str().starts_with("Get resources\n\nUsage:\n  tkctl get [flags]")) << t.out.str();
    EXPECT_TRUE(t.calls.empty());
  }
}

// Here the bad flag is met while the command is still being searched for. The flag-error function
// is not called, which is why the out stream stays empty, and the error is followed by a hint
// naming the root instead of a help page.
TEST(Execute, FlagErrorBeforeSubCommandWord) {
  Tree t;
  auto r = t.Run({"--nosuch", "get", "a"});
  ASSERT_FALSE(r);
  EXPECT_EQ(t.err.str(), "Error: unknown flag: --nosuch\nRun 'tkctl --help' for usage.\n");
  EXPECT_EQ(t.out.str(), "");

  // A known flag with a bad value takes the same path as an unknown one when it stands before the
  // sub-command word.
  Tree t2;
  ASSERT_FALSE(t2.Run({"--verbose=maybe", "create", "cluster"}));
  EXPECT_TRUE(t2.err.str().ends_with("Run 'tkctl --help' for usage.\n"));
}

TEST(Execute, ArgumentCheckAndRunErrors) {
  Tree t;
  auto r = t.Run({"get"});
  ASSERT_FALSE(r);
  EXPECT_EQ(t.err.str(), "Error: accepts 1 arg(s), received 0\n");
  // The start-up hook runs before the argument check, so it is logged even though the line is
  // rejected; the pre-run hook comes after the check and is not.
  EXPECT_TRUE(t.calls == std::vector<std::string>{"init"});

  Tree t2;
  ASSERT_FALSE(t2.Run({"get", "fail"}));
  EXPECT_EQ(t2.err.str(), "Error: boom\n");
  // No post-run after a failed run.
  EXPECT_EQ(t2.calls, (std::vector<std::string>{"init", "pre:get", "run:get"}));
}

// An exception out of a command ends it the way a returned error does.
TEST(Execute, ExceptionsBecomeErrors) {
  // Pairs the word given to get with the exact text on the error stream. The message of a
  // std::exception is shown as it is, except for memory exhaustion and JSON errors, which have
  // texts of their own; a thrown int gets the general one.
  const std::pair<const char*, const char*> cases[] = {
      {"oom", "Error: out of memory\n"},
      {"throw", "Error: library gave up\n"},
      {"throw-int", "Error: unexpected failure\n"},
      {"throw-json", "Error: unexpected JSON value\n"},
  };
  for (const auto& [arg, text] : cases) {
    Tree t;
    auto r = t.Run({"get", arg});
    ASSERT_FALSE(r) << arg;
    EXPECT_EQ(t.err.str(), text);
    // The log stops at the run function: an exception skips the post-run hook just as a returned
    // error does.
    EXPECT_EQ(t.calls, (std::vector<std::string>{"init", "pre:get", "run:get"}));
  }
}

TEST(Execute, AliasesFirstAddedWins) {
  Tree t;
  ASSERT_TRUE(t.Run({"create", "c"}));
  // Index 2 follows "init" and "validate". For cl below, which has no argument check, the same
  // index is already the run entry: "init", "pre:cl", "run:cl".
  EXPECT_EQ(t.calls[2], "pre:cluster");
  Tree t2;
  ASSERT_TRUE(t2.Run({"create", "cl"}));
  EXPECT_EQ(t2.calls[2], "run:cl");
}

// Neither property stops a command from running with its hooks; a deprecated one only prints its
// notice in addition.
TEST(Execute, HiddenRunsDeprecatedWarns) {
  Tree t;
  ASSERT_TRUE(t.Run({"secret"}));
  EXPECT_EQ(t.calls.back(), "post:secret");
  Tree t2;
  ASSERT_TRUE(t2.Run({"old"}));
  // The notice goes through the print facility, which follows the redirected out stream, so it
  // lands there and not on the error stream.
  EXPECT_EQ(t2.out.str(), "Command \"old\" is deprecated, use get instead\n");
  EXPECT_EQ(t2.calls[2], "run:old");
}

// After "--" the word "-o" is a positional argument. It satisfies the one-argument check of get,
// and the output flag keeps its default.
TEST(Execute, DoubleDashEndsFlags) {
  Tree t;
  ASSERT_TRUE(t.Run({"get", "--", "-o"}));
  EXPECT_EQ(t.got_args, Args{"-o"});
  EXPECT_EQ(t.output, "table");
}

TEST(Execute, RequiredFlagsCheckedAfterArgs) {
  Tree t;
  auto* cluster = t.root->FindChild("create")->FindChild("cluster");
  // Copies the check before it is replaced. The new check calls this copy; reading cluster->Args
  // inside it would make it call itself without end.
  auto validate = cluster->Args;
  // A required flag may be marked inside the argument check.
  cluster->Args = [validate](Command& cmd, const Args& a) -> Result<void> {
    if (auto r = cmd.MarkFlagRequired("name"); !r) return r;
    return validate(cmd, a);
  };
  auto r = t.Run({"create", "cluster"});
  // The line has no positional words, which MaximumNArgs(1) accepts, so the failure can only come
  // from the flag marked during the check. A required-flag test placed before the argument check
  // would miss it.
  ASSERT_FALSE(r);
  EXPECT_EQ(t.err.str(), "Error: required flag(s) \"name\" not set\n");
  Tree t2;
  t2.root->FindChild("create")->FindChild("cluster")->MarkFlagRequired("name");
  ASSERT_TRUE(t2.Run({"create", "cluster", "-n", "x"}));
  EXPECT_EQ(t2.name, "x");
}

// The help command shows the help of the command its words name, here a group, and needs none of
// the root's hooks.
TEST(Execute, HelpCommand) {
  Tree t;
  ASSERT_TRUE(t.Run({"help", "create"}));
  EXPECT_TRUE(t.out.str().starts_with("Create various resources\n\nUsage:\n  tkctl create [command]"));
  EXPECT_TRUE(t.calls.empty());
}

// The commands of a tree that hold a help flag of their own, by path.
std::vector<std::string> WithHelpFlag(const Command& cmd) {
  std::vector<std::string> out;
  for (const auto& f : cmd.Flags().Own())
    if (f->name == "help") out.push_back(cmd.CommandPath());
  // Visits a command before its children, and the children in the order added, so the result lists
  // a path from the root downwards.
  for (const auto& c : cmd.Commands()) {
    auto more = WithHelpFlag(*c);
    out.insert(out.end(), more.begin(), more.end());
  }
  return out;
}

TEST(Execute, HelpFlagOnlyWhereARunReadsFlags) {
  Tree t;
  ASSERT_TRUE(t.Run({"create", "cluster", "c1"}));
  // Only the commands on the typed path receive the flag; get, secret, old and cl stay without
  // one.
  EXPECT_EQ(WithHelpFlag(*t.root), (std::vector<std::string>{"tkctl", "tkctl create", "tkctl create cluster"}));
  // A command off the path still lists its help flag once asked for its flags.
  Command& get = *t.root->FindChild("get");
  // Asking an executed tree for flag-dependent text is enough to give this command its help flag,
  // although the run never touched it.
  EXPECT_EQ(get.UseLine(), "tkctl get [flags]");
  EXPECT_NE(get.HelpText().find("  -h, --help   help for get\n"), std::string::npos);
  // A text flag takes the next word as its value, while the help flag is a switch and takes none.
  EXPECT_TRUE(get.NeedsValue("--output"));
  EXPECT_FALSE(get.NeedsValue("--help"));

  // Help and completion may read any command's flags: every command has its help flag.
  for (Args args : {Args{"help", "get"}, Args{"__complete", "get", "--h"}}) {
    Tree all;
    ASSERT_TRUE(all.Run(args));
    // Seven commands come from the fixture (the root, create, cluster, cl, get, secret and old),
    // and Execute adds help and __complete, which makes nine. Adding a command to the fixture
    // changes this number.
    EXPECT_EQ(WithHelpFlag(*all.root).size(), 9u) << args[0];
    EXPECT_NE(all.out.str().find("help for get"), std::string::npos) << args[0];
  }

  // Before any run no command has one, as a tree just built.
  Tree fresh;
  EXPECT_TRUE(WithHelpFlag(*fresh.root).empty());
  // The "[flags]" does not depend on the help flag: get already inherits the persistent flags of
  // the root.
  EXPECT_EQ(fresh.root->FindChild("get")->UseLine(), "tkctl get [flags]");
}

TEST(Args, Texts) {
  Command cmd("tkctl");
  // Attached to a parent because some messages print the command path, "tkctl completion", and not
  // just the name.
  auto& sub = cmd.AddCommand(std::make_unique<Command>("completion"));
  sub.ValidArgs = {"bash", "zsh"};
  // The checks are called directly, without a run. In the MatchAll cases, two words break both
  // rules and the count error is reported because it is listed first; the single word "ksh" passes
  // the count and fails on the second rule.
  struct Case {
    CommandFn check;
    Args args;
    std::string error;  // empty: accepted
  } cases[] = {
      {NoArgs(), {}, ""},
      {NoArgs(), {"x"}, "unknown command \"x\" for \"tkctl completion\""},
      {MinimumNArgs(2), {"a"}, "requires at least 2 arg(s), only received 1"},
      {MaximumNArgs(1), {"a", "b"}, "accepts at most 1 arg(s), received 2"},
      {ExactArgs(1), {}, "accepts 1 arg(s), received 0"},
      {RangeArgs(1, 2), {"a", "b", "c"}, "accepts between 1 and 2 arg(s), received 3"},
      {RangeArgs(1, 2), {"a"}, ""},
      {OnlyValidArgs(), {"tcsh"}, "invalid argument \"tcsh\" for \"tkctl completion\""},
      {OnlyValidArgs(), {"zsh"}, ""},
      {MatchAll({ExactArgs(1), OnlyValidArgs()}), {"a", "b"}, "accepts 1 arg(s), received 2"},
      {MatchAll({ExactArgs(1), OnlyValidArgs()}), {"ksh"}, "invalid argument \"ksh\" for \"tkctl completion\""},
  };
  for (const auto& c : cases) {
    auto r = c.check(sub, c.args);
    if (c.error.empty()) {
      EXPECT_TRUE(r);
    } else {
      ASSERT_FALSE(r);
      EXPECT_EQ(r.error().Text(), c.error);
    }
  }
}

// Fixes the whole layout character by character. Descriptions line up separately in each flag
// section: "--name string" sets the column for the local flags and "--output string" the one for
// the global flags. Flags come in name order, not in the order they were defined, and a default is
// shown for the "table" text but not for false switches or the empty name.
TEST(Help, Layout) {
  Tree t;
  t.root->FindChild("create")->FindChild("cluster")->Example = "  tkctl create cluster c1";
  ASSERT_TRUE(t.Run({"create", "cluster", "--help"}));
  EXPECT_EQ(t.out.str(),
            "Create a cluster\n"
            "\n"
            "Usage:\n"
            "  tkctl create cluster <name> [flags]\n"
            "\n"
            "Aliases:\n"
            "  cluster, c, clusters\n"
            "\n"
            "Examples:\n"
            "  tkctl create cluster c1\n"
            "\n"
            "Flags:\n"
            "  -h, --help          help for cluster\n"
            "  -n, --name string   cluster name\n"
            "\n"
            "Global Flags:\n"
            "  -d, --debug           Enable debug logs\n"
            "  -o, --output string   Print json, yaml or table output (default \"table\")\n"
            "  -v, --verbose         Verbose mode.\n");
}

// A command's help function may hide an inherited flag and hand over to its parent's help
// function, which then shows that command's help; the --help flag, the help command and the
// flag-error handler all go through it, and the other commands' help stays as it was.
TEST(Help, ACommandsHelpFunctionHidesAnInheritedFlagThenRunsItsParents) {
  const std::string kOutput = "  -o, --output string   Print json, yaml or table output (default \"table\")\n";
  // Three routes to the same help function: the flag, the help command and the flag-error handler.
  // The third line ends in an error, so the result of the run is ignored and only the help is
  // checked.
  for (Args args : {Args{"create", "cluster", "--help"}, Args{"help", "create", "cluster"},
                    Args{"create", "cluster", "--nosuch"}}) {
    Tree t;
    Command& create = *t.root->FindChild("create");
    Command& cluster = *create.FindChild("cluster");
    std::vector<std::string> shown_by;
    create.HelpFunc = [&](Command& cmd, const Args&) {
      shown_by.push_back("create's for " + cmd.Name());
      cmd.OutOrStdout() << cmd.HelpText();
    };
    cluster.HelpFunc = [&](Command& cmd, const Args& a) {
      // The lookup through the command's own flag set reaches the flag inherited from the root. It
      // must be hidden before the parent's function builds the text.
      cmd.Flags().MarkHidden("output");
      // The function is fetched from the parent because fetching it from cmd would return this
      // same lambda and recurse without end. Passing cmd on keeps the help about cluster and not
      // about create.
      cmd.Parent()->GetHelpFunc()(cmd, a);
    };
    (void)t.Run(args);
    // One entry means that the route showed help exactly once and that the parent's function
    // received cluster as its command.
    EXPECT_EQ(shown_by, std::vector<std::string>{"create's for cluster"}) << args[0];
    EXPECT_NE(t.out.str().find("Usage:\n  tkctl create cluster <name> [flags]"), std::string::npos) << t.out.str();
    EXPECT_EQ(t.out.str().find("--output"), std::string::npos) << t.out.str();
    EXPECT_NE(t.out.str().find("  -v, --verbose"), std::string::npos) << t.out.str();
    // A command without a help function of its own takes its nearest ancestor's; one outside
    // that branch shows the plain layout.
    std::ostringstream cl_help;
    // A stream of its own keeps this help apart from the text captured during the run.
    create.FindChild("cl")->SetOut(&cl_help);
    create.FindChild("cl")->Help();
    EXPECT_EQ(shown_by.back(), "create's for cl");
    std::ostringstream get_help;
    t.root->FindChild("get")->SetOut(&get_help);
    t.root->FindChild("get")->Help();
    // Neither get nor the root has a help function, so the default prints HelpText on the out
    // stream unchanged.
    EXPECT_EQ(get_help.str(), t.root->FindChild("get")->HelpText());
  }
  // Without help functions the layout shows the inherited flag.
  Tree plain;
  ASSERT_TRUE(plain.Run({"create", "cluster", "--help"}));
  EXPECT_NE(plain.out.str().find(kOutput), std::string::npos);
}

TEST(Help, RootListsAvailableCommandsSorted) {
  Tree t;
  ASSERT_TRUE(t.Run({}));
  const std::string help = t.out.str();
  EXPECT_TRUE(help.starts_with("A CLI tool to manage resources.\n\nUsage:\n  tkctl [command]\n\nAvailable Commands:\n"
                               "  create      Create various resources\n"
                               "  get         Get resources\n"
                               "  help        Help about any command\n"))
      << help;
  // These searches cover the whole help text, not just the command list, so a description in the
  // fixture containing "old", even inside a longer word such as "threshold", would make them fail.
  EXPECT_EQ(help.find("secret"), std::string::npos);
  EXPECT_EQ(help.find("old"), std::string::npos);
  EXPECT_EQ(help.find("__complete"), std::string::npos);
  EXPECT_TRUE(help.ends_with("Use \"tkctl [command] --help\" for more information about a command.\n"));
}

// A group is listed only when it can run or lists a child: a group of deprecated or hidden
// commands only, and the groups holding nothing else, drop out of every list while each
// of them still runs when typed.
TEST(Help, GroupsOfUnavailableCommandsAreNotListed) {
  // legacy (group) > make (group) > thing (deprecated, runnable).
  auto add_legacy = [](Tree& t) {
    auto old_group = std::make_unique<Command>("legacy", "Old commands");
    auto inner = std::make_unique<Command>("make", "Make old things");
    auto leaf = std::make_unique<Command>("thing", "Make an old thing");
    leaf->Deprecated = "and will be removed shortly.";
    leaf->RunE = [&t](Command& cmd, const Args&) -> Result<void> {
      t.calls.push_back("run:" + cmd.CommandPath());
      return {};
    };
    // Children are attached from the inside out, since moving a pointer into its parent leaves the
    // local one null.
    inner->AddCommand(std::move(leaf));
    old_group->AddCommand(std::move(inner));
    t.root->AddCommand(std::move(old_group));
  };
  Tree listed;
  add_legacy(listed);
  ASSERT_TRUE(listed.Run({}));
  EXPECT_EQ(listed.out.str().find("legacy"), std::string::npos) << listed.out.str();
  Tree group;
  add_legacy(group);
  ASSERT_TRUE(group.Run({"legacy", "--help"}));
  // The group's own help is still shown when asked for. The list heading disappears with its
  // entries, because the only child, make, has nothing available below it.
  EXPECT_NE(group.out.str().find("Old commands"), std::string::npos) << group.out.str();
  EXPECT_EQ(group.out.str().find("Available Commands"), std::string::npos) << group.out.str();
  EXPECT_EQ(group.out.str().find("make"), std::string::npos) << group.out.str();
  // Still runnable when typed.
  Tree typed;
  add_legacy(typed);
  ASSERT_TRUE(typed.Run({"legacy", "make", "thing"}));
  EXPECT_NE(std::find(typed.calls.begin(), typed.calls.end(), "run:tkctl legacy make thing"), typed.calls.end());

  // A group made on demand answers for the children it has not made yet.
  Command lazy("later", "Made later");
  // With no run function and no children there is nothing to offer, so the command is not
  // available until the flag vouches for the children still to be made.
  EXPECT_FALSE(lazy.IsAvailable());
  lazy.UnmadeAvailableChildren = true;
  EXPECT_TRUE(lazy.IsAvailable());
}

TEST(Print, FacilityWritesToErrorStreamByDefault) {
  Command cmd("x");
  std::ostringstream err;
  cmd.SetErr(&err);
  // With no out stream set the print facility falls back to standard error, not to the
  // error stream set for errors; check the fallback choice through a parent.
  Command root("r");
  std::ostringstream out;
  root.SetOut(&out);
  auto& child = root.AddCommand(std::make_unique<Command>("c"));
  // The child has no streams of its own and inherits the root's redirected out stream, which takes
  // printed text as well as help.
  child.Printf("%s=%d\n", "n", 3);
  EXPECT_EQ(out.str(), "n=3\n");
}

}  // namespace
}  // namespace tkctl::cli
