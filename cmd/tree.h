// The command tree as data. Each command is one row: where it sits (its path below the
// root), its help texts and the name of the options type that does its work. A verb's rows
// sit in one table (cmd/<verb>_rows.inc); BuildTree makes the commands, asks the options registry
// (pkg/commands/registry.h) for a fresh object of each row's type and binds it, and gives the
// root the factory's streams (commands::Factory::HandStreams).
//
// A row without an options type is a group that only groups: naming it prints its help. A
// row with one is runnable; when other rows name it as their parent it is a runnable group
// (its flags are registered before its children are added). The root's options object is
// bound as the persistent pre-run hook instead of a run function.
#pragma once

#include <cstddef>
#include <cstdint>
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
  constexpr void Append(std::string_view w) {
    if (n == kMax) throw "a row has room for four aliases";
    v[n++] = w;
  }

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

// A table as the program holds it: every text of its rows in one block, each row saying
// where in the block its texts lie. A table of CommandRows holds an address for each text,
// and the loader rewrites every page of such a table at each start; this form holds none,
// so it stays in the program's read-only, shared pages. The program's tables are written as
// CommandRows (cmd/*_rows.inc) and packed, the whole tree at once, when the program is
// compiled (PackTree, tables.cc).
struct PackedText {
  std::uint32_t at = 0;
  std::uint32_t size = 0;
};
struct PackedRow {
  PackedText path, use, short_help, long_help, example, options, deprecated;
  PackedText aliases[RowAliases::kMax] = {};
  std::uint8_t alias_count = 0;
  bool hidden = false;
  bool parent_object = false;
  bool no_flags = false;
  bool words_are_children = false;
  bool use_names_another = false;
  ArgCount args = {};
};

template <std::size_t kRows, std::size_t kBytes>
struct PackedRows {
  char text[kBytes + 1] = {};
  PackedRow rows[kRows] = {};
};

// The bytes of every text of the rows; a long help that repeats the short one is kept once.
constexpr std::size_t RowTextBytes(std::span<const CommandRow> rows) {
  std::size_t n = 0;
  for (const CommandRow& r : rows) {
    n += r.path.size() + r.use.size() + r.short_help.size() + r.example.size() + r.options.size() +
         r.deprecated.size();
    if (r.long_help != r.short_help) n += r.long_help.size();
    for (std::string_view a : r.aliases) n += a.size();
  }
  return n;
}

template <std::size_t kRows, std::size_t kBytes>
consteval PackedRows<kRows, kBytes> PackRows(std::span<const CommandRow> rows) {
  PackedRows<kRows, kBytes> out;
  std::uint32_t at = 0;
  auto put = [&](std::string_view text) {
    PackedText t{at, static_cast<std::uint32_t>(text.size())};
    for (char c : text) out.text[at++] = c;
    return t;
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const CommandRow& r = rows[i];
    PackedRow& p = out.rows[i];
    p.path = put(r.path);
    p.use = put(r.use);
    p.short_help = put(r.short_help);
    p.long_help = r.long_help == r.short_help ? p.short_help : put(r.long_help);
    p.example = put(r.example);
    p.options = put(r.options);
    p.deprecated = put(r.deprecated);
    for (std::string_view a : r.aliases) p.aliases[p.alias_count++] = put(a);
    p.hidden = r.hidden;
    p.parent_object = r.parent_object;
    p.no_flags = r.no_flags;
    p.words_are_children = r.words_are_children;
    p.use_names_another = r.use_names_another;
    p.args = r.args;
  }
  if (at != kBytes) throw "the text bytes of the rows are not RowTextBytes(rows)";
  return out;
}

// One row of a table, packed or as written; its texts live as long as the table does.
class RowRef {
 public:
  constexpr explicit RowRef(const CommandRow* row) : plain_(row) {}
  constexpr RowRef(const char* text, const PackedRow* row) : text_(text), packed_(row) {}
  CommandRow operator*() const;
  std::string_view path() const { return plain_ ? plain_->path : Text(packed_->path); }
  std::string_view options() const { return plain_ ? plain_->options : Text(packed_->options); }

 private:
  std::string_view Text(PackedText t) const { return {text_ + t.at, t.size}; }
  const CommandRow* plain_ = nullptr;
  const char* text_ = nullptr;
  const PackedRow* packed_ = nullptr;
};

// The rows of one table, packed (the program's) or as written (a table a test builds).
class RowTable {
 public:
  constexpr RowTable() = default;
  template <std::size_t kRows, std::size_t kBytes>
  constexpr RowTable(const PackedRows<kRows, kBytes>& t) : text_(t.text), packed_(t.rows), size_(kRows) {}
  template <std::size_t kRows>
  constexpr RowTable(const CommandRow (&rows)[kRows]) : plain_(rows), size_(kRows) {}
  RowTable(const std::vector<CommandRow>& rows) : plain_(rows.data()), size_(rows.size()) {}
  // Rows [first, first + count) of a packed table.
  constexpr RowTable(const char* text, const PackedRow* first, std::size_t count)
      : text_(text), packed_(first), size_(count) {}

  std::size_t size() const { return size_; }
  RowRef Ref(std::size_t i) const { return plain_ ? RowRef(plain_ + i) : RowRef(text_, packed_ + i); }
  CommandRow operator[](std::size_t i) const { return *Ref(i); }
  // Where the table's rows and texts lie (the test of its storage asks).
  const void* RowsAddress() const { return plain_ ? static_cast<const void*>(plain_) : packed_; }
  const void* TextAddress() const { return text_; }

  class iterator {
   public:
    iterator(const RowTable* t, std::size_t i) : t_(t), i_(i) {}
    CommandRow operator*() const { return (*t_)[i_]; }
    iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator==(const iterator& o) const { return i_ == o.i_; }

   private:
    const RowTable* t_;
    std::size_t i_;
  };
  iterator begin() const { return {this, 0}; }
  iterator end() const { return {this, size_}; }

 private:
  const CommandRow* plain_ = nullptr;
  const char* text_ = nullptr;
  const PackedRow* packed_ = nullptr;
  std::size_t size_ = 0;
};

// Every table of the program, the root's first; siblings are added in the order their rows
// appear (the first of two siblings claiming a word answers to it).
std::vector<RowTable> TreeTables();

namespace tree_detail {

inline constexpr std::uint32_t kNoParent = 0xffffffffu;

constexpr std::string_view ParentPath(std::string_view path) {
  const std::size_t at = path.rfind(' ');
  return at == std::string_view::npos ? std::string_view() : path.substr(0, at);
}

// From each row's parent (kNoParent for the root), in one pass each: which rows are the root
// or top-level, which help lists (neither hidden nor deprecated, and runnable or with a listed
// row below it; a row whose type is not written yet counts as runnable), and the rows below
// each row in their rows' order, those of row r being child_rows[child_start[r]] up to
// child_rows[child_start[r + 1]]. row_at(i) gives row i's path, hidden, deprecated and options.
template <class RowAt>
constexpr void LinkRows(std::size_t n, const RowAt& row_at, const std::uint32_t* parent, char* top, char* available,
                        std::uint32_t* child_start, std::uint32_t* child_rows, std::uint32_t* scratch) {
  // scratch[r]: first whether row r has a listed row below it, then how many of its rows
  // have been placed.
  for (std::size_t i = 0; i < n; ++i) {
    const std::string_view path = row_at(i).path;
    top[i] = path.empty() || ParentPath(path).empty();
    scratch[i] = 0;
    child_start[i] = 0;
  }
  child_start[n] = 0;
  for (std::size_t i = n; i-- > 0;) {
    const auto& row = row_at(i);
    available[i] = !row.hidden && row.deprecated.empty() && (!row.options.empty() || scratch[i] != 0);
    if (available[i] && parent[i] != kNoParent) scratch[parent[i]] = 1;
  }
  for (std::size_t i = 0; i < n; ++i)
    if (parent[i] != kNoParent) ++child_start[parent[i] + 1];
  for (std::size_t r = 0; r < n; ++r) child_start[r + 1] += child_start[r];
  for (std::size_t i = 0; i < n; ++i) scratch[i] = 0;
  for (std::size_t i = 0; i < n; ++i)
    if (parent[i] != kNoParent) child_rows[child_start[parent[i]] + scratch[parent[i]]++] = static_cast<std::uint32_t>(i);
}

}  // namespace tree_detail

// The rows of a whole tree with their links (tree_detail::LinkRows), the program's found
// when it is compiled.
struct TreeData {
  RowTable rows;
  std::span<const char> top, available;
  std::span<const std::uint32_t> parent, child_start, child_rows;
};

template <std::size_t kRows, std::size_t kBytes, std::size_t kTables>
struct PackedTree {
  PackedRows<kRows, kBytes> packed;
  std::uint32_t table_start[kTables + 1] = {};
  char top[kRows] = {};
  char available[kRows] = {};
  std::uint32_t parent[kRows] = {};
  std::uint32_t child_start[kRows + 1] = {};
  std::uint32_t child_rows[kRows] = {};

  constexpr TreeData Data() const {
    return {RowTable(packed.text, packed.rows, kRows), top, available, parent, child_start, child_rows};
  }
  constexpr RowTable Table(std::size_t t) const {
    return RowTable(packed.text, packed.rows + table_start[t], table_start[t + 1] - table_start[t]);
  }
};

constexpr std::size_t TreeRows(std::span<const std::span<const CommandRow>> tables) {
  std::size_t n = 0;
  for (auto t : tables) n += t.size();
  return n;
}
constexpr std::size_t TreeTextBytes(std::span<const std::span<const CommandRow>> tables) {
  std::size_t n = 0;
  for (auto t : tables) n += RowTextBytes(t);
  return n;
}

// The tables packed and linked, with the checks BuildTree makes of tables built at run time
// (a broken row does not compile): the root's row comes first and only there, a row's name
// is the first word of its use, no path is given twice, and a row's parent has a row before
// it. A row's parent is found among the rows before it.
template <std::size_t kRows, std::size_t kBytes, std::size_t kTables>
consteval PackedTree<kRows, kBytes, kTables> PackTree(std::span<const std::span<const CommandRow>> tables) {
  PackedTree<kRows, kBytes, kTables> out;
  CommandRow all[kRows] = {};
  std::size_t n = 0;
  for (std::size_t t = 0; t < tables.size(); ++t) {
    out.table_start[t] = static_cast<std::uint32_t>(n);
    for (const CommandRow& row : tables[t]) all[n++] = row;
  }
  out.table_start[tables.size()] = static_cast<std::uint32_t>(n);
  out.packed = PackRows<kRows, kBytes>(all);
  for (std::size_t i = 0; i < kRows; ++i) {
    const CommandRow& row = all[i];
    const bool is_root = row.path.empty();
    if (is_root != (i == 0)) throw "the root's row must come first, and only there";
    out.parent[i] = tree_detail::kNoParent;
    if (is_root) continue;
    const std::size_t space = row.path.rfind(' ');
    const std::string_view name = space == std::string_view::npos ? row.path : row.path.substr(space + 1);
    if (!row.use_names_another && row.use.substr(0, row.use.find(' ')) != name)
      throw "a row's use does not start with its name";
    const std::string_view parent_path = tree_detail::ParentPath(row.path);
    for (std::size_t j = 0; j < i; ++j) {
      if (all[j].path == row.path) throw "a path is given twice";
      if (out.parent[i] == tree_detail::kNoParent && all[j].path == parent_path)
        out.parent[i] = static_cast<std::uint32_t>(j);
    }
    if (out.parent[i] == tree_detail::kNoParent) throw "a row's parent has no row before it";
  }
  std::uint32_t scratch[kRows] = {};
  tree_detail::LinkRows(kRows, [&all](std::size_t i) -> const CommandRow& { return all[i]; }, out.parent, out.top,
                        out.available, out.child_start, out.child_rows, scratch);
  return out;
}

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
// The same from a tree packed and checked when the program was compiled.
BuiltTree BuildTree(const TreeData& tree, const commands::OptionsRegistry& registry, commands::Factory& factory,
                    bool lazy = false);

// Binds the commands a run with these arguments reaches and makes their children, walking
// the arguments as the command lookup does (a flag's value is skipped when the command
// reached so far says the flag takes one); help, completion and the completion requests
// make and bind the whole tree. Nothing to do for a tree built eagerly.
void BindPath(BuiltTree& tree, const std::vector<std::string>& args);

// Ends the lives of the options objects of a tree that is itself left standing (the
// process's tree at exit); the tree must not run again.
void ReleaseObjects(BuiltTree& tree);

}  // namespace tkctl::cmd
