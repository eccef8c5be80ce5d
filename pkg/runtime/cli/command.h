// The command framework: a tree of commands with aliases, persistent and local flags,
// help, argument checks, hooks and shell completion. The order in which Execute parses,
// checks and runs is in pkg/runtime/cli/README.md.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/runtime/cli/flag.h"
#include "utils/error.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::cli {

class Command;

using Args = std::vector<std::string>;
using ArgList = Args;  // the name used inside Command, whose member Args hides the alias
using CommandFn = std::function<utils::Result<void>(Command& cmd, const Args& args)>;
using FlagErrorFn = std::function<utils::Error(Command& cmd, const utils::Error& err)>;
// Shows the help of `cmd` (the command asked about, which need not be the one the function
// belongs to).
using HelpFn = std::function<void(Command& cmd, const Args& args)>;
// The help function when no command on the path has one: the command's HelpText on its
// output stream.
void DefaultHelp(Command& cmd, const Args& args);
// Completion of positional arguments: candidates as "word" or "word\tdescription".
using CompleteFn = std::function<std::vector<std::string>(Command& cmd, const Args& args, std::string_view partial)>;

class Command {
 public:
  Command();
  explicit Command(std::string use, std::string short_help = "", std::string long_help = "");
  ~Command();
  Command(const Command&) = delete;
  Command& operator=(const Command&) = delete;

  // The first word is the name; the rest is a usage hint shown in help only.
  std::string Use;
  std::vector<std::string> Aliases;
  std::string Short;
  std::string Long;
  std::string Example;
  // When set, "Command %q is deprecated, %s" is printed before the command runs, and the
  // command is left out of help lists.
  std::string Deprecated;
  // A hidden command runs when typed but is left out of help lists and completions.
  bool Hidden = false;
  // Set by a builder that makes children on demand, while they are not made: whether one of
  // them would be available. Made children speak for themselves.
  bool UnmadeAvailableChildren = false;
  // Words offered when completing the first positional argument.
  std::vector<std::string> ValidArgs;
  CompleteFn ValidArgsFunction;
  // No "[flags]" in the usage line.
  bool DisableFlagsInUseLine = false;
  // All words after the command are positional arguments, flags included.
  bool DisableFlagParsing = false;

  CommandFn Args;                // positional-argument check
  CommandFn RunE;                // run function; a command without one prints its help
  CommandFn PersistentPreRunE;   // nearest one on the path runs before RunE
  CommandFn PersistentPostRunE;  // nearest one on the path runs after a successful RunE
  FlagErrorFn FlagErrorFunc;     // nearest one on the path handles flag-parse errors
  HelpFn HelpFunc;               // nearest one on the path shows the help (GetHelpFunc)

  // Adds a child; the first child (in the order added) whose name or alias equals a typed
  // word is selected.
  Command& AddCommand(std::unique_ptr<Command> child);
  const std::vector<std::unique_ptr<Command>>& Commands() const { return children_; }
  Command* Parent() const { return parent_; }
  Command& Root();

  std::string Name() const;
  // The names from the root down to this command, blank-separated ("tkctl create cluster").
  std::string CommandPath() const;
  // The command path followed by the usage hint, and " [flags]" when it has flags.
  std::string UseLine() const;
  bool Runnable() const { return static_cast<bool>(RunE); }
  // Shown in help lists: neither hidden nor deprecated, and runnable or a group with at least
  // one available sub-command (a group of deprecated commands only is not listed).
  bool IsAvailable() const;
  bool HasAvailableSubCommands() const;
  // The child selected by a word (name or alias), or null.
  Command* FindChild(std::string_view word) const;

  // Local flags; lookups here also see the persistent flags of this command and its
  // ancestors (a local flag shadows an inherited one of the same name).
  FlagSet& Flags() { return *flags_; }
  const FlagSet& Flags() const { return *flags_; }
  // Flags inherited by every descendant.
  FlagSet& PersistentFlags() { return *persistent_flags_; }
  const FlagSet& PersistentFlags() const { return *persistent_flags_; }
  // Visible flags defined here (local and persistent), and those inherited from ancestors.
  std::vector<Flag*> LocalFlagList() const;
  std::vector<Flag*> InheritedFlagList() const;
  utils::Result<void> MarkFlagRequired(std::string_view name);

  // Start-up hooks run before the argument check of every runnable command line.
  void OnInitialize(std::function<void()> hook) { initializers_.push_back(std::move(hook)); }

  // The tree's standard output and error, which whoever builds the tree gives its root (the
  // command factory gives its own: the process's streams in a run, a test's in a test); a
  // tree given none writes nowhere. Help goes to the out stream, Print* and errors to the
  // error stream; SetOut and SetErr redirect them for a command and those below it (inherited
  // from the parent when unset), and a redirected out stream takes Print* too.
  void UseStreams(std::ostream& out, std::ostream& err) {
    tree_out_ = &out;
    tree_err_ = &err;
  }
  void SetOut(std::ostream* out) { out_ = out; }
  void SetErr(std::ostream* err) { err_ = err; }
  std::ostream& OutOrStdout() const;
  std::ostream& OutOrStderr() const;
  std::ostream& ErrOrStderr() const;
  // The framework's print facility: writes to OutOrStderr (Go-style format).
  template <class... A>
  void Printf(utils::gofmt::CheckedFormat<A...> format, const A&... args) const {
    Print(utils::gofmt::Sprintf(utils::gofmt::Runtime(format.text), args...));
  }
  void Print(std::string_view text) const;
  void Println(std::string_view text) const;

  // The help text (see help.cc for the layout).
  std::string HelpText() const;
  // The help function in force here: this command's HelpFunc, else the nearest ancestor's,
  // else the one printing HelpText on the out stream. A command's own function may change
  // what its help shows and then hand over to its parent's, with itself as the command.
  HelpFn GetHelpFunc() const;
  // Shows this command's help through the help function in force.
  void Help();
  std::string FlagUsages(const std::vector<Flag*>& flags) const;

  // Runs a command line (arguments without the program name) on this root.
  utils::Result<void> Execute(const ArgList& args);

  // Adds the "help" command and the hidden "__complete" command (Execute does this).
  void InitDefaultCommands();

  // Finds the command a line names and the words left for it (flags and positional),
  // parsing the flags that stand before each sub-command word on the way.
  struct Found {
    Command* cmd = nullptr;
    ArgList rest;
  };
  utils::Result<Found> Find(const ArgList& args);

  // Parses flags into this command's flag set; non-flag words go to `positional`.
  utils::Result<void> ParseFlags(const ArgList& args, ArgList* positional);

  // Whether a flag word ("--output", "-o") takes the next word as its value here.
  bool NeedsValue(std::string_view token) const;

  // Keeps an object (an options object bound to this command) alive as long as the tree.
  void Own(std::shared_ptr<void> object) { owned_.push_back(std::move(object)); }
  // Lets go of the objects Own keeps: a tree that is left standing when the process ends
  // still ends the lives of its options objects, which may hold files or streams.
  void ReleaseOwned() { owned_.clear(); }

  // Marks a command whose run needs none of the root's hooks (help, completion).
  bool SkipHooks = false;

 private:
  // The help flag of every command below and including this one (help and completion read
  // them all).
  void EnsureHelpFlag();
  // This command's help flag, once Execute has run on its root: a run reads the flags of
  // the commands on its path only, so only they (and any command whose flags are listed)
  // get one.
  void AddHelpFlag() const;
  void AddHelpFlagOnceExecuted() const;
  bool HelpRequested() const;
  // The root's streams (UseStreams); a stream that writes nowhere when it was given none.
  std::ostream& TreeOut() const;
  std::ostream& TreeErr() const;
  utils::Result<void> ValidateRequiredFlags() const;
  utils::Result<void> ExecuteFound(Command& cmd, const ArgList& rest);

  Command* parent_ = nullptr;
  std::vector<std::unique_ptr<Command>> children_;
  std::unique_ptr<FlagSet> flags_;
  std::unique_ptr<FlagSet> persistent_flags_;
  std::vector<std::function<void()>> initializers_;
  // The streams UseStreams gave the root, read from every command of the tree (TreeOut).
  std::ostream* tree_out_ = nullptr;
  std::ostream* tree_err_ = nullptr;
  std::ostream* out_ = nullptr;
  std::ostream* err_ = nullptr;
  mutable bool* help_ = nullptr;
  bool executed_ = false;  // on the root: Execute has run, so commands show a help flag
  std::vector<std::shared_ptr<void>> owned_;
};

// Argument checks with the framework's texts.
CommandFn NoArgs();                       // "unknown command %q for %q"
CommandFn ArbitraryArgs();
CommandFn MinimumNArgs(int n);            // "requires at least %d arg(s), only received %d"
CommandFn MaximumNArgs(int n);            // "accepts at most %d arg(s), received %d"
CommandFn ExactArgs(int n);               // "accepts %d arg(s), received %d"
CommandFn RangeArgs(int min, int max);    // "accepts between %d and %d arg(s), received %d"
CommandFn OnlyValidArgs();                // "invalid argument %q for %q"
CommandFn MatchAll(std::vector<CommandFn> checks);  // the first failing check wins

}  // namespace tkctl::cli
