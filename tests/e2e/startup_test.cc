// Start-up, root command, global flags, pre-run hook, exit records, version and
// completion, driven through the built tkctl binary.
#include <filesystem>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/e2e/harness.h"

namespace tkctl::tests::e2e {
namespace {

namespace fs = std::filesystem;

// Root help must list each of these names, one per row. `deprecated` is left out on purpose, since
// the same help test asserts that it does not appear. The check runs one way: a name added here
// must show up in help, but a command that help lists and this array lacks fails nothing.
const char* kTopLevel[] = {"create",   "convert2managed", "delete",     "drain",   "cordon",   "uncordon",
                           "scale",    "get",             "update",     "upgrade", "publish",  "status",
                           "unpublish", "validate",       "download",   "completion", "activate", "deactivate",
                           "share",    "start",           "stop",       "apply",   "version",  "generate",
                           "schedule", "set",             "deploy",     "undeploy", "destroy", "execute",
                           "gettargets", "cancel",        "getjobs",    "workload", "config",  "kubeconfig",
                           "debug",    "terminate",       "cloudevents", "migrate-to-pod-identity",
                           "migrate-to-access-entry"};

// getline drops the newline, so a final newline adds no empty element: "a\n\nb\n" gives {"a", "",
// "b"}. Empty text gives an empty vector, so a caller must check for that before using back().
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream s(text);
  for (std::string line; std::getline(s, line);) out.push_back(line);
  return out;
}

TEST(Startup, GroupsPrintHelpWithoutConfiguration) {
  // The first element spells out its type because the loop's element type is deduced from it; the
  // plain braced lists after it cannot supply one.
  for (std::vector<std::string> args : {std::vector<std::string>{}, {"create"}, {"create", "nosuch"}, {"--help"},
                                        {"get", "-h"}, {"help", "create"}}) {
    // Built inside the loop, so that the check on the configuration directory below concerns this
    // argument list alone and not an earlier run.
    Env env;  // no configuration file at all
    auto r = env.Run(args);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("Usage:"), std::string::npos);
    // Looks at the parent directory, so even an empty directory created on the way to help counts
    // as a failure.
    EXPECT_FALSE(fs::exists(env.Home() + "/.tovik")) << "configuration touched";
  }
}

TEST(Startup, RootHelpListsTopLevelCommandsAndGlobalFlags) {
  Env env;
  auto r = env.Run({});
  ASSERT_EQ(r.exit_code, 0);
  EXPECT_TRUE(r.out.starts_with("A CLI tool to manage resources.\n\nUsage:\n  tkctl [command]\n\nAvailable Commands:\n"))
      << r.out;
  // The line break and two spaces tie the name to the start of a row, and the space after it ends
  // the word. Without that last space, "get" would also be satisfied by "gettargets".
  for (const char* name : kTopLevel) EXPECT_NE(r.out.find("\n  " + std::string(name) + " "), std::string::npos) << name;
  // The deprecated tree, the v3 flag and the completion callback stay out of help.
  EXPECT_EQ(r.out.find("  deprecated "), std::string::npos);
  EXPECT_EQ(r.out.find("--v3"), std::string::npos);
  EXPECT_EQ(r.out.find("__complete"), std::string::npos);
  // The leading spaces are part of the check: a flag without a shorthand is indented by six, so
  // that its long name lines up with those that follow "-c, ".
  for (const char* flag : {"  -c, --config string", "  -d, --debug", "  -o, --output string", "  -p, --project string",
                           "  -v, --verbose", "      --wait"})
    EXPECT_NE(r.out.find(flag), std::string::npos) << flag;
  EXPECT_NE(r.out.find("Print json, yaml or table output. Default is table (default \"table\")"), std::string::npos);
  EXPECT_TRUE(r.out.ends_with("Use \"tkctl [command] --help\" for more information about a command.\n"));

  auto create = env.Run({"create", "--help"});
  EXPECT_NE(create.out.find("Global Flags:\n"), std::string::npos);
  EXPECT_TRUE(create.out.starts_with("Create clusters, namespaces, blueprints, and addons in your current project\n"));
  // Groups that hold commands are listed, whether or not their children are made yet.
  for (const char* group : {"\n  cluster ", "\n  addon "}) EXPECT_NE(create.out.find(group), std::string::npos) << group;
}

// Below `deprecated` every command is deprecated, so no list names any of them, down to the
// last group; each still answers when typed.
TEST(Startup, DeprecatedGroupsListNoCommands) {
  Env env;
  // Help is reached in three ways: with --help, by typing a path with nothing after it, and
  // through the help command. Each list needs at least two words, because the failure messages
  // below read args[1].
  const std::vector<std::vector<std::string>> groups = {
      {"deprecated", "--help"},         {"deprecated", "create", "--help"}, {"deprecated", "create", "cluster", "--help"},
      {"deprecated", "delete", "--help"}, {"deprecated", "update", "--help"}, {"deprecated", "update", "cluster", "--help"},
      {"deprecated", "update", "c", "aks"}, {"help", "deprecated"}};
  for (const auto& args : groups) {
    auto r = env.Run(args);
    EXPECT_EQ(r.exit_code, 0) << args[1] << ": " << r.err;
    EXPECT_NE(r.out.find("Usage:"), std::string::npos) << args[1];
    // Looks for the heading and not for names, so a group that printed an empty list would fail
    // too.
    EXPECT_EQ(r.out.find("Available Commands"), std::string::npos) << args[1] << ": " << r.out;
  }
  auto update = env.Run({"deprecated", "update", "cluster", "aks", "--help"});
  EXPECT_TRUE(update.out.starts_with("Update aks cluster\n")) << update.out;
}

TEST(Startup, VersionPrintsFourLinesOnStandardError) {
  Env env;
  // `version` loads the configuration before it prints, so without this file the run would end
  // with exit code 1, as VersionWithoutConfigurationEndsWithExitRecord shows.
  env.WriteConfig(LoadableConfig());
  for (std::vector<std::string> args : {std::vector<std::string>{"version"}, {"-o", "json", "version"},
                                        {"version", "--output", "yaml"}}) {
    auto r = env.Run(args);
    EXPECT_EQ(r.exit_code, 0) << r.err << r.out;
    EXPECT_EQ(r.out, "");
    // regex_match must cover the whole of standard error, so a stray log line or a fifth line
    // fails. The build time only has to be non-empty, and the architecture is two lower-case words
    // around a slash.
    EXPECT_TRUE(std::regex_match(r.err, std::regex(std::string("VERSION: ") + TKCTL_VERSION_TEXT +
                                                   "\nBUILD: " + TKCTL_BUILD_TEXT +
                                                   "\nBUILD-TIME: [^\n]+\nARCH: [a-z0-9]+/[a-z0-9]+\n")))
        << r.err;
  }
}

// Once the verb is known, a flag error prints that verb's help on standard output and leaves only
// the error line on standard error. The next test covers the other form.
TEST(Startup, UnknownFlagAfterTheVerbPrintsHelpAndError) {
  Env env;
  auto r = env.Run({"create", "--nosuch"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_TRUE(r.out.starts_with("Create clusters, namespaces, blueprints, and addons in your current project\n\nUsage:"))
      << r.out;
  EXPECT_EQ(r.err, "Error: unknown flag: --nosuch\n");
}

// With the bad flag ahead of the verb, no help is printed: standard output stays empty and the
// hint names the root command, even though a valid verb follows. The third case is a known flag
// with a value that is not a boolean, and its message quotes both spellings of the flag.
TEST(Startup, FlagErrorBeforeTheSubCommandWord) {
  Env env;
  struct Case {
    Args args;
    std::string error;
  } cases[] = {
      {{"--nosuch", "create"}, "unknown flag: --nosuch"},
      {{"-x", "get"}, "unknown shorthand flag: 'x' in -x"},
      {{"--verbose=maybe", "version"},
       "invalid argument \"maybe\" for \"-v, --verbose\" flag: parsing \"maybe\": invalid syntax"},
  };
  for (const auto& c : cases) {
    auto r = env.Run(c.args);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "Error: " + c.error + "\nRun 'tkctl --help' for usage.\n");
  }
}

// Unlike a flag error, a failure in the pre-run hook is reported on standard output, and standard
// error stays empty.
TEST(Startup, VersionWithoutConfigurationEndsWithExitRecord) {
  Env env;
  auto r = env.Run({"version"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err, "");
  // Only the last line is compared in full, because messages about unset parameters come before
  // it. The assertion on emptiness must stay ahead of back(), which is undefined on an empty
  // vector.
  auto lines = Lines(r.out);
  ASSERT_FALSE(lines.empty()) << r.out;
  EXPECT_EQ(lines.back(), "Error: Failed to load config file from " + env.ConfigPath() +
                              ". Please use 'tkctl config init' to install the config file [Err = Please set above "
                              "parameters for tkctl execution ]");
  EXPECT_NE(r.out.find("TKCTL_API_KEY is not set"), std::string::npos);
}

TEST(Startup, ConfigurationCheckSkippedOnlyForVersion) {
  Env env;
  auto config = LoadableConfig();
  // The file still loads, but names a profile that does not exist. That separates the two steps:
  // `version` needs the file to load yet passes with a bad profile, while `completion` stops at
  // the check.
  config["profile"] = "nosuch";
  env.WriteConfig(config);
  auto version = env.Run({"version"});
  EXPECT_EQ(version.exit_code, 0) << version.out;
  EXPECT_TRUE(version.err.starts_with("VERSION: "));

  auto completion = env.Run({"completion", "bash"});
  EXPECT_EQ(completion.exit_code, 1);
  EXPECT_EQ(completion.out, "Error: Config check failed [Err = unknown profile name ]\n");
}

TEST(Startup, ConfigFlagNamesFileOrDirectory) {
  Env env;
  // A bare file name given to -c is looked up in the .tovik/cli directory under home, not in the
  // working directory.
  env.WriteFile(".tovik/cli/other.json", LoadableConfig().dump());
  auto bare = env.Run({"-c", "other.json", "version"});
  EXPECT_EQ(bare.exit_code, 0) << bare.out;

  // The path passed below ends in a slash and names only the directory; config.json is the file
  // name expected inside it.
  env.WriteFile("elsewhere/config.json", LoadableConfig().dump());
  auto dir = env.Run({"version", "--config", env.Home() + "/elsewhere/"});
  EXPECT_EQ(dir.exit_code, 0) << dir.out;

  auto missing = env.Run({"version", "-c", env.Home() + "/nowhere/x.json"});
  EXPECT_EQ(missing.exit_code, 1);
  // The full stop after x.json ends the sentence in the message, so the match also proves that
  // nothing was appended to the path.
  EXPECT_NE(missing.out.find("Failed to load config file from " + env.Home() + "/nowhere/x.json."), std::string::npos)
      << missing.out;
}

TEST(Startup, HomeUnknownFailsBeforeTheCommand) {
  Env env;
  env.WriteConfig(LoadableConfig());
  // Either variable is enough to find home, so both have to go. The configuration file is still on
  // disk, which leaves the home lookup as the cause of the failure.
  env.Unset("HOME");
  env.Unset("USERPROFILE");
  auto r = env.Run({"version"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.out, "home directory not found: neither USERPROFILE nor HOME is set\n");
  EXPECT_EQ(r.err, "");
  // A group prints its help without running any hook.
  EXPECT_EQ(env.Run({"create"}).exit_code, 0);
}

// Log lines: time, level, caller, message, separated by tabs.
std::vector<std::vector<std::string>> LogLines(const std::string& err) {
  std::vector<std::vector<std::string>> out;
  for (const auto& line : Lines(err)) {
    Args fields;
    std::stringstream s(line);
    for (std::string f; std::getline(s, f, '\t');) fields.push_back(f);
    // Drops lines with fewer than four fields, such as the tab-free version text that shares
    // standard error, so callers may index f[0] to f[3] without a check. A tab inside a message
    // would split it further, leaving only its first part in f[3].
    if (fields.size() >= 4) out.push_back(fields);
  }
  return out;
}

TEST(Startup, VerboseAndDebugSetTheLogLevel) {
  Env env;
  env.WriteConfig(LoadableConfig());
  // Each case gives the levels that must appear and, by false, those that must not. --debug alone
  // expects info lines as well, and "-vd" checks that two shorthands can share one dash.
  struct Case {
    Args args;
    bool info, debug;
  } cases[] = {
      {{"version"}, false, false},
      {{"-v", "version"}, true, false},
      {{"version", "--debug"}, true, true},
      {{"-vd", "version"}, true, true},
  };
  for (const auto& c : cases) {
    auto r = env.Run(c.args);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    bool saw_info = false, saw_debug = false;
    for (const auto& f : LogLines(r.err)) {
      // The time is in exponent form: 1.7000000001e+09 matches, and a plain 1700000001 does not.
      EXPECT_TRUE(std::regex_match(f[0], std::regex(R"(\d\.\d+e\+09)"))) << f[0];
      EXPECT_TRUE(std::regex_match(f[2], std::regex(R"([a-z_]+/[a-z_]+\.cc:\d+)"))) << f[2];
      if (f[1] == "info") saw_info = true;
      if (f[1] == "debug") saw_debug = true;
      // Applies only where such a line is present, so the quiet case passes through. The prefix
      // also fixes config_dir as the first key of the JSON.
      if (f[1] == "info" && f[3].starts_with("Context: ")) {
        EXPECT_TRUE(f[3].starts_with("Context: {\"config_dir\":\"" + env.Home() + "/.tovik/cli\",")) << f[3];
      }
      if (f[1] == "info" && f[3].starts_with("Config: ")) {
        EXPECT_EQ(f[3].find("e2e-secret"), std::string::npos) << "secret in a log line";
        EXPECT_EQ(f[3].find("e2e-key"), std::string::npos) << "API key in a log line";
      }
    }
    EXPECT_EQ(saw_info, c.info) << c.args[0];
    EXPECT_EQ(saw_debug, c.debug) << c.args[0];
  }
}

TEST(Completion, ArgumentChecks) {
  Env env;
  // A loadable configuration keeps the hook from failing first, so the errors seen below can only
  // be about the arguments.
  env.WriteConfig(LoadableConfig());
  struct Case {
    Args args;
    std::string err;
  } cases[] = {
      {{"completion"}, "Error: accepts 1 arg(s), received 0\n"},
      {{"completion", "bash", "zsh"}, "Error: accepts 1 arg(s), received 2\n"},
      {{"completion", "tcsh"}, "Error: invalid argument \"tcsh\" for \"tkctl completion\"\n"},
  };
  for (const auto& c : cases) {
    auto r = env.Run(c.args);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
  }
}

TEST(Completion, ScriptsPassTheShellsSyntaxCheck) {
  Env env;
  env.WriteConfig(LoadableConfig());
  struct Case {
    const char* shell;
    // With -n each of these shells parses the script without running it, so a syntax error shows
    // up as a non-zero exit code.
    Args check;  // the script's path is appended
  } cases[] = {
      {"bash", {"bash", "-n"}},
      {"zsh", {"zsh", "-n"}},
      {"fish", {"fish", "-n"}},
  };
  for (const auto& c : cases) {
    auto r = env.Run({"completion", c.shell});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::string path = env.WriteFile(std::string("completion.") + c.shell, r.out);
    auto argv = c.check;
    argv.push_back(path);
    auto check = env.RunProgram(argv);
    EXPECT_EQ(check.exit_code, 0) << c.shell << ": " << check.err;
  }
  // The PowerShell script is compared by text only; no PowerShell is started to parse it.
  auto ps = env.Run({"completion", "powershell"});
  ASSERT_EQ(ps.exit_code, 0);
  EXPECT_TRUE(ps.out.starts_with("# powershell completion for tkctl\n"));
  EXPECT_NE(ps.out.find("Register-ArgumentCompleter -Native -CommandName 'tkctl'"), std::string::npos);
}

// Runs the bash completion function as bash would for the words typed so far.
std::vector<std::string> BashComplete(Env& env, const std::string& script, const std::string& words, int cword) {
  // The words are pasted in unquoted so that bash itself splits them: "tkctl completion ''"
  // becomes three words, the last one empty, and cword 2 points at it. The completion function
  // takes no arguments here; it reads these variables and leaves its answer in COMPREPLY.
  std::string program = "source " + script + "\nCOMP_WORDS=(" + words + ")\nCOMP_CWORD=" + std::to_string(cword) +
                        "\n__tkctl_complete\nprintf '%s\\n' \"${COMPREPLY[@]}\"\n";
  auto r = env.RunProgram({"bash", "-c", program});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  std::vector<std::string> out;
  // For an empty COMPREPLY printf still writes one blank line; skipping blanks turns that into an
  // empty result.
  for (auto& l : Lines(r.out))
    if (!l.empty()) out.push_back(l);
  return out;
}

TEST(Completion, BashCompletesCommandsAndValidArguments) {
  Env env;
  env.WriteConfig(LoadableConfig());
  // The script has to be generated while the configuration exists, because the `completion`
  // command runs the hook. The file can be removed only after this.
  auto script = env.Run({"completion", "bash"});
  ASSERT_EQ(script.exit_code, 0);
  std::string path = env.WriteFile("tkctl.bash", script.out);
  // The script runs the program by the name typed; put the built binary on PATH.
  env.Set("PATH", fs::path(TkctlPath()).parent_path().string() + ":" + env.Environment().at("PATH"));
  // Completing needs no configuration.
  fs::remove(env.ConfigPath());

  auto ge = BashComplete(env, path, "tkctl ge", 1);
  // Several commands start with "ge", so this asks for membership and the loop then rules out any
  // candidate without the prefix.
  EXPECT_NE(std::find(ge.begin(), ge.end(), "get"), ge.end());
  for (const auto& w : ge) EXPECT_TRUE(w.starts_with("ge")) << w;

  auto shells = BashComplete(env, path, "tkctl completion ''", 2);
  // The comparison includes order, and the expected order is not alphabetical.
  EXPECT_EQ(shells, (std::vector<std::string>{"bash", "zsh", "fish", "powershell"}));

  auto flags = BashComplete(env, path, "tkctl get --out", 2);
  EXPECT_EQ(flags, (std::vector<std::string>{"--output"}));
}

TEST(Completion, FishCompletesWithDescriptionsAndZshRegisters) {
  Env env;
  env.WriteConfig(LoadableConfig());
  std::string fish = env.WriteFile("tkctl.fish", env.Run({"completion", "fish"}).out);
  std::string zsh = env.WriteFile("_tkctl", env.Run({"completion", "zsh"}).out);
  env.Set("PATH", fs::path(TkctlPath()).parent_path().string() + ":" + env.Environment().at("PATH"));

  // --no-config keeps the user's own fish setup out of the result. `complete -C` prints the
  // candidates for the given command line, with a tab between a candidate and its description.
  auto r = env.RunProgram({"fish", "--no-config", "-c", "source " + fish + "; complete -C 'tkctl ge'"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("get\tget various resources in Console\n"), std::string::npos) << r.out;

  auto shells = env.RunProgram({"fish", "--no-config", "-c", "source " + fish + "; complete -C 'tkctl completion p'"});
  // The exact match shows that shell names, unlike commands, come without a tab and description.
  EXPECT_EQ(shells.out, "powershell\n");

  // Sourced outside the completion system, the script registers its function with
  // compdef (a stand-in here: the real one needs the slow compinit).
  auto z = env.RunProgram({"zsh", "-f", "-c", "compdef() { print -r -- \"$@\"; }; source " + zsh});
  EXPECT_EQ(z.exit_code, 0) << z.err;
  EXPECT_EQ(z.out, "_tkctl tkctl\n");
}

TEST(Completion, HiddenCommandListsCandidatesWithDirective) {
  Env env;  // no configuration: completion runs no hooks
  // The last word is the one being completed, so "p" selects powershell. Candidates come one per
  // line, and the line that starts with a colon closes the list and is not a candidate.
  auto r = env.Run({"__complete", "completion", "p"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "powershell\n:4\n");
}

}  // namespace
}  // namespace tkctl::tests::e2e
