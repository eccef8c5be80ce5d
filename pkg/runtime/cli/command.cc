/*
 * Runs a tree of commands from a list of words. Execute climbs to the root, adds the built-in
 * commands and lets Find walk the words down to one command; ExecuteFound then parses that
 * command's flags, checks its arguments and runs hooks and body. Parents own their children and
 * each child points back, so streams, help functions, hooks and flag error handlers are searched
 * from a command towards the root. Help flags are added only once execution has begun, which
 * leaves a command free to define its own flags first.
 */
#include "pkg/runtime/cli/command.h"

#include <algorithm>
#include <exception>
#include <new>
#include <ostream>
#include <string_view>

#include "pkg/runtime/cli/completion.h"

namespace tkctl::cli {
namespace {

using utils::Fail;
using utils::Result;

std::string FlagDisplayName(const Flag& f) {
  return f.shorthand.empty() ? "--" + f.name : "-" + f.shorthand + ", --" + f.name;
}

// The deprecation notice comes after Set, so a refused value yields only the error.
Result<void> SetFlag(Command& cmd, Flag& f, std::string_view value) {
  auto r = f.Set(value);
  if (!r) {
    return utils::Fail(utils::Error(utils::gofmt::Sprintf("invalid argument %q for %q flag: %v", value,
                                                          FlagDisplayName(f), r.error())));
  }
  if (!f.deprecated.empty()) cmd.ErrOrStderr() << "Flag --" << f.name << " has been deprecated, " << f.deprecated << "\n";
  return {};
}

}  // namespace

Command::Command()
    : flags_(std::make_unique<FlagSet>(this, false)), persistent_flags_(std::make_unique<FlagSet>(this, true)) {}

Command::Command(std::string use, std::string short_help, std::string long_help) : Command() {
  Use = std::move(use);
  Short = std::move(short_help);
  Long = std::move(long_help);
}

Command::~Command() = default;

// Children are held by pointer, so the returned reference stays good when more commands are added.
Command& Command::AddCommand(std::unique_ptr<Command> child) {
  child->parent_ = this;
  children_.push_back(std::move(child));
  return *children_.back();
}

Command& Command::Root() {
  Command* c = this;
  while (c->parent_ != nullptr) c = c->parent_;
  return *c;
}

// Use "help [command]" gives "help"; without a space, find returns npos and substr keeps the whole
// text.
std::string Command::Name() const {
  auto end = Use.find(' ');
  return Use.substr(0, end);
}

std::string Command::CommandPath() const {
  if (parent_ == nullptr) return Name();
  return parent_->CommandPath() + " " + Name();
}

std::string Command::UseLine() const {
  std::string line = parent_ == nullptr ? Use : parent_->CommandPath() + " " + Use;
  bool has_flags = !LocalFlagList().empty() || !InheritedFlagList().empty();
  if (!DisableFlagsInUseLine && has_flags && line.find("[flags]") == std::string::npos) line += " [flags]";
  return line;
}

// A command that can't run itself still counts when some descendant is available, so the check
// recurses through HasAvailableSubCommands.
bool Command::IsAvailable() const {
  if (Hidden || !Deprecated.empty()) return false;
  return Runnable() || HasAvailableSubCommands() || UnmadeAvailableChildren;
}

bool Command::HasAvailableSubCommands() const {
  return std::any_of(children_.begin(), children_.end(), [](const auto& c) { return c->IsAvailable(); });
}

// Children are tried in the order they were added, name before aliases, so an earlier child's
// alias wins over a later child's name.
Command* Command::FindChild(std::string_view word) const {
  for (const auto& c : children_) {
    if (c->Name() == word) return c.get();
    for (const auto& a : c->Aliases)
      if (a == word) return c.get();
  }
  return nullptr;
}

std::vector<Flag*> Command::LocalFlagList() const {
  AddHelpFlagOnceExecuted();
  std::vector<Flag*> out;
  for (const auto& f : flags_->Own())
    if (!f->hidden) out.push_back(f.get());
  // A persistent flag is listed only if looking up its name yields this very object; a flag of the
  // same name that hides it is listed instead.
  for (const auto& f : persistent_flags_->Own())
    if (!f->hidden && flags_->Lookup(f->name) == f.get()) out.push_back(f.get());
  std::sort(out.begin(), out.end(), [](Flag* a, Flag* b) { return a->name < b->name; });
  return out;
}

std::vector<Flag*> Command::InheritedFlagList() const {
  AddHelpFlagOnceExecuted();
  std::vector<Flag*> out;
  for (const Command* c = parent_; c != nullptr; c = c->parent_) {
    for (const auto& f : c->persistent_flags_->Own()) {
      // Only the flag this command actually sees under that name.
      if (!f->hidden && flags_->Lookup(f->name) == f.get() &&
          std::find(out.begin(), out.end(), f.get()) == out.end())
        out.push_back(f.get());
    }
  }
  std::sort(out.begin(), out.end(), [](Flag* a, Flag* b) { return a->name < b->name; });
  return out;
}

// Only sets the mark, so the flag must already be defined; ValidateRequiredFlags enforces it when
// the command runs.
Result<void> Command::MarkFlagRequired(std::string_view name) {
  Flag* f = flags_->Lookup(name);
  if (f == nullptr) return utils::Failf("no such flag -{}", name);
  f->required = true;
  return {};
}

namespace {
// A stream without a buffer drops what is written, so callers never have to test for a missing
// stream.
std::ostream& Nowhere() {
  static std::ostream nowhere(nullptr);
  return nowhere;
}
}  // namespace

// Only the root's stream counts here; one set on a command in between is found by OutOrStdout
// instead.
std::ostream& Command::TreeOut() const {
  const Command* root = this;
  while (root->parent_ != nullptr) root = root->parent_;
  return root->tree_out_ != nullptr ? *root->tree_out_ : Nowhere();
}

std::ostream& Command::TreeErr() const {
  const Command* root = this;
  while (root->parent_ != nullptr) root = root->parent_;
  return root->tree_err_ != nullptr ? *root->tree_err_ : Nowhere();
}

std::ostream& Command::OutOrStdout() const {
  for (const Command* c = this; c != nullptr; c = c->parent_)
    if (c->out_ != nullptr) return *c->out_;
  return TreeOut();
}

// Searches out_, not err_: a command whose output is redirected also captures Print and Println,
// and only the fallback is the error stream.
std::ostream& Command::OutOrStderr() const {
  for (const Command* c = this; c != nullptr; c = c->parent_)
    if (c->out_ != nullptr) return *c->out_;
  return TreeErr();
}

std::ostream& Command::ErrOrStderr() const {
  for (const Command* c = this; c != nullptr; c = c->parent_)
    if (c->err_ != nullptr) return *c->err_;
  return TreeErr();
}

void Command::Print(std::string_view text) const { OutOrStderr() << text; }
void Command::Println(std::string_view text) const { OutOrStderr() << text << "\n"; }
HelpFn Command::GetHelpFunc() const {
  for (const Command* c = this; c != nullptr; c = c->parent_)
    if (c->HelpFunc) return c->HelpFunc;
  return DefaultHelp;
}

void DefaultHelp(Command& cmd, const Args&) { cmd.OutOrStdout() << cmd.HelpText(); }

void Command::Help() { GetHelpFunc()(*this, {}); }

// Leaves an existing "help" flag alone, in which case help_ stays null and HelpRequested ignores
// this command. The letter h is taken only if it is still free.
void Command::AddHelpFlag() const {
  if (help_ == nullptr && flags_->Lookup("help") == nullptr) {
    std::string shorthand = flags_->LookupShort("h") == nullptr ? "h" : "";
    help_ = flags_->Bool("help", shorthand, false, "help for " + Name());
  }
}

// Does nothing until the root has started executing. Otherwise merely listing flags while the tree
// is being built would claim "help" and h before the command defines its own.
void Command::AddHelpFlagOnceExecuted() const {
  const Command* root = this;
  while (root->parent_ != nullptr) root = root->parent_;
  if (root->executed_) AddHelpFlag();
}

void Command::EnsureHelpFlag() {
  AddHelpFlag();
  for (auto& c : children_) c->EnsureHelpFlag();
}

// Ancestors count because Find parses the flags written before a subcommand on the parent: with
// "--help get", the root's flag is set and get's help is shown.
bool Command::HelpRequested() const {
  for (const Command* c = this; c != nullptr; c = c->parent_)
    if (c->help_ != nullptr && *c->help_) return true;
  return false;
}

// Lets Find step over a flag's value instead of taking it for a subcommand. Unknown flags report
// false here; ParseFlags is what rejects them.
bool Command::NeedsValue(std::string_view token) const {
  AddHelpFlagOnceExecuted();
  if (token.find('=') != std::string_view::npos) return false;
  if (token.starts_with("--")) {
    const Flag* f = flags_->Lookup(token.substr(2));
    return f != nullptr && !f->TakesNoValueWord();
  }
  // "-o" alone takes the next word; "-ojson" or "-vd" carry their values.
  if (token.size() != 2) return false;
  const Flag* f = flags_->LookupShort(token.substr(1));
  return f != nullptr && !f->TakesNoValueWord();
}

// Flags and plain words may be mixed in any order. With a null positional, plain words are
// dropped. Flags set before an error keep their new values.
Result<void> Command::ParseFlags(const ArgList& args, ArgList* positional) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--") {
      if (positional != nullptr) positional->insert(positional->end(), args.begin() + i + 1, args.end());
      return {};
    }
    // An empty word and a lone "-" are plain arguments, not flags.
    if (a.size() < 2 || a[0] != '-') {
      if (positional != nullptr) positional->push_back(a);
      continue;
    }
    if (a.starts_with("--")) {
      std::string body = a.substr(2);
      // Splits at the first "=" only: "--set=a=b" gives name "set" and value "a=b", and "--set="
      // gives an empty value.
      auto eq = body.find('=');
      std::string name = body.substr(0, eq);
      Flag* f = flags_->Lookup(name);
      if (f == nullptr) return utils::Failf("unknown flag: --{}", name);
      if (eq != std::string::npos) {
        if (auto r = SetFlag(*this, *f, body.substr(eq + 1)); !r) return r;
      } else if (f->TakesNoValueWord()) {
        // The next word is left alone, so such a flag gets another value only through "=".
        if (auto r = SetFlag(*this, *f, f->no_value_default); !r) return r;
      } else if (i + 1 < args.size()) {
        // The next word is taken whatever it looks like, even if it starts with a dash.
        if (auto r = SetFlag(*this, *f, args[++i]); !r) return r;
      } else {
        return utils::Failf("flag needs an argument: --{}", name);
      }
      continue;
    }
    // A group of short flags: "-vd", "-ojson", "-o=json", "-o json".
    std::string shorts = a.substr(1);
    for (std::size_t k = 0; k < shorts.size(); ++k) {
      std::string letter = shorts.substr(k, 1);
      Flag* f = flags_->LookupShort(letter);
      if (f == nullptr)
        return Fail(utils::Error(utils::gofmt::Sprintf("unknown shorthand flag: %q in -%s", letter[0], shorts)));
      std::string tail = shorts.substr(k + 1);
      // Tested before TakesNoValueWord, so a switch accepts a value too: "-v=false" passes "false"
      // to v.
      if (!tail.empty() && tail[0] == '=') {
        if (auto r = SetFlag(*this, *f, tail.substr(1)); !r) return r;
        break;
      }
      if (f->TakesNoValueWord()) {
        if (auto r = SetFlag(*this, *f, f->no_value_default); !r) return r;
        continue;
      }
      // The rest of the group is the value: if v is a switch and o is not, "-vojson" sets v, then
      // gives o "json".
      if (!tail.empty()) {
        if (auto r = SetFlag(*this, *f, tail); !r) return r;
        break;
      }
      if (i + 1 >= args.size())
        return Fail(utils::Error(utils::gofmt::Sprintf("flag needs an argument: %q in -%s", letter[0], shorts)));
      // The tail is empty here, so this was the group's last letter and the loop ends after it.
      if (auto r = SetFlag(*this, *f, args[++i]); !r) return r;
    }
  }
  return {};
}

// With "-n x get pods", where n takes a value and get has no child pods, "-n x" waits in pending
// until get is found, is parsed on the root, and "pods" is left in rest. A command with
// DisableFlagParsing ends the walk and receives its remaining words untouched.
Result<Command::Found> Command::Find(const ArgList& args) {
  Command* cur = this;
  cur->AddHelpFlagOnceExecuted();
  ArgList pending;
  std::size_t i = 0;
  while (i < args.size() && !cur->DisableFlagParsing) {
    const std::string& a = args[i];
    // The "--" stays in rest, where ParseFlags needs it to stop reading flags.
    if (a == "--") break;
    if (a.size() > 1 && a[0] == '-') {
      pending.push_back(a);
      if (cur->NeedsValue(a) && i + 1 < args.size()) pending.push_back(args[++i]);
      ++i;
      continue;
    }
    Command* child = cur->FindChild(a);
    if (child == nullptr) break;
    // Flags before a subcommand word belong to the parent, so they must be parsed before cur moves
    // on.
    if (auto r = cur->ParseFlags(pending, nullptr); !r) return Fail(r.error());
    pending.clear();
    cur = child;
    cur->AddHelpFlagOnceExecuted();
    ++i;
  }
  Found found{.cmd = cur, .rest = std::move(pending)};
  // Flags still pending were written before these words, so putting them first keeps the original
  // order.
  found.rest.insert(found.rest.end(), args.begin() + i, args.end());
  return found;
}

// The FindChild guards let a program bring its own help command and keep a second Execute from
// adding duplicates.
void Command::InitDefaultCommands() {
  if (parent_ != nullptr) return;
  if (FindChild("help") == nullptr) {
    auto help = std::make_unique<Command>("help [command]", "Help about any command",
                                          "Help provides help for any command in the application.\nSimply type " +
                                              Name() + " help [path to command] for full details.");
    // Help runs without initializers or persistent hooks, and Execute takes this mark as the sign
    // to give the whole tree its help flags.
    help->SkipHooks = true;
    help->ValidArgsFunction = [](Command& cmd, const ArgList& args, std::string_view partial) {
      std::vector<std::string> out;
      Command* target = &cmd.Root();
      // The words already typed choose the command whose children are offered; an unknown word
      // offers nothing.
      for (const auto& a : args) {
        target = target->FindChild(a);
        if (target == nullptr) return out;
      }
      for (const auto& c : target->Commands())
        if (c->IsAvailable() && c->Name() != "help" && c->Name().starts_with(partial))
          out.push_back(c->Name() + "\t" + c->Short);
      return out;
    };
    help->RunE = [](Command& cmd, const ArgList& args) -> Result<void> {
      Command* target = &cmd.Root();
      for (const auto& a : args) {
        Command* next = target->FindChild(a);
        // An unknown topic shows the root's help and still counts as success.
        if (next == nullptr) {
          cmd.OutOrStdout() << "Unknown help topic " << utils::gofmt::Quote(a) << "\n";
          cmd.Root().Help();
          return {};
        }
        target = next;
      }
      target->Help();
      return {};
    };
    AddCommand(std::move(help));
  }
  if (FindChild(kCompleteCommand) == nullptr) AddCommand(NewCompleteCommand());
}

// Goes by the changed mark, not the value, so a default does not satisfy a required flag. Names
// are sorted to keep the message the same whatever the order of definition.
Result<void> Command::ValidateRequiredFlags() const {
  std::vector<std::string> missing;
  auto check = [&](const Flag* f) {
    if (f->required && !f->changed) missing.push_back(f->name);
  };
  for (const auto& f : flags_->Own()) check(f.get());
  for (const auto& f : persistent_flags_->Own()) check(f.get());
  for (Flag* f : InheritedFlagList()) check(f);
  if (missing.empty()) return {};
  std::sort(missing.begin(), missing.end());
  std::string names;
  for (std::size_t i = 0; i < missing.size(); ++i) names += (i ? ", " : "") + utils::gofmt::Quote(missing[i]);
  return utils::Failf("required flag(s) {} not set", names);
}

Result<void> Command::ExecuteFound(Command& cmd, const ArgList& rest) {
  if (!cmd.Deprecated.empty())
    cmd.Print(utils::gofmt::Sprintf("Command %q is deprecated, %s\n", cmd.Name(), cmd.Deprecated));
  ArgList positional;
  if (cmd.DisableFlagParsing) {
    positional = rest;
  } else if (auto r = cmd.ParseFlags(rest, &positional); !r) {
    // The nearest handler towards the root replaces the error, but is given the command that
    // failed.
    for (Command* c = &cmd; c != nullptr; c = c->parent_) {
      if (c->FlagErrorFunc) return Fail(c->FlagErrorFunc(cmd, r.error()));
    }
    return r;
  }
  // Comes before the argument and required-flag checks, so help works on an incomplete command
  // line. A command that only groups others ends here too, with success.
  if (cmd.HelpRequested() || !cmd.Runnable()) {
    cmd.Help();
    return {};
  }
  if (!cmd.SkipHooks)
    for (auto& hook : initializers_) hook();
  if (cmd.Args) {
    if (auto r = cmd.Args(cmd, positional); !r) return r;
  }
  if (auto r = cmd.ValidateRequiredFlags(); !r) return r;
  if (!cmd.SkipHooks) {
    // Only the nearest hook runs: a command's own hook replaces its ancestors', it does not add to
    // them. The post-run search below works alike.
    for (Command* c = &cmd; c != nullptr; c = c->parent_) {
      if (c->PersistentPreRunE) {
        if (auto r = c->PersistentPreRunE(cmd, positional); !r) return r;
        break;
      }
    }
  }
  // A failure returns at once, so the post-run hook sees only successful runs.
  if (auto r = cmd.RunE(cmd, positional); !r) return r;
  if (!cmd.SkipHooks) {
    for (Command* c = &cmd; c != nullptr; c = c->parent_) {
      if (c->PersistentPostRunE) {
        if (auto r = c->PersistentPostRunE(cmd, positional); !r) return r;
        break;
      }
    }
  }
  return {};
}

// The built-in commands must exist and executed_ must be set before Find, which otherwise could
// neither reach "help" nor recognise --help.
Result<void> Command::Execute(const ArgList& args) {
  if (parent_ != nullptr) return Root().Execute(args);
  InitDefaultCommands();
  executed_ = true;
  auto found = Find(args);
  // Help and completion read the flags of any command of the tree.
  if (found && found->cmd->SkipHooks) EnsureHelpFlag();
  // Only failures while locating the command get the usage hint; later errors print their text
  // alone.
  if (!found) {
    ErrOrStderr() << "Error: " << found.error().Text() << "\n"
                  << "Run '" << CommandPath() << " --help' for usage.\n";
    ErrOrStderr().flush();
    return Fail(found.error());
  }
  // An exception that escapes a command (memory running out, a library's own) ends it as
  // any failing command ends, with "Error: ..." and a non-zero exit, never as an abort.
  Result<void> r;
  try {
    r = ExecuteFound(*found->cmd, found->rest);
  } catch (const std::bad_alloc&) {
    // bad_alloc derives from std::exception, so its handler has to stand first.
    r = Fail(utils::Error("out of memory"));
  } catch (const std::exception& e) {
    // The JSON library's own texts ("[json.exception.type_error.302] type must be string...")
    // name its internals, not what the user gave or the platform sent: they never reach a user.
    const std::string_view what = e.what();
    r = Fail(utils::Error(what.starts_with("[json.exception.") ? std::string("unexpected JSON value") : std::string(what)));
  } catch (...) {
    r = Fail(utils::Error("unexpected failure"));
  }
  if (!r) {
    ErrOrStderr() << "Error: " << r.error().Text() << "\n";
    ErrOrStderr().flush();
  }
  OutOrStdout().flush();
  return r;
}

// A mistyped subcommand ends up as a plain argument, because Find stops at words it doesn't know;
// hence the wording "unknown command".
CommandFn NoArgs() {
  return [](Command& cmd, const ArgList& args) -> Result<void> {
    if (!args.empty())
      return Fail(utils::Error(utils::gofmt::Sprintf("unknown command %q for %q", args[0], cmd.CommandPath())));
    return {};
  };
}

CommandFn ArbitraryArgs() {
  return [](Command&, const ArgList&) -> Result<void> { return {}; };
}

CommandFn MinimumNArgs(int n) {
  return [n](Command&, const ArgList& args) -> Result<void> {
    if (static_cast<int>(args.size()) < n)
      return utils::Failf("requires at least {} arg(s), only received {}", n, args.size());
    return {};
  };
}

CommandFn MaximumNArgs(int n) {
  return [n](Command&, const ArgList& args) -> Result<void> {
    if (static_cast<int>(args.size()) > n) return utils::Failf("accepts at most {} arg(s), received {}", n, args.size());
    return {};
  };
}

CommandFn ExactArgs(int n) {
  return [n](Command&, const ArgList& args) -> Result<void> {
    if (static_cast<int>(args.size()) != n) return utils::Failf("accepts {} arg(s), received {}", n, args.size());
    return {};
  };
}

// Both ends are allowed: RangeArgs(1, 2) refuses 0 and 3 arguments.
CommandFn RangeArgs(int min, int max) {
  return [min, max](Command&, const ArgList& args) -> Result<void> {
    int n = static_cast<int>(args.size());
    if (n < min || n > max) return utils::Failf("accepts between {} and {} arg(s), received {}", min, max, n);
    return {};
  };
}

// An empty ValidArgs list accepts everything.
CommandFn OnlyValidArgs() {
  return [](Command& cmd, const ArgList& args) -> Result<void> {
    if (cmd.ValidArgs.empty()) return {};
    for (const auto& a : args) {
      bool ok = false;
      for (const auto& v : cmd.ValidArgs) {
        // A valid word may carry a description after a tab.
        if (v.substr(0, v.find('\t')) == a) ok = true;
      }
      if (!ok) return Fail(utils::Error(utils::gofmt::Sprintf("invalid argument %q for %q", a, cmd.CommandPath())));
    }
    return {};
  };
}

// Checks run in the given order and the first failure is returned, so the order decides which
// message the user sees. An empty list accepts everything.
CommandFn MatchAll(std::vector<CommandFn> checks) {
  return [checks = std::move(checks)](Command& cmd, const ArgList& args) -> Result<void> {
    for (const auto& check : checks) {
      if (auto r = check(cmd, args); !r) return r;
    }
    return {};
  };
}

}  // namespace tkctl::cli
