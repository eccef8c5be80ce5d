// The command tree as data. Each command is one row: where it sits (its path below the
// root), its help texts and the name of the options type that does its work. A verb's rows
// sit in one table (cmd/<verb>.cc); BuildTree makes the commands, asks the options registry
// (pkg/commands/registry.h) for a fresh object of each row's type and binds it.
//
// A row without an options type is a group that only groups: naming it prints its help. A
// row with one is runnable; when other rows name it as their parent it is a runnable group
// (its flags are registered before its children are added). The root's options object is
// bound as the persistent pre-run hook instead of a run function.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/runtime/cli/command.h"
#include "pkg/commands/factory.h"
#include "pkg/commands/registry.h"
#include "utils/error.h"

namespace tkctl::cmd {

// A fixed count of positional arguments, checked before the options object's Validate
// with the framework's texts ("accepts %d arg(s), received %d" and the like).
struct ArgCount {
  enum Kind { kAny, kExactly, kAtLeast, kAtMost, kAtLeastAtMost };
  Kind kind = kAny;
  int n = 0;
  int max = 0;  // kAtLeastAtMost only
};
constexpr ArgCount Exactly(int n) { return {ArgCount::kExactly, n}; }
constexpr ArgCount AtLeast(int n) { return {ArgCount::kAtLeast, n}; }
constexpr ArgCount AtMost(int n) { return {ArgCount::kAtMost, n}; }
// Both bounds, each refused with its own text ("requires at least %d arg(s), only received
// %d" below `min`, "accepts at most %d arg(s), received %d" above `max`), not the one
// "accepts between" text of a range.
constexpr ArgCount AtLeastAtMost(int min, int max) { return {ArgCount::kAtLeastAtMost, min, max}; }

// A row's aliases, held in the row itself (at most kMax), so that a table of rows is constant
// data that no code builds at start-up. More than kMax aliases does not compile in a table.
struct RowAliases {
  static constexpr std::size_t kMax = 4;
  constexpr RowAliases() = default;
  constexpr RowAliases(std::initializer_list<std::string_view> words) {
    for (std::string_view w : words) {
      if (n == kMax) throw "a row has room for four aliases";
      v[n++] = w;
    }
  }
  constexpr const std::string_view* begin() const { return v; }
  constexpr const std::string_view* end() const { return v + n; }
  constexpr std::size_t size() const { return n; }

 private:
  std::string_view v[kMax] = {};
  std::size_t n = 0;
};

struct CommandRow {
  // The command's words below the root, blank-separated ("config set project"); "" for the
  // root itself. Its last word is the command's name and must be the first word of `use`.
  std::string_view path;
  // The name, then a usage hint shown in help only ("project <project name>").
  std::string_view use;
  RowAliases aliases = {};
  std::string_view short_help = {};
  std::string_view long_help = {};
  std::string_view example = {};
  // The registered options type ("ConfigShowOptions"); empty for a group that only groups.
  std::string_view options = {};
  // The count of positional arguments the command takes, when the row fixes it.
  ArgCount args = {};
  // Runs when typed, left out of help lists and completions.
  bool hidden = false;
  // When set, "Command %q is deprecated, %s" with this text is printed before it runs.
  std::string_view deprecated = {};
  // Bound to its parent's options object instead of a fresh one: both commands register
  // the same flags on the same fields (a runnable group and its only child).
  bool parent_object = false;
  // Bound to Validate and Run only: the command has no flags of its own.
  bool no_flags = false;
  // A runnable group whose own run takes no positional words: a word left over after its
  // Validate passed can only be a mistyped child, refused with the framework's
  // unknown-command error instead of running the group.
  bool words_are_children = false;
  // The first word of `use` names an older sibling, so this command answers only to its
  // aliases (the path keeps it apart).
  bool use_names_another = false;
};

using RowTable = std::span<const CommandRow>;

// Every table of the program, the root's first; siblings are added in the order their rows
// appear (the first of two siblings claiming a word answers to it).
std::vector<RowTable> TreeTables();

// The commands of the tables, the root's row first. A row whose parent has no row before
// it, whose name differs from its use word, or that repeats a path is an error naming the
// row. A row whose options type is not registered yet is listed in `pending` and left out
// of the tree, with the rows below it, so that no command exists that cannot run; when
// rows below it are built it stays as a group that prints its help. Groups (rows without
// an options type) below the top level that end with nothing to group are left out too.
//
// Making every command and binding every row (an options object per command, its flags
// registered) touches code all over the program; a run needs only the commands on its own
// path. With `lazy` set, only the root and the top-level commands are made: BindPath binds
// each command a run reaches and makes its children (what its help lists and what a
// mistyped word is matched against); the registry and the factory must then outlive the
// tree, and `pending` is left empty.
class LazyBinder;
struct BuiltTree {
  std::unique_ptr<cli::Command> root;
  std::vector<std::string> pending;  // "<path>: <options type>"
  std::shared_ptr<LazyBinder> binder;  // set when built lazily
};
utils::Result<BuiltTree> BuildTree(std::span<const RowTable> tables, const commands::OptionsRegistry& registry,
                                   commands::Factory& factory, bool lazy = false);

// Binds the commands a run with these arguments reaches and makes their children, walking
// the arguments as the command lookup does (a flag's value is skipped when the command
// reached so far says the flag takes one); help, completion and the completion requests
// make and bind the whole tree. Nothing to do for a tree built eagerly.
void BindPath(BuiltTree& tree, const std::vector<std::string>& args);

// Ends the lives of the options objects of a tree that is itself left standing (the
// process's tree at exit); the tree must not run again.
void ReleaseObjects(BuiltTree& tree);

}  // namespace tkctl::cmd
